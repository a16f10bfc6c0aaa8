#include "Game.h"

#include "Engine/qvrcore/Log.h"

Game* gGame = nullptr;
int gCurrentState = 100;
int gRequestedState = 100;

// The menus, the logic and the screen states arrive with their own work; until then the
// game object starts an empty game whose frames draw nothing.
Game::Game() {}

bool Game::Init(qvrgame::CGameCore*) {
  LOG_INFO(L"Game object: profiles, menus and logic are not there yet.");
  gCurrentState = gRequestedState = 100;
  return true;
}

bool Game::Start() { return true; }
bool Game::Update(float) { return true; }
bool Game::Render() { return true; }
bool Game::Release() { return true; }
bool Game::ReInit() { return true; }
void Game::Pause() {}
void Game::UnPause() {}
bool Game::OnCloseRequest() { return false; }

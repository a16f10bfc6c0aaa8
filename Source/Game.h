#pragma once
// The one game object: loads the game, switches screen states, renders, and frees it all.
// Its operations are virtual so that tests can drive the application with a recording game.
namespace qvrgame { class CGameCore; }

class Game {
 public:
  Game();
  virtual ~Game() = default;

  virtual bool Init(qvrgame::CGameCore* core);
  virtual bool Start();
  virtual bool Update(float dt);
  virtual bool Render();
  virtual bool Release();
  virtual bool ReInit();
  virtual void Pause();
  virtual void UnPause();
  // A window-close request while playing: true refuses it (the game saves and asks first).
  virtual bool OnCloseRequest();
};

extern Game* gGame;
extern int gCurrentState;
extern int gRequestedState;

#include "Game.h"

#include "AppSetting.h"
#include "qvrcore/InputSystem.h"
#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/Camera.h"
#include "qvrgame/GameSoundSystem.h"
#include "qvrgame/MouseCursor.h"
#include "qvrgame/ParticleStateManager.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrvideo/VideoPlayer.h"
#include "GameApp.h"
#include "Interface/Dnevnik.h"
#include "Interface/EscMenu.h"
#include "Interface/ExitMenu.h"
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Interface/Map.h"
#include "Interface/SelectDifficulty.h"
#include "LoadProgress.h"
#include "Logic/Logic.h"
#include "Profiles/UserInfo.h"
#include "Profiles/UserList.h"

Game* gGame = nullptr;
int gCurrentState = kStateLoading;
int gRequestedState = kStateLoading;
int gPendingState = 0;
int gReturnState = 0;
int gExitRequest = 0;
int gExitMenuShown = 0;
int gExitMenuReturnState = 0;
float gSoundVolume = 1.0f;
float gMusicVolume = 1.0f;
float gEffectVolume = 1.0f;

namespace {

bool Step() { return !gLoadProgress || gLoadProgress->Step(0); }

// The menus' loading ended at a loading step (the window was closed), not at a failed load.
bool gMenuStepFailed = false;

// The menus not built yet: the first of the places that would use them logs so, once a run.
void NotThereYet(const wchar_t* what) {
  static int logged = 0;
  if (logged++ == 0) LOG_INFO(L"%s: not there yet.", what);
}

void SetVolumes() {
  if (gSoundSystem) {
    gSoundSystem->SetVolume(0, gSoundVolume);
    gSoundSystem->SetVolume(2, gEffectVolume);
    gSoundSystem->SetVolume(1, gMusicVolume);
    gSoundSystem->SetVolume(3, 1.0f);
  }
  if (gVideoPlayer) {
    gVideoPlayer->SetVolume(0, gSoundVolume);
    gVideoPlayer->SetVolume(2, gEffectVolume);
    gVideoPlayer->SetVolume(1, gMusicVolume);
  }
}

void SetCameraTransforms() {
  if (!gRenderSystem || !gCamera) return;
  gRenderSystem->SetTransform(qvrcore::kTransformView, gCamera->GetViewMatrix());
  gRenderSystem->SetTransform(qvrcore::kTransformProjection, gCamera->GetProjectionMatrix(1));
}

}  // namespace

Game::Game() { gUserList = nullptr; }

bool Game::Init(qvrgame::CGameCore*) {
  gCurrentUser.mName.clear();
  gUserList = new CUserList(gUserFolder);
  gUserList->Load();
  SetCameraTransforms();
  if (gRenderSystem) gRenderSystem->SetTransformIdentity();
  if (!Step()) return false;
  gCurrentState = gRequestedState = kStateLoading;
  return true;
}

int SoundLoadProgressCallback(int, int) {
  // The first call only announces the count.
  static bool first = true;
  if (first) {
    first = false;
    return 1;
  }
  return Step() ? 1 : 0;
}

bool Game::LoadSounds() {
  if (gSoundSystem && gSoundSystem->Load(L"DataLoc\\Sounds\\Sounds.xml", SoundLoadProgressCallback) == 0)
    LOG_ERROR(L"Load games sound.");
  return true;
}

bool Game::LoadParticles() {
  if (!gParticleStateManager) return true;
  if (gParticleStateManager->Load(L"Data\\Particles\\Emiters.xml") < 0) {
    LOG_ERROR(L"Load particle emiter info from file");
    return false;
  }
  return true;
}

namespace {

bool LoadLogicData() {
  // The logic's data files, in their order; a loading step after each but the dialogs. A
  // false step (the window was closed) ends the start without a message.
  struct SLoader {
    int (*mLoad)(CLogic&);
    const wchar_t* mFailure;
    bool mStep;
  };
  static constexpr SLoader kLoaders[] = {
      {[](CLogic& l) { return l.LoadSteps(L"Data\\Logic\\Steps.xml"); }, L"load steps!!!", true},
      {[](CLogic& l) { return l.LoadLevels(); }, L"load levels !!!", true},
      {[](CLogic& l) { return l.LoadRegions(); }, L"load regions !!!", true},
      {[](CLogic& l) { return l.LoadMiniGames(); }, L"load mini games !!!", true},
      {[](CLogic& l) { return l.LoadRoliki(); }, L"load roliki !!!", true},
      {[](CLogic& l) { return l.LoadPredmets(L"Data\\Logic\\predmets.xml"); }, L"load predmets !!!", true},
      {[](CLogic& l) { return l.LoadHogPredmets(L"Data\\Logic\\hog_predmets.xml"); }, L"load hog_predmets !!!",
       true},
      {[](CLogic& l) { return l.LoadDialogs(); }, L"load dialogs personag!!!", false},
  };
  for (const SLoader& loader : kLoaders) {
    if (loader.mLoad(*gLogic) == 0) {
      LOG_ERROR(L"%s", loader.mFailure);
      return false;
    }
    if (loader.mStep && !Step()) return false;
  }
  return true;
}

}  // namespace

bool Game::Start() {
  if (gMouseCursor) gMouseCursor->SetVisible(1);
  gSoundVolume = ReadIniFloat(L"Game", L"SoundVolume", 1.0f);
  gMusicVolume = ReadIniFloat(L"Game", L"MusikVolume", 1.0f);
  gEffectVolume = ReadIniFloat(L"Game", L"EffectVolume", 1.0f);
  SetVolumes();
  delete gLogic;
  gLogic = new CLogic();
  LoadSounds();
  if (!Step()) return false;
  if (!LoadParticles()) {
    LOG_ERROR(L"Load particles info");
    return false;
  }
  if (!Step()) return false;
  if (!LoadLogicData()) return false;
  gMenuStepFailed = false;
  if (!LoadMenus()) {
    // A closed window ends the start without a message, as every other step does.
    if (!gMenuStepFailed) LOG_ERROR(L"Load interface !!!");
    return false;
  }
  if (gLogic->LoadLogic(L"Data\\Logic\\logic.xml") == 0) {
    LOG_ERROR(L"load sadanies!!!");
    return false;
  }
  if (!Step()) return false;

  // The player to continue with.
  if (gUserList && gUserList->GetCount() > 0) {
    const std::wstring last = ReadIniString(L"Game", L"PlayerName", L"");
    if (gUserList->FindByName(last, gCurrentUser) >= 0 || gUserList->GetByIndex(0, gCurrentUser))
      WriteIniString(L"Game", L"PlayerName", gCurrentUser.mName.c_str());
    else
      gCurrentUser.mName.clear();
  } else {
    gCurrentUser.mName.clear();
  }
  gCurrentState = gRequestedState = kStateLoading;
  if (gLoadProgress) gLoadProgress->Finish();
  return Step();
}

namespace {

// A window of the interface made and loaded into its global; false stops the start (a
// failed load with its message, a closed window at the loading step without one).
template <typename T>
bool LoadMenu(T*& global, const wchar_t* file, unsigned long flags, const wchar_t* failure) {
  delete global;
  global = new T(gGameCore, nullptr);
  if (global->Load(file, flags, 0) < 0) {
    LOG_ERROR(L"%s", failure);
    return false;
  }
  if (!Step()) {
    gMenuStepFailed = true;
    return false;
  }
  return true;
}

bool LoadTipBox(CHintMenu*& global) {
  delete global;
  global = new CHintMenu(gGameCore);
  if (!global->LoadFromXml(L"Data\\Interface\\HintMenu.xml")) {
    LOG_ERROR(L"Load hint menu");
    return false;
  }
  if (!Step()) {
    gMenuStepFailed = true;
    return false;
  }
  return true;
}

template <typename T>
void DeleteMenu(T*& global) {
  delete global;
  global = nullptr;
}

}  // namespace

bool Game::LoadMenus() {
  // The windows of the interface, in their order; each is loaded from "Data\Interface"
  // and followed by a loading step. Later windows add their rows here.
  if (!LoadMenu(gSelectDifficultyMenu, L"Data\\Interface\\SelectDifficultyMenu.xml", 9,
                L"Load select difficulty menu."))
    return false;
  if (!LoadMenu(gEscMenu, L"Data\\Interface\\EscMenu.xml", 9, L"Load esc menu.")) return false;
  if (!LoadMenu(gExitMenu, L"Data\\Interface\\ExitMenu.xml", 9, L"Load exit menu.")) return false;
  // The panel also sets gScenePanel.
  if (!LoadMenu(gGamePanel, L"Data\\Interface\\GamePanel.xml", 9, L"Load game panel.")) return false;
  if (!LoadTipBox(gHintMenu) || !LoadTipBox(gHintMenuPanel) || !LoadTipBox(gHintMenuMiniGame)) return false;
  // The diary and the location map (they also set gLogicDnevnik and gLogicMap).
  if (!LoadMenu(gDnevnik, L"Data\\Interface\\Dnevnik.xml", 9, L"Load Dnevnik menu")) return false;
  if (!LoadMenu(gMap, L"Data\\Interface\\Map.xml", 9, L"Load Map menu")) return false;
  NotThereYet(L"Game start: the main, profile, options and credits menus");
  return true;
}

void Game::SaveCurrentPlayer() {
  if (!gUserList || gCurrentUser.mName.empty()) return;
  // A game being played saves its step and its episode's state with the profile.
  if (gLogic && gLogic->IsInGame())
    gLogic->SaveState(0);
  else
    gUserList->SaveUser(gCurrentUser);
}

bool Game::Update(float dt) {
  if (gInputSystem) {
    gInputSystem->SetVisibleSystemCursor(gCurrentUser.mSystemCursor);
    gInputSystem->UpdateVisibleSysCursor(false);
  }
  if (gMouseCursor) {
    gMouseCursor->SetCursor(L"cur_def", 0);
    gMouseCursor->SetVisible(1);
  }
  if (gExitRequest) {
    if (gExitMenuShown) {
      // The confirmation is up: the request is dropped.
    } else if (gExitRequest == 1) {
      gRequestedState = kStateExit;
      SaveCurrentPlayer();
    } else if (gExitRequest == 2) {
      if (gExitMenu) {
        gExitMenuShown = 1;
        gExitMenu->Show();
        gExitMenuReturnState = gCurrentState;
      } else {
        LOG_ERROR(L"The quit confirmation was asked for, but there is no exit menu.");
      }
    }
    gExitRequest = 0;
  }
  if (gExitMenuShown) {
    UpdateUnderExitMenu(dt);
    if (gMouseCursor) gMouseCursor->Update(dt);
    return true;
  }
  switch (gCurrentState) {
    case kStateLoading:
      if (gLoadProgress) gLoadProgress->Update(dt);
      break;
    case kStateMainMenuAfterLoading:
      // The loading screen has done its work; the main menu comes with the interface.
      delete gLoadProgress;
      gLoadProgress = nullptr;
      gRequestedState = kStateRememberMode;
      break;
    case kStateExit:
      if (gMouseCursor) gMouseCursor->Update(dt);
      return false;
    case kStatePlay:
      // The difficulty window, while it is up, takes the frame; otherwise the game runs.
      if (gSelectDifficultyMenu && gSelectDifficultyMenu->GetVisible())
        gSelectDifficultyMenu->Update(dt, gMouseCursor);
      else if (gLogic)
        gLogic->Update(dt, gMouseCursor);
      break;
    case kStatePauseMenu:
      if (gEscMenu) gEscMenu->Update(dt, gMouseCursor);
      if (gLogic) gLogic->Update(dt, gMouseCursor);
      break;
    default:
      break;
  }
  if (gMouseCursor) gMouseCursor->Update(dt);
  return true;
}

void Game::UpdateUnderExitMenu(float dt) {
  gExitMenu->Update(dt, gMouseCursor);
  // The screen behind keeps only its background (the game's, held where it was).
  const bool overGame = gCurrentState == kStatePlay || gCurrentState == kStatePauseMenu ||
                        ((gCurrentState == kStateOptions || gCurrentState == kStateCredits) &&
                         gReturnState == kStatePauseMenu);
  if (overGame && gLogic) gLogic->UpdatePaused(dt);
  if (gExitMenuShown) return;
  // The window has closed and asked for its state: Yes quits with the player saved, No
  // goes back to what the game was doing.
  if (gExitMenuReturnState == kStatePlay && gLogic) gLogic->UnPause();
  if (gRequestedState == kStateExit) SaveCurrentPlayer();
}

bool Game::Render() {
  SetCameraTransforms();
  if (gRenderSystem) gRenderSystem->SetDepthTest(false);
  if (gCurrentState == kStateLoading && gLoadProgress) {
    gLoadProgress->Step(1);
    if (gLoadProgress->IsDone()) gRequestedState = kStateMainMenuAfterLoading;
  }
  if ((gCurrentState == kStatePlay || gCurrentState == kStatePauseMenu) && gLogic) gLogic->Render();
  if (gCurrentState == kStatePlay && gSelectDifficultyMenu) gSelectDifficultyMenu->Render();  // nothing while hidden
  if (gCurrentState == kStatePauseMenu && gEscMenu) gEscMenu->Render();
  if (gExitMenuShown && gExitMenu) gExitMenu->Render();
  if (gWideBack) gWideBack->Render();
  if (gCurrentState != kStateLoading && gMouseCursor) gMouseCursor->Render();
  // While the quit confirmation is up no state is switched to.
  if (!gExitMenuShown) SwitchState();
  return true;
}

void Game::EnterState(int state) {
  switch (state) {
    case kStateRememberMode:
      gRequestedState = kStateMainMenu;
      StoreModeInProfile(gVideoSettings);
      break;
    case kStateMainMenu:
      // Leaving play for the main menu saves the game, then play is torn down, so that
      // nothing of it is saved again (into this or another player's profile).
      if ((gCurrentState == kStatePlay || gCurrentState == kStatePauseMenu) && gLogic) {
        if (gLogic->IsInGame()) gLogic->SaveState(0);
        gLogic->LeftToMainMenu();
      }
      NotThereYet(L"Main menu");
      break;
    case kStateMainMenuAfterLoading:
      NotThereYet(L"Main menu");
      break;
    case kStatePauseMenu:
      if (gEscMenu) gEscMenu->Show();
      break;
    case kStateLeavePlay:
      gRequestedState = kStatePlay;
      if (gLogic) gLogic->ExitToMainMenu();
      break;
    case kStateResumePlay:
    case kStateGuide:
      // No guide window exists: play goes on at once, like Continue in the pause menu.
      gRequestedState = kStatePlay;
      if (gLogic) gLogic->UnPause();
      break;
    default:
      break;
  }
}

void Game::SwitchState() {
  if (gRequestedState == gCurrentState) return;
  const int entering = gRequestedState;
  EnterState(entering);
  gCurrentState = entering;
  // Leaving the pause menu or the guide returns to the game that is running, not to a
  // fresh start of play.
  if (entering == kStateLeavePlay || entering == kStateResumePlay || entering == kStateGuide)
    gCurrentState = kStatePlay;
  // Entering may have asked for the next state at once (99 goes on to the main menu).
  if (gRequestedState != gCurrentState && entering == kStateRememberMode) SwitchState();
}

bool Game::ReInit() {
  if (gGamePanel) gGamePanel->ReInit();
  if (gSelectDifficultyMenu) gSelectDifficultyMenu->ReInit();
  if (gEscMenu) gEscMenu->ReInit();
  if (gExitMenu) gExitMenu->ReInit();
  for (CHintMenu* tipBox : {gHintMenu, gHintMenuPanel, gHintMenuMiniGame})
    if (tipBox) tipBox->ReInit();
  return true;
}

void Game::Pause() {
  if (gCurrentState == kStatePlay) SwitchState();
}

void Game::UnPause() {
  InitCamera();
  if (gInputSystem) gInputSystem->SetVisibleSystemCursor(gCurrentUser.mSystemCursor);
}

bool Game::OnCloseRequest() {
  SaveCurrentPlayer();
  if (gExitMenuShown) {
    // With the quit confirmation up the window closes now.
    gExitMenuShown = 0;
    gExitRequest = 1;
    return false;
  }
  gExitRequest = 1;
  return true;
}

bool Game::Release() {
  SaveCurrentPlayer();
  DeleteMenu(gGamePanel);  // empties gScenePanel too
  DeleteMenu(gEscMenu);
  DeleteMenu(gHintMenu);
  DeleteMenu(gHintMenuPanel);
  DeleteMenu(gHintMenuMiniGame);
  DeleteMenu(gSelectDifficultyMenu);
  DeleteMenu(gExitMenu);
  DeleteMenu(gDnevnik);
  DeleteMenu(gMap);
  gExitMenuShown = 0;
  delete gLogic;
  gLogic = nullptr;
  delete gUserList;  // writes every profile
  gUserList = nullptr;
  WriteIniFloat(L"Game", L"SoundVolume", gSoundVolume);
  WriteIniFloat(L"Game", L"MusikVolume", gMusicVolume);
  WriteIniFloat(L"Game", L"EffectVolume", gEffectVolume);
  // A start that failed or was aborted before the player was chosen must not forget the
  // last player: the name is written only when it was read or set in this run.
  if (WasIniKeyReadOrSet(L"Game", L"PlayerName"))
    WriteIniString(L"Game", L"PlayerName", gCurrentUser.mName.c_str());
  return true;
}

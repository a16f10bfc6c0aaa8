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
#include "Interface/MainMenu.h"
#include "Interface/Map.h"
#include "Interface/CreditsMenu.h"
#include "Interface/NoticeMenus.h"
#include "Interface/OptionsMenu.h"
#include "Interface/RolikInterfaceMenu.h"
#include "Interface/UserMenus.h"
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
  if (gMainMenu) gMainMenu->UpdatePlayerName();
  gCurrentState = gRequestedState = kStateLoading;
  if (gLoadProgress) gLoadProgress->Finish();
  return Step();
}

namespace {


// A window of the interface made and loaded into its global; false stops the start (a
// failed load with its message, a closed window at the loading step without one).
// `optional`: a failed load deletes the window and goes on, without a message.
template <typename T>
bool LoadMenu(T*& global, const wchar_t* file, unsigned long flags, const wchar_t* failure, bool optional = false) {
  delete global;
  global = new T(gGameCore, nullptr);
  if (global->Load(file, flags, 0) < 0) {
    if (optional) {
      delete global;
      global = nullptr;
      return true;
    }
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

// A window the game can do without: one that does not load is deleted, its global left
// empty, and the start goes on (its reason is logged by the window).
template <typename T>
bool LoadOptionalMenu(T*& global, const wchar_t* file) {
  delete global;
  global = new T(gGameCore, nullptr);
  if (global->Load(file, 9, 0) < 0) {
    delete global;
    global = nullptr;
  }
  if (!Step()) {
    gMenuStepFailed = true;
    return false;
  }
  return true;
}

// The ghost-object notice is up.
bool BeyondVisible() { return gBeyondMenu && gBeyondMenu->GetVisible(); }

template <typename T>
void DeleteMenu(T*& global) {
  delete global;
  global = nullptr;
}

// The screens that show the main menu's background with a window over it.
bool OverMainMenu(int state) {
  switch (state) {
    case kStateMainMenu:
    case kStateUserList:
    case kStateUserNameNew:
    case kStateUserNameThenPlay:
    case kStateUserDelete:
    case kStateUserExists:
    case kStateUserNameFirst:
    case kStateTooManyUsers:
      return true;
    case kStateOptions:
    case kStateCredits:
      return gReturnState != kStatePauseMenu;
    default:
      return false;
  }
}

// The states whose screen is "as the options": the main menu, or the game when the options
// were opened from the pause menu.
bool LikeOptions(int state) {
  return state == kStateOptions || state == kStateCredits || state == kStateNewModeSetting ||
         state == kStateNewSizeSetting || state == kStateKeepModeQuestion || state == kStatePreviousModeRestoring;
}

// The profile window a state shows, null for the others.
CUserMenuFrame* ProfileWindowOf(int state) {
  switch (state) {
    case kStateUserList: return gUserMenu;
    case kStateUserNameNew:
    case kStateUserNameThenPlay:
    case kStateUserNameFirst: return gUserNameMenu;
    case kStateUserDelete: return gUserDeleteMenu;
    case kStateUserExists: return gUserExistMenu;
    case kStateTooManyUsers: return gUserNameMenuMnogo;
    default: return nullptr;
  }
}

void UpdateMainMenuBackground(float dt) {
  if (gMainMenu) gMainMenu->UpdateBackground(dt, gMouseCursor);
}

void RenderMainMenu() {
  if (gMainMenu) gMainMenu->Render();
}

// The window of a state that is "as the options" (none for the display states).
qvrgame::CGUIForm* StateWindowOf(int state) {
  if (state == kStateOptions) return gOptionsMenu;
  if (state == kStateCredits) return gCreditsMenu;
  if (state == kStateKeepModeQuestion) return gSaveOptionsMenu;
  return nullptr;
}

}  // namespace

bool Game::LoadMenus() {
  // The windows of the interface, in their order; each is loaded from "Data\Interface"
  // and followed by a loading step.
  if (!LoadMenu(gMainMenu, L"Data\\Interface\\MainMenu.xml", 3, L"Load main menu.")) return false;
  gMainMenu->UpdatePlayerName();
  if (!LoadMenu(gUserMenu, L"Data\\Interface\\UserMenu.xml", 9, L"Load user menu.")) return false;
  if (!LoadMenu(gUserNameMenu, L"Data\\Interface\\UserNameMenu.xml", 9, L"Load user name menu.")) return false;
  if (!LoadMenu(gUserDeleteMenu, L"Data\\Interface\\UserDeleteMenu.xml", 9, L"Load user delete menu."))
    return false;
  if (!LoadMenu(gUserExistMenu, L"Data\\Interface\\UserExistMenu.xml", 9, L"Load user exist menu.")) return false;
  if (!LoadMenu(gUserNameMenuMnogo, L"Data\\Interface\\UserNameMenuMnogo.xml", 9, L"Load user name menu mnogo."))
    return false;
  if (!LoadMenu(gOptionsMenu, L"Data\\Interface\\OptionsMenu.xml", 9, L"Load options menu.") ||
      !LoadMenu(gSaveOptionsMenu, L"Data\\Interface\\SaveOptionsMenu.xml", 9, L"Load save options menu."))
    return false;
  if (!LoadMenu(gSelectDifficultyMenu, L"Data\\Interface\\SelectDifficultyMenu.xml", 9,
                L"Load select difficulty menu."))
    return false;
  if (!LoadMenu(gEscMenu, L"Data\\Interface\\EscMenu.xml", 9, L"Load esc menu.")) return false;
  if (!LoadMenu(gCreditsMenu, L"Data\\Interface\\CreditsMenu.xml", 9, L"Load credits menu.")) return false;
  if (!LoadMenu(gExitMenu, L"Data\\Interface\\ExitMenu.xml", 9, L"Load exit menu.")) return false;
  // The panel also sets gScenePanel.
  if (!LoadMenu(gGamePanel, L"Data\\Interface\\GamePanel.xml", 9, L"Load game panel.")) return false;
  if (!LoadTipBox(gHintMenu) || !LoadTipBox(gHintMenuPanel) || !LoadTipBox(gHintMenuMiniGame)) return false;
  // The diary and the location map (they also set gLogicDnevnik and gLogicMap).
  if (!LoadMenu(gDnevnik, L"Data\\Interface\\Dnevnik.xml", 9, L"Load Dnevnik menu")) return false;
  if (!LoadMenu(gMap, L"Data\\Interface\\Map.xml", 9, L"Load Map menu")) return false;
  // The cut-scene overlay (it is also the cut-scene player's gRolikOverlay).
  if (!LoadMenu(gRolikInterfaceMenu, L"Data\\Interface\\RolikInterfaceMenu.xml", 1, L"Load RolikInterfaceMenu"))
    return false;
  if (!LoadMenu(gUserDestroyMenu, L"Data\\Interface\\UserDestroyMenu.xml", 9, L"Load UserDestroyMenu"))
    return false;
  if (!LoadMenu(gNoSoundMenu, L"Data\\Interface\\NoSound.xml", 9, L"Load NoSoundMenu") ||
      !LoadOptionalMenu(gMoreGames, L"Data\\Interface\\MoreGames.xml") ||
      !LoadMenu(gBeyondMenu, L"Data\\Interface\\BeyondMenu.xml", 9, L"Load BeyondMenu") ||
      !LoadOptionalMenu(gBadWindowModeMenu, L"Data\\Interface\\BadWindowMode.xml"))
    return false;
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

void Game::UpdateCursor() {
  // The system pointer is shown while the profile asks for it, or while a temporary
  // cursor wants it; the game's cursor follows it either way.
  if (gInputSystem) {
    const bool system =
        gCurrentUser.mSystemCursor != 0 && (!gMouseCursor || !gMouseCursor->IsTempCursor() ||
                                            gMouseCursor->IsTempCursorSystem());
    gInputSystem->SetVisibleSystemCursor(system ? 1 : 0);
    gInputSystem->UpdateVisibleSysCursor(false);
  }
  if (gMouseCursor) {
    gMouseCursor->SetCursor(L"cur_def", 0);
    gMouseCursor->SetVisible(1);
    // The pointer's place before the screen's update, so that a click picks where the
    // pointer is this frame.
    gMouseCursor->Update(0.0f);
  }
}

bool Game::Update(float dt) {
  UpdateCursor();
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
  if (gCurrentState == kStateExit) {
    if (gMouseCursor) gMouseCursor->Update(dt);
    return false;
  }
  UpdateScreen(dt);
  if (gMouseCursor) gMouseCursor->Update(dt);
  return true;
}

void Game::UpdateScreen(float dt) {
  const int state = gCurrentState;
  if (OverMainMenu(state)) UpdateMainMenuBackground(dt);
  if (CUserMenuFrame* window = ProfileWindowOf(state)) {
    window->Update(dt, gMouseCursor);
    return;
  }
  switch (state) {
    case kStateLoading:
      if (gLoadProgress) gLoadProgress->Update(dt);
      break;
    case kStateMainMenuAfterLoading:
      // The loading screen has done its work; the start screen and the intro run until
      // the main menu takes input.
      delete gLoadProgress;
      gLoadProgress = nullptr;
      if (!gMainMenu || gMainMenu->UpdateBackground(dt, gMouseCursor) == 0) gRequestedState = kStateRememberMode;
      break;
    case kStateMainMenu:
      if (gMainMenu) gMainMenu->Update(dt, gMouseCursor);
      break;
    case kStateOptions:
      if (gReturnState != kStatePauseMenu) UpdateMainMenuBackground(dt);
      if (gOptionsMenu) gOptionsMenu->Update(dt, gMouseCursor);
      break;
    case kStateCredits:
      if (gReturnState != kStatePauseMenu) UpdateMainMenuBackground(dt);
      if (gCreditsMenu) gCreditsMenu->Update(dt, gMouseCursor);
      break;
    case kStateKeepModeQuestion:
      if (gReturnState != kStatePauseMenu) UpdateMainMenuBackground(dt);
      if (gSaveOptionsMenu) gSaveOptionsMenu->Update(dt, gMouseCursor);
      break;
    case kStateNewModeSetting:
    case kStateNewSizeSetting:
    case kStatePreviousModeRestoring:
      UpdateDisplayState(state);
      break;
    case kStatePlay:
      // The difficulty window or the ghost-object notice, while up, takes the frame;
      // otherwise the game runs.
      if (gSelectDifficultyMenu && gSelectDifficultyMenu->GetVisible()) {
        gSelectDifficultyMenu->Update(dt, gMouseCursor);
        if (BeyondVisible()) gBeyondMenu->Update(dt, gMouseCursor);
      } else if (BeyondVisible()) {
        gBeyondMenu->Update(dt, gMouseCursor);
      } else if (gLogic) {
        gLogic->Update(dt, gMouseCursor);
      }
      break;
    case kStatePauseMenu:
      if (gEscMenu) gEscMenu->Update(dt, gMouseCursor);
      if (gLogic) gLogic->Update(dt, gMouseCursor);
      break;
    default:
      break;
  }
}

void Game::UpdateDisplayState(int state) {
  // The mode asked for is in place: laid out for it, kept in the profile and the settings.
  auto applied = [this] {
    ReInit();
    InitCamera();
    gVideoSettings = gVideoSettingsPending;
    gRequestedState = gReturnState;
    StoreModeInProfile(gVideoSettings);
    SetConfig();
  };
  if (state == kStateNewSizeSetting) {
    applied();
    return;
  }
  if (state == kStateNewModeSetting) {
    if (gDisplayChangeResult == 1) {
      // The new mode failed: back to the one that worked.
      gVideoSettingsPending = gVideoSettings;
      gDisplayChangeRequest = 3;
    } else if (gDisplayChangeResult == 2) {
      applied();
    } else {
      ReInit();
      gVideoSettingsPrevious = gVideoSettings;
      gVideoSettings = gVideoSettingsPending;
      InitCamera();
      gRequestedState = kStateKeepModeQuestion;
    }
  } else {  // restoring the previous mode
    if (gDisplayChangeResult == 2)
      applied();
    else
      gRequestedState = kStateExit;
  }
  gDisplayChangeResult = 0;
}

void Game::UpdateUnderExitMenu(float dt) {
  gExitMenu->Update(dt, gMouseCursor);
  // The screen behind keeps only its background (the game's, held where it was).
  const int state = gCurrentState;
  if (OverMainMenu(state)) UpdateMainMenuBackground(dt);
  const bool overGame = state == kStatePlay || state == kStatePauseMenu ||
                        ((state == kStateOptions || state == kStateCredits) && gReturnState == kStatePauseMenu);
  if (overGame && gLogic) gLogic->UpdatePaused(dt);
  if (gExitMenuShown) return;
  // The window has closed and asked for its state: Yes quits with the player saved, No
  // goes back to what the game was doing.
  if (gExitMenuReturnState == kStatePlay && gLogic) gLogic->UnPause();
  if (gRequestedState == kStateExit) SaveCurrentPlayer();
}

void Game::RenderScreen() {
  const int state = gCurrentState;
  if (state == kStateLoading) {
    if (gLoadProgress) {
      gLoadProgress->Step(1);
      if (gLoadProgress->IsDone()) gRequestedState = kStateMainMenuAfterLoading;
    }
    return;
  }
  const bool gameBehind = state == kStatePlay || state == kStatePauseMenu ||
                          (LikeOptions(state) && gReturnState == kStatePauseMenu);
  if (gameBehind) {
    if (gLogic) gLogic->Render();
  } else if (OverMainMenu(state) || LikeOptions(state) || state == kStateMainMenuAfterLoading) {
    RenderMainMenu();
  }
  if (CUserMenuFrame* window = ProfileWindowOf(state)) window->Render();
  if (qvrgame::CGUIForm* window = StateWindowOf(state)) window->Render();
  if (state == kStatePlay) {
    if (gSelectDifficultyMenu) gSelectDifficultyMenu->Render();  // nothing while hidden
    if (BeyondVisible()) gBeyondMenu->Render();
  }
  if (state == kStatePauseMenu && gEscMenu) gEscMenu->Render();
}

void Game::RenderCursor() {
  if (gCurrentState == kStateLoading || !gMouseCursor) return;
  // With the system pointer the game draws only what the pointer cannot show: a
  // temporary look, or a look other than the plain arrow.
  if (!gCurrentUser.mSystemCursor || gMouseCursor->IsTempCursor())
    gMouseCursor->Render();
  else
    gMouseCursor->RenderHint();
}

bool Game::Render() {
  SetCameraTransforms();
  if (gRenderSystem) gRenderSystem->SetDepthTest(false);
  RenderScreen();
  if (gExitMenuShown && gExitMenu) gExitMenu->Render();
  if (gWideBack) gWideBack->Render();
  RenderCursor();
  // While the quit confirmation is up no state is switched to.
  if (!gExitMenuShown) SwitchState();
  return true;
}

void Game::LeaveState(int state) {
  if (state == kStateUserList) {
    // The chosen player's volumes, then the player's display mode.
    gSoundVolume = gCurrentUser.mSoundVolume;
    gMusicVolume = gCurrentUser.mMusicVolume;
    gEffectVolume = gCurrentUser.mEffectVolume;
    SetVolumes();
    const bool userFull = gCurrentUser.mFullScreen != 0;
    if (userFull != (gVideoSettings.FullScreen != 0)) {
      gVideoSettingsPending = gVideoSettings;
      gVideoSettingsPending.FullScreen = gCurrentUser.mFullScreen;
      gVideoSettingsPending.Width = gCurrentUser.mScreenWidth;
      gVideoSettingsPending.Height = gCurrentUser.mScreenHeight;
      gReturnState = kStateMainMenu;
      gRequestedState = kStateApplyNewMode;
    } else if (userFull) {
      if (gCurrentUser.mScreenWidth == gVideoSettings.Width && gCurrentUser.mScreenHeight == gVideoSettings.Height) {
        if (gCurrentUser.mWide != gVideoSettings.Wide) {
          gVideoSettingsPending = gVideoSettings;
          gVideoSettingsPending.Wide = gCurrentUser.mWide;
          gReturnState = kStateMainMenu;
          gRequestedState = kStateApplyNewSize;
        }
      } else if (FindDisplayModeIndex(gCurrentUser.mScreenWidth, gCurrentUser.mScreenHeight) < 0) {
        // That size cannot be used here: the player keeps the mode the game has.
        StoreModeInProfile(gVideoSettings);
      } else {
        gVideoSettingsPending = gVideoSettings;
        gVideoSettingsPending.FullScreen = gCurrentUser.mFullScreen;
        gVideoSettingsPending.Width = gCurrentUser.mScreenWidth;
        gVideoSettingsPending.Height = gCurrentUser.mScreenHeight;
        gVideoSettingsPending.Wide = gCurrentUser.mWide;
        gReturnState = kStateMainMenu;
        gRequestedState = kStateApplyNewMode;
      }
    }
  } else if (state == kStateUserNameNew || state == kStateUserNameThenPlay || state == kStateUserNameFirst) {
    // A new player takes the display mode and the volumes the game has now.
    gCurrentUser.mSoundVolume = gSoundVolume;
    gCurrentUser.mMusicVolume = gMusicVolume;
    gCurrentUser.mEffectVolume = gEffectVolume;
    StoreModeInProfile(gVideoSettings);  // saves the profile
    SetConfig();
  }
}

void Game::EnterState(int state) {
  switch (state) {
    case kStateMainMenu:
      // Leaving play for the main menu saves the game, then play is torn down, so that
      // nothing of it is saved again (into this or another player's profile).
      if ((gCurrentState == kStatePlay || gCurrentState == kStatePauseMenu) && gLogic) {
        if (gLogic->IsInGame()) gLogic->SaveState(0);
        gLogic->LeftToMainMenu();
      }
      if (gMainMenu) gMainMenu->Show();
      LOG_INFO(L"Main menu.");
      break;
    case kStateOptions:
      // Over the game when it is opened from the pause menu (the state being left).
      if (gOptionsMenu) gOptionsMenu->Show(gCurrentState == kStatePauseMenu);
      break;
    case kStateCredits:
      if (gCreditsMenu) gCreditsMenu->Show();
      break;
    case kStateKeepModeQuestion:
      if (gSaveOptionsMenu) gSaveOptionsMenu->Show();
      break;
    case kStateUserList:
    case kStateUserNameNew:
    case kStateUserNameThenPlay:
    case kStateUserNameFirst:
    case kStateUserDelete:
    case kStateUserExists:
    case kStateTooManyUsers:
      // The name entry reads gRequestedState to know where it was opened from.
      if (CUserMenuFrame* window = ProfileWindowOf(state)) window->Show();
      break;
    case kStatePlay:
      if (!gLogic) break;
      if (gSoundSystem)
        for (const wchar_t* sound : {L"MainMenu", L"FX_Vorony_R", L"AS_Veter_silnyi_out_MM"}) gSoundSystem->Stop(sound, 2.0f);
      if (gLogic->StartFromSave() == 0) {
        if (gRequestedState == kStateExit) break;
        // The game cannot start: back to the main menu.
        gRequestedState = kStateMainMenu;
        if (gMainMenu) gMainMenu->Show();
      } else if (const int step = gLogic->GetStepIndex(); step >= 0 && step < static_cast<int>(gLogic->GetSteps().size())) {
        LOG_INFO(L"Play: %s starts at step %s.", gCurrentUser.mName.c_str(), gLogic->GetSteps()[step].mNameStep.c_str());
      }
      break;
    case kStatePauseMenu:
      if (gEscMenu) gEscMenu->Show();
      break;
    case kStateMainMenuAfterLoading:
      LOG_INFO(L"Main menu: the start screen.");
      if (gMainMenu) {
        gMainMenu->Show();
        gMainMenu->ResetIntro();
        gMainMenu->UpdateBackground(0.0f, nullptr);
      }
      break;
    case kStateApplyNewSize:
      gDisplayChangeRequest = 2;
      gRequestedState = kStateNewSizeSetting;
      break;
    case kStateApplyNewMode:
      gDisplayChangeRequest = 1;
      gRequestedState = kStateNewModeSetting;
      break;
    case kStateRestorePreviousMode:
      gVideoSettingsPending = gVideoSettingsPrevious;
      gDisplayChangeRequest = 3;
      gRequestedState = kStatePreviousModeRestoring;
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
    case kStateRememberMode:
      gRequestedState = kStateMainMenu;
      StoreModeInProfile(gVideoSettings);
      SwitchState();
      break;
    default:
      break;
  }
}

void Game::SwitchState() {
  if (gRequestedState == gCurrentState) return;
  LeaveState(gCurrentState);
  // Leaving may ask for a display change instead of the state asked for.
  EnterState(gRequestedState);
  gCurrentState = gRequestedState;
}

bool Game::ReInit() {
  if (gLogic && !gLogic->ReInit()) LOG_ERROR(L"Logic ReInit.");
  // Each window lays itself out for the new interface size, in this order; one that cannot
  // (it does not fit the new mode) is logged by its name and the others go on.
  auto form = [](qvrgame::CGUIForm* window, const wchar_t* failure) {
    if (window && window->ReInit() < 0) LOG_ERROR(L"%s", failure);
  };
  form(gGamePanel, L"GamePanel ReInit");
  form(gMainMenu, L"MainMenu ReInit.");
  form(gUserMenu, L"UserMenu ReInit.");
  form(gUserNameMenu, L"UserNameMenu ReInit.");
  form(gUserDeleteMenu, L"UserDeleteMenu ReInit.");
  form(gUserExistMenu, L"UserExistMenu ReInit.");
  form(gUserNameMenuMnogo, L"UserNameMenuMnogo ReInit.");
  form(gOptionsMenu, L"OptionsMenu ReInit.");
  form(gSaveOptionsMenu, L"SaveOptionsMenu ReInit.");
  form(gSelectDifficultyMenu, L"SelectDifficultyMenu ReInit.");
  form(gEscMenu, L"EscMenu ReInit.");
  form(gCreditsMenu, L"CreditsMenu ReInit.");
  form(gExitMenu, L"ExitMenu ReInit.");
  for (CHintMenu* tipBox : {gHintMenu, gHintMenuPanel, gHintMenuMiniGame})
    if (tipBox && tipBox->ReInit() < 0) LOG_ERROR(L"HintMenu ReInit.");
  form(gDnevnik, L"Dnevnik ReInit.");
  form(gMap, L"Map ReInit.");
  form(gRolikInterfaceMenu, L"RolikInterfaceMenu ReInit.");
  form(gUserDestroyMenu, L"UserDestroyMenu ReInit.");
  form(gBadWindowModeMenu, L"BadWindowModeMenu ReInit.");
  form(gNoSoundMenu, L"NoSoundMenu ReInit.");
  form(gMoreGames, L"MoreGames ReInit.");
  form(gBeyondMenu, L"BeyondMenu ReInit.");
  return true;
}

void Game::Pause() {
  if (gCurrentState == kStatePlay && gLogic) SwitchState();
}

void Game::UnPause() {
  InitCamera();
  if (gCurrentState == kStateOptions && gOptionsMenu) gOptionsMenu->UnPause();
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
  DeleteMenu(gMainMenu);
  DeleteMenu(gUserMenu);
  DeleteMenu(gUserNameMenu);
  DeleteMenu(gUserDeleteMenu);
  DeleteMenu(gUserExistMenu);
  DeleteMenu(gUserNameMenuMnogo);
  DeleteMenu(gOptionsMenu);
  DeleteMenu(gEscMenu);
  DeleteMenu(gCreditsMenu);
  DeleteMenu(gHintMenu);
  DeleteMenu(gHintMenuPanel);
  DeleteMenu(gHintMenuMiniGame);
  DeleteMenu(gSaveOptionsMenu);
  DeleteMenu(gSelectDifficultyMenu);
  DeleteMenu(gExitMenu);
  DeleteMenu(gDnevnik);
  DeleteMenu(gMap);
  DeleteMenu(gUserDestroyMenu);
  DeleteMenu(gRolikInterfaceMenu);  // empties gRolikOverlay too
  DeleteMenu(gBadWindowModeMenu);
  DeleteMenu(gNoSoundMenu);
  DeleteMenu(gBeyondMenu);
  DeleteMenu(gMoreGames);
  gExitMenuShown = 0;
  delete gLogic;
  gLogic = nullptr;
  delete gUserList;  // writes every profile
  gUserList = nullptr;
  // A start that failed or was aborted before the volumes were read must not reset the
  // player's volumes: each setting is written only when it was read or set in this run.
  const struct {
    const wchar_t* mKey;
    float mValue;
  } volumes[] = {{L"SoundVolume", gSoundVolume}, {L"MusikVolume", gMusicVolume}, {L"EffectVolume", gEffectVolume}};
  for (const auto& volume : volumes)
    if (WasIniKeyReadOrSet(L"Game", volume.mKey)) WriteIniFloat(L"Game", volume.mKey, volume.mValue);
  if (WasIniKeyReadOrSet(L"Game", L"PlayerName"))
    WriteIniString(L"Game", L"PlayerName", gCurrentUser.mName.c_str());
  return true;
}

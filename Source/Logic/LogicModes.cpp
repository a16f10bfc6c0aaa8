// The logic manager's mode machine: which of a cut-scene step, an episode, a mini-game
// step, the fade in from a saved game, the fade out to the main menu or the pause runs
// this frame, with the full-screen fade quad of one second.
#include "AppSetting.h"
#include "qvrcore/InputSystem.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/StaticObject3D.h"
#include "Game.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/LogicFade.h"
#include "Logic/LogicInterface.h"
#include "Logic/LogicLog.h"
#include "MiniGame/BaseMiniGame.h"
#include "Roliki/BaseRolik.h"

namespace {

constexpr int kScreenMainMenu = 0;
constexpr int kScreenPauseMenu = 10;
constexpr int kScreenGuide = 102;

void ZTestOff() {
  if (gRenderSystem) gRenderSystem->SetZEnable(0);
}

}  // namespace

// Alpha climbs from 0 to 1, so the black quad closes over the picture.
void CLogic::StartFadeOut() {
  mFadeDir = 1;
  mFadeAlpha = 0.0f;
  if (mFadeQuad) mFadeQuad->SetAlpha(0.0f);
}

void CLogic::StartFadeIn() {
  mFadeDir = -1;
  mFadeAlpha = 1.0f;
  if (mFadeQuad) mFadeQuad->SetAlpha(1.0f);
}

// The step is dt itself, so a full fade takes one second: updates of 0.25 give 0.25, 0.5, 0.75 and
// then 1 with false. No fade running also gives false, which callers take as done.
bool CLogic::UpdateFade(float dt) {
  if (mFadeDir == 0) return false;
  const bool running = StepFade(mFadeAlpha, mFadeDir, dt);
  if (mFadeQuad) mFadeQuad->SetAlpha(mFadeAlpha);
  return running;
}

void CLogic::RenderFade() {
  if (mFadeDir != 0 && mFadeQuad) mFadeQuad->Render();
}

// Runs the current mode for one frame and moves on to the next mode when it ends. Returns 0 when
// the episode is missing or has failed, otherwise 1.
int CLogic::Update(float dt, qvrgame::CMouseCursor* cursor) {
  switch (mMode) {
    case kModeRolik:
      if (!mRolik) break;
      mRolik->Update(dt, cursor);
      if (mRolik->IsFinished()) {
        // Unloaded before the step changes, because NextStep can put another cut-scene in mRolik.
        mRolik->UnLoad(3);
        NextStep();
      }
      break;
    case kModeEpisod: {
      if (!mEpisod) {
        LOGIC_ERROR(L"Invalid temp episod Number = %s", mEpisodName.c_str());
        return 0;
      }
      const int result = mEpisod->Update(dt, cursor);
      if (result == kEpisodFinished) {
        mEpisod.reset();
        // mStepIndex must still name the finished episode's step here; NextStep moves it on.
        CalculateEpisod(mStepIndex);
        NextStep();
      } else if (result == kEpisodWantsEsc || result == kEpisodWantsGuide) {
        mMode = kModePaused;
        // SaveState and the drawing of the fade out read this to know that an episode lies under
        // the pause.
        mReturnMode = kModeEpisod;
        gRequestedState = result == kEpisodWantsEsc ? kScreenPauseMenu : kScreenGuide;
        mEpisod->Pause();
      } else if (result == kEpisodFailed) {
        // A scene of the episode cannot be entered. The story must not skip ahead and the
        // saved game must stay as it was: back to the main menu without saving.
        LOGIC_ERROR(L"Episod %s cannot go on; back to the main menu without saving.", mEpisodName.c_str());
        mEpisod->Close();
        mInGame = 0;
        mMode = kModeToMainMenu;
        if (gLogicMainMenu) gLogicMainMenu->Show();
        StartFadeIn();
        return 0;
      }
      break;
    }
    case kModeMiniGame:
      if (!mMiniGame) break;
      mMiniGame->Update(dt, cursor);
      if (mMiniGame->IsFinished()) {
        mMiniGame->UnLoad(3);
        ZTestOff();
        NextStep();
      } else if (gInputSystem && gInputSystem->IsVKey(VK_ESCAPE, 1)) {
        gRequestedState = kScreenMainMenu;
      }
      break;
    case kModeFromSave:
      if (gLogicMainMenu) gLogicMainMenu->UpdateBackground(dt, cursor);
      if (UpdateFade(dt)) break;
      // The screen is fully black now, so the menu can go and the step can start unseen.
      if (gLogicMainMenu) gLogicMainMenu->UnLoad(2);
      RunCurrentStep();
      mInGame = 1;
      break;
    case kModeLeaving:
      if (UpdateFade(dt)) break;
      // SaveState looks at mMode and saves the episode while leaving, so it runs before the
      // episode closes and the mode changes.
      SaveState(1);
      if (mEpisod) mEpisod->Close();
      mMode = kModeToMainMenu;
      if (gLogicMainMenu) gLogicMainMenu->Show();
      StartFadeIn();
      mInGame = 0;
      break;
    case kModePaused:
      if (!mEpisod) {
        LOGIC_ERROR(L"Invalid temp episod Number = %s", mEpisodName.c_str());
        return 0;
      }
      mEpisod->UpdatePaused(dt);
      break;
    case kModeToMainMenu:
      if (gLogicMainMenu) gLogicMainMenu->UpdateBackground(dt, cursor);
      if (!UpdateFade(dt)) {
        gRequestedState = kScreenMainMenu;
        mInGame = 0;
      }
      break;
    default:
      break;
  }
  return 1;
}

int CLogic::Render() {
  if (mStepIndex < 0 || mStepIndex >= static_cast<int32_t>(mSteps.size())) return 0;
  switch (mMode) {
    case kModeRolik:
      ZTestOff();
      if (mRolik) mRolik->Render();
      ZTestOff();
      break;
    case kModeEpisod:
    case kModePaused:
      // After an episode has ended no episode may be left to draw.
      if (mEpisod) mEpisod->Render();
      break;
    case kModeMiniGame:
      if (mMiniGame) mMiniGame->Render();
      break;
    case kModeFromSave:
    case kModeToMainMenu:
      if (gLogicMainMenu) gLogicMainMenu->Render();
      RenderFade();
      break;
    case kModeLeaving:
      // Just the quad is drawn unless the episode was paused before, as mReturnMode is set on
      // pausing.
      if (mReturnMode == kModeEpisod && mEpisod) mEpisod->Render();
      RenderFade();
      break;
    default:
      break;
  }
  return 1;
}

void CLogic::UpdatePaused(float dt) {
  if (mMode == kModePaused && mEpisod) mEpisod->UpdatePaused(dt);
}

void CLogic::UnPause() {
  if (mMode == kModeRolik && mRolik) mRolik->UnPause();
  if (mMode == kModePaused) {
    if (mEpisod) mEpisod->UnPause();
    mMode = kModeEpisod;
  }
  // Tested apart from the mode, since this pointer can outlast the cut-scene step that set it.
  if (gRolikOverLevel) gRolikOverLevel->UnPause();
}

// Only starts the fade; Update saves and closes the episode once it has ended.
void CLogic::ExitToMainMenu() {
  mMode = kModeLeaving;
  if (mEpisod) mEpisod->FadeOutAll();
  StartFadeOut();
}

// Drops the running game at once, with no fade and no saving. Cut-scenes and mini-game frames
// belong to their registries, so the pointers are cleared without deleting the objects.
void CLogic::LeftToMainMenu() {
  if (mEpisod) mEpisod->Close();
  mEpisod.reset();
  if (mMode == kModeMiniGame && mMiniGame) {
    mMiniGame->Finish();
    ZTestOff();
    mMiniGame->UnLoad(3);
  }
  if (mMode == kModeRolik && mRolik) {
    mRolik->StopWithSounds(true);
    mRolik->UnLoad(3);
  }
  // Compared before mRolik is cleared below; afterwards the match would be lost and the global
  // would keep pointing at the abandoned cut-scene.
  if (gRolikOverLevel == mRolik) gRolikOverLevel = nullptr;
  mMiniGame = nullptr;
  mRolik = nullptr;
  mStepIndex = -1;
  mEpisodName.clear();
  mMode = 0;
  mReturnMode = 0;
  mFadeDir = 0;
  mInGame = 0;
}

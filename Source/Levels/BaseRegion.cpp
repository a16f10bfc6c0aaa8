// The close-up region: attaching to its level, the opening and closing animations, the
// per-frame update with the close button and the done test, and drawing.
#include "Levels/BaseRegion.h"

#include <cmath>
#include <numbers>

#include "AppSetting.h"
#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/Camera.h"
#include "qvrgame/GUIForm.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/GameSoundSystem.h"
#include "qvrgame/MouseCursor.h"
#include "qvrgame/ParticleSystem.h"
#include "MiniGame/BaseMiniGame.h"
#include "Profiles/UserInfo.h"

// One form serves the regions: each copies this pointer when it attaches, so its alpha, matrix and
// close button are shared state, and the copy is only borrowed.
qvrgame::CGUIForm* gRegionForm = nullptr;

namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
constexpr float kOpenZ = 50.0f;  // the open window's Z place
constexpr int kExpert = 2;

}  // namespace

CBaseRegion::CBaseRegion(qvrgame::CGameCore* core) : CBaseBack(core) {}

CBaseRegion::~CBaseRegion() = default;

// Has to be called before StartBack, which uses the point for one opening and then clears the
// flag; otherwise the window grows from the cursor.
void CBaseRegion::SetZoomOrigin(float x, float y, float z) {
  mZoomOrigin = {x, y, z};
  mHasZoomOrigin = 1;
}

// Turns the angle into a 0 to 1 progress that starts fast and slows at the end: a third of the
// way, at pi/6, it already gives 0.5. Past pi/2 it clamps to 1 and sets kOpen, for opening and
// closing alike, so after a closing kOpen means that the motion has ended.
float CBaseRegion::EaseOpenAngle() {
  if (mOpenAngle > kHalfPi) {
    mOpenState = kOpen;
    mOpenAngle = kHalfPi;
    return 1.0f;
  }
  return std::sin(mOpenAngle);
}

// The window lies in the XZ plane: only the X and Z scales and the X and Z translation are
// written, and the rest of the matrix stays as it was.
void CBaseRegion::PlaceWindow(float scale, float x, float z) {
  mMatrix.m[0] = scale;
  mMatrix.m[10] = scale;
  mMatrix.m[12] = x;
  mMatrix.m[14] = z;
  if (mRegionForm) mRegionForm->SetWorldMatrix3D(mMatrix);
}

int CBaseRegion::CountedItems() { return CountMouseItems(0) + CountPushItems() + CountFindItems(); }

// Being marked done is not enough: a region with items still to pick up, push or find stays open.
bool CBaseRegion::IsWorkDone() {
  return gCurrentUser.mGameProgress.IsChildDone(ParentName(), SceneName()) && CountedItems() == 0;
}

bool CBaseRegion::IsMiniGameShown() {
  return GetSceneEventCode() == 1 && mHostedMiniGame && mHostedMiniGame->IsFullScreen();
}

// Attaching.

int CBaseRegion::AttachToEpisode(CBaseEpisod* episod, CBaseBack* parent) {
  if (!CBaseBack::AttachToEpisode(episod, parent)) return 0;
  mRegionForm = gRegionForm;
  if (!parent) {
    LOG_ERROR(L"Null parent back for region (Source/Regions/BaseRegion)");
    return 0;
  }
  // Attaching fails without the form, while reattaching accepts a null one and merely leaves the
  // region without a close button.
  if (!mRegionForm) return 0;
  mCloseButton = mRegionForm->GetChild(L"B_Close");
  // A first attach resets the opening options; reattaching leaves them alone, so an open region
  // keeps its opener item and flags.
  mOpenerItem.clear();
  mOpenFlag = 1;
  mShowWindow = 1;
  mTopRender = 0;
  mHasZoomOrigin = 0;
  return 1;
}

int CBaseRegion::ReattachToEpisode(CBaseEpisod* episod, CBaseBack* parent) {
  if (!CBaseBack::ReattachToEpisode(episod, parent)) return 0;
  mRegionForm = gRegionForm;
  if (!parent) {
    LOG_ERROR(L"Null parent back for region (Source/Regions/BaseRegion)");
    return 0;
  }
  // The form may have been loaded again since the first attach: its button with it.
  mCloseButton = mRegionForm ? mRegionForm->GetChild(L"B_Close") : nullptr;
  return 1;
}

// Opening.

int CBaseRegion::StartBack(int flags) {
  mGlintParticles = nullptr;
  mSecondParticles = nullptr;
  if (gScenePanel) {
    mSecondParticles = gScenePanel->GetRegionParticleSystem();
    mGlintParticles = gScenePanel->GetRegionParticleSystem2();
    // A panel may lend none.
    if (mSecondParticles) mSecondParticles->Clear();
    if (mGlintParticles) {
      mGlintParticles->Clear();
      mGlintParticles->SetWorldMatrix3D(qvrmath::Mat4Identity<float>());
    }
  }
  mOpenAlpha = 0.0f;
  // The default start is the cursor, which is not known here, so the first Update reads it. An
  // origin set beforehand switches to kOpening below and skips that step.
  mOpenState = kOpeningFromCursor;
  mOpenAngle = 0.0f;
  mScaleFrom = 0.5f;
  mScaleTo = 1.0f;
  // A close asked for during an earlier opening does not close this one.
  mCloseRequest = 0;
  mTipBox = gHintMenuPanel;
  if (mTipBox) mTipBox->CloseHint(1, 0.0f);

  const int result = CBaseBack::StartBack(flags);

  mMatrix.m[0] = mScaleFrom;
  mMatrix.m[10] = mScaleFrom;
  mMatrix.m[14] = kOpenZ;
  if (mHasZoomOrigin) {
    mOpenState = kOpening;
    mMatrix.m[12] = mZoomOrigin.x;
    mMatrix.m[14] = mZoomOrigin.z;
  }
  if (mRegionForm) mRegionForm->SetWorldMatrix3D(mMatrix);
  SetSceneAlpha(mOpenAlpha);
  ApplyWorldMatrix();
  if (mCloseButton) mCloseButton->ClearState();

  // A region already marked done may still hold items, so its count of tasks left is refreshed on
  // opening.
  if ((flags & 1) && gCurrentUser.mGameProgress.IsChildDone(ParentName(), SceneName()))
    gCurrentUser.mGameProgress.SetChildTasksLeft(ParentName(), SceneName(), CountedItems());

  OnStarted();
  if (flags == 1) {
    qvrgame::CGameSoundSystem* sound = mGameCore ? mGameCore->GetSound() : gSoundSystem;
    if (sound) sound->Play(L"I_Otkrytie_okna", 0.0f, 1);
  }
  // The flag is used up, but mZoomOrigin keeps its value because closing shrinks the window back
  // to the same point.
  mHasZoomOrigin = 0;
  return result;
}

// Per frame.

int CBaseRegion::UpdateGame(float dt, qvrgame::CMouseCursor*) {
  return mGlintParticles ? static_cast<int>(mGlintParticles->Update(dt, nullptr)) : 0;
}

// Returns 0 to stay open; otherwise the level closes the region: 1 animated, 2 at once, 3 after a
// delay, with the opener item deleted at the end.
long CBaseRegion::Update(float dt, qvrgame::CMouseCursor* cursor) {
  if (mOpenState == kOpeningFromCursor) {
    mZoomOrigin = CursorScenePoint(cursor);
    PlaceWindow(mMatrix.m[0], mZoomOrigin.x, mZoomOrigin.z);
    mOpenState = kOpening;
  }
  if (mOpenState == kOpening) {
    mOpenAngle += dt * kAngleSpeed;
    const float e = EaseOpenAngle();
    mOpenAlpha = e;
    if (mRegionForm) mRegionForm->SetAlpha(e);
    // Blends from the small window at the origin to the full one at X 0, Z kOpenZ. With e = 0.5
    // the scale is 0.5 * 1.0 + 0.5 * 0.5 = 0.75, and the window is halfway along its path.
    PlaceWindow(e * mScaleTo + (1.0f - e) * mScaleFrom, (1.0f - e) * mZoomOrigin.x,
                (1.0f - e) * mZoomOrigin.z + e * kOpenZ);
    SetSceneAlpha(e);
    ApplyWorldMatrix();
    UpdateObjects(dt);
    UpdateAmbientSounds(dt);
    UpdateMusic(dt);
    UpdateSounds();
    return 0;
  }
  // The closing motion is advanced by UpdateClosing, which the level calls once its wait code has
  // changed to 5 or 11.
  if (mOpenState == kClosing) return 0;

  // A full-screen mini-game holds up everything else here; a close request made meanwhile stays
  // stored until it ends.
  if (IsMiniGameShown()) {
    UpdateMiniGame(dt, cursor);
    return 0;
  }
  if (mCloseRequest) {
    const int request = mCloseRequest;
    mCloseRequest = 0;
    return request;
  }
  // Done work closes the region only after waits, delayed commands, fades and dimming have run
  // out, so the last effects are not cut short.
  if (mWaitQueue.empty() && mDelayedCommands.empty() && mAlphaFades.empty() && mDimState == 0 && IsWorkDone())
    return 3;

  unsigned long buttonEvents = 0;
  if (mCloseButton && mShowWindow && gScenePanel && !gScenePanel->IsMouseOverPanel(cursor, 1)) {
    buttonEvents = static_cast<unsigned long>(mCloseButton->Update(dt, cursor));
    const bool clicked = (buttonEvents & qvrgame::kGUIEventClicked) != 0;
    // While a wait or a delayed command is pending the button does not close the region:
    // what they are doing would be cut off.
    if (mWaitQueue.empty() && clicked && mDelayedCommands.empty()) return 1;
    // The exception to the rule above: the tutorial hint about the button is itself a pending
    // wait, so a click during it ends the hint and closes the region.
    if (gHintMenuPanel && GetSceneEventCode() == 12 && gHintMenuPanel->GetCurrentHintName() == L"HintKrestik" &&
        clicked) {
      EndTutorialHint(L"HintKrestik");
      gHintMenuPanel->CloseHint(1, 0.0f);
      return 1;
    }
  }

  if (mGlintParticles) mGlintParticles->Update(dt, nullptr);
  UpdateDelayedCommands(dt);
  UpdateMousePick(dt, cursor, static_cast<int>(buttonEvents & qvrgame::kGUIEventBusy));
  UpdateSelectionGlows(dt);
  UpdateAlphaFades(dt, 1.0f);
  UpdatePathObjects(dt);
  UpdateZoom(dt, 0);
  UpdateGame(dt, cursor);
  UpdateMiniGame(dt, cursor);
  UpdatePredmetMenu(dt, cursor);
  UpdateDelayedAction(dt);
  UpdateDimOverlay(dt);
  UpdateFadeOverlay(dt);
  UpdateHighlights(dt);
  UpdateAmbientSounds(dt);
  UpdateMusic(dt);
  UpdateSounds();
  UpdateTutorialHint(dt, cursor);
  return 0;
}

void CBaseRegion::UpdateAmbience(float dt) {
  UpdateAmbientSounds(dt);
  UpdateMusic(dt);
}

bool CBaseRegion::IsInteractive() { return mOpenState == kOpen && CBaseBack::IsInteractive(); }

// Closing.

int CBaseRegion::CloseRegion(float delay) {
  // A region still opening or already closing refuses, so the sound and the close_region action do
  // not run again for a repeated call.
  if (mOpenState != kOpen) return 0;
  mOpenAlpha = 1.0f;
  mOpenState = kClosing;
  // A negative angle acts as the delay: it takes that much dt to climb to 0, and only then does
  // the window start to shrink.
  mOpenAngle = -delay * kAngleSpeed;
  mScaleFrom = 1.0f;
  mScaleTo = 0.3f;
  qvrgame::CGameSoundSystem* sound = mGameCore ? mGameCore->GetSound() : gSoundSystem;
  if (sound) sound->Play(L"I_Zakrytie_okna", 0.0f, 1);
  if (gScenePanel && gScenePanel->HasCursorPredmet()) gScenePanel->DropCursorPredmet(1);
  RunOwnAction(L"close_region", 0, nullptr, -1);
  if (gScenePanel) gScenePanel->StopHintEffects();
  return 1;
}

// Nonzero means that the closing is still under way; on 0 the level runs its own close action and
// unloads the region.
int CBaseRegion::UpdateClosing(float dt, qvrgame::CMouseCursor* cursor) {
  if (mOpenState != kClosing) return mOpenState != kOpen;
  mOpenAngle += dt * kAngleSpeed;
  if (mOpenAngle < 0.0f) {
    UpdateAlphaFades(dt, 1.0f);
  } else {
    const float e = EaseOpenAngle();
    mOpenAlpha = 1.0f - e;
    if (mRegionForm) mRegionForm->SetAlpha(1.0f - e);
    // The opening blend in reverse, ending at scale 0.3 on the origin: with e = 0.5 the scale is
    // 0.5 * 0.3 + 1.0 * 0.5 = 0.65.
    PlaceWindow(e * mScaleTo + mScaleFrom * (1.0f - e), e * mZoomOrigin.x, (1.0f - e) * kOpenZ + e * mZoomOrigin.z);
    SetSceneAlpha(1.0f - e);
    UpdateAlphaFades(dt, 1.0f - e);
  }
  ApplyWorldMatrix();
  UpdateObjects(dt);
  UpdateSelectionGlows(dt);
  UpdateGame(dt, cursor);
  UpdateHighlights(dt);
  if (mTipBox) mTipBox->Update(dt, cursor);
  return mOpenState != kOpen;
}

// Drawing.

void CBaseRegion::RenderWindow(bool hintAlways) {
  RenderObjects(0);
  if (gCurrentUser.mDifficulty != kExpert && mGlintParticles) {
    const qvrcore::CSceneClip clip(mGameCore ? mGameCore->GetRender() : gRenderSystem);  // as its objects
    mGlintParticles->Render();
  }
  if (mShowWindow && mRegionForm) mRegionForm->Render();
  // The ordinary pass asks for hint effects only while mHintShown is set, and the answer decides
  // whether the next frame asks again; the top pass asks every time.
  if (gScenePanel && (hintAlways || mHintShown)) mHintShown = gScenePanel->RenderHintEffects(mMatrix);
  RenderDimOverlay();
  RenderZoomFrame();
}

long CBaseRegion::Render() {
  if (IsMiniGameShown()) {
    RenderMiniGame();
    return 0;
  }
  // With mTopRender set the window is left to RenderTop, so it is drawn in one of the two passes,
  // not both.
  if (mTopRender) return 0;
  RenderWindow(false);
  return 0;
}

void CBaseRegion::RenderTop() {
  if (mTopRender) RenderWindow(true);
  RenderObjects(1);
  RenderPredmetMenu();
  RenderTutorialHint();
  RenderMiniGame();
  RenderFadeOverlay();
}

// Loading and actions.

void CBaseRegion::UnLoadObjects() {
  for (SBackObject& e : mObjects) {
    if (e.mRenderObject) e.mRenderObject->UnLoad(2);
  }
}

long CBaseRegion::Release(int flags) {
  // The form belongs to the logic and its button to the form.
  mRegionForm = nullptr;
  mCloseButton = nullptr;
  return CBaseBack::Release(flags);
}

bool CBaseRegion::FindAction(const std::wstring& name, SActionInfo** out) {
  if (out) *out = nullptr;
  return gCurrentUser.mGameProgress.mActionTable.FindRegionAction(ParentName(), SceneName(), name, out);
}

// Only mode 0 may delay a command or request a close; other modes go straight to the scene's
// interpreter.
int CBaseRegion::ExecuteActionStep(SActionCommand& command, int mode, int fresh) {
  if (mode != 0) return CBaseBack::ExecuteActionStep(command, mode, fresh);
  if (fresh) command.StartDelay();
  if (command.delay > 0.0f) {
    mDelayedCommands.push_back(command);
    return 1;
  }
  // The request is only stored, and Update returns it on a later pass, so the action's remaining
  // commands still run. A par_i1 of 0 becomes 1, since 0 means no request; 2 stays 2. The first
  // request stands until Update takes it.
  if (command.verb == kVerbClose && command.type == kTypeRegion && mCloseRequest == 0)
    mCloseRequest = command.par_i1 == 0 ? 1 : command.par_i1;
  // The delay is drawn: the scene's interpreter must not draw it again.
  return CBaseBack::ExecuteActionStep(command, 0, 0);
}

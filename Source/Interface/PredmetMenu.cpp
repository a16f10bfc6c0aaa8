/*
 * Runs one item window through four states. SetPredmet fills it with the item's model, text and
 * count and starts kOpening; Update then steps the animation to kUp, waits there for a click and
 * steps kClosing to kClosed. Both animations share mPhase, which runs from 0 to half pi as the
 * argument of a sine. LoadProperty has to come first, since it finds the controls and the item's
 * resting place.
 */
#include "Interface/PredmetMenu.h"

#include <cmath>
#include <numbers>
#include <string>

#include "AppSetting.h"
#include "qvrcore/InputSystem.h"
#include "qvrlog/Log.h"
#include "qvrcore/Random.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GUIBaseObject.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/GameSoundSystem.h"
#include "Logic/Logic.h"

namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
// Half pi at speed 7 takes about 0.22 units of dt, the length of the opening and of the closing.
constexpr float kPhaseSpeed = 7.0f;

void Play(const wchar_t* name) {
  if (gSoundSystem) gSoundSystem->Play(name, 0.0f, 1);
}

}  // namespace

CPredmetMenu::CPredmetMenu(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent) : CGUIForm(core, parent) {
  mItemMatrix = qvrmath::Mat4Identity<float>();
}

CPredmetMenu::~CPredmetMenu() { mItemMesh.Release(0); }

long CPredmetMenu::LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2) {
  const long r = CGUIForm::LoadProperty(element, flags, flags2);
  if (r < 0) return r;
  mText = GetChild(L"Text");
  mOk = GetChild(L"BOk");
  mCountLabel = GetChild(L"L_Item");
  mState = kUp;
  mItemName.clear();
  qvrmath::Mat4<float> place;
  if (!gRenderSystem || gRenderSystem->GetMatrixTransform(place, L"Objects_found_window.qvrt", L"Object_place_T") < 0) {
    LOG_ERROR(L"Load transform for panel object (Source\\Interface\\PredmetMenu)");
    return -1;
  }
  // Row 3 of the matrix holds the translation. Only the position is kept; the scale is built anew
  // in mItemMatrix.
  mItemPlace = {place(3, 0), place(3, 1), place(3, 2)};
  // Nothing is shown until an item is given.
  mState = kClosed;
  return r;
}

long CPredmetMenu::Release(int flags) {
  mItemMesh.Release(0);
  mText = mOk = mCountLabel = nullptr;
  return CGUIForm::Release(flags);
}

void CPredmetMenu::SetFormScale(float s) {
  SetScale(s, 1.0f, s);
}

bool CPredmetMenu::SetPredmet(const std::wstring& name) {
  if (mCountLabel) {
    mCountLabel->SetText(L"");
    mCountLabel->SetVisible(0);
  }
  const SPredmetInfo* info = gLogic ? gLogic->FindPushPredmet(name) : nullptr;
  // An unknown name leaves the state, mesh and item name as they were; only the count label has
  // been emptied by now.
  if (!info) {
    LOG_ERROR(L"SetPredmet. No find logic push predmet. (Source\\Interface\\PredmetMenu)");
    return false;
  }
  if (info->mCount > 1 && mCountLabel) {
    mCountLabel->SetText(std::to_wstring(info->mCount).c_str());
    mCountLabel->SetVisible(1);
  }
  mItemMesh.Release(0);
  mItemMesh.Clone(info->mModel);
  mItemMesh.Load(1);  // its pictures: the logic's table keeps the mesh without them
  mItemMesh.SetAllSmooth(0);
  mItemName = name;
  if (mText) mText->SetText(info->mTextPanel.c_str());
  mItemMatrix = qvrmath::Mat4Identity<float>();
  CGUIForm::ClearState();
  SetFormScale(0.5f);
  mState = kOpening;
  mItemMesh.SetAlphaAll(0.0f);
  SetAlpha(0.0f);
  mItemMatrix(0, 0) = mItemMatrix(2, 2) = 0.5f;
  mItemMatrix(3, 0) = mItemPlace.x * 0.5f;
  mItemMatrix(3, 1) = mItemPlace.y;
  // The same value UpdateShowAnimation gives at s = 0.5, half of z plus half of 100, so the first
  // animated frame does not jump.
  mItemMatrix(3, 2) = mItemPlace.z * 0.5f + 50.0f;
  mPhase = 0.0f;
  Play(L"I_Otkrytie_okna");
  mPressedSinceOpen = false;
  return true;
}

void CPredmetMenu::UpdateShowAnimation(float dt) {
  float s = 1.0f;
  if (mState == kOpening) {
    mPhase += kPhaseSpeed * dt;
    float e = 1.0f;
    if (mPhase < kHalfPi) {
      e = std::sin(mPhase);
    } else {
      mPhase = kHalfPi;
      mState = kUp;
      mItemMesh.SetAllSmooth(1);
      static const wchar_t* const kSounds[] = {L"I_Poluchenie_obekta_1", L"I_Poluchenie_obekta_2",
                                               L"I_Poluchenie_obekta_3", L"I_Poluchenie_obekta_4",
                                               L"I_Poluchenie_obekta_5"};
      Play(kSounds[qvrcore::Random15() % 5]);
    }
    // The scale grows from 0.5 to 1: e = 0.6 gives 0.6 + 0.4 * 0.5 = 0.8.
    s = e + (1.0f - e) * 0.5f;
    mItemMesh.SetAlphaAll(e);
    SetAlpha(e);
  } else if (mState == kClosing) {
    mPhase += kPhaseSpeed * dt;
    float e = 1.0f;
    if (mPhase < kHalfPi) {
      e = std::sin(mPhase);
    } else {
      mState = kClosed;
      mPhase = kHalfPi;
    }
    // The way back from 1 to 0.5: e = 0.6 gives scale 0.7 and alpha 0.64.
    s = 1.0f - e + e * 0.5f;
    SetAlpha(1.0f - e * e);
  } else {
    return;
  }
  mItemMatrix(0, 0) = mItemMatrix(2, 2) = s;
  mItemMatrix(3, 0) = s * mItemPlace.x;
  // At s = 1 this is mItemPlace.z + 100, the z of GetPredmetPosition, so the flight starts where
  // the item stood.
  mItemMatrix(3, 2) = s * 100.0f + s * mItemPlace.z;
  SetFormScale(s);
  SetPositionZ3D(s * 100.0f);
}

long CPredmetMenu::Update(float dt, qvrgame::CMouseCursor* cursor) {
  if (mState == kClosed) return kClosed;
  if (mState != kUp) {
    UpdateShowAnimation(dt);
    return mState == kClosed ? kClosed : 0;
  }
  CGUIForm::Update(dt, cursor);
  const qvrcore::CInputSystem* input = gInputSystem;
  // Reached only in kUp, so a button let go during the opening cannot close the window: a release
  // needs this flag first.
  if (input && input->IsButton(0, 1)) mPressedSinceOpen = true;
  const bool okClicked = mOk && (mOk->GetEvent() & qvrgame::kGUIEventClicked);
  const bool released = input && input->IsButton(0, 4) && mPressedSinceOpen;
  if (!okClicked && !released) return 0;
  // The opening left mPhase at half pi; without the reset the closing would end on its first step.
  mPhase = 0.0f;
  SetFormScale(1.0f);
  mState = kClosing;
  SetAlpha(1.0f);
  mItemMesh.SetAllSmooth(0);
  Play(L"I_Zakrytie_okna");
  return -1;
}

long CPredmetMenu::Render() {
  if (mState == kClosed) return 0;
  const long r = CGUIForm::Render();
  // The model is left out while closing, when the item is on its way to the inventory.
  if (mState != kClosing && !mItemMesh.Empty() && gRenderSystem) {
    gRenderSystem->SetTransform3DWorld2D(mItemMatrix, 1);
    gRenderSystem->RenderMesh(&mItemMesh, 0, 1);
    if (mCountLabel) mCountLabel->RenderAlways();
  }
  return r;
}

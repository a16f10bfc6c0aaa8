/*
 * Lays out and draws the frame around a cut-scene and runs its closing fade. The constructor
 * registers the object as gRolikOverlay, through which the player calls Reset, SetLayout, SetText
 * and StartClose. mFade has two uses: while the overlay is open it sinks from 1 to 0, and after
 * StartClose it climbs from 0, with IsClosed true once it passes 1. LayOut is the one place that
 * positions the button and the subtitle.
 */
#include "Interface/RolikInterfaceMenu.h"

#include <algorithm>

#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/GUIBaseObject.h"
#include "qvrgame/StaticObject3D.h"
#include "Roliki/BaseRolik.h"

CRolikInterfaceMenu* gRolikInterfaceMenu = nullptr;

CRolikInterfaceMenu::CRolikInterfaceMenu(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent)
    : CGUIForm(core, parent) {
  gRolikOverlay = this;
}

CRolikInterfaceMenu::~CRolikInterfaceMenu() {
  Release(0);
  if (gRolikInterfaceMenu == this) gRolikInterfaceMenu = nullptr;
  // Cleared only if it still points here, so an overlay registered later stays in place.
  if (gRolikOverlay == this) gRolikOverlay = nullptr;
}

long CRolikInterfaceMenu::Load(const wchar_t* file, unsigned long flags, unsigned long flags2) {
  const long result = CGUIForm::Load(file, flags, flags2);
  mBSkip = GetChild(L"BSkip");
  mLText = GetChild(L"LText");
  mBack1 = GetChild(L"Back1");
  mBack2 = GetChild(L"Back2");
  if (mLText) mLText->AddPositionZ3D(10.0f);
  mDarkening = std::make_unique<qvrgame::CStaticObject3D>(mGameCore);
  if (!mDarkening->LoadModel(L"Rolik_interface.QVRM", L"Rolik_zatemnenie", 11, 0)) {
    LOG_ERROR(L"Load Rolik_zatemnenie (Source\\Interface\\RolikInterfaceMenu)");
    // Without the model the form still works; Render then skips the fade to black.
    mDarkening.reset();
  } else {
    mDarkening->SetRender2D(1);
  }
  LayOut();
  return result;
}

long CRolikInterfaceMenu::Release(int flags) {
  mDarkening.reset();
  mBSkip = mLText = mBack1 = mBack2 = nullptr;
  return CGUIForm::Release(flags);
}

long CRolikInterfaceMenu::ReInit() {
  const long result = CGUIForm::ReInit();
  LayOut();
  return result;
}

void CRolikInterfaceMenu::LayOut() {
  float w = 1024.0f, h = 768.0f;
  float wide = 1.0f;
  if (mGameCore && mGameCore->GetRender()) {
    const qvrcore::CRenderSystem* render = mGameCore->GetRender();
    w = render->Get2DWidth();
    h = render->Get2DHeight();
    wide = render->GetWideKoefX();
  }
  // The skip button keeps to the right edge.
  mLeftOffset = (std::min(1280.0f, wide * w) - 1024.0f) * -0.5f;
  // The move is relative, so only the change since the last layout is added. A width of 1280 gives
  // an offset of -128 and moves the button 128 to the right; a second call moves it by 0.
  if (mBSkip) mBSkip->AddPositionX3D(mPrevLeftOffset - mLeftOffset);
  mPrevLeftOffset = mLeftOffset;
  // The upper bar is at least 56 units high, however tall the video.
  if (h * 0.5f - 256.0f - mBarOffset < kMinBarHeight) mBarOffset = h * 0.5f - 256.0f - kMinBarHeight;
  // The button in the middle of the upper bar, the subtitle in the middle of the lower one.
  const float z = (h * 0.5f + mBarOffset + 256.0f) * 0.5f;
  if (mBSkip) mBSkip->SetPositionZ3D(z);
  if (mLText) mLText->SetPositionZ3D(-z);
}

void CRolikInterfaceMenu::SetLayout(float barOffset) {
  mBarOffset = barOffset;
  LayOut();
}

void CRolikInterfaceMenu::Reset() {
  if (mBSkip) mBSkip->SetAlpha(1.0f);
  mFade = 1.0f;
  mSkipEnabled = 1;
  mClosing = false;
  if (mLText) mLText->SetText(L"");
}

void CRolikInterfaceMenu::SetText(const std::wstring& text) {
  if (mLText) mLText->SetText(text.c_str());
}

void CRolikInterfaceMenu::SetTextAlpha(float alpha) {
  if (!mLText) return;
  mLText->SetAlpha(alpha);
  mLText->Update(0.0f, nullptr);
}

void CRolikInterfaceMenu::StartClose() {
  // A repeated call must not set mFade back to 0 and start the fade again.
  if (mClosing) return;
  mClosing = true;
  mFade = 0.0f;
}

long CRolikInterfaceMenu::Update(float dt, qvrgame::CMouseCursor* cursor) {
  if (mClosing) {
    // The button takes no click once the close has begun.
    mFade += dt / mCloseTime;
    return 0;
  }
  mFade = std::max(0.0f, mFade - dt * 2.0f);
  CGUIForm::Update(dt, cursor);
  if (mBSkip && mSkipEnabled && (mBSkip->GetEvent() & qvrgame::kGUIEventClicked)) {
    mBSkip->ClearState();
    StartClose();
    return 1;
  }
  return 0;
}

long CRolikInterfaceMenu::Render() {
  // The button fades out in the second after the screen has gone dark.
  if (mFade > 1.0f && mBSkip) mBSkip->SetAlpha(std::max(0.0f, 2.0f - mFade));
  if (mBack1) mBack1->SetPosition3D({0.0f, 0.0f, mBarOffset});
  if (mBack2) mBack2->SetPosition3D({0.0f, 0.0f, -mBarOffset});
  CGUIForm::Render();
  // The bars are shifted for this draw only and return to zero, so mBarOffset remains the one
  // record of their place.
  if (mBack1) mBack1->SetPosition3D({0.0f, 0.0f, 0.0f});
  if (mBack2) mBack2->SetPosition3D({0.0f, 0.0f, 0.0f});
  if (mBSkip) mBSkip->SetAlpha(1.0f);
  // mClosing is tested too, because Reset leaves mFade at 1 and an overlay just opened would
  // otherwise be drawn black.
  if (mClosing && mFade > 0.01f && mDarkening && !gRolikOverLevel) {
    mDarkening->SetAlpha(std::min(mFade, 1.0f));
    mDarkening->Render();
  }
  return 0;
}

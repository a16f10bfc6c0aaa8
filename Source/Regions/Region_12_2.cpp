/*
 * Runs a press-in-order lock, advanced once a frame. OnAction resets the state and binds the
 * buttons, UpdateGame serves a pending skip and then hands active frames to UpdatePlay, and
 * RenderElement picks each button's model from the flags these leave. mStep and mLastButton hold
 * the latest press, mCorrect keeps pressed buttons down between frames, and mReturning blocks
 * input while mT counts half a second. "a_back_start" has to come first, since it fills mOrder and
 * the button pointers.
 */
#include "Regions/Region_12_2.h"

#include <algorithm>
#include <iterator>

#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "Levels/ConcreteScene.h"
#include "Text/WideText.h"

namespace {
constexpr wchar_t kAnchor[] = L"A_Pil";
}  // namespace

const int CRegion_12_2::kOrder[kButtons] = {5, 1, 3, 4, 0, 2};

CRegion_12_2::CRegion_12_2(qvrgame::CGameCore* core) : CBaseRegion(core) {}

// The base releases the scene; the buttons point into its table and own nothing.
CRegion_12_2::~CRegion_12_2() = default;

void CRegion_12_2::BindButtons() {
  for (int i = 0; i < kButtons; ++i) {
    SButton& b = mButtons[i];
    const int n = i + 1;
    // A rebind starts from a blank button, so no pointer or pressed flag is left from an earlier
    // start.
    b = SButton{};
    b.mPushedModel = GetStaticObject(concrete::NumberedName(L"S_KnopkaPush_", n));
    b.mNormalModel = GetStaticObject(concrete::NumberedName(L"S_Knopka_", n));
    b.mSelectedModel = GetStaticObject(concrete::NumberedName(L"S_SelKnopka_", n));
    // The pick names carry a plain number ("TM_Knopka1"), so NumberedName is not used here.
    b.mPick = GetTriangleObject(L"TM_Knopka" + std::to_wstring(n));
    // The region draws the buttons at its anchor.
    for (const wchar_t* prefix : {L"S_KnopkaPush_", L"S_Knopka_", L"S_SelKnopka_"})
      SetObjectVisible(concrete::NumberedName(prefix, n), 0);
  }
}

int CRegion_12_2::OnAction(const std::wstring& name, int mode) {
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) {
    mT = 0.0f;
    mActive = 1;
    mFinishing = mCorrect = mReturning = mCanWin = 0;
    mLastButton = mStep = -1;
    std::copy(std::begin(kOrder), std::end(kOrder), mOrder);
    BindButtons();
    SetObjectCustomRender(kAnchor, 1);
    // While this flag is not 1 the lock flag is not read at all: the buttons take presses but
    // mCanWin stays 0.
    if (concrete::ProgressFlag(L"test_zapiska_mg_b12") == 1) {
      const int lock = concrete::ProgressFlag(L"test_dont_win_game_b12r2");
      if (lock == 1) mCanWin = 1;
      if (lock == 3) mActive = 0;  // opened before
    }
  } else if (text::EqualsNoCase(name, L"a_run_minigame_b12_reg2")) {
    mActive = 1;
  } else if (text::EqualsNoCase(name, L"a_skip_buttons_b12_reg2")) {
    mFinishing = 1;
    mActive = 0;
  }
  return 1;
}

void CRegion_12_2::UpdatePlay(float dt, qvrgame::CMouseCursor* cursor) {
  const qvrmath::Vec3<float> point = cursor ? cursor->GetPosition3D(1) : qvrmath::Vec3<float>{};
  if (!mReturning) {
    // This also lifts the buttons after a wrong press: their flags stay set through the return
    // delay and are cleared on the first frame after it.
    if (!mCorrect) {
      for (SButton& b : mButtons) b.mPressed = b.mHover = 0;
    }
    const bool pressed = concrete::LeftButton(*this, 1);
    for (int i = 0; i < kButtons; ++i) {
      SButton& b = mButtons[i];
      if (!b.Present()) continue;
      if (cursor && !b.mPressed && concrete::PickHit(b.mPick, point)) {
        b.mHover = 1;
        cursor->SetCursor(L"cur_click", 0);
        if (pressed) {
          b.mPressed = 1;
          ++mStep;
          mLastButton = i;
          concrete::PlaySceneSound(*this, L"12_Utaplivaem_knopku");
          if (!mCanWin) RunAction(L"a_dont_nowmgb12", 0, 0, -1);
        }
      } else {
        b.mHover = 0;
      }
    }
    // The sixth press can only hit the one button left, the last of the order.
    if (mStep == 5 && mCanWin) {
      mActive = 0;
      RunAction(L"a_win_game_b12r2", 0, 0, -1);
    }
    // mStep >= 0 guards the index before the first press. Example: pressing 5 gives step 0 and
    // matches mOrder[0]; pressing 3 next gives step 1, where mOrder[1] is 1, so the return starts
    // and the step goes back to -1. With mCanWin 0 the first press already ends here.
    if (mStep >= 0 && mLastButton == mOrder[mStep] && mCanWin) {
      mReturning = 0;
      mCorrect = 1;
    } else {
      mCorrect = 0;
      if (mLastButton != -1) mReturning = 1;
      mLastButton = mStep = -1;
    }
    if (!mReturning) return;
  }
  mT += dt;
  if (mT > 0.5f) {
    mReturning = 0;
    mT = 0.0f;
    concrete::PlaySceneSound(*this, L"12_Knopki_vozvraschayutsya");
  }
}

int CRegion_12_2::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  // mActive is held at 0 during the wait, so UpdatePlay neither takes presses nor adds to the mT
  // that this branch counts.
  if (mFinishing && mCanWin) {
    mActive = 0;
    for (SButton& b : mButtons) b.mPressed = b.mHover = 1;
    mT += dt;
    if (mT > 0.5f) {
      RunAction(L"a_win_game_b12r2", 0, 0, -1);
      mFinishing = 0;
    }
  }
  if (mActive) UpdatePlay(dt, cursor);
  return CBaseRegion::UpdateGame(dt, cursor);
}

void CRegion_12_2::RenderElement(int index) {
  CBaseRegion::RenderElement(index);
  if (!concrete::IsEntry(*this, index, kAnchor)) return;
  for (SButton& b : mButtons) {
    qvrgame::CStaticObject3D* model = nullptr;
    if (b.mPressed && mActive) model = b.mPushedModel;
    else if (b.mHover && !b.mPressed) model = mActive && mCanWin ? b.mSelectedModel : nullptr;
    else if (!b.mPressed && !b.mHover && mActive) model = b.mNormalModel;
    if (model) model->Render();
  }
}

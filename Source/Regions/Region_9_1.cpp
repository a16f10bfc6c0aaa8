/*
 * Runs a three-press order lock on a row of buttons. PlayButtons numbers each press, CompareOrder
 * checks the numbers after the third, and UpdateGame carries out the result on the next frame.
 * mActive lets the buttons take presses, mVisible only keeps them drawn, and mCanWin decides
 * whether a right order or a skip counts; separate actions set them. mT is the one timer for the
 * return, the win and the skip, so the return and the win set it back to zero when they finish.
 */
#include "Regions/Region_9_1.h"

#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "Levels/ConcreteScene.h"
#include "Text/WideText.h"

CRegion_9_1::CRegion_9_1(qvrgame::CGameCore* core) : CBaseRegion(core) {}

// The buttons point into the scene's table, which the base releases.
CRegion_9_1::~CRegion_9_1() = default;

void CRegion_9_1::BindButtons() {
  for (int i = 0; i < kButtons; ++i) {
    SButton& b = mButtons[i];
    b = SButton{};
    b.mPushedModel = GetStaticObject(concrete::NumberedName(L"S_PushKnopka_", i + 1));
    b.mNormalModel = GetStaticObject(concrete::NumberedName(L"S_Knopka_", i + 1));
    b.mPick = GetTriangleObject(concrete::NumberedName(L"T_Knopka_", i + 1));
  }
}

void CRegion_9_1::StartScene() {
  mT = 0.0f;
  mActive = mFinishing = mVisible = 0;
  mButtonsReady = 1;
  // A press in the first frame that PlayButtons runs is not counted; the flag is dropped at the
  // end of that frame.
  mIgnoreFirstPress = 1;
  mCount = mReturning = mCanWin = mSolved = 0;
  mOrder[0] = 1, mOrder[1] = 4, mOrder[2] = 3;
  BindButtons();
  // The buttons are drawn at the panel; a scene without it is logged by the lookup and
  // shows no buttons, but still plays and skips.
  if (GetStaticObject(L"S_Reg1")) SetObjectCustomRender(L"S_Reg1", 1);
  if (concrete::ProgressFlag(L"test_pudru_visipali_b9") == 1 && concrete::ProgressFlag(L"test_dont_win_game_b9r1") == 1)
    mCanWin = 1;
}

int CRegion_9_1::OnAction(const std::wstring& name, int mode) {
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) {
    StartScene();
  } else if (text::EqualsNoCase(name, L"a_run_minigame_b9_reg1")) {
    // This only permits a win; the buttons take presses once "a_run_minigame_scale_b9_reg1" sets
    // mActive.
    mCanWin = 1;
  } else if (text::EqualsNoCase(name, L"a_run_minigame_scale_b9_reg1")) {
    mActive = 1;
  } else if (text::EqualsNoCase(name, L"a_visible_b9_reg1")) {
    mVisible = 1;
  } else if (text::EqualsNoCase(name, L"a_novisible_b9_reg1")) {
    mVisible = 0;
  } else if (text::EqualsNoCase(name, L"a_skip_buttons_b9_reg1")) {
    mFinishing = 1;
    mActive = 0;
  }
  return 1;
}

void CRegion_9_1::ReleaseButtons() {
  for (SButton& b : mButtons) {
    b.mPressed = 0;
    // -1 matches none of the places 0 to 2 that CompareOrder looks for.
    b.mPressIndex = -1;
  }
}

void CRegion_9_1::CompareOrder() {
  for (int i = 0; i < kPresses; ++i) {
    // mOrder[i] names the button due at press i. Presses 1, 4, 3 give those buttons the indices 0,
    // 1, 2 and pass; presses 1, 3, 4 leave button 4 with index 2 where 1 is due, and fail.
    if (mButtons[mOrder[i]].mPressIndex == i) continue;
    RunAction(mCanWin ? L"a_dont_now_text1_b9r1" : L"a_dont_now_text2_b9r1", 0, 0, -1);
    mSolved = 0;
    // The count is cleared at once, or the same three presses would be compared again on the next
    // frame.
    mCount = 0;
    mReturning = 1;
    return;
  }
  mSolved = 1;
}

void CRegion_9_1::PlayButtons(float dt, qvrgame::CMouseCursor* cursor) {
  qvrmath::Vec3<float> point{};
  if (cursor) point = cursor->GetPosition3D(1);
  // The release waits for the frame after the return delay, so wrong buttons are drawn pushed in
  // for the whole delay. It comes before the hit test, so they can be pressed again in that same
  // frame.
  if (!mButtonsReady) {
    ReleaseButtons();
    mButtonsReady = 1;
  }
  for (SButton& b : mButtons) {
    if (!b.Present()) continue;
    const bool over = cursor && concrete::PickHit(b.mPick, point);
    // A round takes three presses, and none while the buttons pop back: a press counted
    // beyond the third, or wiped by the return, would keep the count from ever being three
    // again and the lock could no longer be opened.
    if (over && !b.mPressed && mCount < kPresses && !mReturning) {
      if (b.mGlow < 2.0f) b.mGlow += 3.0f * dt;
      cursor->SetCursor(L"cur_click", 0);
      if (concrete::LeftButton(*this, 1) && !mIgnoreFirstPress) {
        b.mPressed = 1;
        concrete::PlaySceneSound(*this, L"09_Nazhimaem_knopku");
        // The index is taken before the count goes up, so the three presses get 0, 1 and 2.
        b.mPressIndex = mCount++;
      }
    }
    if (b.mGlow >= 0.0f && !over) b.mGlow -= 5.0f * dt;
  }
  if (mCount == kPresses) CompareOrder();
  if (mReturning) {
    mT += dt;
    if (mT > kDelay) {
      mReturning = 0;
      mT = 0.0f;
      mButtonsReady = 0;
      concrete::PlaySceneSound(*this, L"09_Knopki_vozvratilis");
    }
  }
  mIgnoreFirstPress = 0;
}

int CRegion_9_1::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  if (mFinishing && mCanWin) {
    mActive = 0;
    mVisible = 1;
    // The player's own presses are wiped first, so that only the three buttons of the order show
    // as pushed in.
    ReleaseButtons();
    for (int i = 0; i < kPresses; ++i) mButtons[mOrder[i]].mPressed = 1;
    mT += dt;
    if (mT > kDelay) {
      RunAction(L"a_win_game_b9r1", 0, 0, -1);
      mFinishing = 0;
    }
  }
  if (mSolved) {
    if (!mCanWin) {
      mSolved = 0;
      mReturning = 1;
    } else {
      // Stopping play would also hide the buttons, so mVisible is set to keep the solved row in
      // view through the delay and after it.
      mActive = 0;
      mVisible = 1;
      mT += dt;
      if (mT > kDelay) {
        RunAction(L"a_win_game_b9r1", 0, 0, -1);
        mT = 0.0f;
        // Clearing mSolved makes the win action run once.
        mSolved = 0;
      }
    }
  }
  if (mActive) PlayButtons(dt, cursor);
  return CBaseRegion::UpdateGame(dt, cursor);
}

void CRegion_9_1::RenderElement(int index) {
  const auto& table = Objects();
  const bool anchor = index >= 0 && index < static_cast<int>(table.size()) && text::EqualsNoCase(table[index].mNameModel, L"S_Reg1");
  CBaseRegion::RenderElement(index);
  if (!anchor || (!mActive && !mVisible)) return;
  for (const SButton& b : mButtons) {
    if (!b.Present()) continue;
    if (b.mPressed) {
      b.mPushedModel->Render();
    } else if (mActive && mCanWin) {
      // The glow is drawn only while play is on and a win is allowed; otherwise an unpressed
      // button is shown plain.
      b.mNormalModel->Render();
      b.mNormalModel->RenderAsOverlay(b.mGlow);
    } else {
      b.mNormalModel->Render();
    }
  }
}

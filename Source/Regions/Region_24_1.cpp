/*
 * Runs a toggle lock whose goal is a set of pushed bricks, not a sequence. OnAction resets the
 * state and binds the bricks; each active frame UpdatePlay tests the pattern, applies a click and
 * moves the glow, and RenderElement draws from mPushed, mRaised and mGlow. A skip goes through
 * UpdateGame instead, which sets the goal pattern itself and reports the win after half a second.
 * Both ways need mCanWin, which is decided at "a_back_start".
 */
#include "Regions/Region_24_1.h"

#include <algorithm>
#include <iterator>

#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "Levels/ConcreteScene.h"
#include "Text/WideText.h"

namespace {
constexpr wchar_t kAnchor[] = L"A_pil_effect_12";
}  // namespace

const int CRegion_24_1::kOrder[kBricks] = {4, 3, 6, 7, 1, 0, 2, 5};

CRegion_24_1::CRegion_24_1(qvrgame::CGameCore* core) : CBaseRegion(core) {}

// The base releases the scene; the bricks point into its table and own nothing.
CRegion_24_1::~CRegion_24_1() = default;

void CRegion_24_1::BindBricks() {
  for (int i = 0; i < kBricks; ++i) {
    SBrick& b = mBricks[i];
    b = SBrick{};
    const std::wstring pushed = concrete::NumberedName(L"S_KirpichPush_", i + 1);
    const std::wstring normal = concrete::NumberedName(L"S_Kirpich_", i + 1);
    b.mPushedModel = GetStaticObject(pushed);
    b.mNormalModel = GetStaticObject(normal);
    b.mPick = GetTriangleObject(concrete::NumberedName(L"T_Kirpich_", i + 1));
    // The region draws the bricks at its anchor.
    SetObjectVisible(pushed, 0);
    SetObjectVisible(normal, 0);
  }
}

int CRegion_24_1::OnAction(const std::wstring& name, int mode) {
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) {
    mT = 0.0f;
    mActive = 1;
    mFinishing = mSolved = mCanWin = mPoppedThisFrame = 0;
    std::copy(std::begin(kOrder), std::end(kOrder), mOrder);
    BindBricks();
    SetObjectCustomRender(kAnchor, 1);
    // Both flags must be 1 for mCanWin. If the first is not 1, the second is not read, and the
    // bricks stay active without being able to win.
    if (concrete::ProgressFlag(L"test_zapiska_mg_b24r1") == 1) {
      const int lock = concrete::ProgressFlag(L"test_dont_win_game_b24r1");
      if (lock == 1) mCanWin = 1;
      if (lock == 3) mActive = 0;  // opened before
    }
  } else if (text::EqualsNoCase(name, L"a_run_minigame_b24r1")) {
    mActive = 1;
  } else if (text::EqualsNoCase(name, L"a_skip_buttons_b24r1")) {
    mFinishing = 1;
    mActive = 0;
  }
  return 1;
}

void CRegion_24_1::UpdatePlay(float dt, qvrgame::CMouseCursor* cursor) {
  qvrmath::Vec3<float> point{};
  if (cursor) {
    point = cursor->GetPosition3D(1);
    mPoppedThisFrame = 0;
  }
  // Tested before this frame's clicks: the lock opens the frame after the click that
  // completes the pattern.
  bool pattern = true;
  // The first four entries of mOrder must be in and the last four out. With 4, 3, 6 and 7 in,
  // pushing brick 0 as well breaks the pattern, because k = 5 expects it out.
  for (int k = 0; k < kBricks; ++k) pattern = pattern && mBricks[mOrder[k]].mPushed == (k < 4 ? 1 : 0);
  if (pattern) mSolved = 1;
  if (mSolved && mCanWin) {
    mActive = 0;
    RunAction(L"a_win_game_b24r1", 0, 0, -1);
  }
  const bool released = concrete::LeftButton(*this, 4);
  auto hovered = [&](const SBrick& b) {
    return concrete::PickHit(b.mPick, point);
  };
  for (SBrick& b : mBricks) {
    if (!hovered(b) || !b.Present()) continue;
    if (cursor) cursor->SetCursor(L"cur_click", 0);
    // The glow grows by 3 a second up to about 2, so it takes some two thirds of a second to fill;
    // a click sets it back to zero.
    if (!b.mPushed && mCanWin && b.mGlow < 2.0f) b.mGlow += 3.0f * dt;
    if (released && b.mPushed) {
      concrete::PlaySceneSound(*this, L"24_Kirpichi_vozvraschayutsya");
      b.mGlow = 0.0f;
      b.mPushed = 0;
      b.mRaised = 1;
      mPoppedThisFrame = 1;
      if (!mCanWin) RunAction(L"a_test_text_b24r1", 0, 0, -1);
    }
    // A brick popped out this frame: the same click pushes no brick in.
    if (released && !b.mPushed && !mPoppedThisFrame) {
      concrete::PlaySceneSound(*this, L"24_Nazhimaem_na_kirpich");
      b.mGlow = 0.0f;
      b.mPushed = 1;
      b.mRaised = 0;
      if (!mCanWin) RunAction(L"a_test_text_b24r1", 0, 0, -1);
    }
  }
  for (SBrick& b : mBricks) {
    // Fading runs in its own loop because the one above skips bricks that are not under the
    // pointer. It falls by 5 a second and is clamped, so the overlay never gets a negative
    // strength from here.
    if (b.mGlow > 0.0f && !hovered(b) && b.Present()) b.mGlow = std::max(0.0f, b.mGlow - 5.0f * dt);
  }
}

int CRegion_24_1::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  if (mFinishing && mCanWin) {
    mActive = 0;
    // All bricks are cleared first, so those the player pushed in do not stay in beside the four
    // of the goal.
    for (SBrick& b : mBricks) b.mPushed = 0;
    for (int k = 0; k < 4; ++k) mBricks[mOrder[k]].mPushed = 1;
    mT += dt;
    if (mT > 0.5f) {
      // Clearing mFinishing right after the action keeps the next frame from reporting the win
      // again.
      RunAction(L"a_win_game_b24r1", 0, 0, -1);
      mFinishing = 0;
    }
  }
  if (mActive) UpdatePlay(dt, cursor);
  return CBaseRegion::UpdateGame(dt, cursor);
}

void CRegion_24_1::RenderElement(int index) {
  CBaseRegion::RenderElement(index);
  if (!concrete::IsEntry(*this, index, kAnchor)) return;
  for (SBrick& b : mBricks) {
    if (!b.Present()) continue;
    (b.mPushed ? b.mPushedModel : b.mNormalModel)->Render();
    // The skip changes mPushed but not mRaised, so a brick it pushes in can still have mRaised at
    // 1. Testing both keeps the glow off such a brick.
    if (b.mRaised && !b.mPushed) {
      b.mNormalModel->Render();
      b.mNormalModel->RenderAsOverlay(b.mGlow);
    }
  }
}

/*
 * Runs a puzzle of five vessels in which each pour raises one level and lowers the others. The
 * start action binds the objects and resets the levels, and a_start_mg29 lets UpdateGame take
 * input. A pour, a reset and the finish after a skip are all drawn by Animate and share the timer
 * mT, so just one may run at a time and each leaves mT at 0. During an animation mLevel stays the
 * base value and only the shown level and marker move; the new level is stored at the end.
 */
#include "Levels/Level_29_MG18.h"

#include <cmath>
#include <cstdio>
#include <iterator>

#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "Levels/ConcreteScene.h"
#include "Text/WideText.h"

namespace {

constexpr wchar_t kGameId[] = L"B29_MG18";
constexpr wchar_t kAnchor[] = L"A_final_effect";
// Capacity, start amount and target of taps 1 to 5, in units.
constexpr float kTapData[CLevel_29_MG18::kTaps][3] = {{30, 22, 15}, {20, 2, 10}, {40, 22, 20}, {20, 7, 10}, {30, 17, 15}};
constexpr float kMarkerUnit = 10.0f;  // scene units of marker travel per unit of water

// "TM_B29MG18Kran1", "a_Kran1_mg29": a one-digit number in a name.
std::wstring WithDigit(const wchar_t* before, int n, const wchar_t* after) {
  wchar_t digit[16];
  std::swprintf(digit, std::size(digit), L"%.1d", n);
  return std::wstring(before) + digit + after;
}

}  // namespace

CLevel_29_MG18::CLevel_29_MG18(qvrgame::CGameCore* core) : CBaseLevel(core) {}

// The taps point into the scene's table, which the base releases.
CLevel_29_MG18::~CLevel_29_MG18() = default;

void CLevel_29_MG18::FixedStepTick(float dt, int) {
  static float accumulated = 0.0f;
  accumulated += dt;
  while (accumulated >= 0.01f) accumulated -= 0.01f;
}

void CLevel_29_MG18::BindObjects() {
  for (int i = 0; i < kTaps; ++i) {
    STap& tap = mTaps[i];
    tap = STap{};
    tap.mWater = GetStaticObject(concrete::NumberedName(L"S_Voda_", i + 1));
    tap.mMarker = GetStaticObject(concrete::NumberedName(L"S_Uroven_", i + 1));
    // The marker's place in the scene is the zero of its travel, so it is read before anything
    // moves the marker.
    if (tap.mMarker) tap.mMarkerPos = tap.mMarkerHome = tap.mMarkerBase = tap.mMarker->GetPosition3D();
    tap.mPick = GetTriangleObject(WithDigit(L"TM_B29MG18Kran", i + 1, L""));
    tap.mCapacity = kTapData[i][0];
    tap.mInitial = kTapData[i][1];
    tap.mTarget = kTapData[i][2];
    tap.mLevel = tap.mShownLevel = tap.mInitial;
  }
  mResetButton.mPushedModel = GetStaticObject(L"S_PushKnopka");
  mResetButton.mNormalModel = GetStaticObject(L"S_Knopka");
  mResetButton.mSelectedModel = GetStaticObject(L"S_SelKnopka");
  mResetButton.mPick = GetTriangleObject(L"TM_B29MG18Knopka");
  mResetHover = mResetPressed = 0;
}

void CLevel_29_MG18::ResetLevels() {
  for (STap& tap : mTaps) {
    if (!tap.Present()) continue;
    // The water mesh is scaled to the filled share: 22 of 30 units gives about 0.73.
    tap.mWater->SetScaleZ(tap.mInitial / tap.mCapacity);
    tap.mMarker->SetPositionZ3D(tap.mMarkerHome.z);
    tap.mMarker->SetScaleZ(1.0f);
    tap.mLevel = tap.mShownLevel = tap.mInitial;
    tap.mMarkerPos = tap.mMarkerBase = tap.mMarkerHome;
    tap.mFull = tap.mBlocked = 0;
  }
  // This is the one place during play where mStuck is cleared, so once two vessels are low only a
  // reset gets the game going again.
  mStuck = 0;
  mLowCount = 0;
}

float CLevel_29_MG18::SetShownLevel(int i, float d, float e) {
  STap& tap = mTaps[i];
  tap.mShownLevel = tap.mLevel + d * e;
  if (tap.mWater) tap.mWater->SetScaleZ(tap.mShownLevel / tap.mCapacity);
  return tap.mShownLevel;
}

// The base stays fixed during an animation. At full progress a gain of 4 lifts the marker by 40
// scene units and a loss of 1 lowers it by 10.
float CLevel_29_MG18::SetMarkerZ(int i, float d, float e) {
  STap& tap = mTaps[i];
  const float z = tap.mMarkerBase.z + d * kMarkerUnit * e;
  tap.mMarkerPos.z = z;
  if (tap.mMarker) tap.mMarker->SetPositionZ3D(z);
  return z;
}

void CLevel_29_MG18::BlockAllBut(int i) {
  for (int k = 0; k < kTaps; ++k) mTaps[k].mBlocked = k != i;
}

void CLevel_29_MG18::UnblockAll() {
  for (STap& tap : mTaps) tap.mBlocked = 0;
}

// Tests only that no level is above its target, which is enough: a pour adds 4 to one vessel and
// takes 1 from each of the other four, so the total stays 70, the sum of the targets. With whole
// levels, none above means all equal. From the start it takes seven pours, such as tap 2 three
// times, tap 4 twice, then taps 3 and 5 once.
bool CLevel_29_MG18::CheckWin() const {
  for (const STap& tap : mTaps) {
    if (!(tap.mLevel - tap.mTarget < 1.0f)) return false;
  }
  return true;
}

void CLevel_29_MG18::Win() {
  concrete::RecordFinishedMiniGame(kGameId);
  RunAction(L"a_mg29_win", 0, 0, -1);
}

template <class Amount>
void CLevel_29_MG18::Animate(Amount amount) {
  const float e = concrete::CosEase(mT);
  for (int i = 0; i < kTaps; ++i) {
    const float d = std::trunc(amount(i));
    SetShownLevel(i, d, e);
    SetMarkerZ(i, d, e);
  }
}

int CLevel_29_MG18::OnAction(const std::wstring& name, int mode) {
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) {
    mT = 0.0f;
    mActive = mFinishing = mInputReady = mFlowing = mWon = 0;
    mResetting = 0;
    mGain = 4.0f;
    mLoss = -1.0f;
    mFlowTap = -1;
    BindObjects();
    // Needs the marker homes that BindObjects has just read.
    ResetLevels();
    SetObjectCustomRender(kAnchor, 1);
  } else if (text::EqualsNoCase(name, L"a_skip")) {
    concrete::RecordFinishedMiniGame(kGameId);
    // A pour or a reset under way stops with the game; the skip's animation then takes its
    // whole second from the levels before it.
    mActive = 0;
    mFlowing = mResetting = mResetPressed = 0;
    mFlowTap = -1;
    mT = 0.0f;
    mFinishing = 1;
  } else if (text::EqualsNoCase(name, L"a_start_mg29")) {
    mActive = 1;
    mInputReady = 0;
  }
  return 1;
}

void CLevel_29_MG18::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  const qvrmath::Vec3<float> point = cursor ? cursor->GetPosition3D(1) : qvrmath::Vec3<float>{};
  if (mFinishing && !mActive) {
    if (mT < 1.0f) {
      mT += dt;
      // The timer stops at exactly 1 so that the full change is drawn once; the next frame stores
      // the targets and reports the win.
      if (mT > 1.0f) mT = 1.0f;
      Animate([this](int i) { return mTaps[i].mTarget - mTaps[i].mLevel; });
    } else {
      mT = 0.0f;
      mFinishing = 0;
      for (STap& tap : mTaps) tap.mLevel = tap.mTarget;
      Win();
    }
  }
  if (mActive && !mResetting) {
    mLowCount = 0;
    if (mResetButton.Present()) {
      if (cursor && concrete::PickHit(mResetButton.mPick, point)) {
        // The button does not react during a pour, so a reset cannot start while mT is in use.
        if (!mFlowing) {
          mResetHover = 1;
          cursor->SetCursor(L"cur_click", 0);
          if (concrete::LeftButton(*this, 4)) {
            concrete::PlaySceneSound(*this, L"29_Nazhimaem_na_knopku_sbrosa");
            mResetPressed = 1;
            mResetting = 1;
            mResetHover = 0;
          }
        }
      } else {
        mResetHover = 0;
      }
    }
    for (int i = 0; i < kTaps && !mResetting; ++i) {
      STap& tap = mTaps[i];
      // A vessel of 20 units can still be opened at 16, where there is room for just 4, but not at
      // 17.
      tap.mFull = std::fabs(mGain) > tap.mCapacity - tap.mLevel;
      // Low means below 2 units, so the vessel of tap 2, which starts at exactly 2, does not
      // count. Levels are not judged during a pour, as mLevel is then still the old one.
      if (!mFlowing && tap.mLevel < std::fabs(mLoss) + 1.0f) {
        BlockAllBut(i);
        if (++mLowCount > 1) mStuck = 1;
      }
      if (!tap.Present() || !cursor || !concrete::PickHit(tap.mPick, point) || mFlowing || tap.mFull ||
          tap.mBlocked || !mInputReady || mStuck)
        continue;
      cursor->SetCursor(L"cur_click", 0);
      if (concrete::LeftButton(*this, 4)) {
        concrete::PlaySceneSound(*this, L"29_Klikaem_po_kraniku");
        RunAction(WithDigit(L"a_Kran", i + 1, L"_mg29"), 0, 0, -1);
        mFlowing = 1;
        mFlowTap = i;
        // The blocks belong to the old levels; the first frame after the pour works them out
        // again.
        UnblockAll();
      }
    }
    if (!mFlowing && !mResetting && CheckWin()) {
      mActive = 0;
      Win();
    }
    // The first frame after the start takes no tap clicks, so the full, blocked and stuck states
    // are known before one can count.
    mInputReady = 1;
  }
  if (mActive && mFlowing) {
    auto amount = [this](int i) { return i == mFlowTap ? mGain : mLoss; };
    mT += dt;
    if (mT < 1.0f) {
      Animate(amount);
    } else {
      // One more draw at full progress brings the shown level to the end of the pour before it is
      // stored as the new base.
      mT = 1.0f;
      mFlowing = 0;
      Animate(amount);
      for (STap& tap : mTaps) {
        tap.mLevel = tap.mShownLevel;
        tap.mMarkerBase.z = tap.mMarkerPos.z;
      }
      mT = 0.0f;
    }
  }
  if (mActive && mResetting) {
    mT += dt;
    if (mT < 1.0f) {
      Animate([this](int i) { return mTaps[i].mInitial - mTaps[i].mLevel; });
    } else {
      mResetPressed = mResetting = 0;
      mT = 0.0f;
      // Puts the exact start values in place of the animated ones and lifts the blocks.
      ResetLevels();
    }
  }
  FixedStepTick(dt, 0);
  CBaseLevel::UpdateGame(dt, cursor);
}

void CLevel_29_MG18::RenderElement(int index) {
  const auto& table = Objects();
  if (index < 0 || index >= static_cast<int>(table.size()) || !text::EqualsNoCase(table[index].mNameModel, kAnchor)) {
    CBaseLevel::RenderElement(index);
    return;
  }
  for (STap& tap : mTaps) {
    if (!tap.Present()) continue;
    tap.mMarker->Render();
    tap.mWater->Render();
  }
  if (mResetButton.Present()) {
    // Outside play the button looks normal whatever the flags say; in play, pressed goes before
    // hovered.
    if (!mActive || (!mResetHover && !mResetPressed)) {
      mResetButton.mNormalModel->Render();
    } else if (mResetPressed) {
      mResetButton.mPushedModel->Render();
    } else {
      mResetButton.mSelectedModel->Render();
    }
  }
  CBaseLevel::RenderElement(index);
}

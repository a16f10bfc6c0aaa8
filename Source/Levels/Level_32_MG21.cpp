/*
 * Plays a switching puzzle: each tap flips its own set of streams, and the board is solved when
 * none flows. OnAction starts, skips and pauses the game, and UpdateGame runs the phase the flags
 * select: moving levers, waiting after the solution, or showing it after a skip. The phases share
 * mTimer, and the last two both end in Win. MoveLever changes the state, and ReportStreams passes
 * it to the scripts as actions.
 */
#include "Levels/Level_32_MG21.h"

#include "qvrgame/MouseCursor.h"
#include "qvrgame/TriangleObject3D.h"
#include "Levels/ConcreteScene.h"
#include "Text/WideText.h"

namespace {

constexpr wchar_t kGameId[] = L"B32_MG21";
constexpr wchar_t kLeverSound[] = L"32_Povorachivaem_rychag";
// Counted from 0, unlike the streams below: entry 1 is the tap whose objects carry the number 2.
// Opened from the start, these seven switch each stream an odd number of times, so all stop.
// Stream 1 is switched by entries 1, 11 and 12 and goes off, on, off. A change to kToggles must
// keep this true.
constexpr int kSolution[CLevel_32_MG21::kSolutionTaps] = {1, 4, 6, 7, 9, 11, 12};
// The streams each tap switches (from 1; 0 ends a row).
constexpr int kToggles[CLevel_32_MG21::kTaps][3] = {
    {1, 3, 5}, {1, 9, 0}, {7, 9, 0}, {2, 8, 0}, {3, 5, 7}, {4, 5, 0}, {2, 4, 6},
    {6, 8, 0}, {3, 7, 8}, {4, 6, 0}, {2, 0, 0}, {1, 4, 7}, {1, 7, 0}, {1, 4, 6},
};
constexpr float kLeverSpeed = 1.5f;  // lever moves a second

std::wstring Named(const wchar_t* prefix, int n, const wchar_t* suffix) {
  return prefix + std::to_wstring(n) + suffix;
}

}  // namespace

CLevel_32_MG21::CLevel_32_MG21(qvrgame::CGameCore* core) : CBaseLevel(core) {}

// The taps point into the scene's table, which the base releases.
CLevel_32_MG21::~CLevel_32_MG21() = default;

void CLevel_32_MG21::BindTaps() {
  for (int n = 1; n <= kTaps; ++n) {
    STapRecord& tap = mTaps[n - 1];
    tap.mPickClosed = GetTriangleObject(Named(L"TM_Klyuch", n, L"P1"));
    tap.mPickOpen = GetTriangleObject(Named(L"TM_Klyuch", n, L"P5"));
    tap.mClosed = 1;
    tap.mOpen = 0;
  }
  for (SStream& stream : mStreamState) stream = SStream{};
  for (int t = 0; t < kTaps; ++t) {
    STapRecord& tap = mTaps[t];
    tap.mCount = 0;
    for (int s : kToggles[t]) {
      // The row {1, 9, 0} becomes mCount 2 and mStreams {0, 8}. Zero only fills the row; stored,
      // it would give the index -1.
      if (s > 0) tap.mStreams[tap.mCount++] = s - 1;
    }
  }
}

int CLevel_32_MG21::OnAction(const std::wstring& name, int mode) {
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) {
    mPlaying = mSkipShow = mFirstFrame = mPaused = mLeverMoving = mWinWait = mReported = 0;
    mTimer = 0.0f;
    for (int i = 0; i < kSolutionTaps; ++i) mSolution[i] = kSolution[i];
    BindTaps();
    if (GetStaticObject(L"Model_Name")) SetObjectCustomRender(L"Model_Name", 1);
  } else if (text::EqualsNoCase(name, L"a_skip")) {
    concrete::RecordFinishedMiniGame(kGameId);
    if (!mPaused && !mWinWait && !mReported) {
      mPlaying = 0;
      mSkipShow = 1;
      mFirstFrame = 1;
    }
  } else if (text::EqualsNoCase(name, L"a_pause_mgplay_b3221")) {
    mPaused = 1;
  } else if (text::EqualsNoCase(name, L"a_unpause_mgplay_b3221")) {
    mPaused = 0;
  }
  if (text::EqualsNoCase(name, L"a_start_mgplay_b3221")) {
    mPlaying = 1;
    mFirstFrame = 1;
    mSkipShow = 0;
    for (int k = 1; k <= kStreams; ++k) ApplyObjectVisible(concrete::NumberedName(L"A_dim_effect_", k), 1, L"0.5", 0);
  }
  return 1;
}

bool CLevel_32_MG21::AllStopped() const {
  for (const SStream& stream : mStreamState) {
    if (stream.mFlowing) return false;
  }
  return true;
}

void CLevel_32_MG21::Win() {
  mTimer = 0.0f;
  mReported = 1;
  concrete::RecordFinishedMiniGame(kGameId);
  RunAction(L"a_mg32_21_win", 0, 0, -1);
}

// Every stream that stopped or began with the move is reported, and every stopped one again.
void CLevel_32_MG21::ReportStreams() {
  for (int k = 0; k < kStreams; ++k) {
    SStream& stream = mStreamState[k];
    if (!stream.mFlowing && stream.mFlowingBefore) RunAction(Named(L"a_strua", k + 1, L"_close"), 0, 0, -1);
    if (stream.mFlowing && !stream.mFlowingBefore) RunAction(Named(L"a_strua", k + 1, L"_open"), 0, 0, -1);
  }
  // With this at 1, a stopped stream looks newly stopped at the next move and is closed again.
  // Example from the start: opening tap 2 stops streams 1 and 9; opening tap 1 then runs _open for
  // stream 1 and _close for 3, 5 and, once more, 9.
  for (SStream& stream : mStreamState) stream.mFlowingBefore = 1;
}

void CLevel_32_MG21::MoveLever(int n, bool open) {
  STapRecord& tap = mTaps[n];
  concrete::PlaySceneSound(*this, kLeverSound);
  mLeverMoving = 1;
  tap.mOpen = open;
  tap.mClosed = !open;
  RunAction(Named(L"a_kranik", n + 1, open ? L"_open" : L"_close"), 0, 0, -1);
  for (int i = 0; i < tap.mCount; ++i) {
    SStream& stream = mStreamState[tap.mStreams[i]];
    // Must be stored before the flip. ReportStreams left it at 1, and with that value a restarted
    // stream would seem to have flowed all along and get no _open.
    stream.mFlowingBefore = stream.mFlowing;
    stream.mFlowing = !stream.mFlowing;
  }
  ReportStreams();
}

void CLevel_32_MG21::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  qvrmath::Vec3<float> at{};
  if (cursor) at = cursor->GetPosition3D(1);
  if (!mPlaying && mSkipShow && !mPaused && !mWinWait) {
    if (mTimer < 1.0f) {
      mTimer += dt;
      // The actions run once, and only for what differs from the solution: flowing streams are
      // closed, closed solution taps are opened and other open taps are closed. Later frames just
      // let the time pass.
      if (mFirstFrame) {
        for (int k = 0; k < kStreams; ++k) {
          if (mStreamState[k].mFlowing) RunAction(Named(L"a_strua", k + 1, L"_close"), 0, 0, -1);
        }
        for (int n = 0; n < kTaps; ++n) {
          bool solution = false;
          for (int s : mSolution) solution = solution || s == n;
          if (solution && mTaps[n].mClosed) RunAction(Named(L"a_kranik", n + 1, L"_open"), 0, 0, -1);
          if (!solution && mTaps[n].mOpen) RunAction(Named(L"a_kranik", n + 1, L"_close"), 0, 0, -1);
        }
        concrete::PlaySceneSound(*this, kLeverSound);
        mFirstFrame = 0;
      }
    }
    if (mTimer >= 1.0f) {
      mSkipShow = 0;
      Win();
    }
  }
  if (!mPlaying && mWinWait && !mPaused) {
    if (mTimer < 1.0f) mTimer += dt;
    if (mTimer >= 1.0f) {
      mWinWait = 0;
      Win();
    }
  }
  if (mPlaying && !mPaused && mLeverMoving) {
    // At 1.5 a second a move takes about 0.67 s, and no other lever can be taken until it ends.
    mTimer += kLeverSpeed * dt;
    if (mTimer > 1.0f) {
      mTimer = 0.0f;
      mLeverMoving = 0;
    }
  }
  if (mPlaying && !mPaused) {
    // Tested before the levers, so the pull that stops the last stream is noticed one frame later.
    if (AllStopped()) {
      mPlaying = 0;
      mWinWait = 1;
    }
    // A board just solved takes no further lever in the same frame.
    for (int n = 0; n < kTaps && mPlaying && cursor; ++n) {
      STapRecord& tap = mTaps[n];
      if (!tap.mPickClosed || !tap.mPickOpen) continue;
      if (tap.mClosed && !mLeverMoving && concrete::PickHit(tap.mPickClosed, at)) {
        cursor->SetCursor(L"cur_click", 0);
        if (concrete::LeftButton(*this, 1)) MoveLever(n, true);
      }
      // Opening the tap just above sets mOpen at once, but mLeverMoving as well, so the same click
      // cannot close it again where the two meshes overlap.
      if (tap.mOpen && !mLeverMoving && concrete::PickHit(tap.mPickOpen, at)) {
        cursor->SetCursor(L"cur_click", 0);
        if (concrete::LeftButton(*this, 1)) MoveLever(n, false);
      }
    }
  }
  CBaseLevel::UpdateGame(dt, cursor);
}

void CLevel_32_MG21::RenderElement(int index) { concrete::RenderElementHideModelName(*this, index); }

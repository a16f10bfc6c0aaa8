#pragma once
// The levers and streams of "Back_32_MG21.xml": fourteen taps whose levers ("TM_Klyuch1P1"..
// the pick mesh of a lever up, closed; "TM_Klyuch1P5".. down, open) each switch a fixed set
// of the nine streams. All nine stopped, the game waits a second, records "B32_MG21" and runs
// "a_mg32_21_win". The scripts draw the levers and the streams: the game runs
// "a_kranikN_open" / "a_kranikN_close" for a lever moved and "a_struaN_open" /
// "a_struaN_close" for the streams after each move. "a_start_mgplay_b3221" starts it;
// "a_skip" records the game and shows the solution for a second before the same win (a skip
// while the win is waiting or after it only records the game, so the win is reported once).
#include <string>

#include "Levels/BaseLevel.h"

namespace qvrgame {
class CTriangleObject3D;
}  // namespace qvrgame

class CLevel_32_MG21 : public CBaseLevel {
 public:
  static constexpr int kTaps = 14;
  static constexpr int kStreams = 9;
  static constexpr int kSolutionTaps = 7;

  struct SStream {
    int mFlowing = 1;
    int mFlowingBefore = 1;
  };

  struct STapRecord {
    qvrgame::CTriangleObject3D* mPickClosed = nullptr;  // lever up ("P1"), not owned
    qvrgame::CTriangleObject3D* mPickOpen = nullptr;    // lever down ("P5"), not owned
    int mClosed = 1;
    int mOpen = 0;
    int mCount = -1;  // streams it switches
    int mStreams[3] = {};
  };

  explicit CLevel_32_MG21(qvrgame::CGameCore* core = nullptr);
  ~CLevel_32_MG21() override;

  int OnAction(const std::wstring& name, int mode) override;
  void UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;
  void RenderElement(int index) override;

  // Read access for tests.
  int IsPlaying() const { return mPlaying; }
  int IsSkipShowing() const { return mSkipShow; }
  int IsPaused() const { return mPaused; }
  int IsLeverMoving() const { return mLeverMoving; }
  int IsWinWaiting() const { return mWinWait; }
  float Timer() const { return mTimer; }
  const SStream& Stream(int k) const { return mStreamState[k]; }
  const STapRecord& Tap(int n) const { return mTaps[n]; }
  int SolutionTap(int i) const { return mSolution[i]; }

 private:
  void BindTaps();
  void MoveLever(int n, bool open);
  void ReportStreams();
  bool AllStopped() const;
  void Win();

  int mPlaying = 0;
  int mSkipShow = 0;
  int mFirstFrame = 0;
  int mPaused = 0;
  int mLeverMoving = 0;
  int mWinWait = 0;
  int mReported = 0;  // the win ran: a later skip only records the id
  float mTimer = 0.0f;
  int mSolution[kSolutionTaps] = {1, 4, 6, 7, 9, 11, 12};
  SStream mStreamState[kStreams];
  STapRecord mTaps[kTaps];
};

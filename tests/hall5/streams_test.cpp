// The levers and streams of the fifth hall on their sample scene: the levers moved with
// clicks, the streams reported to the scripts, the win a second after the last stream stops,
// and the skip.
#include "Hall5Fixture.h"

#include <string>

namespace hall5test {
namespace {

// Each test plays a recorded board with clicks and judges it by its state and by how often each
// script action ran. Levers and streams are indexed from 0 but their actions are named from 1, so
// Tap(0) reports as a_kranik1 and Stream(2) as a_strua3.
class StreamsTest : public Hall5Fixture {
 protected:
  // The start action is needed: until it runs, a click leaves the levers closed.
  std::unique_ptr<CRecorded<CLevel_32_MG21>> StartPlaying() {
    auto board = StartStreams();
    board->RunAction(L"a_start_mgplay_b3221", 0, 0, -1);
    return board;
  }
  // Counts entries instead of looking for one, so a win recorded twice shows up as 2.
  static int IdCount() {
    int n = 0;
    for (const std::wstring& id : gCurrentUser.mFinishedMiniGames) n += id == L"B32_MG21";
    return n;
  }
};

TEST_F(StreamsTest, TheSolutionTapsInAnyOrderStopEveryStream) {
  const std::initializer_list<int> orders[] = {{1, 4, 6, 7, 9, 11, 12}, {12, 7, 1, 11, 4, 9, 6}};
  for (const auto& order : orders) {
    SCOPED_TRACE(*order.begin());
    // The list is global and outlives the board, so the first order's entry would be counted in
    // the second round.
    gCurrentUser.mFinishedMiniGames.clear();
    auto board = StartPlaying();
    SolveStreams(*board, order);
    for (int k = 0; k < CLevel_32_MG21::kStreams; ++k) EXPECT_FALSE(board->Stream(k).mFlowing) << k;
    Frame(*board);
    EXPECT_TRUE(board->IsWinWaiting());
    // With the frame above this makes 56 frames of 1/60 s, about 0.93 s; the next ten pass the
    // full second.
    Frames(*board, 55);
    EXPECT_EQ(board->Runs(L"a_mg32_21_win"), 0) << "a second of waiting";
    Frames(*board, 10);
    EXPECT_EQ(board->Runs(L"a_mg32_21_win"), 1);
    EXPECT_EQ(IdCount(), 1);
    Frames(*board, 60);
    EXPECT_EQ(board->Runs(L"a_mg32_21_win"), 1);
  }
}

TEST_F(StreamsTest, ALeverReportsItsStreamsAndEveryStoppedOneAgain) {
  auto board = StartPlaying();
  MoveLever(*board, 0);  // streams 1, 3 and 5
  EXPECT_EQ(board->Runs(L"a_kranik1_open"), 1);
  for (const wchar_t* stream : {L"a_strua1_close", L"a_strua3_close", L"a_strua5_close"}) EXPECT_EQ(board->Runs(stream), 1);
  EXPECT_EQ(board->Runs(L"a_strua2_close"), 0);
  MoveLever(*board, 1);  // streams 1 and 9: 1 flows again, 9 stops, 3 and 5 are stopped still
  EXPECT_EQ(board->Runs(L"a_strua1_open"), 1);
  EXPECT_EQ(board->Runs(L"a_strua9_close"), 1);
  // Stream 3 was stopped by the first move and untouched by the second, yet its close action ran
  // after both.
  EXPECT_EQ(board->Runs(L"a_strua3_close"), 2);
  MoveLever(*board, 0);  // back up: closed again
  EXPECT_EQ(board->Runs(L"a_kranik1_close"), 1);
  EXPECT_TRUE(board->Tap(0).mClosed);
  // Stream 3 hangs on the first lever alone here, so moving that lever twice sets it flowing
  // again.
  EXPECT_TRUE(board->Stream(2).mFlowing);
}

TEST_F(StreamsTest, NoLeverMovesDuringALeversMove) {
  auto board = StartPlaying();
  // Pressed step by step, so that the second click can fall while the first lever is still moving.
  PointAt(board->Tap(0).mPickClosed->GetPosition3D());
  Down(*board);
  Up(*board);
  EXPECT_TRUE(board->IsLeverMoving());
  PointAt(board->Tap(1).mPickClosed->GetPosition3D());
  Frames(*board, 30);  // half a second: the lever still moves
  ASSERT_TRUE(board->IsLeverMoving());
  Down(*board);
  Up(*board);
  EXPECT_TRUE(board->Tap(1).mClosed);
  EXPECT_EQ(board->Runs(L"a_kranik2_open"), 0);
  Frames(*board, 15);
  EXPECT_FALSE(board->IsLeverMoving());
  // The refused click was not kept for later: the second lever opens only on this new press.
  Down(*board);
  EXPECT_TRUE(board->Tap(1).mOpen);
}

TEST_F(StreamsTest, NothingReactsBeforeTheStart) {
  auto board = StartStreams();
  PointAt(board->Tap(0).mPickClosed->GetPosition3D());
  Down(*board);
  Up(*board);
  EXPECT_TRUE(board->Tap(0).mClosed);
  EXPECT_EQ(board->Runs(L"a_kranik1_open"), 0);
}

TEST_F(StreamsTest, TheSkipShowsTheSolutionForASecondUnlessPaused) {
  {
    auto board = StartPlaying();
    MoveLever(*board, 0);  // not a solution tap: shown closed again
    board->RunAction(L"a_skip", 0, 0, -1);
    EXPECT_EQ(IdCount(), 1) << "recorded at once";
    Frame(*board);
    EXPECT_EQ(board->Runs(L"a_kranik1_close"), 1);
    for (int n : kLeverSolution) EXPECT_EQ(board->Runs(L"a_kranik" + std::to_wstring(n + 1) + L"_open"), 1) << n;
    EXPECT_EQ(board->Runs(L"a_strua2_close"), 1);
    Frames(*board, 70);
    EXPECT_EQ(board->Runs(L"a_mg32_21_win"), 1);
    EXPECT_EQ(IdCount(), 1);
  }
  // Cleared so that the single entry expected below can only come from the paused skip.
  gCurrentUser.mFinishedMiniGames.clear();
  auto board = StartPlaying();
  board->RunAction(L"a_pause_mgplay_b3221", 0, 0, -1);
  board->RunAction(L"a_skip", 0, 0, -1);
  EXPECT_EQ(IdCount(), 1);
  EXPECT_FALSE(board->IsSkipShowing());
  board->RunAction(L"a_unpause_mgplay_b3221", 0, 0, -1);
  // A second and a half, longer than the win's wait: unpausing does not resume the skip made
  // during the pause.
  Frames(*board, 90);
  EXPECT_EQ(board->Runs(L"a_mg32_21_win"), 0);
}

}  // namespace
}  // namespace hall5test

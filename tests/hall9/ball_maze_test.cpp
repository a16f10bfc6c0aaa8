// The ball maze on the sample's scene: the path taken in reverse, two programs of ten moves
// that win, crashes on the first move and later ones (into a wall, back along the path),
// the skip's roll, a press carried from one button to another, the first move's fixed
// length, and a maze without a path.
#include "Hall9Fixture.h"

#include <cmath>

namespace hall9test {
namespace {

using M = CLevel_36_MG;

class BallMazeTest : public Hall9Fixture {
 protected:
  static float Gap(const M::Vec& a, const M::Vec& b) { return std::hypot(a.x - b.x, a.z - b.z); }
};

TEST_F(BallMazeTest, ThePathRunsFromTheFilesLastPointAndTwoProgramsWin) {
  auto maze = StartMaze();
  ASSERT_EQ(maze->PointCount(), 21) << sGame->Log();
  EXPECT_EQ(maze->Ball().mPoints[0].x, -60.0f) << "the model's last point is the start";
  EXPECT_EQ(maze->Ball().mPoints[20].z, 300.0f);
  EXPECT_EQ(maze->Ball().mBall->GetPosition3D(), maze->Ball().mPoints[0]);
  EXPECT_NEAR(maze->Ball().mLengths[0], M::kFirstMoveLength, 1e-3f);
  EXPECT_EQ(maze->GetGameState(), M::kWaiting);
  PressArrow(*maze, 2);
  EXPECT_EQ(maze->Program().mEntry, 0) << "no entry before the start";
  maze->RunAction(L"B36_MG_start", 0, 0, -1);

  Enter(*maze, kMazeBlocks[0]);
  EXPECT_EQ(maze->Program().mRun, M::kExecuting);
  ASSERT_TRUE(UntilEntering(*maze));
  EXPECT_EQ(maze->Program().mPoint, 10);
  EXPECT_EQ(maze->Ball().mPosition, maze->Ball().mPoints[10]);
  EXPECT_EQ(maze->GetGameState(), M::kRunning);
  Enter(*maze, kMazeBlocks[1]);
  ASSERT_TRUE(UntilEntering(*maze));
  EXPECT_EQ(maze->GetGameState(), M::kWon);
  EXPECT_EQ(maze->Ball().mPosition, maze->Ball().mPoints[20]);
  EXPECT_EQ(maze->Runs(L"B36_MG_complite"), 1);
  EXPECT_EQ(gCurrentUser.mFinishedMiniGames, std::vector<std::wstring>{L"B36_MG"});
  // A won maze stays won; a new entry starts the path over.
  maze->RunAction(L"B36_MG_start", 0, 0, -1);
  Frames(*maze, 10);
  EXPECT_EQ(maze->Runs(L"B36_MG_complite"), 1);
  gCurrentUser.mGameProgress.SetValue(L"find", L"B36_MG_in_work", 1);
  maze->RunAction(L"a_back_start", 0, 0, -1);
  EXPECT_EQ(maze->GetGameState(), M::kRunning);
  EXPECT_EQ(maze->Ball().mPosition, maze->Ball().mPoints[0]);
}

// A wrong move crashes: on a program's first move the ball is put straight back; later it
// rolls back along the path, flashing red under lightning. The moves before the failed one
// stay entered and the failed one is entered again.
TEST_F(BallMazeTest, ACrashSendsTheBallBackToTheProgramsStart) {
  struct {
    const char* what;
    std::vector<int> moves;
    int failed;  // the slot
  } const cases[] = {
      {"into the wall on the first move", {0, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 0},
      {"back along the path", {1, 3, 1, 1, 1, 1, 1, 1, 1, 1}, 1},
      {"past a corner", {1, 0, 1, 2, 2, 1, 1, 1, 1, 1}, 4},
      {"into the wall on the last move", {1, 0, 1, 2, 1, 0, 1, 2, 1, 1}, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto maze = StartMaze();
    maze->RunAction(L"B36_MG_start", 0, 0, -1);
    Enter(*maze, c.moves);
    bool rolled = false, red = false, lightning = false;
    ASSERT_TRUE(StepUntil(*maze, concretetest::kDt, 1200, [&] {
      rolled = rolled || maze->Ball().mMode == M::kRollBack;
      red = red || maze->Ball().mBlink > 0.5f;
      lightning = lightning || (maze->Program().mRun == M::kFailed && maze->Lightning(0) != 0.0f);
      return maze->Program().mRun == M::kFailed;
    }));
    EXPECT_EQ(maze->Program().mEntry, c.failed);
    EXPECT_EQ(maze->Program().mState[c.failed], M::kFailing);
    EXPECT_EQ(maze->Program().mPoint, 0);
    ASSERT_TRUE(UntilEntering(*maze));
    rolled = rolled || red;
    EXPECT_EQ(rolled, c.failed != 0) << "a first move's crash puts the ball back at once";
    EXPECT_EQ(maze->Ball().mPosition, maze->Ball().mPoints[0]);
    EXPECT_EQ(maze->Ball().mCurrent, 0);
    EXPECT_EQ(maze->Program().mEntry, c.failed);
    // The moves before the failed one flash once more as they come back.
    EXPECT_TRUE(StepUntil(*maze, concretetest::kDt, 60, [&] {
      for (int j = 0; j < c.failed; ++j) {
        if (maze->Program().mState[j] != M::kEntered) return false;
      }
      return true;
    }));
    for (int j = 0; j < M::kSlots; ++j) {
      EXPECT_EQ(maze->Program().mState[j], j < c.failed ? M::kEntered : M::kEmpty) << j;
    }
    // The rest entered right, the program runs the block to its end.
    Enter(*maze, std::vector<int>(kMazeBlocks[0].begin() + c.failed, kMazeBlocks[0].end()));
    ASSERT_TRUE(UntilEntering(*maze));
    EXPECT_EQ(maze->Program().mPoint, 10);
    EXPECT_EQ(maze->Ball().mPosition, maze->Ball().mPoints[10]);
  }
}

// The skip rolls the ball forward along the path at 500 units a second while the game runs
// (a skip before the start waits for it); the win follows at the last point.
TEST_F(BallMazeTest, TheSkipRollsTheBallToTheEnd) {
  for (bool started : {true, false}) {
    SCOPED_TRACE(started ? "running" : "not started");
    gCurrentUser = SUserInfo{};
    auto maze = StartMaze();
    if (started) maze->RunAction(L"B36_MG_start", 0, 0, -1);
    maze->RunAction(L"a_skip", 0, 0, -1);
    EXPECT_EQ(gCurrentUser.mFinishedMiniGames, std::vector<std::wstring>{L"B36_MG"});
    EXPECT_EQ(maze->Runs(L"B36_MG_skip_pause"), 1);
    if (!started) {
      Frames(*maze, 30);
      EXPECT_EQ(maze->Ball().mPosition, maze->Ball().mPoints[0]);
      maze->RunAction(L"B36_MG_start", 0, 0, -1);
    }
    const int frames = static_cast<int>(maze->Ball().mTotalLength / M::kRollSpeed * 60.0f);
    Frames(*maze, frames - 10);
    EXPECT_EQ(maze->GetGameState(), M::kRunning) << "not yet at the end";
    EXPECT_GT(maze->Ball().mCurrent, 15);
    ASSERT_TRUE(StepUntil(*maze, concretetest::kDt, 30, [&] { return maze->GetGameState() == M::kWon; }));
    EXPECT_EQ(maze->Ball().mPosition, maze->Ball().mPoints[20]);
    EXPECT_EQ(maze->Runs(L"B36_MG_complite"), 1);
  }
}

// A press carried from one button to another clicks neither; a click within one frame counts.
TEST_F(BallMazeTest, APressCarriedToAnotherButtonClicksNeither) {
  auto maze = StartMaze();
  maze->RunAction(L"B36_MG_start", 0, 0, -1);
  PointAt(maze->Button(0).mPick->GetPosition3D());
  Step(*maze, concretetest::kDt, true);
  EXPECT_EQ(maze->Button(0).mState, 2);
  PointAt(maze->Button(1).mPick->GetPosition3D());
  Step(*maze, concretetest::kDt);
  Step(*maze, concretetest::kDt, false, true);
  Frames(*maze, 2);
  EXPECT_EQ(maze->Program().mEntry, 0);
  EXPECT_EQ(maze->Program().mState[0], M::kEmpty);
  PressArrow(*maze, 2);
  EXPECT_EQ(maze->Program().mEntry, 1);
  EXPECT_EQ(maze->Program().mDirection[0], 1);
  // A click whose press and release fall in one frame enters its move at once.
  PointAt(maze->Button(3).mPick->GetPosition3D());
  Step(*maze, concretetest::kDt, true, true);
  EXPECT_EQ(maze->Program().mEntry, 2);
  EXPECT_EQ(maze->Program().mDirection[1], 3);
  Step(*maze, concretetest::kDt);
  PressArrow(*maze, 1);
  EXPECT_EQ(maze->Program().mEntry, 3) << "and the next click is its own";
  EXPECT_EQ(maze->Program().mDirection[2], 0);
}

// A fresh program's first move is measured against its fixed length, whatever the path's
// first segment: on a path whose first run is 100 long the ball stands on its second point
// as soon as it has gone past 54.5.
TEST_F(BallMazeTest, TheFirstMoveHasItsFixedLength) {
  auto maze = StartMaze();
  std::vector<M::Vec> path = {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}};
  for (int i = 0; i < 9; ++i) path.push_back({100.0f + (i % 2 ? 0.0f : 100.0f), 0.0f, 100.0f + 100.0f * (i / 2 + (i % 2))});
  maze->SetPath(path);
  maze->RunAction(L"a_back_start", 0, 0, -1);
  maze->RunAction(L"B36_MG_start", 0, 0, -1);
  Enter(*maze, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  float before = 0.0f;
  ASSERT_TRUE(StepUntil(*maze, concretetest::kDt, 60, [&] {
    if (maze->Program().mPoint == 1) return true;
    before = maze->Ball().mPosition.x;
    return false;
  }));
  EXPECT_NEAR(before, 53.3f, 0.1f) << "the last step short of the fixed length";
  EXPECT_EQ(maze->Ball().mPosition, path[1]);
}

TEST_F(BallMazeTest, WithoutAPathTheBallStaysAndTheSkipEndsTheMaze) {
  auto maze = StartMaze();
  maze->SetPath({});
  maze->RunAction(L"a_back_start", 0, 0, -1);
  maze->RunAction(L"B36_MG_start", 0, 0, -1);
  Enter(*maze, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  Frames(*maze, 60);
  EXPECT_EQ(maze->Ball().mPosition, (M::Vec{-60, 0, -280})) << "where the file put it";
  EXPECT_EQ(maze->GetGameState(), M::kRunning);
  maze->RunAction(L"a_skip", 0, 0, -1);
  Frame(*maze);
  EXPECT_EQ(maze->GetGameState(), M::kWon);
  EXPECT_EQ(maze->Runs(L"B36_MG_complite"), 1);
}

}  // namespace
}  // namespace hall9test

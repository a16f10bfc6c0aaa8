// The two locks of the second hall, close-up regions: the button lock (Back_12_reg_2.xml)
// pressed in its order and the brick lock (Back_24_reg_1.xml) with its four bricks in, with
// injected clicks; wrong presses, extra bricks, the story's leave and the scripts' skips.
#include "Hall2Fixture.h"
#include "Hall2Solutions.h"

#include "Regions/Region_12_2.h"
#include "Regions/Region_24_1.h"

namespace hall2test {
namespace {

using Buttons = CRecorded<CRegion_12_2>;
using Bricks = CRecorded<CRegion_24_1>;

// Starts each lock on its scene file, drives it with injected clicks and counted frames, and
// judges the result by the state of its parts and by how often its named actions ran. The start
// helpers can first give the story's leave, without which neither a right combination nor a skip
// runs the winning action. Frames pass only when a test asks for them, at about sixty to the
// second, so the half-second delays are checked by frame counts just below and just above thirty.
class LocksTest : public Hall2Fixture {
 protected:
  std::unique_ptr<Buttons> StartButtons(bool allowed = true) {
    auto lock = StartScene(std::make_unique<Buttons>(), L"Back_12_reg_2.xml");
    if (allowed) AllowLock(*lock, L"test_zapiska_mg_b12", L"test_dont_win_game_b12r2");
    return lock;
  }
  std::unique_ptr<Bricks> StartBricks(bool allowed = true) {
    auto lock = StartScene(std::make_unique<Bricks>(), L"Back_24_reg_1.xml");
    if (allowed) AllowLock(*lock, L"test_zapiska_mg_b24r1", L"test_dont_win_game_b24r1");
    return lock;
  }
  // Adds the mPressed flags, which gives a count only as long as each flag is 0 or 1.
  static int Pressed(const CRegion_12_2& lock) {
    int n = 0;
    for (int i = 0; i < CRegion_12_2::kButtons; ++i) n += lock.Button(i).mPressed;
    return n;
  }
  // Character i stands for brick i, counted from the left: "00011011" means that bricks 3, 4, 6
  // and 7 are in. Comparing the whole string also catches a brick that should be out.
  static std::string PushedBricks(const CRegion_24_1& lock) {
    std::string s;
    for (int i = 0; i < CRegion_24_1::kBricks; ++i) s += lock.Brick(i).mPushed ? '1' : '0';
    return s;
  }
};

TEST_F(LocksTest, TheButtonsPressedInTheirOrderOpenTheLockOnTheLastPress) {
  auto lock = StartButtons();
  for (int step = 0; step < CRegion_12_2::kButtons; ++step) {
    SCOPED_TRACE(step);
    // Checked before each press, the last time with five buttons down, so an early win fails at
    // the step that caused it.
    EXPECT_EQ(lock->Runs(L"a_win_game_b12r2"), 0);
    Click(*lock, ButtonPoint(CRegion_12_2::kOrder[step]));
    EXPECT_EQ(Pressed(*lock), step + 1) << "each stays down";
  }
  EXPECT_EQ(lock->Runs(L"a_win_game_b12r2"), 1) << "on the sixth press, not half a second later";
  EXPECT_EQ(lock->IsActive(), 0);
  // This is the action a refused press runs, so a lock with the story's leave must not have run
  // it.
  EXPECT_EQ(lock->Runs(L"a_dont_nowmgb12"), 0);
}

TEST_F(LocksTest, AWrongButtonPopsEveryButtonBackAfterHalfASecond) {
  auto lock = StartButtons();
  Click(*lock, ButtonPoint(5));
  Click(*lock, ButtonPoint(1));
  Click(*lock, ButtonPoint(0));  // 3 was next
  EXPECT_EQ(lock->IsReturning(), 1);
  // The wrong button stays down with the two right ones until the delay ends.
  EXPECT_EQ(Pressed(*lock), 3);
  Click(*lock, ButtonPoint(3));  // during the delay: ignored
  EXPECT_EQ(lock->Button(3).mPressed, 0);
  // The delay takes about 30 frames; the limit of 40 leaves some room but still fails if the lock
  // never finishes returning.
  ASSERT_TRUE(FramesUntil(*lock, [&] { return !lock->IsReturning(); }, 40));
  Frame(*lock);
  EXPECT_EQ(Pressed(*lock), 0);
  // The step is the index in kOrder of the last right press, so -1 means none yet and 0 means the
  // first button is down.
  EXPECT_EQ(lock->GetStep(), -1);
  // A pressed button pressed again does nothing.
  Click(*lock, ButtonPoint(5));
  Click(*lock, ButtonPoint(5));
  EXPECT_EQ(lock->GetStep(), 0);
  // With button 5 already down, these complete the order 5, 1, 3, 4, 0, 2.
  for (int i : {1, 3, 4, 0, 2}) Click(*lock, ButtonPoint(i));
  EXPECT_EQ(lock->Runs(L"a_win_game_b12r2"), 1);
}

TEST_F(LocksTest, BeforeTheStoryAllowsItTheButtonLockPopsBackAndItsSkipWaits) {
  auto lock = StartButtons(false);
  EXPECT_EQ(lock->CanWin(), 0);
  for (int i : CRegion_12_2::kOrder) {
    Click(*lock, ButtonPoint(i));
    // 35 frames outlast the half-second return, so each press meets a lock that has popped back
    // and is refused on its own. That is why the refusal action is expected once per button.
    Frames(*lock, 35);
  }
  EXPECT_EQ(lock->Runs(L"a_dont_nowmgb12"), CRegion_12_2::kButtons);
  EXPECT_EQ(lock->Runs(L"a_win_game_b12r2"), 0);
  EXPECT_EQ(Pressed(*lock), 0);
  lock->RunAction(L"a_skip_buttons_b12_reg2", 0, 0, -1);
  Frames(*lock, 60);
  EXPECT_EQ(lock->Runs(L"a_win_game_b12r2"), 0);
  EXPECT_EQ(lock->IsActive(), 0) << "inactive and undrawn until started again";
  lock->RunAction(L"a_run_minigame_b12_reg2", 0, 0, -1);
  EXPECT_EQ(lock->IsActive(), 1);
}

TEST_F(LocksTest, TheButtonLockSkipPressesEveryButtonAndOpensHalfASecondLater) {
  auto lock = StartButtons();
  Click(*lock, ButtonPoint(5));
  lock->RunAction(L"a_skip_buttons_b12_reg2", 0, 0, -1);
  // 28 frames fall just short of half a second and the 4 below pass it, which pins the opening
  // between frames 28 and 32.
  Frames(*lock, 28);
  EXPECT_EQ(Pressed(*lock), CRegion_12_2::kButtons);
  EXPECT_EQ(lock->Runs(L"a_win_game_b12r2"), 0);
  Frames(*lock, 4);
  EXPECT_EQ(lock->Runs(L"a_win_game_b12r2"), 1);
  // A further second shows that the skip's timer does not fire the win again.
  Frames(*lock, 60);
  EXPECT_EQ(lock->Runs(L"a_win_game_b12r2"), 1);
}

TEST_F(LocksTest, ALockOpenedBeforeStartsInactive) {
  for (bool bricks : {false, true}) {
    SCOPED_TRACE(bricks ? "bricks" : "buttons");
    gCurrentUser.mGameProgress.SetValue(L"find", bricks ? L"test_zapiska_mg_b24r1" : L"test_zapiska_mg_b12", 1);
    // The value 3 marks the lock as opened, where 1 leaves it playable. Both values must be set
    // before the scene starts, and the helpers get false so that AllowLock does not run on these
    // flags.
    gCurrentUser.mGameProgress.SetValue(L"find", bricks ? L"test_dont_win_game_b24r1" : L"test_dont_win_game_b12r2", 3);
    if (bricks) {
      EXPECT_EQ(StartBricks(false)->IsActive(), 0);
    } else {
      EXPECT_EQ(StartButtons(false)->IsActive(), 0);
    }
  }
}

TEST_F(LocksTest, TheFourMarkedBricksInOpenTheLockTheFrameAfter) {
  auto lock = StartBricks();
  for (int k = 0; k < 3; ++k) Click(*lock, BrickPoint(CRegion_24_1::kOrder[k]));
  EXPECT_EQ(PushedBricks(*lock), "00011010");
  // The click is spelled out here so that no separate frame runs between the release and the check
  // that the win has not come yet.
  PointAt(BrickPoint(CRegion_24_1::kOrder[3]));
  Frame(*lock);
  Press(*lock);
  Release(*lock);
  EXPECT_EQ(PushedBricks(*lock), "00011011");
  EXPECT_EQ(lock->Runs(L"a_win_game_b24r1"), 0) << "not in the frame of the click";
  Frame(*lock);
  EXPECT_EQ(lock->Runs(L"a_win_game_b24r1"), 1);
  EXPECT_EQ(lock->IsActive(), 0);
}

TEST_F(LocksTest, AnExtraBrickBlocksTheLockUntilItPopsOutAndAClickNeverPopsAndPushes) {
  auto lock = StartBricks();
  Click(*lock, BrickPoint(0));  // not one of the four
  for (int k = 0; k < 4; ++k) Click(*lock, BrickPoint(CRegion_24_1::kOrder[k]));
  // The win would come one frame after the last brick, so five frames are enough to show that
  // brick 0 holds it back.
  Frames(*lock, 5);
  EXPECT_EQ(PushedBricks(*lock), "10011011");
  EXPECT_EQ(lock->Runs(L"a_win_game_b24r1"), 0);
  Click(*lock, BrickPoint(0));  // pops it out, and stays out
  EXPECT_EQ(lock->Brick(0).mPushed, 0);
  Frame(*lock);
  EXPECT_EQ(lock->Runs(L"a_win_game_b24r1"), 1);
}

TEST_F(LocksTest, BeforeTheStoryAllowsItABrickClickTogglesAndRunsItsText) {
  auto lock = StartBricks(false);
  for (int k = 0; k < 4; ++k) Click(*lock, BrickPoint(CRegion_24_1::kOrder[k]));
  Frames(*lock, 5);
  // IsSolved looks at the bricks alone: it is 1 here although the lock may not open.
  EXPECT_EQ(lock->IsSolved(), 1);
  EXPECT_EQ(lock->Runs(L"a_win_game_b24r1"), 0);
  EXPECT_EQ(lock->Runs(L"a_test_text_b24r1"), 4);
  lock->RunAction(L"a_skip_buttons_b24r1", 0, 0, -1);
  Frames(*lock, 60);
  EXPECT_EQ(lock->Runs(L"a_win_game_b24r1"), 0) << "the skip waits for the story's leave";
}

TEST_F(LocksTest, TheBrickLockSkipShowsTheFourInAndOpensHalfASecondLater) {
  auto lock = StartBricks();
  Click(*lock, BrickPoint(0));
  // Brick 4 belongs to the four and brick 0 does not, so the skip has to pop one out, keep the
  // other and push in 3, 6 and 7.
  Click(*lock, BrickPoint(4));
  lock->RunAction(L"a_skip_buttons_b24r1", 0, 0, -1);
  Frame(*lock);
  EXPECT_EQ(PushedBricks(*lock), "00011011");
  // With the frame above this makes 28, still under half a second, although the right bricks are
  // already in.
  Frames(*lock, 27);
  EXPECT_EQ(lock->Runs(L"a_win_game_b24r1"), 0);
  Frames(*lock, 4);
  EXPECT_EQ(lock->Runs(L"a_win_game_b24r1"), 1);
}

}  // namespace
}  // namespace hall2test

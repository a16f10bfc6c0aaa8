// The disk ring on the sample's scene: the scrambled start, a swap's lift, turn and settle
// (the disks really stand on each other's place afterwards), the half-circle swaps, a chosen
// disk let go, clicks ignored while disks move, the win and the skip.
#include "Hall4Fixture.h"

#include "Text/WideText.h"

namespace hall4test {
namespace {

using R = CLevel_44MG4;

class RingTest : public Hall4Fixture {
 protected:
  // The disk record at each place has its pick mesh, model and ring where the place is.
  static void ExpectDisksOnTheirPlaces(const R& ring) {
    for (int k = 0; k < R::kPlaces; ++k) {
      SCOPED_TRACE(k);
      const R::SRingDisk& disk = ring.Disk(k);
      float depth = 0;
      ASSERT_NE(disk.mPickMesh, nullptr);
      EXPECT_TRUE(disk.mPickMesh->PickOrthoPointY(RingPlace(k), depth));
      // The model and its ring turned as far as the pick mesh.
      EXPECT_FLOAT_EQ(disk.mModel->GetAngleY(), disk.mPickMesh->GetAngleY());
      EXPECT_FLOAT_EQ(disk.mSelection->GetAngleY(), disk.mPickMesh->GetAngleY());
    }
  }
  static int Misplaced(const R& ring) {
    int n = 0;
    for (int k = 0; k < R::kPlaces; ++k) n += ring.Disk(k).mNumber != k + 1;
    return n;
  }
};

TEST_F(RingTest, StartsScrambledAndWaitsForItsStart) {
  auto ring = StartRing();
  ASSERT_EQ(ring->DiskCount(), R::kPlaces);
  const int start[R::kPlaces] = {5, 7, 6, 4, 11, 1, 13, 3, 15, 9, 10, 8, 2, 12, 14, 16};
  for (int k = 0; k < R::kPlaces; ++k) EXPECT_EQ(ring->Disk(k).mNumber, start[k]) << k;
  ExpectDisksOnTheirPlaces(*ring);
  EXPECT_EQ(ring->IsActive(), 0);
  ClickRingPlace(*ring, 0);
  EXPECT_EQ(ring->GetState(), R::kIdle) << "no choice before the start";
  ring->RunAction(L"a_open_MG_b44mg", 0, 0, -1);
  EXPECT_EQ(ring->IsActive(), 1);
  for (int value : {1, 3}) {
    gCurrentUser.mGameProgress.SetValue(L"find", L"B44MGActiveNow", value);
    ring->RunAction(L"a_back_start", 0, 0, -1);
    EXPECT_EQ(ring->IsActive(), value == 1 ? 1 : 0) << value;
    // A restart scrambles the file's arrangement again, whatever the last visit turned.
    ExpectDisksOnTheirPlaces(*ring);
    EXPECT_EQ(ring->Disk(0).mNumber, 5);
  }
}

TEST_F(RingTest, TheSwapAngleTakesTheShorterWayAndHalfACircleByItsSign) {
  struct {
    int a, b;
    float turns;  // in places
  } const cases[] = {{1, 2, -1}, {2, 1, 1}, {1, 16, -15 + 16}, {16, 1, 15 - 16}, {9, 1, -8}, {1, 9, 8}, {3, 10, -7}, {10, 3, 7}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(R::SwapAngle(c.a, c.b), c.turns * R::kStep) << c.a << " -> " << c.b;
  }
}

// Two disks chosen: they rise, turn to each other's place in a second, settle, and the
// place records follow; meanwhile clicks are ignored.
TEST_F(RingTest, TwoChosenDisksChangePlacesAndClicksWaitMeanwhile) {
  auto ring = StartRing();
  ring->RunAction(L"a_open_MG_b44mg", 0, 0, -1);
  ClickRingPlace(*ring, 0);  // disk 5
  EXPECT_EQ(ring->GetState(), R::kOneChosen);
  EXPECT_EQ(ring->FirstChoice(), 1);
  ClickRingPlace(*ring, 8);  // disk 15, half a circle away
  EXPECT_EQ(ring->GetState(), R::kRising);
  EXPECT_EQ(ring->SecondChoice(), 9);
  int turning = 0;
  for (int f = 0; f < 200 && ring->GetState() != R::kIdle; ++f) {
    turning += ring->GetState() == R::kTurning;
    if (f % 7 == 0) {
      ClickRingPlace(*ring, 3);  // ignored while the pair moves
      EXPECT_EQ(ring->Disk(3).mSelected, 0);
    } else {
      Step(*ring, concretetest::kDt);
    }
  }
  EXPECT_EQ(ring->GetState(), R::kIdle);
  EXPECT_NEAR(turning, 60, 3) << "a swap turns for a second";
  EXPECT_EQ(ring->Disk(0).mNumber, 15);
  EXPECT_EQ(ring->Disk(8).mNumber, 5);
  EXPECT_EQ(ring->Disk(0).mSelected + ring->Disk(8).mSelected, 0);
  EXPECT_EQ(ring->FirstChoice() + ring->SecondChoice(), 0);
  ExpectDisksOnTheirPlaces(*ring);
}

TEST_F(RingTest, TheChosenDiskClickedAgainSettlesAndIsLetGo) {
  auto ring = StartRing();
  ring->RunAction(L"a_open_MG_b44mg", 0, 0, -1);
  ClickRingPlace(*ring, 4);
  Frames(*ring, 20);
  EXPECT_GT(ring->Disk(4).mLift, 0.0f);
  ClickRingPlace(*ring, 4);
  EXPECT_EQ(ring->GetState(), R::kSettling);
  ASSERT_TRUE(StepUntil(*ring, concretetest::kDt, 60, [&] { return ring->GetState() == R::kIdle; }));
  EXPECT_EQ(ring->Disk(4).mSelected, 0);
  EXPECT_EQ(ring->Disk(4).mLift, 0.0f);
  EXPECT_EQ(ring->FirstChoice(), 0);
  EXPECT_EQ(ring->Disk(4).mNumber, 11) << "nothing moved";
  // The next two clicks make a new pair.
  ClickRingPlace(*ring, 4);
  ClickRingPlace(*ring, 10);
  EXPECT_EQ(ring->GetState(), R::kRising);
}

TEST_F(RingTest, SolvedWithClicksTheWinIsReportedOnce) {
  auto ring = StartRing();
  ring->RunAction(L"a_open_MG_b44mg", 0, 0, -1);
  EXPECT_EQ(SolveRing(*ring), 12);
  EXPECT_EQ(Misplaced(*ring), 0);
  ExpectDisksOnTheirPlaces(*ring);
  Frames(*ring, 5);
  EXPECT_EQ(ring->IsSolved(), 1);
  EXPECT_EQ(ring->Runs(L"a_Back_44MG4_complete"), 1);
  EXPECT_EQ(gCurrentUser.mFinishedMiniGames, std::vector<std::wstring>{L"B44_MG4"});
  ClickRingPlace(*ring, 0);
  Frames(*ring, 30);
  EXPECT_EQ(ring->GetState(), R::kIdle);
  EXPECT_EQ(ring->Runs(L"a_Back_44MG4_complete"), 1);
}

// The skip sends each misplaced disk home by one swap at three times the speed (so no more
// than fifteen swaps), also from a half-chosen pair or mid-swap, then reports the win once.
TEST_F(RingTest, TheSkipSendsEachDiskHome) {
  for (int before : {0, 1, 2}) {  // idle, one disk chosen, a pair turning
    SCOPED_TRACE(before);
    gCurrentUser = SUserInfo{};
    auto ring = StartRing();
    ring->RunAction(L"a_open_MG_b44mg", 0, 0, -1);
    if (before >= 1) ClickRingPlace(*ring, 2);
    if (before >= 2) {
      ClickRingPlace(*ring, 5);
      StepUntil(*ring, concretetest::kDt, 60, [&] { return ring->GetState() == R::kTurning; });
      Frames(*ring, 10);
    }
    ring->RunAction(L"a_skip", 0, 0, -1);
    EXPECT_EQ(gCurrentUser.mFinishedMiniGames, std::vector<std::wstring>{L"B44_MG4"});
    // At three times the speed a swap (rise, turn, settle) takes well under half a second.
    ASSERT_TRUE(StepUntil(*ring, concretetest::kDt, 16 * 30, [&] { return ring->IsAutoSolving() == 0; }));
    EXPECT_EQ(Misplaced(*ring), 0);
    ExpectDisksOnTheirPlaces(*ring);
    for (int k = 0; k < R::kPlaces; ++k) EXPECT_EQ(ring->Disk(k).mSelected, 0) << k;
    Frames(*ring, 2);
    EXPECT_EQ(ring->Runs(L"a_Back_44MG4_complete"), 1);
    EXPECT_EQ(gCurrentUser.mFinishedMiniGames, std::vector<std::wstring>{L"B44_MG4"});
  }
}

}  // namespace
}  // namespace hall4test

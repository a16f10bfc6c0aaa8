// The nested rings of the second hall (Back_22MG11.xml): rings dragged round with injected
// drags until each locks, the lock's dependence on a locked neighbour, the pinned pointer,
// and the skip's spinning.
#include "Hall2Fixture.h"
#include "Hall2Solutions.h"

#include "qvrgame/MouseCursor.h"
#include "Levels/Level_22MG11.h"

namespace hall2test {
namespace {

using Rings = CRecorded<CLevel_22MG11>;

class RingsTest : public Hall2Fixture {
 protected:
  std::unique_ptr<Rings> Start() {
    auto rings = StartScene(std::make_unique<Rings>(), L"Back_22MG11.xml");
    rings->RunAction(L"a_start_minigame_b22mg11", 0, 0, -1);
    return rings;
  }
};

TEST_F(RingsTest, EachRingDraggedToItsOrientationLocksAndTheLastWins) {
  auto rings = Start();
  for (int k = 0; k < CLevel_22MG11::kRings; ++k) {
    SCOPED_TRACE(k);
    EXPECT_GT(rings->Misalignment(k), 0.5f) << "scrambled";
    DragRing(*rings, k, -kRingScramble[k]);
    EXPECT_EQ(rings->Ring(k).mMovable, 0) << "locked";
    EXPECT_FLOAT_EQ(rings->Misalignment(k), 0.0f) << "exactly on its orientation";
    EXPECT_EQ(rings->GetLockedCount(), k + 1);
  }
  EXPECT_EQ(rings->Runs(L"a_Back_22MG11_complete"), 1);
  EXPECT_TRUE(gCurrentUser.HasFinishedMiniGame(L"B22_MG11"));
  EXPECT_EQ(rings->IsActive(), 0);
}

TEST_F(RingsTest, AMiddleRingLocksOnlyBesideALockedRing) {
  auto rings = Start();
  DragRing(*rings, 2, -kRingScramble[2]);  // ring 3, its neighbours still loose
  EXPECT_EQ(rings->Ring(2).mMovable, 1);
  EXPECT_LT(rings->Misalignment(2), CLevel_22MG11::kLockReach) << "it stands right, unlocked";
  // The innermost ring locks on its own; then ring 4 beside it, then ring 3 beside that.
  DragRing(*rings, 4, -kRingScramble[4]);
  DragRing(*rings, 3, -kRingScramble[3]);
  EXPECT_EQ(rings->Ring(4).mMovable, 0);
  EXPECT_EQ(rings->Ring(3).mMovable, 0);
  DragRing(*rings, 2, 0.02f, 1.0f);  // a touch, and let go: now it may lock
  EXPECT_EQ(rings->Ring(2).mMovable, 0);
  EXPECT_EQ(rings->GetLockedCount(), 3);
  EXPECT_EQ(rings->Runs(L"a_Back_22MG11_complete"), 0);
}

TEST_F(RingsTest, APressAtTheCentreOrAMoveUnderTwoUnitsTurnsNothing) {
  auto rings = Start();
  const float before = rings->Misalignment(4);
  PointAt({CLevel_22MG11::Centre().x + 5, 0, CLevel_22MG11::Centre().z});
  Frame(*rings);
  Press(*rings);
  EXPECT_EQ(rings->IsDragging(), 0) << "within 10 units of the centre";
  Release(*rings);

  const qvrmath::Vec3<float> grab = RingPoint(1, 0.3f);
  PointAt(grab);
  Frame(*rings);
  Press(*rings);
  ASSERT_EQ(rings->IsDragging(), 1);
  ASSERT_EQ(rings->GetSelected(), 1);
  const float ring2 = rings->Misalignment(1);
  PointAt({grab.x + 1.0f, 0, grab.z + 1.0f});
  Frame(*rings);
  const auto pinned = gMouseCursor->GetPosition3D(1);
  EXPECT_FLOAT_EQ(pinned.x, grab.x) << "the pointer is put back on the grab point";
  EXPECT_FLOAT_EQ(pinned.z, grab.z);
  EXPECT_FLOAT_EQ(rings->Misalignment(1), ring2);
  Release(*rings);
  EXPECT_FLOAT_EQ(rings->Misalignment(4), before);
}

TEST_F(RingsTest, TheSkipSpinsTheRingsUntilEachLocksThenCompletes) {
  auto rings = Start();
  DragRing(*rings, 0, -kRingScramble[0]);
  ASSERT_EQ(rings->GetLockedCount(), 1);
  rings->RunAction(L"a_skip", 0, 0, -1);
  EXPECT_TRUE(gCurrentUser.HasFinishedMiniGame(L"B22_MG11"));
  const float yaw1 = CLevel_22MG11::Yaw(rings->Ring(1).mModel->GetDirection3D());
  const float yaw2 = CLevel_22MG11::Yaw(rings->Ring(2).mModel->GetDirection3D());
  Frames(*rings, 20);
  const float turn1 = CLevel_22MG11::Yaw(rings->Ring(1).mModel->GetDirection3D()) - yaw1;
  const float turn2 = CLevel_22MG11::Yaw(rings->Ring(2).mModel->GetDirection3D()) - yaw2;
  EXPECT_LT(turn1, 0.0f) << "ring 2 one way";
  EXPECT_GT(turn2, 0.0f) << "ring 3 the other";
  // No ring can be taken meanwhile.
  PointAt(RingPoint(3, 0.3f));
  Press(*rings);
  EXPECT_EQ(rings->IsDragging(), 0);
  Release(*rings);
  ASSERT_TRUE(FramesUntil(*rings, [&] { return rings->GetLockedCount() == CLevel_22MG11::kRings; }, 60 * 30));
  for (int k = 0; k < CLevel_22MG11::kRings; ++k) EXPECT_FLOAT_EQ(rings->Misalignment(k), 0.0f) << k;
  EXPECT_EQ(rings->Runs(L"a_Back_22MG11_complete"), 1);
  EXPECT_GE(rings->Runs(L"a_pause_for_half_second_b4mg"), 2) << "every half second of the spinning";
  EXPECT_EQ(rings->IsReplaying(), 0);
}

// The scene entered again after it was left half played (its entry resets positions, not
// turns): the rings start from the same scramble about the same orientations.
TEST_F(RingsTest, AStartAfterLeavingHalfPlayedKeepsTheOrientations) {
  auto rings = Start();
  DragRing(*rings, 1, -1.0f);
  rings->ResetObjects();
  rings->RunAction(L"a_back_start", 0, 0, -1);
  rings->RunAction(L"a_start_minigame_b22mg11", 0, 0, -1);
  for (int k = 0; k < CLevel_22MG11::kRings; ++k) {
    SCOPED_TRACE(k);
    EXPECT_GT(rings->Misalignment(k), 0.5f) << "scrambled again";
    EXPECT_FLOAT_EQ(rings->Ring(k).mSolution.x, 0.0f);
    EXPECT_FLOAT_EQ(rings->Ring(k).mSolution.z, 1.0f);
  }
  SolveRings(*rings);
  EXPECT_EQ(rings->Runs(L"a_Back_22MG11_complete"), 1);
}

}  // namespace
}  // namespace hall2test

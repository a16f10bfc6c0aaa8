// The ropes of the second hall (Back_5.xml): the bell ropes pulled with injected clicks in
// their order, a rope out of turn sending the lowered ropes back up, clicks that do nothing,
// the skip, and a scene solved before.
#include "Hall2Fixture.h"
#include "Hall2Solutions.h"

#include "Levels/Level_5.h"

namespace hall2test {
namespace {

using Ropes = CRecorded<CLevel_5>;

// Pulls the bell ropes by clicks and follows each through its fall, comparing its height with the
// two end positions the game keeps for it. A right rope stays down and advances the step, while a
// wrong one lands first and then sends every lowered rope up again. Only one rope can be pulled at
// a time, so a test must let a movement end before the next click counts.
class RopesTest : public Hall2Fixture {
 protected:
  std::unique_ptr<Ropes> Start() { return StartScene(std::make_unique<Ropes>(), L"Back_5.xml"); }
  // The comparison is exact on purpose: a rope must finish precisely on its end position, and one
  // still moving between the two ends is neither down nor at rest.
  static bool Down(const CLevel_5& ropes, int i) {
    return ropes.Rope(i).mObject->GetPosition3D().z == ropes.Rope(i).mDown.z;
  }
  static bool AtRest(const CLevel_5& ropes, int i) {
    return ropes.Rope(i).mObject->GetPosition3D().z == ropes.Rope(i).mRest.z;
  }
};

TEST_F(RopesTest, TheRopesPulledInTheirOrderStayDownAndWin) {
  auto ropes = Start();
  for (int step = 0; step < CLevel_5::kRopes; ++step) {
    const int i = CLevel_5::kOrder[step];
    SCOPED_TRACE(i);
    EXPECT_EQ(ropes->Runs(L"a_win_mg_kanat_b5"), 0);
    PullRope(*ropes, i);
    EXPECT_TRUE(Down(*ropes, i));
    EXPECT_EQ(ropes->Rope(i).mPulled, 1);
    // The step is the index of the last rope pulled in turn: 0 after the first, and -1 before any.
    EXPECT_EQ(ropes->GetStep(), step);
  }
  EXPECT_EQ(ropes->Runs(L"a_win_mg_kanat_b5"), 1);
  EXPECT_EQ(ropes->IsActive(), 0);
  for (int i = 0; i < CLevel_5::kRopes; ++i) EXPECT_TRUE(Down(*ropes, i)) << i;
}

TEST_F(RopesTest, ARopeOutOfTurnLandsThenEveryLoweredRopeRises) {
  auto ropes = Start();
  PullRope(*ropes, 1);
  PullRope(*ropes, 2);
  ASSERT_TRUE(Down(*ropes, 1) && Down(*ropes, 2));
  const qvrmath::Vec3<float> rest = ropes->Rope(4).mRest;
  // The click lands 120 units below the rope's rest position. It is a plain Click because PullRope
  // returns with the rope already down, which would hide the states checked next.
  Click(*ropes, {rest.x, 0.0f, rest.z - 120.0f});  // rope 4, where rope 0 was next
  ASSERT_EQ(ropes->IsRopeMoving(), 1);
  // The return is already flagged while the wrong rope is still falling, so the two waits below
  // follow the fall and then the rise.
  EXPECT_EQ(ropes->IsReturning(), 1);
  ASSERT_TRUE(FramesUntil(*ropes, [&] { return !ropes->IsRopeMoving(); }, 60));
  EXPECT_TRUE(Down(*ropes, 4)) << "the wrong rope lands first";
  ASSERT_TRUE(FramesUntil(*ropes, [&] { return !ropes->IsReturning(); }, 60));
  for (int i = 0; i < CLevel_5::kRopes; ++i) EXPECT_TRUE(AtRest(*ropes, i)) << i;
  // One more frame runs before the step and the pulled flags are read, as the wait above stops as
  // soon as the return ends.
  Frame(*ropes);
  EXPECT_EQ(ropes->GetStep(), -1);
  for (int i = 0; i < CLevel_5::kRopes; ++i) EXPECT_EQ(ropes->Rope(i).mPulled, 0) << i;
  // The sequence starts again from its first rope.
  for (int i : CLevel_5::kOrder) PullRope(*ropes, i);
  EXPECT_EQ(ropes->Runs(L"a_win_mg_kanat_b5"), 1);
}

TEST_F(RopesTest, AClickOnALoweredRopeOrWhileOneMovesDoesNothing) {
  auto ropes = Start();
  const qvrmath::Vec3<float> a = ropes->Rope(1).mRest, b = ropes->Rope(2).mRest;
  Click(*ropes, {a.x, 0.0f, a.z - 120.0f});
  ASSERT_EQ(ropes->IsRopeMoving(), 1);
  // Rope 2 is the right next one, so only the movement of rope 1 can be the reason it is refused.
  Click(*ropes, {b.x, 0.0f, b.z - 120.0f});  // while rope 1 is on its way
  EXPECT_EQ(ropes->Rope(2).mPulled, 0);
  ASSERT_TRUE(FramesUntil(*ropes, [&] { return !ropes->IsRopeMoving(); }, 60));
  Click(*ropes, {a.x, 0.0f, a.z - 120.0f});  // rope 1 again, down already
  // Were the second click taken as a rope out of turn, the step would not stay at 0 and ropes
  // would start to move.
  EXPECT_EQ(ropes->GetStep(), 0);
  EXPECT_EQ(ropes->IsRopeMoving(), 0);
}

TEST_F(RopesTest, TheSkipLowersTheRopesLeftAndWinsOnce) {
  auto ropes = Start();
  PullRope(*ropes, 1);
  ropes->RunAction(L"a_skip", 0, 0, -1);
  // The win is still missing after 15 frames and must be there after 31. Rope 0 is already falling
  // at the first check, and all the ropes are down by the second.
  Frames(*ropes, 15);
  EXPECT_LT(ropes->Rope(0).mObject->GetPosition3D().z, ropes->Rope(0).mRest.z) << "on its way down";
  EXPECT_EQ(ropes->Runs(L"a_win_mg_kanat_b5"), 0);
  Frames(*ropes, 16);
  EXPECT_EQ(ropes->Runs(L"a_win_mg_kanat_b5"), 1);
  for (int i = 0; i < CLevel_5::kRopes; ++i) EXPECT_TRUE(Down(*ropes, i)) << i;
  // Another second of frames shows that the win is not run again once the ropes are down.
  Frames(*ropes, 60);
  EXPECT_EQ(ropes->Runs(L"a_win_mg_kanat_b5"), 1);
}

TEST_F(RopesTest, SolvedBeforeTheRopesNeitherGlowNorReact) {
  // The flag has to be set before Start, since the scene is expected to be inactive from the
  // beginning.
  gCurrentUser.mGameProgress.SetValue(L"find", L"win_mg_kanat_b5", 1);
  auto ropes = Start();
  EXPECT_EQ(ropes->IsActive(), 0);
  const qvrmath::Vec3<float> a = ropes->Rope(1).mRest;
  // Rope 1 comes first in the order, so in an unsolved scene this same click would pull it.
  Click(*ropes, {a.x, 0.0f, a.z - 120.0f});
  Frames(*ropes, 40);
  EXPECT_EQ(ropes->Rope(1).mPulled, 0);
  EXPECT_EQ(ropes->Rope(1).mGlow, 0.0f);
  EXPECT_TRUE(AtRest(*ropes, 1));
}

}  // namespace
}  // namespace hall2test

// The three discs on the sample's scene: the start angles, a drag and the settle on a tenth
// of a half-turn, small moves, the zero line, a disc taken while it settles, the win with
// and without the scripts' permission, and the skip while a disc is held.
#include "Hall1Fixture.h"

#include "qvrgame/StaticObject3D.h"

namespace hall1test {
namespace {

constexpr float kPi = 3.14159265f;

class DiscsTest : public Hall1Fixture {
 protected:
  static float ModelAngle(const CLevel_11_MG& discs, int k) { return discs.Disc(k).mModel->GetAngleY(); }
  static void Allow(CBaseBack& discs, bool finish) {
    discs.RunAction(L"a_can_rotate_b11mg", 0, 0, -1);
    if (finish) discs.RunAction(L"a_can_finish_b11mg", 0, 0, -1);
  }
};

TEST_F(DiscsTest, StartsAtItsAnglesAndTurnsOnlyOnceAllowed) {
  auto discs = StartDiscs();
  const float start[] = {-0.4f * kPi, -1.3f * kPi, -1.8f * kPi};
  for (int k = 0; k < CLevel_11_MG::kDiscs; ++k) {
    SCOPED_TRACE(k);
    ASSERT_NE(discs->Disc(k).mModel, nullptr) << sGame->Log();
    ASSERT_NE(discs->Disc(k).mPickMesh, nullptr);
    EXPECT_NEAR(discs->Disc(k).mCurrent, start[k], 1e-5f);
    EXPECT_NEAR(ModelAngle(*discs, k), start[k], 1e-5f);
    EXPECT_NEAR(discs->Disc(k).mPickMesh->GetAngleY(), start[k], 1e-5f);
  }
  TurnDisc(*discs, 1, 0.0f, 0.3f * kPi);
  EXPECT_NEAR(discs->Disc(1).mCurrent, start[1], 1e-5f) << "not allowed yet";

  // Started again: the models turn from 0, not from where the last start left them.
  discs->RunAction(L"a_back_start", 0, 0, -1);
  EXPECT_NEAR(ModelAngle(*discs, 2), start[2], 1e-5f);
}

// A drag turns the disc with the pointer; let go, it settles on the nearest tenth of a
// half-turn in a quarter of a second. Each ring of the board takes its own disc.
TEST_F(DiscsTest, ADragTurnsItsDiscAndTheReleaseSettlesOnATenth) {
  struct SCase {
    int disc;
    float turn;     // the drag, radians (positive: counter-clockwise on the screen)
    float settled;  // where it comes to rest
  };
  const SCase cases[] = {
      {0, 0.33f * kPi, -0.1f * kPi},  // -0.4 pi + 0.33 pi = -0.07 pi: to -0.1 pi
      {1, -0.26f * kPi, -1.6f * kPi},
      {2, 0.72f * kPi, -1.1f * kPi},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.disc);
    auto discs = StartDiscs();
    Allow(*discs, false);
    const float before = discs->Disc(c.disc).mCurrent;
    TurnDisc(*discs, c.disc, 0.0f, c.turn, false);
    EXPECT_EQ(discs->HeldDisc(), c.disc);
    EXPECT_NEAR(discs->Disc(c.disc).mCurrent, before + c.turn, 0.02f);
    for (int other = 0; other < CLevel_11_MG::kDiscs; ++other) {
      if (other != c.disc) { EXPECT_EQ(discs->Disc(other).mDragging, 0) << other; }
    }
    ReleaseFrame(*discs);
    EXPECT_EQ(discs->HeldDisc(), -1);
    EXPECT_EQ(discs->Disc(c.disc).mSettling, 1);
    EXPECT_NEAR(discs->Disc(c.disc).mSettleTarget, c.settled, 1e-4f);
    Frames(*discs, 15);
    EXPECT_EQ(discs->Disc(c.disc).mSettling, 0) << "settled within a quarter second";
    EXPECT_NEAR(discs->Disc(c.disc).mCurrent, c.settled, 1e-4f);
    EXPECT_NEAR(ModelAngle(*discs, c.disc), c.settled, 1e-4f);
  }
}

TEST_F(DiscsTest, SmallMovesTurnNothingAndTheZeroLineIsCrossedTheShortWay) {
  auto discs = StartDiscs();
  Allow(*discs, false);
  const float before = discs->Disc(2).mCurrent;
  PointAt(OnDisc(2, 0.5f * kPi));
  PressFrame(*discs);
  const qvrmath::Vec3<float> at = OnDisc(2, 0.5f * kPi);
  for (int i = 0; i < 5; ++i) {
    PointAt({at.x + 1.5f, 0.0f, at.z});
    Frame(*discs);
  }
  EXPECT_FLOAT_EQ(discs->Disc(2).mCurrent, before) << "1.5 units from the last step";
  ReleaseFrame(*discs);
  Frames(*discs, 20);

  // From just below the zero direction to just above it: a fifth of a half-turn, not
  // almost a full turn back.
  const float start = discs->Disc(2).mCurrent;
  PointAt(OnDisc(2, -0.1f * kPi));
  PressFrame(*discs);
  PointAt(OnDisc(2, 0.1f * kPi));
  Frame(*discs);
  EXPECT_NEAR(discs->Disc(2).mCurrent, start + 0.2f * kPi, 0.02f);
  ReleaseFrame(*discs);
}

TEST_F(DiscsTest, ADiscTakenWhileItSettlesStopsThere) {
  auto discs = StartDiscs();
  Allow(*discs, false);
  TurnDisc(*discs, 1, 0.0f, 0.2f * kPi + 0.04f);
  Frames(*discs, 5);
  ASSERT_EQ(discs->Disc(1).mSettling, 1);
  const float midway = ModelAngle(*discs, 1);
  PointAt(OnDisc(1, 0.0f));
  PressFrame(*discs);
  EXPECT_EQ(discs->Disc(1).mSettling, 0);
  EXPECT_EQ(discs->Disc(1).mDragging, 1);
  // Where it stood, one settle step on (the press frame settles before it takes).
  const float taken = discs->Disc(1).mCurrent;
  EXPECT_NEAR(taken, midway, 0.01f);
  EXPECT_GT(std::fabs(discs->Disc(1).mSettleTarget - taken), 0.01f) << "short of where it was settling to";
  Frames(*discs, 30);
  EXPECT_FLOAT_EQ(discs->Disc(1).mCurrent, taken) << "held still, it stays";
  EXPECT_NEAR(ModelAngle(*discs, 1), taken, 1e-4f);
  ReleaseFrame(*discs);
}

// Three discs in place win only once the scripts allow the finish: on the first frame after.
TEST_F(DiscsTest, TheWinWaitsForThePermissionToFinish) {
  auto discs = StartDiscs();
  Allow(*discs, false);
  SolveDiscs(*discs);
  for (int k = 0; k < CLevel_11_MG::kDiscs; ++k) EXPECT_TRUE(CLevel_11_MG::InPlace(discs->Disc(k))) << k;
  Frames(*discs, 10);
  EXPECT_EQ(discs->Runs(L"a_Back_11_MG_complete"), 0);
  discs->RunAction(L"a_can_finish_b11mg", 0, 0, -1);
  Frame(*discs);
  EXPECT_EQ(discs->Runs(L"a_Back_11_MG_complete"), 1);
  EXPECT_EQ(discs->MayRotate(), 0);
  Frames(*discs, 10);
  EXPECT_EQ(discs->Runs(L"a_Back_11_MG_complete"), 1);
  EXPECT_TRUE(gCurrentUser.mFinishedMiniGames.empty()) << "the discs record no finished id";
}

// A skip while a disc is held lets it go: every disc turns to its place in 1/0.75 s and
// the win is reported.
TEST_F(DiscsTest, ASkipWhileADiscIsHeldStillEndsTheGame) {
  auto discs = StartDiscs();
  Allow(*discs, true);
  TurnDisc(*discs, 2, 0.0f, 0.3f * kPi, false);
  ASSERT_EQ(discs->HeldDisc(), 2);
  discs->RunAction(L"a_skip", 0, 0, -1);
  EXPECT_EQ(discs->HeldDisc(), -1);
  Frames(*discs, 79);
  EXPECT_EQ(discs->Runs(L"a_Back_11_MG_complete"), 0) << "still turning";
  Frames(*discs, 3);
  EXPECT_EQ(discs->Runs(L"a_Back_11_MG_complete"), 1);
  for (int k = 0; k < CLevel_11_MG::kDiscs; ++k) {
    EXPECT_NEAR(ModelAngle(*discs, k), discs->Disc(k).mSolution, 1e-4f) << k;
    EXPECT_EQ(discs->Disc(k).mPickMesh, nullptr) << "no disc can be taken any more";
  }
}

}  // namespace
}  // namespace hall1test

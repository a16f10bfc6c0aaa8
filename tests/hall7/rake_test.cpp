// The raked yard on the sample's scene: the pieces bound from the last number down, the
// yard raked by hand until the spots are free, the flick's dead circle and its limit, the
// top-most piece taken, the rebound from the fence, the skip, and a yard solved earlier.
#include "Hall7Fixture.h"

#include "Profiles/UserInfo.h"

namespace hall7test {
namespace {

class RakeTest : public Hall7Fixture {
 protected:
  void TearDown() override {
    gCurrentUser.mGameProgress.SetValue(L"find", L"B38MGRazgrebComplete", 0);
    Hall7Fixture::TearDown();
  }
  // The fence's extent in the ground plane.
  static void FenceBox(const CLevel_38_MG& rake, float& x0, float& x1, float& z0, float& z1) {
    x0 = z0 = 1e9f, x1 = z1 = -1e9f;
    for (const Vec& p : rake.Fence()) {
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), z0 = std::min(z0, p.z), z1 = std::max(z1, p.z);
    }
  }
};

TEST_F(RakeTest, BindsThePiecesFromTheLastNumberAndStartsCovered) {
  auto rake = StartRake();
  ASSERT_FALSE(rake->Fence().empty()) << sGame->Log();
  for (int k = 0; k < CLevel_38_MG::kPieces; ++k) {
    const SRakePiece& p = rake->Piece(k);
    ASSERT_NE(p.mModel, nullptr) << k;
    EXPECT_EQ(p.mModel, rake->GetStaticObject(L"S_Predmet" + std::to_wstring(CLevel_38_MG::kPieces - k)));
    EXPECT_EQ(p.mBounce, 1);
    EXPECT_GT(p.mReach, 0.0f);
  }
  EXPECT_EQ(rake->Objects()[rake->GetObjectIndex(L"S_Predmet1")].mCustomRender, 1);
  Frames(*rake, 30);
  EXPECT_EQ(rake->SpotsFree(), 0);
  EXPECT_EQ(rake->Runs(L"a_b38_can_find"), 0);
  EXPECT_EQ(rake->Runs(L"a_b38_can_not_find"), 0) << "covered from the start is no change";
}

TEST_F(RakeTest, RakingTheSpotsFreeReportsItOnce) {
  auto rake = StartRake();
  ASSERT_TRUE(Rake(*rake));
  EXPECT_EQ(rake->SpotsFree(), 1);
  EXPECT_EQ(rake->IsDone(), 1);
  Frames(*rake, 120);
  EXPECT_EQ(rake->Runs(L"a_b38_can_find"), 1);
  EXPECT_EQ(rake->Runs(L"a_b38_can_not_find"), 0);
}

// The cursor must leave a circle of 5 about the grab point; the push is 600 times the move,
// held within 1500 in X and Z, and the piece is let go at once.
TEST_F(RakeTest, AFlickStartsOutsideTheDeadCircleAndIsLimited) {
  struct SCase {
    Vec move;
    bool flicks;
    Vec push;
  } cases[] = {
      {{4.0f, 0.0f, 3.0f}, false, {}},
      {{0.0f, 0.0f, 5.0f}, false, {}},
      {{0.0f, 0.0f, 5.2f}, true, {0.0f, 0.0f, 1500.0f}},
      {{5.1f, 0.0f, 0.5f}, true, {1500.0f, 0.0f, 300.0f}},
      {{-2.0f, 0.0f, 4.8f}, true, {-1200.0f, 0.0f, 1500.0f}},
      {{90.0f, 0.0f, -40.0f}, true, {1500.0f, 0.0f, -1500.0f}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.move.x << "," << c.move.z);
    auto rake = StartRake();
    const int top = CLevel_38_MG::kPieces - 1;  // "S_Predmet1", drawn last
    SRakePiece& piece = rake->MutablePiece(top);
    const Vec at = piece.mPick->GetPosition3D();
    PointAt(at);
    Down(*rake);
    ASSERT_EQ(piece.mGrabbed, 1);
    PointAt({at.x + c.move.x, at.y, at.z + c.move.z});
    Frame(*rake);
    if (!c.flicks) {
      EXPECT_EQ(piece.mGrabbed, 1) << "still held inside the circle";
      EXPECT_TRUE(piece.mImpulse.IsZero());
      Up(*rake);
      EXPECT_EQ(rake->IsHeld(), 0);
      continue;
    }
    EXPECT_EQ(piece.mGrabbed, 0) << "let go on the flick";
    EXPECT_EQ(rake->IsHeld(), 0);
    // The flick's frame ran no physics step after the push.
    EXPECT_NEAR(piece.mImpulse.x, c.push.x, 1.0f);
    EXPECT_NEAR(piece.mImpulse.z, c.push.z, 1.0f);
    Up(*rake);
  }
}

TEST_F(RakeTest, APressOnOverlappingPiecesTakesTheTopOne) {
  auto rake = StartRake();
  const Vec at{-120.0f, 2.0f, 300.0f};
  for (int k : {3, 20, 40}) {
    rake->MutablePiece(k).mPosition = at;
    flick::Place(rake->Piece(k));
  }
  PointAt(at);
  Down(*rake);
  EXPECT_EQ(rake->Piece(40).mGrabbed, 1);
  EXPECT_EQ(rake->Piece(20).mGrabbed, 0);
  EXPECT_EQ(rake->Piece(3).mGrabbed, 0);
  Up(*rake);
  EXPECT_EQ(rake->Piece(40).mGrabbed, 0);
}

// A piece sent at the fence rebounds inwards and stays in the yard; after the skip the
// pieces stop at the fence instead.
TEST_F(RakeTest, TheFenceTurnsAPieceBackAndHoldsItAfterTheSkip) {
  auto rake = StartRake();
  float x0, x1, z0, z1;
  FenceBox(*rake, x0, x1, z0, z1);
  SRakePiece& piece = rake->MutablePiece(0);
  piece.mPosition = {x1 - 60.0f, 2.0f, 300.0f};
  flick::Place(piece);
  piece.mVelocity = {900.0f, 0.0f, 0.0f};
  bool turned = false;
  for (int f = 0; f < 240; ++f) {
    Frame(*rake);
    turned = turned || piece.mVelocity.x < 0.0f;
    ASSERT_LT(piece.mPosition.x, x1 + 40.0f) << "frame " << f;
  }
  EXPECT_TRUE(turned);

  rake->RunAction(L"a_skip", 0, 0, -1);
  Frames(*rake, 300);
  for (int k = 0; k < CLevel_38_MG::kPieces; ++k) {
    const SRakePiece& p = rake->Piece(k);
    EXPECT_EQ(p.mBounce, 0);
    EXPECT_GT(p.mPosition.z, z0 - 40.0f) << k << " held by the fence";
    EXPECT_LT(p.mVelocity.LengthSquared(), 1.0f) << k;
  }
  EXPECT_EQ(CoveringPiece(*rake), -1) << "the middle pieces shot off the spots";
}

TEST_F(RakeTest, TheSkipReportsTheSpotsFreeOnceAndStopsTheCoveringTest) {
  auto rake = StartRake();
  Frames(*rake, 5);
  rake->RunAction(L"a_skip", 0, 0, -1);
  Frame(*rake);
  EXPECT_EQ(rake->Runs(L"a_b38_can_find"), 1) << "in the frame after the skip";
  // A piece brought back over a spot is no longer seen.
  SRakePiece& piece = rake->MutablePiece(5);
  piece.mPosition = {rake->Spots()[0].x, 2.0f, rake->Spots()[0].z};
  piece.mVelocity = piece.mImpulse = {};
  flick::Place(piece);
  Frames(*rake, 30);
  EXPECT_EQ(rake->Runs(L"a_b38_can_not_find"), 0);
  EXPECT_EQ(rake->Runs(L"a_b38_can_find"), 1);
  // Nor does a press take a piece once the game is done.
  PointAt(piece.mPick->GetPosition3D());
  Down(*rake);
  EXPECT_EQ(rake->IsHeld(), 0);
  Up(*rake);
}

TEST_F(RakeTest, AYardSolvedEarlierShowsThePiecesAsideAndStaysStill) {
  gCurrentUser.mGameProgress.SetValue(L"find", L"B38MGRazgrebComplete", 1);
  auto rake = StartRake();
  EXPECT_EQ(rake->IsCompleted(), 1);
  int moved = 0;
  for (int k = 0; k < CLevel_38_MG::kPieces; ++k) {
    const SRakePiece& p = rake->Piece(k);
    EXPECT_EQ(p.mBounce, 0);
    const Vec shown = p.mModel->GetPosition3D();
    if (shown.x == p.mPosition.x - 200.0f && shown.z == 120.0f) ++moved;
  }
  EXPECT_GT(moved, 40) << "the heap about the middle lies aside";
  Flick(*rake, rake->Piece(47).mPick->GetPosition3D(), {0.0f, 0.0f, 20.0f});
  Frames(*rake, 30);
  EXPECT_TRUE(rake->Piece(47).mImpulse.IsZero());
  EXPECT_EQ(rake->Runs(L"a_b38_can_find"), 0);
}

}  // namespace
}  // namespace hall7test

// The dial lock of the strongroom on the sample's scene: the dials' steps and their
// arrows, the bars' slides, the opening with and without the story's leave, the skip, two
// overlapping dials, and a second start after the arrows were turned.
#include "Hall3Fixture.h"

#include "qvrgame/StaticObject3D.h"
#include "Levels/ConcreteScene.h"

namespace hall3test {
namespace {

class DialLockTest : public Hall3Fixture {
 protected:
  void SetUp() override {
    Hall3Fixture::SetUp();
    gCurrentUser.mGameProgress.SetValue(L"find", L"B16KrutilkiActive", 1);
  }
  // The numbers of the dial's arrows that are shown.
  static std::vector<int> ShownArrows(const CLevel_16& dials, const wchar_t* prefix) {
    std::vector<int> shown;
    for (int n = 1; n <= CLevel_16::kPositions; ++n) {
      if (dials.IsObjectVisible(concrete::NumberedName(prefix, n))) shown.push_back(n);
    }
    return shown;
  }
  static float BarZ(const CLevel_16& dials, int i) { return dials.Bar(i).mObject->GetPosition3D().z; }
};

TEST_F(DialLockTest, StartsWithEveryBarAndBothDialsBound) {
  gCurrentUser.mGameProgress.SetValue(L"find", L"B16KrutilkiActive", 0);
  auto dials = StartDials();
  for (int i = 0; i < CLevel_16::kBars; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(dials->Bar(i).mObject, nullptr) << sGame->Log();
    EXPECT_EQ(dials->Bar(i).mBaseZ, 160.0f);
    EXPECT_EQ(dials->Bar(i).mT, 0.0f);
  }
  EXPECT_EQ(dials->Bar(0).mObject->GetPosition3D().x, -300.0f) << "S_PolKopja1_01 first";
  EXPECT_EQ(dials->Bar(5).mObject->GetPosition3D().x, 60.0f) << "then S_PolKopja2_01";
  ASSERT_NE(dials->LeftDial().mPick, nullptr);
  ASSERT_NE(dials->RightDial().mPick, nullptr);
  EXPECT_EQ(ShownArrows(*dials, L"S_StrelkaL_"), std::vector<int>{1});
  EXPECT_EQ(ShownArrows(*dials, L"S_StrelkaR_"), std::vector<int>{1});

  // Without its flag the lock waits for its action.
  EXPECT_EQ(dials->IsActive(), 0);
  ClickAt(*dials, PickAt(dials->LeftDial().mPick));
  EXPECT_EQ(dials->LeftDial().mCount, 0);
  dials->RunAction(L"a_activate_rotate_b16", 0, 0, -1);
  EXPECT_EQ(dials->IsActive(), 1);
  ClickAt(*dials, PickAt(dials->LeftDial().mPick));
  EXPECT_EQ(dials->LeftDial().mCount, 1);
}

// Eight clicks bring a dial round: its arrows run 02 .. 08, 01, one shown at a time; every
// click slides every bar to a new height within 120 below its base, in half a second.
TEST_F(DialLockTest, EightClicksTurnADialRoundAndJiggleTheBars) {
  auto dials = StartDials();
  ASSERT_EQ(dials->IsActive(), 1);
  for (int click = 1; click <= CLevel_16::kPositions; ++click) {
    SCOPED_TRACE(click);
    PointAt(PickAt(dials->RightDial().mPick));
    Down(*dials);
    EXPECT_EQ(dials->RightDial().mCount, click % CLevel_16::kPositions);
    EXPECT_EQ(ShownArrows(*dials, L"S_StrelkaR_"), std::vector<int>{click % CLevel_16::kPositions + 1});
    EXPECT_EQ(ShownArrows(*dials, L"S_StrelkaL_"), std::vector<int>{1});
    for (int i = 0; i < CLevel_16::kBars; ++i) {
      const CLevel_16::SBar& bar = dials->Bar(i);
      EXPECT_GT(bar.mT, 0.0f) << i;
      EXPECT_LE(bar.mTo, bar.mBaseZ) << i;
      EXPECT_GE(bar.mTo, bar.mBaseZ - 120.0f) << i;
    }
    Up(*dials);
    Frames(*dials, 28);
    EXPECT_GT(dials->Bar(0).mT, 0.0f) << "still sliding after 29 frames";
    Frame(*dials);
    for (int i = 0; i < CLevel_16::kBars; ++i) EXPECT_EQ(BarZ(*dials, i), dials->Bar(i).mTo) << i;
  }
  EXPECT_EQ(dials->Runs(L"a_Back_16_complete"), 0);
}

// The combination IV / VII opens the lock only with the story's leave; without it the bars
// only jiggle and the dials go on turning.
TEST_F(DialLockTest, TheCombinationOpensOnlyWithTheStorysLeave) {
  for (int canWin : {0, 1}) {
    SCOPED_TRACE(canWin);
    gCurrentUser.mGameProgress.SetValue(L"find", L"B16KrutilkiCanWin", canWin);
    auto dials = StartDials();
    EXPECT_EQ(dials->CanWin(), canWin);
    const qvrmath::Vec3<float> leftAt = PickAt(dials->LeftDial().mPick);
    OpenDials(*dials);
    EXPECT_EQ(dials->LeftDial().mCount, CLevel_16::kLeftOpen);
    EXPECT_EQ(dials->RightDial().mCount, CLevel_16::kRightOpen);
    EXPECT_EQ(ShownArrows(*dials, L"S_StrelkaL_"), std::vector<int>{4});
    EXPECT_EQ(ShownArrows(*dials, L"S_StrelkaR_"), std::vector<int>{7});
    EXPECT_EQ(dials->Runs(L"a_Back_16_complete"), canWin);
    if (!canWin) {
      EXPECT_NE(dials->LeftDial().mPick, nullptr);
      EXPECT_EQ(dials->Bar(0).mSpeed, 2.0f);
      EXPECT_GE(dials->Bar(0).mTo, 40.0f);
      continue;
    }
    EXPECT_EQ(dials->LeftDial().mPick, nullptr) << "the dials are off once open";
    EXPECT_EQ(dials->RightDial().mPick, nullptr);
    for (int i = 0; i < CLevel_16::kBars; ++i) {
      EXPECT_EQ(dials->Bar(i).mTo, CLevel_16::kLoweredZ) << i;
      EXPECT_EQ(dials->Bar(i).mSpeed, 0.75f) << i;
    }
    ClickAt(*dials, leftAt);
    EXPECT_EQ(dials->LeftDial().mCount, CLevel_16::kLeftOpen);
    Frames(*dials, 90);
    for (int i = 0; i < CLevel_16::kBars; ++i) EXPECT_EQ(BarZ(*dials, i), CLevel_16::kLoweredZ) << i;
    EXPECT_EQ(dials->Runs(L"a_Back_16_complete"), 1);
  }
}

// The skip lowers the bars at the slow speed (1.33 s) and turns the dials off; the
// completion is the episode's own "a_skip".
TEST_F(DialLockTest, TheSkipLowersTheBarsSlowly) {
  auto dials = StartDials();
  ClickAt(*dials, PickAt(dials->LeftDial().mPick));
  Frames(*dials, 40);
  const float from = BarZ(*dials, 3);
  dials->RunAction(L"a_skip", 0, 0, -1);
  EXPECT_EQ(dials->LeftDial().mPick, nullptr);
  EXPECT_EQ(dials->RightDial().mPick, nullptr);
  Frames(*dials, 40);
  EXPECT_NEAR(BarZ(*dials, 3), from + (40 * kDt * 0.75f) * (CLevel_16::kLoweredZ - from), 0.5f);
  Frames(*dials, 40);
  for (int i = 0; i < CLevel_16::kBars; ++i) EXPECT_EQ(BarZ(*dials, i), CLevel_16::kLoweredZ) << i;
  EXPECT_EQ(dials->Runs(L"a_Back_16_complete"), 0);
  EXPECT_TRUE(gCurrentUser.mFinishedMiniGames.empty());
}

// Both dials under the pointer (the right one's zone moved onto the left one): a click
// turns the left dial only.
TEST_F(DialLockTest, OverlappingDialsTurnOnlyTheLeftOne) {
  auto dials = StartDials();
  qvrgame::CTriangleObject3D* right = dials->RightDial().mPick;
  const qvrmath::Vec3<float> home = right->GetPosition3D();
  right->SetPosition3D(PickAt(dials->LeftDial().mPick));
  ClickAt(*dials, PickAt(dials->LeftDial().mPick));
  EXPECT_EQ(dials->LeftDial().mCount, 1);
  EXPECT_EQ(dials->RightDial().mCount, 0);
  right->SetPosition3D(home);
}

// The dials start again at 0 on every start, and so do their arrows: an arrow left shown
// from an earlier visit (kept in the scene's saved state) is hidden again.
TEST_F(DialLockTest, ASecondStartShowsTheFirstArrowsAgain) {
  auto dials = StartDials();
  for (int i = 0; i < 3; ++i) ClickAt(*dials, PickAt(dials->LeftDial().mPick));
  ASSERT_EQ(ShownArrows(*dials, L"S_StrelkaL_"), std::vector<int>{4});
  dials->RunAction(L"a_back_start", 0, 0, -1);
  EXPECT_EQ(dials->LeftDial().mCount, 0);
  EXPECT_EQ(ShownArrows(*dials, L"S_StrelkaL_"), std::vector<int>{1});
  ClickAt(*dials, PickAt(dials->LeftDial().mPick));
  EXPECT_EQ(ShownArrows(*dials, L"S_StrelkaL_"), std::vector<int>{2});
}

}  // namespace
}  // namespace hall3test

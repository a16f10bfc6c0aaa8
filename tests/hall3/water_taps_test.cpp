// The water taps on the sample's scene: the start amounts, a pour and its animation, the
// full and the low vessels, being stuck and the reset, the win after the last pour, and the
// skip.
#include "Hall3Fixture.h"

#include "qvrgame/StaticObject3D.h"

namespace hall3test {
namespace {

class WaterTapsTest : public Hall3Fixture {
 protected:
  std::unique_ptr<CRecorded<CLevel_29_MG18>> Playing() {
    auto taps = StartTaps();
    taps->RunAction(L"a_start_mg29", 0, 0, -1);
    PointAt({0.0f, 0.0f, 450.0f});
    Frame(*taps);
    return taps;
  }
  static std::vector<float> Levels(const CLevel_29_MG18& taps) {
    std::vector<float> levels;
    for (int i = 0; i < CLevel_29_MG18::kTaps; ++i) levels.push_back(taps.Tap(i).mLevel);
    return levels;
  }
};

TEST_F(WaterTapsTest, StartsFromTheTableAndWaitsForItsStart) {
  auto taps = StartTaps();
  const float capacity[] = {30, 20, 40, 20, 30}, start[] = {22, 2, 22, 7, 17};
  for (int i = 0; i < CLevel_29_MG18::kTaps; ++i) {
    SCOPED_TRACE(i);
    const CLevel_29_MG18::STap& tap = taps->Tap(i);
    ASSERT_TRUE(tap.Present()) << sGame->Log();
    EXPECT_EQ(tap.mCapacity, capacity[i]);
    EXPECT_EQ(tap.mLevel, start[i]);
    EXPECT_FLOAT_EQ(tap.mWater->GetScale().z, start[i] / capacity[i]);
    EXPECT_EQ(tap.mMarker->GetPosition3D().z, tap.mMarkerHome.z);
  }
  EXPECT_TRUE(taps->ResetButton().Present());
  EXPECT_EQ(taps->Objects()[taps->GetObjectIndex(L"A_final_effect")].mCustomRender, 1);
  ClickAt(*taps, PickAt(taps->Tap(0).mPick));
  EXPECT_EQ(taps->IsFlowing(), 0) << "not started";
  // Pressed before the start and let go on the first playing frame: not taken.
  PointAt(PickAt(taps->Tap(0).mPick));
  Down(*taps);
  taps->RunAction(L"a_start_mg29", 0, 0, -1);
  Up(*taps);
  EXPECT_EQ(taps->IsFlowing(), 0) << "the first playing frame takes no tap";
  ClickAt(*taps, PickAt(taps->Tap(0).mPick));
  EXPECT_EQ(taps->IsFlowing(), 1);
}

// A pour: its vessel gains 4, the others lose 1, over a second with the cosine ease; the
// water's height and the marker follow, and no tap answers meanwhile.
TEST_F(WaterTapsTest, APourFillsOneVesselFromTheOthers) {
  auto taps = Playing();
  ClickAt(*taps, PickAt(taps->Tap(1).mPick));
  ASSERT_EQ(taps->IsFlowing(), 1);
  EXPECT_EQ(taps->Runs(L"a_Kran2_mg29"), 1);
  Frames(*taps, 28);  // half-way
  EXPECT_NEAR(taps->Tap(1).mShownLevel, 4.0f, 0.2f);
  EXPECT_NEAR(taps->Tap(0).mShownLevel, 21.5f, 0.1f);
  ClickAt(*taps, PickAt(taps->Tap(2).mPick));
  EXPECT_EQ(taps->Runs(L"a_Kran3_mg29"), 0) << "no tap during a pour";
  Frames(*taps, 40);
  EXPECT_EQ(taps->IsFlowing(), 0);
  EXPECT_EQ(Levels(*taps), (std::vector<float>{21, 6, 21, 6, 16}));
  for (int i = 0; i < CLevel_29_MG18::kTaps; ++i) {
    const CLevel_29_MG18::STap& tap = taps->Tap(i);
    EXPECT_FLOAT_EQ(tap.mWater->GetScale().z, tap.mLevel / tap.mCapacity) << i;
    EXPECT_FLOAT_EQ(tap.mMarker->GetPosition3D().z, tap.mMarkerHome.z + (tap.mLevel - tap.mInitial) * 10.0f) << i;
  }
}

// The rules of the taps, each a sequence of pours from the start and a tap that must (or
// must not) open after it.
TEST_F(WaterTapsTest, FullAndLowVesselsRestrictTheTaps) {
  const struct {
    const char* name;
    std::vector<int> pours;
    int tap;
    bool opens;
  } kCases[] = {
      {"the low second vessel opens first", {}, 1, true},
      {"another tap takes from it", {}, 0, true},
      {"at one unit only its own tap opens", {0}, 2, false},
      {"... and its own does", {0}, 1, true},
      {"a vessel without room for 4 does not open", {1, 3, 3, 3}, 3, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    auto taps = Playing();
    for (int t : c.pours) OpenTap(*taps, t);
    gMouseCursor->SetCursor(L"cur_default", 0);
    ClickAt(*taps, PickAt(taps->Tap(c.tap).mPick));
    EXPECT_EQ(taps->IsFlowing() != 0, c.opens);
  }
}

// Two vessels below 2 units: no tap opens any more; the reset button pours everything back
// over a second (but not during a pour), and play goes on from the start.
TEST_F(WaterTapsTest, StuckUntilTheReset) {
  auto taps = Playing();
  for (int t : {1, 0, 0, 2, 2, 2}) OpenTap(*taps, t);
  EXPECT_EQ(Levels(*taps), (std::vector<float>{26, 1, 31, 1, 11}));
  Frame(*taps);
  EXPECT_EQ(taps->IsStuck(), 1);
  for (int t = 0; t < CLevel_29_MG18::kTaps; ++t) {
    ClickAt(*taps, PickAt(taps->Tap(t).mPick));
    EXPECT_EQ(taps->IsFlowing(), 0) << t;
  }
  ClickAt(*taps, PickAt(taps->ResetButton().mPick));
  EXPECT_EQ(taps->IsResetting(), 1);
  Frames(*taps, 62);
  EXPECT_EQ(taps->IsResetting(), 0);
  EXPECT_EQ(taps->IsStuck(), 0);
  EXPECT_EQ(Levels(*taps), (std::vector<float>{22, 2, 22, 7, 17}));
  OpenTap(*taps, 1);
  EXPECT_EQ(Levels(*taps), (std::vector<float>{21, 6, 21, 6, 16}));

  // During a pour the reset button does not answer.
  ClickAt(*taps, PickAt(taps->Tap(1).mPick));
  ClickAt(*taps, PickAt(taps->ResetButton().mPick));
  EXPECT_EQ(taps->IsResetting(), 0);
}

// The solve is reported on the first playing frame after the pour that reaches the marks.
TEST_F(WaterTapsTest, SolvedAfterTheLastPour) {
  auto taps = Playing();
  for (size_t k = 0; k + 1 < std::size(kTapsSolution); ++k) OpenTap(*taps, kTapsSolution[k]);
  ClickAt(*taps, PickAt(taps->Tap(4).mPick));
  while (taps->IsFlowing()) {
    EXPECT_EQ(taps->Runs(L"a_mg29_win"), 0);
    Frame(*taps);
  }
  EXPECT_EQ(taps->Runs(L"a_mg29_win"), 0);
  Frame(*taps);
  EXPECT_EQ(taps->Runs(L"a_mg29_win"), 1);
  EXPECT_EQ(taps->IsActive(), 0);
  EXPECT_EQ(gCurrentUser.mFinishedMiniGames, std::vector<std::wstring>{L"B29_MG18"});
  Frames(*taps, 10);
  EXPECT_EQ(taps->Runs(L"a_mg29_win"), 1);
}

// The skip pours every vessel to its mark over a second, then reports the win; a pour under
// way stops with it.
TEST_F(WaterTapsTest, TheSkipPoursToTheMarks) {
  auto taps = Playing();
  ClickAt(*taps, PickAt(taps->Tap(1).mPick));
  Frames(*taps, 20);
  taps->RunAction(L"a_skip", 0, 0, -1);
  EXPECT_EQ(gCurrentUser.mFinishedMiniGames, std::vector<std::wstring>{L"B29_MG18"});
  EXPECT_EQ(taps->IsFlowing(), 0);
  Frames(*taps, 61);
  for (int i = 0; i < CLevel_29_MG18::kTaps; ++i) {
    const CLevel_29_MG18::STap& tap = taps->Tap(i);
    EXPECT_FLOAT_EQ(tap.mShownLevel, tap.mTarget) << i;
    EXPECT_FLOAT_EQ(tap.mWater->GetScale().z, tap.mTarget / tap.mCapacity) << i;
  }
  Frame(*taps);
  EXPECT_EQ(taps->Runs(L"a_mg29_win"), 1);
  Frames(*taps, 30);
  EXPECT_EQ(taps->Runs(L"a_mg29_win"), 1);
}

}  // namespace
}  // namespace hall3test

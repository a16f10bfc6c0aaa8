// The coloured chips of the second hall (Back_10_MG.xml): the start arrangement, the chips
// slid by injected clicks until each colour fills its column, and what the board refuses.
#include "Hall2Fixture.h"
#include "Hall2Solutions.h"

#include <algorithm>

#include "Levels/Level_10_MG.h"

namespace hall2test {
namespace {

using Chips = CRecorded<CLevel_10_MG>;

// Start loads the board but leaves it waiting, so a test that wants chips to move must run
// b10_mg_start itself. ClickPlace turns a place number into a scene point and plays a full click
// there. Rests is the condition FramesUntil waits on between moves, since a slide spans several
// frames.
class ChipsGridTest : public Hall2Fixture {
 protected:
  std::unique_ptr<Chips> Start() { return StartScene(std::make_unique<Chips>(), L"Back_10_MG.xml"); }
  static void ClickPlace(Chips& chips, int n) { Click(chips, CLevel_10_MG::PlacePosition(n)); }
  static bool Rests(const Chips& chips) { return !chips.AnyChipSlides(); }
};

// The chips' order by colour: red, blue, green, yellow, then 02 ...: chip k is colour k mod 4.
int ChipOf(const char* colour, int n) {
  const char* colours[] = {"red", "Blue", "Green", "Yelow"};
  // The search ends only on a match, so the colour must be spelled exactly as in the list, "Yelow"
  // included.
  int c = 0;
  while (std::string(colours[c]) != colour) ++c;
  // n counts from 1: "Yelow" 2 is 3 + 4 * 1 = chip 7, and "red" 4 is 0 + 4 * 3 = chip 12.
  return c + 4 * (n - 1);
}

TEST_F(ChipsGridTest, StartsInTheFixedScrambleWithTheExtraPlaceFree) {
  auto chips = Start();
  // The index is the place and the pair is the chip lying there, so place 0 holds "Blue" 1, which
  // is chip 1.
  const std::pair<const char*, int> rows[16] = {
      {"Blue", 1},  {"red", 1},  {"Yelow", 4}, {"Yelow", 3}, {"Green", 4}, {"Blue", 4}, {"Yelow", 1}, {"Yelow", 2},
      {"Blue", 3},  {"red", 3},  {"red", 4},   {"Green", 2}, {"Green", 3}, {"Blue", 2}, {"red", 2},   {"Green", 1}};
  for (int n = 0; n < 16; ++n) {
    SCOPED_TRACE(n);
    const int k = ChipOf(rows[n].first, rows[n].second);
    EXPECT_EQ(chips->ChipOnPlace(n), k);
    const auto p = chips->Chip(k).mModel->GetPosition3D();
    EXPECT_FLOAT_EQ(p.x, CLevel_10_MG::PlacePosition(n).x);
    EXPECT_FLOAT_EQ(p.z, CLevel_10_MG::PlacePosition(n).z);
  }
  EXPECT_EQ(chips->ChipOnPlace(CLevel_10_MG::kExtraPlace), -1);
  EXPECT_EQ(chips->Place(CLevel_10_MG::kExtraPlace).mFree, 1);
}

TEST_F(ChipsGridTest, NothingMovesBeforeTheStartAction) {
  auto chips = Start();
  // With the game started this same click would move a chip: it is the first move of the solution.
  ClickPlace(*chips, 7);  // next to the free place
  Frames(*chips, 20);
  EXPECT_EQ(chips->ChipOnPlace(7), ChipOf("Yelow", 2));
  EXPECT_EQ(chips->GetState(), CLevel_10_MG::kWaiting);
}

TEST_F(ChipsGridTest, TheClickedChipsReachTheSolutionAndTheWinIsReportedOnce) {
  auto chips = Start();
  chips->RunAction(L"b10_mg_start", 0, 0, -1);
  // The first click parks chip 7 on the extra place, which frees place 7 for the rest to shuffle
  // through; the last click, on place 16, brings it home.
  for (size_t i = 0; i < kChipsGridSolution.size(); ++i) {
    SCOPED_TRACE(i);
    const int n = kChipsGridSolution[i];
    // Looked up before the click, because afterwards the place is empty and the chip is found only
    // by its own number.
    const int k = chips->ChipOnPlace(n);
    ASSERT_GE(k, 0);
    ClickPlace(*chips, n);
    ASSERT_TRUE(FramesUntil(*chips, [&] { return Rests(*chips); }, 20)) << "a slide takes 1/6 s";
    ASSERT_EQ(chips->ChipOnPlace(n), -1) << "the clicked chip slid away";
    const auto at = chips->Chip(k).mModel->GetPosition3D();
    const auto place = CLevel_10_MG::PlacePosition(chips->Chip(k).mPlace);
    EXPECT_FLOAT_EQ(at.x, place.x);
    EXPECT_FLOAT_EQ(at.z, place.z);
  }
  Frames(*chips, 5);
  EXPECT_EQ(chips->GetState(), CLevel_10_MG::kSolved);
  EXPECT_EQ(chips->Runs(L"a_Back_10_MG_complete"), 1);
  EXPECT_TRUE(gCurrentUser.HasFinishedMiniGame(L"B10_MG"));
  // Solved, the board takes no more clicks.
  const int before = chips->ChipOnPlace(7);
  ClickPlace(*chips, 11);
  Frames(*chips, 20);
  EXPECT_EQ(chips->ChipOnPlace(7), before);
  EXPECT_EQ(chips->Runs(L"a_Back_10_MG_complete"), 1);
}

TEST_F(ChipsGridTest, AChipWithNoFreeNeighbourStaysPut) {
  auto chips = Start();
  chips->RunAction(L"b10_mg_start", 0, 0, -1);
  // Place 6 lies beside 7, which is still occupied; only the extra place is free at the start.
  for (int n : {0, 5, 15, 6}) {
    SCOPED_TRACE(n);
    const int k = chips->ChipOnPlace(n);
    ClickPlace(*chips, n);
    Frames(*chips, 15);
    EXPECT_EQ(chips->ChipOnPlace(n), k);
    EXPECT_EQ(chips->Chip(k).mSliding, 0);
  }
  EXPECT_EQ(chips->Place(CLevel_10_MG::kExtraPlace).mFree, 1);
}

TEST_F(ChipsGridTest, TheSkipShowsTheSolutionAndTakesNoMoreInput) {
  auto chips = Start();
  chips->RunAction(L"b10_mg_start", 0, 0, -1);
  chips->RunAction(L"a_skip", 0, 0, -1);
  // No frame passes after the skip, so the action itself must have put the chips in place. Chip k
  // belongs on place k.
  for (int k = 0; k < CLevel_10_MG::kChips; ++k) {
    SCOPED_TRACE(k);
    const auto p = chips->Chip(k).mModel->GetPosition3D();
    EXPECT_FLOAT_EQ(p.x, CLevel_10_MG::PlacePosition(k).x) << "chip k stands where it belongs";
    EXPECT_FLOAT_EQ(p.z, CLevel_10_MG::PlacePosition(k).z);
  }
  // Place 7 borders the free extra place, so only the ended game can hold this chip still.
  ClickPlace(*chips, 7);
  Frames(*chips, 20);
  EXPECT_EQ(chips->Chip(ChipOf("Yelow", 2)).mSliding, 0);
  EXPECT_EQ(chips->Runs(L"a_Back_10_MG_complete"), 0) << "the scene's own a_skip goes on";
  EXPECT_TRUE(gCurrentUser.HasFinishedMiniGame(L"B10_MG"));
}

}  // namespace
}  // namespace hall2test

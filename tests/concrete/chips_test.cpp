// The sliding chips of the standing stones' puzzle on the sample's scene: the start
// arrangement, the slide and its timing, two quick clicks, a click again mid-slide, the win
// and the skip.
#include "ConcreteFixture.h"

#include "qvrgame/StaticObject3D.h"

namespace concretetest {
namespace {

class ChipsTest : public ConcreteFixture {
 protected:
  // Every chip stands on exactly one place and no place holds two; reservations are held
  // by sliding chips only, one each.
  static void ExpectPlacesConsistent(const CLevel_1_MG& chips) {
    for (int k = 0; k < CLevel_1_MG::kChips; ++k) {
      SCOPED_TRACE(k);
      int standing = 0, reserved = 0;
      for (int i = 0; i < CLevel_1_MG::kPlaces; ++i) {
        standing += chips.Place(i).mChip == &chips.Chip(k);
        reserved += chips.Place(i).mReserved == &chips.Chip(k);
      }
      EXPECT_EQ(standing, 1);
      EXPECT_EQ(reserved, chips.Chip(k).mProgress > 0.0f ? 1 : 0);
    }
  }
  static qvrmath::Vec3<float> ModelAt(const CLevel_1_MG& chips, int k) { return chips.Chip(k).mModel->GetPosition3D(); }
};

TEST_F(ChipsTest, StartsScrambledAndWaitsForItsStartAction) {
  auto chips = StartChips();
  // Chip k's home is place k; places 1 and 4, 2 and 0, 3 and 5 have changed chips.
  const int expected[CLevel_1_MG::kChips] = {2, 4, 0, 5, 1, 3};
  for (int k = 0; k < CLevel_1_MG::kChips; ++k) {
    SCOPED_TRACE(k);
    ASSERT_NE(chips->Chip(k).mModel, nullptr) << sGame->Log();
    ASSERT_NE(chips->Chip(k).mPickMesh, nullptr);
    EXPECT_EQ(chips->PlaceOfChip(k), expected[k]);
    EXPECT_EQ(ModelAt(*chips, k), chips->Place(expected[k]).mPosition);
    EXPECT_EQ(chips->Chip(k).mPickMesh->GetPosition3D(), chips->Place(expected[k]).mPosition);
    EXPECT_EQ(chips->Place(k).mPosition, chips->Chip(k).mHome);
  }
  EXPECT_EQ(chips->Place(6).mChip, nullptr);
  EXPECT_EQ(chips->Place(6).mPosition, (qvrmath::Vec3<float>{0.0f, 0.0f, 48.0f}));
  EXPECT_EQ(chips->GetHomeCount(), 0);
  const int name = chips->GetObjectIndex(L"Model_Name");
  ASSERT_GE(name, 0);
  EXPECT_EQ(chips->Objects()[name].mCustomRender, 1) << "the placeholder is drawn by the scene, which hides it";

  // Not started: a click moves nothing.
  EXPECT_EQ(chips->IsActive(), 0);
  ClickPlace(*chips, 0);
  Frames(*chips, 30);
  EXPECT_EQ(chips->PlaceOfChip(2), 0);
  chips->RunAction(L"a_start_mg_b1", 0, 0, -1);
  EXPECT_EQ(chips->IsActive(), 1);

  // Started before (the flag the scripts keep): active as soon as it starts.
  gCurrentUser.mGameProgress.SetValue(L"find", L"B1MGActiveNow", 1);
  chips->RunAction(L"a_back_start", 0, 0, -1);
  EXPECT_EQ(chips->IsActive(), 1);
  gCurrentUser.mGameProgress.SetValue(L"find", L"B1MGActiveNow", 3);
  chips->RunAction(L"a_back_start", 0, 0, -1);
  EXPECT_EQ(chips->IsActive(), 0);
}

TEST_F(ChipsTest, AClickSlidesAChipToItsFreeNeighbourInAThirdOfASecond) {
  auto chips = StartChips();
  chips->RunAction(L"a_start_mg_b1", 0, 0, -1);
  // Place 2's neighbours (1 and 5) are taken: its chip cannot move.
  ClickPlace(*chips, 2);
  EXPECT_FALSE(AnyChipSlides(*chips));
  // Place 0's chip (chip 2) slides to the free centre.
  ClickPlace(*chips, 0);
  const CLevel_1_MG::SChip& chip = chips->Chip(2);
  ASSERT_GT(chip.mProgress, 0.0f);
  EXPECT_EQ(chip.mTo, &chips->Place(6));
  EXPECT_EQ(chips->Place(6).mReserved, &chip) << "the destination is taken as the slide starts";
  Frames(*chips, 19);
  EXPECT_GT(chip.mProgress, 0.0f) << "still on its way after 19 frames";
  EXPECT_EQ(chips->PlaceOfChip(2), 0);
  Frame(*chips);
  EXPECT_EQ(chip.mProgress, 0.0f);
  EXPECT_EQ(chips->PlaceOfChip(2), 6);
  EXPECT_EQ(ModelAt(*chips, 2), chips->Place(6).mPosition) << "ends exactly on the place";
  EXPECT_EQ(chips->Place(6).mReserved, nullptr);
  EXPECT_EQ(chips->Place(0).mChip, nullptr);
  ExpectPlacesConsistent(*chips);
}

// Two chips clicked within a slide's time: the second finds the free place taken and stays,
// so no chip drops out of the place table and the game can still be won.
TEST_F(ChipsTest, TwoQuickClicksNeverSendTwoChipsToOnePlace) {
  auto chips = StartChips();
  chips->RunAction(L"a_start_mg_b1", 0, 0, -1);
  ClickPlace(*chips, 0);  // chip 2 to the centre
  Frames(*chips, 3);
  for (int p : {1, 3, 5}) {  // each has the centre as its only free neighbour
    SCOPED_TRACE(p);
    ClickPlace(*chips, p);
    EXPECT_EQ(chips->Place(p).mChip->mProgress, 0.0f);
  }
  Frames(*chips, 30);
  EXPECT_FALSE(AnyChipSlides(*chips));
  EXPECT_EQ(chips->PlaceOfChip(2), 6);
  ExpectPlacesConsistent(*chips);
  // The game goes on: from here the rest of the shortest solution wins it.
  for (size_t i = 1; i < std::size(kSolution); ++i) {
    ClickPlace(*chips, kSolution[i]);
    for (int f = 0; f < 60 && AnyChipSlides(*chips); ++f) Frame(*chips);
  }
  EXPECT_EQ(chips->GetHomeCount(), CLevel_1_MG::kChips);
  EXPECT_EQ(chips->Runs(L"a_Back_1_MG_complete"), 1);
}

// A chip clicked again while it slides gives its destination back and starts again from
// its old place; it never holds two places.
TEST_F(ChipsTest, AClickMidSlideRestartsFromTheOldPlace) {
  auto chips = StartChips();
  chips->RunAction(L"a_start_mg_b1", 0, 0, -1);
  ClickPlace(*chips, 0);
  Frames(*chips, 10);
  const CLevel_1_MG::SChip& chip = chips->Chip(2);
  ASSERT_GT(chip.mProgress, 0.4f);
  PointAt(ModelAt(*chips, 2));  // the chip where it is now, halfway
  Frame(*chips, true);
  EXPECT_LT(chip.mProgress, 0.001f);
  EXPECT_GT(chip.mProgress, 0.0f);
  EXPECT_EQ(chip.mFrom, &chips->Place(0));
  EXPECT_EQ(chip.mTo, &chips->Place(6));
  ExpectPlacesConsistent(*chips);
  Frame(*chips);
  const qvrmath::Vec3<float> a = chips->Place(0).mPosition, at = ModelAt(*chips, 2);
  EXPECT_NEAR(at.z, a.z + (48.0f - a.z) * 0.05f, 0.1f) << "back near its old place";
  Frames(*chips, 19);
  EXPECT_EQ(chips->PlaceOfChip(2), 6);
  EXPECT_EQ(ModelAt(*chips, 2), chips->Place(6).mPosition);
  ExpectPlacesConsistent(*chips);
  EXPECT_EQ(chips->GetHomeCount(), 0);
}

// The home count follows the chips exactly: a chip leaving its home and coming back
// counts once, and a win is reported once.
TEST_F(ChipsTest, WonOnceWhenEveryChipIsHome) {
  auto chips = StartChips();
  chips->RunAction(L"a_start_mg_b1", 0, 0, -1);
  Solve(*chips);
  for (int k = 0; k < CLevel_1_MG::kChips; ++k) EXPECT_EQ(ModelAt(*chips, k), chips->Chip(k).mHome) << k;
  EXPECT_EQ(chips->GetHomeCount(), CLevel_1_MG::kChips);
  EXPECT_EQ(chips->IsActive(), 0);
  EXPECT_EQ(gCurrentUser.mFinishedMiniGames, std::vector<std::wstring>{L"B1_MG"});
  EXPECT_EQ(chips->Runs(L"a_Back_1_MG_complete"), 1);
  Frames(*chips, 10);
  EXPECT_EQ(chips->Runs(L"a_Back_1_MG_complete"), 1);
}

}  // namespace
}  // namespace concretetest

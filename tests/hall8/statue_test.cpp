// The statue columns on their sample scene: the winning moves played with clicks, the rules
// of choosing and dropping (top parts only, never into the own or a full column, nothing
// while a part flies), the shadows, the fading part, and the skip's flight home.
#include "Hall8Fixture.h"

namespace hall8test {
namespace {

class StatueTest : public Hall8Fixture {};

TEST_F(StatueTest, TheWinningMovesStandEveryPartAtHomeAndReportOnce) {
  auto statue = StartStatue();
  EXPECT_EQ(statue->IsRunning(), 0);
  EXPECT_EQ(statue->HomeCount(), 0) << "no part starts at home";
  for (int p : {3, 9, 10}) EXPECT_EQ(statue->PartAt(p), CLevel_55_MG::kNone);
  EXPECT_FLOAT_EQ(statue->Part(3).mModel->GetAlpha(), 0.0f) << "part 3 waits for the start";
  statue->RunAction(L"a_start_mg_b55mg", 0, 0, -1);
  Frames(*statue, 30);
  EXPECT_FLOAT_EQ(statue->FadeIn(), 1.0f);
  SolveStatue(*statue);
  for (int k = 0; k < CLevel_55_MG::kParts; ++k) EXPECT_EQ(statue->PartAt(k), k);
  EXPECT_EQ(statue->HomeCount(), CLevel_55_MG::kParts);
  Frames(*statue, 10);
  EXPECT_EQ(statue->Runs(L"a_Back_55_MG_complete"), 1);
  EXPECT_TRUE(gCurrentUser.HasFinishedMiniGame(L"B55_MG"));
  EXPECT_EQ(statue->IsRunning(), 0);
  EXPECT_EQ(statue->IsSolved(), 1);
}

TEST_F(StatueTest, OnlyATopPartIsChosenAndItGoesOnlyOntoAnotherColumnWithRoom) {
  auto statue = StartStatue();
  statue->RunAction(L"a_start_mg_b55mg", 0, 0, -1);
  // Column 1's top part does not go back onto its own column.
  ClickStatuePlace(*statue, 4);
  ASSERT_EQ(statue->Selected(), 4);
  ClickStatuePlace(*statue, 3);
  EXPECT_FALSE(statue->AnyFlying());
  ClickStatuePlace(*statue, 4);
  ASSERT_EQ(statue->Selected(), CLevel_55_MG::kNone);
  // Column 0 is full: its lower parts cannot be chosen, its top part can.
  ClickStatuePlace(*statue, 1);
  EXPECT_EQ(statue->Selected(), CLevel_55_MG::kNone);
  ClickStatuePlace(*statue, 0);
  EXPECT_EQ(statue->Selected(), 0);
  ClickStatuePlace(*statue, 0);
  EXPECT_EQ(statue->Selected(), CLevel_55_MG::kNone) << "clicked again: let go";
  ClickStatuePlace(*statue, 0);
  ClickStatuePlace(*statue, 6);
  EXPECT_EQ(statue->Selected(), 6) << "another top part takes the choice";
  // Column 2's part cannot go onto full column 0, nor back onto its own column.
  ClickStatuePlace(*statue, 0);
  EXPECT_EQ(statue->Selected(), 0) << "a click on a full column's top chooses that part instead";
  ClickStatuePlace(*statue, 6);
  const int part = statue->PartAt(6);
  EXPECT_EQ(statue->FreeRow(2), CLevel_55_MG::kNone) << "column 2 is full";
  ClickStatuePlace(*statue, 3);
  ASSERT_TRUE(statue->AnyFlying()) << "onto column 1's free top place";
  // While it flies nothing is chosen or dropped.
  ClickStatuePlace(*statue, 0);
  ClickStatuePlace(*statue, 10);
  Frames(*statue, 30);
  EXPECT_EQ(statue->PartAt(3), part);
  EXPECT_EQ(statue->PartAt(6), CLevel_55_MG::kNone);
  EXPECT_EQ(statue->PartAt(10), CLevel_55_MG::kNone);
  EXPECT_EQ(statue->Selected(), CLevel_55_MG::kNone);
  EXPECT_EQ(statue->FreeRow(1), CLevel_55_MG::kNone);
  EXPECT_EQ(statue->FreeRow(2), 0);
}

TEST_F(StatueTest, AHopRisesOverTheColumnsAndLandsInAThirdOfASecond) {
  auto statue = StartStatue();
  statue->RunAction(L"a_start_mg_b55mg", 0, 0, -1);
  const CLevel_55_MG::SPart& part = statue->Part(statue->PartAt(6));
  ClickStatuePlace(*statue, 6);
  ClickStatuePlace(*statue, 3);
  Frames(*statue, 9);  // half-way
  const auto from = statue->Place(6).mPosition, to = statue->Place(3).mPosition;
  EXPECT_GT(part.mModel->GetPosition3D().z, std::max(from.z, to.z)) << "the arc goes up";
  EXPECT_NEAR(part.mModel->GetPosition3D().x, (from.x + to.x) / 2.0f, 15.0f);
  Frames(*statue, 12);
  EXPECT_FALSE(statue->AnyFlying());
  EXPECT_FLOAT_EQ(part.mModel->GetPosition3D().x, to.x);
  EXPECT_FLOAT_EQ(part.mColumnShadow->GetPosition3D().z, to.z);
}

TEST_F(StatueTest, ThePostsUpperPartsShowNoShadowAndItsBottomOneThePostShadow) {
  auto statue = StartStatue();
  statue->RunAction(L"a_start_mg_b55mg", 0, 0, -1);
  Frame(*statue);
  const CLevel_55_MG::SPart& bottom = statue->Part(statue->PartAt(11));
  EXPECT_EQ(bottom.mPostShadowShown, 1);
  EXPECT_EQ(bottom.mColumnShadowShown, 0);
  MovePart(*statue, 0, 3);
  const CLevel_55_MG::SPart& upper = statue->Part(statue->PartAt(10));
  EXPECT_EQ(upper.mPostShadowShown, 0);
  EXPECT_EQ(upper.mColumnShadowShown, 0);
  EXPECT_FLOAT_EQ(upper.mShadowAlpha, 0.0f);
  const CLevel_55_MG::SPart& column = statue->Part(statue->PartAt(1));
  EXPECT_EQ(column.mColumnShadowShown, 1);
  EXPECT_EQ(column.mPostShadowShown, 0);
}

TEST_F(StatueTest, ASkipFliesEveryPartHomeAtOnceAndCompletesWhenTheLastLands) {
  auto statue = StartStatue();
  statue->RunAction(L"a_start_mg_b55mg", 0, 0, -1);
  MovePart(*statue, 0, 1);
  ClickStatuePlace(*statue, 6);  // a part chosen when the skip comes
  statue->RunAction(L"a_skip", 0, 0, -1);
  EXPECT_EQ(statue->IsRunning(), 0);
  EXPECT_TRUE(gCurrentUser.HasFinishedMiniGame(L"B55_MG"));
  EXPECT_EQ(statue->Selected(), CLevel_55_MG::kNone);
  Frame(*statue);
  int flying = 0;
  for (int k = 0; k < CLevel_55_MG::kParts; ++k) flying += statue->Part(k).mFlight > 0.0f;
  EXPECT_EQ(flying, CLevel_55_MG::kParts) << "all at once";
  statue->RunAction(L"a_skip", 0, 0, -1);  // a second skip changes nothing
  EXPECT_TRUE(StepUntil(*statue, kDt, 60, [&] { return statue->IsSkipping() == 0; }));
  for (int k = 0; k < CLevel_55_MG::kParts; ++k) {
    EXPECT_EQ(statue->PartAt(k), k);
    EXPECT_FLOAT_EQ(statue->Part(k).mModel->GetPosition3D().z, statue->Place(k).mPosition.z);
  }
  for (int p = 9; p < CLevel_55_MG::kPlaces; ++p) EXPECT_EQ(statue->PartAt(p), CLevel_55_MG::kNone);
  Frames(*statue, 5);
  EXPECT_EQ(statue->Runs(L"a_Back_55_MG_complete"), 1);
  EXPECT_EQ(statue->IsSolved(), 1);
}

TEST_F(StatueTest, TheProgressFlagStartsItRunningOrSolved) {
  gCurrentUser.mGameProgress.SetValue(L"find", L"B55MG_ActiveNow", 1);
  auto statue = StartStatue();
  EXPECT_EQ(statue->IsRunning(), 1);
  EXPECT_FLOAT_EQ(statue->FadeIn(), 1.0f);
  gCurrentUser.mGameProgress.SetValue(L"find", L"B55MG_ActiveNow", 3);
  statue->RunAction(L"a_back_start", 0, 0, -1);
  EXPECT_EQ(statue->IsRunning(), 0);
  EXPECT_EQ(statue->IsSolved(), 1);
  for (int k = 0; k < CLevel_55_MG::kParts; ++k) EXPECT_EQ(statue->PartAt(k), k);
  // Without the flag a restart lays the jumble out again.
  gCurrentUser.mGameProgress.SetValue(L"find", L"B55MG_ActiveNow", 0);
  statue->RunAction(L"a_back_start", 0, 0, -1);
  EXPECT_EQ(statue->IsSolved(), 0);
  EXPECT_EQ(statue->HomeCount(), 0);
}

}  // namespace
}  // namespace hall8test

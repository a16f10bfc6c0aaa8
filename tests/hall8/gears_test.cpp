// The gear wall on its sample scene: the winning drags, the rooms that send a gear back until
// its neighbours allow it, gears taken off an axle, the skip's flight and the flags that
// start it won or spin the train.
#include "Hall8Fixture.h"

namespace hall8test {
namespace {

class GearsTest : public Hall8Fixture {
 protected:
  std::unique_ptr<CRecorded<CLevel_52_MG>> StartPlaying() {
    auto gears = StartGears();
    gears->RunAction(L"a_B52_MG_start_game", 0, 0, -1);
    Frame(*gears);
    return gears;
  }
};

TEST_F(GearsTest, TheWinningDragsHangEveryGearAndReportOnce) {
  auto gears = StartGears();
  EXPECT_EQ(gears->IsActive(), 0);
  EXPECT_EQ(gears->Gear(5).mPlaced, 1) << "gear 6 hangs on axle 1 from the start";
  EXPECT_EQ(gears->Axle(0).mGear, 5);
  gears->RunAction(L"a_B52_MG_start_game", 0, 0, -1);
  SolveGears(*gears);
  EXPECT_TRUE(gears->AllGearsPlaced());
  EXPECT_EQ(gears->IsWon(), 1);
  for (int a = 0; a < CLevel_52_MG::kGears; ++a) {
    const int g = gears->Axle(a).mGear;
    ASSERT_GE(g, 0) << "axle " << a;
    EXPECT_EQ(gears->Axle(a).mRequired, gears->Gear(g).mSize) << "axle " << a;
    EXPECT_FLOAT_EQ(gears->Gear(g).mHanging->GetPosition3D().x, gears->AxlePosition(a).x);
  }
  Frames(*gears, 10);
  EXPECT_EQ(gears->Runs(L"a_Back_52_MG_complete"), 1);
  EXPECT_TRUE(gCurrentUser.HasFinishedMiniGame(L"B52_MG"));
}

TEST_F(GearsTest, AGearThatDoesNotFitOrMissesAFreeAxleFliesBack) {
  auto gears = StartPlaying();
  const auto lying = [&](int g) { return gears->Gear(g).mLyingShown == 1 && gears->Gear(g).mPlaced == 0; };
  // Near the axle that holds gear 6: back to the table.
  HangGear(*gears, 0, 0);
  EXPECT_TRUE(lying(0));
  EXPECT_FLOAT_EQ(gears->Gear(0).mHanging->GetPosition3D().x, TablePlace(*gears, 0).x);
  // Let go between the axles: back.
  Drag(*gears, TablePlace(*gears, 7), {-250.0f, 0.0f, 250.0f});
  EXPECT_TRUE(lying(7));
  // Gear 2 fits axle 3 (not its own); with it there axle 4's room shrinks below gear 8.
  HangGear(*gears, 1, 2);
  ASSERT_EQ(gears->Axle(2).mGear, 1);
  EXPECT_EQ(gears->Axle(3).mRoom, 38);
  HangGear(*gears, 7, 3);
  EXPECT_TRUE(lying(7)) << "too big for axle 4 beside a 94 on axle 3";
  EXPECT_EQ(gears->Axle(3).mEmpty, 1);
  // Taken off its axle, gear 2 frees axle 4's room at once.
  qvrcore::CInputSystem* in = gInputSystem;
  PointAt(gears->AxlePosition(2));
  in->InputWindowProc(nullptr, WM_LBUTTONDOWN, 0, 0);
  in->Update();
  gears->UpdateGame(kDt, gMouseCursor);
  EXPECT_EQ(gears->HoldMode(), CLevel_52_MG::kFromAxle);
  EXPECT_EQ(gears->Axle(3).mRoom, 54);
  in->InputWindowProc(nullptr, WM_LBUTTONUP, 0, 0);
  in->Update();
  gears->UpdateGame(kDt, gMouseCursor);
  StepUntil(*gears, kDt, 60, [&] { return !gears->IsReturning(); });
  EXPECT_EQ(gears->Axle(2).mGear, 1) << "let go by its own axle: it goes back there";
  EXPECT_EQ(gears->Axle(2).mHungSize, 94);
  EXPECT_EQ(gears->Axle(3).mRoom, 38);
  // Let go on any table place, it goes to its own and frees the axle.
  Drag(*gears, gears->AxlePosition(2), TablePlace(*gears, 4));
  EXPECT_TRUE(lying(1));
  EXPECT_FLOAT_EQ(gears->Gear(1).mHanging->GetPosition3D().x, TablePlace(*gears, 1).x);
  EXPECT_EQ(gears->Axle(2).mEmpty, 1);
  EXPECT_EQ(gears->Axle(2).mGear, -1);
  EXPECT_EQ(gears->Axle(3).mRoom, 54);
  // Now gear 8 fits axle 4.
  HangGear(*gears, 7, 3);
  EXPECT_EQ(gears->Axle(3).mGear, 7);
  EXPECT_EQ(gears->IsHeld(), 0);
}

TEST_F(GearsTest, TheClickThatStartsTheGameIsNotAMove) {
  auto gears = StartGears();
  gears->RunAction(L"a_B52_MG_start_game", 0, 0, -1);
  PointAt(TablePlace(*gears, 0));
  Step(*gears, kDt, true);
  EXPECT_EQ(gears->IsHeld(), 0);
  Step(*gears, kDt, true);
  EXPECT_EQ(gears->IsHeld(), 1) << "the next press takes the gear";
}

TEST_F(GearsTest, ASkipFliesEveryGearToItsAxleInHalfASecondThenReportsTheWin) {
  for (bool holding : {false, true}) {
    SCOPED_TRACE(holding ? "a gear in the hand" : "nothing in the hand");
    gCurrentUser.mFinishedMiniGames.clear();
    auto gears = StartPlaying();
    HangGear(*gears, 2, 6);
    if (holding) {
      PointAt(TablePlace(*gears, 4));
      gInputSystem->InputWindowProc(nullptr, WM_LBUTTONDOWN, 0, 0);
      Frame(*gears);
      ASSERT_EQ(gears->IsHeld(), 1);
      gInputSystem->InputWindowProc(nullptr, WM_LBUTTONUP, 0, 0);
    }
    gears->RunAction(L"a_skip", 0, 0, -1);
    EXPECT_TRUE(gCurrentUser.HasFinishedMiniGame(L"B52_MG"));
    Frames(*gears, 16);  // a quarter of a second: on the way
    EXPECT_EQ(gears->IsSkipping(), 1);
    EXPECT_EQ(gears->Runs(L"a_Back_52_MG_complete"), 0);
    Frames(*gears, 20);
    EXPECT_EQ(gears->IsSkipping(), 0);
    EXPECT_EQ(gears->IsHeld(), 0);
    for (int g = 0; g < CLevel_52_MG::kGears; ++g) {
      const int a = CLevel_52_MG::SolutionAxle(g);
      EXPECT_EQ(gears->Axle(a).mGear, g);
      EXPECT_FLOAT_EQ(gears->Gear(g).mHanging->GetPosition3D().z, gears->AxlePosition(a).z);
    }
    gears->RunAction(L"a_skip", 0, 0, -1);
    Frames(*gears, 40);
    EXPECT_EQ(gears->Runs(L"a_Back_52_MG_complete"), 1);
  }
}

// The start's block on input also marks the win as reported: a skip right after the start
// must still complete.
TEST_F(GearsTest, ASkipInTheStartsOwnFrameStillCompletes) {
  auto gears = StartGears();
  gears->RunAction(L"a_B52_MG_start_game", 0, 0, -1);
  gears->RunAction(L"a_skip", 0, 0, -1);
  EXPECT_TRUE(StepUntil(*gears, kDt, 60, [&] { return gears->IsSkipping() == 0; }));
  Frames(*gears, 2);
  EXPECT_EQ(gears->Runs(L"a_Back_52_MG_complete"), 1);
}

TEST_F(GearsTest, TheHandleFlagStartsItWonAndTheOpenMechanismSpinsTheGears) {
  gCurrentUser.mGameProgress.SetValue(L"mouse", L"B52MGRuchka", 1);
  auto gears = StartGears();
  EXPECT_EQ(gears->IsWon(), 1);
  EXPECT_EQ(gears->HandleTaken(), 1);
  Frames(*gears, 10);
  EXPECT_EQ(gears->Runs(L"a_Back_52_MG_complete"), 0) << "already reported";
  gCurrentUser.mGameProgress.SetValue(L"mouse", L"B52MGRuchka", 0);
  // The handle is forgotten only when the scene is loaded again, not on a restart.
  gears->RunAction(L"a_back_start", 0, 0, -1);
  EXPECT_EQ(gears->HandleTaken(), 1);
  gears->Load(1);
  EXPECT_EQ(gears->HandleTaken(), 0);
  // Won by play, the train spins only once the episode opens the mechanism.
  auto played = StartGears();
  played->RunAction(L"a_B52_MG_start_game", 0, 0, -1);
  SolveGears(*played);
  Frames(*played, 5);
  const float before = played->Gear(6).mHanging->GetAngleY();
  Frames(*played, 5);
  EXPECT_FLOAT_EQ(played->Gear(6).mHanging->GetAngleY(), before);
  gCurrentUser.mGameProgress.SetValue(L"find", L"B52MGOpenGame", 1);
  Frames(*played, 6);  // a tenth of a second
  EXPECT_NEAR(played->Gear(6).mHanging->GetAngleY() - before, -3.14159265f / 4.0f, 1e-3f);
}

}  // namespace
}  // namespace hall8test

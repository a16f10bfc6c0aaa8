// The eighth hall of games in the running game, reached at its story step as a saved game
// there resumes: the hall's first door opens the chip board, solved with clicks on its chips
// and fields (or skipped with the panel's skip button); back in the hall the second door has
// opened, and leads to the statue columns, played with clicks on the columns' places (or
// skipped: the parts fly home); back in the hall the third door has opened, and leads to the
// gear wall, played with drags from the table onto the axles (or skipped: the gears fly to
// their axles). The hall's last game done, its episode ends and the story goes on.
#include <gtest/gtest.h>

#include "AppSetting.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/Camera.h"
#include "qvrgame/GUIBaseObject.h"
#include "qvrgame/StaticObject3D.h"
#include "Game.h"
#include "Interface/GamePanel.h"
#include "Levels/BaseLevel.h"
#include "Levels/Level_38_MG22.h"
#include "Levels/Level_52_MG.h"
#include "Levels/Level_55_MG.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Profiles/UserInfo.h"
#include "HallPlay.h"
#include "MenuPlay.h"
#include "ScenePlay.h"
#include "support/GameHarness.h"

namespace {

using e2e::ClickAt;
using e2e::FramesUntil;
using e2e::StoryBack;
using e2e::StoryPlays;

class Hall8Play : public e2e::PlayedOrSkippedHall {
 protected:
  Hall8Play() : PlayedOrSkippedHall(L"Back_Hall_8.xml") {}
};

TEST_P(Hall8Play, EachDoorLeadsToItsGameAndTheLastEndsTheHall) {
  const bool skip = GetParam();
  ASSERT_NO_FATAL_FAILURE(e2e::ResumeSavedGame(mGame, L"s_hall_8_init"));
  const int errorsBefore = mGame.ErrorEntries();

  // The second door is shut until the first game is done.
  ASSERT_TRUE(FramesUntil(mGame, [] { return StoryPlays(L"Back_Hall_8.xml") && StoryBack()->IsIdle(); })) << mGame.Log();
  EXPECT_FALSE(e2e::ScreenPointOf(*StoryBack(), L"TDoor_2").has_value());
  auto* board = EnterThrough<CLevel_38_MG22>(L"TDoor_1", L"Back_38_MG22.xml");
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(board->IsActive(), 1) << "its first look starts it";
  if (skip) {
    ASSERT_NO_FATAL_FAILURE(Skip());
  } else {
    const std::pair<int, int> moves[] = {{13, 0}, {9, 13}, {5, 9},   {6, 12},  {7, 8},  {0, 7},  {1, 6},  {2, 5},
                                         {3, 4},  {12, 3}, {13, 2},  {14, 1},  {15, 0}, {8, 15}, {9, 14}, {10, 13},
                                         {0, 10}, {4, 12}, {5, 0},   {6, 9},   {0, 6},  {12, 5}};
    for (const auto& [from, to] : moves) {
      SCOPED_TRACE(testing::Message() << from << " -> " << to);
      ClickScene(board->Field(from).mPosition);
      ASSERT_EQ(board->Selected(), from);
      ClickScene(board->Field(to).mPosition);
      ASSERT_TRUE(FramesUntil(mGame, [&] { return board->Field(to).mChip != nullptr || board->IsActive() == 0; }, 2.0f));
    }
  }

  // Back in the hall the second door has opened.
  auto* statue = EnterThrough<CLevel_55_MG>(L"TDoor_2", L"Back_55_MG.xml");
  ASSERT_NE(statue, nullptr);
  EXPECT_TRUE(gCurrentUser.HasFinishedMiniGame(L"B38_MG22"));
  EXPECT_EQ(board->IsActive(), 0);
  ASSERT_EQ(statue->IsRunning(), 1) << "its first look starts it";
  if (skip) {
    ASSERT_NO_FATAL_FAILURE(Skip());
  } else {
    // Each move: a column's top part, then the free place on top of another column.
    const std::pair<int, int> moves[] = {{0, 1}, {2, 0}, {3, 2}, {0, 3}, {0, 3}, {0, 3}, {2, 0}, {2, 0}, {2, 0},
                                         {1, 2}, {1, 2}, {0, 2}, {1, 0}, {2, 1}, {3, 1}, {3, 2}, {3, 1}};
    for (const auto& [a, b] : moves) {
      SCOPED_TRACE(testing::Message() << a << " -> " << b);
      int top = a * CLevel_55_MG::kRows;
      while (statue->PartAt(top) == CLevel_55_MG::kNone) ++top;
      ClickScene(statue->Place(top).mPosition);
      ASSERT_EQ(statue->Selected(), top);
      const int to = b * CLevel_55_MG::kRows + statue->FreeRow(b);
      ClickScene(statue->Place(to).mPosition);
      ASSERT_TRUE(FramesUntil(mGame, [&] { return statue->PartAt(to) != CLevel_55_MG::kNone || !statue->IsRunning(); }, 2.0f));
    }
  }

  // Back in the hall the third door has opened.
  ASSERT_TRUE(FramesUntil(mGame, [] { return StoryPlays(L"Back_Hall_8.xml") && StoryBack()->IsIdle(); })) << mGame.Log();
  EXPECT_TRUE(gCurrentUser.HasFinishedMiniGame(L"B55_MG"));
  EXPECT_EQ(statue->IsSolved(), 1);
  EXPECT_EQ(gCurrentUser.mGameProgress.GetValue(L"find", L"B55MG_ActiveNow"), 3) << "a later visit shows it solved";
  EXPECT_FALSE(e2e::ScreenPointOf(*StoryBack(), L"TDoor_2").has_value()) << "a done game's door stays shut";
  auto* gears = EnterThrough<CLevel_52_MG>(L"TDoor_3", L"Back_52_MG.xml");
  ASSERT_NE(gears, nullptr);
  ASSERT_EQ(gears->IsActive(), 1) << "its first look starts it";
  if (skip) {
    ASSERT_NO_FATAL_FAILURE(Skip());
  } else {
    // Each gear (from 0) from its table place onto its axle, in an order the rooms allow.
    const std::pair<int, int> drags[] = {{0, 5}, {1, 1}, {2, 6}, {3, 2}, {4, 4}, {6, 7}, {7, 3}};
    for (const auto& [g, a] : drags) {
      SCOPED_TRACE(testing::Message() << "gear " << g << " onto axle " << a);
      ASSERT_NO_FATAL_FAILURE(e2e::DragScene(mGame, gears->Gear(g).mPickMesh->GetPosition3D(), gears->AxlePosition(a), 8, 1));
      ASSERT_TRUE(FramesUntil(mGame, [&] { return !gears->IsReturning(); }, 2.0f));
      ASSERT_EQ(gears->Axle(a).mGear, g);
    }
  }

  // The hall's last game done: its episode ends and the story leaves the hall's step.
  const int hallStep = gLogic->FindStep(L"s_hall_8");
  ASSERT_TRUE(FramesUntil(mGame, [&] { return gLogic->GetStepIndex() != hallStep || gCurrentState != kStatePlay; }, 15.0f))
      << mGame.Log();
  EXPECT_EQ(gears->IsWon(), 1);
  EXPECT_TRUE(gCurrentUser.HasFinishedMiniGame(L"B52_MG"));
  EXPECT_NE(gears->Gear(6).mHanging->GetAngleY(), 0.0f) << "the opened mechanism spun the gears";
  EXPECT_EQ(mGame.ErrorEntries(), errorsBefore) << mGame.Log();
  ASSERT_TRUE(mGame.CloseWindow());
  mGame.Finish();
}

INSTANTIATE_TEST_SUITE_P(PlayedOrSkipped, Hall8Play, ::testing::Bool(), e2e::PlayedOrSkippedName);

}  // namespace

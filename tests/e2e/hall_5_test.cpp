// The fifth hall of games in the running game, reached at its story step as a saved game
// there resumes: the games table opens the nardi board over the hall, whose stones are carried
// to their points with clicks (or skipped with the panel's skip button); back in the hall the
// easel's chains have come off, and it leads to the picture puzzle, its pieces swapped home
// with clicks (or skipped); then the water board leads to the levers and streams, its seven
// levers moved until every stream stops (or skipped). The third done, the hall's episode ends
// and the story goes on.
#include <gtest/gtest.h>

#include "AppSetting.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/Camera.h"
#include "qvrgame/GUIBaseObject.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "Game.h"
#include "Interface/GamePanel.h"
#include "Levels/BaseLevel.h"
#include "Levels/BaseRegion.h"
#include "Levels/ConcreteScene.h"
#include "Levels/Level_32_MG21.h"
#include "Levels/Level_Puzzles_100.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Profiles/UserInfo.h"
#include "Regions/Region_10_1nardi.h"
#include "HallPlay.h"
#include "MenuPlay.h"
#include "ScenePlay.h"
#include "support/GameHarness.h"

namespace {

using e2e::ClickAt;
using e2e::FramesUntil;
using e2e::StoryBack;
using e2e::StoryPlays;

int Flag(const wchar_t* name) { return gCurrentUser.mGameProgress.GetValue(L"find", name); }

bool Shown(CBaseBack& back, const wchar_t* name) { return back.Objects()[back.GetObjectIndex(name)].mVisible != 0; }

class Hall5Play : public e2e::PlayedOrSkippedHall {
 protected:
  Hall5Play() : PlayedOrSkippedHall(L"Back_Hall_5.xml") {}
};

TEST_P(Hall5Play, EachGameOpensTheNextAndTheLastEndsTheHall) {
  const bool skip = GetParam();
  ASSERT_NO_FATAL_FAILURE(e2e::ResumeSavedGame(mGame, L"s_hall_5_init"));
  const int errorsBefore = mGame.ErrorEntries();

  // The easel and the water board are chained until the games before them are done.
  ASSERT_TRUE(FramesUntil(mGame, [] { return StoryPlays(L"Back_Hall_5.xml") && StoryBack()->IsIdle(); })) << mGame.Log();
  CBaseLevel& hall = *StoryBack();
  EXPECT_TRUE(Shown(hall, L"Seal_2"));
  EXPECT_TRUE(Shown(hall, L"Seal_3"));
  EXPECT_FALSE(e2e::ScreenPointOf(hall, L"TEasel_100").has_value());
  EXPECT_FALSE(e2e::ScreenPointOf(hall, L"TBoard_32").has_value());

  // The nardi board, over the hall.
  e2e::ClickOn(mGame, hall, L"TTable_10");
  ASSERT_TRUE(FramesUntil(mGame, [&] { return hall.GetOpenRegion() && hall.GetOpenRegion()->IsIdle(); }, 5.0f)) << mGame.Log();
  auto* board = dynamic_cast<CRegion_10_1nardi*>(hall.GetOpenRegion());
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(board->IsActive()) << "playable as it opens";
  ASSERT_TRUE(FramesUntil(mGame, [&] { return board->GetOpenState() == CBaseRegion::kOpen; }, 2.0f));
  EXPECT_EQ(gGamePanel->GetSceneMode(), CGamePanel::kModeMiniGame);
  if (skip) {
    ASSERT_NO_FATAL_FAILURE(Skip());
  } else {
    const int moves[][2] = {{0, 11}, {1, 0}, {7, 6}, {4, 23}, {2, 3}, {5, 14}, {6, 13}, {3, 22}};
    for (const auto& move : moves) {
      SCOPED_TRACE(move[0]);
      ClickRegionPick(board->Point(board->Piece(move[0]).mPoint).mPick);
      ASSERT_TRUE(board->Piece(move[0]).mCarried);
      ClickRegionPick(board->Point(move[1]).mPick);
      ASSERT_EQ(board->Piece(move[0]).mPoint, move[1]);
    }
  }
  ASSERT_NO_FATAL_FAILURE(BackInHall(10.0f));
  for (int i = 0; i < CRegion_10_1nardi::kPieces; ++i) EXPECT_TRUE(board->Piece(i).mDone) << i;
  EXPECT_EQ(Flag(L"h5_done_1"), 1);
  EXPECT_FALSE(Shown(hall, L"Seal_2"));
  EXPECT_TRUE(Shown(hall, L"Seal_3"));

  // The picture puzzle, showing the lighthouse.
  e2e::ClickOn(mGame, hall, L"TEasel_100");
  ASSERT_TRUE(FramesUntil(mGame, [] { return StoryPlays(L"MG_Puzzles_100.xml") && StoryBack()->IsIdle(); })) << mGame.Log();
  auto* puzzle = dynamic_cast<CLevel_Puzzles_100*>(StoryBack());
  ASSERT_NE(puzzle, nullptr);
  ASSERT_TRUE(FramesUntil(mGame, [&] { return puzzle->IsActive() != 0; }, 1.0f));
  EXPECT_EQ(puzzle->PictureNumber(), 2);
  if (skip) {
    ASSERT_NO_FATAL_FAILURE(Skip());
  } else {
    const int pairs[][2] = {{0, 3},   {1, 5},   {2, 22},  {6, 11},  {7, 13},  {8, 12},  {9, 10},
                            {14, 20}, {15, 24}, {17, 23}, {19, 4},  {16, 27}, {18, 25}, {21, 26}};
    for (const auto& pair : pairs) {
      SCOPED_TRACE(pair[0]);
      ClickScene(puzzle->Piece(pair[0]).mModel->GetPosition3D());
      ClickScene(puzzle->Piece(pair[1]).mModel->GetPosition3D());
      ASSERT_TRUE(FramesUntil(mGame, [&] { return !puzzle->Piece(pair[0]).mFlying && !puzzle->Piece(pair[1]).mFlying; }, 2.0f));
      EXPECT_FALSE(puzzle->Piece(pair[0]).mLoose);
    }
  }
  ASSERT_NO_FATAL_FAILURE(BackInHall(10.0f));
  EXPECT_EQ(puzzle->HomeCount(), CLevel_Puzzles_100::kPieces);
  EXPECT_EQ(Flag(L"h5_done_2"), 1);
  EXPECT_FALSE(Shown(hall, L"Seal_3"));

  // The levers and streams.
  e2e::ClickOn(mGame, hall, L"TBoard_32");
  ASSERT_TRUE(FramesUntil(mGame, [] { return StoryPlays(L"Back_32_MG21.xml") && StoryBack()->IsIdle(); })) << mGame.Log();
  auto* streams = dynamic_cast<CLevel_32_MG21*>(StoryBack());
  ASSERT_NE(streams, nullptr);
  ASSERT_TRUE(FramesUntil(mGame, [&] { return streams->IsPlaying() != 0; }, 1.0f));
  EXPECT_TRUE(Shown(*streams, L"A_dim_effect_01")) << "the spray shows as the game starts";
  if (skip) {
    ASSERT_NO_FATAL_FAILURE(Skip());
    EXPECT_TRUE(gCurrentUser.HasFinishedMiniGame(L"B32_MG21"));
  } else {
    for (int n : {1, 4, 6, 7, 9, 11, 12}) {
      SCOPED_TRACE(n);
      ClickScene(streams->Tap(n).mPickClosed->GetPosition3D());
      EXPECT_TRUE(streams->Tap(n).mOpen);
      EXPECT_TRUE(Shown(*streams, (L"S_Klyuch" + std::to_wstring(n + 1) + L"P5").c_str())) << "the lever shows down";
      ASSERT_TRUE(FramesUntil(mGame, [&] { return !streams->IsLeverMoving() || !streams->IsPlaying(); }, 2.0f));
    }
    for (int k = 1; k <= CLevel_32_MG21::kStreams; ++k) EXPECT_FALSE(Shown(*streams, concrete::NumberedName(L"A_Strua_", k).c_str())) << k;
  }

  // The hall's last game done: its episode ends and the story leaves the hall's step.
  const int hallStep = gLogic->FindStep(L"s_hall_5");
  ASSERT_TRUE(FramesUntil(mGame, [&] { return gLogic->GetStepIndex() != hallStep || gCurrentState != kStatePlay; }, 15.0f))
      << mGame.Log();
  EXPECT_TRUE(gCurrentUser.HasFinishedMiniGame(L"B32_MG21"));
  EXPECT_EQ(mGame.ErrorEntries(), errorsBefore) << mGame.Log();
  ASSERT_TRUE(mGame.CloseWindow());
  mGame.Finish();
}

INSTANTIATE_TEST_SUITE_P(PlayedOrSkipped, Hall5Play, ::testing::Bool(), e2e::PlayedOrSkippedName);

}  // namespace

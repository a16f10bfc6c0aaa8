// The sixth hall of games in the running game, reached at its story step as a saved game
// there resumes: the hall's first arch opens the tile boards, mended with clicks on their
// tiles and buttons (or skipped with the panel's skip button); back in the hall the second
// arch has opened, to the mosaic, laid with clicks on heaps and scales (or skipped); then the
// third, to the part fitting, played by carrying each part to its place (or skipped). The
// hall's last game done, its episode ends and the story goes on.
#include <gtest/gtest.h>

#include "AppSetting.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/Camera.h"
#include "qvrgame/GUIBaseObject.h"
#include "qvrgame/StaticObject3D.h"
#include "Game.h"
#include "Interface/GamePanel.h"
#include "Levels/BaseLevel.h"
#include "Levels/ConcreteScene.h"
#include "Levels/Level_30_MG20.h"
#include "Levels/Level_40_MG25.h"
#include "Levels/Level_9_MG.h"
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

class Hall6Play : public e2e::PlayedOrSkippedHall {
 protected:
  Hall6Play() : PlayedOrSkippedHall(L"Back_Hall_6.xml") {}
  static bool BoardsSettled(const CLevel_9_MG& boards) {
    for (int k = 0; k < CLevel_9_MG::kBoards; ++k) {
      if (boards.Board(k).Moving()) return false;
    }
    return true;
  }
  // Every board mended with clicks on two tiles at a time, then the boards taken home with
  // the buttons of places (0 2), (1 3), (0 1) and (2 3).
  void PlayBoards(CLevel_9_MG& boards) {
    for (int k = 0; k < CLevel_9_MG::kBoards; ++k) {
      for (int guard = 0; guard < 12; ++guard) {
        const auto& parts = boards.Board(k).mParts;
        int i = 0;
        while (i < CLevel_9_MG::kTiles && parts[i]->mCurrent == parts[i]->mHome) ++i;
        if (i == CLevel_9_MG::kTiles) break;
        int j = 0;
        while (parts[j]->mCurrent != parts[i]->mHome) ++j;
        ClickScene(parts[i]->GetPosition());
        ClickScene(parts[j]->GetPosition());
        ASSERT_TRUE(FramesUntil(mGame, [&] { return BoardsSettled(boards); }, 2.0f));
      }
    }
    for (int b : {2, 0, 3, 1}) {
      ClickScene(boards.Button(b).mModel->GetPosition3D());
      ASSERT_TRUE(FramesUntil(mGame, [&] { return BoardsSettled(boards); }, 2.0f));
    }
  }
  // Each colour taken from its heap and laid on every scale that wants it.
  void PlayMosaic(CLevel_30_MG20& mosaic) {
    for (int c = 0; c < CLevel_30_MG20::kColours; ++c) {
      ClickScene(mosaic.Heap(c).mPick->GetPosition3D());
      ASSERT_EQ(mosaic.Held(), c);
      for (int i = 0; i < CLevel_30_MG20::kCells; ++i) {
        if (mosaic.Cell(i).mExpected == c) ClickScene(mosaic.Cell(i).mPick->GetPosition3D());
      }
      ASSERT_EQ(mosaic.Held(), -1);
    }
  }
  // Each part taken and clicked onto its place, in an order its places allow.
  void PlayParts(CLevel_40_MG25& parts) {
    for (int place : {3, 4, 5, 6, 7, 8, 1, 0, 2, 9, 10}) {
      SCOPED_TRACE(place);
      ClickScene(parts.Board().mTake[place]->GetPosition3D());
      ASSERT_EQ(parts.Board().mHeld, place);
      ClickScene(parts.Board().mFit[place]->GetPosition3D());
      if (place == 10) break;  // the last landing ends the game and leaves the scene
      ASSERT_TRUE(FramesUntil(mGame, [&] { return parts.Board().mState[place] == CLevel_40_MG25::kFilled; }, 2.0f));
      // The story keeps the fitted part, so a later visit rebuilds it.
      EXPECT_EQ(gCurrentUser.mGameProgress.GetValue(L"find", concrete::NumberedName(L"B40_MG25_apply_part_", place + 1)), 3);
    }
  }
};

TEST_P(Hall6Play, EachArchLeadsToItsGameAndTheLastEndsTheHall) {
  const bool skip = GetParam();
  ASSERT_NO_FATAL_FAILURE(e2e::ResumeSavedGame(mGame, L"s_hall_6_init"));
  const int errorsBefore = mGame.ErrorEntries();

  ASSERT_TRUE(FramesUntil(mGame, [] { return StoryPlays(L"Back_Hall_6.xml") && StoryBack()->IsIdle(); })) << mGame.Log();
  EXPECT_FALSE(e2e::ScreenPointOf(*StoryBack(), L"TDoor_2").has_value()) << "barred until the first game is done";
  auto* boards = EnterThrough<CLevel_9_MG>(L"TDoor_1", L"Back_9_MG.xml");
  ASSERT_NE(boards, nullptr);
  ASSERT_EQ(boards->GetState(), CLevel_9_MG::kPlaying) << "its entry starts it";
  if (skip) {
    ASSERT_NO_FATAL_FAILURE(Skip());
  } else {
    ASSERT_NO_FATAL_FAILURE(PlayBoards(*boards));
  }

  // The boards solve themselves (or were solved), then back to the hall: the second arch.
  auto* mosaic = EnterThrough<CLevel_30_MG20>(L"TDoor_2", L"Back_30_MG20.xml");
  ASSERT_NE(mosaic, nullptr);
  EXPECT_EQ(boards->GetState(), CLevel_9_MG::kDone);
  EXPECT_TRUE(gCurrentUser.HasFinishedMiniGame(L"B9_MG"));
  ASSERT_EQ(mosaic->IsActive(), 1) << "its entry starts it";
  if (skip) {
    ASSERT_NO_FATAL_FAILURE(Skip());
  } else {
    ASSERT_NO_FATAL_FAILURE(PlayMosaic(*mosaic));
  }

  auto* parts = EnterThrough<CLevel_40_MG25>(L"TDoor_3", L"Back_40_MG25.xml");
  ASSERT_NE(parts, nullptr);
  EXPECT_TRUE(mosaic->CheckWin());
  EXPECT_TRUE(gCurrentUser.HasFinishedMiniGame(L"B30_MG20"));
  ASSERT_EQ(parts->IsStarted(), 1) << "its entry starts it";
  if (skip) {
    ASSERT_NO_FATAL_FAILURE(Skip());
  } else {
    ASSERT_NO_FATAL_FAILURE(PlayParts(*parts));
  }

  // The hall's last game done: its episode ends and the story leaves the hall's step.
  const int hallStep = gLogic->FindStep(L"s_hall_6");
  ASSERT_TRUE(FramesUntil(mGame, [&] { return gLogic->GetStepIndex() != hallStep || gCurrentState != kStatePlay; }, 15.0f))
      << mGame.Log();
  EXPECT_EQ(parts->Board().mComplete, 1);
  EXPECT_EQ(mGame.ErrorEntries(), errorsBefore) << mGame.Log();
  ASSERT_TRUE(mGame.CloseWindow());
  mGame.Finish();
}

INSTANTIATE_TEST_SUITE_P(PlayedOrSkipped, Hall6Play, ::testing::Bool(), e2e::PlayedOrSkippedName);

}  // namespace

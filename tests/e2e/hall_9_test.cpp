// The ninth hall of games in the running game, reached at its story step as a saved game
// there resumes: the hall's first door opens the chip path, solved with clicks on its chips
// in their one order (or skipped with the panel's skip button: the scene's script goes back
// to the hall); back in the hall the second door has opened, and leads to the ball maze,
// solved with two programs of ten moves entered on its arrow buttons (or skipped: the ball
// rolls to the end). The hall's last game done, its episode ends and the story goes on.
#include <gtest/gtest.h>


#include "AppSetting.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/Camera.h"
#include "qvrgame/GUIBaseObject.h"
#include "qvrgame/StaticObject3D.h"
#include "Game.h"
#include "Interface/GamePanel.h"
#include "Levels/BaseLevel.h"
#include "Levels/Level_36_MG.h"
#include "Levels/Level_50_MG.h"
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

class Hall9Play : public e2e::PlayedOrSkippedHall {
 protected:
  Hall9Play() : PlayedOrSkippedHall(L"Back_Hall_9.xml") {}
};

TEST_P(Hall9Play, EachDoorLeadsToItsGameAndTheLastEndsTheHall) {
  const bool skip = GetParam();
  ASSERT_NO_FATAL_FAILURE(e2e::ResumeSavedGame(mGame, L"s_hall_9_init"));
  const int errorsBefore = mGame.ErrorEntries();

  // The second door is barred until the first game is done.
  ASSERT_TRUE(FramesUntil(mGame, [] { return StoryPlays(L"Back_Hall_9.xml") && StoryBack()->IsIdle(); })) << mGame.Log();
  EXPECT_FALSE(e2e::ScreenPointOf(*StoryBack(), L"TDoor_2").has_value());
  auto* chips = EnterThrough<CLevel_50_MG>(L"TDoor_1", L"Back_50_MG.xml");
  ASSERT_NE(chips, nullptr);
  ASSERT_EQ(chips->IsActive(), 1) << "its first look starts it";
  if (skip) {
    ASSERT_NO_FATAL_FAILURE(Skip());
  } else {
    for (int n : {24, 23, 22, 21, 20, 15, 11, 12, 16, 17, 18, 19, 14, 13, 9, 10, 5, 4, 3, 8, 7, 6, 1, 2}) {
      SCOPED_TRACE(n);
      const int before = chips->GetCount();
      ClickScene(chips->Node(n - 1).mPickZone->GetPosition3D());
      if (n != 2) {
        ASSERT_EQ(chips->GetCount(), before + 1);
      }
    }
  }

  // Back in the hall the second door has opened.
  auto* maze = EnterThrough<CLevel_36_MG>(L"TDoor_2", L"Back_36_MG.xml");
  ASSERT_NE(maze, nullptr);
  EXPECT_EQ(chips->IsActive(), 0);
  EXPECT_TRUE(gCurrentUser.HasFinishedMiniGame(L"B50_MG"));
  ASSERT_EQ(maze->GetGameState(), CLevel_36_MG::kRunning) << "its first look starts it";
  if (skip) {
    ASSERT_NO_FATAL_FAILURE(Skip());
  } else {
    // Each move a press and a release on its arrow, as a player's click takes a few frames.
    const std::vector<int> blocks[2] = {{1, 0, 1, 2, 1, 0, 1, 2, 1, 0}, {3, 0, 3, 2, 3, 0, 1, 0, 3, 0}};
    for (const auto& block : blocks) {
      for (int d : block) {
        const qvrmath::Vec3<float> at = qvrgame::CCamera::OrthoWorldToScreen(
            gRenderSystem->Get2DWidth(), gRenderSystem->Get2DHeight(), maze->Button(d).mPick->GetPosition3D());
        int wx = 0, wy = 0;
        mGame.WindowPoint(at.x, at.y, wx, wy);
        mGame.MouseDown(wx, wy);
        ASSERT_TRUE(mGame.Frames(3, 1.0f / 60.0f));
        mGame.MouseUp(wx, wy);
        ASSERT_TRUE(mGame.Frames(3, 1.0f / 60.0f));
      }
      ASSERT_TRUE(FramesUntil(mGame, [&] {
        return maze->GetGameState() != CLevel_36_MG::kRunning ||
               (maze->Program().mRun == CLevel_36_MG::kEntering && maze->Program().mEntry == 0);
      }, 20.0f)) << mGame.Log();
    }
    EXPECT_EQ(maze->Program().mPoint, 20) << "the ball ran the whole path";
  }

  // The hall's last game done: its episode ends and the story leaves the hall's step.
  const int hallStep = gLogic->FindStep(L"s_hall_9");
  ASSERT_TRUE(FramesUntil(mGame, [&] { return gLogic->GetStepIndex() != hallStep || gCurrentState != kStatePlay; }, 15.0f))
      << mGame.Log();
  EXPECT_EQ(maze->GetGameState(), CLevel_36_MG::kWon);
  EXPECT_TRUE(gCurrentUser.HasFinishedMiniGame(L"B36_MG"));
  EXPECT_EQ(mGame.ErrorEntries(), errorsBefore) << mGame.Log();
  ASSERT_TRUE(mGame.CloseWindow());
  mGame.Finish();
}

INSTANTIATE_TEST_SUITE_P(PlayedOrSkipped, Hall9Play, ::testing::Bool(), e2e::PlayedOrSkippedName);

}  // namespace

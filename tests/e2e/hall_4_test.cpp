// The fourth hall of games in the running game, reached at its story step as a saved game
// there resumes: the hall's door opens the cube grid, which is solved with clicks on its
// buttons (or skipped with the panel's skip button); the hall's last game done, its episode
// ends and the story goes on past the hall.
#include <gtest/gtest.h>

#include "AppSetting.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/Camera.h"
#include "qvrgame/GUIBaseObject.h"
#include "qvrgame/StaticObject3D.h"
#include "Game.h"
#include "Interface/GamePanel.h"
#include "Levels/BaseLevel.h"
#include "Levels/Level_39_MG24.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Profiles/UserInfo.h"
#include "ScenePlay.h"
#include "support/GameHarness.h"

namespace {

using e2e::ClickAt;
using e2e::FramesUntil;
using e2e::StoryBack;
using e2e::StoryPlays;

class Hall4Play : public ::testing::TestWithParam<bool> {
 protected:
  // The story resumed at the hall's step, the hall's door clicked: the cube grid, started.
  CLevel_39_MG24* EnterCubes() {
    EXPECT_TRUE(mGame.Start()) << mGame.Log();
    EXPECT_TRUE(FramesUntil(mGame, [] { return gCurrentState == kStateMainMenu; })) << mGame.Log();
    mErrorsBefore = mGame.ErrorEntries();
    gCurrentUser.mName = L"Player";
    gCurrentUser.mDifficulty = 1;
    gCurrentUser.mStepName = L"s_hall_4_init";
    EXPECT_EQ(gLogic->StartFromSave(), 1) << mGame.Log();
    gRequestedState = kStatePlay;
    if (!FramesUntil(mGame, [] { return StoryPlays(L"Back_Hall_4.xml") && StoryBack()->IsIdle(); })) {
      ADD_FAILURE() << "the hall never came: " << mGame.Log();
      return nullptr;
    }
    e2e::ClickOn(mGame, *StoryBack(), L"TDoor_1");
    if (!FramesUntil(mGame, [] { return StoryPlays(L"Back_39_MG24.xml") && StoryBack()->IsIdle(); })) {
      ADD_FAILURE() << "the door led nowhere: " << mGame.Log();
      return nullptr;
    }
    return dynamic_cast<CLevel_39_MG24*>(StoryBack());
  }
  CGameHarness mGame;
  int mErrorsBefore = 0;
};

TEST_P(Hall4Play, TheCubeGridIsSolvedOrSkippedAndTheHallEnds) {
  const bool skip = GetParam();
  CLevel_39_MG24* cubes = EnterCubes();
  ASSERT_NE(cubes, nullptr);
  ASSERT_EQ(cubes->GetMode(), CLevel_39_MG24::kPlay) << "its first look starts it";
  const float w = gRenderSystem->Get2DWidth(), h = gRenderSystem->Get2DHeight();
  if (skip) {
    qvrgame::CBaseObject* button = gGamePanel->GetChild(L"BSkip");
    ASSERT_NE(button, nullptr);
    const qvrmath::Vec3<float> at = dynamic_cast<qvrgame::CGUIBaseObject*>(button)->GetPosition3D();
    gCurrentUser.mSkipTimer = 200.0f;  // charged
    int wx = 0, wy = 0;
    mGame.WindowPoint(w / 2 + at.x, h / 2 - at.z, wx, wy);
    mGame.MoveMouse(wx, wy);
    ASSERT_TRUE(FramesUntil(mGame, [button] { return button->GetVisible() != 0; }, 5.0f));
    ClickAt(mGame, w / 2 + at.x, h / 2 - at.z);
    EXPECT_TRUE(gCurrentUser.HasFinishedMiniGame(L"B39_MG24"));
  } else {
    for (int b : {0, 1, 4, 7, 3, 8, 5}) {
      SCOPED_TRACE(b);
      const qvrmath::Vec3<float> at =
          qvrgame::CCamera::OrthoWorldToScreen(w, h, cubes->Button(b).mNormal->GetPosition3D());
      ClickAt(mGame, at.x, at.y);
      ASSERT_TRUE(FramesUntil(mGame, [&] { return cubes->TurningButton() == CLevel_39_MG24::kNone; }, 2.0f));
    }
    EXPECT_TRUE(cubes->IsSolved());
  }
  // The flash (or the skip's animation and the flash), then the hall's last game is done:
  // its episode ends and the story leaves the hall's step.
  const int hallStep = gLogic->FindStep(L"s_hall_4");
  ASSERT_TRUE(FramesUntil(mGame, [&] { return gLogic->GetStepIndex() != hallStep || gCurrentState != kStatePlay; }, 10.0f))
      << mGame.Log();
  EXPECT_EQ(cubes->GetMode(), CLevel_39_MG24::kDone);
  EXPECT_TRUE(gCurrentUser.HasFinishedMiniGame(L"B39_MG24"));
  EXPECT_EQ(gCurrentUser.mGameProgress.GetValue(L"find", L"B39_MG24_not_complite"), 3) << "a later visit shows it solved";
  EXPECT_EQ(mGame.ErrorEntries(), mErrorsBefore) << mGame.Log();
  ASSERT_TRUE(mGame.CloseWindow());
  mGame.Finish();
}

INSTANTIATE_TEST_SUITE_P(PlayedOrSkipped, Hall4Play, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Skipped" : "Played"; });

}  // namespace

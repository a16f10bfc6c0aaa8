// The seventh hall of games in the running game, reached at its story step as a saved game
// there resumes: the hall's gate opens the raked yard, which is raked with the mouse (each
// piece over a lost thing flicked off the line of the things until all six lie free) or
// skipped with the panel's skip button. The yard done, the story comes back to the hall,
// its episode ends and the story goes on.
#include <gtest/gtest.h>

#include <cmath>

#include "AppSetting.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/Camera.h"
#include "qvrgame/GUIBaseObject.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "Game.h"
#include "Interface/GamePanel.h"
#include "Levels/BaseLevel.h"
#include "Levels/ConcreteScene.h"
#include "Levels/Level_38_MG.h"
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

class Hall7Play : public e2e::PlayedOrSkippedHall {
 protected:
  Hall7Play() : PlayedOrSkippedHall(L"Back_Hall_7.xml") {}
  // A press on the scene point, the pointer moved by `dz` scene units up the screen, the
  // release.
  void Flick(const qvrmath::Vec3<float>& at, float dz) {
    auto [x0, y0] = e2e::WindowOf(mGame, at);
    mGame.MoveMouse(x0, y0);
    ASSERT_TRUE(mGame.Frames(2));
    mGame.MouseDown(x0, y0);
    ASSERT_TRUE(mGame.Frames(1));
    auto [x1, y1] = e2e::WindowOf(mGame, {at.x, at.y, at.z + dz});
    mGame.MoveMouse(x1, y1);
    ASSERT_TRUE(mGame.Frames(1));
    mGame.MouseUp(x1, y1);
    ASSERT_TRUE(mGame.Frames(45));
  }
  // The top-most piece over one of the lost things, -1 when all lie free; `spot` is the
  // thing it covers.
  static int Covering(const CLevel_38_MG& rake, qvrmath::Vec3<float>* spot = nullptr) {
    for (int k = CLevel_38_MG::kPieces - 1; k >= 0; --k) {
      for (const auto& s : rake.Spots()) {
        if (!concrete::PickHit(rake.Piece(k).mPick, s)) continue;
        if (spot) *spot = s;
        return k;
      }
    }
    return -1;
  }
};

TEST_P(Hall7Play, TheGateLeadsToTheYardAndTheYardEndsTheHall) {
  const bool skip = GetParam();
  ASSERT_NO_FATAL_FAILURE(e2e::ResumeSavedGame(mGame, L"s_hall_7_init"));
  const int errorsBefore = mGame.ErrorEntries();

  auto* rake = EnterThrough<CLevel_38_MG>(L"TDoor_1", L"Back_38_MG.xml");
  ASSERT_NE(rake, nullptr);
  EXPECT_EQ(gGamePanel->GetSceneMode(), CGamePanel::kModeMiniGame);
  EXPECT_NE(Covering(*rake), -1) << "the things start covered";
  if (skip) {
    ASSERT_NO_FATAL_FAILURE(Skip());
  } else {
    for (int n = 0; n < 300 && !rake->IsDone(); ++n) {
      // The top piece at a covered thing, flicked off it across the line of the things.
      qvrmath::Vec3<float> spot;
      const int k = Covering(*rake, &spot);
      if (k < 0) {
        ASSERT_TRUE(mGame.Frames(1));
        continue;
      }
      const float z = rake->Piece(k).mPick->GetPosition3D().z;
      ASSERT_NO_FATAL_FAILURE(Flick(spot, z >= spot.z ? 12.0f : -12.0f));
    }
    // The things lay free in some frame (pieces still sliding may come back over them).
    EXPECT_EQ(rake->SpotsFree(), 1);
  }
  EXPECT_EQ(rake->IsDone(), 1);

  // The yard done: it counts as raked, back to the hall a moment later, and the hall's
  // episode ends.
  EXPECT_TRUE(FramesUntil(mGame, [] { return gCurrentUser.mGameProgress.GetValue(L"find", L"B38MGRazgrebComplete") == 1; }, 1.0f));
  const int hallStep = gLogic->FindStep(L"s_hall_7");
  ASSERT_TRUE(FramesUntil(mGame, [&] { return gLogic->GetStepIndex() != hallStep || gCurrentState != kStatePlay; }, 15.0f))
      << mGame.Log();
  EXPECT_EQ(mGame.ErrorEntries(), errorsBefore) << mGame.Log();
  ASSERT_TRUE(mGame.CloseWindow());
  mGame.Finish();
}

INSTANTIATE_TEST_SUITE_P(PlayedOrSkipped, Hall7Play, ::testing::Bool(), e2e::PlayedOrSkippedName);

}  // namespace

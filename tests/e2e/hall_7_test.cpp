// The seventh hall of games in the running game, reached at its story step as a saved game
// there resumes: the hall's gate opens the raked yard, which is raked with the mouse (each
// piece over a lost thing flicked off the line of the things until all six lie free) or
// skipped with the panel's skip button. The yard done, the story comes back to the hall and
// the fountain's arch opens the pile of objects on the water, whose chips are uncovered
// with flicks and clicked (or skipped). The pile done too, the story comes back to the
// hall, its episode ends and the story goes on.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "Levels/Level_36_Hog.h"
#include "Levels/Level_38_MG.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Profiles/UserInfo.h"
#include "HallPlay.h"
#include "MenuPlay.h"
#include "ScenePlay.h"
#include "hall7/PileQueries.h"
#include "support/GameHarness.h"

namespace {

using e2e::ClickAt;
using e2e::FramesUntil;
using e2e::StoryBack;
using e2e::StoryPlays;

class Hall7Play : public e2e::PlayedOrSkippedHall {
 protected:
  Hall7Play() : PlayedOrSkippedHall(L"Back_Hall_7.xml") {}
  // A press on the scene point, the pointer moved by `dz` scene units up the screen (and
  // `dx` to the right), the release.
  void Flick(const qvrmath::Vec3<float>& at, float dz, float dx = 0.0f) {
    auto [x0, y0] = e2e::WindowOf(mGame, at);
    mGame.MoveMouse(x0, y0);
    ASSERT_TRUE(mGame.Frames(2));
    mGame.MouseDown(x0, y0);
    ASSERT_TRUE(mGame.Frames(1));
    auto [x1, y1] = e2e::WindowOf(mGame, {at.x + dx, at.y, at.z + dz});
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

  // The yard behind the gate raked by hand or skipped; back in the hall, the arch is open
  // and the hall's episode goes on.
  void RakeTheYard(bool skip) {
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
    // The yard done: it counts as raked, the arch opens, and back to the hall a moment later.
    EXPECT_TRUE(FramesUntil(mGame, [] { return gCurrentUser.mGameProgress.GetValue(L"find", L"B38MGRazgrebComplete") == 1; }, 1.0f));
    EXPECT_EQ(gCurrentUser.mGameProgress.GetValue(L"region", L"Hall7Pile"), 1);
    ASSERT_TRUE(FramesUntil(mGame, [] { return StoryPlays(L"Back_Hall_7.xml") && StoryBack()->IsIdle(); }, 5.0f)) << mGame.Log();
  }
  // The hall's step left: its episode ended and the story went on.
  bool HallEnds(float seconds) {
    const int hallStep = gLogic->FindStep(L"s_hall_7");
    return FramesUntil(mGame, [&] { return gLogic->GetStepIndex() != hallStep || gCurrentState != kStatePlay; }, seconds);
  }
};

TEST_P(Hall7Play, TheGateLeadsToTheYardAndTheYardOpensTheArch) {
  ASSERT_NO_FATAL_FAILURE(e2e::ResumeSavedGame(mGame, L"s_hall_7_init"));
  const int errorsBefore = mGame.ErrorEntries();
  ASSERT_NO_FATAL_FAILURE(RakeTheYard(GetParam()));
  const int bars = StoryBack()->GetObjectIndex(L"Bars_2");
  ASSERT_GE(bars, 0);
  EXPECT_EQ(StoryBack()->Objects()[bars].mVisible, 0) << "the arch's bars drawn away";
  EXPECT_FALSE(HallEnds(3.0f)) << "the pile is still to come";
  EXPECT_EQ(mGame.ErrorEntries(), errorsBefore) << mGame.Log();
  ASSERT_TRUE(mGame.CloseWindow());
  mGame.Finish();
}

TEST_P(Hall7Play, TheArchLeadsToThePileAndThePileEndsTheHall) {
  const bool skip = GetParam();
  ASSERT_NO_FATAL_FAILURE(e2e::ResumeSavedGame(mGame, L"s_hall_7_init"));
  const int errorsBefore = mGame.ErrorEntries();
  ASSERT_NO_FATAL_FAILURE(RakeTheYard(true));
  auto* pile = EnterThrough<CLevel_36_Hog>(L"TDoor_2", L"Back_36_Hog.xml");
  ASSERT_NE(pile, nullptr);
  EXPECT_EQ(gGamePanel->GetSceneMode(), CGamePanel::kModeMiniGame);
  qvrmath::Vec3<float> at;
  for (int k = 0; k < CLevel_36_Hog::kChips; ++k) EXPECT_FALSE(pilequery::FreePointOf(*pile, k, &at)) << "chip " << k << " starts covered";
  if (skip) {
    ASSERT_NO_FATAL_FAILURE(Skip());
  } else {
    // Chip by chip: the top object over its middle flicked away from it until a point of
    // the chip lies free, then the chip clicked there.
    for (int k = 0, n = 0; k < CLevel_36_Hog::kChips && n < 600; ++n) {
      if (pilequery::FreePointOf(*pile, k, &at)) {
        auto [x, y] = e2e::WindowOf(mGame, at);
        mGame.MoveMouse(x, y);
        ASSERT_TRUE(mGame.Frames(2));
        mGame.MouseDown(x, y);
        ASSERT_TRUE(mGame.Frames(1));
        mGame.MouseUp(x, y);
        ASSERT_TRUE(mGame.Frames(1));
        EXPECT_NE(pile->Chip(k).mState, CLevel_36_Hog::kWaiting) << "chip " << k << " taken";
        ++k;
        continue;
      }
      const qvrmath::Vec3<float> away = pilequery::AwayFromChip(*pile, k, n);
      ASSERT_NO_FATAL_FAILURE(Flick(pile->Chip(k).mPick->GetPosition3D(), away.z * 12.0f, away.x * 12.0f));
    }
    EXPECT_EQ(pile->Collected(), CLevel_36_Hog::kChips);
  }
  EXPECT_EQ(pile->IsFinished(), 1);
  // The pile done: recorded once, it counts as done, and the hall's episode ends.
  EXPECT_TRUE(FramesUntil(mGame, [] { return gCurrentUser.mGameProgress.GetValue(L"find", L"B36HogCompleted") == 1; }, 3.0f));
  EXPECT_EQ(std::count(gCurrentUser.mFinishedMiniGames.begin(), gCurrentUser.mFinishedMiniGames.end(), L"B36_HOG"), 1);
  ASSERT_TRUE(HallEnds(15.0f)) << mGame.Log();
  EXPECT_EQ(mGame.ErrorEntries(), errorsBefore) << mGame.Log();
  ASSERT_TRUE(mGame.CloseWindow());
  mGame.Finish();
}

INSTANTIATE_TEST_SUITE_P(PlayedOrSkipped, Hall7Play, ::testing::Bool(), e2e::PlayedOrSkippedName);

}  // namespace

// The fourth hall of games in the running game, reached at its story step as a saved game
// there resumes: the hall's first door opens the cube grid, which is solved with clicks on
// its buttons (or skipped with the panel's skip button); back in the hall the second door
// has opened, and leads to the disk ring, solved with clicks on its disks (or skipped); then
// the third door leads to the twin rings, skipped from the panel, or played: its fixed
// scramble takes a long search, so the played run turns the small ring once and lets the
// skip end it. The hall's last game done, its episode ends and the story goes on.
#include <gtest/gtest.h>

#include <cmath>

#include "AppSetting.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/Camera.h"
#include "qvrgame/GUIBaseObject.h"
#include "qvrgame/StaticObject3D.h"
#include "Game.h"
#include "Interface/GamePanel.h"
#include "Levels/BaseLevel.h"
#include "Levels/Level_39_MG24.h"
#include "Levels/Level_44MG4.h"
#include "Levels/Level_47_MG.h"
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

class Hall4Play : public e2e::PlayedOrSkippedHall {
 protected:
  Hall4Play() : PlayedOrSkippedHall(L"Back_Hall_4.xml") {}
};

TEST_P(Hall4Play, EachDoorLeadsToItsGameAndTheLastEndsTheHall) {
  const bool skip = GetParam();
  ASSERT_NO_FATAL_FAILURE(e2e::ResumeSavedGame(mGame, L"s_hall_4_init"));
  const int errorsBefore = mGame.ErrorEntries();

  // The second door is barred until the first game is done.
  ASSERT_TRUE(FramesUntil(mGame, [] { return StoryPlays(L"Back_Hall_4.xml") && StoryBack()->IsIdle(); })) << mGame.Log();
  EXPECT_FALSE(e2e::ScreenPointOf(*StoryBack(), L"TDoor_2").has_value());
  auto* cubes = EnterThrough<CLevel_39_MG24>(L"TDoor_1", L"Back_39_MG24.xml");
  ASSERT_NE(cubes, nullptr);
  ASSERT_EQ(cubes->GetMode(), CLevel_39_MG24::kPlay) << "its first look starts it";
  if (skip) {
    ASSERT_NO_FATAL_FAILURE(Skip());
    EXPECT_TRUE(gCurrentUser.HasFinishedMiniGame(L"B39_MG24"));
  } else {
    for (int b : {0, 1, 4, 7, 3, 8, 5}) {
      SCOPED_TRACE(b);
      ClickScene(cubes->Button(b).mNormal->GetPosition3D());
      ASSERT_TRUE(FramesUntil(mGame, [&] { return cubes->TurningButton() == CLevel_39_MG24::kNone; }, 2.0f));
    }
    EXPECT_TRUE(cubes->IsSolved());
  }

  // The flash (or the skip's animation and the flash), then back to the hall.
  auto* ring = EnterThrough<CLevel_44MG4>(L"TDoor_2", L"Back_44MG4.xml");
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(cubes->GetMode(), CLevel_39_MG24::kDone);
  EXPECT_TRUE(gCurrentUser.HasFinishedMiniGame(L"B39_MG24"));
  EXPECT_EQ(gCurrentUser.mGameProgress.GetValue(L"find", L"B39_MG24_not_complite"), 3) << "a later visit shows it solved";
  ASSERT_EQ(ring->IsActive(), 1) << "its first look starts it";
  if (skip) {
    ASSERT_NO_FATAL_FAILURE(Skip());
  } else {
    // Each misplaced disk clicked, then the place its number names.
    for (int guard = 0; guard < 16; ++guard) {
      int j = 0;
      while (j < CLevel_44MG4::kPlaces && ring->Disk(j).mNumber == j + 1) ++j;
      if (j == CLevel_44MG4::kPlaces) break;
      for (int k : {j, ring->Disk(j).mNumber - 1}) {
        const float a = 1.5707964f - static_cast<float>(k) * CLevel_44MG4::kStep;
        ClickScene({300.0f * std::cos(a), 0.0f, 300.0f * std::sin(a)});
      }
      ASSERT_TRUE(FramesUntil(mGame, [&] { return ring->GetState() == CLevel_44MG4::kIdle; }, 3.0f));
    }
  }

  // Back in the hall the third door has opened.
  auto* twin = EnterThrough<CLevel_47_MG>(L"TDoor_3", L"Back_47_MG.xml");
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(ring->IsSolved(), 1);
  EXPECT_TRUE(gCurrentUser.HasFinishedMiniGame(L"B44_MG4"));
  EXPECT_EQ(twin->IsDone(), 0);
  if (!skip) {
    // A drag of a small segment outside the channel turns the small ring by a twelfth.
    const auto place = [](float degrees) {
      const float a = degrees * 3.14159265f / 180.0f;
      return qvrmath::Vec3<float>(CLevel_47_MG::kAxisX + 165.0f * std::cos(a), 0.0f, CLevel_47_MG::kAxisZ + 165.0f * std::sin(a));
    };
    const auto screen = [&](float degrees) {
      return qvrgame::CCamera::OrthoWorldToScreen(gRenderSystem->Get2DWidth(), gRenderSystem->Get2DHeight(), place(degrees));
    };
    const auto* moved = twin->Small(2).mModel;
    const auto from = moved->GetPosition3D();
    int wx = 0, wy = 0;
    mGame.WindowPoint(screen(60).x, screen(60).y, wx, wy);
    mGame.MoveMouse(wx, wy);
    ASSERT_TRUE(mGame.Frames(2, 1.0f / 60.0f));
    mGame.MouseDown(wx, wy);
    for (float d = 60; d <= 92; d += 4) {
      mGame.WindowPoint(screen(d).x, screen(d).y, wx, wy);
      mGame.MoveMouse(wx, wy);
      ASSERT_TRUE(mGame.Frames(1, 1.0f / 60.0f));
    }
    mGame.MouseUp(wx, wy);
    ASSERT_TRUE(FramesUntil(mGame, [&] { return !twin->IsSnapping() && !twin->SmallHeld(); }, 2.0f));
    const auto to = moved->GetPosition3D();
    EXPECT_NEAR(to.x, place(90).x, 1.0f);
    EXPECT_NEAR(to.z, place(90).z, 1.0f);
    EXPECT_NE(from.x, to.x);
  }
  ASSERT_NO_FATAL_FAILURE(Skip());

  // The hall's last game done: its episode ends and the story leaves the hall's step.
  const int hallStep = gLogic->FindStep(L"s_hall_4");
  ASSERT_TRUE(FramesUntil(mGame, [&] { return gLogic->GetStepIndex() != hallStep || gCurrentState != kStatePlay; }, 15.0f))
      << mGame.Log();
  EXPECT_EQ(twin->IsDone(), 1);
  EXPECT_TRUE(gCurrentUser.HasFinishedMiniGame(L"B47_MG"));
  EXPECT_EQ(mGame.ErrorEntries(), errorsBefore) << mGame.Log();
  ASSERT_TRUE(mGame.CloseWindow());
  mGame.Finish();
}

INSTANTIATE_TEST_SUITE_P(PlayedOrSkipped, Hall4Play, ::testing::Bool(), e2e::PlayedOrSkippedName);

}  // namespace

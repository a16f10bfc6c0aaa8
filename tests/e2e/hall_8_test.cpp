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
#include "MenuPlay.h"
#include "ScenePlay.h"
#include "support/GameHarness.h"

namespace {

using e2e::ClickAt;
using e2e::FramesUntil;
using e2e::StoryBack;
using e2e::StoryPlays;

class Hall8Play : public ::testing::TestWithParam<bool> {
 protected:
  // The hall's door of that pick mesh clicked as soon as it is open: the game behind it,
  // started.
  template <class Game>
  Game* EnterThrough(const wchar_t* door, const wchar_t* level) {
    if (!FramesUntil(mGame, [] { return StoryPlays(L"Back_Hall_8.xml") && StoryBack()->IsIdle(); })) {
      ADD_FAILURE() << "the hall never came: " << mGame.Log();
      return nullptr;
    }
    e2e::ClickOn(mGame, *StoryBack(), door);
    if (!FramesUntil(mGame, [&] { return StoryPlays(level) && StoryBack()->IsIdle(); })) {
      ADD_FAILURE() << "the door led nowhere: " << mGame.Log();
      return nullptr;
    }
    return dynamic_cast<Game*>(StoryBack());
  }
  void ClickScene(const qvrmath::Vec3<float>& world) {
    const qvrmath::Vec3<float> at =
        qvrgame::CCamera::OrthoWorldToScreen(gRenderSystem->Get2DWidth(), gRenderSystem->Get2DHeight(), world);
    ClickAt(mGame, at.x, at.y);
  }
  // The button pressed at one scene point and held while the pointer goes to another, let
  // go there.
  void DragScene(const qvrmath::Vec3<float>& from, const qvrmath::Vec3<float>& to) {
    const auto window = [&](const qvrmath::Vec3<float>& world, int& wx, int& wy) {
      const qvrmath::Vec3<float> at =
          qvrgame::CCamera::OrthoWorldToScreen(gRenderSystem->Get2DWidth(), gRenderSystem->Get2DHeight(), world);
      mGame.WindowPoint(at.x, at.y, wx, wy);
    };
    int wx = 0, wy = 0;
    window(from, wx, wy);
    mGame.MoveMouse(wx, wy);
    ASSERT_TRUE(mGame.Frames(2, 1.0f / 60.0f));
    mGame.MouseDown(wx, wy);
    ASSERT_TRUE(mGame.Frames(1, 1.0f / 60.0f));
    for (int i = 1; i <= 8; ++i) {
      const float t = static_cast<float>(i) / 8.0f;
      window({from.x + (to.x - from.x) * t, 0.0f, from.z + (to.z - from.z) * t}, wx, wy);
      mGame.MoveMouse(wx, wy);
      ASSERT_TRUE(mGame.Frames(1, 1.0f / 60.0f));
    }
    mGame.MouseUp(wx, wy);
    ASSERT_TRUE(mGame.Frames(1, 1.0f / 60.0f));
  }
  // The panel's skip button, charged, clicked where it shows.
  void Skip() {
    qvrgame::CBaseObject* button = gGamePanel->GetChild(L"BSkip");
    ASSERT_NE(button, nullptr);
    const float w = gRenderSystem->Get2DWidth(), h = gRenderSystem->Get2DHeight();
    const qvrmath::Vec3<float> at = dynamic_cast<qvrgame::CGUIBaseObject*>(button)->GetPosition3D();
    gCurrentUser.mSkipTimer = 200.0f;
    int wx = 0, wy = 0;
    mGame.WindowPoint(w / 2 + at.x, h / 2 - at.z, wx, wy);
    mGame.MoveMouse(wx, wy);
    ASSERT_TRUE(FramesUntil(mGame, [button] { return button->GetVisible() != 0; }, 5.0f));
    ClickAt(mGame, w / 2 + at.x, h / 2 - at.z);
  }
  CGameHarness mGame;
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
      ASSERT_NO_FATAL_FAILURE(DragScene(gears->Gear(g).mPickMesh->GetPosition3D(), gears->AxlePosition(a)));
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

INSTANTIATE_TEST_SUITE_P(PlayedOrSkipped, Hall8Play, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Skipped" : "Played"; });

}  // namespace

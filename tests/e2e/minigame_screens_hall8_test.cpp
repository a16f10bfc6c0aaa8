// The eighth hall's puzzles at their start, in a real window: each screenshot must show the
// scene's pictures (many colours), not flat placeholders.
#include <gtest/gtest.h>

#include "AppSetting.h"
#include "Game.h"
#include "Logic/Logic.h"
#include "Profiles/UserInfo.h"
#include "MenuPlay.h"
#include "ScenePlay.h"
#include "HallScreens.h"
#include "Screenshot.h"

namespace e2e {
namespace {

class MiniGameScreenshotHall8 : public HallWindowTest {
 protected:
  MiniGameScreenshotHall8() : HallWindowTest(8) {}
};

TEST_F(MiniGameScreenshotHall8, ChipBoard) {
  ASSERT_NO_FATAL_FAILURE(ShowScene(L"a_go_chips", L"Back_38_MG22.xml"));
  EXPECT_GT(CaptureColours("minigame-Back_38_MG22.png"), 200);
}

// Part 3 fades in once the game has started, on its first look.
TEST_F(MiniGameScreenshotHall8, StatueColumns) {
  ASSERT_NO_FATAL_FAILURE(ShowScene(L"a_go_statue", L"Back_55_MG.xml"));
  EXPECT_GT(CaptureColours("minigame-Back_55_MG.png"), 200);
}

TEST_F(MiniGameScreenshotHall8, GearWall) {
  ASSERT_NO_FATAL_FAILURE(ShowScene(L"a_go_gears", L"Back_52_MG.xml"));
  EXPECT_GT(CaptureColours("minigame-Back_52_MG.png"), 200);
}

}  // namespace
}  // namespace e2e

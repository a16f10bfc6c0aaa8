// The ninth hall's puzzles at their start, in a real window: each screenshot must show the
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

class MiniGameScreenshotHall9 : public HallWindowTest {
 protected:
  MiniGameScreenshotHall9() : HallWindowTest(9) {}
};

TEST_F(MiniGameScreenshotHall9, ChipPath) {
  ASSERT_NO_FATAL_FAILURE(ShowScene(L"a_go_chips", L"Back_50_MG.xml"));
  EXPECT_GT(CaptureColours("minigame-Back_50_MG.png"), 200);
}

TEST_F(MiniGameScreenshotHall9, BallMaze) {
  ASSERT_NO_FATAL_FAILURE(ShowScene(L"a_go_maze", L"Back_36_MG.xml"));
  EXPECT_GT(CaptureColours("minigame-Back_36_MG.png"), 200);
}

}  // namespace
}  // namespace e2e

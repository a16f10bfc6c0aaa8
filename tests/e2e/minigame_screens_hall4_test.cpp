// The fourth hall's puzzles at their start, in a real window: each screenshot must show the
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

class MiniGameScreenshotHall4 : public HallWindowTest {
 protected:
  MiniGameScreenshotHall4() : HallWindowTest(4) {}
};

TEST_F(MiniGameScreenshotHall4, CubeGrid) {
  ASSERT_NO_FATAL_FAILURE(ShowScene(L"a_go_cubes", L"Back_39_MG24.xml"));
  EXPECT_GT(CaptureColours("minigame-Back_39_MG24.png"), 200);
}

// The disks show once the game has started, on its first look.
TEST_F(MiniGameScreenshotHall4, DiskRing) {
  ASSERT_NO_FATAL_FAILURE(ShowScene(L"a_go_disks", L"Back_44MG4.xml"));
  EXPECT_GT(CaptureColours("minigame-Back_44MG4.png"), 200);
}

TEST_F(MiniGameScreenshotHall4, TwinRings) {
  ASSERT_NO_FATAL_FAILURE(ShowScene(L"a_go_rings", L"Back_47_MG.xml"));
  EXPECT_GT(CaptureColours("minigame-Back_47_MG.png"), 200);
}

}  // namespace
}  // namespace e2e

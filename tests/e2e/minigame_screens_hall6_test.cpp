// The sixth hall's puzzles at their start, in a real window: each screenshot must show the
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

class MiniGameScreenshotHall6 : public HallWindowTest {
 protected:
  MiniGameScreenshotHall6() : HallWindowTest(6) {}
};

TEST_F(MiniGameScreenshotHall6, TileBoards) {
  ASSERT_NO_FATAL_FAILURE(ShowScene(L"a_go_boards", L"Back_9_MG.xml"));
  EXPECT_GT(CaptureColours("minigame-Back_9_MG.png"), 200);
}

TEST_F(MiniGameScreenshotHall6, ColourMosaic) {
  ASSERT_NO_FATAL_FAILURE(ShowScene(L"a_go_mosaic", L"Back_30_MG20.xml"));
  EXPECT_GT(CaptureColours("minigame-Back_30_MG20.png"), 200);
}

TEST_F(MiniGameScreenshotHall6, PartFitting) {
  ASSERT_NO_FATAL_FAILURE(ShowScene(L"a_go_parts", L"Back_40_MG25.xml"));
  EXPECT_GT(CaptureColours("minigame-Back_40_MG25.png"), 200);
}

}  // namespace
}  // namespace e2e

// The fifth hall's games at their start, in a real window: each screenshot must show the
// scene's pictures (many colours), not flat placeholders.
#include <gtest/gtest.h>

#include "AppSetting.h"
#include "Game.h"
#include "Levels/BaseLevel.h"
#include "Levels/BaseRegion.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Profiles/UserInfo.h"
#include "MenuPlay.h"
#include "ScenePlay.h"
#include "HallScreens.h"
#include "Screenshot.h"
#include "support/GameHarness.h"

namespace e2e {
namespace {

class MiniGameScreenshotHall5 : public HallWindowTest {
 protected:
  MiniGameScreenshotHall5() : HallWindowTest(5) {}
};

// The board opens over the hall as the games table's click opens it.
TEST_F(MiniGameScreenshotHall5, TheNardiBoard) {
  ASSERT_NO_FATAL_FAILURE(EnterHall());
  ASSERT_NO_FATAL_FAILURE(OpenRegion(L"mc_region_h5_nardi"));
  EXPECT_GT(CaptureColours("minigame-Back_10_reg_1.png"), 1000);
}

TEST_F(MiniGameScreenshotHall5, ThePicturePuzzle) {
  ASSERT_NO_FATAL_FAILURE(EnterHall());
  ASSERT_NO_FATAL_FAILURE(OpenLevel(L"a_go_puzzle", L"MG_Puzzles_100.xml"));
  EXPECT_GT(CaptureColours("minigame-MG_Puzzles_100.png"), 1000);
}

TEST_F(MiniGameScreenshotHall5, TheLeversAndStreams) {
  ASSERT_NO_FATAL_FAILURE(EnterHall());
  ASSERT_NO_FATAL_FAILURE(OpenLevel(L"a_go_streams", L"Back_32_MG21.xml"));
  EXPECT_GT(CaptureColours("minigame-Back_32_MG21.png"), 1000);
}

}  // namespace
}  // namespace e2e

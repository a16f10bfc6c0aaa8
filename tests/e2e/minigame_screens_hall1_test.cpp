// The first hall's games at their start in a real window, each picture counted in colours.
#include <gtest/gtest.h>

#include "AppSetting.h"
#include "Game.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Profiles/UserInfo.h"
#include "MenuPlay.h"
#include "ScenePlay.h"
#include "HallScreens.h"
#include "Screenshot.h"

namespace {

using e2e::CaptureColours;
using e2e::FramesUntil;

class MiniGameScreenshotHall1 : public e2e::HallWindowTest {
 protected:
  MiniGameScreenshotHall1() : HallWindowTest(1) {}
};

TEST_F(MiniGameScreenshotHall1, TheChipRingAtItsStart) {
  ASSERT_NO_FATAL_FAILURE(ShowScene(L"a_go_hall_1_ring", L"Back_25_MG13.xml"));
  EXPECT_GT(CaptureColours("minigame-Back_25_MG13.png"), 1000);
}

TEST_F(MiniGameScreenshotHall1, TheThreeDiscsAtTheirStart) {
  ASSERT_NO_FATAL_FAILURE(ShowScene(L"a_go_hall_1_discs", L"Back_11_MG.xml"));
  EXPECT_GT(CaptureColours("minigame-Back_11_MG.png"), 1000);
}

TEST_F(MiniGameScreenshotHall1, TheNumberedBooksAtTheirStart) {
  ASSERT_NO_FATAL_FAILURE(ShowScene(L"a_go_hall_1_books", L"Back_10_MG2.xml"));
  EXPECT_GT(CaptureColours("minigame-Back_10_MG2.png"), 1000);
}

TEST_F(MiniGameScreenshotHall1, TheNotesOnThePipesAtTheirStart) {
  ASSERT_NO_FATAL_FAILURE(ShowScene(L"a_go_hall_1_pipes", L"Back_14_MG.xml"));
  EXPECT_GT(CaptureColours("minigame-Back_14_MG.png"), 1000);
}

TEST_F(MiniGameScreenshotHall1, TheMagnetAtItsStart) {
  ASSERT_NO_FATAL_FAILURE(ShowScene(L"a_go_hall_1_magnet", L"Back_4_MG.xml"));
  EXPECT_GT(CaptureColours("minigame-Back_4_MG.png"), 1000);
}

}  // namespace

// The tenth hall's scripted scenes at their start, in a real window: each screenshot must
// show the scene's pictures (many colours), not flat placeholders.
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

class MiniGameScreenshotHall10 : public HallWindowTest {
 protected:
  MiniGameScreenshotHall10() : HallWindowTest(10) {}
};

TEST_F(MiniGameScreenshotHall10, WatchingEyes) {
  ASSERT_NO_FATAL_FAILURE(ShowScene(L"a_go_eyes", L"Back_33.xml"));
  EXPECT_GT(CaptureColours("minigame-Back_33.png"), 200);
}

TEST_F(MiniGameScreenshotHall10, FlyingPieces) {
  ASSERT_NO_FATAL_FAILURE(ShowScene(L"a_go_pieces", L"Back_56.xml"));
  EXPECT_GT(CaptureColours("minigame-Back_56.png"), 200);
}

TEST_F(MiniGameScreenshotHall10, HidingPlace) {
  ASSERT_NO_FATAL_FAILURE(ShowScene(L"a_go_hiding", L"Back_51.xml"));
  EXPECT_GT(CaptureColours("minigame-Back_51.png"), 200);
}

}  // namespace
}  // namespace e2e

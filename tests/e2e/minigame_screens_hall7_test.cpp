// The seventh hall's games at their start, in a real window: each screenshot must show the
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

class MiniGameScreenshotHall7 : public HallWindowTest {
 protected:
  MiniGameScreenshotHall7() : HallWindowTest(7) {}
  // The hall's own picture taken on the way into the scene.
  void ShowScene(const wchar_t* go, const wchar_t* level) {
    ASSERT_NO_FATAL_FAILURE(EnterHall());
    ASSERT_TRUE(mGame->Frames(30, 1.0f / 60.0f));
    EXPECT_GT(CaptureColours("minigame-Back_Hall_7.png"), 200);
    ASSERT_NO_FATAL_FAILURE(OpenLevel(go, level));
  }
};

TEST_F(MiniGameScreenshotHall7, RakedYard) {
  ASSERT_NO_FATAL_FAILURE(ShowScene(L"a_go_rake", L"Back_38_MG.xml"));
  EXPECT_GT(CaptureColours("minigame-Back_38_MG.png"), 200);
}

TEST_F(MiniGameScreenshotHall7, PileOfObjects) {
  ASSERT_NO_FATAL_FAILURE(ShowScene(L"a_go_pile", L"Back_36_Hog.xml"));
  EXPECT_GT(CaptureColours("minigame-Back_36_Hog.png"), 200);
}

}  // namespace
}  // namespace e2e

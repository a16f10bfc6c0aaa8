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
#include "Screenshot.h"
#include "support/GameHarness.h"

namespace e2e {
namespace {

class MiniGameScreenshotHall5 : public WindowGameTest {
 protected:
  std::wstring SavedStep() const override { return L"s_hall_5_init"; }
  // The story resumed at the hall's step.
  void EnterHall() {
    ASSERT_NO_FATAL_FAILURE(e2e::ResumeFromMainMenu(*mGame));
    ASSERT_TRUE(FramesUntil(*mGame, [] { return StoryPlays(L"Back_Hall_5.xml") && StoryBack()->IsIdle(); })) << mGame->Log();
  }
  // The story's way into a game level, at rest a moment later.
  void OpenLevel(const wchar_t* go, const wchar_t* scene) {
    StoryEpisod()->RunAction(go, 0, nullptr, -1);
    ASSERT_TRUE(FramesUntil(*mGame, [scene] { return StoryPlays(scene) && StoryBack()->IsIdle(); })) << mGame->Log();
    ASSERT_TRUE(mGame->Frames(30, 1.0f / 60.0f));
  }
};

// The board opens over the hall as the games table's click opens it.
TEST_F(MiniGameScreenshotHall5, TheNardiBoard) {
  ASSERT_NO_FATAL_FAILURE(EnterHall());
  CBaseLevel& hall = *StoryBack();
  hall.RunAction(L"mc_region_h5_nardi", 0, 0, -1);
  ASSERT_TRUE(FramesUntil(*mGame, [&] { return hall.GetOpenRegion() && hall.GetOpenRegion()->IsIdle(); }, 5.0f));
  ASSERT_TRUE(mGame->Frames(30, 1.0f / 60.0f));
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

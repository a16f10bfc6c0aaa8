// The first hall's games at their start in a real window, each picture counted in colours.
#include <gtest/gtest.h>

#include "AppSetting.h"
#include "Game.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Profiles/UserInfo.h"
#include "MenuPlay.h"
#include "ScenePlay.h"
#include "Screenshot.h"

namespace {

using e2e::CaptureColours;
using e2e::FramesUntil;

class MiniGameScreenshotHall1 : public e2e::WindowGameTest {
 protected:
  std::wstring SavedStep() const override { return L"s_hall_1_init"; }
  // The story at the first hall, the game's door taken.
  void EnterGame(const wchar_t* go, const wchar_t* scene) {
    CGameHarness& game = *mGame;
    ASSERT_NO_FATAL_FAILURE(e2e::ResumeFromMainMenu(game));
    ASSERT_TRUE(FramesUntil(game, [] { return e2e::StoryPlays(L"Back_Hall_1.xml") && e2e::StoryBack()->IsIdle(); }))
        << game.Log();
    e2e::StoryEpisod()->RunAction(go, 0, nullptr, -1);
    ASSERT_TRUE(FramesUntil(game, [&] { return e2e::StoryPlays(scene) && e2e::StoryBack()->IsIdle(); })) << game.Log();
    ASSERT_TRUE(game.Frames(30));
  }
};

TEST_F(MiniGameScreenshotHall1, TheChipRingAtItsStart) {
  ASSERT_NO_FATAL_FAILURE(EnterGame(L"a_go_hall_1_ring", L"Back_25_MG13.xml"));
  EXPECT_GT(CaptureColours("minigame-Back_25_MG13.png"), 1000);
}

TEST_F(MiniGameScreenshotHall1, TheThreeDiscsAtTheirStart) {
  ASSERT_NO_FATAL_FAILURE(EnterGame(L"a_go_hall_1_discs", L"Back_11_MG.xml"));
  EXPECT_GT(CaptureColours("minigame-Back_11_MG.png"), 1000);
}

TEST_F(MiniGameScreenshotHall1, TheNumberedBooksAtTheirStart) {
  ASSERT_NO_FATAL_FAILURE(EnterGame(L"a_go_hall_1_books", L"Back_10_MG2.xml"));
  EXPECT_GT(CaptureColours("minigame-Back_10_MG2.png"), 1000);
}

TEST_F(MiniGameScreenshotHall1, TheNotesOnThePipesAtTheirStart) {
  ASSERT_NO_FATAL_FAILURE(EnterGame(L"a_go_hall_1_pipes", L"Back_14_MG.xml"));
  EXPECT_GT(CaptureColours("minigame-Back_14_MG.png"), 1000);
}

TEST_F(MiniGameScreenshotHall1, TheMagnetAtItsStart) {
  ASSERT_NO_FATAL_FAILURE(EnterGame(L"a_go_hall_1_magnet", L"Back_4_MG.xml"));
  EXPECT_GT(CaptureColours("minigame-Back_4_MG.png"), 1000);
}

}  // namespace

// The second hall's games at their start, drawn in a real window: the story is put on the
// hall's step, and each game's scene is opened as its door opens it and captured
// (minigame-<scene>.png in the screenshot folder); each must show its pictures.
#include <gtest/gtest.h>

#include <string>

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

namespace {

using e2e::CaptureColours;
using e2e::FramesUntil;

class MiniGameScreenshotHall2 : public e2e::HallWindowTest {
 protected:
  MiniGameScreenshotHall2() : HallWindowTest(2) {}
  // The lock over the hall behind door n, reached as the story reaches it: the games before
  // it done as the story ends them (each leads back to the hall, entered again), then its
  // door clicked; at rest a moment after it opens.
  void OpenLock(int door, const std::wstring& scene) {
    CGameHarness& game = *mGame;
    ASSERT_NO_FATAL_FAILURE(EnterHall());
    for (int n = 1; n < door; ++n) e2e::StoryEpisod()->RunAction(L"a_h2_g" + std::to_wstring(n) + L"_done", 0, nullptr, -1);
    ASSERT_TRUE(game.Frames(10));
    ASSERT_TRUE(FramesUntil(game, [] { return e2e::StoryPlays(L"Back_Hall_2.xml") && e2e::StoryBack()->IsIdle(); }));
    CBaseLevel& hall = *e2e::StoryBack();
    ASSERT_NO_FATAL_FAILURE(e2e::ClickOn(game, hall, (L"TDoor_0" + std::to_wstring(door)).c_str()));
    ASSERT_TRUE(FramesUntil(game, [&] {
      CBaseRegion* region = hall.GetOpenRegion();
      return region && region->IsInteractive() && region->IsIdle() && region->GetName() == scene;
    }, 5.0f)) << game.Log();
    ASSERT_TRUE(game.Frames(30));
  }
};

struct SShot {
  const wchar_t* open;  // the episode action of a level's door
  const wchar_t* scene;
  const char* picture;
};

const SShot kShots[] = {
    {L"a_go_h2_g1", L"Back_10_MG.xml", "minigame-Back_10_MG.png"},
    {L"a_go_h2_g2", L"Back_22MG11.xml", "minigame-Back_22MG11.png"},
    {L"a_go_h2_g3", L"Back_23MG16.xml", "minigame-Back_23MG16.png"},
    {L"a_go_h2_g4", L"Back_5.xml", "minigame-Back_5.png"},
    {L"a_go_h2_g7", L"Back_3_MG3.xml", "minigame-Back_3_MG3.png"},
};

TEST_F(MiniGameScreenshotHall2, EachGameShowsItsPicturesAtItsStart) {
  CGameHarness& game = *mGame;
  ASSERT_NO_FATAL_FAILURE(EnterHall());
  ASSERT_TRUE(game.Frames(30));
  EXPECT_GT(CaptureColours("minigame-Back_Hall_2.png"), 1000);
  for (const SShot& shot : kShots) {
    SCOPED_TRACE(shot.picture);
    e2e::StoryEpisod()->RunAction(shot.open, 0, nullptr, -1);
    ASSERT_TRUE(FramesUntil(game, [&] { return e2e::StoryPlays(shot.scene) && e2e::StoryBack()->IsIdle(); }))
        << game.Log();
    ASSERT_TRUE(game.Frames(30));
    EXPECT_GT(CaptureColours(shot.picture), 1000);
  }
}

TEST_F(MiniGameScreenshotHall2, TheButtonLock) {
  ASSERT_NO_FATAL_FAILURE(OpenLock(5, L"Back_12_reg_2.xml"));
  EXPECT_GT(CaptureColours("minigame-Back_12_reg_2.png"), 1000);
}

TEST_F(MiniGameScreenshotHall2, TheBrickLock) {
  ASSERT_NO_FATAL_FAILURE(OpenLock(6, L"Back_24_reg_1.xml"));
  EXPECT_GT(CaptureColours("minigame-Back_24_reg_1.png"), 1000);
}

}  // namespace

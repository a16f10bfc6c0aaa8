// The third hall's games at their start, drawn in a real window (Xvfb in the smoke steps):
// the story entered at the hall's step, each game opened as the hall opens it.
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
#include "Regions/Region_9_1.h"
#include "HallScreens.h"
#include "Screenshot.h"
#include "support/GameHarness.h"

namespace {

using e2e::CaptureColours;
using e2e::FramesUntil;

class MiniGameScreenshotHall3 : public e2e::HallWindowTest {
 protected:
  MiniGameScreenshotHall3() : HallWindowTest(3) {}
};

TEST_F(MiniGameScreenshotHall3, TheHall) {
  ASSERT_NO_FATAL_FAILURE(EnterHall());
  ASSERT_TRUE(mGame->Frames(30));
  EXPECT_GT(CaptureColours("minigame-Back_Hall_3.png"), 1000);
}

TEST_F(MiniGameScreenshotHall3, TheDialLock) {
  ASSERT_NO_FATAL_FAILURE(EnterHall());
  ASSERT_NO_FATAL_FAILURE(OpenLevel(L"a_go_dial_lock", L"Back_16.xml"));
  EXPECT_GT(CaptureColours("minigame-Back_16.png"), 1000);
}

TEST_F(MiniGameScreenshotHall3, TheButtonLock) {
  ASSERT_NO_FATAL_FAILURE(EnterHall());
  // The first game counted as the story counts it, and back in the hall the pedestal is
  // open: opened as a player opens it, with a click; its buttons are drawn once it plays.
  e2e::StoryEpisod()->RunAction(L"a_count_dials", 0, nullptr, -1);
  e2e::StoryEpisod()->RunAction(L"a_go_hall_3", 0, nullptr, -1);
  ASSERT_TRUE(mGame->Frames(10));
  ASSERT_TRUE(FramesUntil(*mGame, [] { return e2e::StoryPlays(L"Back_Hall_3.xml") && e2e::StoryBack()->IsIdle(); }));
  CBaseLevel& hall = *e2e::StoryBack();
  e2e::ClickOn(*mGame, hall, L"TPedestal_9");
  ASSERT_TRUE(FramesUntil(*mGame, [&] { return hall.GetOpenRegion() && hall.GetOpenRegion()->IsIdle(); }, 5.0f));
  auto* lock = dynamic_cast<CRegion_9_1*>(hall.GetOpenRegion());
  ASSERT_NE(lock, nullptr);
  ASSERT_TRUE(FramesUntil(*mGame, [&] { return lock->IsActive() != 0; }, 2.0f)) << "the lock never played";
  ASSERT_TRUE(mGame->Frames(30));
  EXPECT_GT(CaptureColours("minigame-Back_9_reg_1.png"), 1000);
}

TEST_F(MiniGameScreenshotHall3, TheClock) {
  ASSERT_NO_FATAL_FAILURE(EnterHall());
  ASSERT_NO_FATAL_FAILURE(OpenLevel(L"a_go_clock", L"Back_1_1.xml"));
  EXPECT_GT(CaptureColours("minigame-Back_1_1.png"), 1000);
}

TEST_F(MiniGameScreenshotHall3, TheBoneSwap) {
  ASSERT_NO_FATAL_FAILURE(EnterHall());
  ASSERT_NO_FATAL_FAILURE(OpenLevel(L"a_go_bones", L"Back_27_MG17.xml"));
  EXPECT_GT(CaptureColours("minigame-Back_27_MG17.png"), 1000);
}

TEST_F(MiniGameScreenshotHall3, TheSlidingPlates) {
  ASSERT_NO_FATAL_FAILURE(EnterHall());
  ASSERT_NO_FATAL_FAILURE(OpenLevel(L"a_go_plates", L"Back_27_MG14.xml"));
  EXPECT_GT(CaptureColours("minigame-Back_27_MG14.png"), 1000);
}

TEST_F(MiniGameScreenshotHall3, TheWaterTaps) {
  ASSERT_NO_FATAL_FAILURE(EnterHall());
  ASSERT_NO_FATAL_FAILURE(OpenLevel(L"a_go_taps", L"Back_29_MG18.xml"));
  EXPECT_GT(CaptureColours("minigame-Back_29_MG18.png"), 1000);
}

TEST_F(MiniGameScreenshotHall3, TheSymbolLock) {
  ASSERT_NO_FATAL_FAILURE(EnterHall());
  ASSERT_NO_FATAL_FAILURE(OpenRegion(L"mc_region_h3_symbols"));
  EXPECT_GT(CaptureColours("minigame-Back_40_reg_1.png"), 1000);
}

}  // namespace

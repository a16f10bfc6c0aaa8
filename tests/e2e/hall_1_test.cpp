// The first hall of games in the running game, reached as the story reaches it (the
// profile's saved step is the hall's): its open door leads to each game, each game is
// skipped with the panel's skip button, and the last one done ends the hall's episode.
#include <gtest/gtest.h>

#include "AppSetting.h"
#include "qvrcore/RenderSystem.h"
#include "Game.h"
#include "Interface/GamePanel.h"
#include "Levels/BaseLevel.h"
#include "Levels/Level_11_MG.h"
#include "Levels/Level_25_MG13.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Profiles/UserInfo.h"
#include "HallPlay.h"
#include "MenuPlay.h"
#include "ScenePlay.h"
#include "support/GameHarness.h"

namespace {

using e2e::ClickAt;
using e2e::FramesUntil;
using e2e::StoryBack;
using e2e::StoryPlays;

struct SDoor {
  const wchar_t* pick;   // the door's pick mesh in the hall
  const wchar_t* scene;  // the game it opens
  const wchar_t* id;     // its finished id, null when none
};

class HallOne : public e2e::HallPlay {
 protected:
  HallOne() : HallPlay(L"Back_Hall_1.xml") {}
};

TEST_F(HallOne, EachDoorOpensItsGameAndTheLastEndsTheHall) {
  CGameHarness& game = mGame;
  ASSERT_NO_FATAL_FAILURE(e2e::ResumeSavedGame(game, L"s_hall_1_init"));
  const int errorsBefore = game.ErrorEntries();
  ASSERT_TRUE(FramesUntil(game, [] { return StoryPlays(L"Back_Hall_1.xml") && StoryBack()->IsIdle(); })) << game.Log();

  const SDoor doors[] = {
      {L"T_Door_01", L"Back_25_MG13.xml", L"B25_MG13"},
      {L"T_Door_02", L"Back_11_MG.xml", nullptr},
      {L"T_Door_03", L"Back_10_MG2.xml", L"B10_MG2"},
      {L"T_Door_04", L"Back_14_MG.xml", L"B14_MG"},
      {L"T_Door_05", L"Back_4_MG.xml", nullptr},
  };
  for (const SDoor& door : doors) {
    SCOPED_TRACE(text::WideToUtf8(door.scene));
    ASSERT_TRUE(FramesUntil(game, [] { return StoryPlays(L"Back_Hall_1.xml") && StoryBack()->IsIdle(); }, 10.0f))
        << game.Log();
    // Only this game's door is open: the ones before closed as their games ended.
    ASSERT_TRUE(FramesUntil(game, [&] { return e2e::ScreenPointOf(*StoryBack(), door.pick).has_value(); }, 5.0f));
    for (const SDoor& other : doors) {
      if (&other != &door) { EXPECT_FALSE(e2e::ScreenPointOf(*StoryBack(), other.pick).has_value()) << text::WideToUtf8(other.pick); }
    }
    e2e::ClickOn(game, *StoryBack(), door.pick);
    ASSERT_TRUE(FramesUntil(game, [&] { return StoryPlays(door.scene) && StoryBack()->IsIdle(); }, 10.0f))
        << game.Log();
    ASSERT_NO_FATAL_FAILURE(e2e::SkipFromPanel(game, false));  // charged by the game's clock
    if (door.id) { EXPECT_TRUE(gCurrentUser.HasFinishedMiniGame(door.id)); }
  }
  // The last game done, the hall's episode is over and the story leaves it.
  const int32_t hallStep = gLogic->FindStep(L"s_hall_1");
  ASSERT_GE(hallStep, 0);
  ASSERT_TRUE(FramesUntil(game, [&] { return gLogic->GetStepIndex() != hallStep; }, 15.0f))
      << game.Log();
  EXPECT_EQ(game.ErrorEntries(), errorsBefore) << game.Log();
  ASSERT_TRUE(game.CloseWindow());
  game.Finish();
}

}  // namespace

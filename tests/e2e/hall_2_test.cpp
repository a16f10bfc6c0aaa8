// The second hall of games as the story reaches it: the profile's saved step is the hall's
// (as the story saves it when the first hall is done), the hall opens with only its first
// door open, and each door leads to its game, which is played or skipped from the panel
// and leads back to the hall with the next door open; after the last the episode ends.
#include <gtest/gtest.h>

#include "AppSetting.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/Camera.h"
#include "qvrgame/GUIBaseObject.h"
#include "Game.h"
#include "Interface/GamePanel.h"
#include "Levels/BaseLevel.h"
#include "Levels/Level_10_MG.h"
#include "Levels/Level_22MG11.h"
#include "Levels/Level_23MG16.h"
#include "Levels/Level_5.h"
#include "Levels/Level_3_MG3.h"
#include "Levels/BaseRegion.h"
#include "Regions/Region_12_2.h"
#include "Regions/Region_24_1.h"
#include "qvrcore/Mesh.h"
#include "qvrgame/TriangleObject3D.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Profiles/UserInfo.h"
#include "HallPlay.h"
#include "MenuPlay.h"
#include "ScenePlay.h"
#include "support/GameHarness.h"
#include "Text/WideText.h"

namespace {

using e2e::ClickAt;
using e2e::FramesUntil;
using e2e::StoryBack;
using e2e::StoryPlays;

constexpr wchar_t kHall[] = L"Back_Hall_2.xml";

// Door n's portal entry in the hall is open (drawn and clickable).
std::wstring Door(int n) { return L"TDoor_0" + std::to_wstring(n); }
bool DoorOpen(CBaseLevel& hall, int n) {
  const int entry = hall.GetTriangleIndex(Door(n));
  return entry >= 0 && e2e::IsOpenEntry(hall.Objects()[entry]);
}
// The lamp over door n burns.
bool LampLit(CBaseLevel& hall, int n) {
  const int entry = hall.GetObjectIndex(L"Done_0" + std::to_wstring(n));
  return entry >= 0 && hall.Objects()[entry].mVisible != 0;
}

// The hall entered, only door n of the games open and the doors before it done; its click
// leads to the game's scene.
void EnterGame(CGameHarness& game, int n, int games, const wchar_t* scene) {
  SCOPED_TRACE(n);
  ASSERT_TRUE(FramesUntil(game, [] { return StoryPlays(kHall) && StoryBack()->IsIdle(); }, 10.0f)) << game.Log();
  CBaseLevel& hall = *StoryBack();
  for (int k = 1; k <= games; ++k) {
    EXPECT_EQ(DoorOpen(hall, k), k == n) << "door " << k;
    EXPECT_EQ(LampLit(hall, k), k < n) << "lamp " << k;
    EXPECT_EQ(hall.Objects()[hall.GetObjectIndex(L"DoorOpen_0" + std::to_wstring(k))].mVisible, k == n ? 1 : 0)
        << "door " << k << " drawn open";
  }
  e2e::ClickOn(game, hall, Door(n).c_str());
  if (!scene) return;  // a region opens over the hall
  ASSERT_TRUE(FramesUntil(game, [&] { return StoryPlays(scene) && StoryBack()->IsIdle(); }, 10.0f)) << game.Log();
}

// The hall's region for door n opened by its click, once it stands open.
template <class Region>
Region* OpenLock(CGameHarness& game, int n, int games) {
  EnterGame(game, n, games, nullptr);
  CBaseLevel& hall = *StoryBack();
  EXPECT_TRUE(FramesUntil(game, [&] { return hall.GetOpenRegion() && hall.GetOpenRegion()->IsInteractive(); }, 5.0f));
  return dynamic_cast<Region*>(hall.GetOpenRegion());
}

class Hall2Play : public e2e::HallPlay {
 protected:
  Hall2Play() : HallPlay(kHall) {}
};

TEST_F(Hall2Play, EachDoorLeadsToItsGameAndTheLastEndsTheEpisode) {
  CGameHarness& game = mGame;
  ASSERT_NO_FATAL_FAILURE(e2e::ResumeSavedGame(game, L"s_hall_2_init"));
  const int errorsBefore = game.ErrorEntries();
  constexpr int kGames = 7;

  // The coloured chips, played: each colour slid into its column.
  ASSERT_NO_FATAL_FAILURE(EnterGame(game, 1, kGames, L"Back_10_MG.xml"));
  auto* chips = dynamic_cast<CLevel_10_MG*>(StoryBack());
  ASSERT_NE(chips, nullptr);
  ASSERT_TRUE(FramesUntil(game, [&] { return chips->GetState() == CLevel_10_MG::kPlaying; }, 2.0f));
  for (int n : {7, 6, 5, 4, 0, 1, 5, 6, 2, 1, 5, 4, 8, 9, 10, 11, 7, 6, 10, 14, 13, 12, 8, 9, 10, 14, 13, 9, 5, 4, 8,
                12, 13, 9, 10, 14, 15, 11, 7, 16}) {
    e2e::ClickScene(game, CLevel_10_MG::PlacePosition(n));
    ASSERT_TRUE(FramesUntil(game, [&] { return !chips->AnyChipSlides(); }, 1.0f));
    ASSERT_EQ(chips->ChipOnPlace(n), -1) << n;
  }
  EXPECT_TRUE(gCurrentUser.HasFinishedMiniGame(L"B10_MG"));

  // The nested rings, skipped from the panel: they spin until each locks.
  ASSERT_NO_FATAL_FAILURE(EnterGame(game, 2, kGames, L"Back_22MG11.xml"));
  auto* rings = dynamic_cast<CLevel_22MG11*>(StoryBack());
  ASSERT_NE(rings, nullptr);
  ASSERT_TRUE(FramesUntil(game, [&] { return rings->IsActive() == 1; }, 2.0f));
  ASSERT_NO_FATAL_FAILURE(e2e::SkipFromPanel(game));
  EXPECT_TRUE(gCurrentUser.HasFinishedMiniGame(L"B22_MG11"));
  ASSERT_TRUE(FramesUntil(game, [&] { return rings->GetLockedCount() == CLevel_22MG11::kRings; }, 30.0f));

  // The candles, played: the opening gust blows them out, then the candlestick lights them
  // in the parchment's order.
  ASSERT_NO_FATAL_FAILURE(EnterGame(game, 3, kGames, L"Back_23MG16.xml"));
  auto* candles = dynamic_cast<CLevel_23MG16*>(StoryBack());
  ASSERT_NE(candles, nullptr);
  ASSERT_TRUE(FramesUntil(game, [&] { return candles->IsPlaying() && !candles->IsBlowing(); }, 5.0f));
  e2e::ClickScene(game, candles->Candlestick().mHome);
  ASSERT_EQ(candles->Candlestick().mState, CLevel_23MG16::kCarried);
  for (int k : CLevel_23MG16::kOrder) {
    const auto flame = candles->FlamePoint(k), offset = candles->Candlestick().mOffset;
    e2e::ClickScene(game, {flame.x - offset.x, 0.0f, flame.z - offset.z});
    ASSERT_EQ(candles->Candle(k).mLit, 1) << k;
  }
  EXPECT_TRUE(gCurrentUser.HasFinishedMiniGame(L"B23_MG16"));

  // The ropes, skipped from the panel: the ropes left come down and the game is won.
  ASSERT_NO_FATAL_FAILURE(EnterGame(game, 4, kGames, L"Back_5.xml"));
  auto* ropes = dynamic_cast<CLevel_5*>(StoryBack());
  ASSERT_NE(ropes, nullptr);
  ASSERT_EQ(ropes->IsActive(), 1);
  ASSERT_NO_FATAL_FAILURE(e2e::SkipFromPanel(game));
  ASSERT_TRUE(FramesUntil(game, [] { return gCurrentUser.mGameProgress.GetValue(L"find", L"win_mg_kanat_b5") == 1; }, 5.0f));

  // The button lock over the hall, played: the buttons pressed in the note's order.
  auto* buttons = OpenLock<CRegion_12_2>(game, 5, kGames);
  ASSERT_NE(buttons, nullptr);
  ASSERT_EQ(buttons->CanWin(), 1);
  for (int i : CRegion_12_2::kOrder) {
    ASSERT_NO_FATAL_FAILURE(e2e::ClickRegionPick(game, buttons->GetTriangleObject(L"TM_Knopka" + std::to_wstring(i + 1))));
    ASSERT_EQ(buttons->Button(i).mPressed, 1) << i;
  }
  ASSERT_TRUE(FramesUntil(game, [] { return StoryBack()->GetOpenRegion() == nullptr; }, 5.0f)) << "it closes";
  EXPECT_EQ(gCurrentUser.mGameProgress.GetValue(L"find", L"test_dont_win_game_b12r2"), 3);

  // The brick lock over the hall, skipped from the panel: its four bricks go in.
  auto* bricks = OpenLock<CRegion_24_1>(game, 6, kGames);
  ASSERT_NE(bricks, nullptr);
  ASSERT_NO_FATAL_FAILURE(e2e::SkipFromPanel(game));
  ASSERT_TRUE(FramesUntil(game, [] { return gCurrentUser.mGameProgress.GetValue(L"find", L"test_dont_win_game_b24r1") == 3; }, 5.0f));
  ASSERT_TRUE(FramesUntil(game, [] { return StoryBack()->GetOpenRegion() == nullptr; }, 5.0f)) << "it closes";

  // The snakes, skipped from the panel: every chip shown home; the last of the hall's games.
  ASSERT_NO_FATAL_FAILURE(EnterGame(game, 7, kGames, L"Back_3_MG3.xml"));
  auto* snakes = dynamic_cast<CLevel_3_MG3*>(StoryBack());
  ASSERT_NE(snakes, nullptr);
  ASSERT_TRUE(FramesUntil(game, [&] { return snakes->IsActive() == 1; }, 2.0f));
  ASSERT_NO_FATAL_FAILURE(e2e::SkipFromPanel(game));
  EXPECT_TRUE(gCurrentUser.HasFinishedMiniGame(L"B3_MG3"));

  // Back in the hall with every game done: the lamps burn and the episode is over.
  const int hallStep = gLogic->FindStep(L"s_hall_2");
  ASSERT_GE(hallStep, 0);
  EXPECT_TRUE(FramesUntil(game, [&] { return gLogic->GetStepIndex() != hallStep; }, 10.0f))
      << "the story went on" << game.Log();
  EXPECT_EQ(game.ErrorEntries(), errorsBefore) << game.Log();
  ASSERT_TRUE(game.CloseWindow());
  game.Finish();
}

}  // namespace

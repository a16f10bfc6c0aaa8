// The game panel in play on the sample's moor: the bar drawn over the scene, and an item
// given by a scene script with "Add Predmet ... predmet_menu" shown in the real item
// window through the scene's wait queue, dismissed with its OK button and flown into the
// inventory.
#include <gtest/gtest.h>

#include "AppSetting.h"
#include "qvrcore/RenderSystem.h"
#include "Game.h"
#include "Interface/GamePanel.h"
#include "Interface/PredmetMenu.h"
#include "Levels/BackScriptTypes.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Profiles/UserInfo.h"
#include "MenuPlay.h"
#include "ScenePlay.h"
#include "support/GameHarness.h"

namespace {

using e2e::FramesUntil;

TEST(PanelPlay, AnItemFromASceneScriptWaitsInTheItemWindowUntilOk) {
  CGameHarness game;
  ASSERT_TRUE(game.Start()) << game.Log();
  ASSERT_NO_FATAL_FAILURE(e2e::ToMainMenu(game));
  const int errors = game.ErrorEntries();
  ASSERT_NO_FATAL_FAILURE(e2e::PressPlay(game, L"Player"));
  ASSERT_NO_FATAL_FAILURE(e2e::WalkToMoor(game));
  ASSERT_TRUE(FramesUntil(game, [] { return e2e::StoryPlays(L"Back_Moor.xml") && e2e::StoryBack()->IsIdle(); }))
      << game.Log();
  CBaseLevel& moor = *e2e::StoryBack();
  ASSERT_NE(gGamePanel, nullptr);
  EXPECT_EQ(gGamePanel->GetSceneMode(), CGamePanel::kModeHog) << "the moor's episode shows its list";
  CPredmetMenu& window = *gGamePanel->GetPredmetMenu();

  SActionCommand add;
  add.verb = 2;  // Add
  add.type = kTypePredmet;
  add.par1 = L"oil_can";
  add.par2 = L"predmet_menu";
  moor.ExecuteActionStep(add, 0, 1);
  EXPECT_TRUE(gCurrentUser.HasCounter(L"oil_can")) << "the profile has it at once";
  EXPECT_EQ(moor.GetSceneEventCode(), 6) << "the window waits in the scene's queue";
  ASSERT_TRUE(game.Frames(1));
  EXPECT_EQ(window.GetState(), CPredmetMenu::kOpening) << "shown by the scene's wait";
  ASSERT_TRUE(FramesUntil(game, [&] { return window.GetState() == CPredmetMenu::kUp; }, 1.0f));
  ASSERT_TRUE(game.Frames(30));
  EXPECT_EQ(window.GetState(), CPredmetMenu::kUp) << "it waits for the player";
  EXPECT_EQ(gGamePanel->GetInventoryCount(), 0) << "not in the bar before OK";

  // OK, at its place on the screen (the window's centre is the screen's).
  const float w = gRenderSystem->Get2DWidth(), h = gRenderSystem->Get2DHeight();
  const qvrmath::Vec3<float> ok = window.GetOkButton()->GetPosition3D();
  e2e::ClickAt(game, w / 2 + ok.x, h / 2 - ok.z);
  ASSERT_TRUE(FramesUntil(game, [&] { return moor.GetSceneEventCode() != 6; }, 1.0f)) << "the wait ends";
  EXPECT_EQ(window.GetState(), CPredmetMenu::kClosed);
  ASSERT_EQ(gGamePanel->GetInventoryCount(), 1) << "added as the window closed";
  EXPECT_EQ(gGamePanel->GetInventoryItem(0)->mName, L"oil_can");
  ASSERT_TRUE(FramesUntil(game, [] { return gGamePanel->GetInventoryItem(0)->mState == SPanelItem::kInBar; }, 2.0f))
      << "it flies from the window into its slot";
  EXPECT_EQ(game.ErrorEntries(), errors) << game.Log();
  ASSERT_TRUE(game.CloseWindow());
  game.Finish();
}

}  // namespace

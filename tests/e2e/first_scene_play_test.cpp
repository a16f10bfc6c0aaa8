// The sample's first scene played headless in the running game with injected input, from
// its start actions through its close-up region and its cut-scene: a new player's game
// opens on the moor; a click on the sea chest opens the chest's region, its close button
// shuts it; opened again, a click on the candle finishes it and it closes by itself; the
// cut-scene plays over the moor; then the standing stones' puzzle opens, the player skips
// it with the panel's skip button, and back on the moor the key slides out and the path's
// end action runs. Finally the profile on disk holds what was played.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "AppSetting.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/Camera.h"
#include "qvrgame/GUIBaseObject.h"
#include "qvrgame/TriangleObject3D.h"
#include "qvrgame/VideoObject3D.h"
#include "Game.h"
#include "Levels/BaseLevel.h"
#include "Levels/BaseRegion.h"
#include "Levels/Level_1_MG.h"
#include "Levels/SceneServices.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "MiniGame/BaseMiniGame.h"
#include "Text/WideText.h"
#include "Profiles/UserInfo.h"
#include "Profiles/UserList.h"
#include "Roliki/BaseRolik.h"
#include "Interface/GamePanel.h"
#include "MenuPlay.h"
#include "Interface/RolikInterfaceMenu.h"
#include "ScenePlay.h"
#include "support/GameHarness.h"

namespace {

namespace fs = std::filesystem;

constexpr float kDt = 1.0f / 60.0f;

using e2e::FramesUntil;
using e2e::ReadProfile;
using e2e::ScreenPointOf;

using e2e::ClickAt;
using e2e::ClickOn;

CBaseEpisod* Episod() { return e2e::StoryEpisod(); }
CBaseLevel* Moor() { return e2e::StoryBack(); }

int Progress(const wchar_t* category, const wchar_t* name) {
  return gCurrentUser.mGameProgress.GetValue(category, name);
}

TEST(FirstScenePlay, TheMoorThroughItsChestItsCutSceneAndItsMiniGame) {
  CGameHarness game;
  ASSERT_TRUE(game.Start()) << game.Log();
  ASSERT_NO_FATAL_FAILURE(e2e::ToMainMenu(game));
  ASSERT_NE(gLogic, nullptr);
  ASSERT_NE(gGamePanel, nullptr) << "the game's start made the panel";
  const int errorsBefore = game.ErrorEntries();

  // A new player presses Play: the episode opens with the tutorial scene, whose door leads
  // to the moor with its start actions (the first look at the sails), and the scene then
  // waits for the player.
  ASSERT_NO_FATAL_FAILURE(e2e::PressPlay(game, L"Player"));
  const fs::path profile = game.UserFolder() / "Users" / CUserList::FileNameForName(gCurrentUser.mName);
  ASSERT_NO_FATAL_FAILURE(e2e::WalkToMoor(game));
  ASSERT_TRUE(FramesUntil(game, [] {
    CBaseLevel* moor = Moor();
    const wchar_t* name = moor ? moor->GetName() : nullptr;
    return name && Episod()->GetMode() == kEpisodPlay && std::wstring(name) == L"Back_Moor.xml" && moor->IsIdle();
  })) << game.Log();
  CBaseLevel& moor = *Moor();
  for (const auto& [category, name] : {std::pair{L"find", L"lantern"}, {L"find", L"key"}, {L"push", L"oil_can"},
                                       {L"region", L"chest"}}) {
    EXPECT_EQ(Progress(category, name), 1) << text::WideToUtf8(name);
  }
  // The book and the cup are the moor's hidden-object list, which the panel shows.
  EXPECT_EQ(gCurrentUser.mGameProgress.GetComplexValue(L"hog", L"moor"), 1);
  EXPECT_EQ(gGamePanel->GetSceneMode(), CGamePanel::kModeHog);
  EXPECT_EQ(gGamePanel->GetHogListName(), L"moor");
  EXPECT_EQ(moor.GetZoomState(), 0);

  // The chest opens its region; shut by its close button, the candle still inside, no
  // cut-scene follows and the chest stays to be opened again.
  ClickOn(game, moor, L"TChest");
  CBaseRegion* chest = moor.GetOpenRegion();
  ASSERT_NE(chest, nullptr) << game.Log();
  EXPECT_EQ(std::wstring(chest->GetName()), L"Back_Moor_reg_1.xml");
  ASSERT_TRUE(FramesUntil(game, [&] { return chest->GetOpenState() == CBaseRegion::kOpen && chest->IsIdle(); }));
  EXPECT_EQ(Progress(L"find", L"candle"), 1) << "the region's start opened its item";
  ASSERT_NE(chest->GetCloseButton(), nullptr);
  const qvrmath::Rect2<float> button = chest->GetCloseButton()->GetRectRender2D();
  ClickAt(game, (button.left + button.right) / 2, (button.top + button.bottom) / 2);
  ASSERT_TRUE(FramesUntil(game, [&] { return moor.GetOpenRegion() == nullptr && moor.IsIdle(); }, 5.0f))
      << "the close button shuts the region";
  EXPECT_EQ(Progress(L"find", L"candle"), 1);
  EXPECT_EQ(Progress(L"region", L"chest"), 1);
  ASSERT_TRUE(game.Frames(30, kDt));
  EXPECT_EQ(Episod()->GetMode(), kEpisodPlay) << "no cut-scene without the candle";

  // Opened again, the candle is found: the region's work is done, it closes by itself
  // and takes its opener item with it; then the cut-scene plays over the moor.
  ClickOn(game, moor, L"TChest");
  chest = moor.GetOpenRegion();
  ASSERT_NE(chest, nullptr);
  ASSERT_TRUE(FramesUntil(game, [&] { return chest->GetOpenState() == CBaseRegion::kOpen && chest->IsIdle(); }));
  ClickOn(game, *chest, L"TCandle");
  EXPECT_EQ(Progress(L"find", L"candle"), 3);
  ASSERT_TRUE(FramesUntil(game, [] { return Episod()->GetMode() == kEpisodRolikOver; }, 5.0f)) << game.Log();
  EXPECT_EQ(moor.GetOpenRegion(), nullptr);
  EXPECT_EQ(Progress(L"region", L"chest"), 3);
  EXPECT_TRUE(gCurrentUser.mGameProgress.IsChildDone(L"Back_Moor.xml", L"Back_Moor_reg_1.xml"));
  ASSERT_NE(gRolikOverLevel, nullptr);
  EXPECT_EQ(gCurrentUser.mCurrentRolik, L"Rolik_Moor_Intro");
  EXPECT_TRUE(fs::exists(profile)) << "saved as the cut-scene started";

  // It plays; the player skips it with the cut-scene overlay's skip button, in the upper
  // bar. The clip keeps time by its sound track, which the harness's audio device mixes
  // frame by frame. Back in play, the cut-scene's end action opens the standing stones'
  // puzzle.
  ASSERT_TRUE(game.Frames(60, kDt));
  ASSERT_EQ(Episod()->GetMode(), kEpisodRolikOver);
  CBaseRolik* rolik = Episod()->GetRolik();
  ASSERT_NE(rolik, nullptr);
  ASSERT_NE(rolik->GetClip(), nullptr);
  EXPECT_EQ(rolik->GetPlayState(), 1);
  ASSERT_NE(gRolikInterfaceMenu, nullptr);
  {
    const float w = gRenderSystem->Get2DWidth(), h = gRenderSystem->Get2DHeight();
    const qvrmath::Vec3<float> at = gRolikInterfaceMenu->GetSkipButton()->GetPosition3D();
    EXPECT_GT(at.z, h / 2 - gRolikInterfaceMenu->GetBarOffset() - 256.0f) << "above the video";
    ClickAt(game, w / 2 + at.x, h / 2 - at.z);
  }
  EXPECT_TRUE(gRolikInterfaceMenu->IsClosing());
  EXPECT_TRUE(rolik->GetClip()->IsStopped());
  ASSERT_TRUE(FramesUntil(game, [] { return e2e::StoryPlays(L"Back_1_MG.xml") && Moor()->IsIdle(); }, 10.0f))
      << game.Log();
  EXPECT_TRUE(gCurrentUser.mCurrentRolik.empty());
  auto* stones = dynamic_cast<CLevel_1_MG*>(Moor());
  ASSERT_NE(stones, nullptr) << "the puzzle's file name chose its class";
  EXPECT_EQ(stones->IsActive(), 1) << "its first look starts it";

  // The player skips it with the panel's skip button, at its place on the screen once the
  // pointer has raised the panel: back on the moor.
  EXPECT_EQ(gGamePanel->GetSceneMode(), CGamePanel::kModeMiniGame);
  qvrgame::CBaseObject* skip = gGamePanel->GetChild(L"BSkip");
  ASSERT_NE(skip, nullptr);
  const float w = gRenderSystem->Get2DWidth(), h = gRenderSystem->Get2DHeight();
  const qvrmath::Vec3<float> at = dynamic_cast<qvrgame::CGUIBaseObject*>(skip)->GetPosition3D();
  int wx = 0, wy = 0;
  game.WindowPoint(w / 2 + at.x, h / 2 - at.z, wx, wy);
  game.MoveMouse(wx, wy);
  // The panel takes input again once the cut-scene over the scene has faded out, and the
  // skip button shows once it has charged (a minute and a half for a Casual player).
  ASSERT_TRUE(FramesUntil(game, [] { return gRolikOverLevel == nullptr; }, 5.0f));
  ASSERT_TRUE(FramesUntil(game, [skip] { return skip->GetVisible() != 0; }, 100.0f));
  ClickAt(game, w / 2 + at.x, h / 2 - at.z);
  EXPECT_TRUE(gCurrentUser.HasFinishedMiniGame(L"B1_MG"));
  EXPECT_EQ(stones->IsActive(), 0);
  ASSERT_TRUE(FramesUntil(game, [] { return e2e::StoryPlays(L"Back_Moor.xml"); }, 10.0f)) << game.Log();

  // Back on the moor the key slides out over 1.5 s, and only then does the path's end
  // action run (a crow, the fireflies scatter).
  const int fireflies = moor.GetObjectIndex(L"Fireflies");
  ASSERT_GE(fireflies, 0);
  ASSERT_EQ(moor.RunningPaths().size(), 1u) << "the key's path";
  EXPECT_EQ(moor.Objects()[fireflies].mVisible, 1);
  ASSERT_TRUE(game.Frames(80, kDt));
  EXPECT_EQ(moor.Objects()[fireflies].mVisible, 1) << "not before the path's end";
  ASSERT_TRUE(FramesUntil(game, [&] { return moor.RunningPaths().empty(); }, 1.0f));
  ASSERT_TRUE(game.Frames(2, kDt));
  EXPECT_EQ(moor.Objects()[fireflies].mVisible, 0);
  qvrmath::Vec3<float> key;
  ASSERT_TRUE(moor.GetSavedObjectPositionByName(L"Key", key)) << "the path saved its end";
  EXPECT_FLOAT_EQ(key.x, 260.0f);
  EXPECT_FLOAT_EQ(key.z, -230.0f);
  EXPECT_TRUE(moor.IsIdle());
  EXPECT_EQ(game.ErrorEntries(), errorsBefore) << game.Log();

  // The profile on disk, written by a save now, holds the play.
  gLogic->SaveState(0);
  const SUserInfo saved = ReadProfile(profile);
  EXPECT_EQ(saved.mGameProgress.GetValue(L"find", L"candle"), 3);
  EXPECT_EQ(saved.mGameProgress.GetValue(L"region", L"chest"), 3);
  EXPECT_EQ(saved.mGameProgress.GetValue(L"find", L"key"), 1) << "the key is still to be found";
  EXPECT_TRUE(saved.mGameProgress.IsChildDone(L"Back_Moor.xml", L"Back_Moor_reg_1.xml"));
  EXPECT_TRUE(saved.HasSeenRolik(L"Moor_Intro"));
  EXPECT_TRUE(saved.mCurrentRolik.empty());
  EXPECT_TRUE(saved.FindScene(L"Back_Moor.xml"));
  EXPECT_EQ(saved.mGameProgress.mBackName, L"Back_Moor.xml");
  ASSERT_TRUE(game.CloseWindow());
  game.Finish();
  EXPECT_EQ(game.ErrorEntries(), errorsBefore) << game.Log();
}

}  // namespace

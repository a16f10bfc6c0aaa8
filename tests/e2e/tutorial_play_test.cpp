// The story's first scene, a tutorial, played in the running game with injected clicks: a
// new player is asked for the difficulty, the first tip points at the lantern and keeps the
// door shut while it shows, taking the lantern brings the second tip, and the door then
// leads out to the moor.
#include <gtest/gtest.h>

#include "AppSetting.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/Camera.h"
#include "Game.h"
#include "Interface/SelectDifficulty.h"
#include "Levels/Level_1.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Profiles/UserInfo.h"
#include "MenuPlay.h"
#include "ScenePlay.h"
#include "support/GameHarness.h"

namespace {

using e2e::ClickAt;
using e2e::ClickOn;
using e2e::FramesUntil;
using e2e::StoryBack;
using e2e::StoryPlays;

TEST(TutorialPlay, TheTipsTeachTheFirstSceneAndItLeadsToTheMoor) {
  CGameHarness game;
  ASSERT_TRUE(game.Start()) << game.Log();
  ASSERT_NO_FATAL_FAILURE(e2e::ToMainMenu(game));
  const int errorsBefore = game.ErrorEntries();
  ASSERT_NO_FATAL_FAILURE(e2e::PressPlay(game, L"Player"));
  ASSERT_TRUE(FramesUntil(game, [] { return StoryPlays(L"Back_1.xml"); })) << game.Log();
  auto* scene = dynamic_cast<CLevel_1*>(StoryBack());
  ASSERT_NE(scene, nullptr) << "the first scene is the tutorial class";

  // The difficulty is asked for; Casual keeps the tips on.
  ASSERT_NO_FATAL_FAILURE(e2e::ChooseCasual(game));
  EXPECT_EQ(gCurrentUser.mDifficulty, 1);
  EXPECT_EQ(gCurrentUser.mTutorialTipsOn, 1);

  // The first tip shows; the door is shut while it does.
  ASSERT_TRUE(FramesUntil(game, [&] { return scene->GetTutorialHintName() == L"HintFind" && scene->IsTutorialHintActive(); }, 5.0f)) << game.Log();
  ClickOn(game, *scene, L"TR_B1R1");
  ASSERT_TRUE(game.Frames(30, 1.0f / 60.0f));
  EXPECT_TRUE(StoryPlays(L"Back_1.xml")) << "the door answered while the lantern's tip showed";
  EXPECT_EQ(scene->GetTutorialHintName(), L"HintFind");

  // Taking the lantern ends the tip and brings the door's.
  ClickOn(game, *scene, L"TF_B1Ruchka");
  ASSERT_TRUE(FramesUntil(game, [&] { return scene->GetTutorialHintName() == L"HintRegion" && scene->IsTutorialHintActive(); }, 5.0f)) << game.Log();
  EXPECT_EQ(gCurrentUser.mGameProgress.GetValue(L"find", L"B1Ruchka"), 3);

  // The door leads out to the moor.
  ClickOn(game, *scene, L"TR_B1R1");
  ASSERT_TRUE(FramesUntil(game, [] { return StoryPlays(L"Back_Moor.xml") && StoryBack()->IsIdle(); }, 10.0f))
      << game.Log();
  EXPECT_EQ(game.ErrorEntries(), errorsBefore) << game.Log();
  ASSERT_TRUE(game.CloseWindow());
  game.Finish();
}

}  // namespace

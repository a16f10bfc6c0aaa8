// The standing stones' puzzle played in the running game with injected clicks: a new
// player's story goes from the moor to the puzzle, the stones are slid home along the
// grooves, and the solved puzzle leads back to the moor, where the key slides out once.
#include <gtest/gtest.h>

#include "AppSetting.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/Camera.h"
#include "Game.h"
#include "Levels/BaseLevel.h"
#include "Levels/Level_1_MG.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Profiles/UserInfo.h"
#include "MenuPlay.h"
#include "ScenePlay.h"
#include "support/GameHarness.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

using e2e::ClickAt;
using e2e::FramesUntil;
using e2e::StoryBack;
using e2e::StoryEpisod;
using e2e::StoryPlays;

bool AnyChipSlides(const CLevel_1_MG& stones) {
  for (int k = 0; k < CLevel_1_MG::kChips; ++k) {
    if (stones.Chip(k).mProgress > 0.0f) return true;
  }
  return false;
}

TEST(StonesPlay, TheStonesAreSlidHomeAndTheMoorGoesOn) {
  CGameHarness game;
  ASSERT_TRUE(game.Start()) << game.Log();
  ASSERT_NO_FATAL_FAILURE(e2e::ToMainMenu(game));
  const int errorsBefore = game.ErrorEntries();
  ASSERT_NO_FATAL_FAILURE(e2e::PressPlay(game, L"Player"));
  ASSERT_NO_FATAL_FAILURE(e2e::WalkToMoor(game));
  ASSERT_TRUE(FramesUntil(game, [] { return StoryPlays(L"Back_Moor.xml") && StoryBack()->IsIdle(); })) << game.Log();
  CBaseLevel& moor = *StoryBack();

  // The way the story takes after the chest's cut-scene.
  StoryEpisod()->RunAction(L"a_go_stones", 0, nullptr, -1);
  ASSERT_TRUE(FramesUntil(game, [] { return StoryPlays(L"Back_1_MG.xml") && StoryBack()->IsIdle(); })) << game.Log();
  auto* stones = dynamic_cast<CLevel_1_MG*>(StoryBack());
  ASSERT_NE(stones, nullptr);
  ASSERT_EQ(stones->IsActive(), 1);

  // Each click on the stone of a place, on screen where the stone is drawn; each slide
  // ends before the next click. The shortest way home takes 17 slides.
  const int solution[] = {0, 4, 3, 1, 6, 0, 4, 3, 6, 5, 2, 1, 3, 6, 0, 5, 6};
  for (int p : solution) {
    SCOPED_TRACE(p);
    ASSERT_NE(stones->Place(p).mChip, nullptr);
    const qvrmath::Vec3<float> at = qvrgame::CCamera::OrthoWorldToScreen(
        gRenderSystem->Get2DWidth(), gRenderSystem->Get2DHeight(), stones->Place(p).mPosition);
    ClickAt(game, at.x, at.y);
    ASSERT_TRUE(FramesUntil(game, [&] { return !AnyChipSlides(*stones); }, 2.0f));
    ASSERT_EQ(stones->Place(p).mChip, nullptr) << "the click slid its stone away";
  }
  EXPECT_EQ(stones->GetHomeCount(), CLevel_1_MG::kChips);
  EXPECT_TRUE(gCurrentUser.HasFinishedMiniGame(L"B1_MG"));

  // Solved, the puzzle leads back to the moor, where the key slides out.
  ASSERT_TRUE(FramesUntil(game, [] { return StoryPlays(L"Back_Moor.xml"); }, 10.0f)) << game.Log();
  ASSERT_EQ(moor.RunningPaths().size(), 1u) << "the key's path";
  ASSERT_TRUE(FramesUntil(game, [&] { return moor.RunningPaths().empty() && moor.IsIdle(); }, 5.0f));
  EXPECT_EQ(gCurrentUser.mGameProgress.GetValue(L"find", L"B1MGSolved"), 3) << "the key came out once";
  EXPECT_EQ(gCurrentUser.mGameProgress.GetValue(L"find", L"B1MGActiveNow"), 3);
  EXPECT_EQ(game.ErrorEntries(), errorsBefore) << game.Log();
  ASSERT_TRUE(game.CloseWindow());
  game.Finish();
}

}  // namespace

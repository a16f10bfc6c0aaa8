// The ghost's dialogue in the sample story, played in the running game: the first visit to
// the cottage switches the panel to its dialogue mode and starts the dialogue; its voices
// sound on the frame clock, its subtitles show, a click on the scene skips to the second line,
// the panel's Skip ends it, and the panel comes back with the cottage still to be searched.
#include <gtest/gtest.h>

#include "AppSetting.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/Camera.h"
#include "qvrgame/GUIBaseObject.h"
#include "qvrgame/GameSoundSystem.h"
#include "Game.h"
#include "Interface/DialogTimeline.h"
#include "Interface/GamePanel.h"
#include "Logic/BaseEpisod.h"
#include "MenuPlay.h"
#include "ScenePlay.h"
#include "support/GameHarness.h"

namespace {

using e2e::FramesUntil;

// An interface point over the scene where a click picks nothing (a click there only skips).
std::optional<qvrmath::Vec3<float>> EmptySpot(CBaseBack& back) {
  const float w = gRenderSystem->Get2DWidth(), h = gRenderSystem->Get2DHeight();
  for (float z = 200.0f; z > -200.0f; z -= 40.0f)
    for (float x = -400.0f; x < 400.0f; x += 40.0f)
      if (e2e::PickedEntry(back, {x, 0.0f, z}) < 0) return qvrgame::CCamera::OrthoWorldToScreen(w, h, {x, 0.0f, z});
  return std::nullopt;
}

TEST(DialogPlay, TheGhostSpeaksOnTheFirstVisitToTheCottage) {
  CGameHarness game;
  ASSERT_NO_FATAL_FAILURE(e2e::StartNewStory(game));
  ASSERT_NO_FATAL_FAILURE(e2e::WalkToMoor(game));
  const int errors = game.ErrorEntries();
  e2e::ClickOn(game, *e2e::StoryBack(), L"TCottage");
  ASSERT_TRUE(FramesUntil(game, [] { return e2e::StoryPlays(L"Back_Cottage.xml"); })) << game.Log();
  CBaseLevel& cottage = *e2e::StoryBack();

  // A moment after the entry the panel makes way for the letterbox, and the ghost speaks.
  ASSERT_TRUE(FramesUntil(game, [] { return gGamePanel->GetSceneMode() == CGamePanel::kModeDialog; }, 3.0f));
  CDialogTimeline* dialog = gGamePanel->GetDialog();
  ASSERT_NE(dialog, nullptr) << game.Log();
  ASSERT_TRUE(FramesUntil(game, [&] { return dialog->GetTime() >= 1.5f; }, 3.0f));
  EXPECT_EQ(gSoundSystem->IsStop(L"Ghost_Voice_1"), qvrgame::kSoundPlaying);
  qvrgame::CGUIBaseObject* subtitle = gGamePanel->Control(L"LTextDialog");
  EXPECT_EQ(subtitle->GetText(), L"Who lets the moor wind into my house?");
  EXPECT_FLOAT_EQ(subtitle->GetAlpha(), 1.0f);
  EXPECT_EQ(dialog->GetCurrentTalk(), 0);

  // A click on the scene skips to the second line; it picks nothing in the room.
  const std::optional<qvrmath::Vec3<float>> spot = EmptySpot(cottage);
  ASSERT_TRUE(spot.has_value());
  ASSERT_NO_FATAL_FAILURE(e2e::ClickAt(game, spot->x, spot->y));
  ASSERT_EQ(gGamePanel->GetDialog(), dialog);
  EXPECT_GE(dialog->GetTime(), 4.7f);
  ASSERT_TRUE(FramesUntil(game, [&] { return dialog->GetTime() >= 5.5f; }, 2.0f));
  EXPECT_EQ(gSoundSystem->IsStop(L"Ghost_Voice_1"), qvrgame::kSoundEnded) << "faded out at the skip";
  EXPECT_EQ(gSoundSystem->IsStop(L"Ghost_Voice_2"), qvrgame::kSoundPlaying);
  EXPECT_EQ(subtitle->GetText(), L"My tin cup… find it, stranger, and sit by my fire a while.");
  EXPECT_EQ(gCurrentUser.mGameProgress.GetValue(L"find", L"tin_cup"), 1) << "the cup is still to be found";

  // The panel's Skip ends the dialogue; the scene's end brings the inventory back.
  const float w = gRenderSystem->Get2DWidth(), h = gRenderSystem->Get2DHeight();
  const qvrmath::Vec3<float> skip = gGamePanel->Control(L"BSkipDialog")->GetPosition3D();
  ASSERT_NO_FATAL_FAILURE(e2e::ClickAt(game, w / 2 + skip.x, h / 2 - skip.z));
  EXPECT_EQ(gGamePanel->GetSceneMode(), CGamePanel::kModePush);
  EXPECT_EQ(gSoundSystem->IsStop(L"Ghost_Voice_2"), qvrgame::kSoundHeld) << "the voice fades out";
  ASSERT_TRUE(game.Frames(70));
  EXPECT_EQ(gSoundSystem->IsStop(L"Ghost_Voice_2"), qvrgame::kSoundEnded);
  EXPECT_EQ(gGamePanel->GetSceneMode(), CGamePanel::kModePush);

  // The cottage plays on: the cup found, the episode is over.
  e2e::ClickOn(game, cottage, L"TCup");
  ASSERT_TRUE(FramesUntil(game, [] { return gCurrentUser.mGameProgress.GetValue(L"find", L"tin_cup") == 3; }, 3.0f))
      << game.Log();
  EXPECT_EQ(game.ErrorEntries(), errors) << game.Log();
  ASSERT_TRUE(game.CloseWindow());
  game.Finish();
}

}  // namespace

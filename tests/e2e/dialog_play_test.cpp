// The ghost's dialogue in the sample story, played in the running game: the first visit to
// the cottage switches the panel to its dialogue mode and starts the dialogue; its voices
// sound on the frame clock, its subtitles show, a click on the scene skips to the second line,
// the panel's Skip ends it, and the panel comes back with the cottage still to be searched.
// A click during the dialogue that lands on something in the room both skips and picks; a
// game left mid-dialogue (to the main menu, or by closing the window) resumes in the cottage
// with the dialogue counted as heard and the story going on.
#include <gtest/gtest.h>

#include <filesystem>

#include "AppSetting.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/Camera.h"
#include "qvrgame/GUIBaseObject.h"
#include "qvrgame/GameSoundSystem.h"
#include "Game.h"
#include "Interface/DialogTimeline.h"
#include "Interface/EscMenu.h"
#include "Interface/GamePanel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "MenuPlay.h"
#include "ScenePlay.h"
#include "Windows/Windows.h"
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

// The cottage's work done: the cup found, the kettle hung (and so closed as a thing to take),
// and nothing left in the room for the hint.
bool CottageDone() {
  const SGameProgress& p = gCurrentUser.mGameProgress;
  return p.GetValue(L"find", L"tin_cup") == 3 && p.GetValue(L"spush", L"kettle") == 3 &&
         p.GetValue(L"sfind", L"kettle") == 3 && e2e::StoryBack()->FindHintTarget() == 0;
}

// The cottage entered from the moor on its first visit, up to the ghost's first line.
CDialogTimeline* ToTheGhostsFirstLine(CGameHarness& game) {
  e2e::ClickOn(game, *e2e::StoryBack(), L"TCottage");
  EXPECT_TRUE(FramesUntil(game, [] { return e2e::StoryPlays(L"Back_Cottage.xml"); })) << game.Log();
  EXPECT_TRUE(FramesUntil(game, [] { return gGamePanel->GetSceneMode() == CGamePanel::kModeDialog; }, 3.0f));
  CDialogTimeline* dialog = gGamePanel->GetDialog();
  EXPECT_NE(dialog, nullptr) << game.Log();
  if (dialog) {
    EXPECT_TRUE(FramesUntil(game, [&] { return dialog->GetTime() >= 1.5f; }, 3.0f));
  }
  return dialog;
}

// The kettle taken up and hung and the cup found.
void FinishTheCottage(CGameHarness& game) {
  CBaseLevel& cottage = *e2e::StoryBack();
  e2e::ClickOn(game, cottage, L"TKettle");
  ASSERT_EQ(gGamePanel->GetCursorPredmet(), L"kettle");
  e2e::ClickOn(game, cottage, L"TKettleHook");
  EXPECT_EQ(gCurrentUser.mGameProgress.GetValue(L"spush", L"kettle"), 3);
  e2e::ClickOn(game, cottage, L"TCup");
  ASSERT_TRUE(FramesUntil(game, CottageDone, 3.0f)) << game.Log();
}

// The panel skips a line on the left button's release and the scene picks on its press;
// nothing stops the scene's picking in the dialogue mode, so one click on a thing in the
// room does both.
TEST(DialogPlay, AClickOnSomethingInTheRoomSkipsTheLineAndPicksIt) {
  CGameHarness game;
  ASSERT_NO_FATAL_FAILURE(e2e::StartNewStory(game));
  ASSERT_NO_FATAL_FAILURE(e2e::WalkToMoor(game));
  const int errors = game.ErrorEntries();
  CDialogTimeline* dialog = ToTheGhostsFirstLine(game);
  ASSERT_NE(dialog, nullptr);
  CBaseLevel& cottage = *e2e::StoryBack();

  // On the first line, the kettle: taken up, and the second line begins.
  e2e::ClickOn(game, cottage, L"TKettle");
  ASSERT_EQ(gGamePanel->GetDialog(), dialog);
  EXPECT_GE(dialog->GetTime(), 4.7f);
  EXPECT_EQ(gGamePanel->GetCursorPredmet(), L"kettle");
  EXPECT_EQ(gGamePanel->GetSceneMode(), CGamePanel::kModeDialog) << "the dialogue goes on";
  // On the second line, the hook: the kettle hung, and the clock at the last skip point.
  e2e::ClickOn(game, cottage, L"TKettleHook");
  EXPECT_EQ(gCurrentUser.mGameProgress.GetValue(L"spush", L"kettle"), 3);
  EXPECT_TRUE(gGamePanel->GetCursorPredmet().empty());
  EXPECT_GE(dialog->GetTime(), 8.5f);
  // The dialogue runs out by itself and gives the panel back.
  ASSERT_TRUE(FramesUntil(game, [] { return gGamePanel->GetSceneMode() == CGamePanel::kModePush; }, 3.0f));
  e2e::ClickOn(game, cottage, L"TCup");
  ASSERT_TRUE(FramesUntil(game, CottageDone, 3.0f)) << game.Log();
  EXPECT_EQ(game.ErrorEntries(), errors) << game.Log();
  ASSERT_TRUE(game.CloseWindow());
  game.Finish();
}

// The resumed cottage: no dialogue, the panel in its inventory mode, then the room's work done
// to the story's next step.
void TheCottageResumed(CGameHarness& game) {
  ASSERT_TRUE(FramesUntil(game, [] { return e2e::StoryPlays(L"Back_Cottage.xml") && e2e::StoryBack()->IsIdle(); }))
      << game.Log();
  ASSERT_TRUE(game.Frames(120));  // longer than the first visit's pause before the dialogue
  EXPECT_EQ(gGamePanel->GetSceneMode(), CGamePanel::kModePush);
  EXPECT_EQ(gGamePanel->GetDialog(), nullptr);
  EXPECT_NE(gSoundSystem->IsStop(L"Ghost_Voice_1"), qvrgame::kSoundPlaying);
  EXPECT_EQ(gCurrentUser.mGameProgress.GetValue(L"find", L"tin_cup"), 1);
  ASSERT_NO_FATAL_FAILURE(FinishTheCottage(game));
  ASSERT_TRUE(game.CloseWindow());
}

// The kettle in the hand is never lost: a right click puts it back on the floor, and a player
// who walks out with it finds it there again on coming back.
TEST(DialogPlay, TheKettleInTheHandGoesBackToItsPlace) {
  CGameHarness game;
  ASSERT_NO_FATAL_FAILURE(e2e::StartNewStory(game));
  ASSERT_NO_FATAL_FAILURE(e2e::WalkToMoor(game));
  const int errors = game.ErrorEntries();
  ASSERT_NE(ToTheGhostsFirstLine(game), nullptr);
  CBaseLevel& cottage = *e2e::StoryBack();
  const float w = gRenderSystem->Get2DWidth(), h = gRenderSystem->Get2DHeight();
  const qvrmath::Vec3<float> skip = gGamePanel->Control(L"BSkipDialog")->GetPosition3D();
  ASSERT_NO_FATAL_FAILURE(e2e::ClickAt(game, w / 2 + skip.x, h / 2 - skip.z));
  ASSERT_EQ(gGamePanel->GetSceneMode(), CGamePanel::kModePush);

  e2e::ClickOn(game, cottage, L"TKettle");
  ASSERT_EQ(gGamePanel->GetCursorPredmet(), L"kettle");
  const std::optional<qvrmath::Vec3<float>> spot = EmptySpot(cottage);
  ASSERT_TRUE(spot.has_value());
  int wx = 0, wy = 0;
  game.WindowPoint(spot->x, spot->y, wx, wy);
  game.Post(WM_RBUTTONDOWN, 0, MakeMouseLParam(wx, wy));
  game.Post(WM_RBUTTONUP, 0, MakeMouseLParam(wx, wy));
  ASSERT_TRUE(game.Frames(40));
  EXPECT_TRUE(gGamePanel->GetCursorPredmet().empty());
  EXPECT_TRUE(e2e::ScreenPointOf(cottage, L"TKettle").has_value()) << "back on the floor";

  // Taken again and carried out of the door, to the moor and back.
  e2e::ClickOn(game, cottage, L"TKettle");
  ASSERT_EQ(gGamePanel->GetCursorPredmet(), L"kettle");
  e2e::StoryEpisod()->RunAction(L"a_go_moor", 0, nullptr, -1);
  ASSERT_TRUE(FramesUntil(game, [] { return e2e::StoryPlays(L"Back_Moor.xml") && e2e::StoryBack()->IsIdle(); }, 10.0f));
  EXPECT_TRUE(gGamePanel->GetCursorPredmet().empty());
  e2e::ClickOn(game, *e2e::StoryBack(), L"TCottage");
  ASSERT_TRUE(FramesUntil(game, [] { return e2e::StoryPlays(L"Back_Cottage.xml") && e2e::StoryBack()->IsIdle(); }));
  EXPECT_TRUE(e2e::ScreenPointOf(cottage, L"TKettle").has_value()) << "by the door again";
  ASSERT_NO_FATAL_FAILURE(FinishTheCottage(game));
  EXPECT_EQ(game.ErrorEntries(), errors) << game.Log();
  ASSERT_TRUE(game.CloseWindow());
  game.Finish();
}

// A game left while the ghost speaks: the first visit has been counted before her first line,
// so the resumed cottage does not play the dialogue again; it comes back with the panel in its
// inventory mode, no voice left sounding, and everything still to do in the room.
class DialogSaved : public ::testing::TestWithParam<const char*> {};

TEST_P(DialogSaved, TheResumedGameIsInTheCottageWithTheDialogueHeard) {
  namespace fs = std::filesystem;
  const bool closeWindow = std::string(GetParam()) == "window";
  const fs::path home = fs::temp_directory_path() / ("brackenmoor-dialog-saved-" + std::to_string(::getpid()));
  fs::remove_all(home);
  {
    CGameHarness game(fs::path(), home);
    ASSERT_TRUE(game.Start()) << game.Log();
    ASSERT_NO_FATAL_FAILURE(e2e::ToMainMenu(game));
    ASSERT_NO_FATAL_FAILURE(e2e::PressPlay(game, L"Player"));
    ASSERT_NO_FATAL_FAILURE(e2e::WalkToMoor(game));
    ASSERT_NE(ToTheGhostsFirstLine(game), nullptr);
    ASSERT_EQ(gSoundSystem->IsStop(L"Ghost_Voice_1"), qvrgame::kSoundPlaying);
    if (closeWindow) {
      ASSERT_TRUE(game.CloseWindow());
      game.Finish();
    } else {
      game.Key(VK_ESCAPE);
      ASSERT_TRUE(FramesUntil(game, [] { return gCurrentState == kStatePauseMenu && gEscMenu->GetShowState() == 0; }));
      ASSERT_NO_FATAL_FAILURE(e2e::ClickControl(game, *gEscMenu, L"BExit"));
      ASSERT_TRUE(FramesUntil(game, [] { return gCurrentState == kStateMainMenu; }));
      ASSERT_TRUE(game.Frames(30));
      EXPECT_NE(gSoundSystem->IsStop(L"Ghost_Voice_1"), qvrgame::kSoundPlaying) << "no voice over the main menu";
      ASSERT_NO_FATAL_FAILURE(e2e::PressPlay(game));
      ASSERT_NO_FATAL_FAILURE(TheCottageResumed(game));
      game.Finish();
    }
  }
  if (closeWindow) {
    CGameHarness game(fs::path(), home);
    ASSERT_TRUE(game.Start()) << game.Log();
    ASSERT_NO_FATAL_FAILURE(e2e::ResumeFromMainMenu(game));
    ASSERT_NO_FATAL_FAILURE(TheCottageResumed(game));
    game.Finish();
  }
  fs::remove_all(home);
}
INSTANTIATE_TEST_SUITE_P(DialogPlay, DialogSaved, testing::Values("menu", "window"),
                         [](const testing::TestParamInfo<const char*>& param) {
                           return std::string(param.param) == "menu" ? "LeftToTheMainMenu" : "WindowClosed";
                         });

}  // namespace

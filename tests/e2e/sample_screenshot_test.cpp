// The sample's scenes drawn by the OpenGL device in a real window (an X display such as
// Xvfb), entered as the story enters them: the moor, the game panel over it showing the
// moor's hidden-object list, the cottage room with its effect objects, and the standing
// stones' puzzle. Each is captured from the display into the screenshot folder
// (BRACKENMOOR_SHOT_DIR, else build/screenshots) and must show its pictures: a scene whose
// textures never loaded draws flat quads of a few colours. Skipped without DISPLAY, or when
// the display gives no OpenGL.
#include <gtest/gtest.h>

#include <string>

#include "AppSetting.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/Camera.h"
#include "Game.h"
#include "qvrgame/GUIControls.h"
#include "Interface/EscMenu.h"
#include "Interface/CreditsMenu.h"
#include "Interface/ExitMenu.h"
#include "Interface/NoticeMenus.h"
#include "Interface/OptionsMenu.h"
#include "Interface/GamePanel.h"
#include "Interface/DialogTimeline.h"
#include "Interface/HintMenu.h"
#include "Interface/RolikInterfaceMenu.h"
#include "Interface/SelectDifficulty.h"
#include "Windows/Windows.h"
#include "Logic/BaseEpisod.h"
#include "Roliki/BaseRolik.h"
#include "MenuPlay.h"
#include "ScenePlay.h"
#include "Screenshot.h"
#include "support/GameHarness.h"

namespace {

using e2e::Capture;
using e2e::CaptureColours;
using e2e::RowsBrightness;
using e2e::FramesUntil;

class SampleScreenshot : public e2e::WindowGameTest {
 protected:
  // The story started as the main menu's Play starts it, up to the moor at rest.
  void PlayOnTheMoor() {
    CGameHarness& game = *mGame;
    ASSERT_NO_FATAL_FAILURE(e2e::ToMainMenu(game));
    ASSERT_NO_FATAL_FAILURE(e2e::PressPlay(game, L"Player"));
    ASSERT_NO_FATAL_FAILURE(e2e::WalkToMoor(game));
    ASSERT_TRUE(FramesUntil(game, [] { return e2e::StoryPlays(L"Back_Moor.xml") && e2e::StoryBack()->IsIdle(); }))
        << game.Log();
  }
};

TEST_F(SampleScreenshot, TheMoorAndTheCottageShowTheirPictures) {
  CGameHarness& game = *mGame;
  ASSERT_NO_FATAL_FAILURE(PlayOnTheMoor());
  ASSERT_TRUE(game.Frames(30));
  // The moor's painted back and its objects: thousands of colours. Its rain and clouds,
  // which reach past the picture's sides, stay out of the bands a wide display has.
  EXPECT_GT(CaptureColours("sample-moor.png"), 1000);
  platform::SImage moor;
  ASSERT_TRUE(Capture("sample-moor.png", moor));
  e2e::ExpectDarkSideBands(moor);

  // The panel in its hidden-object mode, held open, with the moor's list of the book and
  // the cup (their labels faded in).
  ASSERT_NE(gGamePanel, nullptr);
  ASSERT_EQ(gGamePanel->GetSceneMode(), CGamePanel::kModeHog);
  ASSERT_TRUE(FramesUntil(game, [] { return gGamePanel->GetSlidePos() == gGamePanel->GetBottomOffset(); }, 2.0f));
  const std::vector<SHogListEntry>& list = gGamePanel->GetHogList();
  ASSERT_GE(list.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    ASSERT_NE(list[i].mLabel, nullptr);
    EXPECT_EQ(list[i].mLabel->GetText(), i == 0 ? L"Book" : L"Cup");
    EXPECT_GE(list[i].mLabel->GetAlpha(), 1.0f);
  }
  EXPECT_GT(CaptureColours("sample-moor-panel.png"), 1000);

  e2e::ClickOn(game, *e2e::StoryBack(), L"TCottage");
  ASSERT_TRUE(FramesUntil(game, [] { return e2e::StoryPlays(L"Back_Cottage.xml") && e2e::StoryBack()->IsIdle(); }))
      << game.Log();
  ASSERT_TRUE(game.Frames(60));  // the hearth, the lamp and the mist move on
  EXPECT_GT(CaptureColours("sample-cottage.png"), 1000);
  platform::SImage cottage;
  ASSERT_TRUE(Capture("sample-cottage.png", cottage));
  e2e::ExpectDarkSideBands(cottage);
  // The kettle taken up from the floor by the door and hung over the fire, the dialogue over.
  e2e::ClickOn(game, *e2e::StoryBack(), L"TKettle");
  e2e::ClickOn(game, *e2e::StoryBack(), L"TKettleHook");
  ASSERT_EQ(gCurrentUser.mGameProgress.GetValue(L"spush", L"kettle"), 3);
  ASSERT_TRUE(FramesUntil(game, [] { return gGamePanel->GetSceneMode() == CGamePanel::kModePush; }, 5.0f));
  ASSERT_TRUE(game.Frames(60));
  EXPECT_GT(CaptureColours("sample-cottage-kettle.png"), 1000);

  // The standing stones' puzzle, as the story opens it after the chest's cut-scene, with the
  // game panel in its mini-game form.
  e2e::StoryEpisod()->RunAction(L"a_go_stones", 0, nullptr, -1);
  ASSERT_TRUE(FramesUntil(game, [] { return e2e::StoryPlays(L"Back_1_MG.xml") && e2e::StoryBack()->IsIdle(); }))
      << game.Log();
  ASSERT_TRUE(game.Frames(30));
  EXPECT_GT(CaptureColours("sample-stones.png"), 1000);
}

// The windows over the moor: the pause menu, the quit confirmation, the difficulty choice
// and a tutorial tip in its box with its arrow.
TEST_F(SampleScreenshot, TheWindowsAndATipShowOverTheMoor) {
  CGameHarness& game = *mGame;
  ASSERT_NO_FATAL_FAILURE(PlayOnTheMoor());
  game.Key(VK_ESCAPE);
  ASSERT_TRUE(FramesUntil(game, [] { return gCurrentState == kStatePauseMenu && gEscMenu->GetShowState() == 0; }));
  ASSERT_TRUE(game.Frames(5));
  EXPECT_GT(CaptureColours("sample-pause-menu.png"), 1000);
  game.Key(VK_ESCAPE);
  ASSERT_TRUE(FramesUntil(game, [] { return gCurrentState == kStatePlay && gLogic->GetMode() == CLogic::kModeEpisod; }));

  gExitRequest = 2;
  ASSERT_TRUE(FramesUntil(game, [] { return gExitMenuShown == 1 && gExitMenu->GetShowState() == 0; }));
  EXPECT_GT(CaptureColours("sample-quit.png"), 500);
  game.Key(VK_ESCAPE);
  ASSERT_TRUE(FramesUntil(game, [] { return gExitMenuShown == 0; }));

  gSelectDifficultyMenu->Show();
  ASSERT_TRUE(FramesUntil(game, [] { return gSelectDifficultyMenu->GetShowState() == 0; }));
  EXPECT_GT(CaptureColours("sample-difficulty.png"), 500);
  gSelectDifficultyMenu->BCasualClick();
  ASSERT_TRUE(FramesUntil(game, [] { return !gSelectDifficultyMenu->GetVisible(); }));

  // A tip, as a tutorial scene shows it: in the level's tip box, with the scene waiting on it.
  ASSERT_EQ(gHintMenu->SetHint(L"HintFind"), 1);
  ASSERT_EQ(gHintMenu->ShowHint({120.0f, 0.0f, -40.0f}, 1, 1, 0, 0.0f, 2.0f, 2, 8), 1);
  e2e::StoryBack()->StartTutorialHint(L"HintFind");
  ASSERT_TRUE(game.Frames(40));
  EXPECT_TRUE(gHintMenu->IsShown());
  EXPECT_TRUE(gHintMenu->IsArrowShown());
  EXPECT_GT(CaptureColours("sample-tip.png"), 1000);
}

// The story's first scene as a new player sees it: the difficulty window over the cottage
// room, then the first tip in its box with the arrow at the lantern.
TEST_F(SampleScreenshot, TheTutorialSceneShowsItsFirstTip) {
  CGameHarness& game = *mGame;
  ASSERT_NO_FATAL_FAILURE(e2e::ToMainMenu(game));
  ASSERT_NO_FATAL_FAILURE(e2e::PressPlay(game, L"Player"));
  ASSERT_TRUE(FramesUntil(game, [] { return e2e::StoryPlays(L"Back_1.xml"); })) << game.Log();
  ASSERT_NO_FATAL_FAILURE(e2e::ChooseCasual(game));
  CBaseLevel& scene = *e2e::StoryBack();
  ASSERT_TRUE(FramesUntil(game, [&] { return scene.GetTutorialHintName() == L"HintFind" && scene.IsTutorialHintActive(); }, 5.0f));
  ASSERT_TRUE(game.Frames(40));
  EXPECT_TRUE(gHintMenu->IsShown());
  EXPECT_TRUE(gHintMenu->IsArrowShown());
  EXPECT_GT(CaptureColours("sample-tutorial-tip.png"), 1000);

  // The lantern taken, the second tip points at the way on.
  e2e::ClickOn(game, scene, L"TF_B1Ruchka");
  ASSERT_TRUE(FramesUntil(game, [&] { return scene.GetTutorialHintName() == L"HintRegion" && scene.IsTutorialHintActive(); }, 5.0f));
  ASSERT_TRUE(game.Frames(40));
  EXPECT_TRUE(gHintMenu->IsArrowShown());
  EXPECT_GT(CaptureColours("sample-tutorial-tip-2.png"), 1000);
}

// The options as the main menu opens them, the credits' first two pages, and the
// more-games and no-sound windows that the main menu hosts (drawn here by the test).
TEST_F(SampleScreenshot, TheOptionsCreditsAndNoticesAreDrawn) {
  CGameHarness& game = *mGame;
  ASSERT_NO_FATAL_FAILURE(e2e::ToMainMenu(game));
  auto click = [&game](qvrgame::CGUIForm& form, const wchar_t* name) {
    const qvrmath::Rect2<float> r = form.GetChild(name)->GetRectRender2D();
    int wx = 0, wy = 0;
    game.WindowPoint((r.left + r.right) * 0.5f, (r.top + r.bottom) * 0.5f, wx, wy);
    game.MoveMouse(wx, wy);
    ASSERT_TRUE(game.Frames(3));
    game.Click(wx, wy);
    ASSERT_TRUE(game.Frames(2));
  };
  click(*gMainMenu, L"B_options");
  ASSERT_TRUE(FramesUntil(game, [] { return gCurrentState == kStateOptions && gOptionsMenu->GetShowState() == 0; }));
  EXPECT_GT(CaptureColours("sample-options.png"), 1000);
  click(*gOptionsMenu, L"BCredits");
  ASSERT_TRUE(FramesUntil(game, [] { return gCurrentState == kStateCredits && gCreditsMenu->GetShowState() == 0; }));
  EXPECT_GT(CaptureColours("sample-credits.png"), 1000);
  click(*gCreditsMenu, L"BPlus");
  EXPECT_GT(CaptureColours("sample-credits-2.png"), 1000);
  game.Key(VK_ESCAPE);
  ASSERT_TRUE(FramesUntil(game, [] { return gCurrentState == kStateMainMenu; }));

  for (CNoticeMenu* notice : std::initializer_list<CNoticeMenu*>{gMoreGames, gNoSoundMenu}) {
    ASSERT_NE(notice, nullptr);
    notice->Show();
    for (int i = 0; i < 40 && notice->GetShowState() != 0; ++i) notice->Update(1.0f / 60.0f, nullptr);
    e2e::DrawnFrames drawn;  // the window alone, drawn here
    gRenderSystem->Clear();
    gRenderSystem->Begin();
    notice->Render();
    gRenderSystem->End();
    EXPECT_GT(CaptureColours(notice == gMoreGames ? "sample-more-games.png" : "sample-no-sound.png"), 500);
    notice->Hide();
    for (int i = 0; i < 40 && notice->GetShowState() != 0; ++i) notice->Update(1.0f / 60.0f, nullptr);
  }
}

// The ghost's dialogue in the cottage, with its letterbox and subtitle, then the cut-scene
// over the room under its overlay: the black bars, the subtitle and the skip button.
TEST_F(SampleScreenshot, TheDialogueAndTheCutSceneOverlayShow) {
  CGameHarness& game = *mGame;
  ASSERT_NO_FATAL_FAILURE(PlayOnTheMoor());
  e2e::ClickOn(game, *e2e::StoryBack(), L"TCottage");
  ASSERT_TRUE(FramesUntil(game, [] { return e2e::StoryPlays(L"Back_Cottage.xml"); })) << game.Log();
  ASSERT_TRUE(FramesUntil(game, [] { return gGamePanel->GetDialog() && gGamePanel->GetDialog()->GetTime() >= 1.8f; },
                          4.0f));
  ASSERT_EQ(gGamePanel->GetSceneMode(), CGamePanel::kModeDialog);
  platform::SImage dialog;
  ASSERT_TRUE(Capture("sample-dialog.png", dialog));
  EXPECT_GT(CaptureColours("sample-dialog.png"), 1000);
  // The top bar is black over the room.
  EXPECT_LT(RowsBrightness(dialog, 0, dialog.height / 80), 12.0);

  // The cut-scene over the room, as the story starts it after the chest.
  e2e::StoryEpisod()->StartRolik(L"Rolik_Moor_Intro", 1, 0);
  ASSERT_TRUE(FramesUntil(game, [] { return gRolikOverLevel && gRolikOverLevel->GetTime() >= 1.6f; }, 4.0f))
      << game.Log();
  ASSERT_EQ(gRolikInterfaceMenu->GetTextLabel()->GetText(), L"The mist rises early on Brackenmoor.");
  platform::SImage rolik;
  ASSERT_TRUE(Capture("sample-cutscene.png", rolik));
  EXPECT_GT(CaptureColours("sample-cutscene.png"), 500);
  // The bars above and below, the picture between them.
  EXPECT_LT(RowsBrightness(rolik, 0, rolik.height / 80), 12.0);
  EXPECT_GT(RowsBrightness(rolik, rolik.height * 2 / 5, rolik.height * 3 / 5), 20.0);
}

// The diary opened from the panel on the moor, with its first double page, and the location
// map it leaves for, with the moor marked as the current place and the cottage's name shown
// under the pointer.
TEST_F(SampleScreenshot, TheDiaryAndTheMapOpenFromThePanel) {
  CGameHarness& game = *mGame;
  ASSERT_NO_FATAL_FAILURE(PlayOnTheMoor());
  ASSERT_NO_FATAL_FAILURE(e2e::PressPanelButton(game, L"BDnevnik", 2.0f));
  ASSERT_TRUE(FramesUntil(game, [] { return e2e::StoryEpisod()->GetMode() == kEpisodDnevnik; }, 3.0f));
  ASSERT_TRUE(game.Frames(20));
  EXPECT_GT(CaptureColours("sample-diary.png"), 1000);
  ASSERT_TRUE(game.Frames(60, 1.0f / 30.0f));  // the diary button's flash holds the others
  ASSERT_NO_FATAL_FAILURE(e2e::PressPanelButton(game, L"BMap", 2.0f));
  ASSERT_TRUE(FramesUntil(game, [] { return e2e::StoryEpisod()->GetMode() == kEpisodMap; }, 5.0f));
  const qvrmath::Vec3<float> cottage = qvrgame::CCamera::OrthoWorldToScreen(
      gRenderSystem->Get2DWidth(), gRenderSystem->Get2DHeight(), {280.0f, 0.0f, 140.0f});
  int wx = 0, wy = 0;
  game.WindowPoint(cottage.x, cottage.y, wx, wy);
  game.MoveMouse(wx, wy);
  ASSERT_TRUE(game.Frames(30));
  EXPECT_GT(CaptureColours("sample-map.png"), 1000);
}

}  // namespace

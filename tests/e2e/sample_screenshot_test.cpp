// The sample's scenes drawn by the OpenGL device in a real window (an X display such as
// Xvfb), entered as the story enters them: the moor, the game panel over it showing the
// moor's hidden-object list, the cottage room with its effect objects, and the standing
// stones' puzzle. Each is captured from the display into the screenshot folder
// (BRACKENMOOR_SHOT_DIR, else build/screenshots) and must show its pictures: a scene whose
// textures never loaded draws flat quads of a few colours. Skipped without DISPLAY, or when
// the display gives no OpenGL.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "AppSetting.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/Camera.h"
#include "Game.h"
#include "Image/ImageLoad.h"
#include "qvrgame/GUIControls.h"
#include "Interface/EscMenu.h"
#include "Interface/ExitMenu.h"
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Interface/SelectDifficulty.h"
#include "Windows/Windows.h"
#include "Logic/BaseEpisod.h"
#include "ScenePlay.h"
#include "support/GameHarness.h"

namespace {

namespace fs = std::filesystem;

using e2e::FramesUntil;

fs::path ShotFolder() {
  const char* folder = std::getenv("BRACKENMOOR_SHOT_DIR");
  return folder && *folder ? fs::path(folder) : fs::path(BRACKENMOOR_SOURCE_DIR) / "build" / "screenshots";
}

// The display captured into the named picture; its distinct colours, or -1 when it could
// not be taken or read.
int CaptureColours(const std::string& name) {
  const fs::path file = ShotFolder() / name;
  fs::create_directories(file.parent_path());
  const std::string command = "import -display \"$DISPLAY\" -window root \"" + file.string() + "\"";
  if (std::system(command.c_str()) != 0) return -1;
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  platform::SImage image;
  std::string error;
  if (!platform::DecodeImage(bytes, "png", image, error)) return -1;
  std::set<uint32_t> colours;
  for (size_t i = 0; i + 3 < image.bgra.size(); i += 4)
    colours.insert(image.bgra[i] | image.bgra[i + 1] << 8 | image.bgra[i + 2] << 16);
  return static_cast<int>(colours.size());
}

class SampleScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display";
    setenv("BRACKENMOOR_HARNESS_VIDEO", "x11", 1);
    mGame = std::make_unique<CGameHarness>();
    ASSERT_TRUE(mGame->Start()) << mGame->Log();
    if (gRenderSystem->IsHeadless()) GTEST_SKIP() << "no OpenGL on this display";
  }
  void TearDown() override {
    if (mGame) {
      EXPECT_TRUE(mGame->CloseWindow());
      mGame->Finish();
      mGame.reset();
    }
    unsetenv("BRACKENMOOR_HARNESS_VIDEO");
  }
  // The story started as the main menu's Play starts it, up to the moor at rest.
  void PlayOnTheMoor() {
    CGameHarness& game = *mGame;
    ASSERT_TRUE(FramesUntil(game, [] { return gCurrentState == kStateMainMenu; })) << game.Log();
    gCurrentUser.mName = L"Player";
    ASSERT_EQ(gLogic->StartFromSave(), 1) << game.Log();
    gRequestedState = kStatePlay;
    ASSERT_NO_FATAL_FAILURE(e2e::WalkToMoor(game));
    ASSERT_TRUE(FramesUntil(game, [] { return e2e::StoryPlays(L"Back_Moor.xml") && e2e::StoryBack()->IsIdle(); }))
        << game.Log();
  }
  std::unique_ptr<CGameHarness> mGame;
};

TEST_F(SampleScreenshot, TheMoorAndTheCottageShowTheirPictures) {
  CGameHarness& game = *mGame;
  ASSERT_NO_FATAL_FAILURE(PlayOnTheMoor());
  ASSERT_TRUE(game.Frames(30));
  // The moor's painted back and its objects: thousands of colours.
  EXPECT_GT(CaptureColours("sample-moor.png"), 1000);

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
  ASSERT_TRUE(FramesUntil(game, [] { return gCurrentState == kStateMainMenu; })) << game.Log();
  gCurrentUser.mName = L"Player";
  ASSERT_EQ(gLogic->StartFromSave(), 1) << game.Log();
  gRequestedState = kStatePlay;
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

// Pausing, continuing and leaving a game, the quit confirmation, and the window closed in
// play, on the sample story with the harness's injected input.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "AppSetting.h"
#include "qvrcore/RenderSystem.h"
#include "Game.h"
#include "Interface/EscMenu.h"
#include "Interface/ExitMenu.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Profiles/UserInfo.h"
#include "Profiles/UserList.h"
#include "MenuPlay.h"
#include "ScenePlay.h"
#include "Windows/Windows.h"
#include "support/GameHarness.h"

namespace {

namespace fs = std::filesystem;
using e2e::FramesUntil;
using e2e::ReadProfile;

// Brings the sample story into play for a new player and then leaves it through the pause menu,
// the quit question or a closed window. SetUp returns only once Playing holds, so the tests start
// from a running episode. Saving is checked through the profile file on disk; where an earlier
// save could hide a missing one, the test deletes the file first. Windows need frames to open and
// close, so the steps wait with FramesUntil before they click.
class PauseQuit : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id gives each test process its own home folder, emptied first so that the game
    // starts without players.
    mHome = fs::temp_directory_path() / ("brackenmoor-pause-" + std::to_string(::getpid()));
    fs::remove_all(mHome);
    mGame = std::make_unique<CGameHarness>(fs::path(), mHome);
    ASSERT_TRUE(mGame->Start()) << mGame->Log();
    ASSERT_NO_FATAL_FAILURE(e2e::ToMainMenu(*mGame));
    ASSERT_NO_FATAL_FAILURE(e2e::PressPlay(*mGame, L"Walker"));
    ASSERT_TRUE(FramesUntil(*mGame, [] { return Playing(); })) << mGame->Log();
  }
  void TearDown() override {
    // The harness ends before its home folder is removed, since the game may still use files there
    // until then.
    mGame.reset();
    fs::remove_all(mHome);
  }
  static bool Playing() {
    CBaseEpisod* e = gLogic ? gLogic->GetEpisod() : nullptr;
    // The state alone does not tell: the logic must be running the episode rather than paused, and
    // the episode itself must be in its play mode.
    return gCurrentState == kStatePlay && gLogic->GetMode() == CLogic::kModeEpisod && e &&
           e->GetMode() == kEpisodPlay;
  }
  // Clicks a button of a window at its place on the screen.
  void ClickButton(qvrgame::CGUIForm& form, const wchar_t* name) {
    qvrgame::CGUIBaseObject* b = form.GetChild(name);
    ASSERT_NE(b, nullptr);
    // The rectangle is read once, so a window still moving would be clicked at an old place;
    // callers wait for a show state of 0 first.
    const qvrmath::Rect2<float> r = b->GetRectRender2D();
    // A click acts where the pointer is on its frame.
    mGame->ClickInterface((r.left + r.right) * 0.5f, (r.top + r.bottom) * 0.5f);
    ASSERT_TRUE(mGame->Frames(3));
  }
  // Esc, then the pause menu's Exit: the game is saved and the main menu takes input.
  void LeaveToMainMenu() {
    mGame->Key(VK_ESCAPE);
    ASSERT_TRUE(FramesUntil(*mGame, [] { return gCurrentState == kStatePauseMenu && gEscMenu->GetShowState() == 0; }));
    ClickButton(*gEscMenu, L"BExit");
    ASSERT_TRUE(FramesUntil(*mGame, [] { return gCurrentState == kStateMainMenu; }));
    ASSERT_TRUE(mGame->Frames(2));
  }
  // Must use the same name that SetUp gives to PressPlay, or the checks would read another
  // player's file.
  fs::path ProfileFile() const {
    return mHome / "MervaleEntertainment" / "Brackenmoor" / "Users" / CUserList::FileNameForName(L"Walker");
  }

  fs::path mHome;
  std::unique_ptr<CGameHarness> mGame;
};

TEST_F(PauseQuit, EscPausesTheGameAndContinueAndEscGoBackToIt) {
  mGame->Key(VK_ESCAPE);
  ASSERT_TRUE(FramesUntil(*mGame, [] { return gCurrentState == kStatePauseMenu; }));
  EXPECT_EQ(gLogic->GetMode(), CLogic::kModePaused);
  ASSERT_TRUE(FramesUntil(*mGame, [] { return gEscMenu->GetShowState() == 0; })) << "opened";
  ClickButton(*gEscMenu, L"BContinue");
  // Playing also requires the episode mode, so this proves that the pause was lifted and not only
  // that the menu closed.
  ASSERT_TRUE(FramesUntil(*mGame, [] { return Playing(); })) << "Continue resumes the game";
  // Esc in the pause menu continues too.
  mGame->Key(VK_ESCAPE);
  // Waits until the menu is fully open, so that the next Esc is the menu's to answer and not part
  // of the first press.
  ASSERT_TRUE(FramesUntil(*mGame, [] { return gCurrentState == kStatePauseMenu && gEscMenu->GetShowState() == 0; }));
  mGame->Key(VK_ESCAPE);
  ASSERT_TRUE(FramesUntil(*mGame, [] { return Playing(); }));
  EXPECT_EQ(mGame->ErrorEntries(), 0) << mGame->Log();
}

TEST_F(PauseQuit, ExitInThePauseMenuLeavesTheGameAndSavesIt) {
  mGame->Key(VK_ESCAPE);
  ASSERT_TRUE(FramesUntil(*mGame, [] { return gCurrentState == kStatePauseMenu && gEscMenu->GetShowState() == 0; }));
  ClickButton(*gEscMenu, L"BExit");
  ASSERT_TRUE(FramesUntil(*mGame, [] { return gCurrentState == kStateMainMenu; }))
      << gCurrentState << " " << gLogic->GetMode() << " " << gEscMenu->GetShowState() << " " << gPendingState;
  EXPECT_EQ(gLogic->IsInGame(), 0);
  // The step the player was on when leaving, read from the file and not from memory.
  EXPECT_EQ(ReadProfile(ProfileFile()).mStepName, L"s_moor");
}

// The main menu's Quit asks first: while the question is up the menu behind takes no
// click; No goes back to the main menu, Yes saves the player and ends the game.
TEST_F(PauseQuit, TheQuitConfirmationHoldsTheMainMenuNoGoesBackAndYesSavesAndQuits) {
  ASSERT_NO_FATAL_FAILURE(LeaveToMainMenu());
  ASSERT_NO_FATAL_FAILURE(e2e::ClickControl(*mGame, *gMainMenu, L"B_quit"));
  // The question is a flag on top of the main menu: gCurrentState stays kStateMainMenu while it is
  // up, so the flag has to be checked separately.
  ASSERT_EQ(gExitMenuShown, 1);
  EXPECT_EQ(gExitMenuReturnState, kStateMainMenu);
  ASSERT_TRUE(FramesUntil(*mGame, [] { return gExitMenu->GetShowState() == 0; }));
  ASSERT_NO_FATAL_FAILURE(e2e::ClickControl(*mGame, *gMainMenu, L"B_play"));
  ASSERT_TRUE(mGame->Frames(2));
  EXPECT_EQ(gCurrentState, kStateMainMenu) << "Play behind the question is not pressed";
  ClickButton(*gExitMenu, L"BNo");
  ASSERT_TRUE(FramesUntil(*mGame, [] { return gExitMenuShown == 0; })) << gExitMenu->GetShowState() << " " << gPendingState;
  ASSERT_TRUE(mGame->Frames(2));
  EXPECT_EQ(gCurrentState, kStateMainMenu) << "No: the main menu goes on";
  EXPECT_TRUE(mGame->Running());

  ASSERT_NO_FATAL_FAILURE(e2e::ClickControl(*mGame, *gMainMenu, L"B_quit"));
  ASSERT_TRUE(FramesUntil(*mGame, [] { return gExitMenuShown == 1 && gExitMenu->GetShowState() == 0; }));
  // Leaving the game has already saved this file. With it gone, the step read at the end can only
  // come from the save that Yes makes.
  fs::remove(ProfileFile());
  ClickButton(*gExitMenu, L"BYes");
  EXPECT_FALSE(FramesUntil(*mGame, [] { return false; }, 3.0f)) << "the loop ends";
  EXPECT_EQ(ReadProfile(ProfileFile()).mStepName, L"s_moor") << "saved on the way out";
  EXPECT_EQ(mGame->ErrorEntries(), 0) << mGame->Log();
}

TEST_F(PauseQuit, AWindowCloseInPlaySavesAndExitsWithoutAsking) {
  // Removed while the game is in play, so the file read below must have been written by the
  // closing itself.
  fs::remove(ProfileFile());
  ASSERT_TRUE(mGame->CloseWindow());
  EXPECT_EQ(gExitMenuShown, 0) << "no confirmation";
  EXPECT_FALSE(mGame->Running());
  EXPECT_EQ(ReadProfile(ProfileFile()).mStepName, L"s_moor");
}

TEST_F(PauseQuit, AWindowCloseWithTheConfirmationUpExitsAtOnce) {
  ASSERT_NO_FATAL_FAILURE(LeaveToMainMenu());
  ASSERT_NO_FATAL_FAILURE(e2e::ClickControl(*mGame, *gMainMenu, L"B_quit"));
  ASSERT_EQ(gExitMenuShown, 1);
  // The way to the main menu saved the player, so that file is deleted to show that closing over
  // the question saves again.
  fs::remove(ProfileFile());
  ASSERT_TRUE(mGame->CloseWindow(3));
  EXPECT_EQ(gExitMenuShown, 0);
  EXPECT_EQ(ReadProfile(ProfileFile()).mStepName, L"s_moor");
}

}  // namespace

// The screen-state machine of the running game as a table: what entering each code does,
// which codes go on to others, the display states by the result of the display change, the
// exit window holding every request, and the window-close and exit requests.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "AppSetting.h"
#include "Game.h"
#include "Interface/ExitMenu.h"
#include "Interface/MainMenu.h"
#include "Interface/UserMenus.h"
#include "Logic/Logic.h"
#include "MenuPlay.h"
#include "Profiles/UserInfo.h"
#include "Profiles/UserList.h"
#include "Windows/Windows.h"
#include "support/GameHarness.h"

namespace {

namespace fs = std::filesystem;

class ScreenStates : public ::testing::Test {
 protected:
  void SetUp() override {
    mHome = fs::temp_directory_path() / ("brackenmoor-states-" + std::to_string(::getpid()));
    fs::remove_all(mHome);
    mGame = std::make_unique<CGameHarness>(fs::path(), mHome);
    ASSERT_TRUE(mGame->Start()) << mGame->Log();
    ASSERT_TRUE(e2e::FramesUntil(*mGame, [] { return gCurrentState == kStateMainMenuAfterLoading; }, 30.0f));
    // The machine is driven from here by hand, one switch at a time, from the main menu.
    gCurrentState = gRequestedState = kStateMainMenu;
  }
  void TearDown() override {
    gDisplayChangeRequest = gDisplayChangeResult = 0;
    mGame.reset();
    fs::remove_all(mHome);
  }
  fs::path mHome;
  std::unique_ptr<CGameHarness> mGame;
};

TEST_F(ScreenStates, EnteringACodeSetsTheStateItLeadsTo) {
  struct SCase {
    int mFrom, mRequest;
    int mCurrent;        // the state after the switch
    int mDisplayChange;  // gDisplayChangeRequest after it
  };
  const SCase cases[] = {
      {kStateMainMenu, kStateApplyNewSize, kStateNewSizeSetting, 2},
      {kStateMainMenu, kStateApplyNewMode, kStateNewModeSetting, 1},
      {kStateKeepModeQuestion, kStateRestorePreviousMode, kStatePreviousModeRestoring, 3},
      {kStatePauseMenu, kStateLeavePlay, kStatePlay, 0},
      {kStatePauseMenu, kStateResumePlay, kStatePlay, 0},
      {kStatePlay, kStateGuide, kStatePlay, 0},
      {kStateMainMenuAfterLoading, kStateRememberMode, kStateMainMenu, 0},
      {kStateMainMenu, kStateUserList, kStateUserList, 0},
      {kStateMainMenu, kStateUserNameFirst, kStateUserNameFirst, 0},
      {kStateUserList, kStateTooManyUsers, kStateTooManyUsers, 0},
      {kStateUserList, kStateUserDelete, kStateUserDelete, 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mFrom << " -> " << c.mRequest);
    gCurrentState = c.mFrom;
    gRequestedState = c.mRequest;
    gDisplayChangeRequest = 0;
    gVideoSettingsPrevious = gVideoSettings;
    gVideoSettingsPrevious.Width = 800;
    gGame->SwitchState();
    EXPECT_EQ(gCurrentState, c.mCurrent);
    EXPECT_EQ(gRequestedState, c.mCurrent) << "the code entered is the one the entering action left";
    EXPECT_EQ(gDisplayChangeRequest, c.mDisplayChange);
    if (c.mRequest == kStateRestorePreviousMode) {
      EXPECT_EQ(gVideoSettingsPending.Width, 800);
    }
  }
  // The profile windows a state opens are shown.
  EXPECT_TRUE(gUserDeleteMenu->GetVisible());
}

TEST_F(ScreenStates, TheLastRequestOfAFrameWinsAndTheExitWindowHoldsEveryRequest) {
  gRequestedState = kStateUserList;
  gRequestedState = kStateUserNameFirst;
  ASSERT_TRUE(gGame->Render());
  EXPECT_EQ(gCurrentState, kStateUserNameFirst);
  EXPECT_FALSE(gUserMenu->GetVisible()) << "the first request was never entered";

  gCurrentState = gRequestedState = kStateMainMenu;
  gExitRequest = 2;
  ASSERT_TRUE(gGame->Update(1.0f / 60.0f));
  ASSERT_EQ(gExitMenuShown, 1);
  EXPECT_EQ(gExitMenuReturnState, kStateMainMenu);
  gRequestedState = kStateUserList;
  gExitRequest = 1;  // dropped while the window is up
  ASSERT_TRUE(gGame->Update(1.0f / 60.0f));
  ASSERT_TRUE(gGame->Render());
  EXPECT_EQ(gCurrentState, kStateMainMenu);
  EXPECT_EQ(gExitRequest, 0);
}

TEST_F(ScreenStates, TheDisplayStatesFollowTheResultOfTheChange) {
  struct SCase {
    int mState, mResult;
    int mRequested;      // gRequestedState after the frame
    int mDisplayChange;  // gDisplayChangeRequest after it
    bool mNewKept;       // gVideoSettings is the pending mode
  };
  const SCase cases[] = {
      {kStateNewModeSetting, 0, kStateKeepModeQuestion, 0, true},
      {kStateNewModeSetting, 1, kStateNewModeSetting, 3, false},  // failed: back to the old mode
      {kStateNewModeSetting, 2, kStateMainMenu, 0, true},         // the old mode is back
      {kStateNewSizeSetting, 0, kStateMainMenu, 0, true},
      {kStatePreviousModeRestoring, 2, kStateMainMenu, 0, true},
      {kStatePreviousModeRestoring, 1, kStateExit, 0, false},  // going back failed too
  };
  const qvrcore::SDevInitParams before = gVideoSettings;
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mState << " result " << c.mResult);
    gVideoSettings = before;
    gVideoSettingsPending = before;
    gVideoSettingsPending.Wide = before.Wide ? 0 : 1;
    gReturnState = kStateMainMenu;
    gCurrentState = gRequestedState = c.mState;
    gDisplayChangeResult = c.mResult;
    gDisplayChangeRequest = 0;
    ASSERT_TRUE(gGame->Update(1.0f / 60.0f));
    EXPECT_EQ(gRequestedState, c.mRequested);
    EXPECT_EQ(gDisplayChangeRequest, c.mDisplayChange);
    EXPECT_EQ(gDisplayChangeResult, c.mState == kStateNewSizeSetting ? c.mResult : 0) << "consumed";
    EXPECT_EQ(gVideoSettings.Wide != before.Wide, c.mNewKept);
    if (c.mState == kStateNewModeSetting && c.mResult == 0) {
      EXPECT_EQ(gVideoSettingsPrevious.Wide, before.Wide);
    }
  }
  gVideoSettings = before;
}

TEST_F(ScreenStates, AGameThatCannotStartGoesBackToTheMainMenu) {
  CLogic* story = gLogic;
  CLogic empty;  // no steps
  gLogic = &empty;
  gRequestedState = kStatePlay;
  gGame->SwitchState();
  gLogic = story;
  EXPECT_EQ(gCurrentState, kStateMainMenu);
  EXPECT_EQ(gRequestedState, kStateMainMenu);
}

// A player made through the menus closes the window in the main menu: the close is
// refused once while the player is saved, and the loop ends a frame or two later.
TEST(ScreenStatesPlay, AWindowCloseInTheMainMenuSavesThePlayerAndEndsTheLoopOnTheNextFrames) {
  const fs::path home = fs::temp_directory_path() / ("brackenmoor-states-close-" + std::to_string(::getpid()));
  fs::remove_all(home);
  {
    CGameHarness game(fs::path(), home);
    ASSERT_TRUE(game.Start()) << game.Log();
    ASSERT_NO_FATAL_FAILURE(e2e::ToMainMenu(game));
    ASSERT_NO_FATAL_FAILURE(e2e::CreateFirstPlayer(game, L"Gale"));
    const fs::path profile = home / "MervaleEntertainment" / "Brackenmoor" / "Users" / CUserList::FileNameForName(L"Gale");
    ASSERT_TRUE(fs::remove(profile));
    game.Post(WM_CLOSE);
    ASSERT_TRUE(game.Frames(1)) << "the close is refused this time";
    EXPECT_TRUE(fs::exists(profile)) << "saved at once";
    EXPECT_EQ(gExitMenuShown, 0) << "no question";
    int frames = 0;
    while (game.Frames(1) && frames < 10) ++frames;
    EXPECT_LT(frames, 3) << "state 9 ends the main loop";
    EXPECT_EQ(gCurrentState, kStateExit);
  }
  fs::remove_all(home);
}

}  // namespace

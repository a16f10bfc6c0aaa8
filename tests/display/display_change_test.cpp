// Run-time display changes against a recording window, device and game: the main loop's
// requests, the desktop correction and Alt+Enter, with failures of window and device.
#include <gtest/gtest.h>

#include "AppSetting.h"
#include "FakeDisplayHost.h"
#include "Game.h"
#include "GameApp.h"
#include "Profiles/UserInfo.h"

namespace {

class CReInitGame : public Game {
 public:
  bool ReInit() override {
    ++mReInits;
    return true;
  }
  int mReInits = 0;
};

class DisplayChangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mHost.mModes = {{1024, 768, 60, 32}, {1280, 1024, 60, 32}, {1920, 1080, 60, 32}};
    mScope = std::make_unique<SHostScope>(mHost);
    ASSERT_TRUE(FindGlobalMode());
    ChooseWindowSize();
    FindDesktopMode();
    gVideoSettings = qvrcore::SDevInitParams{};
    gVideoSettings.FullScreen = 1, gVideoSettings.Width = 1920, gVideoSettings.Height = 1080;
    gVideoSettings.RefreshRate = 60, gVideoSettings.Antialising = 4;
    gDisplayChangeRequest = gDisplayChangeResult = 0;
    gAltEnterDepth = 0;
    gCurrentUser = SUserInfo{};
    gCurrentUser.mScreenWidth = 1024, gCurrentUser.mScreenHeight = 768;
    mSavedGame = gGame;
    gApp = new CGameApp;
    delete gGame;
    gGame = &mGame;
    gStartingUp = 0;
  }
  void TearDown() override {
    gGame = nullptr;
    delete gApp;
    gApp = nullptr;
    gGame = mSavedGame;
    gDisplayChangeRequest = gDisplayChangeResult = 0;
    mScope.reset();
  }
  void Request(int code, int full, int w, int h) {
    gVideoSettingsPending = qvrcore::SDevInitParams{};
    gVideoSettingsPending.FullScreen = full, gVideoSettingsPending.Width = w, gVideoSettingsPending.Height = h;
    gDisplayChangeRequest = code;
  }
  CFakeDisplayHost mHost;
  std::unique_ptr<SHostScope> mScope;
  CReInitGame mGame;
  Game* mSavedGame = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(DisplayChangeTest, NewModeReachesWindowAndDeviceAndRestoresTheDesktopWhenLeavingFullScreen) {
  mHost.mCurrentWidth = 1024, mHost.mCurrentHeight = 768;  // as if the monitor had been switched
  Request(1, 0, 0, 0);
  EXPECT_TRUE(gApp->ApplyDisplayChange());
  EXPECT_EQ(mHost.mLog, (Log{"window 1280x960 windowed 1", "device 1280x960 windowed", "update desktop 0",
                             "display 1920x1080"}));
  EXPECT_EQ(gDisplayChangeRequest, 0);
  EXPECT_EQ(gDisplayChangeResult, 0);
  EXPECT_EQ(gVideoSettingsPending.Antialising, 4);  // taken from the mode in use
  EXPECT_EQ(mGame.mReInits, 0);                     // the screen states re-lay out afterwards
}

TEST_F(DisplayChangeTest, RequestFailuresTable) {
  struct SCase {
    const char* name;
    int request, failWindow, failDevice, full, w, h;
    bool loopGoesOn;
    int result;
  };
  const SCase cases[] = {
      {"new mode, device fails: reported back", 1, 0, 1, 1, 1024, 768, true, 1},
      {"new mode at an unlisted size: the desktop's", 1, 0, 0, 1, 333, 333, true, 0},
      {"new mode, window fails: the loop ends", 1, 1, 0, 1, 1024, 768, false, 0},
      {"restore, device fails: the loop ends", 3, 0, 1, 1, 1024, 768, false, 0},
      {"restore, window fails: the loop ends", 3, 1, 0, 1, 1024, 768, false, 0},
      {"restore works", 3, 0, 0, 1, 1024, 768, true, 2},
      {"new mode works", 1, 0, 0, 1, 1024, 768, true, 0},
  };
  for (const SCase& c : cases) {
    mHost.mFailWindowAt = c.failWindow, mHost.mFailDeviceAt = c.failDevice;
    mHost.mWindowCalls = mHost.mDeviceCalls = 0;
    gDisplayChangeResult = 0;
    Request(c.request, c.full, c.w, c.h);
    EXPECT_EQ(gApp->ApplyDisplayChange(), c.loopGoesOn) << c.name;
    EXPECT_EQ(gDisplayChangeRequest, 0) << c.name;
    EXPECT_EQ(gDisplayChangeResult, c.result) << c.name;
  }
}

TEST_F(DisplayChangeTest, InterfaceSizeOnlyTouchesNeitherWindowNorDevice) {
  Request(2, 1, 1920, 1080);
  gVideoSettingsPending.Wide = 1;
  EXPECT_TRUE(gApp->ApplyDisplayChange());
  EXPECT_TRUE(mHost.mLog.empty());
  EXPECT_EQ(gInterfaceWidth, 1280.0f);
  EXPECT_EQ(gDisplayChangeRequest, 0);
}

TEST_F(DisplayChangeTest, CorrectionRecreatesOnlyWhenNeeded) {
  EXPECT_EQ(CorrectDisplaySettingsNow(), 1);  // full screen, same orientation
  EXPECT_TRUE(mHost.mLog.empty());
  EXPECT_EQ(mGame.mReInits, 1);

  gDisplayChangeRequest = 1;  // a change is under way: nothing
  EXPECT_EQ(CorrectDisplaySettingsNow(), 1);
  gDisplayChangeRequest = 0;
  gAltEnterDepth = 1;
  EXPECT_EQ(CorrectDisplaySettingsNow(), 1);
  gAltEnterDepth = 0;
  EXPECT_EQ(mGame.mReInits, 1);

  // Windowed at a size this desktop no longer allows: re-created at the chosen size and
  // stored in the profile (full-screen size kept).
  gVideoSettings.FullScreen = 0, gVideoSettings.Width = 1600, gVideoSettings.Height = 1200;
  EXPECT_EQ(CorrectDisplaySettingsNow(), 1);
  EXPECT_EQ(mHost.mLog, (Log{"window 1280x960 windowed 0", "device 1280x960 windowed"}));
  EXPECT_EQ(mGame.mReInits, 2);
  EXPECT_EQ(gCurrentUser.mFullScreen, 0);
  EXPECT_EQ(gCurrentUser.mScreenWidth, 1024);

  // The desktop turned under a full-screen game and the device cannot follow: 0.
  gVideoSettings.FullScreen = 1, gVideoSettings.Width = 1920, gVideoSettings.Height = 1080;
  mHost.mDesktopWidth = 1080, mHost.mDesktopHeight = 1920;
  UpdateDesktopSize(0);
  mHost.mFailDeviceAt = -1;
  EXPECT_EQ(CorrectDisplaySettingsNow(), 0);
}

TEST_F(DisplayChangeTest, AltEnterTogglesAndStoresTheMode) {
  gApp->ChangeScreenModeForAltEnter();  // full screen to the chosen window
  EXPECT_EQ(gVideoSettings.FullScreen, 0);
  EXPECT_EQ(gVideoSettings.Width, 1280);
  EXPECT_EQ(gVideoSettings.Height, 960);
  gApp->ChangeScreenModeForAltEnter();  // back to full screen at the profile's size
  EXPECT_EQ(gVideoSettings.FullScreen, 1);
  EXPECT_EQ(gVideoSettings.Width, 1024);
  EXPECT_EQ(gVideoSettings.Height, 768);
  EXPECT_EQ(mHost.mLog, (Log{"window 1280x960 windowed 0", "device 1280x960 windowed", "window 1024x768 full 0",
                             "device 1024x768 full"}));
  EXPECT_EQ(mGame.mReInits, 2);
  EXPECT_EQ(gCurrentUser.mFullScreen, 1);
}

TEST_F(DisplayChangeTest, FailedAltEnterPutsTheOldModeBackOrEndsTheLoop) {
  const qvrcore::SDevInitParams before = gVideoSettings;
  mHost.mFailDeviceAt = 1;  // the new mode's device fails; the old one comes back
  gApp->ChangeScreenModeForAltEnter();
  EXPECT_EQ(gVideoSettings.FullScreen, before.FullScreen);
  EXPECT_EQ(gVideoSettings.Width, before.Width);
  EXPECT_EQ(mHost.mLog, (Log{"window 1280x960 windowed 0", "device 1280x960 windowed FAIL",
                             "window 1920x1080 full 0", "device 1920x1080 full"}));
  EXPECT_EQ(mGame.mReInits, 1);
  EXPECT_TRUE(gApp->ApplyDisplayChange());  // the loop goes on

  mHost.mLog.clear();
  mHost.mFailDeviceAt = -1;  // nothing works any more: the loop ends after the frame
  gApp->ChangeScreenModeForAltEnter();
  EXPECT_EQ(gVideoSettings.Width, before.Width);
  EXPECT_FALSE(gApp->ApplyDisplayChange());
  EXPECT_TRUE(gApp->ApplyDisplayChange());  // reported once
}

TEST_F(DisplayChangeTest, AltEnterDuringStartUpIsIgnored) {
  gStartingUp = 1;
  gApp->ChangeScreenModeForAltEnter();
  EXPECT_TRUE(mHost.mLog.empty());
  EXPECT_EQ(gVideoSettings.FullScreen, 1);
  // A correction during loading fixes window and device but leaves the game alone.
  gVideoSettings.FullScreen = 0;
  EXPECT_EQ(CorrectDisplaySettingsNow(), 1);
  EXPECT_EQ(mHost.mLog.size(), 2u);
  EXPECT_EQ(mGame.mReInits, 0);
  gStartingUp = 0;
}

}  // namespace

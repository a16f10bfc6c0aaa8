// Run-time display changes of the application object: display-mode requests, Alt+Enter
// and corrections after the desktop changed.
#include "AppSetting.h"
#include "qvrlog/Log.h"
#include "Game.h"
#include "GameApp.h"
#include "Profiles/UserInfo.h"

namespace {

// Set when Alt+Enter could neither reach the new mode nor get the old one back: the main
// loop then ends after the frame, as it does for a failed window re-creation.
bool gDisplayBroken = false;

// The game's own re-layout runs only once start-up is over: before that the game object
// and the logic have not created what they would re-lay out.
bool GameReady() { return gGame != nullptr && !gStartingUp; }

void ReLayOutGame(const qvrcore::SDevInitParams& mode) {
  if (!GameReady()) return;
  gGame->ReInit();
  InitCamera();
  StoreModeInProfile(mode);
}

}  // namespace

bool CGameApp::ApplyDisplayChange() {
  IDisplayHost* host = DisplayHost();
  if (gDisplayBroken) {
    gDisplayBroken = false;
    return false;
  }
  const int request = gDisplayChangeRequest;
  if (request == 0) return true;
  if (request == 2) {
    gDisplayChangeRequest = 0;
    ApplyInterfaceSize(gVideoSettingsPending);
    host->CalculateInterfaceKoef();
    return true;
  }
  if (request != 1 && request != 3) {
    LOG_WARNING(L"Display change request %i is unknown; ignored.", request);
    gDisplayChangeRequest = 0;
    return true;
  }
  gVideoSettingsPending.mLeading = gVideoSettings.mLeading;
  gVideoSettingsPending.Antialising = gVideoSettings.Antialising;
  gVideoSettingsPending.mTrailing = gVideoSettings.mTrailing;
  // A failed new mode is reported to the screen states, which then ask for the old one;
  // failing to get the old one back ends the loop.
  auto renderFailed = [&]() {
    gDisplayChangeRequest = 0;
    if (request == 1) {
      LOG_ERROR(L"mRenderSys ReInit.");
      gDisplayChangeResult = 1;
      return true;
    }
    LOG_ERROR(L"mRenderSys re ReInit.");
    return false;
  };
  if (!InitRenderParams(gVideoSettingsPending)) return renderFailed();
  ApplyInterfaceSize(gVideoSettingsPending);
  const bool wasFullScreen = gVideoSettings.FullScreen != 0;
  if (!host->ReInitWindow(gVideoSettingsPending.Width, gVideoSettingsPending.Height,
                          gVideoSettingsPending.FullScreen, 1)) {
    LOG_ERROR(L"mWindowSys ReInit.");
    gDisplayChangeRequest = 0;
    return false;
  }
  if (!host->ReInitDevice(gVideoSettingsPending)) return renderFailed();
  host->CalculateInterfaceKoef();
  if (wasFullScreen && !gVideoSettingsPending.FullScreen) {
    host->UpdateSizeDesktop(0);
    UpdateDesktopSize(0);
    RestoreDesktopMode();
  }
  if (request == 3) gDisplayChangeResult = 2;
  gDisplayChangeRequest = 0;
  return true;
}

int CorrectDisplaySettingsNow() {
  IDisplayHost* host = DisplayHost();
  LOG_INFO(L"Begin Correct Display setings");
  if (gDisplayChangeRequest != 0 || gAltEnterDepth != 0) return 1;
  LOG_INFO(L"Begin correct. w = %i h = %i", gDesktopWidth, gDesktopHeight);
  ChooseWindowSize();
  bool needed = false;
  if (gVideoSettings.FullScreen) {
    const bool desktopWide = gDesktopWidth > gDesktopHeight;
    needed = desktopWide ? gVideoSettings.Width < gVideoSettings.Height : gVideoSettings.Width > gVideoSettings.Height;
  } else {
    needed = gWindowedMode.Width == 0 || gWindowedMode.Height == 0 || gWindowedMode.Width != gVideoSettings.Width ||
             gWindowedMode.Height != gVideoSettings.Height;
  }
  if (needed) {
    LOG_INFO(L"Correct Display setings all");
    if (!InitRenderParams(gVideoSettings)) {
      LOG_ERROR(L"Correct Display InitRenderParams.");
      return 0;
    }
    ApplyInterfaceSize(gVideoSettings);
    if (!host->ReInitWindow(gVideoSettings.Width, gVideoSettings.Height, gVideoSettings.FullScreen, 0)) {
      LOG_ERROR(L"Correct Display mWindowSys ReInit.");
      return 0;
    }
    if (!host->ReInitDevice(gVideoSettings)) {
      LOG_ERROR(L"Correct Display mRenderSys ReInit.");
      return 0;
    }
    host->CalculateInterfaceKoef();
    ReLayOutGame(gVideoSettings);
    SetConfig();
  } else {
    ApplyInterfaceSize(gVideoSettings);
    host->CalculateInterfaceKoef();
    SetConfig();
    InitCamera();
    if (GameReady()) gGame->ReInit();
  }
  LOG_INFO(L"End Correct Display setings");
  return 1;
}

int CGameApp::CorrectDisplaySettings() { return CorrectDisplaySettingsNow(); }

void CGameApp::ChangeScreenModeForAltEnter() {
  IDisplayHost* host = DisplayHost();
  LOG_INFO(L"Begin ChangeScreenModeForAltEnter");
  if (!GameReady()) {
    LOG_INFO(L"Alt+Enter during start-up: ignored.");
    return;
  }
  const qvrcore::SDevInitParams before = gVideoSettings;
  if (gVideoSettings.FullScreen) {
    ChooseWindowSize();
    gVideoSettings.FullScreen = 0;
  } else {
    gVideoSettings.FullScreen = 1;
    gVideoSettings.Width = gCurrentUser.mScreenWidth;
    gVideoSettings.Height = gCurrentUser.mScreenHeight;
  }
  // A failure after the window or the device changed puts the old mode back on both, so
  // that the settings, the window and the device agree again.
  auto rollBack = [&](bool touched) {
    gVideoSettings = before;
    ApplyInterfaceSize(gVideoSettings);
    if (!touched) return;
    if (!host->ReInitWindow(before.Width, before.Height, before.FullScreen, 0) || !host->ReInitDevice(before)) {
      LOG_ERROR(L"ChangeScreenModeForAltEnter: the previous mode %i x %i could not be restored.", before.Width,
                before.Height);
      gDisplayBroken = true;
      return;
    }
    host->CalculateInterfaceKoef();
    ReLayOutGame(gVideoSettings);
  };
  if (!InitRenderParams(gVideoSettings)) {
    LOG_ERROR(L"ChangeScreenModeForAltEnter InitRenderParams.");
    rollBack(false);
    return;
  }
  ApplyInterfaceSize(gVideoSettings);
  if (!host->ReInitWindow(gVideoSettings.Width, gVideoSettings.Height, gVideoSettings.FullScreen, 0)) {
    LOG_ERROR(L"ChangeScreenModeForAltEnter mWindowSys ReInit.");
    rollBack(true);
    return;
  }
  if (!host->ReInitDevice(gVideoSettings)) {
    LOG_ERROR(L"ChangeScreenModeForAltEnter mRenderSys ReInit.");
    rollBack(true);
    return;
  }
  host->CalculateInterfaceKoef();
  ReLayOutGame(gVideoSettings);
  SetConfig();
  LOG_INFO(L"End ChangeScreenModeForAltEnter");
}

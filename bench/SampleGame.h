#pragma once
// The game library started once on the sample, standing at its main menu, on SDL's dummy
// drivers with a clock that advances one frame per frame.
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Game.h"
#include "GameApp.h"
#include "Interface/MainMenu.h"
#include "qvrcore/RenderSystem.h"
#include "qvrcore/WindowSystem.h"
#include "AppSetting.h"
#include "Sdl/Window.h"
#include "Windows/Windows.h"
#include "Logic/Logic.h"
#include "Windows/Clock.h"
#include "Profiles/UserInfo.h"
#include "Profiles/UserList.h"

class CSampleGame {
 public:
  CSampleGame() {
    // Each game's peak memory is its own, as in a process that runs one game: what an earlier
    // game in this process freed goes back to the system, and the high-water mark of the
    // resident memory (getrusage's ru_maxrss) starts again from what is resident now.
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    mHome = std::filesystem::temp_directory_path() / ("brackenmoor-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(mHome);
    std::filesystem::create_directories(mHome);
    setenv("XDG_DATA_HOME", mHome.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    mPrevious = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(BRACKENMOOR_SAMPLE_DIR));
    platform::SetClockForTesting([this] { return mNow; });
    platform::SetSleepForTesting([this](uint32_t ms) { mNow += ms / 1000.0; });
    mReady = PrepareGameStart(CompanyFolderForTesting());
    if (mReady) {
      gApp->SetWaitForFrame(false);
      mReady = gApp->Init(L"game.ini") && gApp->InitGame() && gApp->StartGame();
    }
    // The logos and the loading screen, the start screen clicked, the intro (skipped with
    // a second click once there is a player), until the main menu's buttons have slid in.
    FramesUntil([] { return gCurrentState == kStateMainMenuAfterLoading && gMainMenu; }, 1800);
    for (int i = 0; mReady && i < 40; ++i) Frame();
    for (int click = 0; click < 3 && mReady && gCurrentState != kStateMainMenu; ++click) {
      Click(512.0f, 384.0f);
      FramesUntil([] { return gCurrentState == kStateMainMenu; }, 60);
    }
    FramesUntil([] { return gCurrentState == kStateMainMenu; }, 1200);
    FramesUntil([] { return gMainMenu->GetIntroClock() > CMainMenu::kIntroLength + 2.2f; }, 600);
    mReady = mReady && gCurrentState == kStateMainMenu && gLogic && gUserList;
  }
  ~CSampleGame() {
    if (gApp) gApp->ReleaseGame();
    FinishGameRun();
    platform::SetClockForTesting({});
    platform::SetSleepForTesting({});
    std::filesystem::current_path(mPrevious);
    std::filesystem::remove_all(mHome);
  }
  bool Frame() {
    mNow += 1.0 / 60.0;
    return gApp->RunFrame() == CGameApp::EFrame::Drawn;
  }
  // A click at a point of the interface, and the frames that take it.
  void Click(float x, float y) {
    if (!mReady || !gWindowSystem || !gRenderSystem) return;
    int cw = 0, ch = 0;
    gRenderSystem->GetWindowClientSize(cw, ch);
    const float w = gRenderSystem->Get2DWidth(), h = gRenderSystem->Get2DHeight();
    const int wx = cw > 0 && w > 0 ? static_cast<int>(x * cw / w) : static_cast<int>(x);
    const int wy = ch > 0 && h > 0 ? static_cast<int>(y * ch / h) : static_cast<int>(y);
    const LPARAM at = MakeMouseLParam(wx, wy);
    platform::PostMessageW(gWindowSystem->GetHWND(), WM_MOUSEMOVE, 0, at);
    platform::PostMessageW(gWindowSystem->GetHWND(), WM_LBUTTONDOWN, 0, at);
    platform::PostMessageW(gWindowSystem->GetHWND(), WM_LBUTTONUP, 0, at);
    for (int i = 0; i < 3; ++i) Frame();
  }
  template <class Done>
  void FramesUntil(Done done, int limit) {
    for (int i = 0; mReady && !done() && i < limit; ++i) Frame();
  }
  bool mReady = false;

 private:
  std::filesystem::path mHome, mPrevious;
  double mNow = 1000.0;
};


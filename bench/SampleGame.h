#pragma once
// The game library started once on the sample, standing at its main menu, on SDL's dummy
// drivers with a clock that advances one frame per frame.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Game.h"
#include "GameApp.h"
#include "Logic/Logic.h"
#include "Windows/Clock.h"
#include "Profiles/UserList.h"

class CSampleGame {
 public:
  CSampleGame() {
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
    for (int i = 0; mReady && gCurrentState != kStateMainMenu && i < 2000; ++i) Frame();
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
  bool mReady = false;

 private:
  std::filesystem::path mHome, mPrevious;
  double mNow = 1000.0;
};


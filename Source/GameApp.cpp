/*
 * Runs the application around the game object: it starts the engine, paces and steps the frames,
 * answers window messages and takes it all down at the end. WinMain claims the single instance,
 * PrepareGameStart finds the folders and builds the core and gApp, then Init, InitGame and Run
 * must follow in that order, with FinishGameRun last. Window messages reach the same gApp object
 * through WndProc and steer the loop through mActive, gStartingUp and gMainLoopEnded. Destroying
 * the window frees the game and releases the engine systems, so the later release steps must cope
 * with pointers that are already null.
 */
#include "GameApp.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "AppConfig.h"
#include "AppSetting.h"
#include "qvrcore/InputSystem.h"
#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrcore/WindowSystem.h"
#include "qvrfile/FileSystem.h"
#include "qvrgame/Camera.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/GameLight.h"
#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/GameSoundSystem.h"
#include "qvrgame/InterfaceKoef.h"
#include "qvrgame/TextManager.h"
#include "qvrvideo/VideoPlayer.h"
#include "Game.h"
#include "GameHelpers.h"
#include "LoadProgress.h"
#include "Sdl/Display.h"
#include "Sdl/Window.h"
#include "Text/WideText.h"
#include "Windows/Clock.h"
#include "Windows/SingleInstance.h"
#include "Windows/System.h"

// Stays null until the CGameApp constructor has returned, and WndProc gives messages the default
// handling while it is null.
CGameApp* gApp = nullptr;
FrameLimiter gFrameLimiter;
// Set to 1 by PrepareGameStart and cleared by StartGame only on success. While it is set, a window
// close merely asks the loading to abort, and inactive repaints draw nothing.
int gStartingUp = 0;
// Set by EndLoop before it closes the window, so that the close is no longer offered to the game
// for refusal and a late repaint does not draw.
int gMainLoopEnded = 0;
// Nonzero while an Alt+Enter mode switch is running.
int gAltEnterDepth = 0;
std::wstring gGameFolder;
std::wstring gUserFolder;
std::wstring gAppKey;
std::wstring gIniName;
// Null when its model could not be loaded, so test it before use.
qvrgame::CStaticObject3D* gWideBack = nullptr;

namespace {
// Longest step in seconds handed to the game. Below 20 frames per second the game slows down
// instead of taking larger steps.
constexpr float kMaxFrameTime = 0.05f;
constexpr const wchar_t* kConfigFile = L"DataLoc\\config.xml";
constexpr const wchar_t* kCompanyFolder = L"MervaleEntertainment";
}  // namespace

// Only clears the pointers and frees nothing, so it has to run before CGameApp creates its
// objects. PrepareGameStart sets gAppKey and gStartingUp after this call, since it would wipe
// them.
void ResetAppGlobals() {
  gGame = nullptr;
  gStartingUp = 0;
  gMainLoopEnded = 0;
  gAltEnterDepth = 0;
  gGameFolder.clear();
  gUserFolder.clear();
  gAppKey.clear();
  gIniName.clear();
  gWideBack = nullptr;
}

// ---------------------------------------------------------------------------------------
// Frame limiter

void FrameLimiter::SetFps(unsigned int fps) {
  // Whole milliseconds, rounded down: 60 gives 1000 / 60 = 16. Zero, or a rate above 1000, gives 0
  // and turns the limiter off.
  mInterval = fps ? 1000u / fps : 0u;
  if (mInterval != 0) {
    if (!mThread.Running()) {
      // Without its thread the event would never be set: the loop then runs unpaced.
      mEventReady = mThread.Start(mInterval, &mEvent);
    } else {
      // A running thread only takes the new interval; it is not started a second time.
      mThread.SetInterval(mInterval);
    }
  } else {
    mThread.Stop();
    // Makes Wait return at once instead of blocking on an event that a stopped thread no longer
    // sets.
    mEventReady = false;
  }
}

void FrameLimiter::Wait() {
  if (mEventReady) mEvent.Wait();
}

// ---------------------------------------------------------------------------------------
// Application object

CGameApp::CGameApp() {
  LOG_INFO(L"GameApp Constructor");
  // Only constructed here; its loading waits for InitGame and StartGame, when the engine is up.
  gGame = new Game;
  LOG_INFO(L"New Game Ok.");
  gFrameLimiter.SetFps(60);
  UpdateDesktopSize(0);
  UpdateDesktopAspect();
}

CGameApp::~CGameApp() {
  // Stops the pacing thread first, before the objects go.
  gFrameLimiter.SetFps(0);
  ReleaseApp();
}

// Returns 1 on success and 0 at the first step that fails. Each failure is logged, and FailedStart
// later shows the user the first error in the log, so a precise reason must be logged before a
// general one. The file system comes first, and the texts must be loaded before InitWindow, which
// takes the title from them.
int CGameApp::Init(const wchar_t* iniName) {
  LOG_INFO(L"Init. Beg");
  if (!gConfigApp.InitFileSystem(gFileSystem, nullptr)) {
    LOG_ERROR(L"Init FileSystem from ConfigApp.");
    return 0;
  }
  gIniName = iniName ? iniName : L"";
  LOG_INFO(L"Read info for ini. Beg");
  ReadVideoSettings();
  LOG_INFO(L"Read info for ini. OK.");
  // The detailed line is logged ahead of "Find global mode." so that it becomes the reason shown.
  // An empty reason from the platform means that a display was there but had no fitting mode.
  if (!FindGlobalMode()) {
    const std::string noDisplay = platform::DisplayUnavailableReason();
    if (!noDisplay.empty())
      LOG_ERROR(L"No display could be opened: %S.", noDisplay.c_str());
    else
      LOG_ERROR(L"No display mode of at least 800 x 600 in 32 bits.");
    LOG_ERROR(L"Find global mode.");
    return 0;
  }
  ChooseWindowSize();
  FindDesktopMode();
  if (!InitRenderParams(gVideoSettings)) {
    LOG_ERROR(L"No init render params.");
    return 0;
  }
  LOG_INFO(L"FindMode. OK.");
  SetConfig();
  if (gTextManager) gTextManager->Release();
  if (!gConfigApp.InitTextManager(gTextManager, nullptr)) {
    LOG_ERROR(L"Init TextManager from ConfigApp");
    return 0;
  }
  // The chain stops at the first 0. The order matters: the renderer is given the window system,
  // input needs the window's handle, and video is handed the core's sound.
  if (!InitWindow() || !InitRender() || !InitInput() || !InitSound() || !InitVideo()) return 0;
  LOG_INFO(L"Init. OK.");
  if (!gLoadProgress || !gLoadProgress->Init()) {
    LOG_ERROR(L"Init load progress");
    return 0;
  }
  LOG_INFO(L"Init Load Progress. OK.");
  return 1;
}

int CGameApp::InitWindow() {
  std::wstring title = gTextManager ? gTextManager->GetText(L"window_app_name") : std::wstring();
  // A missing title text falls back to the application key, so the window still gets a name.
  if (title.empty()) title = gAppKey;
  // The single-instance check ran first thing in WinMain; a second copy never gets here.
  if (gWindowSystem->Init(title.c_str(), title.c_str(), 101, gVideoSettings.Width, gVideoSettings.Height,
                          gVideoSettings.FullScreen, WndProc, nullptr) < 0) {
    LOG_ERROR(L"Init window.");
    return 0;
  }
  platform::ShowCursor(false);
  LOG_INFO(L"Init window [OK].");
  return 1;
}

int CGameApp::InitRender() {
  gRenderSystem->SetSizeGraphicsInfo(1280, 960);
  ComputeInterfaceSize(gVideoSettings);
  gRenderSystem->Set2DSizeInfo(gInterfaceWidth, gInterfaceHeight);
  gRenderSystem->Set2DOrthoInfo(gInterfaceWidth, gInterfaceHeight);
  if (gRenderSystem->Init(gWindowSystem, gVideoSettings) < 0) {
    LOG_ERROR(L"Init render.");
    return 0;
  }
  SetConfig();
  gRenderSystem->SetDepthTest(false);
  if (gRenderSystem->GetRenderSetingsManager()->LoadSetingsFromXml(L"BaseSetings.xml", 1) < 0) {
    LOG_ERROR(L"Init render setings.");
    return 0;
  }
  // Runs after the interface size has been worked out and the renderer is up.
  qvrgame::CalculateInterfaceKoef(gGameCore);
  if (!gConfigApp.InitRenderSettings(gRenderSystem->GetRenderSetingsManager(), gRenderSystem->GetFontResources(),
                                     nullptr)) {
    LOG_ERROR(L"Init RenderSystem from ConfigApp");
    return 0;
  }
  // Vertex buffers: the engine's grow as they are used and take no reservations.
  gWideBack = new qvrgame::CStaticObject3D(gGameCore);
  // A missing model is logged but does not stop the start: the object is deleted and gWideBack
  // stays null.
  if (gWideBack->LoadModel(L"obrezka_screen.qvrm", L"", 15, 0)) {
    gWideBack->SetPosition3D({0.0f, 490.0f, 0.0f});
  } else {
    LOG_ERROR(L"Load Wide Back model.");
    delete gWideBack;
    gWideBack = nullptr;
  }
  if (!InitLight()) {
    LOG_ERROR(L"Init light.");
    return 0;
  }
  if (!InitMouseCursor()) {
    LOG_ERROR(L"init mouse cursor.");
    return 0;
  }
  InitCamera();
  LOG_INFO(L"Init render [OK].");
  return 1;
}

int CGameApp::InitInput() {
  if (gInputSystem->Init(gWindowSystem->GetHWND()) < 0) {
    LOG_ERROR(L"Init input.");
    return 0;
  }
  gInputSystem->Update();
  gInputSystem->SetVisibleSystemCursor(1);
  gInputSystem->UpdateVisibleSysCursor(true);
  LOG_INFO(L"Init input [OK].");
  return 1;
}

// Sound is optional: a failed Init is logged and the method still returns 1, so the start goes on
// to the video.
int CGameApp::InitSound() {
  if (gSoundSystem->Init(4) == 0) LOG_ERROR(L"Init sound.");
  for (int group = 0; group < 4; ++group) gSoundSystem->SetVolume(group, 1.0f);
  LOG_INFO(L"Init sound [OK].");
  return 1;
}

int CGameApp::InitVideo() {
  gVideoPlayer->Init(gGameCore->GetCore()->GetSound());
  gVideoPlayer->SetDefaultVolumeIndex(0);
  gVideoPlayer->SetVolume(0, 1.0f);
  gVideoPlayer->SetVolume(2, 1.0f);
  gVideoPlayer->SetVolume(1, 1.0f);
  gVideoPlayer->SetVolume(3, 1.0f);
  LOG_INFO(L"Init video [OK].");
  return 1;
}

int CGameApp::InitGame() {
  gInputSystem->Update();
  gInputSystem->UpdateVisibleSysCursor(false);
  // The constructor has normally made the object already; this covers a call after it was freed.
  if (!gGame) gGame = new Game;
  if (!gGame->Init(gGameCore)) {
    LOG_ERROR(L"Init game.");
    return 0;
  }
  LOG_INFO(L"Game init [OK].");
  // Keeps the time spent on initialisation out of the first frame. Loading done later by StartGame
  // is bounded by the limit in RunFrame.
  mTimer.Zero();
  return 1;
}

void CGameApp::ShowSystemCursorWhileInactive() {
  // ShowCursor moves a counter and returns its new value, and the cursor is visible from 0
  // upwards. From -3 the calls return -2, -1 and 0, and the loop ends.
  while (platform::ShowCursor(true) < 0) {
  }
}

// Tells two kinds of false apart. A close during loading sets mStartAborted, which makes Run
// return true and the process end with code 0; any other failure is logged as an error and leads
// to exit code 1.
bool CGameApp::StartGame() {
  if (!gGame || !gGame->Start()) {
    // A close asked for while loading ends the start without an error.
    if (gLoadProgress && gLoadProgress->IsAborted()) {
      LOG_INFO(L"Start game: closed while loading.");
      mStartAborted = true;
      return false;
    }
    LOG_ERROR(L"Start game.");
    return false;
  }
  LOG_INFO(L"Start game [OK].");
  // From here on a close request goes to the game instead of the loading progress.
  gStartingUp = 0;
  return true;
}

// One pass of the main loop. Quit means the message pump reported the end, so Run returns without
// EndLoop. Ended means the game, the drawing or a display change stopped the loop and the window
// still has to be closed. After Inactive and Drawn the loop goes on.
CGameApp::EFrame CGameApp::RunFrame() {
  if (gWindowSystem->PeekMessageWindow() == 3) {
    mTimer.Zero();
    return EFrame::Quit;
  }
  if (!IsActive()) {
    // Time spent inactive must not count as game time, so the timer starts afresh on every idle
    // pass. The sleep keeps the idle loop from taking a whole processor.
    mTimer.Zero();
    platform::SleepMs(10);
    ShowSystemCursorWhileInactive();
    return EFrame::Inactive;
  }
  if (mWaitForFrame) gFrameLimiter.Wait();
  float dt = mTimer.GetElapsedTime();
  // After a 0.2 second stall, for example, the game is stepped by 0.05 only.
  if (dt > kMaxFrameTime) dt = kMaxFrameTime;
  gInputSystem->Update();
  gVideoPlayer->Update(dt);
  // The window follows the settings after the game's update: a display change applied at
  // the end of the last frame becomes the settings in this update (the new-mode states), so
  // the window is not put back to the old mode for one frame in between.
  if (!Update(dt)) return EFrame::Ended;
  gWindowSystem->CorrectSizeWindow(gVideoSettings.Width, gVideoSettings.Height, gVideoSettings.FullScreen);
  // With a display change waiting, this frame is not drawn; the change is applied just below.
  if (gDisplayChangeRequest == 0 && !RenderFrame(dt)) return EFrame::Ended;
  gInputSystem->UpdateVisibleSysCursor(false);
  if (!ApplyDisplayChange()) return EFrame::Ended;
  return EFrame::Drawn;
}

void CGameApp::EndLoop() {
  // Ended by a false update or render: close the window once, and let that close pass.
  if (gMainLoopEnded) return;
  // Set before the message is sent, because SendMessage runs HandleMessage inside the call and
  // WM_CLOSE tests this flag there. Set later, the game could refuse the close.
  gMainLoopEnded = 1;
  platform::SendMessageW(gWindowSystem->GetHWND(), WM_CLOSE, 0, 0);
  gWindowSystem->PeekMessageWindow();
  ShowSystemCursorWhileInactive();
}

// True means an orderly end, including a close while loading; false means the game could not
// start, which WinMain turns into a failure code.
bool CGameApp::Run() {
  if (!StartGame()) return mStartAborted;
  for (;;) {
    const EFrame frame = RunFrame();
    if (frame == EFrame::Quit) return true;
    if (frame == EFrame::Ended) break;
  }
  EndLoop();
  return true;
}

int CGameApp::Update(float dt) {
  // The game stands still while the device is lost, but the loop keeps running.
  if (gRenderSystem->IsDeviceLost()) return 1;
  if (!gGame->Update(dt)) {
    // The normal way out (the exit state) ends here: information, not an error.
    LOG_INFO(L"Update game.");
    return 0;
  }
  return 1;
}

// Returns 0 only to end the main loop: when the game fails to draw, or when the device reports
// "not reset" in full screen. A failed Clear or Begin, or any other negative level, just skips the
// picture and returns 1. WM_NCPAINT calls it too and ignores the result.
int CGameApp::RenderFrame(float dt) {
  const long level = gRenderSystem->TestCooperativeLevel();
  if (level >= 0) {
    if (gRenderSystem->Clear() >= 0 && gRenderSystem->Begin() >= 0) {
      if (!gGame->Render()) {
        LOG_ERROR(L"Render game.");
        // Begin has succeeded, so End must be called on this way out as well.
        gRenderSystem->End();
        return 0;
      }
      gRenderSystem->SetDepthTest(false);
      gRenderSystem->End();
    }
    return 1;
  }
  if (level == qvrcore::kDeviceNotReset) {
    // The device outlives every display change here; nothing to reset.
    return gVideoSettings.FullScreen ? 0 : 1;
  }
  return 1;
}

// Called after each message that changes mActive or mMinimized. Several such messages can come for
// one change, as when a window is minimised and also loses focus, so mWasActive lets only a real
// change through and Pause and UnPause run once for it.
void CGameApp::Activate() {
  const int active = mActive && !mMinimized;
  // Cleared even when the state is unchanged, so that keys or buttons held across the message do
  // not stay down.
  if (!gStartingUp && gInputSystem) gInputSystem->ClearState();
  if (active == mWasActive) return;
  mWasActive = active;
  LOG_INFO(L"Activate. Active = %i", mActive);
  if (active) {
    UnPause();
  } else {
    Pause();
    // The two loops leave the cursor counter at exactly 0, wherever it began. From 2 the first
    // loop gets 1, 0 and -1, and the second gets 0.
    while (platform::ShowCursor(false) >= 0) {
    }
    while (platform::ShowCursor(true) < 0) {
    }
  }
}

// Can run while the start is still going on or after parts have been freed, hence the test on each
// pointer.
void CGameApp::Pause() {
  ++mPauseCount;
  if (gInputSystem) gInputSystem->ClearState();
  if (gSoundSystem) gSoundSystem->PauseAll();
  if (gVideoPlayer) gVideoPlayer->Frozen();
  if (gGame) gGame->Pause();
  if (gVideoSettings.FullScreen && gRenderSystem) gRenderSystem->mDeactivated = 1;
}

// The game is resumed last, once sound, video, display settings and input are back, so its first
// step meets a working engine.
void CGameApp::UnPause() {
  ++mUnPauseCount;
  LOG_INFO(L"Beg UnPause");
  if (gSoundSystem) gSoundSystem->UnPauseAll();
  if (gVideoPlayer) gVideoPlayer->UnFrozen();
  LOG_INFO(L"UnPause. Frozen");
  CorrectDisplaySettings();
  if (gInputSystem) {
    gInputSystem->ClearState();
    gInputSystem->Update();
    gInputSystem->UpdateVisibleSysCursor(false);
  }
  if (gGame) gGame->UnPause();
}


// Input sees each message first, even one for another window. Returning 0 marks a message as
// handled here; a break passes it on to the default procedure.
LRESULT CGameApp::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (gInputSystem) gInputSystem->InputWindowProc(window, message, wParam, lParam);
  if (!gWindowSystem || window != gWindowSystem->GetHWND())
    return platform::DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_DESTROY:
      ReleaseNoWindow();
      return 0;
    case WM_SIZE:
      mMinimized = wParam == SIZE_MINIMIZED;
      Activate();
      return 0;
    case WM_ACTIVATEAPP:
      mActive = wParam != 0;
      Activate();
      return 0;
    case WM_ENTERMENULOOP:
    case WM_ENTERSIZEMOVE:
      // A menu or a window drag runs its own message loop and holds up the main one, so the game
      // is paused until the matching exit message.
      mActive = 0;
      Activate();
      return 0;
    case WM_EXITMENULOOP:
    case WM_EXITSIZEMOVE:
      mActive = 1;
      Activate();
      return 0;
    case WM_CLOSE:
      if (gStartingUp) {
        // The window stays open for now: the loading notices the request, and StartGame then ends
        // the run.
        if (gLoadProgress) gLoadProgress->SetAbort();
        return 0;
      }
      // The game is asked only while the application is active and the main loop still runs.
      // Otherwise, or when it does not refuse, the default procedure closes the window.
      if (!gMainLoopEnded && IsActive() && gGame && gGame->OnCloseRequest()) return 0;
      break;
    case WM_WININICHANGE:
      // An inactive game takes over the new desktop size straight away. An active one in full
      // screen ignores the message.
      if (!IsActive()) {
        gWindowSystem->UpdateSizeDesktop(0);
        gRenderSystem->UpdateSizeDesktop();
        UpdateDesktopSize(0);
        UpdateDesktopAspect();
      } else if (!gVideoSettings.FullScreen) {
        int width = 0, height = 0;
        platform::GetDesktopSize(width, height);
        // A desktop turned between portrait and landscape against the stored size.
        if ((width < height) != (gDesktopWidth < gDesktopHeight)) {
          gWindowSystem->UpdateSizeDesktop(1);
          gRenderSystem->UpdateSizeDesktop();
          UpdateDesktopSize(1);
          UpdateDesktopAspect();
          CorrectDisplaySettings();
        }
      }
      return 0;
    case WM_NCPAINT:
      // RunFrame draws nothing while inactive, so an uncovered window is redrawn from here.
      if (!gStartingUp && !IsActive() && !gMainLoopEnded) RenderFrame(0.0f);
      return 0;
    case WM_SYSCOMMAND:
      // Alt+Enter arrives as a keyboard menu command. Returning 0 keeps the default procedure from
      // acting on it too.
      if (wParam == SC_KEYMENU && lParam == VK_RETURN) {
        ++gAltEnterDepth;
        ChangeScreenModeForAltEnter();
        gAltEnterDepth = 0;
        return 0;
      }
      break;
    default:
      break;
  }
  return platform::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!gApp) return platform::DefWindowProcW(window, message, wParam, lParam);
  return gApp->HandleMessage(window, message, wParam, lParam);
}

bool BringWindowToFront(HWND window, int restore) {
  if (!window) return false;
  platform::RaiseGameWindow(window);
  return true;
}

// Releases the game's contents but leaves the object to ReleaseNoWindow or ReleaseApp. When the
// window was destroyed first, gGame is already null and there is nothing to do.
void CGameApp::ReleaseGame() {
  if (!gGame) return;
  LOG_INFO(L"Game Release Beg.");
  if (!gGame->Release()) LOG_ERROR(L"Delete game.");
  LOG_INFO(L"Game Release OK.");
}

// Runs from WM_DESTROY, while gApp still exists. The game and its helper objects go before the
// engine systems, and the file system is released last. Each deleted pointer is set to null,
// because ReleaseApp deletes the same ones later and would otherwise free them twice.
void CGameApp::ReleaseNoWindow() {
  LOG_INFO(L"Release No Window Beg.");
  // Without a window system that reports the deletion, nothing is freed here and ReleaseApp does
  // the work.
  if (!gWindowSystem || !gWindowSystem->IsDelete()) return;
  if (gGame) {
    if (!gGame->Release()) LOG_ERROR(L"Delete game.");
    delete gGame;
    gGame = nullptr;
  }
  LOG_INFO(L"Game Release OK.");
  delete gCamera;
  gCamera = nullptr;
  delete gGameLight;
  gGameLight = nullptr;
  delete gMouseCursor;
  gMouseCursor = nullptr;
  delete gWideBack;
  gWideBack = nullptr;
  SetConfig();
  LOG_INFO(L"SetConfig OK.");
  delete gLoadProgress;
  gLoadProgress = nullptr;
  LOG_INFO(L"LoadProgress Release OK.");
  if (gInputSystem) gInputSystem->Release();
  LOG_INFO(L"InputSys Release OK.");
  if (gRenderSystem) gRenderSystem->Release();
  LOG_INFO(L"RenderSys Release OK.");
  if (gSoundSystem) gSoundSystem->Release();
  LOG_INFO(L"SoundSys Release OK.");
  gWindowSystem->DestroyWnd();
  LOG_INFO(L"WindowSys Release OK.");
  if (gTextManager) gTextManager->Release();
  LOG_INFO(L"TextManager Release OK.");
  if (gFileSystem) gFileSystem->Release();
  LOG_INFO(L"FileSystem Release OK.");
}

// The destructor's part of the clean-up. After a normal close the deletes find null pointers and
// do nothing. The game core goes last, since the objects above were built on it.
void CGameApp::ReleaseApp() {
  LOG_INFO(L"App Release Beg.");
  delete gGame;
  gGame = nullptr;
  LOG_INFO(L"Game Release OK.");
  SetConfig();
  LOG_INFO(L"SetConfig OK.");
  delete gLoadProgress;
  gLoadProgress = nullptr;
  LOG_INFO(L"LoadProgress Release OK.");
  delete gWideBack;
  gWideBack = nullptr;
  LOG_INFO(L"WideBack Release OK.");
  LOG_INFO(L"AddLogInfoForBuffers OK.");
  // Deleted here too when the window was never destroyed (a start that failed early).
  delete gGameLight;
  gGameLight = nullptr;
  delete gMouseCursor;
  gMouseCursor = nullptr;
  delete gCamera;
  gCamera = nullptr;
  ReleaseGameCore();
  LOG_INFO(L"GameCore Release OK.");
}

// ---------------------------------------------------------------------------------------
// Entry point

namespace {

// The per-user base folder: application data + the company folder, created if missing.
// Empty when it cannot be made, with the reason in *error.
std::wstring CompanyFolder(std::string* error = nullptr) {
  // An empty result already has its reason in *error, filled in by the platform call.
  const std::wstring appData = platform::ApplicationDataFolder(error);
  if (appData.empty()) return {};
  const std::wstring folder = appData + L"/" + kCompanyFolder;
  if (!platform::CreateFolder(folder)) {
    if (error) *error = "cannot create the folder " + text::WideToUtf8(folder) + ": " + std::strerror(errno);
    return {};
  }
  return folder;
}

// A start that did not reach the game: one line on stderr that says what went wrong (the
// first error logged, when there is one) and where the game looked. The exit code is 1.
int FailedStart(const std::string& what) {
  // Builds a line such as "the game could not start: Init window. (game folder A, log in B)". Each
  // part is left out when it is empty, and the brackets go when neither folder is known.
  std::string reason = what;
  const std::string first = qvrcore::MainLog().FirstError();
  if (!first.empty()) reason += ": " + first;
  std::string where;
  if (!gGameFolder.empty()) where += "game folder " + text::WideToUtf8(gGameFolder);
  if (!gUserFolder.empty()) where += std::string(where.empty() ? "" : ", ") + "log in " + text::WideToUtf8(gUserFolder);
  std::fprintf(stderr, "Brackenmoor: %s%s%s%s\n", reason.c_str(), where.empty() ? "" : " (", where.c_str(),
               where.empty() ? "" : ")");
  return 1;
}

// Held from the check at the top of WinMain until after the shutdown.
platform::CSingleInstance gInstance;

}  // namespace

// The order is strict: the configuration names the save folder, the save folder holds the logs,
// and only then can errors be logged. That is why a failed configuration read is kept in
// configRead and reported after the logs are open. On false the logs are closed again and gApp has
// not been created.
bool PrepareGameStart(const std::wstring& companyFolder) {
  std::string eventsError;
  // Reported on stderr only; the start goes on without it.
  if (!platform::InitEvents(eventsError))
    std::fprintf(stderr, "Brackenmoor: no event system (%s).\n", eventsError.c_str());
  platform::PinThreadToFirstProcessor();
  platform::ReturnLargeBlocksToSystem();
  ResetAppGlobals();
  gAppKey = L"Brackenmoor";
  gStartingUp = 1;

  const std::wstring startFolder = platform::CurrentFolder();
  // The path is relative, so a start from another folder would miss the file. The program's own
  // folder is then tried, and whichever is current afterwards becomes the game folder.
  if (!platform::FileAccessible(kConfigFile)) {
    std::wstring folder, file;
    SplitModulePath(platform::ExecutablePath(), &folder, &file);
    if (!folder.empty()) platform::ChangeFolder(folder);
  }
  gGameFolder = platform::CurrentFolder();
  const bool configRead = gConfigApp.LoadFromXml(kConfigFile);

  gUserFolder = companyFolder;
  if (!gConfigApp.GetSaveDir().empty()) {
    gUserFolder += L"/" + gConfigApp.GetSaveDir();
    platform::CreateFolder(gUserFolder);
  }
  // Later relative paths depend on the current folder being the game's.
  platform::ChangeFolder(gGameFolder);

  qvrcore::InitDebugSystem(gUserFolder);
  qvrsound::InitDebugSystemSound(gUserFolder);
  qvrvideo::InitDebugSystemVideo(gUserFolder);
  LOG_INFO(L"WinMain. Beg.");
  if (!configRead) {
    // Without its configuration the game would fail later with a misleading message.
    if (startFolder != gGameFolder)
      LOG_ERROR(L"No configuration \"%s\" in the current folder %s nor in the program's folder %s.", kConfigFile,
                startFolder.c_str(), gGameFolder.c_str());
    else
      LOG_ERROR(L"No configuration \"%s\" in the game folder %s.", kConfigFile, gGameFolder.c_str());
    qvrcore::ReleaseDebugSystem();
    return false;
  }

  CreateGameCore();
  RandomSeed(static_cast<unsigned>(std::time(nullptr)));
  gApp = new CGameApp;
  LOG_INFO(L"New App. OK.");
  return true;
}

// Deleting gApp stops the pacing and frees what is left. The desktop mode is put back while the
// video system is still up, and the logs close last so that the earlier steps can still write to
// them.
void FinishGameRun() {
  delete gApp;
  gApp = nullptr;
  LOG_INFO(L"WinApp. OK.");
  RestoreDesktopMode();
  platform::QuitVideo();
  qvrcore::ReleaseDebugSystem();
}

std::wstring CompanyFolderForTesting() { return CompanyFolder(); }

// A failed start ends with exit code 1 (WinMain of the original returned 0 whatever
// happened; a failure reported as success would hide it from scripts and launchers).
int WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // A second copy must not touch the running one's logs or settings: check first.
  std::string folderError;
  const std::wstring company = CompanyFolder(&folderError);
  if (company.empty()) {
    std::fprintf(stderr, "Brackenmoor: no per-user folder for the settings and logs: %s.\n", folderError.c_str());
    return 1;
  }
  // Any result other than Second lets the start go on. A second copy returns 0, because raising
  // the running game's window counts as success.
  if (gInstance.Acquire(company, L"Brackenmoor") == platform::CSingleInstance::Result::Second) {
    gInstance.AskFirstToRaise();
    return 0;
  }
  platform::SetPumpHook([] {
    if (!gInstance.TakeRaiseRequest()) return;
    LOG_INFO(L"A second start asked for the window.");
    // A request that comes before the window exists raises nothing.
    if (gWindowSystem && gWindowSystem->GetHWND()) BringWindowToFront(gWindowSystem->GetHWND(), 1);
  });
  if (!PrepareGameStart(company)) {
    const int code = FailedStart("the game could not start");
    platform::SetPumpHook({});
    gInstance.Release();
    return code;
  }
  // Stays null for a normal run and for a close while loading, which gives exit code 0.
  const char* failure = nullptr;
  if (gApp->Init(L"game.ini")) {
    if (!gApp->InitGame()) {
      LOG_ERROR(L"Init game!!!");
      failure = "the game could not start";
    } else if (!gApp->Run()) {
      failure = "the game could not start";
    }
    // Reached after a failed InitGame as well as after Run, so a partly loaded game is released
    // too. A failed Init skips it.
    gApp->ReleaseGame();
  } else {
    LOG_ERROR(L"Init game app!!!");
    failure = "the game could not start";
  }
  // Said before the logs close; the first error logged is the reason.
  const int code = failure ? FailedStart(failure) : 0;
  FinishGameRun();
  // The hook uses gInstance, so it is removed before the instance is released. The release itself
  // waits for FinishGameRun, so that a new copy cannot start while this one is still closing its
  // logs.
  platform::SetPumpHook({});
  gInstance.Release();
  return code;
}

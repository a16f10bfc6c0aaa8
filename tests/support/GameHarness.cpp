/*
 * Runs the game inside a test process by replacing its surroundings: environment variables, the
 * current folder, and the clock and sleep functions. The constructors set these up, Start brings
 * the game to a running state, and Frames then moves time, sound and the game loop together. Input
 * is only posted to the window, so it takes effect in a later Frames call. Finish releases the
 * game, and the destructor then undoes the clock, sleep and folder changes. All of this is
 * process-wide state, so harnesses must not overlap.
 */
#include "support/GameHarness.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "AppSetting.h"
#include "qvrcore/RenderSystem.h"
#include "qvrcore/WindowSystem.h"
#include "Sdl/Window.h"
#include "Text/WideText.h"
#include "Windows/Clock.h"
#include "Profiles/UserInfo.h"
#include "support/SampleFolder.h"
#include "support/SteppedAudio.h"

namespace fs = std::filesystem;

// The process id and object address keep simultaneous harnesses apart; both can recur, so
// leftovers under the same name are deleted before use.
CGameHarness::CGameHarness(fs::path gameFolder) : mGameFolder(std::move(gameFolder)) {
  mHome = fs::temp_directory_path() / ("brackenmoor-harness-" + std::to_string(getpid()) + "-" +
                                       std::to_string(reinterpret_cast<uintptr_t>(this)));
  fs::remove_all(mHome);
  Prepare();
}

// Neither empties the given folder here nor deletes it in the destructor, since mOwnHome is false.
CGameHarness::CGameHarness(fs::path gameFolder, fs::path home)
    : mGameFolder(std::move(gameFolder)), mHome(std::move(home)), mOwnHome(false) {
  Prepare();
}

void CGameHarness::Prepare() {
  if (mGameFolder.empty()) mGameFolder = testsupport::SampleFolder();
  fs::create_directories(mHome);
  setenv("XDG_DATA_HOME", mHome.c_str(), 1);
  // A display test asks for a real video driver (x11 under Xvfb); every other run is headless.
  const char* video = std::getenv("BRACKENMOOR_HARNESS_VIDEO");
  // An unset or empty variable both select the dummy driver.
  setenv("SDL_VIDEODRIVER", video && *video ? video : "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Sound, and the video clips that keep time by their sound, follow the frame clock.
  testsupport::UseSteppedAudio();
  // Saved before the change, so the destructor can return to it.
  mPreviousFolder = fs::current_path();
  fs::current_path(mGameFolder);
  platform::SetClockForTesting([this] { return mNow; });
  // A sleep returns at once and moves the clock instead: 250 ms adds 0.25 to mNow.
  platform::SetSleepForTesting([this](uint32_t ms) { mNow += ms / 1000.0; });
}

// The game is released while the clock and sleep functions still work. They capture this, so they
// must be cleared before the object goes, and the current folder is left before the temporary one
// is deleted.
CGameHarness::~CGameHarness() {
  Finish();
  platform::SetClockForTesting({});
  platform::SetSleepForTesting({});
  fs::current_path(mPreviousFolder);
  if (mOwnHome) fs::remove_all(mHome);
}

bool CGameHarness::Start() {
  // A fresh process: no player from an earlier harness in this test program.
  gCurrentUser = SUserInfo{};
  // Kept apart from mRunning: if a later step fails, mPrepared stays true and Finish still
  // releases what was started.
  mPrepared = PrepareGameStart(CompanyFolderForTesting());
  if (!mPrepared) return false;
  gApp->SetWaitForFrame(false);
  if (!gApp->Init(L"game.ini") || !gApp->InitGame() || !gApp->StartGame()) return false;
  mRunning = true;
  return true;
}

// Does nothing unless Start succeeded. Clock and sound advance before the frame runs, so the frame
// sees both at its new time; with 1/60 s and a 44100 Hz device that is 735 audio frames.
bool CGameHarness::Frames(int count, float dt) {
  for (int i = 0; i < count && mRunning; ++i) {
    mNow += dt;
    testsupport::MixSeconds(dt);
    const CGameApp::EFrame frame = gApp->RunFrame();
    if (frame == CGameApp::EFrame::Quit) mRunning = false;
    // Ended needs EndLoop called here, whereas Quit only stops the harness.
    if (frame == CGameApp::EFrame::Ended) {
      gApp->EndLoop();
      mRunning = false;
    }
  }
  return mRunning;
}

// Without a window system the message is dropped silently.
void CGameHarness::Post(UINT message, WPARAM wParam, LPARAM lParam) {
  if (gWindowSystem) platform::PostMessageW(gWindowSystem->GetHWND(), message, wParam, lParam);
}

void CGameHarness::MoveMouse(int x, int y) { Post(WM_MOUSEMOVE, 0, MakeMouseLParam(x, y)); }

// Press and release are queued together, before another frame can run; use MouseDown and MouseUp
// to have frames between them.
void CGameHarness::Click(int x, int y) {
  MoveMouse(x, y);
  Post(WM_LBUTTONDOWN, 0, MakeMouseLParam(x, y));
  Post(WM_LBUTTONUP, 0, MakeMouseLParam(x, y));
}

void CGameHarness::MouseDown(int x, int y) {
  MoveMouse(x, y);
  Post(WM_LBUTTONDOWN, 0, MakeMouseLParam(x, y));
}

void CGameHarness::MouseUp(int x, int y) { Post(WM_LBUTTONUP, 0, MakeMouseLParam(x, y)); }

void CGameHarness::WindowPoint(float x, float y, int& wx, int& wy) const {
  // The inverse of the cursor's window-to-interface scaling.
  int cw = 0, ch = 0;
  float w = 0.0f, h = 0.0f;
  if (gRenderSystem) {
    gRenderSystem->GetWindowClientSize(cw, ch);
    w = gRenderSystem->Get2DWidth();
    h = gRenderSystem->Get2DHeight();
  }
  // With a 640-pixel client and a 2D width of 1280, x = 100 gives 50. Fractions are cut off, and a
  // zero size on an axis leaves that coordinate unscaled.
  wx = cw > 0 && w > 0 ? static_cast<int>(x * cw / w) : static_cast<int>(x);
  wy = ch > 0 && h > 0 ? static_cast<int>(y * ch / h) : static_cast<int>(y);
}

void CGameHarness::ClickInterface(float x, float y) {
  int wx = 0, wy = 0;
  WindowPoint(x, y, wx, wy);
  Click(wx, wy);
}

void CGameHarness::Key(int virtualKey) {
  Post(WM_KEYDOWN, static_cast<WPARAM>(virtualKey));
  Post(WM_KEYUP, static_cast<WPARAM>(virtualKey));
}

// Stepping one frame at a time stops as soon as the loop ends; 600 default frames are ten seconds
// of game time. Also true if the loop was not running.
bool CGameHarness::CloseWindow(int maxFrames) {
  Post(WM_CLOSE);
  for (int i = 0; i < maxFrames && mRunning; ++i) Frames(1);
  return !mRunning;
}

// Acts once, so a test may call it before the destructor does.
void CGameHarness::Finish() {
  if (mFinished || !mPrepared) return;
  mFinished = true;
  if (gApp) gApp->ReleaseGame();
  FinishGameRun();
}

fs::path CGameHarness::UserFolder() const {
  return fs::path(text::WideToUtf8(gUserFolder.empty() ? std::wstring() : gUserFolder));
}

std::string CGameHarness::Log() const {
  std::ifstream in(mHome / "MervaleEntertainment" / "Brackenmoor" / "log.html", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Counts occurrences of the attribute text in a fresh read of the log; a log that cannot be read
// gives 0.
int CGameHarness::ErrorEntries() const {
  const std::string log = Log();
  int count = 0;
  for (size_t at = log.find("class=\"error\""); at != std::string::npos; at = log.find("class=\"error\"", at + 1))
    ++count;
  return count;
}

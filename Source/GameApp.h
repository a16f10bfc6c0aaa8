#pragma once
// The entry point and the application object: start-up, the paced main loop, window
// messages, activation, and shutdown.
#include <string>

#include "qvrcore/Timer.h"
#include "Windows/FramePacer.h"
#include "Windows/Windows.h"

namespace qvrgame { class CStaticObject3D; }

using HINSTANCE = void*;
using LPSTR = char*;

// The frame limiter: a pacing thread that sets an auto-reset event every interval.
struct FrameLimiter {
  void SetFps(unsigned int fps);
  void Wait();
  // Test hook: stop after the thread fails to start, as it would on a starved system.
  bool IsPacing() const { return mEventReady; }

  unsigned int mInterval = 0;
  platform::CAutoResetEvent mEvent;
  bool mEventReady = false;
  platform::CFramePacerThread mThread;
};

class CGameApp {
 public:
  CGameApp();
  virtual ~CGameApp();

  int Init(const wchar_t* iniName);
  int InitGame();
  // False when the game did not start (its data could not be loaded); a close asked for
  // while loading is no failure.
  bool Run();
  // The main loop in its pieces, so that tests drive it frame by frame: the start before
  // the first frame, one pass of the loop, and the close after a false update or render.
  enum class EFrame { Drawn, Inactive, Quit, Ended };
  bool StartGame();
  EFrame RunFrame();
  void EndLoop();
  void ReleaseGame();

  int Update(float dt);
  int RenderFrame(float dt);
  bool IsActive() const { return mActive && !mMinimized; }
  void Activate();
  void Pause();
  void UnPause();
  // 0 when the display could not be put right (the loop then ends).
  int CorrectDisplaySettings();
  void ChangeScreenModeForAltEnter();
  void ReleaseNoWindow();
  void ReleaseApp();

  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  int InitWindow();
  int InitRender();
  int InitInput();
  int InitSound();
  int InitVideo();

  // Whether the main loop waits for the frame limiter before each frame.
  void SetWaitForFrame(bool wait) { mWaitForFrame = wait; }
  int PauseCount() const { return mPauseCount; }
  int UnPauseCount() const { return mUnPauseCount; }

  qvrcore::CTimer mTimer;
  int mActive = 1;
  int mMinimized = 0;
  int mWasActive = 1;
  int mWaitForFrame = 1;

  // Carries out a pending display change; false when it failed beyond repair.
  bool ApplyDisplayChange();

 private:
  void ShowSystemCursorWhileInactive();
  int mPauseCount = 0;
  int mUnPauseCount = 0;
  bool mStartAborted = false;
};

LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
bool BringWindowToFront(HWND window, int restore);
int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);
// WinMain's steps after the single-instance check, up to the application object's creation:
// folders, configuration, logs, engine core, random seed. False (logged) without a
// configuration. FinishGameRun deletes the application and closes the logs.
bool PrepareGameStart(const std::wstring& companyFolder);
void FinishGameRun();
// The per-user company folder (created if missing), as WinMain finds it.
std::wstring CompanyFolderForTesting();
void ResetAppGlobals();

extern CGameApp* gApp;
extern FrameLimiter gFrameLimiter;
extern int gStartingUp;
extern int gMainLoopEnded;
extern int gAltEnterDepth;
extern std::wstring gGameFolder;
extern std::wstring gUserFolder;
extern std::wstring gAppKey;
extern std::wstring gIniName;
extern qvrgame::CStaticObject3D* gWideBack;

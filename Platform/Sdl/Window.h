#pragma once
// The game window and its messages. SDL events become Windows-style messages delivered
// to the window procedure, so the shell's message handling reads as it was written:
// a close of the window, SDL_QUIT, SIGINT, SIGTERM and SIGHUP all arrive as WM_CLOSE, which the
// procedure may refuse; only destroying the window posts the quit that ends the loop.
#include <functional>
#include <string>

#include "Windows/Windows.h"

namespace platform {

// Starts SDL's event and video subsystems once (SDL then turns SIGINT and SIGTERM into
// close requests, and so does a SIGHUP handler of ours unless SIGHUP is ignored). False with the reason when SDL cannot start.
bool InitVideo(std::string& error);
// Starts only SDL's events, so that SIGINT and SIGTERM are close requests from the first
// moments of start-up on.
bool InitEvents(std::string& error);
void QuitVideo();
// True when SDL's dummy video driver runs: no window is shown and the headless device draws.
bool IsDummyVideoDriver();

struct SWindowParams {
  std::string mTitle;  // UTF-8
  int mWidth = 1280;
  int mHeight = 960;
  bool mFullScreen = false;
  bool mOpenGl = true;  // ignored under the dummy driver
};

HWND CreateGameWindow(const SWindowParams& params, WNDPROC proc, std::string& error);
// Sends WM_DESTROY to the procedure, destroys the window, then posts the quit at once so
// that no later frame touches what the procedure released.
void DestroyGameWindow(HWND window);
bool IsWindowAlive(HWND window);
// True while the procedure handles WM_DESTROY for the window.
bool IsWindowDestroying(HWND window);
void* NativeSdlWindow(HWND window);  // SDL_Window*, for the device

// Delivers pending events and posted messages. Answers 3 when the quit message was
// taken, 1 when something was delivered, 0 when nothing was pending.
int PumpMessages();
void PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int code);

void RaiseGameWindow(HWND window);
void SetWindowMode(HWND window, int width, int height, bool fullScreen);
void GetWindowSize(HWND window, int& width, int& height);
void GetDesktopSize(int& width, int& height);
// Windows' cursor show count: the system cursor shows while the count is 0 or more.
int ShowCursor(bool show);
// Moves the system pointer to a point of the window (window pixels), as Windows'
// SetCursorPos does; the move reaches the procedure as WM_MOUSEMOVE on the next pump
// (under SDL's dummy driver too). False without a live window.
bool WarpPointer(HWND window, int x, int y);

// Called on every pump, e.g. to answer the single-instance socket.
void SetPumpHook(std::function<void()> hook);

}  // namespace platform

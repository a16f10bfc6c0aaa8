/*
 * Manages one game window through the platform layer. Init starts video before it creates the
 * window, and the other methods work on the handle kept in mWindow. The size and mode last
 * requested are remembered, so CorrectSizeWindow can tell a real change from a repeat.
 */
#include "qvrcore/WindowSystem.h"

#include "qvrlog/Log.h"
#include "Sdl/Window.h"
#include "Text/WideText.h"

namespace qvrcore {

CWindowSystem::~CWindowSystem() { DestroyWnd(); }

long CWindowSystem::Init(const wchar_t* title, const wchar_t* className, int icon, int width,
                         int height, int fullScreen, WNDPROC proc, HWND parent) {
  std::string error;
  if (!platform::InitVideo(error)) {
    LOG_ERROR(L"Window system: video does not start (%S).", error.c_str());
    return -1;
  }
  platform::SWindowParams params;
  params.mTitle = text::WideToUtf8(title ? title : L"");
  // Width and height fall back separately: a request for 0 by 600 gives 1280 by 600.
  params.mWidth = width > 0 ? width : 1280;
  params.mHeight = height > 0 ? height : 960;
  params.mFullScreen = fullScreen != 0;
  mWindow = platform::CreateGameWindow(params, proc, error);
  if (!mWindow) {
    LOG_ERROR(L"Window system: no window (%S).", error.c_str());
    return -1;
  }
  mCreated = true;
  mHeadless = platform::IsDummyVideoDriver();
  mWidth = params.mWidth, mHeight = params.mHeight, mFullScreen = fullScreen;
  return 0;
}

int CWindowSystem::PeekMessageWindow() { return platform::PumpMessages(); }

bool CWindowSystem::IsDelete() const {
  // Until Init succeeds mCreated is false, so a window that was never made does not count as
  // deleted.
  return mCreated && (!platform::IsWindowAlive(mWindow) || platform::IsWindowDestroying(mWindow));
}

void CWindowSystem::DestroyWnd() {
  // A window already gone or going down is not destroyed again; clearing mWindow makes a second
  // call, such as the destructor's, harmless.
  if (mWindow && platform::IsWindowAlive(mWindow) && !platform::IsWindowDestroying(mWindow))
    platform::DestroyGameWindow(mWindow);
  mWindow = nullptr;
}

void CWindowSystem::UpdateSizeDesktop(int rotated) {}

void CWindowSystem::CorrectSizeWindow(int width, int height, int fullScreen) {
  if (!mWindow || !platform::IsWindowAlive(mWindow)) return;
  if (width == mWidth && height == mHeight && fullScreen == mFullScreen) return;
  if (width <= 0 || height <= 0) return;
  platform::SetWindowMode(mWindow, width, height, fullScreen != 0);
  mWidth = width, mHeight = height, mFullScreen = fullScreen;
  ++mModeChanges;
}

}  // namespace qvrcore

#pragma once
// The engine's window system: the one game window and its message pump.
#include <string>

#include "Windows/Windows.h"

namespace qvrcore {

class CWindowSystem {
 public:
  CWindowSystem() = default;
  ~CWindowSystem();
  CWindowSystem(const CWindowSystem&) = delete;
  CWindowSystem& operator=(const CWindowSystem&) = delete;

  // Creates the window; negative on failure (logged).
  long Init(const wchar_t* title, const wchar_t* className, int icon, int width, int height,
            int fullScreen, WNDPROC proc, HWND parent);
  // Pumps the window's messages: 3 when the quit message arrived.
  int PeekMessageWindow();
  HWND GetHWND() const { return mWindow; }
  // True once the window is being or has been destroyed.
  bool IsDelete() const;
  void DestroyWnd();
  void UpdateSizeDesktop(int rotated);
  // Keeps the window at the size and mode the settings ask for.
  void CorrectSizeWindow(int width, int height, int fullScreen);
  bool IsHeadless() const { return mHeadless; }
  // The size and mode the window was last given, and how many times it was changed.
  void GetMode(int& width, int& height, int& fullScreen) const {
    width = mWidth, height = mHeight, fullScreen = mFullScreen;
  }
  int GetModeChanges() const { return mModeChanges; }

 private:
  HWND mWindow = nullptr;
  bool mCreated = false;
  bool mHeadless = false;
  int mWidth = 0, mHeight = 0, mFullScreen = 0;
  int mModeChanges = 0;
};

}  // namespace qvrcore

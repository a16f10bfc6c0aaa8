#pragma once
// The display the game window lives on: its modes, the desktop's size, the usable bounds
// (the desktop without panels and docks, Windows' work area) and the DPI scale. The game
// never changes the monitor's own mode: full screen is SDL's desktop full screen.
#include <string>
#include <vector>

namespace platform {

struct SDisplayModeInfo {
  int mWidth = 0;
  int mHeight = 0;
  int mRefreshRate = 0;   // 0 when the driver does not say
  int mBitsPerPixel = 0;  // bytes per pixel times 8 (32 for X8R8G8B8-like formats)
};

// The modes of the first display, as SDL lists them; empty when video cannot start.
std::vector<SDisplayModeInfo> ListDisplayModes();
// Empty when SDL's video starts; otherwise SDL's reason and the display variables it used.
std::string DisplayUnavailableReason();
// The desktop's size now; false (and 1280 x 960) when video cannot start.
bool GetDesktopSize(int& width, int& height, bool* known);
// The usable bounds of the first display: left, top, right, bottom. False when unknown.
bool GetWorkArea(int& left, int& top, int& right, int& bottom);
// Logical DPI over 96 for each axis; 1.0 where it is unknown or not positive.
void GetDpiScale(float& x, float& y);
// The size a window frame adds around the client area at 96 DPI: twice the edge and the
// border across, and the caption on top, with Windows' standard metrics.
void GetWindowFrameSize(int& width, int& height);

}  // namespace platform

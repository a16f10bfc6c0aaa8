/*
 * Answers questions about the first display (index 0) through SDL. The queries that need SDL start
 * video on demand through InitVideo, so they can come before the game window exists; once video
 * runs, that step returns at once. When SDL cannot answer, the caller gets an empty list, false or
 * a fixed fallback.
 */
#include "Sdl/Display.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "Sdl/Window.h"

namespace platform {
namespace {

bool VideoReady() {
  std::string error;
  return InitVideo(error);
}

}  // namespace

std::string DisplayUnavailableReason() {
  std::string error;
  if (InitVideo(error)) return {};
  auto variable = [](const char* name) {
    const char* value = getenv(name);
    return std::string(name) + "=" + (value ? value : "(unset)");
  };
  return error + " (" + variable("DISPLAY") + ", " + variable("WAYLAND_DISPLAY") + ", " +
         variable("SDL_VIDEODRIVER") + ")";
}

std::vector<SDisplayModeInfo> ListDisplayModes() {
  std::vector<SDisplayModeInfo> modes;
  if (!VideoReady()) return modes;
  const int count = SDL_GetNumDisplayModes(0);
  // A negative count, SDL's answer on failure, skips the loop and leaves the list empty.
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(0, i, &mode) != 0) continue;
    SDisplayModeInfo info;
    info.mWidth = mode.w;
    info.mHeight = mode.h;
    info.mRefreshRate = mode.refresh_rate;
    // Whole bytes count here, padding included: XRGB8888 has 24 colour bits in 4 bytes and gives
    // 32.
    info.mBitsPerPixel = static_cast<int>(SDL_BYTESPERPIXEL(mode.format)) * 8;
    modes.push_back(info);
  }
  return modes;
}

bool GetDesktopSize(int& width, int& height, bool* known) {
  SDL_DisplayMode mode;
  const bool ok = VideoReady() && SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0;
  width = ok ? mode.w : 1280;
  height = ok ? mode.h : 960;
  if (known) *known = ok;
  return ok;
}

// The outputs are written only on success. Right and bottom lie one past the last pixel: y = 30
// with h = 1050 gives bottom = 1080.
bool GetWorkArea(int& left, int& top, int& right, int& bottom) {
  SDL_Rect rect;
  if (!VideoReady() || SDL_GetDisplayUsableBounds(0, &rect) != 0 || rect.w <= 0 || rect.h <= 0) return false;
  left = rect.x;
  top = rect.y;
  right = rect.x + rect.w;
  bottom = rect.y + rect.h;
  return true;
}

void GetDpiScale(float& x, float& y) {
  float horizontal = 0.0f, vertical = 0.0f;
  if (!VideoReady() || SDL_GetDisplayDPI(0, nullptr, &horizontal, &vertical) != 0) horizontal = vertical = 0.0f;
  // 144 DPI gives 1.5.
  x = horizontal > 0.0f ? horizontal / 96.0f : 1.0f;
  y = vertical > 0.0f ? vertical / 96.0f : 1.0f;
}

void GetWindowFrameSize(int& width, int& height) {
  constexpr int kEdge = 2, kBorder = 1, kCaption = 23;  // SM_CXEDGE, SM_CXBORDER, SM_CYCAPTION
  // These come to 6 across and 29 down.
  width = 2 * kEdge + 2 * kBorder;
  height = 2 * kEdge + 2 * kBorder + kCaption;
}

}  // namespace platform

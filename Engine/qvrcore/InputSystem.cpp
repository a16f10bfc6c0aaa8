/*
 * Turns window messages into key, button, wheel and text state that holds still for a frame.
 * InputWindowProc records changes as they arrive, and Update moves them into the sampled fields
 * that the queries read. The mouse position is the exception: it is written straight from the
 * messages and can change between updates.
 */
#include "qvrcore/InputSystem.h"

#include "Sdl/Window.h"

namespace qvrcore {

long CInputSystem::Init(HWND window) {
  mWindow = window;
  ClearState();
  return 0;
}

void CInputSystem::Release() {
  mWindow = nullptr;
  ClearState();
}

void CInputSystem::Press(SKey& key) {
  // A held key repeats its down message; only the change from up to down sets the edge.
  if (!key.mDown) key.mPressedEdge = true;
  key.mDown = true;
}

void CInputSystem::Lift(SKey& key) {
  if (key.mDown) key.mReleasedEdge = true;
  key.mDown = false;
}

void CInputSystem::Sample(SKey& key) {
  // Edges are kept apart from mDown so that a tap begun and ended between two updates still shows:
  // 1 | 4 = 5, without the held bit.
  key.mState = static_cast<uint8_t>((key.mPressedEdge ? kInputPressed : 0) | (key.mDown ? kInputHeld : 0) |
                                    (key.mReleasedEdge ? kInputReleased : 0));
  key.mPressedEdge = key.mReleasedEdge = false;
}

void CInputSystem::Update() {
  for (SKey& key : mKeys) Sample(key);
  for (SKey& button : mButtons) Sample(button);
  mWheelFrame = mWheel;
  mWheel = 0;
  // After the swap mText holds the previous frame's characters, hence the clear; both buffers keep
  // their capacity.
  mTextFrame.swap(mText);
  mText.clear();
}

void CInputSystem::InputWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (wParam < 256) Press(mKeys[wParam]);
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (wParam < 256) Lift(mKeys[wParam]);
      break;
    case WM_UNICHAR:
      mText.push_back(static_cast<uint32_t>(wParam));
      break;
    case WM_MOUSEMOVE:
      mMouseX = MouseX(lParam), mMouseY = MouseY(lParam);
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
      const int b = message == WM_LBUTTONDOWN ? 0 : 1;
      mMouseX = MouseX(lParam), mMouseY = MouseY(lParam);
      Press(mButtons[b]);
      // Mirrored into the key table, so that IsVKey answers for the mouse buttons too.
      Press(mKeys[b == 0 ? VK_LBUTTON : VK_RBUTTON]);
      break;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      const int b = message == WM_LBUTTONUP ? 0 : 1;
      mMouseX = MouseX(lParam), mMouseY = MouseY(lParam);
      Lift(mButtons[b]);
      Lift(mKeys[b == 0 ? VK_LBUTTON : VK_RBUTTON]);
      break;
    }
    case WM_MOUSEWHEEL:
      // The high word is signed: 0xFF88 is -120 and counts as -1.
      mWheel += static_cast<int16_t>((wParam >> 16) & 0xFFFF) / 120;
      break;
    default:
      break;
  }
}

bool CInputSystem::IsButton(int button, int state) const {
  if (button < 0 || button > 1) return false;
  return (mButtons[button].mState & state) != 0;
}

bool CInputSystem::IsVKey(int key, int state) const {
  if (key < 0 || key > 255) return false;
  return (mKeys[key].mState & state) != 0;
}

void CInputSystem::ClearStateButton(int button) {
  if (button < 0 || button > 1) return;
  mButtons[button].mState = 0;
  // mDown stays, so a button still held reads as held again after the next Update, but not as
  // pressed.
  mButtons[button].mPressedEdge = mButtons[button].mReleasedEdge = false;
}

void CInputSystem::ClearStateButtons() {
  ClearStateButton(0);
  ClearStateButton(1);
}

void CInputSystem::ClearStateVKey(int key) {
  if (key < 0 || key > 255) return;
  mKeys[key].mState = 0;
  mKeys[key].mPressedEdge = mKeys[key].mReleasedEdge = false;
}

void CInputSystem::ClearState() {
  // Resets mDown as well, so a key still held counts as a new press at its next down message.
  for (SKey& key : mKeys) key = SKey{};
  for (SKey& button : mButtons) button = SKey{};
  mWheel = mWheelFrame = 0;
  mText.clear();
  mTextFrame.clear();
}

void CInputSystem::UpdateVisibleSysCursor(bool force) {
  const int wanted = mSystemCursorWanted ? 1 : 0;
  // mSystemCursorShown starts at -1, which matches neither value, so the first call gets through.
  if (!force && wanted == mSystemCursorShown) return;
  mSystemCursorShown = wanted;
  // Bring Windows' show count to the wanted side of zero.
  if (wanted) {
    // ShowCursor steps a counter and returns it. From -2, the calls return -1 and then 0, which
    // ends the loop.
    while (platform::ShowCursor(true) < 0) {
    }
  } else {
    while (platform::ShowCursor(false) >= 0) {
    }
  }
}

}  // namespace qvrcore

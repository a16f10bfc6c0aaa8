#pragma once
// Keyboard and mouse state, fed by the window's messages and sampled once a frame.
// State bits: 1 pressed this frame, 2 held, 4 released this frame.
#include <cstdint>
#include <vector>

#include "Windows/Windows.h"

namespace qvrcore {

constexpr int kInputPressed = 1;
constexpr int kInputHeld = 2;
constexpr int kInputReleased = 4;

class CInputSystem {
 public:
  long Init(HWND window);
  void Release();
  // Takes the messages seen since the last call as this frame's state.
  void Update();
  // Every message passes here first.
  void InputWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  // button 0 left, 1 right; true when any of the state bits given is set.
  bool IsButton(int button, int state) const;
  bool IsVKey(int key, int state) const;
  void ClearStateButton(int button);
  void ClearStateButtons();
  void ClearStateVKey(int key);
  void ClearState();  // every key and button

  int GetMouseX() const { return mMouseX; }
  int GetMouseY() const { return mMouseY; }
  int GetWheel() const { return mWheelFrame; }
  // Characters typed this frame (UTF-32).
  const std::vector<uint32_t>& GetTypedText() const { return mTextFrame; }

  void SetVisibleSystemCursor(int visible) { mSystemCursorWanted = visible != 0; }
  // Shows or hides the system cursor as wanted; force re-applies it.
  void UpdateVisibleSysCursor(bool force);

 private:
  struct SKey {
    bool mDown = false;
    bool mPressedEdge = false;
    bool mReleasedEdge = false;
    uint8_t mState = 0;
  };
  void Press(SKey& key);
  void Lift(SKey& key);
  static void Sample(SKey& key);

  HWND mWindow = nullptr;
  SKey mKeys[256];
  SKey mButtons[2];
  int mMouseX = 0, mMouseY = 0;
  int mWheel = 0, mWheelFrame = 0;
  std::vector<uint32_t> mText, mTextFrame;
  bool mSystemCursorWanted = true;
  int mSystemCursorShown = -1;
};

}  // namespace qvrcore

#pragma once
// What the cut-scene player reaches of the cut-scene overlay (black bars, subtitle label,
// skip button and the closing fade to black). The interface's overlay
// (Interface/RolikInterfaceMenu.h) implements it and sets gRolikOverlay while it exists;
// without it the pointer is null, every use tests it, and tests install a recording fake.
#include <string>

namespace qvrgame {
class CMouseCursor;
}

class IRolikOverlay {
 public:
  virtual ~IRolikOverlay() = default;
  // Closing progress and skip enabled back to 1, not closing, empty subtitle, skip button
  // fully visible.
  virtual void Reset() = 0;
  // Places the bars and the label for a video whose top edge lies offset below the design
  // centre.
  virtual void SetLayout(float offset) = 0;
  virtual void SetText(const std::wstring& text) = 0;
  virtual void SetTextAlpha(float alpha) = 0;
  // Starts the closing fade once; later calls do nothing.
  virtual void StartClose() = 0;
  // True once the closing progress has passed 1.
  virtual bool IsClosed() const = 0;
  // Advances the overlay; 1 once, in the frame the skip button was clicked (the overlay
  // then starts closing by itself); while closing only the closing progress grows. Update
  // and Render answer long, as a form's do, so that the overlay's form implements both.
  virtual long Update(float dt, qvrgame::CMouseCursor* cursor) = 0;
  virtual long Render() = 0;
  // The closing progress, which the player holds at 0 for one Render to draw the close
  // without the fade to black.
  virtual float GetCloseProgress() const = 0;
  virtual void SetCloseProgress(float progress) = 0;
};

extern IRolikOverlay* gRolikOverlay;

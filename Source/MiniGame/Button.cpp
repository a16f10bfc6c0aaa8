/*
 * Turns the cursor position and the mouse button into a state and draws the matching model. Update
 * keeps the previous state beside the new one; the press and click queries compare the two, so
 * their answers hold until the next Update or reset.
 */
#include "MiniGame/Button.h"

#include <algorithm>

#include "qvrcore/InputSystem.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"

namespace {
constexpr float kGlowIn = 12.0f;  // per second while hovered
constexpr float kGlowOut = 8.0f;
}  // namespace

CButton::CButton() { ResetState(); }

CButton::~CButton() = default;

void CButton::ResetState() {
  mPreviousState = mState = kIdle;
  mHovered = 0;
  mGlow = 0.0f;
}

void CButton::Update(float dt, qvrgame::CMouseCursor* cursor) {
  mPreviousState = mState;
  mHovered = 0;
  if (cursor) {
    float depth = 0.0f;
    if (!mPickMesh || !mPickMesh->PickOrthoPointY(cursor->GetPosition3D(1), depth)) {
      // Off the button: a release elsewhere is never a click.
      mState = mPreviousState = kIdle;
    } else {
      // The first button to get here takes the shared flag; later ones neither hover nor glow
      // until it is cleared.
      if (!gButtonHovered) {
        gButtonHovered = 1;
        mHovered = 1;
        mState = kHover;
        if (mClickCursor) cursor->SetCursor(L"cur_click", 0);
      }
      qvrcore::CInputSystem* input = gButtonGameCore ? gButtonGameCore->GetInput() : nullptr;
      if (input) {
        // Overrides the hover set above. Pressed in one Update and idle in the next is what
        // IsClicked reports.
        if (input->IsButton(0, 1) || input->IsButton(0, 2)) mState = kPressed;
        else if (input->IsButton(0, 4)) mState = kIdle;
      }
    }
  }
  // From 0, full glow takes about 0.083 s; fading out takes 0.125 s.
  mGlow = std::clamp(mGlow + (mHovered ? kGlowIn : -kGlowOut) * dt, 0.0f, 1.0f);
}

void CButton::Render() {
  switch (mState) {
    case kHover:
      if (mHover) {
        mHover->Render();
      } else if (mNormal) {
        mNormal->Render();
        mNormal->RenderAsOverlay(mGlow);
      }
      break;
    case kPressed:
      if (mPressed) mPressed->Render();
      else if (mNormal) mNormal->Render();
      break;
    default:
      if (mNormal) mNormal->Render();
      break;
  }
}

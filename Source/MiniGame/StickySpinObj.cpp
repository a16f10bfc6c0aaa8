/*
 * Adds a snap to the base drag: the Update in which a grab ends picks the nearest stored angle,
 * and later ones ease towards it. Progress above 0 means a snap is running.
 */
#include "MiniGame/StickySpinObj.h"

#include <cmath>

#include "qvrgame/StaticObject3D.h"

CStickySpinObj::CStickySpinObj(qvrgame::CGameCore* core) : CSpinObj(core) { CStickySpinObj::Reset(); }

CStickySpinObj::~CStickySpinObj() = default;

void CStickySpinObj::Reset() {
  mSnapProgress = 0.0f;
  CSpinObj::Reset();
}

float CStickySpinObj::Wrap(float a) {
  if (a > kPi) return a - kTwoPi;
  if (a < -kPi) return a + kTwoPi;
  return a;
}

void CStickySpinObj::AddStickyAngle(float a) { mSnapAngles.push_back(Wrap(a)); }

void CStickySpinObj::Update(float dt, qvrgame::CMouseCursor* cursor) {
  // Kept before the base Update, which may clear mGrabbed, so that the release can be noticed.
  mWasGrabbed = mGrabbed;
  if (mSnapProgress <= 0.0f) CSpinObj::Update(dt, cursor);
  if (mGrabbed) return;
  if (mWasGrabbed && LeftButton(4) && mModel) {
    const float a = Wrap(GetAngle() - mAngleOffset);
    float best = 0.0f;
    for (size_t i = 0; i < mSnapAngles.size(); ++i) {
      // The first angle always starts the search; with none stored the target stays 0.
      if (i == 0 || std::fabs(a - mSnapAngles[i]) < std::fabs(a - best)) best = mSnapAngles[i];
    }
    mSnapTarget = best;
    mLastAngle = a;  // the snap's start
    mSnapProgress = 0.001f;
  }
  if (mSnapProgress > 0.0f) {
    mSnapProgress += dt * mSnapSpeed;
    if (mSnapProgress >= 1.0f) {
      mSnapProgress = 0.0f;
      mCurrentAngle = mSnapTarget;
    } else {
      // The ease is slow at both ends: progress 0.25 gives about 0.146, 0.5 gives 0.5.
      const float e = (1.0f - std::cos(kPi * mSnapProgress)) / 2.0f;
      mCurrentAngle = (1.0f - e) * mLastAngle + e * mSnapTarget;
    }
    WriteDirection(mCurrentAngle + mAngleOffset);
  }
}

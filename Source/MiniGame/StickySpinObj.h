#pragma once
// A spin object that snaps: let go, it turns smoothly (cosine ease, 1/3 s at the default
// speed) to the nearest of its stored angles and ends exactly on it. The snap interpolates
// the two angles as numbers in -pi..pi, so it does not take the shorter way round. While a
// snap runs the object cannot be dragged. Angles written to the model while snapping have
// the angle offset (pi/2 by default) added.
#include <vector>

#include "MiniGame/SpinObj.h"

class CStickySpinObj : public CSpinObj {
 public:
  static constexpr float kTwoPi = 6.2831855f;
  static constexpr float kPi = 3.1415927f;

  explicit CStickySpinObj(qvrgame::CGameCore* core);
  ~CStickySpinObj() override;

  void Reset() override;
  void Update(float dt, qvrgame::CMouseCursor* cursor) override;

  virtual int IsGrabbed() { return mGrabbed; }
  virtual int IsSnapDone() { return mSnapProgress <= 0.0f; }
  virtual void SetAngleOffset(float a) { mAngleOffset = a; }
  virtual float GetAngleOffset() { return mAngleOffset; }
  virtual void ClearStickyAngles() { mSnapAngles.clear(); }
  // Brought into -pi..pi by one turn of 2 pi when it lies outside.
  virtual void AddStickyAngle(float a);
  // Reserved hooks; nothing calls them.
  virtual void ReservedHook1() {}
  virtual void ReservedHook2() {}

  const std::vector<float>& StickyAngles() const { return mSnapAngles; }
  float GetSnapTarget() const { return mSnapTarget; }
  float GetSnapProgress() const { return mSnapProgress; }

 protected:
  static float Wrap(float a);
  // Starts a snap from the angle `from` to `target` at the given progress (above 0).
  void StartSnap(float from, float target, float progress) {
    mLastAngle = from;
    mSnapTarget = target;
    mSnapProgress = progress;
  }

 private:

  std::vector<float> mSnapAngles;
  float mSnapProgress = 0.0f;
  float mSnapSpeed = 3.0f;
  float mSnapTarget = 0.0f;
  float mAngleOffset = kPi / 2.0f;
  int mWasGrabbed = 0;
};

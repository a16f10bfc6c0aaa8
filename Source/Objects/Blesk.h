#pragma once
// Glints (animation file Type "BLESK"): a small sparkle quad at each point of a point model,
// each of which waits, flares up (fading in, growing or shrinking, spinning), holds and dies
// down again, with random times, sizes, brightness and spins from ranges in the file.
#include <vector>

#include "Objects/EffectObject.h"

struct SBleskSparkle {
  int mState = 0;  // 0 choose a wait, 1 waiting, 2 flaring up, 3 end of it, 4 holding, 5-6 dying down
  qvrmath::Mat4<float> mLocal = qvrmath::Mat4Identity<float>();
  qvrmath::Mat4<float> mWorld = qvrmath::Mat4Identity<float>();
  qvrmath::Mat4<float> mSpin = qvrmath::Mat4Identity<float>();
  float mTime = 0;
  float mAlphaNow = 0, mAlphaFrom = 0, mAlphaTo = 0;
  float mDuration = 0;
  float mSpeedFrom = 0, mSpeedTo = 0;
  float mScaleFrom = 0, mScaleTo = 0, mScaleNow = 0;
  float mSpeedNow = 0, mAngle = 0;
};

class CBlesk : public CMeshEffect {
 public:
  // Most sparkles: one per point of the point model.
  static constexpr size_t kMaxSparkles = 4096;

  MESH_EFFECT_CONTRACT(CBlesk);

  void UpdateTempMatrix() override;

  const std::vector<SBleskSparkle>& GetSparkles() const { return mSparkles; }

 private:
  struct SRange {
    float min, max;
    int random;
    float Pick() const;
  };
  void Reset();
  void Place(SBleskSparkle& s);

  std::vector<SBleskSparkle> mSparkles;
  SRange mScale{1, 1, 0}, mDeltaTime{0, 0, 0}, mPeakAlpha{1, 1, 0};
  SRange mBeginTime{0, 0, 0}, mCenterTime{0, 0, 0}, mEndTime{0, 0, 0};
  int mBeginScale = 1, mEndScale = 0;
  SRange mBeginSpeed{1, 1, 0}, mCenterSpeed{1, 1, 0}, mEndSpeed{1, 1, 0};
  float mBaseAlpha = 0;
  float mBaseScale = 0.1f;
};

#pragma once
// One model floating: its position bobs on X and on Z by two independent sine waves
// (animation file Type "PLAVAET"): a boat, a leaf on water, a hanging sign in the breeze.
#include "Objects/EffectObject.h"
#include "qvrmath/Vec3.h"

// The effect sits where the model file places the model; the model bobs about the effect's
// own origin.
class CROPlavaet : public CModelEffect {
 public:
  MODEL_EFFECT_CONTRACT(CROPlavaet);

  long Render() override;

  // The current bob (x, 0, z), for scenes that move other models along.
  qvrmath::Vec3<float> GetOffset() const { return mOffset; }
  qvrmath::Vec3<float> GetAmplitude() const { return mAmplitude; }
  qvrmath::Vec3<float> GetFrequency() const { return mFrequency; }
  qvrmath::Vec3<float> GetPhase() const { return mPhase; }

 private:
  // Only X and Z of the triples are used.
  qvrmath::Vec3<float> mAmplitude{4, 0, 1};
  qvrmath::Vec3<float> mFrequency{0.5f, 0, 0.7f};
  qvrmath::Vec3<float> mPhase;
  qvrmath::Vec3<float> mAngle;
  qvrmath::Vec3<float> mBasePosition;
  qvrmath::Vec3<float> mOffset;
};

#pragma once
// One model swaying: it turns about Y back and forth by a sine (animation file Type
// "KACHANIE"): a branch, a hanging sign.
#include <memory>
#include <string>
#include <vector>

#include "Objects/EffectObject.h"
#include "Levels/AnimFactory.h"

// The effect sits where the model file places the model; the model turns about the effect's
// origin (its own pivot).
class CROSimpleDerevo : public CModelEffect, public IModelNameLister {
 public:
  MODEL_EFFECT_CONTRACT(CROSimpleDerevo);

  // Empties the list, then the model's name.
  void GetModelNames(std::vector<std::wstring>& names) override;

  float GetAmplitude() const { return mAmplitude; }
  float GetFrequency() const { return mFrequency; }
  float GetPhase() const { return mPhase; }
  float GetSway() const { return mSway; }

 private:
  float mAmplitude = 0.017453292f;  // one degree
  float mFrequency = 2.0f;
  float mPhase = 0;
  float mAngle = 0;
  qvrmath::Vec3<float> mBaseDirection{0, 0, 1};
  float mSway = 0;
};

#pragma once
// One model swaying: it turns about Y back and forth by a sine (animation file Type
// "KACHANIE"): a branch, a hanging sign.
#include <memory>
#include <string>
#include <vector>

#include "Objects/EffectObject.h"
#include "Levels/AnimFactory.h"

namespace qvrgame {
class CStaticObject3D;
}

class CROSimpleDerevo : public CEffectObject, public IModelNameLister {
 public:
  EFFECT_OBJECT_CONTRACT(CROSimpleDerevo);


  // Empties the list, then the model's name.
  void GetModelNames(std::vector<std::wstring>& names) override;

  void LoadTransformForMesh() override;
  void UpdateTempMatrix() override;

  float GetAmplitude() const { return mAmplitude; }
  float GetFrequency() const { return mFrequency; }
  float GetPhase() const { return mPhase; }
  float GetSway() const { return mSway; }
  qvrgame::CStaticObject3D* GetModel() const { return mModel.get(); }

 private:
  float mAmplitude = 0.017453292f;  // one degree
  float mFrequency = 2.0f;
  float mPhase = 0;
  float mAngle = 0;
  qvrmath::Vec3<float> mBaseDirection{0, 0, 1};
  float mSway = 0;
  std::unique_ptr<qvrgame::CStaticObject3D> mModel;
  qvrgame::CGameCore* mCore = nullptr;
};

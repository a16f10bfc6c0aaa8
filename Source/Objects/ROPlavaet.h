#pragma once
// One model floating: its position bobs on X and on Z by two independent sine waves
// (animation file Type "PLAVAET"): a boat, a leaf on water, a hanging sign in the breeze.
#include "Objects/EffectObject.h"
#include "qvrmath/Vec3.h"

namespace qvrgame {
class CStaticObject3D;
}

class CROPlavaet : public CEffectObject {
 public:
  EFFECT_OBJECT_CONTRACT(CROPlavaet);


  void LoadTransformForMesh() override;
  void UpdateTempMatrix() override;

  // The current bob (x, 0, z), for scenes that move other models along.
  qvrmath::Vec3<float> GetOffset() const { return mOffset; }
  qvrgame::CStaticObject3D* GetModel() const { return mModel.get(); }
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
  std::unique_ptr<qvrgame::CStaticObject3D> mModel;
  qvrgame::CGameCore* mCore = nullptr;
};

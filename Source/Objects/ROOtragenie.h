#pragma once
// A reflection wavering in water (animation file Type "OTRAGENIE"): about 30 times a second
// the X of every vertex of one model's first sub-mesh becomes its resting X plus a sine wave
// running along the model's depth (Z). The model's geometry is shared by every mesh of its
// file, so the ripple moves the vertices of a private copy, which the model then draws.
#include <memory>
#include <vector>

#include "Objects/EffectObject.h"

namespace qvrcore {
struct SSubMeshData;
}

class CROOtragenie : public CModelEffect {
 public:
  MODEL_EFFECT_CONTRACT(CROOtragenie);

  static constexpr float kStep = 0.033f;  // seconds between two rewrites

  long Release(int flags) override;
  void SetAlpha(float alpha) override;

  const std::vector<float>& GetRestingX() const { return mRestingX; }
  float GetPhase() const { return mPhase; }
  float GetStepClock() const { return mStepClock; }
  // The moved copy of the first sub-mesh (null before the first rewrite).
  const qvrcore::SSubMeshData* GetMovedVertices() const { return mMoved.get(); }

 private:
  void Rewrite();

  std::vector<float> mRestingX;
  int mVertexCount = 0;
  float mPhase = 0;
  float mStepClock = 0;
  float mModelAlpha = 0.85f;
  float mAmplituda = 1.5f;
  float mStopShare = 0;
  float mSkorost = 5.0f;
  float mKoefSdvig = 1.3f;
  std::unique_ptr<qvrcore::SSubMeshData> mMoved;
};

#pragma once
// Light rays with drifting dust (animation file Type "LUCHIPIL"): a model of rays, then the
// same mesh again per dust layer with a dust texture on the second stage, its coordinates
// made from the camera-space position and scrolled through a texture matrix. The rays'
// brightness wanders between random levels at random times.
#include <vector>

#include "qvrcore/Texture.h"
#include "Objects/EffectObject.h"

struct SDustLayer {
  float mOffsetU = 0;  // "du"
  float mScroll = 0;
  float mScaleU = 1;  // "su"
  float mScaleV = 1;  // "sv"
  float mSpeed = 0;   // "Speed"
  qvrmath::Mat4<float> mMatrix = qvrmath::Mat4Identity<float>();
};

class CLuchiPil : public CMeshEffect {
 public:
  // Most dust layers kept: each draws the mesh once more.
  static constexpr size_t kMaxLayers = 16;

  MESH_EFFECT_CONTRACT(CLuchiPil);

  // The dust picture comes and goes with bit 2 of the load flags, with the mesh.
  int Load(unsigned long flags) override;
  int UnLoad(unsigned long flags) override;
  float GetAlpha() override { return mAlpha; }
  void LoadTransformForMesh() override;

  const std::vector<SDustLayer>& GetLayers() const { return mLayers; }
  float GetRayAlpha() const { return mRayAlpha; }
  float GetTargetAlpha() const { return mTargetAlpha; }
  const qvrcore::CMesh& GetMesh() const { return mMesh; }

 private:
  void ApplyRayAlpha();

  qvrcore::SD3DMaterial mMaterial;
  float mMinDTime = 0, mMaxDTime = 0;
  int mDTimeRange = 0;
  float mMinAlpha = 0, mMaxAlpha = 0;
  int mAlphaRange = 0;
  float mClock = 0, mNextChange = 0;
  float mRayAlpha = 0, mTargetAlpha = 0, mDirection = 0;
  float mSpeed = 1;
  qvrcore::CTexture mTexture;
  int mRenderSetting = -1;
  std::vector<SDustLayer> mLayers;
};

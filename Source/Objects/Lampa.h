#pragma once
// A scene model (a lamp's light, a lit window) whose alpha alternates between a lit and a
// dark level with random or fixed times, optionally moving between them over a transition
// time or fading at the start of a phase (animation file Type "LAMPA").
#include "Objects/EffectObject.h"

class CLampa : public CMeshEffect {
 public:
  enum EState { kDark = 0, kLightingUp = 1, kLit = 2, kDimming = 3 };
  // Most phase changes one update walks through; the rest of a longer frame is dropped.
  static constexpr int kMaxPhaseChanges = 1000;

  MESH_EFFECT_CONTRACT(CLampa);

  float GetAlpha() override { return mAlpha; }
  void SetRender2D(int on) override;
  void LoadTransformForMesh() override;

  int GetState() const { return mState; }
  float GetLampAlpha() const { return mLampAlpha; }
  float GetPhaseTime() const { return mPhaseTime; }
  const qvrcore::CMesh& GetMesh() const { return mMesh; }

 private:
  void Reset();
  float LitLevel();
  float DarkLevel();
  void ApplyAlpha();

  float mTimeVis = 0, mTimeUnVis = 0;
  float mMinAlpha = 0, mMaxAlpha = 0;
  int mRandTimeVis = 0, mRandTimeUnVis = 0;
  int mRandAlphaVis = 0, mRandAlphaUnVis = 0;
  float mTimeAddAlpha = 0, mTimeSubAlpha = 0;
  float mFadeInClock = 0, mFadeOutClock = 0;
  float mFadeInTime = 0, mFadeOutTime = 0;
  float mMinTimeVis = 0, mMaxTimeVis = 0, mMinTimeUnVis = 0, mMaxTimeUnVis = 0;
  int mTimeVisRange = 0, mTimeUnVisRange = 0;
  float mAlphaFrom = 0, mAlphaTo = 0;
  int mState = kDark;
  float mPhaseTime = 0, mPhaseClock = 0;
  float mLampAlpha = 0;
};

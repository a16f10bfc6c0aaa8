#pragma once
// Crackling electric discharges (animation file Type "MOLNII_ELEKTR"): bolt models that
// flash at random each frame and fade out, a glow model that lights up whenever a bolt
// flashes, and a sound on every flash. It runs only while active; the scene's start stops
// it, and Start (or "State" 1 in its file, until then) makes it active.
#include <memory>
#include <string>
#include <vector>

#include "Objects/EffectObject.h"
#include "Levels/AnimFactory.h"

namespace qvrgame {
class CStaticObject3D;
}

class CMolniiElektr : public CEffectObject, public IModelNameLister {
 public:
  EFFECT_OBJECT_CONTRACT(CMolniiElektr);

  // The glow is drawn at most this many times a frame; a larger "CountRender" is cut.
  static constexpr int kMaxCountRender = 16;

  struct SBoltPart {
    int mIsGlow = 0;                              // marks the glow's place in the drawing order
    std::unique_ptr<qvrgame::CStaticObject3D> mModel;  // null for the glow marker
    int mVisible = 0;
    float mBoltAlpha = 0;
  };


  // Each bolt model's name, then the glow model's.
  void GetModelNames(std::vector<std::wstring>& names) override;
  // Active; with force (or when it was not active) everything dark first.
  void Start(bool force);

  void LoadTransformForMesh() override;
  float GetAlpha() override { return mObjectAlpha; }
  // Everything dark, inactive (the mode is not used).
  void Stop(int mode) override;
  void UpdateTempMatrix() override;

  int GetState() const { return mState; }
  const std::vector<SBoltPart>& GetParts() const { return mParts; }
  qvrgame::CStaticObject3D* GetGlowModel() const { return mGlowModel.get(); }
  float GetGlowAlpha() const { return mGlowAlpha; }
  int IsGlowVisible() const { return mGlowVisible; }
  int GetCountRender() const { return mCountRender; }

 protected:
  long BeginLoad() override;

 private:
  void Darken();
  void Defaults();

  std::vector<SBoltPart> mParts;
  std::unique_ptr<qvrgame::CStaticObject3D> mGlowModel;
  float mFadeSpeed = 1.0f;
  float mGlowFadeSpeed = 1.0f;
  float mGlowAlpha = 0;
  float mKoefRand = 0.5f;
  int mGlowVisible = 0;
  int mCountRender = 1;
  std::wstring mSoundName;
  int mState = 0;
  float mObjectAlpha = 1.0f;
};

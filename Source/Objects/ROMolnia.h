#pragma once
// Lightning (animation file Type "MOLNIA"): at random intervals a random thunder sound and a
// flash of a set of models (sky glow, bolt, lit scenery) through a fixed 0.8-second light
// curve. Releasing the L key brings the next flash at once.
#include <memory>
#include <string>
#include <vector>

#include "Objects/EffectObject.h"
#include "Levels/AnimFactory.h"

namespace qvrgame {
class CStaticObject3D;
}

class CROMolnia : public CEffectObject, public IModelNameLister {
 public:
  EFFECT_OBJECT_CONTRACT(CROMolnia);

  static constexpr int kMaxSounds = 10;
  static constexpr int kMaxModels = 10;
  static constexpr int kFlashKey = 76;  // L


  // Empties the list, then every loaded model's name in order.
  void GetModelNames(std::vector<std::wstring>& names) override;

  void LoadTransformForMesh() override {}
  void UpdateTempMatrix() override;

  const std::vector<std::wstring>& GetSounds() const { return mSounds; }
  int GetModelCount() const { return mModelCount; }
  qvrgame::CStaticObject3D* GetModel(int i) const { return i >= 0 && i < kMaxModels ? mModels[i].get() : nullptr; }
  float GetClock() const { return mClock; }
  float GetInterval() const { return mInterval; }
  float GetStrength() const { return mStrength; }
  // The alpha each model is drawn with at light-curve time t, in drawing order (the
  // first 0.2 s draw every model twice); the render draws exactly these.
  void CurveAlphas(float t, std::vector<std::pair<int, float>>& draws) const;

 private:
  void DrawTimes();

  float mTime1 = 1.0f, mTime2 = 1.0f;
  float mAlpha1 = 0.5f, mAlpha2 = 1.0f;
  std::vector<std::wstring> mSounds;  // any length of name
  std::unique_ptr<qvrgame::CStaticObject3D> mModels[kMaxModels];
  float mModelAlpha[kMaxModels];
  int mBolt[kMaxModels] = {};
  int mModelCount = 0;
  float mClock = 0;
  float mInterval = 0;
  float mStrength = 0;
  float mObjectAlpha = 1.0f;
  float mTimeKoef = 1.0f;
  std::vector<std::pair<int, float>> mDraws;  // reused by every render
};

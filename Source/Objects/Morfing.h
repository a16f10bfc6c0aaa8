#pragma once
// Morph pair (animation file Type "MORFING"): the two models of a scene object that the
// player finds in changed form. It draws nothing and changes nothing over time; it takes
// its two models out of the scene's drawing, keeps the first model's placement and tells
// scripts where the morph is (the panel's morph effect is drawn there).
#include <memory>
#include <string>
#include <vector>

#include "Objects/EffectObject.h"
#include "qvrmath/Vec3.h"
#include "Levels/AnimFactory.h"

namespace qvrgame {
class CStaticObject3D;
}  // namespace qvrgame

class CMorfing : public CEffectObject, public IModelNameLister {
 public:
  EFFECT_OBJECT_CONTRACT(CMorfing);

  void LoadTransformForMesh() override;
  void UpdateTempMatrix() override;
  void SetRender2D(int on) override;

  // Empties the list, then the model names of the first and the second model.
  void GetModelNames(std::vector<std::wstring>& names) override;

  void Start();
  // Where the first model is; (0, 0, 0) without one.
  qvrmath::Vec3<float> GetModelPosition() const;

  qvrgame::CStaticObject3D* GetModel1() const { return mModel1.get(); }
  qvrgame::CStaticObject3D* GetModel2() const { return mModel2.get(); }
  float GetT1() const { return mT1; }
  float GetT2() const { return mT2; }
  float GetMorphTime() const { return mMorphTime; }
  int IsStarted() const { return mStarted; }
  float GetStartTime() const { return mStartTime; }

 private:
  std::unique_ptr<qvrgame::CStaticObject3D> LoadModel(const std::wstring& file, const std::wstring& name,
                                                      unsigned long flags, unsigned long flags2);

  std::unique_ptr<qvrgame::CStaticObject3D> mModel1, mModel2;
  // The base is made without a core; the morph keeps the one it was given.
  qvrgame::CGameCore* mGameCore;
  float mT1 = 5, mT2 = 7;
  float mMorphTime = 7;  // drawn at load in [mT1, mT2]; stored only
  int mStarted = 0;
  float mStartTime = 0;
};

#pragma once
// One model swaying: it turns about Y back and forth by a sine (animation file Type
// "KACHANIE"): a branch, a hanging sign.
#include <string>
#include <vector>

#include "qvrgame/GeometryObject.h"
#include "Levels/AnimFactory.h"

namespace qvrgame {
class CStaticObject3D;
}

class CROSimpleDerevo : public qvrgame::CBaseGeometryObject, public IModelNameLister {
 public:
  explicit CROSimpleDerevo(qvrgame::CGameCore* core);
  ~CROSimpleDerevo() override;
  using qvrgame::CBaseGeometryObject::Load;

  // Empties the list, then the model's name.
  void GetModelNames(std::vector<std::wstring>& names) override;

  int Load(unsigned long flags) override;
  long Load(TiXmlElement* element, const wchar_t* modelFile, unsigned long flags, unsigned long flags2) override;
  long Render() override;
  long Update(float dt, qvrgame::CMouseCursor* cursor) override;
  long Release(int flags) override;
  int UnLoad(unsigned long flags) override;
  void LoadTransformForMesh() override;
  void SetAlpha(float alpha) override;
  void UpdateTempMatrix() override;

  float GetAmplitude() const { return mAmplitude; }
  float GetFrequency() const { return mFrequency; }
  float GetPhase() const { return mPhase; }
  float GetSway() const { return mSway; }
  qvrgame::CStaticObject3D* GetModel() const { return mModel; }

 private:
  float mAmplitude = 0.017453292f;  // one degree
  float mFrequency = 2.0f;
  float mPhase = 0;
  float mAngle = 0;
  qvrmath::Vec3<float> mBaseDirection{0, 0, 1};
  float mSway = 0;
  qvrgame::CStaticObject3D* mModel = nullptr;
  qvrgame::CGameCore* mCore = nullptr;
};

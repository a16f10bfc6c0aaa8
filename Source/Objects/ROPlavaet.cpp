#include "Objects/ROPlavaet.h"

#include <tinyxml.h>

#include <cmath>

#include "qvrgame/GameCore.h"
#include "qvrgame/StaticObject3D.h"
#include "GameHelpers.h"
#include "Objects/EffectObject.h"
#include "Objects/EffectReads.h"
#include "Xml/TinyXmlWide.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTurn = 6.2831855f;

// A phase spread over one period of the frequency (none for a frequency of 0).
float RandomPhase(float frequency) { return frequency != 0.0f ? RandomUnit() * 2.0f * kPi / frequency : 0.0f; }

// One axis of a "PropertiesX" or "PropertiesZ" child.
void ReadAxis(const TiXmlElement* axis, float& amplitude, float& frequency, float& phase) {
  if (!axis) return;
  amplitude = effect::ReadFloat(axis, "Amplituda", amplitude);
  if (HasAttributeUpper(axis, "Chastota")) {
    frequency = effect::ReadFloat(axis, "Chastota", frequency);
    phase = RandomPhase(frequency);
  }
  phase = effect::ReadFloat(axis, "dAlpha", phase);
}

float Advance(float angle, float step) {
  angle += step;
  if (angle > kTurn) angle = std::fmod(angle, kTurn);
  if (angle < -kTurn) angle = std::fmod(angle, kTurn);
  return angle;
}

}  // namespace

CROPlavaet::CROPlavaet(qvrgame::CGameCore* core) : CEffectObject(nullptr), mCore(core) {
  if (core) mRenderSystem = core->GetRender();
  mPhase.x = RandomPhase(mFrequency.x);
  mPhase.z = RandomPhase(mFrequency.z);
}

CROPlavaet::~CROPlavaet() { Release(0); }

long CROPlavaet::LoadEffect(TiXmlElement* element, const std::wstring& modelFile, unsigned long flags,
                  unsigned long flags2) {
  effect::ReadOwnModel(mCore, element, modelFile, flags, flags2, mModel);
  if (mModel) {
    mModel->SetRender2D(0);
    mModel->GetMesh()->SetAllSmooth(0);
    LoadTransformForMesh();
    mBasePosition = mModel->GetPosition3D();
  }
  ReadAxis(FirstChildElementUpper(element, "PropertiesX"), mAmplitude.x, mFrequency.x, mPhase.x);
  ReadAxis(FirstChildElementUpper(element, "PropertiesZ"), mAmplitude.z, mFrequency.z, mPhase.z);
  return effect::kOk;
}

long CROPlavaet::Update(float dt, qvrgame::CMouseCursor* cursor) {
  (void)cursor;
  mAngle.x = Advance(mAngle.x, mFrequency.x * dt);
  mAngle.z = Advance(mAngle.z, mFrequency.z * dt);
  mOffset = {std::sin(mPhase.x + mAngle.x) * mAmplitude.x, 0.0f, std::sin(mPhase.z + mAngle.z) * mAmplitude.z};
  if (mModel)
    mModel->SetPosition3D({mBasePosition.x + mOffset.x, mBasePosition.y, mBasePosition.z + mOffset.z});
  return 0;
}

long CROPlavaet::Render() {
  if (!mRenderSystem || !mModel) return 0;
  GetTempMatrix();  // hands a changed place on to the model
  mModel->SetPosition3D({mBasePosition.x + mOffset.x, mBasePosition.y, mBasePosition.z + mOffset.z});
  mModel->Render();
  return 0;
}

long CROPlavaet::Release(int flags) {
  (void)flags;
  mModel.reset();
  return 0;
}

int CROPlavaet::Load(unsigned long flags) { return mModel ? mModel->Load(flags) : 1; }
int CROPlavaet::UnLoad(unsigned long flags) { return mModel ? mModel->UnLoad(flags) : 1; }

void CROPlavaet::LoadTransformForMesh() {
  // The effect sits where the model file places the model; the model bobs about the
  // effect's own origin.
  if (!mModel) return;
  SetLocationMatrix3D(mModel->GetMesh()->GetTransform());
  mModel->SetLocationMatrix3D(qvrmath::Mat4Identity<float>());
  UpdateTempMatrix();
}

void CROPlavaet::SetAlpha(float alpha) {
  mAlpha = alpha;
  if (mModel) mModel->GetMesh()->SetAlphaAll(alpha);
}

void CROPlavaet::UpdateTempMatrix() {
  qvrgame::CBaseGeometryObject::UpdateTempMatrix();
  if (mModel) mModel->SetWorldMatrix3D(mTempMatrix);
}

/*
 * Bobs a model around a fixed base position with one sine on X and another on Z. LoadEffect
 * records the base and reads the two axes, Update advances an angle for each and works out
 * mOffset, and Render applies that offset once more before drawing. The position is always base
 * plus offset, so the bob cannot drift.
 */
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
  // An axis without its child element keeps its defaults and the phase drawn in the constructor.
  if (!axis) return;
  amplitude = effect::ReadFloat(axis, "Amplituda", amplitude);
  if (HasAttributeUpper(axis, "Chastota")) {
    frequency = effect::ReadFloat(axis, "Chastota", frequency);
    // A phase is drawn for a particular frequency, so a new frequency gets a new one; dAlpha, read
    // afterwards, overrides it.
    phase = RandomPhase(frequency);
  }
  phase = effect::ReadFloat(axis, "dAlpha", phase);
}

float Advance(float angle, float step) {
  angle += step;
  // fmod keeps the sign and takes off whole turns, so the sine runs on smoothly while the angle
  // stays small enough to be precise.
  if (angle > kTurn) angle = std::fmod(angle, kTurn);
  if (angle < -kTurn) angle = std::fmod(angle, kTurn);
  return angle;
}

}  // namespace

CROPlavaet::CROPlavaet(qvrgame::CGameCore* core) : CModelEffect(core, EPlacement::kOnEffect) {
  // Random phases keep several floating objects from moving in step.
  mPhase.x = RandomPhase(mFrequency.x);
  mPhase.z = RandomPhase(mFrequency.z);
}

CROPlavaet::~CROPlavaet() { Release(0); }

long CROPlavaet::LoadEffect(TiXmlElement* element, const std::wstring& modelFile, unsigned long flags,
                  unsigned long flags2) {
  effect::ReadOwnModel(mGameCore, element, modelFile, flags, flags2, mModel);
  if (mModel) {
    mModel->SetRender2D(0);
    LoadTransformForMesh();
    // Read after LoadTransformForMesh, so the bob is centred on the place that call leaves the
    // model in.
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
  // With the default amplitudes X swings between -4 and 4 and Z between -1 and 1.
  mOffset = {std::sin(mPhase.x + mAngle.x) * mAmplitude.x, 0.0f, std::sin(mPhase.z + mAngle.z) * mAmplitude.z};
  if (mModel)
    mModel->SetPosition3D({mBasePosition.x + mOffset.x, mBasePosition.y, mBasePosition.z + mOffset.z});
  return 0;
}

long CROPlavaet::Render() {
  if (!mRenderSystem || !mModel) return 0;
  GetTempMatrix();  // hands a changed place on to the model
  // Set again because GetTempMatrix may just have placed the model without the bob.
  mModel->SetPosition3D({mBasePosition.x + mOffset.x, mBasePosition.y, mBasePosition.z + mOffset.z});
  mModel->Render();
  return 0;
}

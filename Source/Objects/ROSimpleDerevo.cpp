/*
 * Sways a model about its Y axis by a sine of time. LoadEffect finds the swing, in the model's
 * name or in an attribute, and records the resting direction. Update turns the model from that
 * direction by the current sway. Angles are degrees in the files and radians in the fields.
 */
#include "Objects/ROSimpleDerevo.h"

#include <tinyxml.h>

#include <cmath>
#include <cwchar>

#include "qvrgame/GameCore.h"
#include "qvrgame/StaticObject3D.h"
#include "GameHelpers.h"
#include "Objects/EffectObject.h"
#include "Objects/EffectReads.h"
#include "Xml/TinyXmlWide.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTurn = 6.2831855f;
constexpr float kDegree = kPi / 180.0f;

}  // namespace

CROSimpleDerevo::CROSimpleDerevo(qvrgame::CGameCore* core) : CModelEffect(core, EPlacement::kOnEffect) {
  // A random start keeps neighbouring objects from swaying together.
  mPhase = RandomUnit() * 2.0f * kPi / mFrequency;
}

CROSimpleDerevo::~CROSimpleDerevo() { Release(0); }

long CROSimpleDerevo::LoadEffect(TiXmlElement* element, const std::wstring& modelFile, unsigned long flags,
                  unsigned long flags2) {
  if (HasAttributeUpper(element, "NameModel")) {
    const std::wstring file = AttributeUtf8(element, "FileModel", modelFile);
    const std::wstring name = AttributeUtf8(element, "NameModel");
    mModel.reset();
    mModel = effect::LoadChildModel(mGameCore, file, name, flags | 8, flags2);
    // "Sign_Swing_5": the last part of a name of three or more is the swing in degrees.
    std::vector<std::wstring> parts;
    SplitString(name, L"_", parts);
    // "Sign_5" has only two parts, so its number is not taken as a swing.
    if (parts.size() > 2) {
      // wcstod gives 0 for text that is no number, so "Sign_Swing_left" sets a swing of 0.
      const double degrees = std::wcstod(parts.back().c_str(), nullptr);
      if (std::isfinite(degrees) && std::fabs(degrees) <= 360.0) mAmplitude = static_cast<float>(degrees) * kDegree;
    }
  }
  if (mModel) {
    mModel->SetRender2D(0);
    LoadTransformForMesh();
    // Taken after LoadTransformForMesh, so the sway is centred on the direction that call leaves.
    mBaseDirection = mModel->GetDirection3D();
  }
  // Read after the name, so the attribute wins over a swing found there; 5 is stored as about
  // 0.087.
  if (HasAttributeUpper(element, "Amplituda"))
    mAmplitude = effect::ReadFloatIn(element, "Amplituda", 1.0f, -360.0f, 360.0f) * kDegree;
  mFrequency = effect::ReadFloat(element, "Chastota", mFrequency);
  mPhase = effect::ReadFloat(element, "dAlpha", mPhase);
  return effect::kOk;
}

void CROSimpleDerevo::GetModelNames(std::vector<std::wstring>& names) {
  names.clear();
  if (mModel) names.emplace_back(mModel->GetMesh()->GetNameModel());
}

long CROSimpleDerevo::Update(float dt, qvrgame::CMouseCursor* cursor) {
  (void)cursor;
  mAngle += mFrequency * dt;
  // Whole turns come off, which the sine does not notice, and the angle stays precise over a long
  // run.
  if (mAngle > kTurn || mAngle < -kTurn) mAngle = std::fmod(mAngle, kTurn);
  mSway = std::sin(mPhase + mAngle) * mAmplitude;
  if (mModel) {
    // RotateAxisY turns the model from where it stands; without going back to the base first, each
    // update would add to the last.
    mModel->SetDirection3D(mBaseDirection);
    mModel->RotateAxisY(mSway);
  }
  return 0;
}

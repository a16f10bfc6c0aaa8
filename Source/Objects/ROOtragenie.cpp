/*
 * Ripples a model by rewriting the X of its vertices from stored resting values. LoadEffect
 * records those values, Update advances the phase and a step clock, and Rewrite writes the sine
 * into the private copy mMoved. The sub-mesh keeps a bare pointer to that copy, so the model has
 * to go before the copy does, both on reload and in Release.
 */
#include "Objects/ROOtragenie.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

#include "qvrcore/Mesh.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/StaticObject3D.h"
#include "Objects/EffectObject.h"
#include "Objects/EffectReads.h"
#include "Xml/TinyXmlWide.h"

namespace {

constexpr float kPi = 3.1415927f;

}  // namespace

CROOtragenie::CROOtragenie(qvrgame::CGameCore* core) : CModelEffect(core, EPlacement::kOnEffect) {}

CROOtragenie::~CROOtragenie() { Release(0); }

long CROOtragenie::LoadEffect(TiXmlElement* element, const std::wstring& modelFile, unsigned long flags,
                  unsigned long flags2) {
  if (HasAttributeUpper(element, "NameModel")) {
    const std::wstring file = AttributeUtf8(element, "FileModel", modelFile);
    // The old model goes first, because its sub-mesh may still point into mMoved.
    mModel.reset();
    mMoved.reset();
    mRestingX.clear();
    mVertexCount = 0;
    mModel = effect::LoadChildModel(mGameCore, file, AttributeUtf8(element, "NameModel"), flags | 9, flags2);
  }
  if (mModel) {
    mModel->SetRender2D(0);
    const qvrcore::CSubMesh* sub = mModel->GetMesh()->GetSubMesh(0);
    if (sub && sub->mData) {
      mVertexCount = static_cast<int>(sub->mData->mVertices.size());
      // Each rewrite starts from these values and not from the last moved X, so the displacement
      // never adds up.
      mRestingX.resize(sub->mData->mVertices.size());
      for (size_t i = 0; i < mRestingX.size(); ++i) mRestingX[i] = sub->mData->mVertices[i].x;
    }
    LoadTransformForMesh();
  }
  mModelAlpha = 0.85f;
  mAmplituda = effect::ReadFloat(element, "Amplituda", mAmplituda);
  // The file gives percent and the field holds a share: 150 becomes 1.5. The default is multiplied
  // by 100 so that it survives the division.
  mStopShare = effect::ReadNonNegative(element, "StopProcent", mStopShare * 100.0f) / 100.0f;
  mSkorost = effect::ReadFloat(element, "Skorost", mSkorost);
  mKoefSdvig = effect::ReadFloat(element, "KoefSdvigAmplituda", mKoefSdvig);
  mModelAlpha = effect::ReadFloat(element, "Alpha", mModelAlpha);
  if (mModel) mModel->GetMesh()->SetAlphaAll(mModelAlpha);
  return effect::kOk;
}

long CROOtragenie::Update(float dt, qvrgame::CMouseCursor* cursor) {
  (void)cursor;
  if (!mModel) return 0;
  mPhase += mSkorost * dt;
  // Taking off whole turns leaves the sine unchanged, so the wave does not jump.
  if (std::fabs(mPhase) > 1.0e4f) mPhase = std::fmod(mPhase, 2.0f * kPi);  // keeps sin precise
  mStepClock += dt;
  if (mStepClock > kStep) {
    // At most one rewrite per update: a dt of 0.05 on an empty clock rewrites once and leaves
    // 0.017 for later.
    mStepClock -= kStep;
    Rewrite();
  }
  return 0;
}

void CROOtragenie::Rewrite() {
  qvrcore::CSubMesh* sub = mModel->GetMesh()->GetSubMesh(0);
  if (!sub || !sub->mData || mRestingX.empty()) return;
  const qvrcore::SAABBox& box = mModel->GetMesh()->GetBox();
  const float depth = box.mMax.z - box.mMin.z;
  if (!(depth > 0.0f)) return;  // a flat model along Z has no wave to run along it
  // True on the first rewrite, and again if the sub-mesh has been given other data since.
  if (sub->mData != mMoved.get()) {
    mMoved = std::make_unique<qvrcore::SSubMeshData>(*sub->mData);
    sub->mData = mMoved.get();
  }
  // Wave number in radians per unit of Z. With 300 vertices, a depth of 100 and a factor of 1.3:
  // 300 / 6 + 3 = 53, and pi * 53 / 100 * 1.3 is about 2.16.
  const float k = kPi / (depth / (static_cast<float>(mVertexCount) / 6.0f + 3.0f)) * mKoefSdvig;
  // The shorter length bounds the loop, so neither array is read past its end.
  const size_t count = std::min(mRestingX.size(), mMoved->mVertices.size());
  for (size_t i = 0; i < count; ++i) {
    platform::SDeviceVertex& v = mMoved->mVertices[i];
    float s = 1.0f;
    if (mStopShare > 1.0f) s = std::min((-v.z / depth) / mStopShare, 1.0f);
    v.x = mRestingX[i] + std::sin(mPhase + k * v.z) * mAmplituda * s;
  }
}

long CROOtragenie::Release(int flags) {
  CModelEffect::Release(flags);  // the model first: its sub-mesh may draw from the moved copy
  mMoved.reset();
  return 0;
}

void CROOtragenie::SetAlpha(float alpha) {
  mModelAlpha = alpha;
  CModelEffect::SetAlpha(alpha);
}

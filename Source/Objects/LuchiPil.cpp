/*
 * Draws a mesh of light rays and then the same mesh once more for each dust layer, with a moving
 * dust texture on stage 1. LoadEffect fills the layers and the ranges for the wandering brightness
 * and takes the starting ray alpha from the mesh's own material. Update scrolls each layer's
 * matrix and moves mRayAlpha towards a random target; ApplyRayAlpha combines it with the object's
 * mAlpha and writes the result into the material. Render reads the matrices Update left behind and
 * puts the stage 1 settings back afterwards.
 */
#include "Objects/LuchiPil.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "GameHelpers.h"
#include "Objects/EffectObject.h"
#include "Objects/EffectReads.h"
#include "Xml/TinyXmlWide.h"

namespace {

// A range read as the rays read theirs: a negative minimum becomes 0, a maximum below the
// minimum becomes the minimum; true when they differ.
bool ReadRange(const TiXmlElement* e, const char* minName, const char* maxName, float& low, float& high) {
  low = std::max(AttributeFloat(e, minName, low), 0.0f);
  high = AttributeFloat(e, maxName, high);
  // With only a minimum of 0.4 given and the maximum still 0, the maximum becomes 0.4 and the
  // range counts as fixed.
  if (high < 0 || high < low) high = low;
  return high != low;
}

}  // namespace

CLuchiPil::CLuchiPil(qvrgame::CGameCore* core) : CMeshEffect(core) {}

CLuchiPil::~CLuchiPil() { Release(0); }

long CLuchiPil::LoadEffect(TiXmlElement* element, const std::wstring& modelFile, unsigned long flags,
                           unsigned long flags2) {
  std::wstring name;
  if (const auto ended = LoadEntryMesh(element, modelFile, flags, flags2, name, L"Load luchi model.", L" NameModel"))
    return *ended;
  if (HasAttributeUpper(element, "TexturePil")) {
    const std::wstring texture = AttributeUtf8(element, "TexturePil");
    mRenderSystem->LoadTexture(texture.c_str(), &mTexture, (flags & 2) != 0, false);
  }
  for (TiXmlElement* pil = IterateChildrenElementUpper(element, "Pil", nullptr); pil;
       pil = IterateChildrenElementUpper(element, "Pil", pil)) {
    if (mLayers.size() == kMaxLayers) {
      LOG_WARNING(L"%s: rays %s have more than %zu dust layers; the rest are not drawn",
                  effect::SourceName(element).c_str(), name.c_str(), kMaxLayers);
      break;
    }
    SDustLayer layer;
    layer.mOffsetU = AttributeFloat(pil, "du", 0);
    layer.mScaleU = AttributeFloat(pil, "su", 1);
    layer.mScaleV = AttributeFloat(pil, "sv", 1);
    layer.mSpeed = AttributeFloat(pil, "Speed", 0);
    // The scales are written into the matrix just once, here; Update rewrites only the offset and
    // scroll in its third row.
    layer.mMatrix(0, 0) = layer.mScaleU;
    layer.mMatrix(1, 1) = layer.mScaleV;
    layer.mMatrix(2, 0) = layer.mOffsetU;
    mLayers.push_back(layer);
  }
  // Without this element both range flags keep their values, which Release sets to 0, and the rays
  // then hold a steady alpha.
  if (TiXmlElement* rays = FirstChildElementUpper(element, "Luchi")) {
    mDTimeRange = ReadRange(rays, "MinDTime", "MaxDTime", mMinDTime, mMaxDTime);
    mAlphaRange = ReadRange(rays, "MinAlpha", "MaxAlpha", mMinAlpha, mMaxAlpha);
    mSpeed = AttributeFloat(rays, "Speed", mSpeed);
  }
  mRenderSetting = mRenderSystem->GetRenderSetingID(L"MT_LUCHI_PIL");
  SetLocationMatrix3D(mMesh.GetTransform());
  mMaterial = mMesh.GetD3DMaterial(0);
  // The target starts equal to the current alpha and the direction at 0, so the rays stand still
  // until Update picks a first target.
  mRayAlpha = mTargetAlpha = mMaterial.Diffuse.a;
  mDirection = 0;
  mAlpha = 1;
  ApplyRayAlpha();
  return effect::kOk;
}

void CLuchiPil::ApplyRayAlpha() {
  // The product is built afresh from two separate factors, so neither SetAlpha nor the wandering
  // wears down the other's value.
  mMaterial.Diffuse.a = mMaterial.Ambient.a = mRayAlpha * mAlpha;
  mMesh.SetD3DMaterial(0, mMaterial);
}

long CLuchiPil::Update(float dt, qvrgame::CMouseCursor* cursor) {
  (void)cursor;
  for (SDustLayer& layer : mLayers) {
    layer.mScroll -= dt * layer.mSpeed;
    // One added turn is enough for an ordinary step, such as -1.05 to -0.05. After a long frame
    // -3.4 becomes -2.4 here, and fmod then leaves -0.4; a negative speed passes 1 instead and is
    // handled by fmod alone.
    if (layer.mScroll < -1) layer.mScroll += 1;
    // Whole turns come off, so that any speed keeps the offset near 0.
    if (layer.mScroll < -1 || layer.mScroll > 1) layer.mScroll = std::fmod(layer.mScroll, 1.0f);
    layer.mMatrix(2, 0) = layer.mOffsetU;
    layer.mMatrix(2, 1) = layer.mScroll;
  }
  // Both the times and the alphas need a real range for the brightness to wander. The dust has
  // already been scrolled by this point and moves either way.
  if (!mDTimeRange || !mAlphaRange) return 0;
  mClock += dt;
  // Release leaves mNextChange at 0, so the first update after it picks a target at once. A new
  // target may also come before the last one is reached; the alpha then turns from wherever it is.
  if (mNextChange <= mClock) {
    mTargetAlpha = mMinAlpha + (mMaxAlpha - mMinAlpha) * RandomUnit();
    mDirection = mRayAlpha > mTargetAlpha ? -1.0f : mRayAlpha < mTargetAlpha ? 1.0f : 0.0f;
    mClock = 0;
    mNextChange = mMinDTime + (mMaxDTime - mMinDTime) * RandomUnit();
  }
  if (mDirection != 0) {
    // mSpeed is alpha per second: from 0.3 to 0.8 at speed 0.5 takes one second. The check below
    // stops a step that would pass the target.
    mRayAlpha += dt * mDirection * mSpeed;
    if ((mDirection > 0 && mRayAlpha >= mTargetAlpha) || (mDirection < 0 && mRayAlpha <= mTargetAlpha)) {
      mRayAlpha = mTargetAlpha;
      mDirection = 0;
    }
    // The material follows only a changed alpha (SetAlpha applies its own change).
    ApplyRayAlpha();
  }
  return 0;
}

long CLuchiPil::Render() {
  if (!mRenderSystem || mMesh.Empty()) return 0;
  qvrcore::CRenderSystem& r = *mRenderSystem;
  r.SetTransform(qvrcore::kTransformWorld, GetTempMatrix());
  // The plain rays are drawn before stage 1 is set up, so the dust settings do not touch them.
  r.RenderMesh(&mMesh, 0, 1);
  r.BindTexture(1, &mTexture);
  r.SetTextureStageState(1, qvrcore::kTssTexCoordIndex, qvrcore::kTciCameraSpacePosition);
  r.SetTextureStageState(1, qvrcore::kTssTextureTransformFlags, qvrcore::kTtffCount2);
  for (const SDustLayer& layer : mLayers) {
    r.SetTransform(qvrcore::kTransformTexture1, layer.mMatrix);
    r.BindRenderSeting(mRenderSetting, 1, 0, 1);
    r.RenderMeshEx(&mMesh, 0, 1, 1, 1, 1);
  }
  // Later draws would otherwise inherit the generated coordinates and the texture matrix on stage
  // 1.
  r.SetTextureStageState(1, qvrcore::kTssTexCoordIndex, 1);
  r.SetTextureStageState(1, qvrcore::kTssTextureTransformFlags, qvrcore::kTtffDisable);
  r.BindTexture(1, nullptr);
  return 0;
}

void CLuchiPil::SetAlpha(float alpha) {
  mAlpha = std::clamp(alpha, 0.0f, 1.0f);
  ApplyRayAlpha();
}

void CLuchiPil::LoadTransformForMesh() {
  qvrgame::CBaseGeometryObject::LoadTransformForMesh();
  if (!mMesh.Empty()) SetLocationMatrix3D(mMesh.GetTransform());
}

int CLuchiPil::Load(unsigned long flags) {
  CMeshEffect::Load(flags);
  if (flags & 2) mTexture.Load();
  return 1;
}

int CLuchiPil::UnLoad(unsigned long flags) {
  CMeshEffect::UnLoad(flags);
  if (flags & 2) mTexture.UnLoad();
  return 1;
}

long CLuchiPil::Release(int flags) {
  // Layers are appended on load, so they must be emptied here or a reload would add to the old
  // ones.
  mLayers.clear();
  mMesh.Release(flags);
  mTexture.Release(flags);
  mMinDTime = mMaxDTime = mMinAlpha = mMaxAlpha = 0;
  mDTimeRange = mAlphaRange = 0;
  mClock = mNextChange = mRayAlpha = mTargetAlpha = mDirection = 0;
  mSpeed = 1;
  return qvrgame::CBaseGeometryObject::Release(flags);
}

/*
 * Draws one mesh as a flowing stream, run by a small state machine. LoadEffect reads the times and
 * layers, SetState chooses a state, and Update shifts the texture and carries length, width and
 * fade from state to state. Apply turns those values into the drawing matrix and the material's
 * alpha, which Render uses for one draw per layer. While the state is kOff, Update and Render
 * return at once. mCurrent is derived from mBase, so mBase has to be taken from the mesh before
 * the matrix is rebuilt.
 */
#include "Objects/Struya.h"

#include <tinyxml.h>

#include <algorithm>

#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GameCore.h"
#include "Objects/EffectObject.h"
#include "Objects/EffectReads.h"
#include "Xml/TinyXmlWide.h"

CStruya::CStruya(qvrgame::CGameCore* core) : CMeshEffect(core) {
  qvrmath::Mat4Identity(mCurrent);
  qvrmath::Mat4Identity(mBase);
}

CStruya::~CStruya() { Release(0); }

long CStruya::LoadEffect(TiXmlElement* element, const std::wstring& modelFile, unsigned long flags,
                  unsigned long flags2) {
  std::wstring name;
  if (const auto ended = LoadEntryMesh(element, modelFile, flags, flags2, name, L"Load struya model.", L" NameModel"))
    return *ended;
  mMesh.SetAllTextureClamp(false);  // the texture repeats as it flows
  mTimeBegin = effect::ReadFloat(element, "TimeBegin", 0.0f);
  mTime = effect::ReadFloat(element, "Time", 0.0f);
  mTimeEnd = effect::ReadFloat(element, "TimeEnd", 0.0f);
  mTimeScale = effect::ReadFloat(element, "TimeScale", 0.0f);
  int state = AttributeInt(element, "State", kOff);
  if (state < kOff || state > kSteady) state = kOff;
  for (const TiXmlElement* s = IterateChildrenElementUpper(element, "Struya", nullptr); s;
       s = IterateChildrenElementUpper(element, "Struya", s)) {
    if (static_cast<int>(mLayers.size()) >= kMaxLayers) {
      LOG_WARNING(L"More than %d Struya layers in %s; the rest are left out", kMaxLayers,
                  effect::SourceName(element).c_str());
      break;
    }
    SLayer layer;
    layer.mOffsetV = effect::ReadFloat(s, "dv", 0.0f);
    layer.mSpeed = effect::ReadFloat(s, "Speed", 0.0f);
    qvrmath::Mat4Identity(layer.mTexture);
    // Two texture coordinates are extended with a 1 in third place, so the third row of the matrix
    // is the shift and its column 1 moves V.
    layer.mTexture(2, 1) = layer.mOffsetV;
    mLayers.push_back(layer);
  }
  mBase = mMesh.GetTransform();
  UpdateTempMatrix();
  // Kept as loaded: Apply changes alpha in a copy. SetState below already calls Apply, so this has
  // to come first.
  mMaterial = mMesh.GetD3DMaterial(0);
  mSetting = mRenderSystem->GetRenderSetingID(L"MT_STRUYA");
  if (state != kOff) SetState(1, state, 1);
  return effect::kOk;
}

void CStruya::Off() {
  mState = kOff;
  mWidth = 0.1f;
  mSteadyClock = 0;
  mFade = 0;
}

// A forced call, or one on an off stream, sets start values. Otherwise a running stream keeps its
// length, width and fade, and an ending one turns back to kGrowing: ending at width 0.6, a request
// for kSteady goes on from 0.6 instead of jumping to 1. The hold is stored even when the state is
// refused.
void CStruya::SetState(int hold, int state, int force) {
  mHold = hold;
  const bool fresh = force || mState == kOff;
  switch (state) {
    case kGrowing:
      if (fresh) {
        mState = kGrowing, mLength = 0.2f, mWidth = 0.5f, mFade = 0;
      } else if (mState == kEnding) {
        mState = kGrowing;
      }
      break;
    case kWidening:
      if (fresh) {
        mState = kWidening, mLength = 1.0f, mWidth = 0.5f, mFade = 1.0f;
      } else if (mState == kEnding) {
        mState = kGrowing;
      }
      break;
    case kSteady:
      if (fresh) {
        mState = kSteady, mLength = 1.0f, mWidth = 1.0f, mFade = 1.0f;
      } else if (mState == kEnding) {
        mState = kGrowing;
      }
      break;
    case kEnding:
      if (force) {
        mLength = 1.0f, mWidth = 1.0f, mFade = 1.0f, mState = kEnding;
      } else if (mState == kOff) {
        return;  // an off stream stays off
      } else {
        mState = kEnding;
      }
      break;
    default:
      return;
  }
  // A repeated request for the running state restarts the steady time.
  mSteadyClock = 0;
  Apply();
}

// With a nonzero keep, a steady stream runs on until its clock reaches mTime and then ends.
void CStruya::Stop(int keep) {
  mHold = 0;
  if (keep == 0) mState = kOff;
}

long CStruya::Update(float dt, qvrgame::CMouseCursor* cursor) {
  (void)cursor;
  if (mState == kOff) return 0;
  for (SLayer& layer : mLayers) {
    layer.mOffsetV -= dt * layer.mSpeed;
    // A shift by a whole texture looks the same because the texture repeats, so -1.05 can become
    // -0.05.
    if (layer.mOffsetV <= -1.0f) layer.mOffsetV += 1.0f;
    if (layer.mOffsetV >= 1.0f) layer.mOffsetV -= 1.0f;  // a speed the other way wraps too
    layer.mTexture(2, 1) = layer.mOffsetV;
  }
  switch (mState) {
    case kGrowing:
      if (mTimeBegin > 0.0f) {
        const float d = dt / mTimeBegin;
        mLength += d;
        if (mTimeScale == 0.0f) mWidth = std::min(mWidth + d, 1.0f);
        // Fade runs five times as fast as length: with TimeBegin 2 and dt 0.1, d is 0.05, so
        // length goes from 0.2 to 0.25 and fade from 0 to 0.25.
        mFade = std::min(mFade + 5.0f * d, 1.0f);
        if (mLength >= 1.0f) mLength = 1.0f, mFade = 1.0f, mState = kWidening;
      } else {
        mSteadyClock = 0, mLength = 1.0f, mFade = 1.0f;
        if (mTimeScale == 0.0f) {
          mWidth = 1.0f, mState = kSteady;
        } else {
          mState = kWidening;
        }
      }
      break;
    case kWidening:
      if (mTimeScale > 0.0f) {
        mWidth += dt / mTimeScale;
        if (mWidth >= 1.0f) mWidth = 1.0f, mState = kSteady, mSteadyClock = 0;
      } else {
        mWidth = 1.0f, mState = kSteady, mSteadyClock = 0;
      }
      break;
    case kSteady:
      mSteadyClock += dt;
      if (mSteadyClock >= mTime) {
        mSteadyClock = 0;
        if (!mHold) mState = kEnding;
      }
      break;
    case kEnding:
      if (mTimeEnd > 0.0f) {
        const float d = dt / mTimeEnd;
        // The fade waits for the last stretch: from width 0.2 down to 0.1, ten times d adds up to
        // 1, so the stream is about invisible when it goes off.
        if (mWidth <= 0.2f) mFade = std::max(mFade - 10.0f * d, 0.0f);
        mWidth -= d;
        if (mWidth <= 0.1f) Off();
      } else {
        Off();
      }
      break;
    default:
      break;
  }
  Apply();
  return 0;
}

void CStruya::Apply() {
  GetTempMatrix();  // a changed place updates the drawing matrix too
  mCurrent = ScaledMatrix();
  if (mMesh.Empty()) return;
  qvrcore::SD3DMaterial material = mMaterial;
  material.Diffuse.a = material.Ambient.a = mStreamAlpha * mFade;
  mMesh.SetD3DMaterial(0, material);
}

long CStruya::Render() {
  if (mState == kOff || !mRenderSystem || mMesh.Empty()) return 0;
  GetTempMatrix();  // the scene may have moved it
  mRenderSystem->SetTransform(qvrcore::kTransformWorld, mCurrent);
  mRenderSystem->SetTextureStageState(0, qvrcore::kTssTextureTransformFlags, qvrcore::kTtffCount2);
  for (const SLayer& layer : mLayers) {
    mRenderSystem->SetTransform(qvrcore::kTransformTexture0, layer.mTexture);
    mRenderSystem->BindRenderSeting(mSetting, 1, 0, 1);
    mRenderSystem->RenderMeshEx(&mMesh, 0, 1, 1, 1, 1);
  }
  // Put back, or later draws could have their texture shifted too.
  mRenderSystem->SetTransform(qvrcore::kTransformTexture0, qvrmath::Mat4Identity<float>());
  mRenderSystem->SetTextureStageState(0, qvrcore::kTssTextureTransformFlags, qvrcore::kTtffDisable);
  return 0;
}

long CStruya::Release(int flags) {
  mLayers.clear();
  mMesh.Release(static_cast<unsigned long>(flags));
  mSteadyClock = 0;
  mLength = mWidth = 1.0f;
  mState = kOff;
  mHold = 0;
  mStreamAlpha = 1.0f;
  mFade = 0;
  mTimeBegin = mTimeEnd = mTimeScale = mTime = 0;
  return qvrgame::CBaseGeometryObject::Release(flags);
}

void CStruya::LoadTransformForMesh() {
  qvrgame::CBaseGeometryObject::LoadTransformForMesh();
  if (mMesh.Empty()) return;
  mBase = mMesh.GetTransform();
  UpdateTempMatrix();
}

// The zero time step sends the new alpha to the material through Apply. An off stream returns
// before that and takes it over at its next Apply.
void CStruya::SetAlpha(float alpha) {
  mStreamAlpha = std::clamp(alpha, 0.0f, 1.0f);
  mAlpha = mStreamAlpha;
  Update(0, nullptr);
}

qvrmath::Mat4<float> CStruya::ScaledMatrix() const {
  qvrmath::Mat4<float> m = mBase;
  for (int c = 0; c < 4; ++c) {
    // Scaling rows 0 and 2 before the multiplication stretches the mesh along its own axes,
    // however the object is turned.
    m(0, c) *= mWidth;
    m(2, c) *= mLength;
  }
  return qvrmath::Mat4Multiply(m, mTempMatrix);
}

void CStruya::UpdateTempMatrix() {
  // The base goes first, since ScaledMatrix multiplies by mTempMatrix.
  qvrgame::CBaseGeometryObject::UpdateTempMatrix();
  mCurrent = ScaledMatrix();
}

/*
 * Plays a keyframed animation on a target object: position, direction, scale and alpha, and
 * optionally a texture offset and moved vertices. The target is either the model LoadEffect loads
 * and owns, or an object handed in through SetTargetObject. Frames come from a baked file when one
 * can be read, otherwise from the XML animation file. The Play functions set mState and pose the
 * start at once; Update then advances mTime and blends the two nearest frames, and Render draws
 * the result unless the animation is stopped and not marked always visible.
 */
#include "Objects/MaxAnim.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrfile/FileSystem.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/StaticObject3D.h"
#include "Objects/EffectObject.h"
#include "Xml/TinyXmlWide.h"

namespace {

qvrmath::Vec3<float> Lerp(const qvrmath::Vec3<float>& a, const qvrmath::Vec3<float>& b, float f) {
  return {a.x * (1.0f - f) + b.x * f, a.y * (1.0f - f) + b.y * f, a.z * (1.0f - f) + b.z * f};
}

// This form gives exactly a at f = 0 and exactly b at f = 1 for finite values.
float Lerp(float a, float b, float f) { return a * (1.0f - f) + b * f; }

}  // namespace

CMaxAnim::CMaxAnim(qvrgame::CGameCore* core) : CEffectObject(core) {}

CMaxAnim::~CMaxAnim() { Release(0); }

long CMaxAnim::Release(int) {
  // Cleared first, because it may point at the model destroyed on the next line.
  mTarget = nullptr;
  mModel.reset();  // before its moved geometry, which its sub-mesh may still point at
  mMovedVertices.reset();
  ClearFrames();
  return 0;
}

int CMaxAnim::Load(unsigned long flags) { return mTarget ? mTarget->Load(flags) : 1; }

int CMaxAnim::UnLoad(unsigned long flags) { return mTarget ? mTarget->UnLoad(flags) : 1; }

void CMaxAnim::LoadTransformForMesh() {
  qvrgame::CBaseGeometryObject::LoadTransformForMesh();
  if (mTarget) mTarget->LoadTransformForMesh();
}

void CMaxAnim::SetAlpha(float alpha) {
  mAlpha = alpha;
  // The frame's alpha is multiplied in again, so a call between two updates does not undo the
  // animated fade.
  if (mTarget) mTarget->SetAlpha(alpha * mAnimAlpha);
}

void CMaxAnim::UpdateTempMatrix() {
  qvrgame::CBaseGeometryObject::UpdateTempMatrix();
  if (mTarget) mTarget->SetWorldMatrix3D(mWorld);
}

void CMaxAnim::SetRender2D(int on) {
  qvrgame::CBaseGeometryObject::SetRender2D(on);
  if (mTarget) mTarget->SetRender2D(on);
}

void CMaxAnim::SetTargetObject(qvrgame::CBaseGeometryObject* object) {
  // The pointer is not owned: the object must stay alive until Release or another call replaces
  // it. A loaded mModel is kept, and the vertex animation and the overlay go on using that model,
  // not the new target.
  mTarget = object;
  if (mTarget) mTarget->SetRender2D(0);
}

long CMaxAnim::BeginLoad() {
  // Frames, model and target of an earlier load go before anything new is read.
  Release(0);
  return effect::kOk;
}

long CMaxAnim::LoadEffect(TiXmlElement* element, const std::wstring& modelFile, unsigned long flags,
                          unsigned long flags2) {
  if (HasAttributeUpper(element, "NameModel")) {
    const std::wstring name = AttributeUtf8(element, "NameModel");
    const std::wstring file = HasAttributeUpper(element, "FileModel") ? AttributeUtf8(element, "FileModel")
                                                                       : std::wstring(modelFile);
    mModel = effect::LoadChildModel(mGameCore, file, name, flags | 9, flags2);
    if (mModel) {
      mModel->SetRender2D(0);
      mModel->GetMesh()->SetAllSmooth(0);
      mTarget = mModel.get();
    }
  }
  const TiXmlElement* anim = FirstChildElementUpper(element, "Anim");
  // An entry without an animation is valid and simply leaves the loaded model as the target.
  if (!anim) return effect::kOk;
  const std::wstring fileAnim = AttributeUtf8(anim, "FileAnim");
  const std::wstring nameAnim = AttributeUtf8(anim, "NameAnim");
  mSpeed = AttributeFloat(anim, "Speed", mSpeed);
  mRotate = AttributeInt(anim, "Rotate", mRotate);
  mAlwaysVisible = AttributeInt(anim, "AlwaysVisible", mAlwaysVisible);
  mOverlayAlpha = AttributeFloat(anim, "OverlayAlpha", mOverlayAlpha);
  mOverlayWithNormal = AttributeInt(anim, "OverlayWithNormal", mOverlayWithNormal);
  // A NaN speed would make mTime NaN, which fails every comparison with mEndTime, so the animation
  // would never finish.
  if (!std::isfinite(mSpeed)) {
    LOG_WARNING(L"MaxAnim %s: Speed is not a number; 1 is used.", nameAnim.c_str());
    mSpeed = 1.0f;
  }
  return LoadAnimFile(fileAnim, nameAnim) ? effect::kOk : effect::kFail;
}

const qvrcore::SSubMeshData* CMaxAnim::ModelVertices() const {
  if (!mModel) return nullptr;
  const qvrcore::CSubMesh* sub = mModel->GetMesh()->GetSubMesh(0);
  return sub ? sub->mData : nullptr;
}

bool CMaxAnim::LoadAnimFile(const std::wstring& fileAnim, const std::wstring& nameAnim) {
  bool loaded = false;
  const std::wstring baked = BakedAnimFileName(fileAnim, nameAnim);
  // The baked file is preferred, but a failure to read it is not final: loaded stays false and the
  // XML file is tried. Only a failure to load that one makes the whole load fail.
  if (mGameCore && mGameCore->GetFileSystem()->FileExist(baked.c_str(), nullptr, 1, qvrfile::kFileAnimation, 0))
    loaded = LoadBakedAnim(nameAnim, fileAnim);
  if (!loaded) {
    TiXmlDocument doc;
    doc.SetTabSize(0);
    if (!LoadFileW(doc, fileAnim)) {
      LOG_ERROR(L"Load animation file %s.", XmlFailure(doc).c_str());
      return false;
    }
    BakeMaxAnimDocument(FirstChildElementUpper(&doc, "MaxAnimation"), nameAnim, ModelVertices(), *this);
  }
  // A texture offset pushes coordinates outside 0 to 1, where clamping would smear the edge pixels
  // instead of repeating the picture.
  if (mTexOffset && mModel) mModel->GetMesh()->SetAllTextureClamp(false);
  return true;
}

bool CMaxAnim::LoadBakedAnim(const std::wstring& nameAnim, const std::wstring& fileAnim) {
  if (!mGameCore) return false;
  const std::wstring name = BakedAnimFileName(fileAnim, nameAnim);
  qvrfile::CFile file(mGameCore->GetFileSystem());
  if (file.OpenFS(name.c_str(), 1, nullptr, 1, qvrfile::kFileAnimation) < 0) {
    LOG_WARNING(L"Baked animation %s does not open; the keyframe file is read instead.", name.c_str());
    return false;
  }
  const uint64_t size = file.GetSize();
  // The size is checked before the buffer is allocated, so an oversized file costs no memory. This
  // and the other failures return false, which sends LoadAnimFile to the XML file.
  if (size > SMaxAnimLimits::kMaxBakedFileBytes) {
    LOG_ERROR(L"Baked animation %s is too large.", name.c_str());
    return false;
  }
  std::string bytes(static_cast<size_t>(size), '\0');
  // The file is read as a single block of its full size, so a result of 1 means all of it arrived.
  // An empty file skips the read and is left for ReadBakedAnim to judge.
  const bool whole = size == 0 || file.Read(bytes.data(), bytes.size(), 1) == 1;
  file.Close();
  if (!whole) {
    LOG_ERROR(L"Baked animation %s cannot be read.", name.c_str());
    return false;
  }
  return ReadBakedAnim(bytes, name, *this);
}

void CMaxAnim::LoadControllers(const TiXmlElement* node, bool withSamples) {
  BakeMaxAnimNode(node, withSamples, ModelVertices(), *this);
}

void CMaxAnim::Play(int mode) {
  switch (mode) {
    case 0: PlayOnce(); break;
    case 1: PlayLoop(); break;
    case 2: PlayOnceAndHold(); break;
    case 3: SetToEnd(); break;
    // An unknown mode leaves the current playback running.
    default: break;
  }
}

void CMaxAnim::PlayFromStart(int state) {
  mTime = 0;
  // The state must be set before the call, since Update does nothing while stopped or at the end.
  // The step of 0 shows the first pose immediately; with an mEndTime of 0, the same call already
  // ends a play-once run.
  mState = state;
  Update(0, nullptr);
}

void CMaxAnim::PlayOnce() { PlayFromStart(kStatePlayOnce); }
void CMaxAnim::PlayOnceAndHold() { PlayFromStart(kStatePlayHold); }
void CMaxAnim::PlayLoop() { PlayFromStart(kStateLoop); }

void CMaxAnim::SetToEnd() {
  mTime = 0;
  mState = kStateAtEnd;
  // Update skips this state, so the last frame has to be posed directly, without blending.
  if (mFrameCount > 0) PoseOnFrame(mFrameCount - 1);
}

void CMaxAnim::PoseOnFrame(int frame) {
  // There is no range check: frame must lie between 0 and mFrameCount - 1, which SetToEnd ensures
  // by testing for an empty animation.
  const SMaxAnimFrame& f = mFrames[static_cast<size_t>(frame)];
  if (mTarget) {
    mTarget->SetPosition3D(f.mPosition);
    mTarget->SetDirection3D(f.mDirection);
    mTarget->SetUp3D(f.mUp);
    mTarget->SetScale(f.mScale.x, f.mScale.y, f.mScale.z);
    mTarget->SetAlpha(mAlpha * f.mAlpha);
  }
  mAnimAlpha = f.mAlpha;
}

void CMaxAnim::StopAnim() {
  // An object that stays visible is put back on its first frame. Update refuses to work while
  // stopped, so a playing state is set just for that call and replaced right after it.
  if (mAlwaysVisible) {
    mTime = 0;
    mState = kStatePlayOnce;
    Update(0, nullptr);
  }
  mState = kStateStopped;
}

long CMaxAnim::Update(float dt, qvrgame::CMouseCursor*) {
  if (mState == kStateStopped || mState == kStateAtEnd) return 0;
  mTime += mSpeed * dt;
  if (mTime >= mEndTime) {
    // The time goes back to 0 and the code carries on below, so a finished run leaves its target
    // in the starting pose. The hold case returns instead, as SetToEnd has already posed the last
    // frame.
    if (mState == kStatePlayOnce) {
      mState = kStateStopped;
      mTime = 0;
    } else if (mState == kStatePlayHold) {
      SetToEnd();
      return 0;
    } else if (mState == kStateLoop) {
      // The time wraps by whole periods; an animation of no length stays on its start.
      mTime = mEndTime > 0.0f ? std::fmod(mTime, mEndTime) : 0.0f;
    }
  }
  if (mFrameCount <= 0) return 0;

  // Frame e and the way f to the next; past either end the nearest frame holds.
  const float rate = static_cast<float>(mFrameRate);
  // At 10 frames per second and time 0.25, at is 2.499, so e = 2, next = 3 and f = 10 * (0.25 -
  // 0.2) = 0.5. Exactly on a frame, at time 0.2, the small bias picks e = 1 with f = 1, which is
  // the same pose as frame 2.
  const float at = rate * mTime - 0.001f;
  const int last = mFrameCount - 1;
  // The negated test also sends a NaN to frame 0, and the upper bound is checked before the cast
  // because converting an out-of-range float to int is undefined.
  const int e = !(at >= 0.0f) ? 0 : (at >= static_cast<float>(last) ? last : static_cast<int>(at));
  const int next = std::min(e + 1, last);
  float f = rate * (mTime - static_cast<float>(e) / rate);
  // A frame rate of 0 makes the division above 0 / 0; the resulting NaN becomes 0 and frame 0 is
  // shown.
  f = std::isfinite(f) ? std::clamp(f, 0.0f, 1.0f) : 0.0f;
  const SMaxAnimFrame& a = mFrames[static_cast<size_t>(e)];
  const SMaxAnimFrame& b = mFrames[static_cast<size_t>(next)];
  const qvrmath::Vec3<float> position = Lerp(a.mPosition, b.mPosition, f);
  const float alpha = Lerp(a.mAlpha, b.mAlpha, f);
  mAnimPosition = position;
  mTexU = Lerp(a.mTexU, b.mTexU, f);
  mTexV = Lerp(a.mTexV, b.mTexV, f);
  if (mTarget) {
    mTarget->SetPosition3D(position);
    // With Rotate off, the target keeps whatever direction it already has.
    if (mRotate) {
      mTarget->SetDirection3D(Lerp(a.mDirection, b.mDirection, f));
      mTarget->SetUp3D(Lerp(a.mUp, b.mUp, f));
    }
    const qvrmath::Vec3<float> scale = Lerp(a.mScale, b.mScale, f);
    mTarget->SetScale(scale.x, scale.y, scale.z);
    mTarget->SetAlpha(mAlpha * alpha);
    mAnimAlpha = alpha;
  }
  if (mVertexCount > 0) ApplyVertices(e, next, f);
  SetRender2D(0);
  return 0;
}

void CMaxAnim::ApplyVertices(int frame, int next, float f) {
  if (!mModel) return;
  qvrcore::CSubMesh* sub = mModel->GetMesh()->GetSubMesh(0);
  if (!sub || !sub->mData) return;
  // The model's geometry is shared with every mesh loaded from its file: the moved
  // vertices go into a copy of its own, which the sub-mesh then draws from.
  if (sub->mData != mMovedVertices.get()) {
    mMovedVertices = std::make_unique<qvrcore::SSubMeshData>(*sub->mData);
    sub->mData = mMovedVertices.get();
  }
  const qvrmath::Vec3<float>* pa = FrameVertices(frame);
  const qvrmath::Vec3<float>* pb = FrameVertices(next);
  // The frames and the mesh may differ in vertex count, so only the vertices both have are moved.
  const size_t count = std::min(mMovedVertices->mVertices.size(), static_cast<size_t>(mVertexCount));
  for (size_t i = 0; i < count; ++i) {
    const qvrmath::Vec3<float> p = Lerp(pa[i], pb[i], f);
    platform::SDeviceVertex& v = mMovedVertices->mVertices[i];
    // Only the position changes; the rest of the vertex keeps the values copied from the model.
    v.x = p.x, v.y = p.y, v.z = p.z;
  }
}

long CMaxAnim::Render() {
  if (!mRenderSystem || !mTarget) return 0;
  if (mState == kStateStopped && !mAlwaysVisible) return 0;
  if (mTexOffset) {
    // Direct3D takes the offset of two-coordinate texture positions from the third row.
    qvrmath::Mat4<float> m = qvrmath::Mat4Identity<float>();
    m(2, 0) = mTexU;
    m(2, 1) = mTexV;
    mRenderSystem->SetTransform(qvrcore::kTransformTexture0, m);
    mRenderSystem->SetTextureStageState(0, qvrcore::kTssTextureTransformFlags, qvrcore::kTtffCount2);
  }
  // The overlay replaces the normal drawing unless OverlayWithNormal asks for both. Its strength
  // is a product: an animated alpha of 0.5, an object alpha of 0.8 and an OverlayAlpha of 0.5 give
  // 0.2.
  if (mOverlayAlpha > 0.01f && mModel) {
    if (mOverlayWithNormal) mTarget->Render();
    mModel->RenderAsOverlay(mAnimAlpha * mAlpha * mOverlayAlpha);
  } else {
    mTarget->Render();
  }
  // Stage 0 is shared by later draws, which would otherwise be shifted by this animation's offset.
  if (mTexOffset) {
    mRenderSystem->SetTransform(qvrcore::kTransformTexture0, qvrmath::Mat4Identity<float>());
    mRenderSystem->SetTextureStageState(0, qvrcore::kTssTextureTransformFlags, qvrcore::kTtffDisable);
  }
  return 0;
}

long CMaxAnim::RenderTruncateTexture() {
  // Follows the same visibility rule as Render but draws the owned model, so a target set from
  // outside is not drawn here.
  if (mModel && (mState != kStateStopped || mAlwaysVisible)) mModel->RenderTruncateTexture();
  return 0;
}

/*
 * Wraps one engine model animation as a scene effect. LoadEffect reads the entry, loads the
 * description and then the clip, sets the stored transform and starts playing. After that the
 * methods mostly pass calls on to mAnimation, which may be null, so each of them checks it first.
 * A changed world matrix reaches the animation through UpdateTempMatrix.
 */
#include "Objects/AnimObject3D.h"

#include <tinyxml.h>

#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GameCore.h"
#include "Objects/EffectObject.h"
#include "Xml/TinyXmlWide.h"

CAnimObject3D::CAnimObject3D(qvrgame::CGameCore* core) : CEffectObject(core) {
  qvrmath::Mat4Identity(mLocation);
}

// The qualified name states which Release runs: in a destructor a virtual call does not reach a
// derived class.
CAnimObject3D::~CAnimObject3D() { CAnimObject3D::Release(0); }

long CAnimObject3D::BeginLoad() {
  // Puts Blend and Infinity back to their defaults, so a second load does not inherit values from
  // the first.
  Release(0);
  return mGameCore ? effect::kOk : effect::kFail;
}

long CAnimObject3D::LoadEffect(TiXmlElement* element, const std::wstring& modelFile, unsigned long flags,
                               unsigned long flags2) {
  const bool hasModel = HasAttributeUpper(element, "NameModel");
  const std::wstring nameModel = AttributeUtf8(element, "NameModel");
  std::wstring file = modelFile;
  // The caller's model file wins; the entry's FileName is used only when none was given.
  if (file.empty()) file = AttributeUtf8(element, "FileName");
  mBlend = AttributeInt(element, "Blend", mBlend);
  mInfinity = AttributeInt(element, "Infinity", mInfinity);
  if (!hasModel || !HasAttributeUpper(element, "NameAnimXml")) return effect::kFail;

  qvrgame::CModelAnimationManager* manager = mGameCore->GetAnimModelManager();
  const std::wstring description = L"Data\\Animation\\" + AttributeUtf8(element, "NameAnimXml");
  // The description has to be loaded before LoadAnimation asks for a clip by name.
  if (!manager || !manager->Load(description.c_str())) return effect::kFail;
  // An entry without NameAnim still succeeds; the object then has no animation and draws nothing.
  if (!HasAttributeUpper(element, "NameAnim")) return effect::kOk;

  mAnimation = std::make_unique<qvrgame::CModelAnimation3D>(mGameCore);
  mNameAnim = AttributeUtf8(element, "NameAnim");
  if (!mAnimation->LoadAnimation(mNameAnim.c_str(), flags, flags2)) {
    LOG_ERROR(L"Load object anim 3d name = %s", nameModel.c_str());
    // Dropped on failure, so the other methods see no animation instead of a half-loaded one.
    mAnimation.reset();
    return effect::kFail;
  }
  qvrmath::Mat4Identity(mLocation);
  qvrmath::Mat4<float> stored;
  // A negative result leaves the identity in mLocation; the transform goes through a local, so a
  // failed lookup cannot leave its output there.
  if (mRenderSystem && mRenderSystem->GetMatrixTransform(stored, file.c_str(), nameModel.c_str()) >= 0)
    mLocation = stored;
  SetLocationMatrix3D(mLocation);
  // Set before Play, because a blended clip that is not looped turns 2D drawing off again there.
  mAnimation->SetRender2D(1);
  Play();
  return effect::kOk;
}

void CAnimObject3D::Play() {
  if (!mAnimation) return;
  // Infinity chooses looping and Blend chooses the blended calls: Infinity 1 with Blend 0, the
  // defaults, runs PlayLoop.
  if (mInfinity) {
    if (mBlend)
      PlayBlendLoop();
    else
      PlayLoop();
    return;
  }
  if (mBlend) {
    mAnimation->SetRender2D(0);
    mAnimation->PlayBlend(mNameAnim.c_str(), true, false, 0.0f, nullptr, nullptr);
  } else {
    mAnimation->Play(mNameAnim.c_str(), true, false, 0.0f, nullptr, nullptr);
  }
  // Follows both one-shot forms, also the blended one; PlayBlend makes its second call with the
  // blended function instead.
  mAnimation->Play(L"", false, false, 0.0f, nullptr, nullptr);
}

void CAnimObject3D::PlayOnce() {
  if (!mAnimation) return;
  mAnimation->Play(mNameAnim.c_str(), true, false, 0.0f, nullptr, nullptr);
  mAnimation->Play(L"", false, false, 0.0f, nullptr, nullptr);
}

void CAnimObject3D::PlayLoop() {
  if (mAnimation) mAnimation->PlayLoop(mNameAnim.c_str(), true, false, 0.0f, nullptr, nullptr);
}

void CAnimObject3D::PlayBlend() {
  if (!mAnimation) return;
  mAnimation->SetRender2D(0);
  mAnimation->PlayBlend(mNameAnim.c_str(), true, false, 0.0f, nullptr, nullptr);
  mAnimation->PlayBlend(L"", false, false, 0.0f, nullptr, nullptr);
}

void CAnimObject3D::PlayBlendLoop() {
  if (mAnimation) mAnimation->PlayBlendLoop(mNameAnim.c_str(), true, false, 0.0f, nullptr, nullptr);
}

void CAnimObject3D::Stop(int mode) {
  if (!mAnimation) return;
  // With mode 0 a looped clip plays on; stopping it takes mode 1.
  if (mode == 1 || (mode == 0 && !mInfinity)) mAnimation->Stop(0);
}

qvrgame::E_STATE_ANIMATION CAnimObject3D::IsState() const {
  return mAnimation ? mAnimation->IsState() : qvrgame::E_STATE_ANIMATION_STOP;
}

void CAnimObject3D::SetRenderSeting(const wchar_t* name, int id) {
  if (mAnimation) mAnimation->SetRenderSeting(name, id);
}

long CAnimObject3D::RenderAsOverlay(float alpha) {
  if (!mAnimation) return 0;
  GetTempMatrix();  // hands a changed place on to the animation
  return mAnimation->RenderAsOverlay(alpha);
}

long CAnimObject3D::Render() {
  if (!mAnimation) return 0;
  // Must come before the draw, or the animation would be drawn at its old place after a move.
  GetTempMatrix();
  mAnimation->Render();
  return 0;
}

long CAnimObject3D::Update(float dt, qvrgame::CMouseCursor* cursor) {
  if (mAnimation) mAnimation->Update(dt, cursor);
  return 0;
}

// Without an animation there is nothing to load, which counts as success (1).
int CAnimObject3D::Load(unsigned long flags) { return mAnimation ? mAnimation->Load(flags) : 1; }

int CAnimObject3D::UnLoad(unsigned long flags) { return mAnimation ? mAnimation->UnLoad(flags) : 1; }

void CAnimObject3D::SetAlpha(float alpha) {
  if (mAnimation) mAnimation->SetAlpha(alpha);
}

float CAnimObject3D::GetAlpha() { return mAnimation ? mAnimation->GetAlpha() : 1.0f; }

void CAnimObject3D::SetRender2D(int on) {
  if (mAnimation) mAnimation->SetRender2D(on);
}

void CAnimObject3D::UpdateTempMatrix() {
  qvrgame::CBaseGeometryObject::UpdateTempMatrix();
  // The base call comes first, since it brings mTempMatrix up to date for the animation.
  if (mAnimation) mAnimation->SetWorldMatrix3D(mTempMatrix);
}

void CAnimObject3D::LoadTransformForMesh() {
  qvrgame::CBaseGeometryObject::LoadTransformForMesh();
  if (mAnimation) mAnimation->LoadTransformForMesh();
  // Applied last, so that the stored transform holds over what the two calls before it set.
  SetLocationMatrix3D(mLocation);
}

long CAnimObject3D::Release(int flags) {
  mNameAnim.clear();
  mBlend = 0;
  // Looping is the default, so an entry without Infinity repeats its clip.
  mInfinity = 1;
  qvrmath::Mat4Identity(mLocation);
  mAnimation.reset();
  return qvrgame::CBaseGeometryObject::Release(flags);
}

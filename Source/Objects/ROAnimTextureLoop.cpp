/*
 * Plays a numbered run of textures on the first sub-mesh of one model. LoadEffect reads the frame
 * count, speed, direction and texture names and loads the frames, then Update moves a phase along
 * and sets the texture that CurrentFrameIndex picks for it. The phase counts cycles, not frames,
 * running from 0 to 1 forwards and from 0 to -1 backwards. Loading and releasing walk the first
 * mFrameCount textures, so the count has to be known before they do anything.
 */
#include "Objects/ROAnimTextureLoop.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/StaticObject3D.h"
#include "Objects/EffectObject.h"
#include "Xml/TinyXmlWide.h"

namespace {

// The material's diffuse, ambient and specular colours from an ARGB colour, its alpha
// scaled by alpha.
void ColourFirstSubMesh(qvrcore::CMesh* mesh, uint32_t argb, float alpha) {
  if (!mesh || !mesh->GetSubMesh(0)) return;
  const qvrcore::SColourValue c{((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f,
                                (argb & 0xFF) / 255.0f, ((argb >> 24) & 0xFF) / 255.0f * alpha};
  // The material is changed as a copy, so its fields other than these three colours keep their
  // values.
  qvrcore::SD3DMaterial m = mesh->GetD3DMaterial(0);
  m.Diffuse = m.Ambient = m.Specular = c;
  mesh->SetD3DMaterial(0, m);
}

}  // namespace

CROAnimTextureLoop::CROAnimTextureLoop(qvrgame::CGameCore* core) : CModelEffect(core, EPlacement::kUnderParent) {}

CROAnimTextureLoop::~CROAnimTextureLoop() { Release(0); }

long CROAnimTextureLoop::LoadEffect(TiXmlElement* element, const std::wstring& modelFile, unsigned long flags,
                                    unsigned long flags2) {
  effect::ReadOwnModel(mGameCore, element, modelFile, flags, flags2, mModel);
  // The clamp keeps each later loop inside mTextures; without the attribute the count stays as it
  // was, 0 on a new object, and Update does nothing.
  if (HasAttributeUpper(element, "CountKadr"))
    mFrameCount = std::clamp(AttributeInt(element, "CountKadr", 0), 0, kMaxFrames);
  // Frames per second become cycles per second, so the count must be read first: 10 a second over
  // 20 frames is a speed of 0.5.
  if (HasAttributeUpper(element, "CountKadrSek") && mFrameCount > 0)
    mSpeed = AttributeFloat(element, "CountKadrSek", 0.0f) / static_cast<float>(mFrameCount);
  if (HasAttributeUpper(element, "Napr")) mDirection = AttributeInt(element, "Napr", 1) < 0 ? -1 : 1;
  if (HasAttributeUpper(element, "TextreName")) mNamePrefix = AttributeUtf8(element, "TextreName");
  if (HasAttributeUpper(element, "TextreName2")) mNameSuffix = AttributeUtf8(element, "TextreName2");
  if (const TiXmlAttribute* colour = FindUpper(element, "Color")) mColour = DwordValue(colour);
  mEndless = AttributeInt(element, "Infinity", mEndless);
  if (!mEndless) mState = kStopped;

  if (mModel) {
    ColourFirstSubMesh(mModel->GetMesh(), mColour, 1.0f);
    effect::ReadMaterial(mRenderSystem, element, *mModel);
    mModel->SetRender2D(0);
  }
  if (!mRenderSystem) return effect::kOk;
  for (int i = 0; i < mFrameCount; ++i) {
    // Texture names count from 1 and the array from 0, so mTextures[0] holds number 1.
    const std::wstring name = effect::Numbered(mNamePrefix, i + 1) + mNameSuffix;
    mRenderSystem->LoadTexture(name.c_str(), &mTextures[i]);  // a failure is logged with the name
  }
  return effect::kOk;
}

void CROAnimTextureLoop::Pause() { mState = kPaused; }

void CROAnimTextureLoop::Stop(int mode) {
  mPhase = 0;
  if (mode == 1 || !mEndless) mState = kStopped;
}

int CROAnimTextureLoop::CurrentFrameIndex() const {
  if (mFrameCount <= 0) return -1;
  // Just under the frame count, so a phase of 1 still falls on the last frame. With 4 frames,
  // phase 0.5 gives 1.9995, frame 1; backwards, phase -0.25 gives 0.75 * 3.999, frame 2.
  const float m = static_cast<float>(mFrameCount) - 0.001f;
  const int index = static_cast<int>(mDirection != -1 ? mPhase * m : (mPhase + 1.0f) * m);
  return std::clamp(index, 0, mFrameCount - 1);
}

long CROAnimTextureLoop::Update(float dt, qvrgame::CMouseCursor* cursor) {
  (void)cursor;
  if (mState != kPlaying || mFrameCount <= 0) return 0;
  mPhase += mSpeed * dt * static_cast<float>(mDirection);
  // Whole cycles come off; a phase of exactly 1 stays.
  if (mPhase > 1.0f) mPhase -= std::ceil(mPhase) - 1.0f;
  // The mirror case for running backwards: -1.25 becomes -0.25, and exactly -1 stays.
  if (mPhase < -1.0f) mPhase -= std::floor(mPhase) + 1.0f;
  if (!mModel) return 0;
  qvrcore::CTexture& texture = mTextures[CurrentFrameIndex()];
  if (texture.Empty()) return 0;  // a frame that failed to load keeps the one before
  texture.Load();
  mModel->GetMesh()->SetTexture(0, 0, &texture);
  return 0;
}

long CROAnimTextureLoop::Release(int flags) {
  for (int i = 0; i < mFrameCount; ++i) mTextures[i].Release(1);
  return CModelEffect::Release(flags);
}

int CROAnimTextureLoop::Load(unsigned long flags) {
  if (flags & 2) {
    for (int i = 0; i < mFrameCount; ++i) mTextures[i].Load(flags);
  }
  CModelEffect::Load(flags);
  return 1;
}

int CROAnimTextureLoop::UnLoad(unsigned long flags) {
  if (flags & 2) {
    for (int i = 0; i < mFrameCount; ++i) mTextures[i].UnLoad(flags);
  }
  CModelEffect::UnLoad(flags);
  return 1;
}

void CROAnimTextureLoop::SetAlpha(float alpha) {
  mAlpha = alpha;
  // Scaling starts from the stored mColour each time, so repeated calls do not compound: 0.5 set
  // twice is still half.
  if (mModel) ColourFirstSubMesh(mModel->GetMesh(), mColour, alpha);
}

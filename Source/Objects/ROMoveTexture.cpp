/*
 * Draws one model while a texture matrix shifts its texture coordinates. LoadEffect takes the
 * speeds, the start offset and the play state from the XML element. Update moves the offset only
 * while the state is kPlaying, and Render draws with the last offset in any state, so a paused or
 * stopped texture stays where it was. Render changes state of the shared render system and puts it
 * back after the draw.
 */
#include "Objects/ROMoveTexture.h"

#include <tinyxml.h>

#include <cmath>

#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/StaticObject3D.h"
#include "Objects/EffectObject.h"
#include "Xml/TinyXmlWide.h"

namespace {

// An offset past a whole texture comes back into -1..1; exactly 1 or -1 stays.
float WrapOffset(float offset) {
  // 1.25 has the ceiling 2, so 1 is taken off and 0.25 remains; -1.25 becomes -0.25 on the next
  // line.
  if (offset > 1.0f) return offset - (std::ceil(offset) - 1.0f);
  if (offset < -1.0f) return offset - (std::floor(offset) + 1.0f);
  return offset;
}

}  // namespace

CROMoveTexture::CROMoveTexture(qvrgame::CGameCore* core) : CModelEffect(core, EPlacement::kOnEffect) {}

CROMoveTexture::~CROMoveTexture() { Release(0); }

long CROMoveTexture::LoadEffect(TiXmlElement* element, const std::wstring& modelFile, unsigned long flags,
                                unsigned long flags2) {
  effect::ReadOwnModel(mGameCore, element, modelFile, flags, flags2, mModel);
  mSpeedU = AttributeFloat(element, "Vx", mSpeedU);
  mSpeedV = AttributeFloat(element, "Vy", mSpeedV);
  // Vu and Vv are read after Vx and Vy into the same fields, so they win when both spellings are
  // present.
  mSpeedU = AttributeFloat(element, "Vu", mSpeedU);
  mSpeedV = AttributeFloat(element, "Vv", mSpeedV);
  mStartU = AttributeFloat(element, "Dx", mStartU);
  mStartV = AttributeFloat(element, "Dy", mStartV);
  if (HasAttributeUpper(element, "Alpha")) {
    mModelAlpha = AttributeFloat(element, "Alpha", mModelAlpha);
    if (mModel) mModel->SetAlpha(mModelAlpha);
  }
  mEndless = AttributeInt(element, "Infinity", mEndless);
  // Without Infinity the effect waits for Play, unless the Play attribute on the next line names
  // another state.
  if (!mEndless) mState = kStopped;
  mState = AttributeInt(element, "Play", mState);
  mOverlayPasses = AttributeInt(element, "AsOverlay", mOverlayPasses);

  if (mModel) {
    effect::ReadMaterial(mRenderSystem, element, *mModel);
    LoadTransformForMesh();
    mModel->SetRender2D(0);
    mModel->GetMesh()->SetAllTextureClamp(false);  // the texture repeats as it slides
  }
  mOffsetU = mStartU;
  mOffsetV = mStartV;
  return effect::kOk;
}

void CROMoveTexture::Play(int backward) {
  // Dx and Dy shape only the run that begins at loading; a later Play starts at 0, after a pause
  // too.
  mOffsetU = mOffsetV = 0;
  mState = kPlaying;
  mDirection = backward ? -1 : 1;
}

void CROMoveTexture::Pause() { mState = kPaused; }

void CROMoveTexture::Stop(int mode) {
  if (mode == 1 || !mEndless) mState = kStopped;
}

long CROMoveTexture::Update(float dt, qvrgame::CMouseCursor* cursor) {
  (void)cursor;
  if (mState != kPlaying) return 0;
  const float step = dt * static_cast<float>(mDirection);
  mOffsetU = WrapOffset(mOffsetU + mSpeedU * step);
  mOffsetV = WrapOffset(mOffsetV + mSpeedV * step);
  return 0;
}

long CROMoveTexture::Render() {
  if (!mRenderSystem || !mModel) return 0;
  GetTempMatrix();  // hands a changed place on to the model
  qvrmath::Mat4<float> texture = qvrmath::Mat4Identity<float>();
  // Two-component texture coordinates take their shift from the third row of the matrix.
  texture(2, 0) = mOffsetU;
  texture(2, 1) = mOffsetV;
  mRenderSystem->SetTransform(qvrcore::kTransformTexture0, texture);
  mRenderSystem->SetTextureStageState(0, qvrcore::kTssTextureTransformFlags, qvrcore::kTtffCount2);
  if (mOverlayPasses <= 0) {
    mModel->Render();
  } else {
    for (int i = 0; i < mOverlayPasses; ++i) mModel->RenderAsOverlay(mModelAlpha);
  }
  // Stage 0 belongs to the whole renderer: without this reset, whatever is drawn next would slide
  // too.
  mRenderSystem->SetTransform(qvrcore::kTransformTexture0, qvrmath::Mat4Identity<float>());
  mRenderSystem->SetTextureStageState(0, qvrcore::kTssTextureTransformFlags, qvrcore::kTtffDisable);
  return 0;
}

void CROMoveTexture::SetAlpha(float alpha) {
  mAlpha = alpha;
  // The model's own alpha and the effect's multiply: 0.5 and 0.5 give 0.25.
  if (mModel) mModel->GetMesh()->SetAlphaAll(mModelAlpha * alpha);
}

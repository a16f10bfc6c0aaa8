/*
 * Loads up to sixty frame models from an XML element and picks the one to draw from a single
 * signed phase. One cycle covers one unit of phase, running from 0 to 1 forwards and from 0 to -1
 * backwards, and the stretch beyond that unit is the pause. Update alone advances the phase;
 * CurrentFrameIndex turns it into a slot, which Render draws. LoadEffect has to run first, since
 * it fills the slots and sets the speed and pauses that Update relies on.
 */
#include "Objects/ROAnimModelLoop.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/StaticObject3D.h"
#include "GameHelpers.h"
#include "Objects/EffectObject.h"
#include "Xml/TinyXmlWide.h"

CROAnimModelLoop::CROAnimModelLoop(qvrgame::CGameCore* core) : CEffectObject(core) {}

// In a destructor the call reaches this class's own Release, even if a derived class overrides it.
CROAnimModelLoop::~CROAnimModelLoop() { Release(0); }

// Interpolates between the two limits: with limits 2 and 4, a random value of 0.5 gives a pause of
// 3 cycles.
void CROAnimModelLoop::DrawPause() { mPause = mPauseMin + RandomUnit() * (mPauseMax - mPauseMin); }

long CROAnimModelLoop::LoadEffect(TiXmlElement* element, const std::wstring& modelFile, unsigned long flags,
                                  unsigned long flags2) {
  std::wstring name;
  if (!effect::RequiredText(element, "NameModel", name)) return effect::kFail;
  const std::wstring file = AttributeUtf8(element, "FileModel", modelFile);
  // The upper clamp keeps the loading loop below inside mFrames.
  if (HasAttributeUpper(element, "CountKadr"))
    mFrameCount = std::clamp(AttributeInt(element, "CountKadr", 0), 0, kMaxFrames);
  // Cycles per second from frames per second; a loop without frames keeps its speed.
  if (HasAttributeUpper(element, "CountKadrSek") && mFrameCount > 0)
    mSpeed = AttributeFloat(element, "CountKadrSek", 0.0f) / static_cast<float>(mFrameCount);
  // Only the sign counts, and 0 plays forwards. Read before the pauses, whose sign comes from it.
  if (HasAttributeUpper(element, "Napr")) mDirection = AttributeInt(element, "Napr", 1) < 0 ? -1 : 1;
  mState = AttributeInt(element, "Play", mState);
  mEndless = AttributeInt(element, "Infinity", mEndless);
  // Overrides the Play attribute: such a loop waits for a call to Play.
  if (!mEndless) mState = kStopped;
  mOverlay = AttributeInt(element, "Overlay", mOverlay);
  // Pauses are kept in phase units, signed as the direction of play.
  const float perSecond = mSpeed * static_cast<float>(mDirection);
  // Seconds become cycles: 12 frames at 24 a second give a speed of 2, so a 3 second stop is
  // stored as 6, or -6 backwards.
  if (HasAttributeUpper(element, "TimeStop")) mPause = AttributeFloat(element, "TimeStop", 0.0f) * perSecond;
  if (HasAttributeUpper(element, "TimeStop1")) mPauseMin = AttributeFloat(element, "TimeStop1", 0.0f) * perSecond;
  if (HasAttributeUpper(element, "TimeStop2")) mPauseMax = AttributeFloat(element, "TimeStop2", 0.0f) * perSecond;
  mOverlayAlpha = AttributeFloat(element, "Alpha", mOverlayAlpha);
  mRenderPaused = AttributeInt(element, "StopRender", mRenderPaused);
  if (mPauseMax > 0.1f) DrawPause();

  for (int i = 0; i < mFrameCount; ++i) {
    // A frame that does not load leaves its slot a gap in the loop.
    mFrames[i] = effect::LoadChildModel(mGameCore, file, mFrameCount != 1 ? effect::Numbered(name, i + 1) : name,
                                        flags | 8, flags2);
    if (mFrames[i]) {
      mFrames[i]->SetRender2D(0);
      mFrames[i]->GetMesh()->SetAllSmooth(0);
    }
  }
  mPhase = 0;
  LoadTransformForMesh();
  return effect::kOk;
}

void CROAnimModelLoop::Play(int backward) {
  mState = kPlaying;
  const int direction = backward ? -1 : 1;
  if (direction != mDirection) {
    // The pauses follow the direction's sign, so that a reversed loop still plays every
    // frame and waits as long.
    mPause = -mPause, mPauseMin = -mPauseMin, mPauseMax = -mPauseMax;
  }
  mDirection = direction;
}

void CROAnimModelLoop::Pause() { mState = kPaused; }

void CROAnimModelLoop::Stop(int mode) {
  mPhase = 0;
  if (mode == 1 || !mEndless) mState = kStopped;
}

long CROAnimModelLoop::Update(float dt, qvrgame::CMouseCursor* cursor) {
  (void)cursor;
  if (mState != kPlaying || mFrameCount <= 0) return 0;
  mPhase += mSpeed * dt * static_cast<float>(mDirection);
  if (mDirection == 1) {
    if (mPhase > mPause + 1.0f) {
      const float d = mPhase - mPause;
      // Keeps the overshoot so the rhythm does not drift: with a pause of 0.5, a phase of 1.6
      // wraps to 0.1. A long step that spans several cycles still lands within one.
      mPhase = d - std::trunc(d);
      if (mPauseMax > 0.1f) DrawPause();
    }
  } else if (mPause - 1.0f > mPhase) {
    // Mirror of the forward case: with a pause of -0.5, a phase of -1.6 wraps to -0.1.
    const float b = mPause - mPhase;
    mPhase = -(b - std::trunc(b));
    if (mPauseMax > 0.1f) DrawPause();
  }
  return 0;
}

int CROAnimModelLoop::CurrentFrameIndex() const {
  if (mFrameCount <= 0) return -1;
  if ((mPhase < -1.0f || mPhase > 1.0f) && !mRenderPaused) return -1;  // in its pause
  // With mRenderPaused set, the pause holds the frame at the end of the cycle.
  const float phase = std::clamp(mPhase, -1.0f, 1.0f);
  // Slightly under the count, so that a phase of exactly 1 stays on the last frame: with 10
  // frames, 9.999 truncates to 9. Backwards, phase 0 gives slot 9 and phase -1 gives slot 0.
  const float m = static_cast<float>(mFrameCount) - 0.001f;
  const int index = static_cast<int>(mDirection != -1 ? phase * m : (phase + 1.0f) * m);
  // A phase left over from the other direction would point outside the frames.
  return std::clamp(index, 0, mFrameCount - 1);
}

long CROAnimModelLoop::Render() {
  if (!mRenderSystem) return 0;
  const int index = CurrentFrameIndex();
  if (index < 0 || !mFrames[index]) return 0;
  GetTempMatrix();  // hands a changed place on to the frames
  qvrgame::CStaticObject3D* frame = mFrames[index].get();
  if (!mOverlay) {
    frame->Render();
  } else {
    const float alpha = frame->GetAlpha() * mOverlayAlpha;
    frame->RenderAsOverlay(alpha);
    frame->RenderAsOverlay(alpha);
  }
  return 0;
}

long CROAnimModelLoop::Release(int flags) {
  (void)flags;
  // mFrameCount keeps its value, so code that walks the slots must go on testing for null.
  for (auto& frame : mFrames) frame.reset();
  return 0;
}

int CROAnimModelLoop::Load(unsigned long flags) {
  effect::LoadEach(mFrames, flags);
  return 1;
}

int CROAnimModelLoop::UnLoad(unsigned long flags) {
  effect::UnLoadEach(mFrames, flags);
  return 1;
}

void CROAnimModelLoop::LoadTransformForMesh() {
  // The frames are drawn relative to the loop, which sits where the first frame's model
  // file places it.
  const qvrmath::Mat4<float> identity = qvrmath::Mat4Identity<float>();
  qvrgame::CStaticObject3D* first = nullptr;
  for (const auto& frame : mFrames) {
    if (!frame) continue;
    frame->SetLocationMatrix3D(identity);
    if (!first) first = frame.get();
  }
  if (!first) return;
  SetLocationMatrix3D(first->GetMesh()->GetTransform());
  // Must follow the new location, as this passes the resulting matrix to the frames.
  UpdateTempMatrix();
}

void CROAnimModelLoop::SetAlpha(float alpha) {
  mAlpha = alpha;
  for (const auto& frame : mFrames) {
    if (frame) frame->GetMesh()->SetAlphaAll(alpha);
  }
}

void CROAnimModelLoop::UpdateTempMatrix() {
  // The base call comes first because mTempMatrix has to be current before the frames are placed
  // by it.
  qvrgame::CBaseGeometryObject::UpdateTempMatrix();
  effect::PlaceEach(mFrames, mTempMatrix);
}

void CROAnimModelLoop::GetModelNames(std::vector<std::wstring>& names) {
  names.clear();
  for (int i = 0; i < mFrameCount; ++i) {
    // Gaps are skipped, so a position in the list need not match a slot number.
    if (mFrames[i]) names.emplace_back(mFrames[i]->GetMesh()->GetNameModel());
  }
}

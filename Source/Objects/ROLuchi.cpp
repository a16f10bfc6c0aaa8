/*
 * Draws one model whose opacity drifts at random, with an overlay pass that drifts separately.
 * LoadEffect reads a time range and an alpha range for each of the two and builds an SDrift track
 * from them. Update advances both tracks and stores their values, and Render multiplies these by
 * the object's own alpha.
 */
#include "Objects/ROLuchi.h"

#include <tinyxml.h>

#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/StaticObject3D.h"
#include "GameHelpers.h"
#include "Objects/EffectObject.h"
#include "Objects/EffectReads.h"
#include "Xml/TinyXmlWide.h"

namespace {

// Drifts that end within one frame: at most this many are passed over in one update.
constexpr int kMaxDriftsPerUpdate = 10;

}  // namespace

// A new drift starts at the value reached so far, so the alpha never jumps here. Target and length
// are picked at random in their ranges: between 0.2 and 0.8, a draw of 0.5 aims at 0.5.
void CROLuchi::SDrift::Next() {
  mFrom = mValue;
  mTo = mValue1 + RandomUnit() * (mValue2 - mValue1);
  mLength = mTime1 + RandomUnit() * (mTime2 - mTime1);
  mElapsed = 0;
}

void CROLuchi::SDrift::Advance(float dt) {
  // A step of 0 changes nothing and does not start the track; a NaN fails the test too.
  if (!(dt > 0.0f)) return;
  if (!mStarted) {
    mStarted = true;
    Next();
  }
  mElapsed += dt;
  // Time beyond the end of a drift carries into the next: a length of 0.5 with 0.7 elapsed lands
  // on the target and begins the next drift at 0.2.
  for (int n = 0; mElapsed >= mLength; ++n) {
    mValue = mTo;
    // With both times 0 each drift has no length and the loop would never end, so after ten of
    // them the remaining time is dropped.
    if (n == kMaxDriftsPerUpdate) {
      mElapsed = 0;
      return;
    }
    const float left = mElapsed - mLength;
    Next();
    mElapsed = left;
  }
  const float t = mLength > 0.0f ? mElapsed / mLength : 1.0f;
  mValue = mFrom + (mTo - mFrom) * t;
}

CROLuchi::CROLuchi(qvrgame::CGameCore* core) : CModelEffect(core, EPlacement::kUnderParent) {}

CROLuchi::~CROLuchi() { Release(0); }

long CROLuchi::LoadEffect(TiXmlElement* element, const std::wstring& modelFile, unsigned long flags,
                  unsigned long flags2) {
  effect::ReadOwnModel(mGameCore, element, modelFile, flags, flags2, mModel);
  const bool time1 = HasAttributeUpper(element, "Time1") || HasAttributeUpper(element, "Time1Overlay");
  const bool time2 = HasAttributeUpper(element, "Time2") || HasAttributeUpper(element, "Time2Overlay");
  // The order decides the overlay's times: Time1 serves both tracks, the default replaces it when
  // neither attribute is given, and Time1Overlay is read last and wins. Time1 of 2 alone gives the
  // overlay 2 as well. Time2 works alike.
  mTime1 = mTime1Overlay = effect::ReadNonNegative(element, "Time1", mTime1);
  mTime2 = mTime2Overlay = effect::ReadNonNegative(element, "Time2", mTime2);
  if (!time1) mTime1Overlay = kDefaultOverlayTime1;
  if (!time2) mTime2Overlay = kDefaultOverlayTime2;
  mAlpha1 = effect::ReadFloat(element, "Alpha1", mAlpha1);
  mAlpha2 = effect::ReadFloat(element, "Alpha2", mAlpha2);
  mAlpha1Overlay = effect::ReadFloat(element, "Alpha1Overlay", mAlpha1Overlay);
  mAlpha2Overlay = effect::ReadFloat(element, "Alpha2Overlay", mAlpha2Overlay);
  mTime1Overlay = effect::ReadNonNegative(element, "Time1Overlay", mTime1Overlay);
  mTime2Overlay = effect::ReadNonNegative(element, "Time2Overlay", mTime2Overlay);
  if ((!time1 || !time2) && (mAlpha1Overlay != 0.0f || mAlpha2Overlay != 0.0f))
    LOG_INFO(L"No overlay time range in %s: the overlay drifts over %g to %g s", effect::SourceName(element).c_str(),
             static_cast<double>(mTime1Overlay), static_cast<double>(mTime2Overlay));
  if (mModel) {
    if (HasAttributeUpper(element, "Material")) {
      effect::ReadMaterial(mRenderSystem, element, *mModel);
      mModel->SetRender2D(0);
    }
    if (HasAttributeUpper(element, "Smooth")) {
      // Coming after the Material block, this value replaces the 0 set there.
      mModel->SetRender2D(AttributeInt(element, "Smooth", 0));
      mModel->GetMesh()->SetAllSmooth(0);
    }
  }
  mOverlay = AttributeInt(element, "Overlay", mOverlay);
  // The tracks copy their ranges, so they are built once all the reading is done.
  mAlphaTrack = SDrift{mTime1, mTime2, mAlpha1, mAlpha2};
  mOverlayTrack = SDrift{mTime1Overlay, mTime2Overlay, mAlpha1Overlay, mAlpha2Overlay};
  // A zero step only copies the tracks' starting values into the alphas that Render uses.
  Update(0, nullptr);
  return effect::kOk;
}

long CROLuchi::Update(float dt, qvrgame::CMouseCursor* cursor) {
  (void)cursor;
  if (!mModel) return 0;
  mAlphaTrack.Advance(dt);
  mOverlayTrack.Advance(dt);
  mBeamAlpha = mAlphaTrack.mValue;
  mOverlayAlpha = mOverlayTrack.mValue;
  return 0;
}

long CROLuchi::Render() {
  if (!mRenderSystem || !mModel) return 0;
  GetTempMatrix();  // hands a changed parent transform on to the model
  // The threshold looks at the drifting value alone, before the object's alpha scales it.
  if (mOverlayAlpha > 0.01f) mModel->RenderAsOverlay(mOverlayAlpha * mObjectAlpha);
  const float b = mObjectAlpha * mBeamAlpha;
  if (mOverlay) {
    mModel->RenderAsOverlay(b);
  } else {
    mModel->SetAlpha(b);
    mModel->Render();
    // The model's alpha is lowered for this draw only and then goes back to 1.
    mModel->SetAlpha(1.0f);
  }
  return 0;
}

void CROLuchi::SetAlpha(float alpha) {
  mObjectAlpha = alpha;
  mAlpha = alpha;
  if (!mOverlay && mModel) mModel->SetAlpha(alpha * mBeamAlpha);
}

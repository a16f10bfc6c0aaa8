/*
 * Draws one mesh at many points, each copy flaring up, holding and dying down on its own clock.
 * LoadEffect reads the shared ranges and makes a sparkle for each point; Update takes each sparkle
 * through its states; Render draws the mesh under each sparkle's matrix. The states are 0 pick a
 * wait, 1 wait, 2 begin, 3 last tenth of begin, 4 center, 5 first tenth of end, 6 rest of end,
 * then 0 again. One Update changes a sparkle's state at most once.
 */
#include "Objects/Blesk.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "GameHelpers.h"
#include "Objects/EffectObject.h"
#include "Objects/EffectReads.h"
#include "Xml/TinyXmlWide.h"

// A range that is not random yields its minimum, so its maximum plays no part.
float CBlesk::SRange::Pick() const { return random ? min + (max - min) * RandomUnit() : min; }

CBlesk::CBlesk(qvrgame::CGameCore* core) : CMeshEffect(core) {}

CBlesk::~CBlesk() { Release(0); }

void CBlesk::Reset() {
  // Each range is listed as minimum, maximum and random flag. These values are also what
  // LoadEffect falls back on for many missing attributes.
  mScale = {1, 1, 0};
  mDeltaTime = {0, 0, 0};
  mPeakAlpha = {1, 1, 0};
  mBeginTime = mCenterTime = mEndTime = {0, 0, 0};
  mBeginSpeed = mCenterSpeed = mEndSpeed = {1, 1, 0};
  mBaseAlpha = 0;
  mBaseScale = 0.1f;
  mAlpha = 1;
}

namespace {

// "MinTime" and "MaxTime" (negative becomes 0), then "MinSpeed" and "MaxSpeed", each pair
// with its maximum raised to its minimum.
template <class Range>
void ReadPhase(const TiXmlElement* e, Range& time, Range& speed) {
  time.min = std::max(AttributeFloat(e, "MinTime", time.min), 0.0f);
  // The order matters, as the maximum is held against the corrected minimum: MinTime 2 with
  // MaxTime 1 gives 2 to 2, which is not random.
  time.max = std::max(std::max(AttributeFloat(e, "MaxTime", time.max), 0.0f), time.min);
  time.random = time.max > time.min;
  speed.min = AttributeFloat(e, "MinSpeed", speed.min);
  speed.max = std::max(AttributeFloat(e, "MaxSpeed", speed.max), speed.min);
  speed.random = speed.max > speed.min;
}

}  // namespace

long CBlesk::LoadEffect(TiXmlElement* element, const std::wstring& modelFile, unsigned long flags,
                        unsigned long flags2) {
  std::wstring name, pointFile;
  if (const auto ended = LoadEntryMesh(element, modelFile, flags, flags2, name, L"Load blesk model.", L" NameModel"))
    return *ended;
  if (!effect::RequiredText(element, "NamePoint", pointFile, L" NamePoint")) return effect::kFail;
  std::vector<qvrmath::Vec3<float>> points;
  {
    qvrcore::CMeshPoint pointMesh;
    const long loaded = HasAttributeUpper(element, "NameModelPoint")
                            ? mRenderSystem->LoadMesh(pointFile.c_str(), &pointMesh,
                                                      AttributeUtf8(element, "NameModelPoint").c_str(), 268435455, 0)
                            : mRenderSystem->LoadMesh(pointFile.c_str(), &pointMesh, 0, 268435455, 0);
    if (loaded < 0) {
      LOG_ERROR(L"Load blesk point model.");
      // Missing points do not fail the load: the effect stays without sparkles and draws nothing.
      return effect::kOk;
    }
    pointMesh.GetListPoint(points);
    pointMesh.Release();
  }
  TiXmlElement* point = effect::RequiredChild(element, "Point");
  if (!point) return effect::kFail;
  mBaseScale = AttributeFloat(point, "BaseScale", mBaseScale);
  // The base scale is settled first, because the minimum is raised to it and the maximum then to
  // the minimum. BaseScale 0.5, MinScale 0.2 and MaxScale 0.3 all end as 0.5.
  if (mBaseScale < 0) mBaseScale = 0.1f;
  if (HasAttributeUpper(point, "MinScale")) {
    float v = AttributeFloat(point, "MinScale", 1);
    if (v <= 0) v = 1;
    mScale.min = std::max(v, mBaseScale);
  }
  if (HasAttributeUpper(point, "MaxScale")) {
    mScale.max = AttributeFloat(point, "MaxScale", 1);
    if (mScale.max <= 0) mScale.max = 1;
  }
  mScale.max = std::max(mScale.max, mScale.min);
  mScale.random = mScale.max > mScale.min;
  mBaseAlpha = std::clamp(AttributeFloat(point, "BaseAlpha", mBaseAlpha), 0.0f, 1.0f);
  if (HasAttributeUpper(point, "MinAlpha"))
    mPeakAlpha.min = std::max(std::clamp(AttributeFloat(point, "MinAlpha", 1), 0.0f, 1.0f), mBaseAlpha);
  mPeakAlpha.max = std::max(AttributeFloat(point, "MaxAlpha", mPeakAlpha.max), 0.0f);
  mPeakAlpha.max = std::max(mPeakAlpha.max, mPeakAlpha.min);
  mPeakAlpha.random = mPeakAlpha.max > mPeakAlpha.min;
  mDeltaTime.min = std::max(AttributeFloat(point, "MinDeltaTime", mDeltaTime.min), 0.0f);
  mDeltaTime.max = AttributeFloat(point, "MaxDeltaTime", mDeltaTime.max);
  // A negative maximum wait becomes 1, while a negative minimum becomes 0.
  if (mDeltaTime.max < 0) mDeltaTime.max = 1;
  mDeltaTime.max = std::max(mDeltaTime.max, mDeltaTime.min);
  mDeltaTime.random = mDeltaTime.max > mDeltaTime.min;

  TiXmlElement* begin = effect::RequiredChild(element, "Begin");
  if (!begin) return effect::kFail;
  mBeginScale = AttributeInt(begin, "Scale", mBeginScale);
  ReadPhase(begin, mBeginTime, mBeginSpeed);
  TiXmlElement* center = effect::RequiredChild(element, "Center");
  if (!center) return effect::kFail;
  ReadPhase(center, mCenterTime, mCenterSpeed);
  TiXmlElement* end = effect::RequiredChild(element, "End");
  if (!end) return effect::kFail;
  mEndScale = AttributeInt(end, "Scale", mEndScale);
  ReadPhase(end, mEndTime, mEndSpeed);

  if (points.size() > kMaxSparkles) {
    LOG_WARNING(L"%s: glints %s on %zu points; the first %zu are used", effect::SourceName(element).c_str(), name.c_str(),
                points.size(), kMaxSparkles);
    points.resize(kMaxSparkles);
  }
  // Only X and Z come from the points; the height is that of the glint mesh, so all sparkles lie
  // on one level.
  const float meshY = mMesh.GetTransform()(3, 1);
  const size_t n = points.size();
  mSparkles.assign(n, SBleskSparkle());
  for (size_t i = 0; i < n; ++i) {
    SBleskSparkle& s = mSparkles[i];
    // With a fixed wait the first flares are spread evenly over it: four points and a wait of 2
    // start after 0, 0.5, 1 and 1.5. Later waits last the full 2.
    if (!mDeltaTime.random) {
      s.mState = 1;
      s.mDuration = static_cast<float>(i) * mDeltaTime.min / static_cast<float>(n);
    }
    s.mAlphaNow = mBaseAlpha;
    s.mLocal(3, 0) = points[i].x, s.mLocal(3, 1) = meshY, s.mLocal(3, 2) = points[i].z;
    s.mWorld = s.mLocal;
    s.mSpin(0, 0) = s.mSpin(2, 2) = mBaseScale;
  }
  // Gives the sparkles their world matrices at once, so they can be drawn before the first Update.
  UpdateTempMatrix();
  return effect::kOk;
}

void CBlesk::Place(SBleskSparkle& s) {
  // Spin and scale come first, about the mesh's own origin, then the move to the point, then the
  // effect's world. In another order a sparkle would circle the effect's origin instead of turning
  // in place.
  s.mWorld = qvrmath::Mat4Multiply(qvrmath::Mat4Multiply(s.mSpin, s.mLocal), mWorld);
}

void CBlesk::UpdateTempMatrix() {
  qvrgame::CBaseGeometryObject::UpdateTempMatrix();
  // When the effect moves, waiting sparkles must follow too, as Update does not place them.
  for (SBleskSparkle& s : mSparkles) Place(s);
}

long CBlesk::Update(float dt, qvrgame::CMouseCursor* cursor) {
  (void)cursor;
  GetTempMatrix();
  const auto lerp = [](SBleskSparkle& s) {
    // A phase of zero length counts as finished, which also avoids a division by zero.
    const float u = s.mDuration > 0 ? s.mTime / s.mDuration : 1.0f;
    s.mAlphaNow = u * s.mAlphaTo + (1 - u) * s.mAlphaFrom;
    s.mScaleNow = u * s.mScaleTo + (1 - u) * s.mScaleFrom;
  };
  for (SBleskSparkle& s : mSparkles) {
    switch (s.mState) {
      case 0:
        s.mDuration = mDeltaTime.Pick();
        s.mState = 1;
        s.mTime = 0;
        // Leaves the switch and the loop body: a waiting sparkle neither spins nor scales.
        continue;
      case 1:
        s.mTime += dt;
        if (s.mTime >= s.mDuration) {
          s.mTime = 0;
          s.mState = 2;
          s.mAlphaFrom = s.mAlphaNow = mBaseAlpha;
          s.mAlphaTo = mPeakAlpha.Pick();
          s.mSpeedNow = mBeginSpeed.Pick();
          // The sign of Scale sets the direction: above 0 it grows from the base scale to a picked
          // one, below 0 it shrinks from a picked one to the base, and 0 keeps the base.
          if (mBeginScale > 0) {
            s.mScaleFrom = mBaseScale;
            s.mScaleTo = mScale.Pick();
          } else if (mBeginScale < 0) {
            s.mScaleFrom = mScale.Pick();
            s.mScaleTo = mBaseScale;
          } else {
            s.mScaleFrom = s.mScaleTo = mBaseScale;
          }
          s.mScaleNow = s.mScaleFrom;
          s.mDuration = mBeginTime.Pick();
          s.mSpin = qvrmath::Mat4Identity<float>();
          // Y keeps its scale of 1; only the ground-plane axes are resized.
          s.mSpin(0, 0) = s.mSpin(2, 2) = s.mScaleNow;
          s.mAngle = 0;
          Place(s);
        }
        continue;
      case 2:
        s.mTime += dt;
        if (s.mTime >= 0.9f * s.mDuration) {
          // A long step can jump over the whole last tenth, so the end is tested here as well and
          // leads straight to state 4 with the final alpha and scale.
          if (s.mTime >= s.mDuration) {
            s.mState = 4;
            s.mAlphaNow = s.mAlphaTo;
            s.mScaleNow = s.mScaleTo;
            s.mSpeedNow = mCenterSpeed.Pick();
            s.mDuration = mCenterTime.Pick();
            s.mTime = 0;
            break;
          }
          s.mState = 3;
          s.mSpeedFrom = s.mSpeedNow;
          s.mSpeedTo = mCenterSpeed.Pick();
          // The share of the last tenth already passed: with a duration of 1 and a time of 0.95,
          // it is 1 - 0.05 / 0.1 = 0.5, so the speed lies halfway.
          const float v = 1 - (s.mDuration - s.mTime) / (0.1f * s.mDuration);
          s.mSpeedNow = (1 - v) * s.mSpeedFrom + v * s.mSpeedTo;
        }
        lerp(s);
        break;
      case 3:
        s.mTime += dt;
        if (s.mTime >= s.mDuration) {
          s.mState = 4;
          s.mAlphaNow = s.mAlphaTo;
          s.mSpeedNow = s.mSpeedTo;
          s.mDuration = mCenterTime.Pick();
          s.mTime = 0;
        } else {
          const float u = s.mTime / s.mDuration;
          s.mAlphaNow = (1 - u) * s.mAlphaFrom + u * s.mAlphaTo;
        }
        break;
      case 4:
        s.mTime += dt;
        if (s.mTime >= s.mDuration) {
          s.mState = 5;
          s.mSpeedFrom = s.mSpeedNow;
          s.mSpeedTo = mEndSpeed.Pick();
          // The end starts from the alpha, scale and speed in use, so nothing jumps when the hold
          // is over.
          s.mAlphaFrom = s.mAlphaNow;
          s.mAlphaTo = mBaseAlpha;
          s.mScaleFrom = s.mScaleTo = s.mScaleNow;
          // An End Scale of 0 matches neither test and keeps the size while the alpha falls.
          if (mEndScale > 0) s.mScaleTo = mScale.Pick();
          if (mEndScale < 0) s.mScaleTo = mBaseScale;
          s.mDuration = mEndTime.Pick();
          s.mTime = 0;
        }
        break;
      case 5:
        s.mTime += dt;
        // The speed turns to the end speed within the first tenth: with a duration of 2 that is
        // the first 0.2, and at 0.1 the two speeds mix in equal parts.
        if (s.mTime < 0.1f * s.mDuration) {
          const float v = s.mTime / (0.1f * s.mDuration);
          s.mSpeedNow = (1 - v) * s.mSpeedFrom + v * s.mSpeedTo;
          lerp(s);
        } else if (s.mTime >= s.mDuration) {
          // Back to state 0, which picks a new wait in the next Update.
          s.mState = 0;
          s.mAlphaNow = mBaseAlpha;
          s.mScaleNow = s.mScaleTo;
        } else {
          s.mState = 6;
          s.mSpeedNow = s.mSpeedTo;
          lerp(s);
        }
        break;
      // State 6, the rest of the end: the speed is constant, and only alpha and scale still move.
      default:
        s.mTime += dt;
        if (s.mTime >= s.mDuration) {
          s.mState = 0;
          s.mAlphaNow = mBaseAlpha;
          s.mScaleNow = s.mScaleTo;
        } else {
          lerp(s);
        }
        break;
    }
    // Flaring, holding or dying down: spin and scale.
    s.mAngle = std::fmod(s.mAngle + dt * s.mSpeedNow, 6.2831855f);
    s.mSpin = qvrmath::Mat4RotationY(s.mAngle);
    // Scales rows 0 and 2 of the fresh rotation; row 1, the height, is left alone.
    for (int c = 0; c < 3; ++c) s.mSpin(0, c) *= s.mScaleNow, s.mSpin(2, c) *= s.mScaleNow;
    Place(s);
  }
  return 0;
}

long CBlesk::Render() {
  if (!mRenderSystem || mMesh.Empty()) return 0;
  GetTempMatrix();
  // One mesh under many worlds: its draw state is made once for all of them.
  qvrcore::CMeshRun run(*mRenderSystem);
  for (SBleskSparkle& s : mSparkles) {
    float alpha;
    // A sparkle in state 0 shows the base alpha, and is skipped when that is 0, as it would be
    // invisible.
    if (s.mState != 0) {
      alpha = s.mAlphaNow * mAlpha;
    } else {
      if (mBaseAlpha == 0) continue;
      alpha = mBaseAlpha * mAlpha;
    }
    // The sparkles share one mesh, so the alpha has to be set again before each draw.
    mMesh.SetAlphaAll(alpha);
    run.Draw(&mMesh, s.mWorld, false);
  }
  return 0;
}

long CBlesk::Release(int flags) {
  mMesh.Release(flags);
  mSparkles.clear();
  // Also puts mAlpha back to 1, so a fade set earlier does not carry over to the next load.
  Reset();
  return 0;
}

// Kept as a factor and multiplied into each sparkle's own alpha in Render: 0.5 here and 0.8 there
// draw at 0.4.
void CBlesk::SetAlpha(float alpha) { mAlpha = alpha; }

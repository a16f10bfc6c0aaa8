/*
 * Drives a mesh whose alpha switches between a lit and a dark level on a timer. LoadEffect reads
 * the levels and times and sets the starting state; Update then runs mPhaseClock up to mPhaseTime
 * and moves mState on, either by a jump, which a fade may soften, or through a transition state
 * with its own length. The current level is kept in mLampAlpha, and ApplyAlpha multiplies it by
 * the object's mAlpha and writes the product to the mesh that Render draws. Release puts the
 * fields back to the values LoadEffect takes as defaults.
 */
#include "Objects/Lampa.h"

#include <tinyxml.h>

#include <algorithm>

#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "GameHelpers.h"
#include "Objects/EffectObject.h"
#include "Objects/EffectReads.h"
#include "Xml/TinyXmlWide.h"

namespace {

// A time of the lamp: a negative one would make the phase loop run backwards for ever.
float ReadTime(const TiXmlElement* element, const char* name, float fallback) {
  const float value = AttributeFloat(element, name, fallback);
  // A NaN fails this comparison too, so it also ends up as 0.
  if (value >= 0) return value;
  LOG_WARNING(L"%s: lamp time %S = %g is negative; 0 is used", effect::SourceName(element).c_str(), name,
              static_cast<double>(value));
  return 0;
}

}  // namespace

CLampa::CLampa(qvrgame::CGameCore* core) : CMeshEffect(core) {}

CLampa::~CLampa() { Release(0); }

void CLampa::Reset() {
  mTimeVis = mTimeUnVis = mMinAlpha = mMaxAlpha = 0;
  mRandTimeVis = mRandTimeUnVis = mRandAlphaVis = mRandAlphaUnVis = 0;
  mTimeAddAlpha = mTimeSubAlpha = mFadeInClock = mFadeOutClock = mFadeInTime = mFadeOutTime = 0;
  mMinTimeVis = mMaxTimeVis = mMinTimeUnVis = mMaxTimeUnVis = 0;
  mTimeVisRange = mTimeUnVisRange = 0;
  mAlphaFrom = mAlphaTo = 0;
  mState = kDark;
  mPhaseTime = mPhaseClock = mLampAlpha = 0;
}

long CLampa::LoadEffect(TiXmlElement* element, const std::wstring& modelFile, unsigned long flags,
                        unsigned long flags2) {
  std::wstring name;
  if (const auto ended = LoadEntryMesh(element, modelFile, flags, flags2, name, L"Load lampa model.", L" NameModel"))
    return *ended;
  const int visible = AttributeInt(element, "TVisible", mState);
  // In the file 1 means lit, while in EState it is kLightingUp, so it has to be mapped before it
  // is used as a state.
  mState = visible == 1 ? kLit : visible;
  if (mState < kDark || mState > kDimming) mState = kDark;  // an unknown state would never change
  mTimeVis = ReadTime(element, "TimeVis", mTimeVis);
  mTimeUnVis = ReadTime(element, "TimeUnVis", mTimeUnVis);
  mRandTimeVis = AttributeInt(element, "fRandTVis", mRandTimeVis);
  mRandTimeUnVis = AttributeInt(element, "fRandTUnVis", mRandTimeUnVis);
  mMinAlpha = AttributeFloat(element, "MinAlpha", mMinAlpha);
  mMaxAlpha = AttributeFloat(element, "MaxAlpha", mMaxAlpha);
  mRandAlphaVis = AttributeInt(element, "fRandAlphaV", mRandAlphaVis);
  mRandAlphaUnVis = AttributeInt(element, "fRandAlphaUnV", mRandAlphaUnVis);
  // Starts the lamp part of the way into its first phase: lit, with TimeVis 4 and TempTime 1, it
  // first changes after 3 seconds.
  mPhaseClock = ReadTime(element, "TempTime", mPhaseClock);
  mMinTimeVis = std::max(AttributeFloat(element, "MinTimeVis", mMinTimeVis), 0.0f);
  if (HasAttributeUpper(element, "MaxTimeVis")) {
    // The maximum is lifted to the minimum, and the range flag is set only when the two differ: a
    // minimum of 3 with a maximum of 2 gives a fixed transition of 3 seconds.
    mMaxTimeVis = std::max({AttributeFloat(element, "MaxTimeVis", 0), 0.0f, mMinTimeVis});
    mTimeVisRange = mMaxTimeVis > mMinTimeVis;
  }
  mMinTimeUnVis = std::max(AttributeFloat(element, "MinTimeUnVis", mMinTimeUnVis), 0.0f);
  if (HasAttributeUpper(element, "MaxTimeUnVis")) {
    mMaxTimeUnVis = std::max({AttributeFloat(element, "MaxTimeUnVis", 0), 0.0f, mMinTimeUnVis});
    mTimeUnVisRange = mMaxTimeUnVis > mMinTimeUnVis;
  }
  mTimeAddAlpha = std::max(AttributeFloat(element, "TimeAddAlpha", mTimeAddAlpha), 0.0f);
  mTimeSubAlpha = std::max(AttributeFloat(element, "TimeSubAlpha", mTimeSubAlpha), 0.0f);
  if (HasAttributeUpper(element, "RenderName")) {
    const std::wstring setting = AttributeUtf8(element, "RenderName");
    mMesh.SetRenderSeting(0, mRenderSystem->GetRenderSetingID(setting.c_str()));
  }
  if (mState == kLit) {
    mLampAlpha = mMaxAlpha;
    mPhaseTime = mTimeVis;
  } else {
    mLampAlpha = mMinAlpha;
    mPhaseTime = mTimeUnVis;
  }
  // Update returns early when both times are 0, so the starting level has to reach the mesh here.
  ApplyAlpha();
  SetLocationMatrix3D(mMesh.GetTransform());
  return effect::kOk;
}

void CLampa::ApplyAlpha() { mMesh.SetAlphaAll(mAlpha * mLampAlpha); }

// With their random flags on, this and DarkLevel draw from the same span, so neither level is
// bound to be the brighter one.
float CLampa::LitLevel() { return mRandAlphaVis ? mMinAlpha + (mMaxAlpha - mMinAlpha) * RandomUnit() : mMaxAlpha; }
float CLampa::DarkLevel() {
  return mRandAlphaUnVis ? mMinAlpha + (mMaxAlpha - mMinAlpha) * RandomUnit() : mMinAlpha;
}

long CLampa::Update(float dt, qvrgame::CMouseCursor* cursor) {
  (void)cursor;
  if (mTimeVis == 0 && mTimeUnVis == 0) return 0;
  mPhaseClock += dt;
  mFadeInClock += dt;
  mFadeOutClock += dt;
  // A phase that ends hands its leftover time to the next. With fixed times of 1 dark and 2 lit
  // and no transitions, an update of 2.5 from the start of the dark phase leaves 1.5, which is
  // below 2, so the lamp stays lit. Because the test is <=, a phase of length 0 is passed within
  // the same update.
  for (int changes = 0; mPhaseTime <= mPhaseClock; ++changes) {
    if (changes == kMaxPhaseChanges) {
      mPhaseClock = 0;
      break;
    }
    // The old length must come off the clock before the switch replaces mPhaseTime.
    mPhaseClock -= mPhaseTime;
    switch (mState) {
      case kDark:
        if (mMinTimeVis != 0 || mTimeVisRange) {
          mState = kLightingUp;
          mAlphaFrom = mLampAlpha;
          mAlphaTo = LitLevel();
          mPhaseTime = mTimeVisRange ? mMinTimeVis + (mMaxTimeVis - mMinTimeVis) * RandomUnit() : mMinTimeVis;
        } else {
          mState = kLit;
          mPhaseTime = mRandTimeVis ? RandomUnit() * mTimeVis : mTimeVis;
          // The old level is saved before mLampAlpha is overwritten, since the fade starts from
          // it.
          mAlphaFrom = mLampAlpha;
          mLampAlpha = mAlphaTo = LitLevel();
          if (mTimeAddAlpha > 0) {
            // The fade is cut to the phase length so that it can finish before the lamp goes dark.
            // A random phase of 0 makes the fade time 0, which the check ahead of the division
            // below leaves out.
            mFadeInTime = std::min(mTimeAddAlpha, mPhaseTime);
            mFadeInClock = 0;
          }
        }
        break;
      case kLightingUp:
        // Blending usually stops a little short of the target, so the end of the transition sets
        // it exactly.
        mLampAlpha = mAlphaTo;
        mPhaseTime = mRandTimeVis ? RandomUnit() * mTimeVis : mTimeVis;
        mState = kLit;
        break;
      case kLit:
        if (mMinTimeUnVis != 0 || mTimeUnVisRange) {
          mState = kDimming;
          mAlphaFrom = mLampAlpha;
          mAlphaTo = DarkLevel();
          mPhaseTime =
              mTimeUnVisRange ? mMinTimeUnVis + (mMaxTimeUnVis - mMinTimeUnVis) * RandomUnit() : mMinTimeUnVis;
        } else {
          mState = kDark;
          mAlphaFrom = mLampAlpha;
          mPhaseTime = mRandTimeUnVis ? RandomUnit() * mTimeUnVis : mTimeUnVis;
          mLampAlpha = mAlphaTo = DarkLevel();
          if (mTimeSubAlpha > 0) {
            mFadeOutTime = std::min(mTimeSubAlpha, mPhaseTime);
            mFadeOutClock = 0;
          }
        }
        break;
      default:  // dimming ends
        mLampAlpha = mAlphaTo;
        mPhaseTime = mRandTimeUnVis ? RandomUnit() * mTimeUnVis : mTimeUnVis;
        mState = kDark;
        break;
    }
    ApplyAlpha();
  }
  // -1 means that nothing is blending. The fade clocks run on after a fade ends, and the cap of 1
  // then holds the level at mAlphaTo.
  float u = -1;
  if (mState == kDark && mFadeOutTime > 0) u = std::min(mFadeOutClock / mFadeOutTime, 1.0f);
  if (mState == kLit && mFadeInTime > 0) u = std::min(mFadeInClock / mFadeInTime, 1.0f);
  if ((mState == kLightingUp || mState == kDimming) && mPhaseTime > 0) u = std::min(mPhaseClock / mPhaseTime, 1.0f);
  if (u >= 0) {
    // From 0.2 to 1 over 2 seconds, a clock of 0.5 gives u = 0.25 and a level of 0.2 * 0.75 + 0.25
    // * 1 = 0.4.
    mLampAlpha = mAlphaFrom * (1 - u) + u * mAlphaTo;
    ApplyAlpha();
  }
  return 0;
}

long CLampa::Render() {
  if (!mRenderSystem) return 0;
  if (mRender2D)
    mRenderSystem->SetTransform3DWorld2D(GetTempMatrix(), 1);
  else
    mRenderSystem->SetTransform(qvrcore::kTransformWorld, GetTempMatrix());
  mRenderSystem->RenderMesh(&mMesh, 0, 1);
  return 0;
}

void CLampa::SetAlpha(float alpha) {
  // mLampAlpha is left alone, so repeated calls do not compound.
  mAlpha = alpha;
  ApplyAlpha();
}

void CLampa::SetRender2D(int on) {
  mMesh.SetAllSmooth(on != 0);
  mRender2D = on != 0;
}

void CLampa::LoadTransformForMesh() {
  qvrgame::CBaseGeometryObject::LoadTransformForMesh();
  if (!mMesh.Empty()) SetLocationMatrix3D(mMesh.GetTransform());
}

long CLampa::Release(int flags) {
  mMesh.Release(flags);
  Reset();
  return qvrgame::CBaseGeometryObject::Release(flags);
}

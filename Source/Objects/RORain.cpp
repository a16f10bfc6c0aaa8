/*
 * Spawns rain drops on a clock and leaves their movement and drawing to a PointsSystem. LoadEffect
 * fills the parameters and works out the capacity, and MakePoints builds the system from them,
 * either at once or later through Load. Update swings the wind, spawns the drops that are due and
 * then moves them all. mPoints may be null, before loading or after Release, and each user of it
 * checks for that.
 */
#include "Objects/RORain.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

#include "qvrlog/Log.h"
#include "qvrgame/GameCore.h"
#include "GameHelpers.h"
#include "Objects/EffectObject.h"
#include "Objects/EffectReads.h"
#include "Xml/TinyXmlWide.h"

namespace {
constexpr size_t kMaxTexture = 99;  // the limit the animation file's paths keep
}

CRORain::CRORain(qvrgame::CGameCore* core) : CEffectObject(core) {}

CRORain::~CRORain() { Release(0); }

long CRORain::LoadEffect(TiXmlElement* element, const std::wstring& modelFile, unsigned long flags,
                         unsigned long flags2) {
  (void)modelFile, (void)flags2;
  if (HasAttributeUpper(element, "Texture")) {
    const std::wstring texture = AttributeUtf8(element, "Texture");
    if (texture.size() > kMaxTexture)
      LOG_WARNING(L"%s: a rain texture name longer than %zu characters is not used", effect::SourceName(element).c_str(),
                  kMaxTexture);
    else
      mParams.SetTexture(texture.c_str());
  }
  mParams.life = AttributeFloat(element, "T", mParams.life);
  // The spawn loop waits for the interval: one of 0 or less would never end it.
  mInterval = effect::ReadInterval(element, "dt", mInterval);
  mVzMin = AttributeFloat(element, "VzMin", mVzMin);
  mVzMax = AttributeFloat(element, "VzMax", mVzMax);
  mVxMin = AttributeFloat(element, "VxMin", mVxMin);
  mVxMax = AttributeFloat(element, "VxMax", mVxMax);
  mSize = AttributeFloat(element, "Size", mSize);
  mDropAlpha = AttributeFloat(element, "Alpha", mDropAlpha);
  mXmin = AttributeFloat(element, "Xmin", mXmin);
  mXmax = AttributeFloat(element, "Xmax", mXmax);
  // T and dt as single-precision values and 1.1 in double: T = 1 and dt = 0.1 give 10 drops.
  const double capacity = static_cast<double>(mParams.life) / static_cast<double>(mInterval) * 1.1;
  // The cap comes before the cast, since a double too large for int32_t must not be converted. One
  // above the maximum still shows as over the limit. A capacity that is not a number fails the
  // comparison and becomes 0.
  mParams.capacity = capacity > 0 ? static_cast<int32_t>(std::min<double>(capacity, PointsSystem::kMaxCapacity + 1.0))
                                  : 0;
  // Without this flag bit the drops wait for Load, which builds the system whatever its flags.
  if (flags & 2) MakePoints();
  return effect::kOk;
}

void CRORain::MakePoints() {
  // The old system is freed before the new one is built, and the drops in flight go with it.
  mPoints.reset();
  mPoints = MakePointsSystem(mRenderSystem, mParams);
  if (mPoints) mPoints->SetWorldMatrix3D(mWorld);
}

long CRORain::Update(float dt, qvrgame::CMouseCursor* cursor) {
  (void)cursor;
  // 0.1 per second takes the phase from 0 to 1 in ten seconds.
  mWindPhase += dt * 0.1f;
  if (mWindPhase > 1) mWindPhase -= 1;
  if (!mPoints) return 0;
  mSpawnClock += dt;
  int spawned = 0;
  // Several drops can fall due in one update: a clock of 0.25 with an interval of 0.1 spawns two
  // and keeps 0.05.
  while (mSpawnClock > mInterval) {
    mSpawnClock -= mInterval;
    // More drops than the system holds would only be dropped: the rest of the clock goes.
    if (++spawned > mPoints->GetCapacity()) {
      mSpawnClock = 0;
      break;
    }
    // Dividing by 32767 scales the random number to the range from mXmin to mXmax.
    const float x = static_cast<float>(Random15()) * (mXmax - mXmin) / 32767.0f + mXmin;
    const float vz = static_cast<float>(Random15()) * (mVzMax - mVzMin) / 32767.0f + mVzMin;
    const float s = std::sin(mWindPhase * 2.0f * 3.1415927f);
    // The sine is mapped to 0..1 across the side speed range, then drops are drawn toward x = 0.
    // With the defaults and a sine of 0 the base is 125; a drop at x = 650 gets 40.5 and one at
    // -650 gets 209.5.
    const float vx = (mVxMax - mVxMin) * ((s + 1.0f) * 0.5f) + mVxMin - 0.13f * x;
    const int before = mPoints->GetCount();
    mPoints->AddPoint(x, 0, 512, vx, 0, vz, 0, 0);
    // An unchanged count means the drop was not taken; Newest would then be an older drop, and the
    // lines below would overwrite it.
    if (mPoints->GetCount() == before) continue;
    SPoint& p = mPoints->Newest();
    p.width = mSize;
    p.height = 2.0f * mSize;
    // Only the alpha byte, the top one, is set; the colour bytes stay 0.
    p.colour = effect::ChannelByte(mAlpha * mDropAlpha) << 24;
    qvrmath::Vec3<float> d{vx, 0, vz};
    // The streak points along the drop's starting velocity, with the length taken out.
    d.Normalize();
    p.direction[0] = d.x, p.direction[1] = d.y, p.direction[2] = d.z;
  }
  // Runs after the spawning, so new drops move in this update as well.
  mPoints->UpdatePoints(dt);
  return 0;
}

long CRORain::Render() {
  GetTempMatrix();  // hands a changed parent transform on to the drops
  if (mPoints) mPoints->Render();
  return 0;
}

void CRORain::UpdateTempMatrix() {
  qvrgame::CBaseGeometryObject::UpdateTempMatrix();
  if (mPoints) mPoints->SetWorldMatrix3D(mWorld);
}

int CRORain::Load(unsigned long flags) {
  (void)flags;
  MakePoints();
  return 1;
}

int CRORain::UnLoad(unsigned long flags) {
  (void)flags;
  return 1;
}

long CRORain::Release(int flags) {
  (void)flags;
  mPoints.reset();
  return 0;
}

// Drops already falling keep their colour.
void CRORain::SetAlpha(float alpha) { mAlpha = alpha; }

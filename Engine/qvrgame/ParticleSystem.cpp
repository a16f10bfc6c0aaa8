/*
 * Simulates particles for a set of emitters and draws them as screen-facing squares. All emitters
 * share one pool, in which each owns a contiguous slice of mSize places starting at mFirst, with
 * its mLive living particles packed at the front; mVertices mirrors the pool with four vertices
 * per place. Init sizes both arrays, AddEmiter hands out slices, Update moves, kills and spawns
 * particles and then writes their vertices, and Render only submits what Update wrote. A change of
 * transform or alpha therefore shows after the next Update.
 */
#include "qvrgame/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "qvrlog/Log.h"
#include "qvrcore/Random.h"
#include "qvrgame/GameCore.h"
#include "Xml/TinyXmlWide.h"

namespace qvrgame {

namespace {

constexpr float kPi = 3.14159265f;

// Both ends are reachable: 0 gives 0.0 and 32767 gives 1.0.
float RandomUnit() { return static_cast<float>(qvrcore::Random15()) / 32767.0f; }

inline float Channel(uint32_t colour, int shift) {
  return static_cast<float>((colour >> shift) & 0xFFu);
}

}  // namespace

// Without a core there is no renderer and no preset manager; the simulation code copes with a null
// mRender, and Presets asks the core again when mPresets is null.
CParticleSystem::CParticleSystem(CGameCore* core) : CBaseGeometryObject(core) {
  if (core) {
    mRender = core->GetRender();
    mPresets = core->GetParticleStateManager();
  }
}

CParticleSystem::~CParticleSystem() = default;

const CParticleStateManager* CParticleSystem::Presets() const {
  if (mPresets) return mPresets;
  return mGameCore ? mGameCore->GetParticleStateManager() : nullptr;
}

// Drops all emitters, since their slices refer to the old pool. Capacity 0 selects the default; a
// value out of range fails before anything is changed.
long CParticleSystem::Init(int capacity) {
  if (capacity < 0 || capacity > kMaxCapacity) {
    LOG_ERROR(L"Particle system: capacity %d is out of range.", capacity);
    return -1;
  }
  if (capacity == 0) capacity = kDefaultCapacity;
  mEmiters.clear();
  mPool.assign(static_cast<size_t>(capacity), SParticle{});
  mVertices.assign(static_cast<size_t>(capacity) * 4, qvrcore::SVertexXYZDiffuseTex1{});
  mCapacity = capacity;
  mUsed = 0;
  mFullLogged = false;
  return 0;
}

// A failing emitter does not stop the others: they are still added, and the result is -1 at the
// end. State 1 starts an emitter at once; any other value leaves it off.
long CParticleSystem::Load(TiXmlElement* properties, const wchar_t*, unsigned long,
                           unsigned long) {
  if (!properties) {
    LOG_ERROR(L"Particle system: no Properties to load from.");
    return -1;
  }
  const int capacity = AttributeInt(properties, "Capacity", 0);
  if (Init(capacity) < 0) return -1;
  long result = 0;
  for (const TiXmlElement* e = IterateChildrenElementUpper(properties, "Emiter", nullptr); e;
       e = IterateChildrenElementUpper(properties, "Emiter", e)) {
    CBaseParamInitEmiter params;
    params.mParticleName = AttributeUtf8(e, "Name");
    params.mPosition = qvrmath::Vec3<float>(AttributeFloat(e, "X", 0.0f),
                                            AttributeFloat(e, "Y", 0.0f),
                                            AttributeFloat(e, "Z", 0.0f));
    params.mArea = qvrmath::Rect2<float>(AttributeFloat(e, "Left", 0.0f),
                                         AttributeFloat(e, "Top", 0.0f),
                                         AttributeFloat(e, "Right", 0.0f),
                                         AttributeFloat(e, "Bottom", 0.0f));
    const int state = AttributeInt(e, "State", 0);
    if (AddEmiter(params, state == 1 ? 1.0f : 0.0f) < 0) result = -1;
  }
  return result;
}

// The pointer goes into mEmiters, so adding or removing an emitter can invalidate it. Callers
// outside keep the id instead.
CParticleSystem::SEmiter* CParticleSystem::FindEmiter(int id) {
  for (SEmiter& e : mEmiters)
    if (e.mId == id) return &e;
  return nullptr;
}

const CParticleSystem::SEmiter* CParticleSystem::FindEmiter(int id) const {
  for (const SEmiter& e : mEmiters)
    if (e.mId == id) return &e;
  return nullptr;
}

bool CParticleSystem::HasEmiter(int id) const { return FindEmiter(id) != nullptr; }

int CParticleSystem::AddEmiter(const CBaseParamInitEmiter& params, float strength) {
  const CParticleStateManager* presets = Presets();
  const SEmiterPreset* preset = presets ? presets->Find(params.mParticleName) : nullptr;
  if (!preset) {
    LOG_ERROR(L"Particle system: no emiter preset %s.", params.mParticleName.c_str());
    return -1;
  }
  SEmiter e;
  // Ids keep counting up, even after RemoveAllEmiters, so an old id does not come to mean a newer
  // emitter.
  e.mId = mNextId++;
  // The preset is copied, so the overrides below stay with this emitter and later changes in the
  // manager do not reach it.
  e.mPreset = *preset;
  if (!params.mTextureName.empty()) e.mPreset.mTexture = params.mTextureName;
  if (!params.mRenderSettingName.empty()) e.mPreset.mRenderSeting = params.mRenderSettingName;
  e.mPosition = params.mPosition;
  // Sorts the edges, so an area given with left and right or top and bottom swapped still works.
  e.mLeft = std::min(params.mArea.left, params.mArea.right);
  e.mRight = std::max(params.mArea.left, params.mArea.right);
  e.mTop = std::min(params.mArea.top, params.mArea.bottom);
  e.mBottom = std::max(params.mArea.top, params.mArea.bottom);
  // The emitter's slice: what its preset asks for, as far as the pool still has room.
  e.mFirst = mUsed;
  // With capacity 1000 and 950 places used, a preset asking for 100 gets 50. A full pool gives 0:
  // the emitter still exists and has an id, but Spawn can add nothing to it.
  e.mSize = std::min(e.mPreset.mMax, mCapacity - mUsed);
  if (e.mSize < e.mPreset.mMax && !mFullLogged) {
    // Warns once until Init or RemoveAllEmiters sets the flag back.
    mFullLogged = true;
    LOG_WARNING(L"Particle system: pool of %d is full; emiter %s gets %d particles.", mCapacity,
                e.mPreset.mName.c_str(), e.mSize);
  }
  mUsed += e.mSize;
  if (mRender) {
    e.mSettingId = mRender->GetRenderSetingID(e.mPreset.mRenderSeting.c_str());
    if (!e.mPreset.mTexture.empty() && mRender->GetDevice() &&
        mRender->LoadTexture(e.mPreset.mTexture.c_str(), &e.mTexture) < 0) {
      e.mTexture = qvrcore::CTexture();  // drawn untextured; the load logged the name
    }
  }
  mEmiters.push_back(std::move(e));
  if (strength > 0.0f) Fire(mEmiters.back());
  return mEmiters.back().mId;
}

// Restarts emission from time zero. Particles already alive are kept, and the burst waits for the
// next Update.
void CParticleSystem::Fire(SEmiter& e) {
  e.mOn = true;
  e.mClock = 0;
  e.mCarry = 0;
  e.mPendingBurst = e.mPreset.mBurst;
}

long CParticleSystem::SetEmiterState(int id, int state, int) {
  for (size_t i = 0; i < mEmiters.size(); ++i) {
    SEmiter& e = mEmiters[i];
    if (e.mId != id) continue;
    switch (state) {
      case 0:
        e.mOn = false;
        // Cancels a burst that was requested but not yet spawned. Living particles are left to
        // finish their lives.
        e.mPendingBurst = 0;
        return 0;
      case 1:
        Fire(e);
        return 0;
      case 3:
        // The removal invalidates e and shifts later indices, so the loop must end here.
        RemoveEmiterAt(i);
        return 0;
      default:
        LOG_WARNING(L"Particle system: unknown emiter state %d.", state);
        return -1;
    }
  }
  return -1;
}

void CParticleSystem::RemoveEmiterAt(size_t index) {
  // Later slices move down so the pool stays packed.
  const int size = mEmiters[index].mSize;
  for (size_t j = index + 1; j < mEmiters.size(); ++j) {
    SEmiter& later = mEmiters[j];
    // Only the living part is copied. Source and target may overlap, which std::copy allows here
    // because it works front to back toward lower places; taking the emitters in order keeps a
    // slice from being overwritten before it has moved.
    std::copy(mPool.begin() + later.mFirst, mPool.begin() + later.mFirst + later.mLive,
              mPool.begin() + later.mFirst - size);
    later.mFirst -= size;
  }
  mUsed -= size;
  mEmiters.erase(mEmiters.begin() + static_cast<std::ptrdiff_t>(index));
}

// Applies the loop setting to every emitter. SetEmiterState leaves that setting alone, so a later
// restart by id keeps it.
void CParticleSystem::Play(int loop) {
  for (SEmiter& e : mEmiters) {
    e.mLoop = loop != 0;
    Fire(e);
  }
}

void CParticleSystem::StopAll(int clear) {
  for (SEmiter& e : mEmiters) {
    e.mOn = false;
    e.mPendingBurst = 0;
  }
  if (clear) Clear();
}

// Emitters keep their slices and their on or off state; only the living counts drop to zero.
void CParticleSystem::Clear() {
  for (SEmiter& e : mEmiters) e.mLive = 0;
}

void CParticleSystem::RemoveAllEmiters() {
  mEmiters.clear();
  mUsed = 0;
  mFullLogged = false;
}

int CParticleSystem::GetLiveCount() const {
  int n = 0;
  for (const SEmiter& e : mEmiters) n += e.mLive;
  return n;
}

int CParticleSystem::GetEmiterLiveCount(int id) const {
  const SEmiter* e = FindEmiter(id);
  return e ? e->mLive : -1;
}

bool CParticleSystem::GetEmiterSlice(int id, int* first, int* live) const {
  const SEmiter* e = FindEmiter(id);
  if (!e) return false;
  if (first) *first = e->mFirst;
  if (live) *live = e->mLive;
  return true;
}

// Births beyond the slice's free places are dropped, not saved for later.
void CParticleSystem::Spawn(SEmiter& e, int count) {
  const SEmiterPreset& p = e.mPreset;
  count = std::min(count, e.mSize - e.mLive);
  for (int k = 0; k < count; ++k) {
    SParticle& q = mPool[static_cast<size_t>(e.mFirst + e.mLive++)];
    // The random draws are taken in a fixed order: x, z, angle, speed, life. Reordering them
    // changes the particles that a given random sequence produces.
    q.x = e.mPosition.x + e.mLeft + (e.mRight - e.mLeft) * RandomUnit();
    q.z = e.mPosition.z + e.mTop + (e.mBottom - e.mTop) * RandomUnit();
    // Spread is the full width of the fan: angle 90 with spread 60 gives directions from 60 to 120
    // degrees.
    const float angle = (p.mAngle + p.mSpread * (RandomUnit() - 0.5f)) * (kPi / 180.0f);
    const float speed = p.mSpeed + p.mSpeedSpread * RandomUnit();
    q.vx = std::cos(angle) * speed;
    q.vz = std::sin(angle) * speed;
    q.age = 0;
    q.life = p.mLife + p.mLifeSpread * RandomUnit();
  }
}

long CParticleSystem::Update(float dt, CMouseCursor*) {
  if (!(dt >= 0.0f)) dt = 0.0f;  // NaN or negative: no time passes
  for (SEmiter& e : mEmiters) {
    const SEmiterPreset& p = e.mPreset;
    // Age and move; a dead particle takes the place of the slice's last live one.
    SParticle* slice = mPool.data() + e.mFirst;
    const float gx = p.mGravityX * dt, gz = p.mGravityZ * dt;
    for (int i = 0; i < e.mLive;) {
      SParticle& q = slice[i];
      q.age += dt;
      if (q.age >= q.life) {
        // i is not advanced, because the particle moved into this place has not been aged yet.
        // Order within the slice is not kept.
        q = slice[--e.mLive];
        continue;
      }
      // Velocity changes before position, so the move already includes this step's gravity.
      q.vx += gx;
      q.vz += gz;
      q.x += q.vx * dt;
      q.z += q.vz * dt;
      ++i;
    }
    // Emit.
    if (e.mOn) {
      // Emission follows the movement loop, so newborn particles are first drawn at age 0 at their
      // birth place.
      int born = e.mPendingBurst;
      e.mPendingBurst = 0;
      const bool ended = !e.mLoop && p.mDuration > 0.0f && e.mClock >= p.mDuration;
      if (!ended) {
        float span = dt;
        // Emits only for the part of the step inside the duration: duration 1.0, clock 0.95 and dt
        // 0.1 leave a span of about 0.05.
        if (!e.mLoop && p.mDuration > 0.0f) span = std::min(dt, p.mDuration - e.mClock);
        // The fraction is carried over so that low rates still emit: rate 50 with dt 0.03 gives
        // 1.5, so 1 is born and 0.5 waits; the next step makes 2.0 and 2 are born.
        e.mCarry += p.mRate * span;
        const float whole = std::floor(e.mCarry);
        e.mCarry -= whole;
        // Capped as a float first, because converting a float too large for int is undefined.
        born += static_cast<int>(std::min(whole, static_cast<float>(kMaxEmiterParticles)));
      }
      e.mClock += dt;
      if (!e.mLoop && p.mDuration > 0.0f && e.mClock >= p.mDuration) e.mOn = false;
      Spawn(e, born);
    }
    BuildVertices(e);
  }
  return 0;
}

// Writes four vertices for each living particle at the places matching its slice. Without a
// renderer the centre falls back to that of a 1280 by 960 area.
void CParticleSystem::BuildVertices(const SEmiter& e) {
  const SEmiterPreset& p = e.mPreset;
  const float cx = mRender ? mRender->Get2DWidth() * 0.5f : 640.0f;
  const float cy = mRender ? mRender->Get2DHeight() * 0.5f : 480.0f;
  const float* m = GetTempMatrix().m;
  const float y = e.mPosition.y;
  // Screen x = cx + world x, screen y = cy - world z.
  const float ox = cx + y * m[4] + m[12], oy = cy - (y * m[6] + m[14]);
  // Colour and size are kept as a start and a difference, so each particle needs one multiply and
  // add per channel. mAlpha scales only the alpha channel.
  const float sa = Channel(p.mColorStart, 24) * mAlpha, da = Channel(p.mColorEnd, 24) * mAlpha - sa;
  const float sr = Channel(p.mColorStart, 16), dr = Channel(p.mColorEnd, 16) - sr;
  const float sg = Channel(p.mColorStart, 8), dg = Channel(p.mColorEnd, 8) - sg;
  const float sb = Channel(p.mColorStart, 0), db = Channel(p.mColorEnd, 0) - sb;
  const float s0 = p.mSizeStart * 0.5f, ds = (p.mSizeEnd - p.mSizeStart) * 0.5f;
  const SParticle* slice = mPool.data() + e.mFirst;
  qvrcore::SVertexXYZDiffuseTex1* v = mVertices.data() + static_cast<size_t>(e.mFirst) * 4;
  for (int i = 0; i < e.mLive; ++i, v += 4) {
    const SParticle& q = slice[i];
    // Update removes a particle once its age reaches its life, so t stays below 1.
    const float t = q.age / q.life;
    const float sx = ox + q.x * m[0] + q.z * m[8];
    const float sy = oy - (q.x * m[2] + q.z * m[10]);
    const float h = s0 + ds * t;
    // Channels are cut to whole numbers: alpha from 255 to 0 at t 0.5 is 127.5 and becomes 127.
    const uint32_t colour = (static_cast<uint32_t>(sa + da * t) << 24) |
                            (static_cast<uint32_t>(sr + dr * t) << 16) |
                            (static_cast<uint32_t>(sg + dg * t) << 8) |
                            static_cast<uint32_t>(sb + db * t);
    v[0] = {sx - h, sy - h, 0.0f, colour, 0.0f, 0.0f};
    v[1] = {sx + h, sy - h, 0.0f, colour, 1.0f, 0.0f};
    v[2] = {sx + h, sy + h, 0.0f, colour, 1.0f, 1.0f};
    v[3] = {sx - h, sy + h, 0.0f, colour, 0.0f, 1.0f};
  }
}

// Returns 1 or 0, unlike the other Load, which is negative on failure. One failed texture does not
// stop the rest from loading.
int CParticleSystem::Load(unsigned long flags) {
  int ok = 1;
  for (SEmiter& e : mEmiters)
    if (!e.mTexture.Empty() && e.mTexture.Load(flags) < 0) ok = 0;
  return ok;
}

int CParticleSystem::UnLoad(unsigned long flags) {
  for (SEmiter& e : mEmiters) e.mTexture.UnLoad(flags);
  return 1;
}

// Leaves a capacity of 0, so emitters added before the next Init get empty slices.
long CParticleSystem::Release(int flags) {
  RemoveAllEmiters();
  mPool.clear();
  mVertices.clear();
  mCapacity = 0;
  mUsed = 0;
  return CBaseGeometryObject::Release(flags);
}

long CParticleSystem::Render() {
  if (!mVisible || !mRender) return 0;
  for (const SEmiter& e : mEmiters) {
    if (e.mLive == 0) continue;
    // An emitter whose texture is not loaded is still drawn, with a null texture. Its first vertex
    // is at mFirst * 4, as in BuildVertices.
    mRender->DrawTexturedQuads2D(e.mTexture.IsLoaded() ? &e.mTexture : nullptr, e.mSettingId,
                                 mVertices.data() + static_cast<size_t>(e.mFirst) * 4,
                                 static_cast<size_t>(e.mLive) * 4);
  }
  return 0;
}

}  // namespace qvrgame

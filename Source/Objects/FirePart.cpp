/*
 * Builds a burning effect from a heat-grid fire quad and two point layers, sparks and glow, each
 * optional and skipped when absent. LoadEffect reads the scale, forces and emission values, makes
 * the layers and picks the emitter point. Each Update publishes this fire's scale, advances the
 * quad, then emits and moves the points. The look functions turn a point's life fraction into
 * size, colour and frame. Scale and emission clocks are shared by all fires, so the scale must be
 * set before a look reads it.
 */
#include "Objects/FirePart.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "GameHelpers.h"
#include "Objects/EffectObject.h"
#include "Objects/EffectReads.h"
#include "Objects/Fire.h"
#include "Xml/TinyXmlWide.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr size_t kMaxTexture = 99;  // the parameter record's buffer

// Shared by every fire of the program, as the size functions read the scale of the fire
// being updated.
float gFireScale = 1.0f;
// Every fire adds to and drains these same two clocks, so time left by one fire counts towards the
// next one's emission.
float gSparkClock = 0.0f;
float gGlowClock = 0.0f;

}  // namespace

CFirePart::CFirePart(qvrgame::CGameCore* core) : CEffectObject(core) {}

CFirePart::~CFirePart() { Release(0); }

// Puts the shared state back to its starting values, so a run does not inherit another's leftover
// time.
void CFirePart::ResetSharedClocks() {
  gFireScale = 1.0f;
  gSparkClock = gGlowClock = 0.0f;
}
float CFirePart::SparkClock() { return gSparkClock; }
float CFirePart::GlowClock() { return gGlowClock; }

namespace {

// The sparks' and the glow's looks, functions of a point's life fraction L (inlined into
// their layers' sprite writers).
inline float SparkSizeOf(float L, float scale) { return (40.0f - 20.0f * L) * scale; }

// Green falls through G in three stretches while alpha follows a half sine. At L = 0.5, c is 1 and
// d about 0.515, so green is about 0.366, byte 93.
inline uint32_t SparkColourOf(float L) {
  static constexpr float G[4] = {0.7f, 0.5f, 0.24f, 0.0f};
  // Thirds of the life by multiplying (a point's colour is written every frame).
  constexpr float kPer334 = 1.0f / 0.334f, kPer33 = 1.0f / 0.33f;
  // The upper limit of 2 keeps G[c + 1] inside the four entries.
  const int c = std::clamp(static_cast<int>(L * kPer334 - 0.01f), 0, 2);
  // At L = 1, d slightly exceeds 1 and green drops just below 0; ChannelByte turns that into 0.
  const float d = (L - 0.33f * static_cast<float>(c)) * kPer33;
  const float green = G[c] * (1.0f - d) + G[c + 1] * d;
  return effect::ChannelByte(std::sin(kPi * L)) << 24 | 255u << 16 | effect::ChannelByte(green) << 8;
}

inline int32_t SparkFrameOf(float L) {
  // The clamp keeps the cast within int range. The cast truncates towards zero: L = 0 gives frame
  // 6, L = 0.5 gives 15 and L = 1 gives 25, within the layer's 32 frames.
  const float f = std::clamp(0.001f - 20.0f * L, -1e6f, 1e6f);
  return 6 - static_cast<int32_t>(f);
}

inline float GlowSizeOf(float L, float scale) { return (10.0f - 10.0f * L) * 4.0f * scale; }

inline uint32_t GlowColourOf(float L) {
  // Rises to 0.2 over the first tenth of the life, then falls linearly to 0 at L = 1; the peak is
  // byte 51.
  const float a = 0.2f * (L < 0.1f ? L * 10.0f : 1.0f - (L - 0.1f) * (1.0f / 0.9f));
  return effect::ChannelByte(a) << 24 | 0xFFFFFFu;
}

// The scale is the one of the fire updated last when the sprites are written.
struct SSparkLook {
  static constexpr bool kSize = true, kColour = true, kFrame = true;
  // Read once when the look is constructed, so a look must not outlive a change of fire.
  const float scale = gFireScale;
  float Size(float L) const { return SparkSizeOf(L, scale); }
  static uint32_t Colour(float L) { return SparkColourOf(L); }
  static int32_t Frame(float L) { return SparkFrameOf(L); }
};

struct SGlowLook {
  static constexpr bool kSize = true, kColour = true, kFrame = false;
  const float scale = gFireScale;
  float Size(float L) const { return GlowSizeOf(L, scale); }
  static uint32_t Colour(float L) { return GlowColourOf(L); }
};

}  // namespace

// These take only L, so the scale has to come from the global at the moment of the call.
float CFirePart::SparkSize(float L) { return SparkSizeOf(L, gFireScale); }
uint32_t CFirePart::SparkColour(float L) { return SparkColourOf(L); }
int32_t CFirePart::SparkFrame(float L) { return SparkFrameOf(L); }
float CFirePart::GlowSize(float L) { return GlowSizeOf(L, gFireScale); }
uint32_t CFirePart::GlowColour(float L) { return GlowColourOf(L); }

// Absent offsets and speeds keep the values already in e, but an absent or rejected interval
// becomes defaultDTime. A rejected texture name leaves the earlier one in place.
void CFirePart::ReadEmission(const TiXmlElement* element, SEmission& e, std::wstring& texture, float defaultDTime) {
  if (HasAttributeUpper(element, "Texture")) {
    std::wstring name = AttributeUtf8(element, "Texture");
    if (name.size() > kMaxTexture)
      LOG_WARNING(L"%s: a fire texture name longer than %zu characters is not used", effect::SourceName(element).c_str(),
                  kMaxTexture);
    else
      texture = std::move(name);
  }
  e.dx = AttributeFloat(element, "Dx", e.dx);
  e.dz = AttributeFloat(element, "Dz", e.dz);
  e.dvx = AttributeFloat(element, "DVx", e.dvx);
  e.dvz = AttributeFloat(element, "DVz", e.dvz);
  // An interval of 0 or less would never end the emission loop.
  e.dTime = effect::ReadInterval(element, "DTime", defaultDTime);
}

SPointsSystemParams CFirePart::LayerParams(int capacity, float life, int frames, const std::wstring& texture) const {
  SPointsSystemParams p;
  p.capacity = capacity;
  p.life = life;
  p.acceleration[0] = mForce.x, p.acceleration[1] = mForce.y, p.acceleration[2] = mForce.z;
  p.drag = mKs;
  p.frameCount = frames;
  p.SetTexture(texture.c_str());
  return p;
}

long CFirePart::LoadEffect(TiXmlElement* element, const std::wstring& modelFile, unsigned long flags,
                           unsigned long flags2) {
  (void)flags2;
  mScale = AttributeFloat(element, "Scale", mScale);
  if (TiXmlElement* f = FirstChildElementUpper(element, "Fire")) {
    // The old fire goes first, so its texture is deleted before the new one is created.
    mFire.reset();
    mFire = std::make_unique<CFire>(mGameCore);
    // A fire that fails to load is dropped and the rest still loads; the result stays kOk.
    if (mFire->Load(f, modelFile.c_str(), flags, 0) < 0) mFire.reset();
    if (mFire) mEmitter = mFire->GetCenter();
  }
  if (TiXmlElement* part = FirstChildElementUpper(element, "FirePart")) {
    // Must be read before the layers are made, because LayerParams copies mForce and mKs.
    if (TiXmlElement* force = FirstChildElementUpper(part, "F")) {
      mForce = {AttributeFloat(force, "x", mForce.x), AttributeFloat(force, "y", mForce.y),
                AttributeFloat(force, "z", mForce.z)};
      mKs = AttributeFloat(force, "Ks", mKs);
    }
    if (TiXmlElement* sparks = FirstChildElementUpper(part, "Fire")) {
      ReadEmission(sparks, mSpark, mSparkTexture, 0.1f);
      mSparkParams = LayerParams(kSparkCapacity, 2.0f, 32, mSparkTexture);
      mSparkParams.size = &SparkSize;
      mSparkParams.colour = &SparkColour;
      mSparkParams.frame = &SparkFrame;
      // The writer has the same look inlined, so it must agree with the function pointers set
      // above.
      mSparkParams.writer = &WriteSpritesAs<SSparkLook>;
      mSparks.reset();
      mSparks = MakePointsSystem(mRenderSystem, mSparkParams);
    }
    if (TiXmlElement* glow = FirstChildElementUpper(part, "Overlay")) {
      ReadEmission(glow, mGlowEmission, mGlowTexture, 0.15f);
      SPointsSystemParams p = LayerParams(kGlowCapacity, 1.0f, 1, mGlowTexture);
      p.size = &GlowSize;
      p.colour = &GlowColour;
      p.writer = &WriteSpritesAs<SGlowLook>;
      mGlow.reset();
      mGlow = MakePointsSystem(mRenderSystem, p);
      if (mGlow && mRenderSystem) mGlow->SetRenderSetting(mRenderSystem->GetRenderSetingID(L"MT_PARTICLE_OVERLAY"));
    }
    // Overrides the emitter taken from the fire's centre, but only if both lookups succeed: the
    // box's middle in x, the model's own y and the box's low z edge.
    if (TiXmlElement* pos = FirstChildElementUpper(part, "Pos"); pos && HasAttributeUpper(pos, "NameModel") && mRenderSystem) {
      const std::wstring name = AttributeUtf8(pos, "NameModel");
      const wchar_t* file = modelFile.c_str();
      qvrmath::Mat4<float> m;
      qvrcore::SAABBox box;
      if (mRenderSystem->GetMatrixTransform(m, file, name.c_str()) >= 0 &&
          mRenderSystem->GetAABBox(box, file, name.c_str()) >= 0)
        mEmitter = {m(3, 0) + (box.mMin.x + box.mMax.x) * 0.5f, m(3, 1), m(3, 2) + box.mMin.z};
    }
  }
  // Hands the world matrix to the layers just made.
  UpdateTempMatrix();
  Update(0, nullptr);
  return effect::kOk;
}

void CFirePart::Emit(PointsSystem& points, float& clock, const SEmission& e, bool sparks) {
  const float S = mScale;
  const float ex = mEmitter.x, ey = mEmitter.y, ez = mEmitter.z;
  // However small the interval, no more points than the layer holds come in one frame.
  int emitted = 0;
  // The remainder carries over: a clock of 0.35 with an interval of 0.1 emits three points and
  // leaves 0.05.
  while (clock > e.dTime) {
    clock -= e.dTime;
    if (++emitted > points.GetCapacity()) {
      // Drops the backlog, which would otherwise hit the limit again next frame.
      clock = 0;
      break;
    }
    // The result is unused, but the draw moves the generator on; removing it changes every later
    // value of a seeded run.
    Random15();
    const float r1 = RandomUnit(), r2 = RandomUnit(), r3 = RandomUnit(), r4 = RandomUnit(), r5 = RandomUnit();
    // For draws of 0..1, sparks spread from -0.3 to +1.7 times the scaled dz, the glow evenly from
    // -1 to +1.
    const float z = sparks ? ez - 0.3f * e.dz * S + 2.0f * e.dz * S * r2 : ez - e.dz * S + 2.0f * e.dz * S * r2;
    float spin = 0.8f - 0.4f * r5;
    if (Random15() & 1) spin = -spin;
    const int before = points.GetCount();
    points.AddPoint(ex - e.dx * S + 2.0f * e.dx * S * r1, ey, z, S * (2.0f * e.dvx * r3 - e.dvx), 0, S * e.dvz * r4, 0,
                    spin);
    // Drawn even when no point was added, so the random sequence does not depend on the layer
    // being full.
    const float t = 2.0f * kPi * RandomUnit();
    // Without a grown count, Newest() would not be this point and another's direction would be
    // overwritten.
    if (points.GetCount() > before) {
      SPoint& p = points.Newest();
      p.direction[0] = std::cos(t), p.direction[1] = 0, p.direction[2] = std::sin(t);
    }
  }
}

long CFirePart::Update(float dt, qvrgame::CMouseCursor* cursor) {
  (void)cursor;
  // Comes first because the size functions see only the global.
  gFireScale = mScale;
  if (mFire) mFire->Update(dt * 1.32f, nullptr);
  if (mSparks) {
    gSparkClock += 2.0f * dt;
    Emit(*mSparks, gSparkClock, mSpark, true);
    mSparks->UpdatePoints(dt * 4.42f);
  }
  if (mGlow) {
    gGlowClock += 2.0f * dt;
    Emit(*mGlow, gGlowClock, mGlowEmission, false);
    mGlow->UpdatePoints(2.0f * dt);
  }
  return 0;
}

long CFirePart::Render() {
  GetTempMatrix();  // hands a changed parent transform on to the layers
  if (mSparks) mSparks->Render();
  if (mFire) mFire->Render();
  if (mGlow) mGlow->Render();
  return 0;
}

void CFirePart::SetAlpha(float alpha) {
  // Stored unchecked, whereas CFire ignores an alpha outside 0..1 and keeps its last one.
  mAlpha = alpha;
  if (mFire) mFire->SetAlpha(alpha);
  if (mSparks) mSparks->SetAlpha(alpha);
  if (mGlow) mGlow->SetAlpha(alpha);
}

void CFirePart::LoadTransformForMesh() {
  qvrgame::CBaseGeometryObject::LoadTransformForMesh();
  if (mFire) mFire->LoadTransformForMesh();
}

void CFirePart::UpdateTempMatrix() {
  // The base call comes first, as the layers are given the mWorld it leaves.
  qvrgame::CBaseGeometryObject::UpdateTempMatrix();
  if (mFire) mFire->SetWorldMatrix3D(mWorld);
  if (mSparks) mSparks->SetWorldMatrix3D(mWorld);
  if (mGlow) mGlow->SetWorldMatrix3D(mWorld);
}

// Can be repeated, as the destructor does: resetting an empty pointer does nothing.
long CFirePart::Release(int flags) {
  (void)flags;
  mFire.reset();
  mSparks.reset();
  mGlow.reset();
  return 0;
}

int CFirePart::Load(unsigned long flags) {
  (void)flags;
  return 1;
}

// Frees nothing; the layers stay until Release.
int CFirePart::UnLoad(unsigned long flags) {
  (void)flags;
  return 1;
}

/*
 * Builds clouds as lists of quads in one shared vertex buffer, moves them with the wind and draws
 * each with its own world matrix. LoadEffect reads the settings, makes the buffer and the spare
 * particle lists, and then fills the sky through CreateClouds. The clouds lie in the buffer end to
 * end in the order of mClouds, and CreateClouds, Update and Render each walk that order with a
 * running first vertex, so the three must agree. Particle lists move between mSpare and the clouds
 * instead of being allocated anew. Writers lock the buffer on first need, and CreateClouds and
 * Update unlock it once at their end.
 */
#include "Objects/Oblaka.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

#include "qvrlog/Log.h"
#include "qvrcore/VertexBuffer.h"
#include "GameHelpers.h"
#include "Objects/EffectObject.h"
#include "Objects/EffectReads.h"
#include "Objects/Points.h"
#include "Xml/TinyXmlWide.h"

// When random is 0 the maximum is ignored. A range of 2 to 6 with a draw of 0.25 gives 3.
float SRange::Pick() const { return random ? min + (max - min) * RandomUnit() : min; }

namespace {

// A range whose minimum is at least `floor` and whose maximum is at least its minimum.
void ReadRange(const TiXmlElement* e, const char* minName, const char* maxName, SRange& r, float floor) {
  r.min = std::max(AttributeFloat(e, minName, r.min), floor);
  // A maximum below the minimum is raised to it: 5 and 3 become 5 and 5, which is no longer
  // random, so Pick gives 5. A missing attribute keeps the value already in r, subject to the same
  // limits.
  r.max = std::max(AttributeFloat(e, maxName, r.max), r.min);
  r.random = r.min < r.max;
}

}  // namespace

COblaka::COblaka(qvrgame::CGameCore* core) : CEffectObject(core) {}

COblaka::~COblaka() { Release(0); }

// Puts back the values that LoadEffect uses as defaults for missing attributes, so nothing from an
// earlier file leaks into the next load. The scales go to 1, not 0, or particles without a Scale
// element would have no size.
void COblaka::Reset() {
  mEmitter = mWindDir = {};
  mSila = SRange();
  mFrameCount = mFrameWidth = 0;
  mMaxClouds = mMaxParticles = 0;
  mCloudW = mCloudH = mPartW = mPartH = 0;
  mBoxLeft = mBoxTop = mBoxRight = mBoxBottom = mBoxW = mBoxH = 0;
  mScaleX = mScaleY = SRange{1, 1, 0};
  mAlphaRange = mSpinRange = mDelayRange = SRange();
  mTimer = mDelay = 0;
  mBegRotate = 0;
  mBeginCount = 0;
  mAlpha = 1;
}

// Releasing first drops the buffer and clouds of an earlier load before new ones are made.
long COblaka::BeginLoad() {
  Release(0);
  return effect::NeedRenderSystem(mRenderSystem);
}

long COblaka::LoadEffect(TiXmlElement* element, const std::wstring& modelFile, unsigned long flags,
                         unsigned long flags2) {
  (void)modelFile, (void)flags2;
  std::wstring name;
  if (!effect::RequiredText(element, "NameModel", name)) return effect::kFail;
  const std::wstring file = AttributeUtf8(element, "NameFile", L"");
  {
    // The mesh is needed just for its translation and box, and is gone at the end of this block.
    qvrcore::CMesh mesh;
    if (mRenderSystem->LoadMesh(file.c_str(), &mesh, name.c_str(), 3, 0) < 0) {
      LOG_ERROR(L"Load oblaka emiter model.");
      // The load still counts as done; with no buffer and no clouds, Render draws nothing and
      // Update adds nothing.
      return effect::kOk;
    }
    const qvrmath::Mat4<float>& t = mesh.GetTransform();
    mEmitter = {t(3, 0), t(3, 1), t(3, 2)};
    const qvrcore::SAABBox& box = mesh.GetBox();
    // The box is used in the x-z plane: left and right are x, bottom and top are z. It is kept
    // relative to the emitter, whose position is added wherever the edges are used.
    mBoxLeft = box.mMin.x, mBoxTop = box.mMax.z, mBoxRight = box.mMax.x, mBoxBottom = box.mMin.z;
    mBoxW = mBoxRight - mBoxLeft, mBoxH = mBoxTop - mBoxBottom;
  }
  mMaxClouds = effect::ReadIntIn(element, "MaxCountOblaka", mMaxClouds, 0, kMaxClouds);
  // The starting count is cut to mMaxClouds, so that limit has to be read first.
  mBeginCount = std::min(std::max(AttributeInt(element, "BeginCountOblaka", mBeginCount), 0), mMaxClouds);
  // Without these attributes the delay is 0, which Update takes as no new clouds at all.
  ReadRange(element, "MinDeltaTime", "MaxDeltaTime", mDelayRange, 0.0f);
  if (HasAttributeUpper(element, "Render")) {
    const std::wstring setting = AttributeUtf8(element, "Render");
    mRenderSetting = mRenderSystem->GetRenderSetingID(setting.c_str());
  }
  if (HasAttributeUpper(element, "Texture")) {
    const std::wstring texture = AttributeUtf8(element, "Texture");
    // Bit 2 of the flags concerns the texture here, as it does in Load and UnLoad.
    mRenderSystem->LoadTexture(texture.c_str(), &mTexture, (flags & 2) != 0, false);
  }
  mFrameCount = std::clamp(AttributeFloat(element, "CountCadr", mFrameCount), 0.0f, 1024.0f);
  if (TiXmlElement* wind = FirstChildElementUpper(element, "Veter")) {
    ReadRange(wind, "MinSila", "MaxSila", mSila, 0.0f);
    if (TiXmlElement* dir = FirstChildElementUpper(wind, "Dir"))
      mWindDir = {AttributeFloat(dir, "x", 0), AttributeFloat(dir, "y", 0), AttributeFloat(dir, "z", 0)};
  }
  if (TiXmlElement* cloud = FirstChildElementUpper(element, "Oblako")) {
    mCloudH = AttributeFloat(cloud, "H", 0);
    mCloudW = AttributeFloat(cloud, "W", 0);
    mMaxParticles = effect::ReadIntIn(cloud, "MaxCountPart", mMaxParticles, 0, kMaxParticles);
  }
  if (TiXmlElement* part = FirstChildElementUpper(element, "Particle")) {
    mPartH = AttributeFloat(part, "H", 0);
    mPartW = AttributeFloat(part, "W", 0);
    mAlphaRange.min = std::clamp(AttributeFloat(part, "MinAlpha", 0), 0.0f, 1.0f);
    mAlphaRange.max = std::max(std::clamp(AttributeFloat(part, "MaxAlpha", 0), 0.0f, 1.0f), mAlphaRange.min);
    mAlphaRange.random = mAlphaRange.min < mAlphaRange.max;
    // Spin does not go through ReadRange because it may be negative: -1 to 1 lets particles turn
    // either way. The ends may also come in reverse order, since Pick works between them all the
    // same.
    mSpinRange.min = AttributeFloat(part, "MinSpeedAngle", 0);
    mSpinRange.max = AttributeFloat(part, "MaxSpeedAngle", 0);
    mSpinRange.random = mSpinRange.min != mSpinRange.max;
    mBegRotate = AttributeFloat(part, "BegRotatePart", 3.1415927f);
    if (TiXmlElement* scale = FirstChildElementUpper(part, "Scale")) {
      ReadRange(scale, "MinX", "MaxX", mScaleX, 0.0f);
      ReadRange(scale, "MinY", "MaxY", mScaleY, 0.0f);
    }
  }
  mDeclaration = mRenderSystem->GetDeclarationID(L"XYZDiffuseTex1");
  // Frames lie side by side in the texture, so 4 frames make each 0.25 wide; the test avoids a
  // division by zero.
  mFrameWidth = mFrameCount != 0 ? 1.0f / mFrameCount : 0.0f;
  mDelay = mDelayRange.Pick();
  // Each particle takes 6 vertices of 24 bytes, which is 144. With both limits at 256 the product
  // is 65536 particles or 9437184 bytes, well inside 32 bits.
  const uint32_t particles = static_cast<uint32_t>(mMaxParticles) * static_cast<uint32_t>(mMaxClouds);
  if (mRenderSystem->CreateVertexBuffer(particles * 144u, 24, 0, 0x142, 1, &mBuffer) < 0) {
    LOG_ERROR(L"Create vertex buffer for particle oblaka.");
    mBuffer = nullptr;
    return effect::kOk;
  }
  // Every cloud's particle list is made here, with room for the most particles, and kept
  // for reuse (a fraction of the vertex buffer's size): a sky allocates nothing as it runs.
  mClouds.reserve(static_cast<size_t>(mMaxClouds));
  mSpare.resize(static_cast<size_t>(mMaxClouds));
  for (std::vector<SCloudParticle>& list : mSpare) list.reserve(static_cast<size_t>(mMaxParticles));
  // This comes last because InitCloud needs the buffer, the spare lists and every range read
  // above.
  CreateClouds();
  return effect::kOk;
}

// Calls after the first return at once while the lock is held, so each cloud can ask for it and a
// frame that writes nothing never locks. Whoever starts a round of writes must end it with
// UnlockBuffer.
bool COblaka::LockBuffer() {
  if (mLocked) return true;
  if (!mBuffer || mBuffer->Lock(0, 0, &mLocked, 0) < 0) {
    LOG_ERROR(L"Lock vertex buffer for particle oblaka.");
    mLocked = nullptr;
    return false;
  }
  return true;
}

void COblaka::UnlockBuffer() {
  if (!mLocked) return;
  mBuffer->Unlock(0);
  mLocked = nullptr;
}

// Writes one quad as two triangles, with corners 0, 1, 2 and then 1, 4, 2 (vertices 3 and 5 are
// copies). Without full just the positions change, so the colour and texture coordinates at this
// place must already be this particle's own; a particle that moves to another place in the buffer
// needs full.
void COblaka::WriteParticle(const SCloudParticle& p, qvrcore::SVertexXYZDiffuseTex1* v, bool full) const {
  const float L = -mPartW / 2 * p.scaleX, R = mPartW / 2 * p.scaleX;
  const float T = mPartH / 2 * p.scaleY, B = -mPartH / 2 * p.scaleY;
  const auto at = [&](float a, float b, qvrcore::SVertexXYZDiffuseTex1& out) {
    out.x = p.offset.x + a * p.side.x + b * p.up.x;
    out.y = p.offset.y + a * p.side.y + b * p.up.y;
    out.z = p.offset.z + a * p.side.z + b * p.up.z;
  };
  at(L, T, v[0]);
  at(R, T, v[1]);
  at(L, B, v[2]);
  at(R, B, v[4]);
  if (full) {
    // Alpha goes in the top byte over white: a particle at 0.5 in an object at 0.5 gives 63.75,
    // cut to 63.
    const uint32_t colour = static_cast<uint32_t>(std::clamp(p.alpha * 255.0f * mAlpha, 0.0f, 255.0f)) << 24 | 0xFFFFFFu;
    const float u1 = p.u0 + mFrameWidth;
    v[0].u = p.u0, v[0].v = 0;
    v[1].u = u1, v[1].v = 0;
    v[2].u = p.u0, v[2].v = 1;
    v[4].u = u1, v[4].v = 1;
    v[0].colour = v[1].colour = v[2].colour = v[4].colour = colour;
  }
  // The copies come last, once corners 1 and 2 are complete.
  v[3] = v[1];
  v[5] = v[2];
}

qvrmath::Vec3<float> COblaka::WindVelocity() const {
  if (!mSila.random) return {};
  // One strength scales the whole direction, which is not normalized: strength 3 with direction
  // (2, 0, 0) gives a velocity of (6, 0, 0).
  const float s = mSila.Pick();
  return {mWindDir.x * s, mWindDir.y * s, mWindDir.z * s};
}

int COblaka::InitCloud(SCloud& cloud, int firstVertex) {
  const int c = mMaxParticles;
  // Between half and all of the allowed particles: with 10 allowed, a draw of 0.5 gives 5 + 2 = 7.
  // The count never exceeds mMaxParticles, which keeps all clouds within the buffer.
  const int n = c / 2 + static_cast<int>(0.5f * static_cast<float>(c) * RandomUnit());
  if (n <= 0) return 0;
  // A spare list is taken just when the cloud has no storage yet; assign then fits in the room
  // reserved at load.
  if (cloud.particles.capacity() == 0 && !mSpare.empty()) {
    cloud.particles = std::move(mSpare.back());
    mSpare.pop_back();
  }
  cloud.particles.assign(static_cast<size_t>(n), SCloudParticle());
  // The bounds start inside out so that the first particles set them. They stay relative to the
  // cloud's position, and the y entries (1 and 4) are not updated.
  cloud.bounds[0] = cloud.bounds[1] = cloud.bounds[2] = 1000;
  cloud.bounds[3] = cloud.bounds[4] = cloud.bounds[5] = -1000;
  cloud.spins = 0;
  if (!LockBuffer()) return 0;
  auto* v = static_cast<qvrcore::SVertexXYZDiffuseTex1*>(mLocked) + firstVertex;
  for (SCloudParticle& p : cloud.particles) {
    const float r1 = RandomUnit(), r2 = RandomUnit();
    // Offsets spread around the cloud's centre: a width of 100 and a draw of 0.25 give x 25.
    p.offset = {mCloudW / 2 - mCloudW * r2, 0, mCloudH / 2 - mCloudH * r1};
    if (mBegRotate == 0) {
      p.up = {0, 0, 1};
    } else {
      // The turn lies between minus and plus mBegRotate, in radians, so the default of 3.1415927
      // allows any direction.
      const float g = (1 - 2 * RandomUnit()) * mBegRotate;
      p.up = {std::sin(g), 0, std::cos(g)};
      p.up.Normalize();
    }
    // A quarter turn from up in the x-z plane, so the quad's axes stay at right angles.
    p.side = {-p.up.z, 0, p.up.x};
    cloud.bounds[0] = std::min(cloud.bounds[0], p.offset.x - mPartW / 2);
    cloud.bounds[3] = std::max(cloud.bounds[3], p.offset.x + mPartW / 2);
    cloud.bounds[2] = std::min(cloud.bounds[2], p.offset.z - mPartH / 2);
    cloud.bounds[5] = std::max(cloud.bounds[5], p.offset.z + mPartH / 2);
    p.scaleX = mScaleX.Pick();
    p.scaleY = mScaleY.Pick();
    p.alpha = mAlphaRange.Pick();
    // Picks a whole frame: of 4 frames, a draw of 0.6 gives number 2 and u0 0.5.
    p.u0 = static_cast<float>(static_cast<int>(mFrameCount * RandomUnit())) * mFrameWidth;
    // Steps back one frame when the chosen one would pass the texture's right edge, as with a draw
    // of exactly 1 or a fractional frame count; the small margin allows for rounding.
    if (p.u0 + mFrameWidth > 1.0f + 1e-6f) p.u0 -= mFrameWidth;
    p.spin = 0;
    if (mSpinRange.min != 0 || mSpinRange.random) {
      p.spin = mSpinRange.Pick();
      // One turning particle is enough to make UpdateCloud go through this cloud every frame.
      if (p.spin != 0) cloud.spins = 1;
    }
    WriteParticle(p, v, true);
    v += 6;
  }
  return 1;
}

void COblaka::CreateClouds() {
  const int count = std::min(mBeginCount, mMaxClouds);
  int first = 0;
  for (int i = 0; i < count; ++i) {
    SCloud cloud;
    if (!InitCloud(cloud, first)) continue;
    cloud.velocity = WindVelocity();
    const float r1 = RandomUnit(), r2 = RandomUnit();
    cloud.position = {mBoxLeft + mEmitter.x + mBoxW * r1, mEmitter.y, mBoxTop + mEmitter.z + mBoxH * r2};
    cloud.local = qvrmath::Mat4Identity<float>();
    cloud.local(3, 0) = cloud.position.x, cloud.local(3, 1) = cloud.position.y, cloud.local(3, 2) = cloud.position.z;
    cloud.world = qvrmath::Mat4Multiply(cloud.local, GetTempMatrix());
    // Moves on just for clouds that were made, so no gap is left in the buffer.
    first += 6 * static_cast<int>(cloud.particles.size());
    mClouds.push_back(std::move(cloud));
  }
  UnlockBuffer();
}

// Moves the cloud and returns 0 once it has left the box, which tells Update to drop it. With
// rewrite every particle is written in full at firstVertex; otherwise just the turning ones get
// new positions.
int COblaka::UpdateCloud(SCloud& cloud, float dt, int firstVertex, bool rewrite) {
  cloud.position.x += cloud.velocity.x * dt;
  cloud.position.y += cloud.velocity.y * dt;
  cloud.position.z += cloud.velocity.z * dt;
  const qvrmath::Vec3<float>& p = cloud.position;
  const qvrmath::Vec3<float>& v = cloud.velocity;
  // Only the side the cloud moves towards counts, so one still coming in from the other side is
  // kept. With the right edge at 50, the emitter at x 0 and a lower bound of -10, the cloud goes
  // once its x passes 60.
  if (v.x > 0 && mBoxRight + mEmitter.x < cloud.bounds[0] + p.x) return 0;
  if (v.x < 0 && cloud.bounds[3] + p.x < mBoxLeft + mEmitter.x) return 0;
  if (v.z > 0 && mBoxTop + mEmitter.z < cloud.bounds[2] + p.z) return 0;
  if (v.z < 0 && cloud.bounds[5] + p.z < mBoxBottom + mEmitter.z) return 0;
  cloud.world(3, 0) = p.x;
  cloud.world(3, 2) = p.z;
  if (!rewrite && !cloud.spins) return 1;
  // A failed lock keeps the cloud; it just misses this write.
  if (!LockBuffer()) return 1;
  auto* out = static_cast<qvrcore::SVertexXYZDiffuseTex1*>(mLocked) + firstVertex;
  for (SCloudParticle& q : cloud.particles) {
    if (q.spin != 0) {
      const float a = dt * q.spin, c = std::cos(a), s = std::sin(a);
      // Both axes turn by the same angle, so they stay at right angles and keep their length.
      q.up = {q.up.x * c - q.up.z * s, 0, q.up.x * s + q.up.z * c};
      q.side = {q.side.x * c - q.side.z * s, 0, q.side.x * s + q.side.z * c};
    }
    if (rewrite || q.spin != 0) WriteParticle(q, out, rewrite);
    // Steps past unwritten particles too, since each owns a fixed group of 6 vertices.
    out += 6;
  }
  return 1;
}

long COblaka::Update(float dt, qvrgame::CMouseCursor* cursor) {
  (void)cursor;
  int first = 0;
  bool rewrite = false;
  for (size_t i = 0; i < mClouds.size();) {
    if (!UpdateCloud(mClouds[i], dt, first, rewrite)) {
      // The list is saved before the erase, which would otherwise destroy it.
      mSpare.push_back(std::move(mClouds[i].particles));
      mClouds.erase(mClouds.begin() + static_cast<std::ptrdiff_t>(i));
      // All later clouds slide down in the buffer and must be written again in full. With clouds
      // of 5, 6 and 7 particles starting at vertices 0, 30 and 66, losing the first moves the
      // others to 0 and 36. Clouds before the dropped one stay where they are.
      rewrite = true;
      // The index stays, as the next cloud now has this place.
      continue;
    }
    first += 6 * static_cast<int>(mClouds[i].particles.size());
    ++i;
  }
  mTimer += dt;
  // At most one cloud is added per call. While the sky is full the timer runs on, so a freed place
  // can be filled at once.
  if (mDelay != 0 && mDelay <= mTimer && static_cast<int>(mClouds.size()) < mMaxClouds && mBuffer) {
    SCloud cloud;
    // The new cloud is written behind the last one, at the vertex where the loop above ended.
    if (InitCloud(cloud, first)) {
      cloud.velocity = WindVelocity();
      cloud.position = {mEmitter.x, mEmitter.y, mBoxTop + mEmitter.z + mBoxH * RandomUnit()};
      cloud.local = qvrmath::Mat4Identity<float>();
      cloud.local(3, 0) = cloud.position.x, cloud.local(3, 1) = cloud.position.y;
      cloud.local(3, 2) = cloud.position.z;
      cloud.world = qvrmath::Mat4Multiply(cloud.local, GetTempMatrix());
      mClouds.push_back(std::move(cloud));
    } else if (cloud.particles.capacity() > 0) {
      // A cloud that could not be written gives its list back, so the spares do not run out.
      mSpare.push_back(std::move(cloud.particles));
    }
    // The time left over counts towards the next delay: a timer of 2.3 with a delay of 2 leaves
    // 0.3.
    mTimer -= mDelay;
    mDelay = mDelayRange.Pick();
  }
  UnlockBuffer();
  return 0;
}

long COblaka::Render() {
  if (!mRenderSystem || mClouds.empty() || !mBuffer) return 0;
  qvrcore::CRenderSystem& r = *mRenderSystem;
  r.BindDeclaration(mDeclaration);
  r.BindRenderSeting(mRenderSetting, 1, 0, 1);
  r.BindTexture(0, &mTexture);
  r.SetVertexBuffer(0, mBuffer, 0);
  uint32_t first = 0;
  for (const SCloud& cloud : mClouds) {
    const uint32_t n = static_cast<uint32_t>(cloud.particles.size());
    r.SetTransform(qvrcore::kTransformWorld, cloud.world);
    // Two triangles per particle: 5 particles draw 10 triangles, and the next cloud starts at
    // vertex 30.
    r.DrawPrimitive(qvrcore::kPrimTriangleList, first, 2 * n);
    first += 6 * n;
  }
  return 0;
}

void COblaka::SetAlpha(float alpha) {
  mAlpha = std::clamp(alpha, 0.0f, 1.0f);
  Update(0, nullptr);
}

void COblaka::UpdateTempMatrix() {
  qvrgame::CBaseGeometryObject::UpdateTempMatrix();
  for (SCloud& cloud : mClouds) cloud.world = qvrmath::Mat4Multiply(cloud.local, mTempMatrix);
}

int COblaka::Load(unsigned long flags) {
  if (flags & 2) mTexture.Load();
  return 1;
}

int COblaka::UnLoad(unsigned long flags) {
  if (flags & 2) mTexture.UnLoad();
  return 1;
}

long COblaka::Release(int flags) {
  mDeclaration = mRenderSetting = -1;
  mLocked = nullptr;
  DeleteVertexBuffer(mBuffer);
  mClouds.clear();
  // The spare lists go too, as their number and room came from the old limits.
  mSpare.clear();
  mTexture.Release(static_cast<unsigned long>(flags));
  // Reset comes after the resources are dropped and clears the settings, including the alpha,
  // which returns to 1.
  Reset();
  return qvrgame::CBaseGeometryObject::Release(flags);
}

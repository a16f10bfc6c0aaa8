#include "Objects/Points.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <cwchar>

#include "AppSetting.h"
#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrcore/VertexBuffer.h"
#include "qvrgame/Camera.h"
#include "Objects/EffectReads.h"

void SPointsSystemParams::SetTexture(const wchar_t* name) {
  std::wcsncpy(texture, name ? name : L"", sizeof texture / sizeof texture[0] - 1);
  texture[sizeof texture / sizeof texture[0] - 1] = 0;
}

void WriteSpriteCorners(void* vertices, int capacity) {
  auto* v = static_cast<qvrcore::SVertexXYZDiffuseTex1*>(vertices);
  for (int i = 0; i < capacity; ++i) {
    for (int k = 0; k < 6; ++k, ++v) *v = {0, 0, 0, 0x88888888u, kSpriteCorners[k].u, kSpriteCorners[k].v};
  }
}

// FillVertexBuffer writes the corners in this order with these signs.
static_assert(kSpriteCorners[0].a > 0 && kSpriteCorners[0].b > 0 && kSpriteCorners[1].a > 0 && kSpriteCorners[1].b < 0 &&
              kSpriteCorners[2].a < 0 && kSpriteCorners[2].b < 0 && kSpriteCorners[4].a < 0 && kSpriteCorners[4].b > 0);

void DeleteVertexBuffer(qvrcore::CVertexBuffer*& buffer) {
  if (!buffer) return;
  buffer->Release(0);
  delete buffer;
  buffer = nullptr;
}

PointsSystem::PointsSystem(qvrcore::CRenderSystem* render) : qvrgame::CBaseGeometryObject(nullptr) {
  mRenderSystem = render ? render : gRenderSystem;
}

std::unique_ptr<PointsSystem> MakePointsSystem(qvrcore::CRenderSystem* render, const SPointsSystemParams& params) {
  auto points = std::make_unique<PointsSystem>(render);
  if (points->Init(params)) return points;
  return nullptr;
}

PointsSystem::~PointsSystem() { Clear(); }

bool PointsSystem::Init(const SPointsSystemParams& params) {
  Clear();
  mCapacity = params.capacity < 0 ? 0 : params.capacity;
  if (mCapacity > kMaxCapacity) {
    LOG_WARNING(L"PointsSystem: %i points asked for; %i are kept", params.capacity, kMaxCapacity);
    mCapacity = kMaxCapacity;
  }
  mLife = params.life;
  mSize = params.size, mWidth = params.width, mHeight = params.height;
  mColour = params.colour, mFrame = params.frame;
  std::memcpy(mAcceleration, params.acceleration, sizeof mAcceleration);
  mDrag = params.drag;
  mFrameCount = params.frameCount;
  mNoDrawing = params.noDrawing;
  mCount = 0;
  mPoints.assign(static_cast<size_t>(mCapacity), SPoint{});
  if (mNoDrawing) return true;
  if (!mRenderSystem || mRenderSystem->LoadTexture(params.texture, &mTexture, true, false) < 0) {
    LOG_ERROR(L"No find texture for PointsSystem");
    return false;
  }
  mDeclaration = mRenderSystem->GetDeclarationID(L"XYZDiffuseTex1");
  if (mDeclaration == -1) {
    LOG_ERROR(L"No find declaration XYZDiffuseTex1");
    return false;
  }
  mRenderSetting = mRenderSystem->GetRenderSetingID(L"MT_PARTICLE");
  if (mRenderSetting == -1) {
    LOG_ERROR(L"No find render seting MT_PARTICLE");
    return false;
  }
  if (mRenderSystem->CreateVertexBuffer(static_cast<uint32_t>(mCapacity) * 144u, 24, 0, 0x142, 1, &mBuffer) < 0) {
    LOG_ERROR(L"reate vertex buffer for particle.");
    return false;
  }
  if (mBuffer->Lock(0, 0, &mLocked, 0) < 0) {
    LOG_ERROR(L"Lock vertex buffer particle.");
  } else {
    WriteSpriteCorners(mLocked, mCapacity);
    if (mBuffer->Unlock(0) < 0) LOG_ERROR(L"Unlock vertex buffer particle.");
  }
  mLocked = nullptr;
  return true;
}

void PointsSystem::Clear() {
  mPoints.clear();
  mCount = mCapacity = 0;
  DeleteVertexBuffer(mBuffer);
  mLocked = nullptr;
  mTexture.Release(1);
}

void PointsSystem::AddPoint(float x, float y, float z, float vx, float vy, float vz, float age, float spin) {
  if (mCount >= mCapacity) return;
  SPoint& p = mPoints[mCount];  // every field is set
  p.position[0] = x, p.position[1] = y, p.position[2] = z;
  p.velocity[0] = vx, p.velocity[1] = vy, p.velocity[2] = vz;
  p.direction[0] = 0, p.direction[1] = 0, p.direction[2] = 1;
  p.age = age;
  p.spin = spin;
  p.size = 5;
  p.width = p.height = -5;
  p.colour = 0x55FFFFFFu;
  p.life = mLife;
  p.turn = 0, p.turnCos = 1, p.turnSin = 0;
  ++mCount;
}

void PointsSystem::RemovePoint(int i) {
  if (i < 0 || i >= mCount) return;
  // The last point takes its place (AddPoint sets every field of the slot it reuses).
  if (i != mCount - 1) mPoints[i] = mPoints[mCount - 1];
  --mCount;
}

void PointsSystem::UpdatePoints(float dt) {
  if (mCount == 0) return;
  // The settings as locals: the points' floats could otherwise alias them.
  const float acceleration[3] = {mAcceleration[0] * dt, mAcceleration[1] * dt, mAcceleration[2] * dt};
  const float drag = mDrag, life = mLife;
  for (int i = mCount - 1; i >= 0; --i) {
    SPoint& p = mPoints[i];
    for (int k = 0; k < 3; ++k) p.velocity[k] += acceleration[k];
    if (drag > 0) {
      float s = p.velocity[0] * p.velocity[0] + p.velocity[1] * p.velocity[1] + p.velocity[2] * p.velocity[2];
      if (s != 1.0f) s = std::sqrt(s);
      for (int k = 0; k < 3; ++k) p.velocity[k] -= dt * s * drag * p.velocity[k];
    }
    for (int k = 0; k < 3; ++k) p.position[k] += dt * p.velocity[k];
    if (std::fabs(p.spin) > 0.00001f) {
      const float t = dt * p.spin;
      if (t != p.turn) p.turn = t, p.turnCos = std::cos(t), p.turnSin = std::sin(t);
      const float c = p.turnCos, s = p.turnSin;
      const float x = p.direction[0], z = p.direction[2];
      p.direction[0] = x * c + z * s;
      p.direction[2] = -x * s + z * c;
    }
    if (life > 0) {
      p.age += dt;
      if (p.age > p.life) RemovePoint(i);
    } else if (life < 0) {
      p.age -= dt;
      if (p.age < p.life) p.age = 0;
    }
  }
  // Drawn as they stand now, with the alpha they had now: written when drawn (into the
  // frame, or into the buffer where the frame takes no room).
  mDrawAlpha = mAlpha;
  mBufferStale = true;
}

namespace {
using F4 = float __attribute__((vector_size(16)));
using I4 = int32_t __attribute__((vector_size(16)));

[[gnu::always_inline]] inline F4 Load4(const float* at) {
  F4 v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

// A corner's position (x, y, z, then the signed zero the sums leave) with the colour in the
// fourth lane, and its texture coordinates: one store each.
[[gnu::always_inline]] inline void StoreCorner(qvrcore::SVertexXYZDiffuseTex1& v, F4 at, I4 colour, float u, float tv) {
  const I4 xyz = {-1, -1, -1, 0};
  const F4 out = reinterpret_cast<F4>((reinterpret_cast<I4>(at) & xyz) | colour);
  const float uv[2] = {u, tv};
  std::memcpy(&v.x, &out, sizeof out);
  std::memcpy(&v.u, uv, sizeof uv);
}

// The six vertices of a point's quad (two triangles), half-width w along its side and
// half-height h along its direction, with the texture's u from u0 (corners 0, 1, 5) to u1.
// Corner (a, b) is position + a w r + b h d, r the side (-d.z, 0, d.x): as a and b are
// signs, the products are made once a point and only their signs change. Corners 5 and 3
// repeat 0 and 2 (two triangles of one quad).
[[gnu::always_inline]] inline void WriteQuad(qvrcore::SVertexXYZDiffuseTex1* v, const SPoint& p, float w, float h,
                                             uint32_t colour, float u0, float u1) {
  static_assert(offsetof(SPoint, direction) == offsetof(SPoint, position) + 12 &&
                offsetof(SPoint, velocity) == offsetof(SPoint, direction) + 12);
  static_assert(offsetof(qvrcore::SVertexXYZDiffuseTex1, colour) == 12 && offsetof(qvrcore::SVertexXYZDiffuseTex1, u) == 16 &&
                offsetof(qvrcore::SVertexXYZDiffuseTex1, v) == 20);
  // The same sums, lane by lane, as x, y and z one at a time.
  const I4 xyz = {-1, -1, -1, 0};
  const F4 q = reinterpret_cast<F4>(reinterpret_cast<I4>(Load4(p.position)) & xyz);   // (x, y, z, 0)
  const F4 d = reinterpret_cast<F4>(reinterpret_cast<I4>(Load4(p.direction)) & xyz);  // (dx, dy, dz, 0)
  // (-dz, 0, dx, 0): lanes of d (its fourth is 0), the first one's sign turned.
  const I4 sign = {INT32_MIN, 0, 0, 0};
  const F4 side = reinterpret_cast<F4>(reinterpret_cast<I4>(__builtin_shufflevector(d, d, 2, 3, 0, 3)) ^ sign);
  const F4 wr = w * side, hd = h * d;
  const F4 plus = q + wr, minus = q - wr;
  const I4 c = {0, 0, 0, static_cast<int32_t>(colour)};
  const F4 pp = plus + hd, mm = minus - hd;
  StoreCorner(v[0], pp, c, u0, kSpriteCorners[0].v);
  StoreCorner(v[1], plus - hd, c, u0, kSpriteCorners[1].v);
  StoreCorner(v[2], mm, c, u1, kSpriteCorners[2].v);
  StoreCorner(v[3], mm, c, u1, kSpriteCorners[3].v);
  StoreCorner(v[4], minus + hd, c, u1, kSpriteCorners[4].v);
  StoreCorner(v[5], pp, c, u0, kSpriteCorners[5].v);
}
static_assert(kSpriteCorners[0].u == 0 && kSpriteCorners[1].u == 0 && kSpriteCorners[5].u == 0 &&
              kSpriteCorners[2].u == 1 && kSpriteCorners[3].u == 1 && kSpriteCorners[4].u == 1);
}  // namespace

void PointsSystem::WriteSprites(qvrcore::SVertexXYZDiffuseTex1* v) const {
  // The settings as locals: the vertices' floats could otherwise alias them.
  const auto sizeOf = mSize, widthOf = mWidth, heightOf = mHeight;
  const auto colourOf = mColour;
  const auto frameOf = mFrame;
  const float alpha = mDrawAlpha;
  const float frameWidth = 1.0f / (mFrameCount != 0 ? static_cast<float>(mFrameCount) : 1.0f);
  const SPoint* points = mPoints.data();
  const int32_t count = mCount;
  if (!sizeOf && !widthOf && !heightOf && !colourOf && !frameOf && alpha == 1.0f) {
    // Points that carry their own size and colour (the rain): nothing is a function of the
    // age, so the loop only places the corners.
    for (int32_t i = 0; i < count; ++i, v += 6) {
      const SPoint& p = points[i];
      WriteQuad(v, p, p.width > 0 ? p.width : p.size, p.height > 0 ? p.height : p.size, p.colour, 0, 1);
    }
    return;
  }
  for (int32_t i = 0; i < count; ++i, v += 6) {
    const SPoint& p = points[i];
    // A life of 0 never ages the point: its fraction stays 0 rather than 0 / 0.
    const float L = p.life != 0.0f ? p.age / p.life : 0.0f;
    float w, h;
    if (sizeOf) {
      w = h = sizeOf(L);
    } else {
      w = h = p.size;
      if (p.width > 0) w = p.width;
      if (p.height > 0) h = p.height;
    }
    if (widthOf) w = widthOf(L);
    if (heightOf) h = heightOf(L);
    const uint32_t c = colourOf ? colourOf(L) : p.colour;
    // Each channel as a fraction and back is the channel itself; only the alpha changes.
    const uint32_t colour =
        alpha == 1.0f ? c : effect::ChannelByte(((c >> 24) & 0xFF) / 255.0f * alpha) << 24 | (c & 0xFFFFFFu);
    float u0 = 0, u1 = 1;
    if (frameOf) {
      u1 = static_cast<float>(frameOf(L) + 1) * frameWidth;
      u0 = u1 - frameWidth;
    }
    WriteQuad(v, p, w, h, colour, u0, u1);
  }
}

void PointsSystem::FillVertexBuffer() {
  mBufferStale = false;
  if (mCount == 0 || !mBuffer) return;
  if (mBuffer->Lock(0, 0, &mLocked, 0) < 0) {
    LOG_ERROR(L"Lock vertex buffer particle.");
    mLocked = nullptr;
    return;
  }
  WriteSprites(static_cast<qvrcore::SVertexXYZDiffuseTex1*>(mLocked));
  if (mBuffer->Unlock(0) < 0) LOG_ERROR(L"Unlock vertex buffer particle.");
  mLocked = nullptr;
}

const qvrcore::CVertexBuffer* PointsSystem::GetBuffer() {
  if (mBufferStale) FillVertexBuffer();
  return mBuffer;
}

long PointsSystem::Update(float dt, qvrgame::CMouseCursor* cursor) {
  (void)cursor;
  UpdatePoints(dt);
  return 0;
}

long PointsSystem::Render() {
  if (mCount == 0 || mNoDrawing || !mRenderSystem || !mBuffer) return 0;
  qvrcore::CRenderSystem& r = *mRenderSystem;
  r.SetTransform(qvrcore::kTransformWorld, mWorld);
  r.BindDeclaration(mDeclaration);
  r.BindRenderSeting(mRenderSetting, 1, 0, 1);
  r.SetVertexBuffer(0, mBuffer, 0);
  r.SetRenderState(qvrcore::kRsSpecularEnable, 0);
  r.BindTexture(0, &mTexture);
  // Written once, straight into the frame; through the buffer where the frame takes no room.
  qvrcore::SVertexXYZDiffuseTex1* room = r.SpriteRoom(static_cast<uint32_t>(mCount) * 6);
  if (room) {
    WriteSprites(room);
  } else {
    if (mBufferStale) FillVertexBuffer();
    if (r.DrawPrimitive(qvrcore::kPrimTriangleList, 0, static_cast<uint32_t>(mCount) * 2) < 0)
      LOG_ERROR(L"Render particle.");
  }
  if (gCamera) {
    r.SetTransform(qvrcore::kTransformView, gCamera->GetViewMatrix());
    r.SetTransform(qvrcore::kTransformProjection, gCamera->GetProjectionMatrix(1));
  }
  r.SetRenderState(qvrcore::kRsLighting, 1);
  r.SetRenderState(qvrcore::kRsSrcBlend, 5);
  r.SetRenderState(qvrcore::kRsDestBlend, 6);
  return 0;
}

int PointsSystem::Load(unsigned long flags) {
  (void)flags;
  return 1;
}

int PointsSystem::UnLoad(unsigned long flags) {
  (void)flags;
  return 1;
}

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
  mWriter = params.writer;
  // Points that carry their own size and colour need no functions of their age.
  if (!mWriter && !mSize && !mWidth && !mHeight && !mColour && !mFrame) mWriter = &WriteSpritesAs<SPlainLook>;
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

namespace {
using sprite_detail::F4;
using sprite_detail::Load4;
using sprite_detail::Store3;

// The update's loop for one drag (none or some) and one sign of the life, the tests made
// once: moves, spins and ages the points from the last down, a point past its life taking
// the last one's place (as RemovePoint). Returns the count left.
template <bool kDrag, int kLifeSign>
int32_t MovePoints(SPoint* points, int32_t count, float dt, const F4 accelerate, float drag) {
  // x, y and z in the lanes of one register, each with the sums it had one at a time (the
  // fourth lane, the float after the three, is never stored).
  static_assert(offsetof(SPoint, spin) == offsetof(SPoint, velocity) + 12 &&
                offsetof(SPoint, direction) == offsetof(SPoint, position) + 12);
  const F4 step = {dt, dt, dt, dt};
  for (int32_t i = count - 1; i >= 0; --i) {
    SPoint& p = points[i];
    F4 velocity = Load4(p.velocity) + accelerate;
    if constexpr (kDrag) {
      float s = velocity[0] * velocity[0] + velocity[1] * velocity[1] + velocity[2] * velocity[2];
      if (s != 1.0f) s = std::sqrt(s);
      const float f = dt * s * drag;
      velocity -= F4{f, f, f, f} * velocity;
    }
    Store3(p.velocity, velocity);
    Store3(p.position, Load4(p.position) + step * velocity);
    if (std::fabs(p.spin) > 0.00001f) {
      const float t = dt * p.spin;
      if (t != p.turn) p.turn = t, p.turnCos = std::cos(t), p.turnSin = std::sin(t);
      const float c = p.turnCos, s = p.turnSin;
      const float x = p.direction[0], z = p.direction[2];
      p.direction[0] = x * c + z * s;
      p.direction[2] = -x * s + z * c;
    }
    if constexpr (kLifeSign > 0) {
      p.age += dt;
      if (p.age > p.life && i != --count) p = points[count];
    } else if constexpr (kLifeSign < 0) {
      p.age -= dt;
      if (p.age < p.life) p.age = 0;
    }
  }
  return count;
}

template <bool kDrag>
int32_t MovePointsWithDrag(SPoint* points, int32_t count, float dt, const F4 accelerate, float drag, float life) {
  if (life > 0) return MovePoints<kDrag, 1>(points, count, dt, accelerate, drag);
  if (life < 0) return MovePoints<kDrag, -1>(points, count, dt, accelerate, drag);
  return MovePoints<kDrag, 0>(points, count, dt, accelerate, drag);
}
}  // namespace

void PointsSystem::UpdatePoints(float dt) {
  if (mCount == 0) return;
  // The settings as locals: the points' floats could otherwise alias them.
  const F4 accelerate = {mAcceleration[0] * dt, mAcceleration[1] * dt, mAcceleration[2] * dt, 0};
  const float drag = mDrag, life = mLife;
  SPoint* points = mPoints.data();
  mCount = drag > 0 ? MovePointsWithDrag<true>(points, mCount, dt, accelerate, drag, life)
                    : MovePointsWithDrag<false>(points, mCount, dt, accelerate, drag, life);
  // Drawn as they stand now, with the alpha they had now: written when drawn (into the
  // frame, or into the buffer where the frame takes no room).
  mDrawAlpha = mAlpha;
  mBufferStale = true;
}

void PointsSystem::WriteSprites(qvrcore::SVertexXYZDiffuseTex1* v) const {
  const float alpha = mDrawAlpha;
  const float frameWidth = 1.0f / (mFrameCount != 0 ? static_cast<float>(mFrameCount) : 1.0f);
  const SPoint* points = mPoints.data();
  const int32_t count = mCount;
  if (mWriter) return mWriter(points, count, alpha, frameWidth, v);
  // The functions as a local look: the vertices' floats could otherwise alias them.
  WriteSpritesWith(SFunctionLook{mSize, mWidth, mHeight, mColour, mFrame}, points, count, alpha, frameWidth, v);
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

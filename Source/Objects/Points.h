#pragma once
// The point-sprite renderer of the effects that throw many small quads (the fire's sparks
// and glow, the rain): a fixed array of points moved under a constant acceleration,
// quadratic drag and a spin about Y, aged and retired, and written as one quad each (six
// vertices) into one vertex buffer drawn with a single call. Owned by its effect; never an
// entry of a scene's object table.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "qvrcore/RenderSystem.h"
#include "qvrcore/Texture.h"
#include "qvrgame/GeometryObject.h"
#include "Objects/EffectReads.h"

namespace qvrcore {
class CVertexBuffer;
}

struct SPoint;

// Writes the sprites of `count` points (six vertices each) with a layer's look, the alpha
// of the update they were moved by and the width of one frame of the texture.
using SpriteWriter = void (*)(const SPoint* points, int32_t count, float alpha, float frameWidth,
                              qvrcore::SVertexXYZDiffuseTex1* v);

// What the owner fills and Init reads once.
struct SPointsSystemParams {
  wchar_t texture[100] = {};  // sprite picture, zero-terminated
  int32_t capacity = 10;
  float life = 1.0f;  // > 0 points expire; < 0 they cycle for ever; 0 they never age
  float acceleration[3] = {0, 0, 0};
  float drag = 0;
  int32_t frameCount = 1;  // frames side by side in the texture
  int32_t noDrawing = 0;
  // Functions of the life fraction (age / life; 0 when the life is 0).
  float (*size)(float) = nullptr;
  float (*width)(float) = nullptr;
  float (*height)(float) = nullptr;
  uint32_t (*colour)(float) = nullptr;
  int32_t (*frame)(float) = nullptr;
  // A look known when the layer is compiled (WriteSpritesAs<Look>): the five functions above
  // are then not read.
  SpriteWriter writer = nullptr;

  // The texture name, cut to the buffer (longer names are refused by the callers).
  void SetTexture(const wchar_t* name);
};

struct SPoint {
  float position[3];
  float direction[3];  // the quad's height lies along it
  float velocity[3];
  float spin;  // radians per second about Y
  float age;
  float size;    // half-size on both axes
  float width;   // half-width when > 0
  float height;  // half-height when > 0
  uint32_t colour;
  float life;
  // The last turn of the direction (dt * spin) and its cosine and sine: a spark turned by
  // the same angle as the frame before (a steady frame rate) reuses them.
  float turn, turnCos, turnSin;
};

class PointsSystem : public qvrgame::CBaseGeometryObject {
 public:
  // Most points a system holds; a larger capacity is logged and cut to it.
  static constexpr int32_t kMaxCapacity = 8192;

  // Draws through the owner's render system (the game's when none is given).
  explicit PointsSystem(qvrcore::CRenderSystem* render = nullptr);
  ~PointsSystem() override;
  using qvrgame::CBaseGeometryObject::Load;

  bool Init(const SPointsSystemParams& params);
  void Clear();
  void AddPoint(float x, float y, float z, float vx, float vy, float vz, float age, float spin);
  void RemovePoint(int i);
  // Moves, ages and retires the points; they are written as sprites when drawn.
  void UpdatePoints(float dt);
  // Writes the sprites into the vertex buffer.
  void FillVertexBuffer();

  long Update(float dt, qvrgame::CMouseCursor* cursor) override;
  // Draws under the world matrix its owner hands it (SetWorldMatrix3D).
  long Render() override;
  int Load(unsigned long flags) override;
  int UnLoad(unsigned long flags) override;

  int GetCount() const { return mCount; }
  int GetCapacity() const { return mCapacity; }
  SPoint& GetPoint(int i) { return mPoints[i]; }
  SPoint& Newest() { return mPoints[mCount - 1]; }
  void SetRenderSetting(int id) { mRenderSetting = id; }
  int GetRenderSetting() const { return mRenderSetting; }
  // The buffer holding the sprites of the points as the last update left them.
  const qvrcore::CVertexBuffer* GetBuffer();
  const qvrcore::CTexture& GetTexture() const { return mTexture; }

 private:
  // The sprites of the points as the last update left them (six vertices each).
  void WriteSprites(qvrcore::SVertexXYZDiffuseTex1* v) const;
  bool mBufferStale = false;  // the points moved since the buffer was written
  float mDrawAlpha = 1.0f;    // the alpha of the last update
  // The live points first, in one run (a removed point's slot takes the last one), so that
  // the update and the sprite writer walk them in memory order.
  std::vector<SPoint> mPoints;
  int mDeclaration = -1;
  int mRenderSetting = -1;
  void* mLocked = nullptr;
  qvrcore::CVertexBuffer* mBuffer = nullptr;
  qvrcore::CTexture mTexture;
  int32_t mCount = 0, mCapacity = 0;
  float mLife = 1.0f;
  float mAcceleration[3] = {0, 0, 0};
  float mDrag = 0;
  int32_t mFrameCount = 1;
  int32_t mNoDrawing = 0;
  float (*mSize)(float) = nullptr;
  float (*mWidth)(float) = nullptr;
  float (*mHeight)(float) = nullptr;
  uint32_t (*mColour)(float) = nullptr;
  int32_t (*mFrame)(float) = nullptr;
  SpriteWriter mWriter = nullptr;
};

// Corner k (0..5) of a sprite quad: the signs along the side and the direction axes and the
// texture coordinates (shared by every effect that writes sprites).
struct SSpriteCorner {
  float a, b, u, v;
};
inline constexpr SSpriteCorner kSpriteCorners[6] = {
    {+1, +1, 0, 0}, {+1, -1, 0, 1}, {-1, -1, 1, 1}, {-1, -1, 1, 1}, {-1, +1, 1, 0}, {+1, +1, 0, 0}};
// Two triangles of one quad: corner 3 repeats 2 and corner 5 repeats 0 (writers copy them).
static_assert(kSpriteCorners[3].a == kSpriteCorners[2].a && kSpriteCorners[3].b == kSpriteCorners[2].b &&
              kSpriteCorners[5].a == kSpriteCorners[0].a && kSpriteCorners[5].b == kSpriteCorners[0].b &&
              kSpriteCorners[3].u == kSpriteCorners[2].u && kSpriteCorners[3].v == kSpriteCorners[2].v &&
              kSpriteCorners[5].u == kSpriteCorners[0].u && kSpriteCorners[5].v == kSpriteCorners[0].v);

// The quad writer the looks share: x, y and z in the lanes of one register.
namespace sprite_detail {
using F4 = float __attribute__((vector_size(16)));
using I4 = int32_t __attribute__((vector_size(16)));

[[gnu::always_inline]] inline F4 Load4(const float* at) {
  F4 v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

// The first three lanes of v into at[0..2] (the fourth float after them is left alone).
[[gnu::always_inline]] inline void Store3(float* at, F4 v) {
  // Two lanes and then the third: one wide store each, no copy through memory.
  using F2 = float __attribute__((vector_size(8)));
  const F2 xy = __builtin_shufflevector(v, v, 0, 1);
  const float z = v[2];
  std::memcpy(at, &xy, sizeof xy);
  std::memcpy(at + 2, &z, sizeof z);
}

// A corner's position (x, y, z, then a fourth lane of zero bits) with the colour in the
// fourth lane, and its texture coordinates: one store each.
[[gnu::always_inline]] inline void StoreCorner(qvrcore::SVertexXYZDiffuseTex1& v, F4 at, I4 colour, float u, float tv) {
  const F4 out = reinterpret_cast<F4>(reinterpret_cast<I4>(at) | colour);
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
  // Their fourth lanes cleared (w or h times 0 is -0 or NaN where w or h is negative or not
  // finite): every corner's fourth lane is then 0 + 0 or 0 - 0, zero bits for the colour.
  const F4 wr = reinterpret_cast<F4>(reinterpret_cast<I4>(w * side) & xyz);
  const F4 hd = reinterpret_cast<F4>(reinterpret_cast<I4>(h * d) & xyz);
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

}  // namespace sprite_detail

// A look with nothing of its own: each point carries its size and colour (the rain).
struct SPlainLook {
  static constexpr bool kSize = false, kColour = false, kFrame = false;
};

// A look of the functions a layer was made with, any of them missing: the point's own size,
// colour or the whole texture stands where one is.
struct SFunctionLook {
  static constexpr bool kSize = true, kColour = true, kFrame = true;
  float (*size)(float) = nullptr;
  float (*width)(float) = nullptr;
  float (*height)(float) = nullptr;
  uint32_t (*colour)(float) = nullptr;
  int32_t (*frame)(float) = nullptr;
  float Size(float L) const { return size(L); }
  uint32_t Colour(float L) const { return colour(L); }
  int32_t Frame(float L) const { return frame(L); }
};

namespace sprite_detail {
template <class Look, bool kAlpha>
void WriteLook(const Look& look, const SPoint* points, int32_t count, float alpha, float frameWidth,
               qvrcore::SVertexXYZDiffuseTex1* v) {
  // A compiled look has what its flags say; the functions' look says so function by function.
  constexpr bool kFunctions = requires { look.width; };
  bool sized = Look::kSize, coloured = Look::kColour, framed = Look::kFrame;
  if constexpr (kFunctions) sized = look.size != nullptr, coloured = look.colour != nullptr, framed = look.frame != nullptr;
  for (int32_t i = 0; i < count; ++i, v += 6) {
    const SPoint& p = points[i];
    float L = 0;
    if constexpr (Look::kSize || Look::kColour || Look::kFrame) L = p.life != 0.0f ? p.age / p.life : 0.0f;
    float w = p.size, h = p.size;
    if (Look::kSize && sized) {
      if constexpr (Look::kSize) w = h = look.Size(L);
    } else {
      if (p.width > 0) w = p.width;
      if (p.height > 0) h = p.height;
    }
    if constexpr (kFunctions) {
      if (look.width) w = look.width(L);
      if (look.height) h = look.height(L);
    }
    uint32_t colour = p.colour;
    if constexpr (Look::kColour) {
      if (coloured) colour = look.Colour(L);
    }
    // Each channel as a fraction and back is the channel itself; only the alpha changes.
    if constexpr (kAlpha)
      colour = effect::ChannelByte(((colour >> 24) & 0xFF) / 255.0f * alpha) << 24 | (colour & 0xFFFFFFu);
    float u0 = 0, u1 = 1;
    if constexpr (Look::kFrame) {
      if (framed) {
        u1 = static_cast<float>(look.Frame(L) + 1) * frameWidth;
        u0 = u1 - frameWidth;
      }
    }
    WriteQuad(v, p, w, h, colour, u0, u1);
  }
}
}  // namespace sprite_detail

// The sprites of the points with the look `look`: it gives Size(L), Colour(L) and Frame(L)
// of the life fraction L (age / life; 0 when the life is 0) where kSize, kColour and kFrame
// say so; otherwise each point's own size and colour, the whole texture. Inlined into one
// loop a look (and an alpha of 1 or another).
template <class Look>
void WriteSpritesWith(const Look& look, const SPoint* points, int32_t count, float alpha, float frameWidth,
                      qvrcore::SVertexXYZDiffuseTex1* v) {
  if (alpha == 1.0f)
    sprite_detail::WriteLook<Look, false>(look, points, count, alpha, frameWidth, v);
  else
    sprite_detail::WriteLook<Look, true>(look, points, count, alpha, frameWidth, v);
}

// The same with a look known when the layer is compiled, made once a write.
template <class Look>
void WriteSpritesAs(const SPoint* points, int32_t count, float alpha, float frameWidth,
                    qvrcore::SVertexXYZDiffuseTex1* v) {
  WriteSpritesWith(Look(), points, count, alpha, frameWidth, v);
}

// A system drawing through `render`, set up with `params`; null when it cannot be (Init has
// logged why).
std::unique_ptr<PointsSystem> MakePointsSystem(qvrcore::CRenderSystem* render, const SPointsSystemParams& params);

// Lets go of a sprite buffer (the pointer is emptied).
void DeleteVertexBuffer(qvrcore::CVertexBuffer*& buffer);

// Writes capacity x 6 vertices at the origin with colour 0x88888888 and their corners' u, v.
void WriteSpriteCorners(void* vertices, int capacity);

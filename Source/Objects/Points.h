#pragma once
// The point-sprite renderer of the effects that throw many small quads (the fire's sparks
// and glow, the rain): a fixed array of points moved under a constant acceleration,
// quadratic drag and a spin about Y, aged and retired, and written as one quad each (six
// vertices) into one vertex buffer drawn with a single call. Owned by its effect; never an
// entry of a scene's object table.
#include <cstdint>
#include <memory>
#include <vector>

#include "qvrcore/Texture.h"
#include "qvrgame/GeometryObject.h"

namespace qvrcore {
class CVertexBuffer;
struct SVertexXYZDiffuseTex1;
}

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

// A system drawing through `render`, set up with `params`; null when it cannot be (Init has
// logged why).
std::unique_ptr<PointsSystem> MakePointsSystem(qvrcore::CRenderSystem* render, const SPointsSystemParams& params);

// Lets go of a sprite buffer (the pointer is emptied).
void DeleteVertexBuffer(qvrcore::CVertexBuffer*& buffer);

// Writes capacity x 6 vertices at the origin with colour 0x88888888 and their corners' u, v.
void WriteSpriteCorners(void* vertices, int capacity);

#pragma once
// The render device behind the engine's render system. Two implementations: OpenGL 3.3
// core on the SDL window, and a headless one that records what it is asked to do.
// Nothing above this interface knows which one runs.
//
// Draws are queued into the frame's batches (CDrawBatcher): consecutive draws that share
// texture, state, transform and tint become one batch. The GL device issues the batches
// when the frame is presented, when a texture changes and when the mask is cleared; the
// headless device keeps the batches of the last presented frame for tests.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

struct PlatformWindow;

namespace platform {

// The one vertex layout of the device: position, ARGB colour, texture coordinates.
struct SDeviceVertex {
  float x, y, z;
  uint32_t colour;
  float u, v;
};
static_assert(sizeof(SDeviceVertex) == 24);

// Fixed-function state of a draw. Blend factors, cull modes and texture operations keep
// Direct3D 9's numbers (D3DBLEND, D3DCULL, D3DTEXTUREOP), which the engine passes through.
struct SRenderState {
  uint8_t blend = 0;       // 1: blend with srcBlend / dstBlend
  uint8_t srcBlend = 5;    // D3DBLEND_SRCALPHA
  uint8_t dstBlend = 6;    // D3DBLEND_INVSRCALPHA
  uint8_t depthTest = 0;
  uint8_t depthWrite = 0;
  uint8_t cull = 1;        // D3DCULL_NONE; 2 clockwise, 3 counter-clockwise faces removed
  uint8_t alphaTest = 0;   // 1: a fragment passes when its alpha (0..255) >= alphaRef
  uint8_t alphaRef = 0;
  uint8_t clamp = 1;       // texture addressing: 1 clamp, 0 wrap
  uint8_t linear = 1;      // texture filter: 1 linear, 0 nearest
  uint8_t colourOp = 4;    // D3DTOP_MODULATE; 2 texture only, 3 diffuse only, 7 add
  uint8_t alphaOp = 4;
  uint8_t mask = 0;        // 0 plain; 1 writes the clip mask only; 2 drawn outside the mask
  uint8_t maskRef = 0;     // the mask generation (stencil value) written or tested
  // The second texture stage, applied to the first stage's result: D3DTOP_DISABLE (1), or
  // an operation as above with the stage-1 texture as texture and that result as diffuse.
  uint8_t colourOp1 = 1;
  uint8_t alphaOp1 = 1;
  // Stage-1 texture coordinates: 0 from the vertex UVs as (u, v, 1, 1), 1 from the
  // position as (x, y, z, 1); either times the draw's stage-1 matrix.
  uint8_t texGen1 = 0;
  uint8_t clip = 0;        // 1: drawn only inside the device's clip box (SetClipBox)
  bool operator==(const SRenderState&) const = default;
};

enum class EPrimitive : uint8_t {
  kTriangleList,
  kTriangleStrip,
  kTriangleFan,
  kLineList,
  kLineStrip,
  kPointList,
};

// A box in clip space (see IRenderDevice::SetClipBox); the default is the whole screen.
struct SClipBox {
  float left = -1.0f, bottom = -1.0f, right = 1.0f, top = 1.0f;
  bool operator==(const SClipBox&) const = default;
};

// One draw as the engine submits it. Transform: row-major, vectors as rows (v * M), clip
// space with z from 0 to 1 as in Direct3D. Indices are optional (null: vertices in order).
struct SDrawCall {
  int texture = 0;  // 0: no texture
  int setting = -1;  // the render setting it came from, for records and logs
  SRenderState state;
  EPrimitive primitive = EPrimitive::kTriangleList;
  uint32_t tint = 0xFFFFFFFFu;  // ARGB multiplied into every vertex colour
  // 16 floats; null: world x viewProjection when those are given, else identity.
  const float* transform = nullptr;
  // Optional, both or neither: the transform as world x viewProjection (transform, when
  // also given, must be their product). With an affine world, consecutive triangle draws
  // that share everything but the world share one batch: their positions are put through
  // their world here and the batch draws with the shared viewProjection (a scene's
  // models, each under its own matrix).
  const float* world = nullptr;
  const float* viewProjection = nullptr;
  // The second stage's texture (0: the stage is off, whatever the state says) and the
  // matrix its coordinates are made with (16 floats, row-major, v * M; null: identity).
  int texture1 = 0;
  const float* texTransform1 = nullptr;
  const SDeviceVertex* vertices = nullptr;
  uint32_t vertexCount = 0;
  const uint16_t* indices = nullptr;
  uint32_t indexCount = 0;
};

// A batch: a range of the frame's vertices and indices drawn with one state. Indices are
// relative to firstVertex. Lines and points stay in their own batches.
struct SBatch {
  int texture = 0;
  int setting = -1;
  SRenderState state;
  bool lines = false, points = false;
  // Quads (four vertices each, TL TR BR BL) carry no indices: the pattern 0 1 2, 0 2 3 of
  // each quad is implied (QuadIndex).
  bool quads = false;
  uint32_t tint = 0xFFFFFFFFu;
  float transform[16] = {};
  // Set while the batch holds one draw that could still be merged by its world: that
  // world and the viewProjection it was given (see SDrawCall::world).
  bool mergeable = false;
  bool worldBaked = false;  // the positions are in world space, transform is the viewProjection
  float world[16] = {};
  float viewProjection[16] = {};
  int texture1 = 0;            // 0: stage 1 off (its state ops are then 1, disabled)
  float texTransform1[16] = {};  // identity unless stage 1 is on
  uint32_t firstVertex = 0, vertexCount = 0;
  uint32_t firstIndex = 0, indexCount = 0;
  uint32_t draws = 0;  // how many submitted draws it holds
};

// Index k of a quad batch's implied triangle list.
inline uint32_t QuadIndex(uint32_t k) {
  static constexpr uint32_t kPattern[6] = {0, 1, 2, 0, 2, 3};
  return (k / 6) * 4 + kPattern[k % 6];
}

// A growable array of trivially copyable items that appends without clearing the room
// first (the frame is built anew every frame, so it is refilled at once): the frame's
// vertices and indices.
template <typename T>
class CGrowArray {
 public:
  CGrowArray() = default;
  CGrowArray(const CGrowArray&) = delete;
  CGrowArray& operator=(const CGrowArray&) = delete;
  ~CGrowArray() { delete[] mData; }
  size_t size() const { return static_cast<size_t>(mEnd - mData); }
  bool empty() const { return mEnd == mData; }
  size_t spare() const { return static_cast<size_t>(mLimit - mEnd); }
  size_t capacity() const { return static_cast<size_t>(mLimit - mData); }
  const T* data() const { return mData; }
  T* data() { return mData; }
  const T& operator[](size_t i) const { return mData[i]; }
  const T* begin() const { return mData; }
  const T* end() const { return mEnd; }
  void clear() { mEnd = mData; }
  void reserve(size_t count) {
    if (capacity() < count) Grow(count);
  }
  void swap(CGrowArray& other) noexcept {
    std::swap(mData, other.mData);
    std::swap(mEnd, other.mEnd);
    std::swap(mLimit, other.mLimit);
  }
  // Room for `count` items at the end, counted in at once (the caller fills it).
  T* extend(size_t count) {
    if (spare() < count) Grow(size() + count);
    T* const out = mEnd;
    mEnd += count;
    return out;
  }
  void append(const T* items, size_t count) {
    if (count == 0) return;
    std::memcpy(extend(count), items, count * sizeof(T));
  }

 protected:
  // Powers of two from 16,384: as callers never need more than the frame's bound (a power
  // of two), the vertices' room never passes it.
  void Grow(size_t needed) {
    const size_t size = this->size(), room = capacity();
    size_t grown = room ? room * 2 : 16384;
    while (grown < needed) grown *= 2;
    T* const to = new T[grown];
    if (size) std::memcpy(to, mData, size * sizeof(T));
    delete[] mData;
    mData = to;
    mEnd = to + size;
    mLimit = to + grown;
  }
  // [mData, mEnd) is filled, [mEnd, mLimit) is room: pointers, so that a quad's room is
  // checked and taken without arithmetic.
  T* mData = nullptr;
  T* mEnd = nullptr;
  T* mLimit = nullptr;
};

// The frame's vertices.
class CVertexArray : public CGrowArray<SDeviceVertex> {
 public:
  // Room for one quad at the end, counted in at once (the caller fills it); false when
  // the array is full.
  bool claimQuad(SDeviceVertex*& out) {
    SDeviceVertex* const end = mEnd;
    if (mLimit - end < 4) return false;
    mEnd = end + 4;
    out = end;
    return true;
  }
  void append(const SDeviceVertex* vertices, size_t count) {
    if (count == 0) return;
    Copy(extend(count), vertices, count);
  }
  static void Copy(SDeviceVertex* out, const SDeviceVertex* vertices, size_t count) {
    if (count == 4) {  // one quad, the common case: copied in registers, in three pieces
      // (one copy of 96 bytes becomes a slow string instruction)
      auto* to = reinterpret_cast<unsigned char*>(out);
      const auto* from = reinterpret_cast<const unsigned char*>(vertices);
      std::memcpy(to, from, 32);
      std::memcpy(to + 32, from + 32, 32);
      std::memcpy(to + 64, from + 64, 32);
    } else {
      std::memcpy(out, vertices, count * sizeof(SDeviceVertex));
    }
  }
};

// The frame's indices (relative to their batch's first vertex).
using CIndexArray = CGrowArray<uint32_t>;

// The largest of the indices (0 for none): one pass the compiler can vectorise.
inline uint16_t MaxIndex(const uint16_t* indices, uint32_t count) {
  uint16_t top = 0;
  for (uint32_t i = 0; i < count; ++i) top = indices[i] > top ? indices[i] : top;
  return top;
}

// Vertices put through an affine world matrix (row vectors, v * M) on their way from `from`
// to `to` (which may be the same): how the batcher takes a draw to world space, and how a
// caller writing positions in world space (CDrawBatcher::SRoom::inWorld) must make them, so
// that they are the same to the bit.
// out = a x b, row-major 4x4: each row of out as the sum, from the left, of b's rows times
// a's row (out[4r + c] = a[4r] b[c] + a[4r + 1] b[4 + c] + ...), four columns to a register:
// the same sums in the same order as qvrmath::Mat4Multiply, so the same bits. out must not
// be a or b.
inline void MultiplyMatrices(const float* a, const float* b, float* out) {
  using F4 = float __attribute__((vector_size(16)));
  F4 rows[4];
  std::memcpy(rows, b, sizeof rows);
  for (int r = 0; r < 4; ++r) {
    const float* const x = a + 4 * r;
    const F4 row = F4{x[0], x[0], x[0], x[0]} * rows[0] + F4{x[1], x[1], x[1], x[1]} * rows[1] +
                   F4{x[2], x[2], x[2], x[2]} * rows[2] + F4{x[3], x[3], x[3], x[3]} * rows[3];
    std::memcpy(out + 4 * r, &row, sizeof row);
  }
}

// A world that only moves (a cloud drifting, a glint on its point) takes one addition a
// coordinate: with the rest of the matrix exactly 1 and 0 every product of the full form is
// exact, and with a move that is not 0 its last addition gives the same bits (a zero move
// would keep the full form's sign of a zero coordinate). That holds for finite positions (an
// infinite or NaN coordinate is not spread to the others): every writer of world positions
// takes the same way, so that two paths never differ.
inline bool IsMoveOnly(const float* m) {
  return m[0] == 1 && m[5] == 1 && m[10] == 1 && m[1] == 0 && m[2] == 0 && m[4] == 0 && m[6] == 0 && m[8] == 0 &&
         m[9] == 0 && m[12] != 0 && m[13] != 0 && m[14] != 0;
}

inline void ToWorld(const SDeviceVertex* from, SDeviceVertex* to, size_t count, const float* m) {
  const float m0 = m[0], m1 = m[1], m2 = m[2], m4 = m[4], m5 = m[5], m6 = m[6];
  const float m8 = m[8], m9 = m[9], m10 = m[10], m12 = m[12], m13 = m[13], m14 = m[14];
  if (IsMoveOnly(m)) {
#if defined(__SSE2__)
    // Position and colour in one register: the colour's lane is masked to 0 for the sum (its
    // bits, as a float, could be a slow subnormal) and put back whole.
    const __m128 move = _mm_setr_ps(m12, m13, m14, 0);
    const __m128 colourLane = _mm_castsi128_ps(_mm_setr_epi32(0, 0, 0, -1));
    for (size_t i = 0; i < count; ++i) {
      const __m128 v = _mm_loadu_ps(&from[i].x);
      uint64_t uv;
      std::memcpy(&uv, &from[i].u, sizeof uv);
      const __m128 moved = _mm_add_ps(_mm_andnot_ps(colourLane, v), move);
      _mm_storeu_ps(&to[i].x, _mm_or_ps(moved, _mm_and_ps(colourLane, v)));  // moved's lane 3 is +0
      std::memcpy(&to[i].u, &uv, sizeof uv);
    }
#else
    for (size_t i = 0; i < count; ++i) {
      const SDeviceVertex v = from[i];
      to[i] = {v.x + m12, v.y + m13, v.z + m14, v.colour, v.u, v.v};
    }
#endif
    return;
  }
#if defined(__SSE2__)
  // x, y and z in the lanes of one register, each lane summing its terms in the order of the
  // plain form below, ((x m0 + y m4) + z m8) + m12: the same bits. A sub-mesh of four vertices
  // pays no loop set-up. The colour's lane is put back whole; `to` may be `from`.
  const __m128 r0 = _mm_setr_ps(m0, m1, m2, 0), r1 = _mm_setr_ps(m4, m5, m6, 0);
  const __m128 r2 = _mm_setr_ps(m8, m9, m10, 0), r3 = _mm_setr_ps(m12, m13, m14, 0);
  const __m128 colourLane = _mm_castsi128_ps(_mm_setr_epi32(0, 0, 0, -1));
  for (size_t i = 0; i < count; ++i) {
    const __m128 p = _mm_loadu_ps(&from[i].x);
    uint64_t uv;
    std::memcpy(&uv, &from[i].u, sizeof uv);
    const __m128 x = _mm_shuffle_ps(p, p, 0x00), y = _mm_shuffle_ps(p, p, 0x55), z = _mm_shuffle_ps(p, p, 0xAA);
    const __m128 w = _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(x, r0), _mm_mul_ps(y, r1)), _mm_mul_ps(z, r2)), r3);
    _mm_storeu_ps(&to[i].x, _mm_or_ps(_mm_andnot_ps(colourLane, w), _mm_and_ps(colourLane, p)));
    std::memcpy(&to[i].u, &uv, sizeof uv);
  }
#else
  for (size_t i = 0; i < count; ++i) {
    const SDeviceVertex v = from[i];
    to[i] = {v.x * m0 + v.y * m4 + v.z * m8 + m12, v.x * m1 + v.y * m5 + v.z * m9 + m13,
             v.x * m2 + v.y * m6 + v.z * m10 + m14, v.colour, v.u, v.v};
  }
#endif
}

// 16-bit indices widened to the frame's and offset by base (the first vertex in its batch).
inline void OffsetIndices(const uint16_t* from, uint32_t* to, size_t count, uint32_t base) {
  size_t k = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), offset = _mm_set1_epi32(static_cast<int>(base));
  for (; k + 8 <= count; k += 8) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k), _mm_add_epi32(_mm_unpacklo_epi16(v, zero), offset));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k + 4), _mm_add_epi32(_mm_unpackhi_epi16(v, zero), offset));
  }
  if (k + 4 <= count) {
    const __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + k));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k), _mm_add_epi32(_mm_unpacklo_epi16(v, zero), offset));
    k += 4;
  }
#endif
  for (; k < count; ++k) to[k] = base + from[k];
}

// A run of a frame's batches taken out of the queue, to be queued again as they were
// (a scene's unchanged entries). Batches count their vertices and indices from the
// recording's start.
struct SDrawRecording {
  std::vector<SBatch> batches;
  std::vector<SDeviceVertex> vertices;
  std::vector<uint32_t> indices;
};

// The frame's queued batches, in submission order.
class CDrawBatcher {
 public:
  // Appends the draw, to the last batch when it can share it. False (and nothing queued)
  // for a draw with no or too many vertices or out-of-range indices.
  bool Add(const SDrawCall& draw);
  // Quads of four vertices each (top-left, top-right, bottom-right, bottom-left).
  bool AddQuads(const SDrawCall& draw);
  // Changes whenever a draw is queued or the queue is cleared or swapped; a caller that
  // read it just after its AddQuads may extend that batch while it is unchanged.
  uint64_t Serial() const { return mSerial; }
  // Serial() while the batch of the last AddQuads is open; otherwise a value Serial()
  // never takes, so that a token read after a failed or empty AddQuads extends nothing.
  uint64_t QuadRunToken() const { return mQuadBatch ? mSerial : kNoQuadRun; }
  // Room for one more quad (four vertices, written by the caller) on the batch of the
  // last AddQuads, for a caller holding its QuadRunToken and knowing that the quad shares
  // its texture, state and transform. False (nothing queued) when anything was queued
  // since or the frame's room is used up; the caller then queues a full draw. Counted as
  // one more draw.
  [[gnu::always_inline]] bool ClaimQuad(uint64_t token, SDeviceVertex*& out) {
    if (token != mSerial || !mVertices.claimQuad(out)) return false;
    ++mQuadClaims;  // added to the batch's draws when it is read (Settle)
    return true;
  }
  // More quads (a non-zero multiple of four vertices) for the batch of the last AddQuads,
  // by a caller that knows they share its texture, state and transform: false (nothing
  // queued) when anything was queued since (the serial differs) or the frame would grow
  // past its bound. Counted as one more draw.
  [[gnu::always_inline]] bool ExtendQuads(uint64_t serial, const SDeviceVertex* vertices, uint32_t vertexCount) {
    // Without room the caller's full draw grows the frame (the room never passes the bound).
    if (serial != mSerial || !mQuadBatch || mVertices.spare() < vertexCount) return false;
    mVertices.append(vertices, vertexCount);
    ++mQuadBatch->draws;  // its counts follow from the vertices when it is read (Settle)
    return true;
  }
  // Room in the frame for one draw's vertices (and indices), written by the caller in place
  // of a copy. The draw gives texture, state, primitive, tint and transform as for Add (its
  // vertices and indices are not read) and goes to the batch Add would pick: the last one
  // extended, or a new one. `room.vertices` then has vertexCount vertices to fill and
  // `room.indices` indexCount indices, each `room.base` plus the number of a vertex of this
  // draw (below vertexCount); with no indices asked for, the vertices are drawn in order.
  // Both are counted in at once and stay valid until the next call on the batcher: the
  // caller fills them before anything else is queued or read. A draw under a world whose batch has
  // gone to world space (see SDrawCall::world) has its positions put through that world
  // when the batch is next read, as Add would have. Lists only (triangles, lines, points),
  // an index count a whole number of their elements. False, with nothing queued, for no
  // vertices, a strip or fan, a partial element, or past the frame's bound: the caller then
  // draws with Add.
  // The indices' room is not cleared: the caller writes every index it asked for. With
  // `writesWorld`, a draw whose batch is in world space is not moved later: `room.inWorld`
  // is set and the caller writes its positions already through its world (ToWorld).
  struct SRoom {
    SDeviceVertex* vertices = nullptr;
    uint32_t* indices = nullptr;  // null when none were asked for
    uint32_t base = 0;            // the draw's first vertex within its batch
    bool inWorld = false;         // positions to be written through the draw's world
  };
  bool Room(const SDrawCall& draw, uint32_t vertexCount, uint32_t indexCount, SRoom& room, bool writesWorld = false);
  // Serial() just after an Add or Room of a list (not quads) that queued its draw; otherwise
  // a value Serial() never takes.
  uint64_t RoomToken() const { return mRoomBatch ? mSerial : kNoQuadRun; }
  // Room as Room gives it, with no merge check, for a caller that holds the RoomToken read
  // just after its last Add or Room and knows that this draw has that draw's texture,
  // setting, state, primitive, tint, second stage and viewProjection (or transform). Only
  // the world may differ: `world` is this draw's (null for a draw without one, which then
  // has the same transform). The draw goes where Add would put it: onto the batch as it is
  // under the same world, or with the batch taken to world space under another affine one.
  // False, nothing queued, when anything was queued since, for a world the batch cannot
  // take (another one on a batch of lines or points, a projective one, a world where the
  // last draw had none) and for what Room refuses: the caller then calls Room.
  bool ExtendRoom(uint64_t token, const float* world, uint32_t vertexCount, uint32_t indexCount, SRoom& room,
                  bool writesWorld = false);
  // The same for quadCount quads as AddQuads would queue them (four vertices each, TL TR BR
  // BL): null past the bound. The batch stays open to ClaimQuad and ExtendQuads as after
  // AddQuads.
  SDeviceVertex* QuadRoom(const SDrawCall& draw, uint32_t quadCount);
  // The next draw starts a batch of its own, so that what follows a Mark can be recorded
  // and replayed without reaching into the batch before it.
  void Break();
  // Where the queue stands, for Record.
  struct SMark {
    size_t batches = 0, vertices = 0, indices = 0;
    uint64_t clears = 0;
  };
  SMark Mark() const { return {mBatchCount, mVertices.size(), mIndices.size(), mClears}; }
  // The batches queued since the mark (taken just after a Break) into out; false when the
  // queue was cleared or swapped since.
  bool Record(const SMark& since, SDrawRecording& out) const;
  // Queues a recording as the draws it came from were queued (after a Break, as they were):
  // the same batches, vertices and indices. False (nothing queued) past the frame's bound.
  bool Replay(const SDrawRecording& recording);
  void Clear();
  bool Empty() const { return mBatchCount == 0; }
  const SBatch* Batches() const {
    Settle();
    return mBatches.data();
  }
  size_t BatchCount() const { return mBatchCount; }
  const CVertexArray& Vertices() const {
    Settle();
    return mVertices;
  }
  const CIndexArray& Indices() const { return mIndices; }
  void Swap(CDrawBatcher& other);

  static constexpr uint32_t kMaxFrameVertices = 1u << 22;
  // The room a frame's indices start with: a scene's frame does not grow it again.
  static constexpr size_t kStartIndices = 1u << 16;
  // The same for batches: a frame with a few more of them than the last (a flash, a bird
  // called) does not grow the list mid-play.
  static constexpr size_t kStartBatches = 512;
  static constexpr uint64_t kNoQuadRun = ~uint64_t{0};

 private:
  SBatch* Target(const SDrawCall& draw, uint32_t vertexCount, bool quads, bool& toWorld);
  // Starts a call: the last quad batch is closed to ClaimQuad and ExtendQuads.
  void BeginCall() {
    ++mSerial;
    Settle();
    mQuadBatch = nullptr;
    mRoomBatch = nullptr;
  }
  // The draw's batch (Target) with vertexCount vertices and listCount list indices counted
  // in: the vertices' room, the indices' room and the draw's first vertex within the batch
  // (base); null past the bound.
  SDeviceVertex* Open(const SDrawCall& draw, uint32_t vertexCount, uint32_t listCount, bool quads, bool& toWorld,
                      uint32_t& base, uint32_t*& indices);
  // The batch of the last AddQuads holds every vertex from its first on: its counts. A
  // Room's vertices still to go to world space go there.
  void Settle() const {
    if (mPendingWorld) ToWorldPending();
    if (!mQuadBatch) return;
    mQuadBatch->vertexCount = static_cast<uint32_t>(mVertices.size()) - mQuadBatch->firstVertex;
    mQuadBatch->indexCount = mQuadBatch->vertexCount / 4 * 6;
    mQuadBatch->draws += mQuadClaims;
    mQuadClaims = 0;
  }
  std::vector<SBatch> mBatches;  // reused: only the first mBatchCount are live
  size_t mBatchCount = 0;
  CVertexArray mVertices;
  CIndexArray mIndices;
  uint64_t mSerial = 0;
  SBatch* mQuadBatch = nullptr;  // the batch of the last AddQuads, the last batch
  SBatch* mRoomBatch = nullptr;  // the batch of the last Add or Room of a list, the last batch
  // The batch's vertices go to world space; the batch draws with its viewProjection.
  void BakeWorld(SBatch& batch);
  // Counts the draw's room into the open batch; room.base set, room.indices listCount long.
  SDeviceVertex* Extend(SBatch& batch, uint32_t vertexCount, uint32_t listCount, uint32_t*& indices, uint32_t& base);
  // Room's last steps: the world move or room.inWorld, the indices in order when none were asked.
  void FinishRoom(const float* world, bool toWorld, bool writesWorld, uint32_t first, uint32_t vertexCount,
                  uint32_t indexCount, uint32_t listCount, uint32_t* indices, SRoom& room);
  mutable uint32_t mQuadClaims = 0;  // ClaimQuad's quads not yet counted in its draws
  // A Room's vertices [first, first + count) written in the draw's own space for a batch in
  // world space: put through mPendingMatrix (the draw's world) by Settle.
  void ToWorldPending() const;
  mutable bool mPendingWorld = false;
  uint32_t mPendingFirst = 0, mPendingCount = 0;
  float mPendingMatrix[16] = {};
  bool mBreak = false;   // the next draw opens a batch (Break)
  uint64_t mClears = 0;  // counts Clear and Swap
};

class IRenderDevice {
 public:
  virtual ~IRenderDevice() = default;
  virtual const char* Name() const = 0;
  virtual bool IsHeadless() const = 0;
  // Clears colour (ARGB), depth and the clip mask.
  virtual void Clear(uint32_t argb) = 0;
  virtual void BeginFrame() = 0;
  // Ends the frame and shows it.
  virtual void Present() = 0;
  virtual void SetDepthTest(bool on) = 0;
  // Size of what is drawn into, in pixels (HiDPI aware).
  virtual void DrawableSize(int& width, int& height) const = 0;

  // Textures: 32-bit, rows of bytes B, G, R, A. Ids are positive; 0 on failure.
  virtual int CreateTexture(int width, int height) = 0;
  // Replaces all pixels; pitch in bytes. False for an unknown id or a bad pitch.
  virtual bool UploadTexture(int id, const uint8_t* bgra, int pitch) = 0;
  virtual void DestroyTexture(int id) = 0;
  // A live texture's pixels, rows from the top in bytes B, G, R, A; false when the device
  // cannot read them back.
  virtual bool ReadTexture(int id, int& width, int& height, std::vector<uint8_t>& bgra) {
    (void)id;
    width = height = 0;
    bgra.clear();
    return false;
  }
  // Destroys a live texture and gives its pixels as ReadTexture would (the device's own where
  // it keeps them, so they are never held twice); false, with the texture still destroyed,
  // when they cannot be read.
  virtual bool TakeTexture(int id, int& width, int& height, std::vector<uint8_t>& bgra) {
    const bool read = ReadTexture(id, width, height, bgra);
    DestroyTexture(id);
    return read;
  }
  // A live texture's pixels where the device keeps them in memory (rows of width * 4 bytes,
  // B, G, R, A), for the CPU to write in place and then hand on with TextureWritten; null
  // where the device keeps them elsewhere (in the GPU): the writer then keeps its own copy
  // and uploads it.
  virtual uint8_t* TexturePixelsToWrite(int id) {
    (void)id;
    return nullptr;
  }
  // The pixels TexturePixelsToWrite gave were written; false for an unknown id.
  virtual bool TextureWritten(int id) {
    (void)id;
    return false;
  }
  // Queues a draw. False when it was refused (bad vertex or index data).
  virtual bool Draw(const SDrawCall& draw) = 0;
  virtual bool DrawQuads(const SDrawCall& draw) = 0;
  // The queue the draws go into (null when the device keeps none): ExtendQuads on it adds
  // to the last DrawQuads without another call through the device.
  virtual CDrawBatcher* Queue() { return nullptr; }
  // Forgets the clip mask written so far (the next generation starts empty).
  virtual void ClearMask() = 0;
  // The box that draws with the clip state are kept inside, in clip space: x from -1 (left)
  // to 1 (right), y from -1 (bottom) to 1 (top), as {left, bottom, right, top}. Draws queued
  // before a change keep the box they were queued under.
  virtual void SetClipBox(const SClipBox& box) = 0;
  // What the frame drawn so far looks like (the queued draws are issued first), rows from
  // the top in bytes B, G, R, A. False when the device keeps no pixels (headless).
  virtual bool ReadPixels(int& width, int& height, std::vector<uint8_t>& bgra) {
    width = height = 0;
    bgra.clear();
    return false;
  }
};

// Window tests: while set, the OpenGL device puts nothing on the screen (clears, draws and
// swaps are dropped; textures still upload), so a test in software GL pays for drawing only
// the frames it captures. Off unless a test turns it on.
void SetFramesUndrawn(bool on);
bool FramesUndrawn();

// What the headless device recorded; tests inspect it.
struct SHeadlessRecord {
  uint64_t mFrames = 0;
  uint64_t mClears = 0;
  uint64_t mMaskClears = 0;
  uint32_t mLastClearColour = 0;
  bool mDepthTest = false;
  uint64_t mUploads = 0;  // uploads and textures written in place
  int mLiveTextures = 0;
  uint64_t mLiveTextureBytes = 0;  // the pixels of the live textures
  SClipBox mClipBox;  // the last box set
};

class CHeadlessDevice final : public IRenderDevice {
 public:
  CHeadlessDevice(int width, int height) : mWidth(width), mHeight(height) {}
  const char* Name() const override { return "headless"; }
  bool IsHeadless() const override { return true; }
  void Clear(uint32_t argb) override;
  void BeginFrame() override;
  void Present() override;
  void SetDepthTest(bool on) override { mRecord.mDepthTest = on; }
  void DrawableSize(int& width, int& height) const override {
    width = mWidth;
    height = mHeight;
  }
  int CreateTexture(int width, int height) override;
  bool UploadTexture(int id, const uint8_t* bgra, int pitch) override;
  void DestroyTexture(int id) override;
  bool ReadTexture(int id, int& width, int& height, std::vector<uint8_t>& bgra) override;
  bool TakeTexture(int id, int& width, int& height, std::vector<uint8_t>& bgra) override;
  uint8_t* TexturePixelsToWrite(int id) override;
  bool TextureWritten(int id) override;
  bool Draw(const SDrawCall& draw) override { return mFrame.Add(draw); }
  bool DrawQuads(const SDrawCall& draw) override { return mFrame.AddQuads(draw); }
  CDrawBatcher* Queue() override { return &mFrame; }
  void ClearMask() override { ++mRecord.mMaskClears; }
  void SetClipBox(const SClipBox& box) override { mRecord.mClipBox = box; }

  const SHeadlessRecord& Record() const { return mRecord; }
  // The batches of the last presented frame.
  const CDrawBatcher& LastFrame() const { return mLast; }
  // What is queued in the frame being built.
  const CDrawBatcher& CurrentFrame() const { return mFrame; }
  // Size and pixels of a live texture (null when unknown).
  const std::vector<uint8_t>* TexturePixels(int id, int* width = nullptr, int* height = nullptr) const;
  void SetDrawableSize(int width, int height) { mWidth = width, mHeight = height; }

 private:
  struct STexture {
    int width = 0, height = 0;
    bool live = false;
    std::vector<uint8_t> pixels;
  };
  // Marks a live texture dead and hands its pixels over.
  std::vector<uint8_t> Retire(int id);
  // The texture of a live id; null for an unknown or destroyed one.
  const STexture* Live(int id) const;
  int mWidth, mHeight;
  SHeadlessRecord mRecord;
  CDrawBatcher mFrame, mLast;
  std::vector<STexture> mTextures;  // index = id - 1
};

// The OpenGL device on the window's GL context; null (with the reason) when the window
// cannot have one, e.g. under SDL's dummy video driver.
std::unique_ptr<IRenderDevice> CreateGlDevice(PlatformWindow* window, std::string& error);

}  // namespace platform

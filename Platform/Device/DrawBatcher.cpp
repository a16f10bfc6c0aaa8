// Queues the frame's draws as batches of triangles, lines or points. Strips and fans are
// turned into lists here, so a batch is always one indexed list.
#include <cstddef>
#include <cstring>

#include "Device/RenderDevice.h"

namespace platform {
namespace {

// Stands in for a transform or texture transform the draw leaves out, so that batches can be
// compared by plain memory.
constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

bool IsLines(EPrimitive p) { return p == EPrimitive::kLineList || p == EPrimitive::kLineStrip; }

// Number of list indices a primitive of n elements becomes.
uint32_t ListIndexCount(EPrimitive p, uint32_t n) {
  // Elements that complete no primitive are dropped: a triangle list of 7 gives 6 indices, a
  // triangle strip of 5 gives 9, a line strip of 4 gives 6. The n >= 3 and n >= 2 tests keep the
  // unsigned subtraction from wrapping.
  switch (p) {
    case EPrimitive::kTriangleList: return n / 3 * 3;
    case EPrimitive::kTriangleStrip:
    case EPrimitive::kTriangleFan: return n >= 3 ? (n - 2) * 3 : 0;
    case EPrimitive::kLineList: return n / 2 * 2;
    case EPrimitive::kLineStrip: return n >= 2 ? (n - 1) * 2 : 0;
    case EPrimitive::kPointList: return n;
  }
  return 0;
}

// A world matrix the batcher can apply on its own: no projective column.
bool IsAffine(const float* m) { return m[3] == 0 && m[7] == 0 && m[11] == 0 && m[15] == 1; }

void ToWorld(SDeviceVertex* v, size_t count, const float* m) { platform::ToWorld(v, v, count, m); }

}  // namespace

// Finds the batch a draw goes into: the last one if everything that affects drawing agrees,
// otherwise a new one. Only the last batch is tried, which keeps the drawing order. Sets toWorld
// when the draw's vertices must be stored in world space. Null, with nothing changed, when the
// frame's vertex limit would be passed.
SBatch* CDrawBatcher::Target(const SDrawCall& draw, uint32_t vertexCount, bool quads, bool& toWorld) {
  toWorld = false;
  if (mVertices.size() + vertexCount > kMaxFrameVertices) return nullptr;
  const bool split = draw.world && draw.viewProjection;
  float composed[16];
  // A transform given by the draw wins. Null here means that the product of world and
  // viewProjection is still to be made by full().
  const float* transform = draw.transform ? draw.transform : split ? nullptr : kIdentity;
  // The product of world and viewProjection, made only when a draw needs it.
  auto full = [&]() -> const float* {
    if (!transform) {
      MultiplyMatrices(draw.world, draw.viewProjection, composed);
      transform = composed;
    }
    return transform;
  };
  // Quads are triangle lists, whatever primitive the draw names.
  const bool lines = !quads && IsLines(draw.primitive);
  const bool points = !quads && draw.primitive == EPrimitive::kPointList;
  // A second stage without texture or operation is off: its leftover state splits nothing.
  SRenderState state = draw.state;
  const bool stage1 = draw.texture1 != 0 && state.colourOp1 != 1;
  if (!stage1) state.colourOp1 = state.alphaOp1 = 1, state.texGen1 = 0;
  const int texture1 = stage1 ? draw.texture1 : 0;
  const float* texTransform1 = stage1 && draw.texTransform1 ? draw.texTransform1 : kIdentity;
  // Stage-1 coordinates made from positions would change with world-space positions.
  const bool mergeable = !quads && !lines && !points && split && !(stage1 && state.texGen1) && IsAffine(draw.world);
  if (mBatchCount > 0 && !mBreak) {
    SBatch& last = mBatches[mBatchCount - 1];
    if (last.texture == draw.texture && last.tint == draw.tint && last.setting == draw.setting &&
        last.quads == quads && last.lines == lines && last.points == points && last.state == state &&
        last.texture1 == texture1 &&
        (!stage1 || std::memcmp(last.texTransform1, texTransform1, sizeof last.texTransform1) == 0)) {
      // A baked batch holds its viewProjection in transform, an unbaked mergeable one in
      // viewProjection; the draw is compared with whichever applies.
      const bool sameCamera =
          mergeable && (last.worldBaked || last.mergeable) &&
          std::memcmp(last.worldBaked ? last.transform : last.viewProjection, draw.viewProjection,
                      sizeof last.transform) == 0;
      // The same world under the same camera: the same transform, without making it.
      if (sameCamera && !last.worldBaked && std::memcmp(last.world, draw.world, sizeof last.world) == 0) return &last;
      // Without a shared camera to merge under, the draw can still join if its complete transform
      // equals the batch's.
      if (!sameCamera && !last.worldBaked && std::memcmp(last.transform, full(), sizeof last.transform) == 0)
        return &last;
      // Same camera but another world: the batch is moved to world space once, and this and later
      // draws add their vertices there.
      if (sameCamera) {
        if (!last.worldBaked) BakeWorld(last);
        toWorld = true;
        return &last;
      }
    }
  }
  // Clear resets mBatchCount but keeps the SBatch objects, so the slot may hold values from an
  // earlier frame. That is why the fields are set one by one below; a field added to SBatch has to
  // be set here too.
  if (mBatchCount == mBatches.size()) {
    if (mBatches.capacity() < kStartBatches) mBatches.reserve(kStartBatches);
    mBatches.emplace_back();
  }
  SBatch& batch = mBatches[mBatchCount++];
  mBreak = false;
  batch.texture = draw.texture;
  batch.setting = draw.setting;
  batch.state = state;
  batch.lines = lines;
  batch.points = points;
  batch.quads = quads;
  batch.tint = draw.tint;
  std::memcpy(batch.transform, full(), sizeof batch.transform);
  batch.worldBaked = false;
  batch.mergeable = mergeable;
  // world and viewProjection are filled only for a mergeable batch, so they may be read only while
  // mergeable is true.
  if (mergeable) {
    std::memcpy(batch.world, draw.world, sizeof batch.world);
    std::memcpy(batch.viewProjection, draw.viewProjection, sizeof batch.viewProjection);
  }
  batch.texture1 = texture1;
  std::memcpy(batch.texTransform1, texTransform1, sizeof batch.texTransform1);
  batch.firstVertex = static_cast<uint32_t>(mVertices.size());
  batch.vertexCount = 0;
  batch.firstIndex = static_cast<uint32_t>(mIndices.size());
  batch.indexCount = 0;
  batch.draws = 0;
  return &batch;
}

// Turns a batch from one world's local space into world space. Runs once per batch: a second pass
// would apply the world matrix twice, which the change of flags prevents.
void CDrawBatcher::BakeWorld(SBatch& batch) {
  // The batch's own draw goes to world space too, so that all share the viewProjection.
  ToWorld(mVertices.data() + batch.firstVertex, batch.vertexCount, batch.world);
  std::memcpy(batch.transform, batch.viewProjection, sizeof batch.transform);
  batch.worldBaked = true;
  batch.mergeable = false;
}

// Makes space for a draw at the end of the shared arrays. The batch has to be the last one, since
// its vertices and indices are single runs starting at firstVertex and firstIndex. base is the
// batch's vertex count before the draw, so indices count from the batch's first vertex, not the
// frame's.
SDeviceVertex* CDrawBatcher::Extend(SBatch& batch, uint32_t vertexCount, uint32_t listCount, uint32_t*& indices,
                                    uint32_t& base) {
  base = batch.vertexCount;
  SDeviceVertex* const vertices = mVertices.extend(vertexCount);
  mIndices.reserve(kStartIndices);
  indices = mIndices.extend(listCount);
  batch.vertexCount += vertexCount;
  batch.indexCount += listCount;
  ++batch.draws;
  mRoomBatch = &batch;
  return vertices;
}

SDeviceVertex* CDrawBatcher::Open(const SDrawCall& draw, uint32_t vertexCount, uint32_t listCount, bool quads,
                                  bool& toWorld, uint32_t& base, uint32_t*& indices) {
  SBatch* batch = Target(draw, vertexCount, quads, toWorld);
  if (!batch) return nullptr;
  if (!quads) return Extend(*batch, vertexCount, listCount, indices, base);
  base = batch->vertexCount;
  SDeviceVertex* const vertices = mVertices.extend(vertexCount);
  // Quads store no indices. indexCount still grows by 6 for every 4 vertices (8 vertices make 12),
  // though nothing is added to mIndices.
  indices = nullptr;
  batch->vertexCount += vertexCount;
  batch->indexCount += vertexCount / 4 * 6;
  ++batch->draws;
  mQuadBatch = batch;
  return vertices;
}

bool CDrawBatcher::Add(const SDrawCall& draw) {
  BeginCall();
  if (!draw.vertices || draw.vertexCount == 0 || draw.vertexCount > kMaxFrameVertices) return false;
  const uint32_t elements = draw.indices ? draw.indexCount : draw.vertexCount;
  // An index past the draw's own vertices would reach another draw's once base is added, so the
  // draw is refused before anything is queued.
  if (draw.indices && draw.indexCount > 0 && MaxIndex(draw.indices, draw.indexCount) >= draw.vertexCount) return false;
  const uint32_t listCount = ListIndexCount(draw.primitive, elements);
  if (listCount == 0) return true;  // nothing to draw, nothing wrong
  bool toWorld = false;
  uint32_t base = 0;
  uint32_t* out = nullptr;
  SDeviceVertex* const to = Open(draw, draw.vertexCount, listCount, false, toWorld, base, out);
  if (!to) return false;
  if (toWorld) {
    ToWorld(draw.vertices, to, draw.vertexCount, draw.world);
  } else {
    CVertexArray::Copy(to, draw.vertices, draw.vertexCount);
  }
  auto at = [&](uint32_t i) -> uint32_t { return base + (draw.indices ? draw.indices[i] : i); };
  switch (draw.primitive) {
    case EPrimitive::kTriangleList:
    case EPrimitive::kLineList:
    // Runs to listCount, not to elements: of 7 unindexed triangle vertices all 7 are copied but
    // only 6 get an index.
    case EPrimitive::kPointList:
      if (draw.indices) {
        OffsetIndices(draw.indices, out, listCount, base);
      } else {
        for (uint32_t i = 0; i < listCount; ++i) out[i] = base + i;
      }
      break;
    // Four elements at base 10 without indices give 10 11 12 and 12 11 13.
    case EPrimitive::kTriangleStrip:
      // Every other triangle of a strip is reversed so all keep the strip's winding.
      for (uint32_t i = 0; i + 2 < elements; ++i) {
        *out++ = at(i % 2 ? i + 1 : i);
        *out++ = at(i % 2 ? i : i + 1);
        *out++ = at(i + 2);
      }
      break;
    // All triangles share the first element: four elements give 0 1 2 and 0 2 3.
    case EPrimitive::kTriangleFan:
      for (uint32_t i = 0; i + 2 < elements; ++i) {
        *out++ = at(0);
        *out++ = at(i + 1);
        *out++ = at(i + 2);
      }
      break;
    case EPrimitive::kLineStrip:
      for (uint32_t i = 0; i + 1 < elements; ++i) {
        *out++ = at(i);
        *out++ = at(i + 1);
      }
      break;
  }
  return true;
}

// Queues a draw whose vertices the caller writes afterwards, straight into room.vertices. Takes
// list primitives only. With an indexCount of 0 the indices are filled in here; otherwise the
// caller writes them to room.indices, counted from room.base.
bool CDrawBatcher::Room(const SDrawCall& draw, uint32_t vertexCount, uint32_t indexCount, SRoom& room,
                        bool writesWorld) {
  BeginCall();
  room = SRoom();
  uint32_t per = 0;  // vertices or indices an element takes
  switch (draw.primitive) {
    case EPrimitive::kTriangleList: per = 3; break;
    case EPrimitive::kLineList: per = 2; break;
    case EPrimitive::kPointList: per = 1; break;
    default: return false;
  }
  if (vertexCount == 0 || vertexCount > kMaxFrameVertices || indexCount % per != 0) return false;
  const uint32_t listCount = indexCount ? indexCount : vertexCount / per * per;
  if (listCount == 0) return false;
  bool toWorld = false;
  uint32_t* indices = nullptr;
  // Read before Open, which extends the array: this is where the new vertices will start.
  const uint32_t first = static_cast<uint32_t>(mVertices.size());
  room.vertices = Open(draw, vertexCount, listCount, false, toWorld, room.base, indices);
  if (!room.vertices) return false;
  FinishRoom(draw.world, toWorld, writesWorld, first, vertexCount, indexCount, listCount, indices, room);
  return true;
}

// Settles who brings the vertices to world space. A caller that can write world positions is told
// to by inWorld; otherwise the conversion is noted for ToWorldPending, because the vertices are
// not written yet. The matrix is copied, so the caller's need not last until then.
void CDrawBatcher::FinishRoom(const float* world, bool toWorld, bool writesWorld, uint32_t first,
                              uint32_t vertexCount, uint32_t indexCount, uint32_t listCount, uint32_t* indices,
                              SRoom& room) {
  if (toWorld && writesWorld) {
    room.inWorld = true;
  } else if (toWorld) {
    mPendingWorld = true;
    mPendingFirst = first;
    mPendingCount = vertexCount;
    std::memcpy(mPendingMatrix, world, sizeof mPendingMatrix);
  }
  if (indexCount) {
    room.indices = indices;
  } else {
    for (uint32_t i = 0; i < listCount; ++i) indices[i] = room.base + i;
  }
}

// Adds to the batch of the last room without comparing state again; the token stands for that.
// Clear and Swap change mSerial, so a token from before them finds no batch. Each refusal comes
// before BakeWorld and Extend, so false leaves the queued vertices and batches as they were.
bool CDrawBatcher::ExtendRoom(uint64_t token, const float* world, uint32_t vertexCount, uint32_t indexCount,
                              SRoom& room, bool writesWorld) {
  SBatch* const batch = token == mSerial ? mRoomBatch : nullptr;
  BeginCall();
  room = SRoom();
  if (!batch) return false;
  // Strips and fans are already lists in a batch, so its kind alone tells how many indices make a
  // primitive.
  const uint32_t per = batch->lines ? 2 : batch->points ? 1 : 3;
  if (vertexCount == 0 || vertexCount > kMaxFrameVertices || indexCount % per != 0 ||
      mVertices.size() + vertexCount > kMaxFrameVertices)
    return false;
  const uint32_t listCount = indexCount ? indexCount : vertexCount / per * per;
  if (listCount == 0) return false;
  // Where Target would put a draw of the same state: as it is under the batch's own world
  // (or transform), in world space where the batch is or may go there.
  bool toWorld = false;
  if (batch->worldBaked) {
    if (!world || !IsAffine(world)) return false;
    toWorld = true;
  } else if (batch->mergeable) {
    if (!world) return false;
    // Under the batch's own world the vertices stay local; only a different world bakes the batch.
    if (std::memcmp(batch->world, world, sizeof batch->world) != 0) {
      if (!IsAffine(world)) return false;
      BakeWorld(*batch);
      toWorld = true;
    }
  } else if (world) {
    return false;  // the batch's own world is not kept to compare
  }
  const uint32_t first = static_cast<uint32_t>(mVertices.size());
  uint32_t* indices = nullptr;
  room.vertices = Extend(*batch, vertexCount, listCount, indices, room.base);
  FinishRoom(world, toWorld, writesWorld, first, vertexCount, indexCount, listCount, indices, room);
  return true;
}

SDeviceVertex* CDrawBatcher::QuadRoom(const SDrawCall& draw, uint32_t quadCount) {
  BeginCall();
  // The limit is divided, not the count multiplied, since quadCount * 4 could wrap: 2^30 quads
  // would come out as 0 vertices.
  if (quadCount == 0 || quadCount > kMaxFrameVertices / 4) return nullptr;
  bool toWorld = false;  // never for quads
  uint32_t base = 0;
  uint32_t* indices = nullptr;
  return Open(draw, quadCount * 4, 0, true, toWorld, base, indices);
}

bool CDrawBatcher::AddQuads(const SDrawCall& draw) {
  if (!draw.vertices || draw.vertexCount % 4 != 0 || draw.vertexCount > kMaxFrameVertices || draw.vertexCount == 0) {
    BeginCall();
    // No vertices to draw counts as success as long as the pointer is set; a null pointer or a
    // count that is not a multiple of 4 is refused.
    return draw.vertices && draw.vertexCount == 0;
  }
  SDeviceVertex* const to = QuadRoom(draw, draw.vertexCount / 4);
  if (!to) return false;
  CVertexArray::Copy(to, draw.vertices, draw.vertexCount);
  return true;
}

void CDrawBatcher::ToWorldPending() const {
  // Cleared so that the matrix is applied to these vertices only once.
  mPendingWorld = false;
  // The vertices are the batcher's own; only their place in the queue is read-only here.
  SDeviceVertex* const vertices = const_cast<CVertexArray&>(mVertices).data() + mPendingFirst;
  ToWorld(vertices, mPendingCount, mPendingMatrix);
}

// Makes the next draw open a new batch even if its state equals the last one's. The flag holds
// until a batch is opened, a recording with batches is replayed, or the queue is cleared.
void CDrawBatcher::Break() {
  BeginCall();
  mBreak = true;
}

// Copies what was queued since the mark. Only batches opened after it are taken: a draw that
// joined an earlier batch would bring vertices without a batch, so a break belongs at the mark. A
// mark from before a Clear or Swap is refused by its clears count.
bool CDrawBatcher::Record(const SMark& since, SDrawRecording& out) const {
  if (since.clears != mClears || since.batches > mBatchCount || since.vertices > mVertices.size() ||
      since.indices > mIndices.size())
    return false;
  Settle();
  out.batches.assign(mBatches.begin() + static_cast<std::ptrdiff_t>(since.batches),
                     mBatches.begin() + static_cast<std::ptrdiff_t>(mBatchCount));
  // Starts become relative to the recording: with the mark at 480 vertices, a batch starting at
  // 500 is stored as 20.
  for (SBatch& b : out.batches) {
    b.firstVertex -= static_cast<uint32_t>(since.vertices);
    b.firstIndex -= static_cast<uint32_t>(since.indices);
  }
  out.vertices.assign(mVertices.begin() + since.vertices, mVertices.end());
  out.indices.assign(mIndices.begin() + since.indices, mIndices.end());
  return true;
}

// Appends a recording to the queue. The index values are copied unchanged, as they count from
// their batch's first vertex; only the batch starts move. With 1000 vertices queued, a recorded
// start of 20 becomes 1020.
bool CDrawBatcher::Replay(const SDrawRecording& recording) {
  BeginCall();
  if (mVertices.size() + recording.vertices.size() > kMaxFrameVertices) return false;
  if (recording.batches.empty()) return true;
  const auto vertexBase = static_cast<uint32_t>(mVertices.size());
  const auto indexBase = static_cast<uint32_t>(mIndices.size());
  if (!recording.vertices.empty()) {
    SDeviceVertex* out = mVertices.extend(recording.vertices.size());
    std::memcpy(out, recording.vertices.data(), recording.vertices.size() * sizeof(SDeviceVertex));
  }
  mIndices.reserve(kStartIndices);
  mIndices.append(recording.indices.data(), recording.indices.size());
  if (mBatches.size() < mBatchCount + recording.batches.size()) mBatches.resize(mBatchCount + recording.batches.size());
  for (const SBatch& b : recording.batches) {
    SBatch& to = mBatches[mBatchCount++];
    to = b;
    to.firstVertex += vertexBase;
    to.firstIndex += indexBase;
  }
  // The next draw may join the last replayed batch, whose vertices now end the array.
  mBreak = false;
  return true;
}

// Empties the queue for reuse. The raised counters turn away marks and room tokens taken earlier.
void CDrawBatcher::Clear() {
  ++mClears;
  ++mSerial;
  mQuadBatch = mRoomBatch = nullptr;
  mQuadClaims = 0;
  mPendingWorld = false;
  mBreak = false;
  mBatchCount = 0;
  mVertices.clear();
  mIndices.clear();
}

void CDrawBatcher::Swap(CDrawBatcher& other) {
  Settle();
  other.Settle();
  mBatches.swap(other.mBatches);
  std::swap(mBatchCount, other.mBatchCount);
  mVertices.swap(other.mVertices);
  mIndices.swap(other.mIndices);
  std::swap(mBreak, other.mBreak);
  ++mSerial;
  ++other.mSerial;
  // Both sides count as cleared, since a mark taken on either would now point into the other's
  // content.
  ++mClears;
  ++other.mClears;
  // These pointed into batch arrays that now belong to the other batcher.
  mQuadBatch = other.mQuadBatch = nullptr;
  mRoomBatch = other.mRoomBatch = nullptr;
}

}  // namespace platform

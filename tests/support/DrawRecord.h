/*
 * TakeDrawRecord copies a batcher's output into plain vectors, and two such copies are then
 * compared by one of two functions that check the same fields. SameDrawRecord answers with a bool
 * and stops at the first difference, while ExpectSameDrawRecord reports each differing field
 * through gtest. A batch field added to one comparison has to be added to the other, or the two
 * will disagree.
 */
#pragma once
// A frame's device record (its batches, vertices and indices), kept to compare: a replayed
// frame must give the device exactly what drawing afresh gives.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Device/RenderDevice.h"

namespace testsupport {

struct SDrawRecord {
  std::vector<platform::SBatch> batches;
  std::vector<platform::SDeviceVertex> vertices;
  std::vector<uint32_t> indices;
};

// The record owns its copies, so it stays valid when the batcher is later reused for the frame it
// is compared with.
inline SDrawRecord TakeDrawRecord(const platform::CDrawBatcher& frame) {
  return {{frame.Batches(), frame.Batches() + frame.BatchCount()},
          {frame.Vertices().begin(), frame.Vertices().end()},
          {frame.Indices().begin(), frame.Indices().end()}};
}

// Whether the device is given the same draws (the fields ExpectSameDrawRecord compares).
inline bool SameDrawRecord(const SDrawRecord& a, const SDrawRecord& b) {
  // Equal batch and vertex counts are settled first because the loop and the final memcmp read b
  // by a's sizes; the indices are compared whole here.
  if (a.batches.size() != b.batches.size() || a.vertices.size() != b.vertices.size() || a.indices != b.indices)
    return false;
  for (size_t i = 0; i < a.batches.size(); ++i) {
    const platform::SBatch &x = a.batches[i], &y = b.batches[i];
    // Matrices are compared by their bytes, so 0.0f and -0.0f count as different. The world matrix
    // counts only for mergeable batches; y.mergeable is already known to equal x.mergeable at that
    // point.
    if (x.texture != y.texture || x.setting != y.setting || !(x.state == y.state) || x.tint != y.tint ||
        std::memcmp(x.transform, y.transform, sizeof x.transform) != 0 || x.worldBaked != y.worldBaked ||
        x.mergeable != y.mergeable || (x.mergeable && std::memcmp(x.world, y.world, sizeof x.world) != 0) ||
        x.texture1 != y.texture1 || x.firstVertex != y.firstVertex || x.vertexCount != y.vertexCount ||
        x.firstIndex != y.firstIndex || x.indexCount != y.indexCount || x.draws != y.draws)
      return false;
  }
  return std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(a.vertices[0])) == 0;
}

// Everything the device draws from, batch by batch.
inline void ExpectSameDrawRecord(const SDrawRecord& got, const SDrawRecord& want) {
  // The parameters are pointers, so the size is spelled out as 16 floats; sizeof a would give the
  // size of a pointer.
  auto same16 = [](const float* a, const float* b) { return std::memcmp(a, b, 16 * sizeof(float)) == 0; };
  // A failed ASSERT leaves only this function, before b could be indexed past its end; the calling
  // test goes on.
  ASSERT_EQ(got.batches.size(), want.batches.size());
  for (size_t i = 0; i < got.batches.size(); ++i) {
    SCOPED_TRACE("batch " + std::to_string(i));
    const platform::SBatch &a = got.batches[i], &b = want.batches[i];
    EXPECT_EQ(a.texture, b.texture);
    EXPECT_EQ(a.setting, b.setting);
    EXPECT_TRUE(a.state == b.state);
    EXPECT_EQ(a.tint, b.tint);
    EXPECT_TRUE(same16(a.transform, b.transform));
    EXPECT_EQ(a.worldBaked, b.worldBaked);
    EXPECT_EQ(a.mergeable, b.mergeable);
    if (a.mergeable && b.mergeable) {
      EXPECT_TRUE(same16(a.world, b.world));
    }
    EXPECT_EQ(a.texture1, b.texture1);
    EXPECT_EQ(a.firstVertex, b.firstVertex);
    EXPECT_EQ(a.vertexCount, b.vertexCount);
    EXPECT_EQ(a.firstIndex, b.firstIndex);
    EXPECT_EQ(a.indexCount, b.indexCount);
    EXPECT_EQ(a.draws, b.draws);
  }
  ASSERT_EQ(got.vertices.size(), want.vertices.size());
  EXPECT_EQ(std::memcmp(got.vertices.data(), want.vertices.data(), got.vertices.size() * sizeof(got.vertices[0])), 0);
  EXPECT_EQ(got.indices, want.indices);
}

}  // namespace testsupport

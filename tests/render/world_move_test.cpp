// The move to world space in vector lanes gives the plain sums' bits (a batch mixes vertices
// moved by the batcher and by the mesh path), a world that only moves adds its move alone, and
// indices land offset whatever their count against the lanes' width.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "Device/RenderDevice.h"

namespace rendertest {
namespace {

using platform::SDeviceVertex;

TEST(WorldMove, LanesGiveThePlainSumsBitsAndAMoveAddsAlone) {
  const float inf = std::numeric_limits<float>::infinity(), tiny = std::numeric_limits<float>::denorm_min();
  const std::vector<SDeviceVertex> vertices = {
      {-12, 0, 12, 0xFF102030u, 0, 0},  {12.5f, -0.0f, 12, 0x80FFFFFFu, 1, 0}, {1e30f, 3e-30f, -7, 0, 0.25f, -3},
      {-0.0f, -0.0f, -0.0f, 7, 9, 11}, {tiny, -tiny, 1, 0xFFFFFFFFu, 0, 1},   {0.1f, 0.2f, 0.3f, 1, 2, 3},
      {inf, 1, 2, 5, 6, 7},             {std::nanf("1"), 2, 3, 8, 9, 10}};
  struct SCase {
    const char* name;
    float m[16];
  } cases[] = {
      {"identity", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
      {"placed", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -600, 37, 450.5f, 1}},
      // Sums whose rounding depends on their order: a lane summing in another order differs.
      {"turned and scaled", {0.7071068f, 0.1f, -0.7071068f, 0, 0.3f, 1.0000001f, 1e-7f, 0, 0.7071068f, 3.3f, 0.7071068f, 0,
                             1e7f, -1e-7f, 0.333333f, 1}},
      {"negative zeros", {-0.0f, 0, -0.0f, 0, 0, -0.0f, 0, 0, -0.0f, 0, -1, 0, -0.0f, -0.0f, 0, 1}},
      {"large", {3e38f, 1, 1, 0, 1, 3e38f, 1, 0, 1, 1, 3e38f, 0, 1e38f, -1e38f, 0, 1}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    const float* m = c.m;
    const bool moveOnly = platform::IsMoveOnly(m);
    std::vector<SDeviceVertex> expected(vertices.size()), lanes(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
      const SDeviceVertex v = vertices[i];
      expected[i] = moveOnly ? SDeviceVertex{v.x + m[12], v.y + m[13], v.z + m[14], v.colour, v.u, v.v}
                             : SDeviceVertex{v.x * m[0] + v.y * m[4] + v.z * m[8] + m[12],
                                             v.x * m[1] + v.y * m[5] + v.z * m[9] + m[13],
                                             v.x * m[2] + v.y * m[6] + v.z * m[10] + m[14], v.colour, v.u, v.v};
    }
    platform::ToWorld(vertices.data(), lanes.data(), vertices.size(), m);
    for (size_t i = 0; i < vertices.size(); ++i)
      EXPECT_EQ(std::memcmp(&expected[i], &lanes[i], sizeof(SDeviceVertex)), 0) << "vertex " << i;
    // In place, as the batcher moves a room's pending vertices.
    std::vector<SDeviceVertex> inPlace = vertices;
    platform::ToWorld(inPlace.data(), inPlace.data(), inPlace.size(), m);
    EXPECT_EQ(std::memcmp(inPlace.data(), lanes.data(), lanes.size() * sizeof(SDeviceVertex)), 0);
  }
}

TEST(WorldMove, IndicesLandOffsetAndNoFurther) {
  std::vector<uint16_t> indices(21);
  for (size_t k = 0; k < indices.size(); ++k) indices[k] = static_cast<uint16_t>(k % 3 == 0 ? 65535 - k : k * 7);
  // Counts below, at and past the lanes' widths (4 and 8), and a base that wraps.
  for (const uint32_t base : {0u, 4u, 0xFFFFFFF0u}) {
    for (size_t count : {0, 1, 3, 4, 6, 8, 11, 16, 21}) {
      SCOPED_TRACE(testing::Message() << count << " indices from " << base);
      std::vector<uint32_t> out(count + 2, 0xDEADBEEFu);
      platform::OffsetIndices(indices.data(), out.data(), count, base);
      for (size_t k = 0; k < count; ++k) ASSERT_EQ(out[k], base + indices[k]) << "index " << k;
      EXPECT_EQ(out[count], 0xDEADBEEFu) << "written past the count";
    }
  }
}

}  // namespace
}  // namespace rendertest

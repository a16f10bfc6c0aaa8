// Room in the frame's batches written in place by the caller: every script of calls gives
// the device the same batches, vertices and indices as the same script with each room
// replaced by the Add or AddQuads of the vertices written into it, and a room that cannot
// be given queues nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Device/RenderDevice.h"
#include "support/DrawRecord.h"

namespace {

using platform::CDrawBatcher;
using platform::EPrimitive;
using platform::SDeviceVertex;

enum class EStep { kAdd, kRoom, kExtendRoom, kAddQuads, kQuadRoom, kClaimQuad, kExtendQuads, kBreak, kMark, kReplay };

struct SStep {
  EStep kind;
  int texture = 1;
  int world = 0;  // 0: no world (identity transform); else one of three worlds under one camera
  EPrimitive primitive = EPrimitive::kTriangleList;
  uint32_t vertices = 3;  // a multiple of four for quads
  bool indexed = false;   // the vertices in reverse order
  bool writesWorld = false;  // a room in world space is written through the draw's world
  int tokenAge = 1;  // ExtendRoom: the RoomToken read after this many steps back
};

// Distinct vertices for each step, so that one put in the wrong place shows.
std::vector<SDeviceVertex> Make(size_t step, uint32_t count) {
  std::vector<SDeviceVertex> v;
  for (uint32_t i = 0; i < count; ++i) {
    const float s = static_cast<float>(step), f = static_cast<float>(i);
    v.push_back({s * 100 + f, f * 0.5f - s, 1 + f * 0.25f, 0xFF000000u | static_cast<uint32_t>(step) << 8 | i, f / 8,
                 s / 8});
  }
  return v;
}

struct SMatrices {
  float camera[16] = {}, worlds[3][16] = {};
  SMatrices() {
    for (int i = 0; i < 4; ++i) {
      camera[5 * i] = 1;
      for (auto& w : worlds) w[5 * i] = 1;
    }
    camera[0] = 0.5f, camera[14] = 0.25f;
    worlds[0][12] = 10;
    worlds[1][0] = 2, worlds[1][13] = -4, worlds[1][14] = 3;
    worlds[2][12] = -7, worlds[2][5] = 0.5f;
  }
};

// Writes a room's vertices (and indices) as its caller would.
void Fill(const CDrawBatcher::SRoom& room, const std::vector<SDeviceVertex>& v, const std::vector<uint16_t>& indices,
          const float* world) {
  if (room.inWorld) {
    platform::ToWorld(v.data(), room.vertices, v.size(), world);
  } else {
    for (size_t i = 0; i < v.size(); ++i) room.vertices[i] = v[i];
  }
  for (size_t i = 0; room.indices && i < indices.size(); ++i) room.indices[i] = room.base + indices[i];
}

// Runs the script; with rooms off each room step is the Add or AddQuads of what it writes.
// Returns each step's answer; `extended` counts the ExtendRoom calls that gave room (the
// others are followed by Room, as their callers do).
std::vector<bool> RunScript(const std::vector<SStep>& steps, bool rooms, CDrawBatcher& frame, int* extended = nullptr) {
  static const SMatrices m;
  std::vector<bool> answers;
  std::vector<uint64_t> roomTokens;  // RoomToken after each step
  CDrawBatcher::SMark mark;
  uint64_t token = CDrawBatcher::kNoQuadRun;
  for (size_t k = 0; k < steps.size(); ++k) {
    const SStep& s = steps[k];
    const std::vector<SDeviceVertex> v = Make(k, s.vertices);
    std::vector<uint16_t> indices;
    for (uint32_t i = 0; s.indexed && i < s.vertices; ++i) indices.push_back(static_cast<uint16_t>(s.vertices - 1 - i));
    platform::SDrawCall d;
    d.texture = s.texture;
    d.primitive = s.primitive;
    if (s.world) d.world = m.worlds[s.world - 1], d.viewProjection = m.camera;
    d.vertices = v.data();
    d.vertexCount = s.vertices;
    d.indices = s.indexed ? indices.data() : nullptr;
    d.indexCount = static_cast<uint32_t>(indices.size());
    EStep kind = s.kind;
    if (!rooms && (kind == EStep::kRoom || kind == EStep::kExtendRoom)) kind = EStep::kAdd;
    if (!rooms && kind == EStep::kQuadRoom) kind = EStep::kAddQuads;
    bool answer = true;
    switch (kind) {
      case EStep::kAdd: answer = frame.Add(d); break;
      case EStep::kAddQuads:
        answer = frame.AddQuads(d);
        token = frame.QuadRunToken();
        break;
      case EStep::kRoom:
      case EStep::kExtendRoom: {
        CDrawBatcher::SRoom room;
        const size_t age = static_cast<size_t>(s.tokenAge);
        const uint64_t roomToken = roomTokens.size() >= age ? roomTokens[roomTokens.size() - age] : CDrawBatcher::kNoQuadRun;
        answer = kind == EStep::kExtendRoom && frame.ExtendRoom(roomToken, d.world, s.vertices, d.indexCount, room, s.writesWorld);
        if (answer && extended) ++*extended;
        if (!answer) answer = frame.Room(d, s.vertices, d.indexCount, room, s.writesWorld);
        if (!answer) break;
        EXPECT_EQ(room.indices != nullptr, s.indexed) << k;
        EXPECT_TRUE(!room.inWorld || s.writesWorld) << k;
        Fill(room, v, indices, d.world);
        break;
      }
      case EStep::kQuadRoom: {
        SDeviceVertex* out = frame.QuadRoom(d, s.vertices / 4);
        answer = out != nullptr;
        for (uint32_t i = 0; out && i < s.vertices; ++i) out[i] = v[i];
        token = frame.QuadRunToken();
        break;
      }
      case EStep::kClaimQuad: {
        SDeviceVertex* out = nullptr;
        answer = frame.ClaimQuad(token, out);
        for (uint32_t i = 0; answer && i < 4; ++i) out[i] = v[i];
        token = frame.QuadRunToken();
        break;
      }
      case EStep::kExtendQuads: answer = frame.ExtendQuads(token, v.data(), s.vertices); break;
      case EStep::kBreak: frame.Break(); break;
      case EStep::kMark:
        frame.Break();
        mark = frame.Mark();
        break;
      case EStep::kReplay: {
        platform::SDrawRecording recording;
        answer = frame.Record(mark, recording) && frame.Replay(recording);
        break;
      }
    }
    answers.push_back(answer);
    roomTokens.push_back(frame.RoomToken());
  }
  return answers;
}

struct SScript {
  const char* name;
  std::vector<SStep> steps;
  size_t batches;
};

TEST(BatchRoom, GivesTheSameBatchesAsTheDrawsItStandsFor) {
  constexpr EPrimitive kLines = EPrimitive::kLineList, kPoints = EPrimitive::kPointList;
  const SScript scripts[] = {
      {"a room opens a batch and the next extends it", {{EStep::kRoom}, {EStep::kRoom, 1, 0, {}, 6, true}}, 1},
      {"another texture starts a batch", {{EStep::kRoom, 1}, {EStep::kRoom, 2}, {EStep::kAdd, 2}}, 2},
      {"rooms among adds", {{EStep::kAdd}, {EStep::kRoom, 1, 0, {}, 6, true}, {EStep::kAdd}, {EStep::kRoom}}, 1},
      {"lines and points keep batches of their own",
       {{EStep::kRoom, 1, 0, kLines, 4}, {EStep::kRoom, 1, 0, kPoints, 5, true}, {EStep::kRoom, 1, 0, kPoints, 2},
        {EStep::kRoom}},
       3},
      {"rooms under one world keep the batch in its world",
       {{EStep::kRoom, 1, 1}, {EStep::kRoom, 1, 1, {}, 6, true}, {EStep::kAdd, 1, 1}},
       1},
      {"rooms under other worlds take the batch to world space, the last one too",
       {{EStep::kRoom, 1, 1}, {EStep::kRoom, 1, 2}, {EStep::kAdd, 1, 1}, {EStep::kRoom, 1, 3, {}, 6, true}},
       1},
      {"an add under another world follows a room's own",
       {{EStep::kAdd, 1, 2}, {EStep::kRoom, 1, 1}, {EStep::kAdd, 1, 3}, {EStep::kRoom, 2, 1}},
       2},
      {"a room under a world after one without starts a batch",
       {{EStep::kRoom}, {EStep::kRoom, 1, 1}, {EStep::kRoom}},
       3},
      {"a quad room stays open to ClaimQuad and ExtendQuads",
       {{EStep::kQuadRoom, 1, 0, {}, 8},
        {EStep::kClaimQuad},
        {EStep::kExtendQuads, 1, 0, {}, 8},
        {EStep::kAddQuads, 1, 0, {}, 4},
        {EStep::kQuadRoom, 1, 0, {}, 4},
        {EStep::kClaimQuad}},
       1},
      {"a room closes the quad run", {{EStep::kQuadRoom, 1, 0, {}, 4}, {EStep::kRoom}, {EStep::kClaimQuad}}, 2},
      {"a break opens a batch for the next room",
       {{EStep::kRoom}, {EStep::kBreak}, {EStep::kRoom}, {EStep::kAddQuads, 1, 0, {}, 4}, {EStep::kBreak},
        {EStep::kQuadRoom, 1, 0, {}, 4}},
       4},
      {"recorded rooms replay as they were queued",
       {{EStep::kRoom},
        {EStep::kMark},
        {EStep::kRoom},
        {EStep::kRoom, 1, 1},
        {EStep::kRoom, 1, 2},
        {EStep::kQuadRoom, 3, 0, {}, 4},
        {EStep::kReplay},
        {EStep::kRoom}},
       8},
  };
  for (const SScript& script : scripts) {
    SCOPED_TRACE(script.name);
    CDrawBatcher withRooms, withDraws;
    const std::vector<bool> answers = RunScript(script.steps, true, withRooms);
    EXPECT_EQ(answers, RunScript(script.steps, false, withDraws));
    EXPECT_EQ(withRooms.BatchCount(), script.batches);
    testsupport::ExpectSameDrawRecord(testsupport::TakeDrawRecord(withRooms), testsupport::TakeDrawRecord(withDraws));
  }
}

// ExtendRoom skips the merge check for a draw of the last one's state: it gives the room
// Room would (or refuses, and Room then gives it), whatever worlds the draws are under and
// whether the caller writes world space itself.
TEST(BatchRoom, AnExtendedRoomGivesWhatRoomWouldHave) {
  constexpr EPrimitive kLines = EPrimitive::kLineList, kPoints = EPrimitive::kPointList;
  constexpr EPrimitive kStrip = EPrimitive::kTriangleStrip;
  const EStep R = EStep::kRoom, X = EStep::kExtendRoom;
  struct SCase {
    const char* name;
    std::vector<SStep> steps;
    size_t batches;
    int extended;
  };
  const SCase cases[] = {
      {"onto the open batch", {{R}, {X}, {X, 1, 0, {}, 6, true}, {EStep::kAdd}, {X}}, 1, 3},
      {"under the batch's own world", {{R, 1, 2}, {X, 1, 2, {}, 6, true}, {X, 1, 2}}, 1, 2},
      {"other worlds take the batch to world space",
       {{R, 1, 1}, {X, 1, 2}, {X, 1, 3, {}, 6, true}, {X, 1, 1}, {EStep::kAdd, 1, 2}},
       1,
       3},
      {"world space written by the caller",
       {{R, 1, 1, {}, 3, false, true}, {X, 1, 1, {}, 3, false, true}, {X, 1, 2, {}, 6, true, true},
        {X, 1, 3, {}, 3, false, true}, {R, 1, 1, {}, 3, false, true}, {X, 1, 2, {}, 3, false, false}},
       1,
       4},
      {"after an Add of a strip", {{EStep::kAdd, 1, 0, kStrip, 5}, {X}, {X, 1, 0, {}, 6, true}}, 1, 2},
      {"lines and points under no world", {{R, 1, 0, kLines, 4}, {X, 1, 0, kLines, 2}, {R, 1, 0, kPoints, 3}, {X, 1, 0, kPoints, 5, true}}, 2, 2},
      {"refused: a world on lines or points, a world where there was none, none where there was one",
       {{R, 1, 1, kPoints, 3}, {X, 1, 1, kPoints, 2}, {R, 1, 0}, {X, 1, 1}, {R, 1, 2}, {X, 1, 0}},
       4,
       0},
      {"refused: a token from before another call",
       {{R}, {EStep::kAdd, 2}, {X, 1, 0, {}, 3, false, false, 2}, {EStep::kBreak}, {X, 1}, {EStep::kAddQuads, 1, 0, {}, 4},
        {X, 1}, {X, 1, 0, {}, 3, false, false, 1}},
       6,
       1},
      {"refused: no vertices (the run ends)", {{R}, {X, 1, 0, {}, 0}, {X}}, 1, 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CDrawBatcher withRooms, withDraws;
    int extended = 0;
    const std::vector<bool> answers = RunScript(c.steps, true, withRooms, &extended);
    EXPECT_EQ(answers, RunScript(c.steps, false, withDraws));
    EXPECT_EQ(extended, c.extended);
    EXPECT_EQ(withRooms.BatchCount(), c.batches);
    testsupport::ExpectSameDrawRecord(testsupport::TakeDrawRecord(withRooms), testsupport::TakeDrawRecord(withDraws));
  }
}

// A room that cannot be given leaves the frame as it was (and, as any call, ends the quad
// run); what fits is still given, up to the frame's last vertex.
TEST(BatchRoom, WhatCannotBeGivenQueuesNothing) {
  CDrawBatcher frame;
  platform::SDrawCall quads;
  const std::vector<SDeviceVertex> four = Make(0, 4);
  quads.vertices = four.data();
  quads.vertexCount = 4;
  ASSERT_TRUE(frame.AddQuads(quads));
  struct {
    const char* name;
    EPrimitive primitive;
    uint32_t vertices, indices;
  } refused[] = {
      {"no vertices", EPrimitive::kTriangleList, 0, 0},
      {"a strip", EPrimitive::kTriangleStrip, 4, 0},
      {"a fan", EPrimitive::kTriangleFan, 4, 0},
      {"a line strip", EPrimitive::kLineStrip, 4, 0},
      {"indices of part of a triangle", EPrimitive::kTriangleList, 3, 4},
      {"indices of part of a line", EPrimitive::kLineList, 2, 3},
      {"too few vertices for a triangle", EPrimitive::kTriangleList, 2, 0},
      {"more than a frame holds", EPrimitive::kPointList, CDrawBatcher::kMaxFrameVertices + 1, 0},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    const uint64_t token = frame.QuadRunToken();
    const size_t vertices = frame.Vertices().size();
    platform::SDrawCall d;
    d.primitive = c.primitive;
    SDeviceVertex stale;
    CDrawBatcher::SRoom room;
    room.vertices = &stale;
    EXPECT_FALSE(frame.Room(d, c.vertices, c.indices, room));
    EXPECT_EQ(room.vertices, nullptr);
    EXPECT_EQ(frame.BatchCount(), 1u);
    EXPECT_EQ(frame.Vertices().size(), vertices);
    EXPECT_TRUE(frame.Indices().empty());
    EXPECT_FALSE(frame.ExtendQuads(token, four.data(), 4)) << "the quad run ends";
    ASSERT_TRUE(frame.AddQuads(quads));
  }
  EXPECT_EQ(frame.QuadRoom(quads, 0), nullptr);
  EXPECT_EQ(frame.QuadRoom(quads, CDrawBatcher::kMaxFrameVertices / 4 + 1), nullptr);

  // Up to the bound: the frame's last vertices are given, one more is refused.
  platform::SDrawCall points;
  points.primitive = EPrimitive::kPointList;
  const uint32_t left = CDrawBatcher::kMaxFrameVertices - static_cast<uint32_t>(frame.Vertices().size());
  CDrawBatcher::SRoom room;
  ASSERT_TRUE(frame.Room(points, left - 4, 1, room));
  room.indices[0] = room.base;
  const size_t batches = frame.BatchCount();
  EXPECT_EQ(frame.QuadRoom(quads, 2), nullptr);
  EXPECT_FALSE(frame.Room(points, 5, 0, room));
  EXPECT_EQ(frame.BatchCount(), batches);
  ASSERT_NE(frame.QuadRoom(quads, 1), nullptr) << "the last four vertices";
  EXPECT_EQ(frame.Vertices().size(), CDrawBatcher::kMaxFrameVertices);
  EXPECT_FALSE(frame.Room(points, 1, 0, room));
}

// A world that only moves takes the short way: the same bits as the full product, for
// zero and negative-zero coordinates too, while a zero move keeps the full form; the
// colour's bits (a NaN or a subnormal as a float) come through untouched.
TEST(BatchRoom, AMoveOnlyWorldGivesTheFullProductsBits) {
  // The full form as written, each product rounded on its own (no contraction).
  const auto row = [](const SDeviceVertex& v, const float* m, int c) {
    volatile float a = v.x * m[c];
    volatile float b = v.y * m[4 + c];
    volatile float d = v.z * m[8 + c];
    return a + b + d + m[12 + c];
  };
  const auto full = [&](const SDeviceVertex& v, const float* m) {
    return SDeviceVertex{row(v, m, 0), row(v, m, 1), row(v, m, 2), v.colour, v.u, v.v};
  };
  const std::vector<SDeviceVertex> from = {{0.0f, -0.0f, 0.0f, 0x7FC00001u, 0.5f, 0.25f},
                                           {-0.0f, -0.0f, -0.0f, 0xFFFFFFFFu, 0, 1},
                                           {1.5f, -2.25f, 1e-30f, 0x12345678u, -1, 2},
                                           {-1e8f, 3e-7f, 123.456f, 0x00FFFFFFu, 3, 4}};
  struct SCase {
    const char* what;
    float move[3];
    float scale = 1;
  };
  const SCase cases[] = {{"moved", {10.5f, -3, 0.125f}},
                         {"tiny moves", {1e-30f, -1e-30f, 1e-38f}},
                         {"no move on x", {0, 2, 3}},
                         {"a negative zero move", {-0.0f, -0.0f, -0.0f}},
                         {"scaled", {1, 2, 3}, 2}};
  for (const SCase& c : cases) {
    float m[16] = {c.scale, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, c.move[0], c.move[1], c.move[2], 1};
    std::vector<SDeviceVertex> to(from.size());
    platform::ToWorld(from.data(), to.data(), from.size(), m);
    for (size_t i = 0; i < from.size(); ++i) {
      const SDeviceVertex want = full(from[i], m);
      EXPECT_EQ(std::memcmp(&to[i], &want, sizeof want), 0) << c.what << ", vertex " << i;
    }
  }
}

}  // namespace

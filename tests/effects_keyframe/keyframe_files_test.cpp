// The two keyframe files: the baked file's checks, and the XML file's samples and
// controllers as they are baked into frames.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <limits>

#include "qvrcore/Mesh.h"
#include "KeyframeFixture.h"

namespace {

using keyframetest::BakedFile;
using keyframetest::CBakedWriter;
using keyframetest::ControllerXml;
using keyframetest::DocXml;
using keyframetest::NodeXml;

// The cut is made at the first dot anywhere in the path, then the node name and .anim are added.
// In the second case that dot is in the folder v1.2, so everything after v1 is dropped, file name
// included. A path with no dot is kept whole.
TEST(BakedAnimName, CutAtTheFirstDotOfThePath) {
  struct Case {
    const wchar_t* file;
    const wchar_t* expected;
  } cases[] = {
      {L"Data\\Anim\\door.xml", L"Data\\Anim\\door.Door01.anim"},
      {L"Data\\v1.2\\door.xml", L"Data\\v1.Door01.anim"},
      {L"door", L"door.Door01.anim"},
  };
  for (const Case& c : cases) EXPECT_EQ(BakedAnimFileName(c.file, L"Door01"), c.expected) << c.file;
}

TEST(BakedAnimRead, ReadsHeaderFramesAndVertices) {
  SMaxAnimTrack t;
  // Frame i is written at x = 5 + i, so frame 2 is at 7. Vertex v of frame i is written at (i, v,
  // 0), so vertex 1 of frame 2 is at (2, 1, 0), which also checks that FrameVertices steps by
  // whole frames.
  ASSERT_TRUE(ReadBakedAnim(BakedFile(3, 25, 0.08f, 5.0f, 2), L"a.anim", t));
  EXPECT_EQ(t.mFrameCount, 3);
  EXPECT_EQ(t.mFrameRate, 25);
  EXPECT_FLOAT_EQ(t.mEndTime, 0.08f);
  ASSERT_EQ(t.mFrames.size(), 3u);
  EXPECT_FLOAT_EQ(t.mFrames[2].mPosition.x, 7.0f);
  EXPECT_EQ(t.mHasVertexTrack, 1);
  ASSERT_EQ(t.mVertexCount, 2);
  EXPECT_FLOAT_EQ(t.FrameVertices(2)[1].x, 2.0f);
  EXPECT_FLOAT_EQ(t.FrameVertices(2)[1].y, 1.0f);
}

// Every cut of a good file is refused, and leaves no frames behind.
TEST(BakedAnimRead, TruncatedFilesAreRefused) {
  const std::string full = BakedFile(3, 30, 0.1f, 0.0f, 2);
  // The header is five 4-byte fields, 20 bytes, and a frame is 64, so the frames end at byte 212.
  // The cuts fall inside the header, inside the first frame, one byte short of the last frame,
  // before the vertex flag, between the flag and the vertex count, and one byte short of the end.
  const size_t header = 20, frames = header + 64 * 3;
  for (size_t cut : {size_t(0), size_t(3), size_t(12), header - 1, header + 10, frames - 1, frames, frames + 4,
                     full.size() - 1}) {
    SMaxAnimTrack t;
    // The file says 30, so still finding 12 after the call shows that the refused header was not
    // copied.
    t.mFrameRate = 12;
    EXPECT_FALSE(ReadBakedAnim(full.substr(0, cut), L"a.anim", t)) << cut;
    EXPECT_EQ(t.mFrameCount, 0) << cut;
    EXPECT_TRUE(t.mFrames.empty()) << cut;
    EXPECT_EQ(t.mFrameRate, 12) << cut;  // the header is left as it was
  }
}

// Counts the bytes cannot hold, or values that cannot be played, are refused before
// anything is reserved for them.
TEST(BakedAnimRead, OversizedOrUnplayableHeadersAreRefused) {
  // Each row spoils one value and keeps the others playable. The large counts also test the size
  // arithmetic: 1 << 30 frames of 64 bytes is 2^36 bytes, which wraps to 0 in 32 bits, and 1 << 28
  // vertices of 12 bytes is about 3.2 billion, more than a signed 32-bit number holds.
  struct Case {
    const char* what;
    int32_t frames, rate;
    float end;
    int32_t vertexFlag, vertices;
  } cases[] = {
      {"no frames", 0, 30, 1, 0, 0},
      {"negative frames", -5, 30, 1, 0, 0},
      {"frames beyond the bytes", 1 << 30, 30, 1, 0, 0},
      {"frames beyond the bound", SMaxAnimLimits::kMaxFrames + 1, 30, 1, 0, 0},
      {"frame rate 0", 1, 0, 1, 0, 0},
      {"end time 0", 1, 30, 0, 0, 0},
      {"end time NaN", 1, 30, std::numeric_limits<float>::quiet_NaN(), 0, 0},
      {"end time infinite", 1, 30, std::numeric_limits<float>::infinity(), 0, 0},
      {"vertices beyond the bytes", 1, 30, 1, 1, 1000},
      {"vertices beyond the bound", 1, 30, 1, 1, 1 << 28},
      {"negative vertices", 1, 30, 1, 1, -1},
  };
  for (const Case& c : cases) {
    // Every row carries the same data, one frame and one vertex, and only the header, flag and
    // vertex count change. The 1000 vertices of one row would need 12000 bytes where 12 follow.
    CBakedWriter w;
    w.Put<int32_t>(c.frames).Put<int32_t>(c.rate).Put<int32_t>(160).Put<int32_t>(0).Put<float>(c.end);
    w.Frame(keyframetest::FrameAt(1, 2, 3));
    w.Put<int32_t>(c.vertexFlag).Put<int32_t>(c.vertices).Put<float>(0).Put<float>(0).Put<float>(0);
    SMaxAnimTrack t;
    EXPECT_FALSE(ReadBakedAnim(w.Bytes(), L"a.anim", t)) << c.what;
    // In the vertex rows the header and the frame are good and the fault comes after them, so this
    // shows that a late refusal leaves no frames either.
    EXPECT_TRUE(t.mFrames.empty()) << c.what;
    EXPECT_TRUE(t.mVertexPositions.empty()) << c.what;
  }
}

// GoogleTest builds a new fixture object for each test, so mTrack starts at its defaults. A test
// that bakes several times must reset it by hand if earlier results could hide a failure.
class KeyframeXml : public testsupport::TempGameFixture {
 protected:
  void SetUp() override { StartGame("keyframe"); }
  void TearDown() override { StopGame(); }

  // Bakes the document's node `name` into mTrack.
  void Bake(const std::string& xml, const std::wstring& name = L"N", const qvrcore::SSubMeshData* mesh = nullptr) {
    TiXmlDocument doc;
    doc.Parse(xml.c_str());
    // A fatal assertion returns from Bake only, so after a parse error the calling test still runs
    // on, with mTrack not baked.
    ASSERT_FALSE(doc.Error()) << xml;
    BakeMaxAnimDocument(doc.RootElement(), name, mesh, mTrack);
  }
  // at() throws for a frame that was not baked, so a short track fails the test instead of reading
  // past the vector.
  float Alpha(int f) const { return mTrack.mFrames.at(static_cast<size_t>(f)).mAlpha; }

  SMaxAnimTrack mTrack;
};

TEST_F(KeyframeXml, SamplesGivePositionDirectionAndUpWithYAndZSwapped) {
  // Of the twelve numbers the first three are not used here; then come direction, up and position.
  // Each (a, b, c) is stored as (a, c, b), so 7 8 9 becomes position (7, 9, 8). Element and
  // attribute names are written in mixed case on purpose of the check: node, NAME, COUNT and V
  // must all be found.
  const std::string xml = DocXml(
      "<node NAME=\"N\" parentNode=\"Scene Root\"><samples COUNT=\"2\">"
      "<S v=\"9 9 9  1 2 3  4 5 6  7 8 9\"/><s V=\"0 0 0 0 0 0 0 0 0 10 20 30\"/></samples></node>",
      25, 320);
  Bake(xml);
  EXPECT_EQ(mTrack.mFrameRate, 25);
  EXPECT_EQ(mTrack.mTicksPerFrame, 320);
  ASSERT_EQ(mTrack.mFrameCount, 2);
  // Two frames span one interval, so at rate 25 the end time is 1 / 25 and not 2 / 25.
  EXPECT_FLOAT_EQ(mTrack.mEndTime, 1.0f / 25.0f);
  const SMaxAnimFrame& f = mTrack.mFrames[0];
  EXPECT_EQ(f.mPosition, (qvrmath::Vec3<float>{7, 9, 8}));
  EXPECT_EQ(f.mDirection, (qvrmath::Vec3<float>{1, 3, 2}));
  EXPECT_EQ(f.mUp, (qvrmath::Vec3<float>{4, 6, 5}));
  EXPECT_EQ(f.mScale, (qvrmath::Vec3<float>{1, 1, 1}));
  EXPECT_FLOAT_EQ(f.mAlpha, 1.0f);
  EXPECT_EQ(mTrack.mFrames[1].mPosition, (qvrmath::Vec3<float>{10, 30, 20}));
}

TEST_F(KeyframeXml, MissingNodeOrRootLeavesNoFrames) {
  // A node with another name is not used in place of the one asked for, even when it is the only
  // node. The second document has neither the expected root nor any node.
  Bake(DocXml(NodeXml("Other", "Scene Root", 5, "")));
  EXPECT_EQ(mTrack.mFrameCount, 0);
  Bake("<Elsewhere/>");
  EXPECT_EQ(mTrack.mFrameCount, 0);
}

// A declared count beyond the samples present makes only the frames the samples give.
TEST_F(KeyframeXml, SampleCountIsBoundedBySamplesPresent) {
  // At 64 bytes a frame, two billion declared frames would need 128 GB, so the count cannot be
  // used to reserve space before it is checked against the samples.
  Bake(DocXml("<Node name=\"N\"><Samples count=\"2000000000\"><S v=\"" + keyframetest::SampleV({1, 2, 3}) +
              "\"/></Samples></Node>"));
  EXPECT_EQ(mTrack.mFrameCount, 1);
  EXPECT_EQ(mTrack.mFrames.size(), 1u);
}

TEST_F(KeyframeXml, ScalarAndScaleControllersBakeBetweenKeys) {
  // Each controller covers its own span of the five frames. Visibility rises from 0 to 1 over four
  // frames, giving 0.25 on frame 1. Scale runs from (1, 1, 1) on frame 1 to (3, 7, 5) on frame 3,
  // so frame 2 is (2, 4, 3). The nines of the X Scale controller would show at once if it were
  // taken as a scale.
  const std::string controllers =
      ControllerXml("Object Visibility", "Key", {{0, "0"}, {4, "1"}}) +
      ControllerXml("Transform Scale", "K", {{1, "1 1 1"}, {3, "3 5 7"}}) +
      ControllerXml("Transform X Scale", "K", {{0, "9 9 9"}, {4, "9 9 9"}}) +
      ControllerXml("Map U Offset", "Key", {{0, "0"}, {2, "0.5"}}) +
      ControllerXml("Map V Offset", "Key", {{2, "1"}, {4, "0"}});
  Bake(DocXml(NodeXml("N", "Scene Root", 5, controllers)));
  ASSERT_EQ(mTrack.mFrameCount, 5);
  EXPECT_FLOAT_EQ(Alpha(1), 0.25f);
  EXPECT_FLOAT_EQ(Alpha(3), 0.75f);
  // (a, b, c) is taken as (a, c, b); the "X Scale" controller is not a scale.
  EXPECT_EQ(mTrack.mFrames[2].mScale, (qvrmath::Vec3<float>{2, 4, 3}));
  EXPECT_EQ(mTrack.mFrames[3].mScale, (qvrmath::Vec3<float>{3, 7, 5}));
  EXPECT_EQ(mTrack.mFrames[0].mScale, (qvrmath::Vec3<float>{1, 1, 1}));  // no range mode: the samples'
  EXPECT_FLOAT_EQ(mTrack.mFrames[1].mTexU, 0.25f);
  EXPECT_FLOAT_EQ(mTrack.mFrames[3].mTexV, 0.5f);
  EXPECT_EQ(mTrack.mTexOffset, 1);
  EXPECT_EQ(mTrack.mHasVertexTrack, 0);
}

TEST_F(KeyframeXml, ControllerWithOneKeyChangesNothing) {
  // One key gives no span to interpolate over, and even the constant mode on both sides does not
  // spread its 0, so the samples' alpha of 1 stays.
  Bake(DocXml(NodeXml("N", "Scene Root", 3, ControllerXml("Visibility", "Key", {{1, "0"}}, "constant", "constant"))));
  for (int f = 0; f < 3; ++f) EXPECT_FLOAT_EQ(Alpha(f), 1.0f) << f;
}

TEST_F(KeyframeXml, KeysOutsideTheAnimationAreClampedWithAWarning) {
  // The keys move to frames 0 and 4 before the values between them are worked out, so frame 2 gets
  // 2 / 4 = 0.5; from the original places it would get 5 / 903. Two keys are out of range, yet one
  // warning is logged.
  Bake(DocXml(NodeXml("N", "Scene Root", 5, ControllerXml("Visibility", "Key", {{-3, "0"}, {900, "1"}}))));
  EXPECT_FLOAT_EQ(Alpha(0), 0.0f);
  EXPECT_FLOAT_EQ(Alpha(2), 0.5f);
  EXPECT_FLOAT_EQ(Alpha(4), 1.0f);
  EXPECT_EQ(Count("AnimKeyAlpha out of range"), 1);
}

// Keys on frames 10 (value 0) and 20 (value 1) of a 40-frame animation; each range mode on
// either side, sampled at a few frames.
TEST_F(KeyframeXml, RangeModesFillBeforeAndAfterTheKeys) {
  // Loop puts the first key's value on frame 21 and the last on 31, then goes on with 0.1 on 32,
  // not with 0 again. Oscillate mirrors: 21 repeats 19, and 31 repeats 11. Linear keeps the slope
  // of 0.1 a frame, so frame 39 is 1 + 19 x 0.1 = 2.9. After the keys, relativeRepeat is the loop
  // value plus the keys' change of 1: 2.0 on 31 and 1.1 on 32.
  struct Case {
    const char* before;
    const char* after;
    std::vector<std::pair<int, float>> expected;
  } cases[] = {
      {"constant", "constant", {{0, 0.0f}, {9, 0.0f}, {15, 0.5f}, {21, 1.0f}, {39, 1.0f}}},
      {"loop", "loop", {{9, 1.0f}, {8, 0.9f}, {0, 0.1f}, {21, 0.0f}, {22, 0.1f}, {31, 1.0f}, {32, 0.1f}, {39, 0.8f}}},
      {"cycle", "cycle", {{9, 1.0f}, {21, 0.0f}, {32, 0.1f}}},
      {"oscillate", "oscillate", {{9, 0.1f}, {0, 1.0f}, {21, 0.9f}, {30, 0.0f}, {31, 0.1f}, {39, 0.9f}}},
      {"linear", "linear", {{9, -0.1f}, {0, -1.0f}, {21, 1.1f}, {39, 2.9f}}},
      {"relativeRepeat", "relativeRepeat",
       {{9, -0.1f}, {0, -1.0f}, {21, 1.0f}, {22, 1.1f}, {31, 2.0f}, {32, 1.1f}}},
      {"", "unknown", {{0, 1.0f}, {9, 1.0f}, {21, 1.0f}}},  // the samples stay
  };
  for (const Case& c : cases) {
    // Without the reset, values from the previous case could remain in frames that a mode leaves
    // alone, and the last row relies on seeing the samples' 1 there.
    mTrack = SMaxAnimTrack();
    Bake(DocXml(NodeXml("N", "Scene Root", 40, ControllerXml("Visibility", "Key", {{10, "0"}, {20, "1"}}, c.before, c.after))));
    ASSERT_EQ(mTrack.mFrameCount, 40);
    for (const auto& [frame, value] : c.expected)
      EXPECT_NEAR(Alpha(frame), value, 1e-5f) << c.before << "/" << c.after << " frame " << frame;
  }
}

TEST_F(KeyframeXml, VertexControllerMovesTheVerticesAtTheFirstKey) {
  qvrcore::SSubMeshData mesh;
  // The first key (10, 10, 0) is read as (10, 0, 10): vertex 1 lies on it and vertex 2 about 0.71
  // away, so both are moved. They take the key's position itself, not an offset, so halfway to
  // (20, 0, 30) both are at (15, 0, 20). The controller named with x instead of a number is
  // ignored; it would have pulled them towards the origin.
  mesh.mVertices = {{-10, 0, 10, 0, 0, 0}, {10, 0, 10, 0, 0, 0}, {10.5f, 0, 10.5f, 0, 0, 0}, {10, 0, -10, 0, 0, 0}};
  // (a, b, c) taken as (a, c, b): the first key lies on vertices 1 and 2 (within 1 of it).
  Bake(DocXml(NodeXml("N", "Scene Root", 5, ControllerXml("Mesh Vertex 3", "K", {{0, "10 10 0"}, {4, "20 30 0"}}) +
                                                ControllerXml("Mesh Vertex x", "K", {{0, "10 10 0"}, {4, "0 0 0"}}))),
       L"N", &mesh);
  EXPECT_EQ(mTrack.mHasVertexTrack, 1);
  ASSERT_EQ(mTrack.mVertexCount, 4);
  const qvrmath::Vec3<float>* f2 = mTrack.FrameVertices(2);
  EXPECT_EQ(f2[0], (qvrmath::Vec3<float>{-10, 0, 10}));
  EXPECT_EQ(f2[1], (qvrmath::Vec3<float>{15, 0, 20}));
  EXPECT_EQ(f2[2], (qvrmath::Vec3<float>{15, 0, 20}));
  EXPECT_EQ(f2[3], (qvrmath::Vec3<float>{10, 0, -10}));
  EXPECT_EQ(mTrack.FrameVertices(4)[1], (qvrmath::Vec3<float>{20, 0, 30}));
}

TEST_F(KeyframeXml, VertexControllerWithoutAModelIsSkipped) {
  // Vertices are picked by comparing the first key with the model's positions, so with no mesh
  // there is nothing to move and no vertex track is made.
  Bake(DocXml(NodeXml("N", "Scene Root", 5, ControllerXml("Mesh Vertex 3", "K", {{0, "1 1 1"}, {4, "2 2 2"}}))));
  EXPECT_EQ(mTrack.mHasVertexTrack, 0);
  EXPECT_TRUE(mTrack.mVertexPositions.empty());
}

// The parent's controllers replace the node's; a parent "Scene Root" (or a name shorter
// than two letters) is not read, even when a node of that name exists.
TEST_F(KeyframeXml, ParentControllersOverrideTheNode) {
  // The child's alpha is 1 throughout and the parent's is 0.25 on frame 1, so that one frame tells
  // whose controller was used. The parents are built with -1 frames, which writes no Samples
  // element, so the frame count comes from the node itself.
  const std::string childKeys = ControllerXml("Visibility", "Key", {{0, "1"}, {4, "1"}});
  const std::string parentKeys = ControllerXml("Visibility", "Key", {{0, "0"}, {4, "1"}});
  Bake(DocXml(NodeXml("N", "Pa", 5, childKeys) + NodeXml("Pa", "Scene Root", -1, parentKeys)));
  EXPECT_FLOAT_EQ(Alpha(1), 0.25f);
  mTrack = SMaxAnimTrack();
  Bake(DocXml(NodeXml("N", "P", 5, childKeys) + NodeXml("P", "Scene Root", -1, parentKeys)));
  EXPECT_FLOAT_EQ(Alpha(1), 1.0f);  // a one-letter parent name is not read
  mTrack = SMaxAnimTrack();
  Bake(DocXml(NodeXml("N", "Scene Root", 5, childKeys) + NodeXml("Scene Root", "", -1, parentKeys)));
  EXPECT_FLOAT_EQ(Alpha(1), 1.0f);
  mTrack = SMaxAnimTrack();
  Bake(DocXml(NodeXml("N", "Pa", 5, childKeys)));  // a parent that is not in the file
  EXPECT_FLOAT_EQ(Alpha(1), 1.0f);
}

TEST_F(KeyframeXml, UnusableSceneInfoKeepsDefaults) {
  // Key times are in ticks and need ticksPerFrame to become frames: with the default 160, the key
  // at tick 320 falls on frame 2 and frame 1 gets 0.5. The zero frame rate must not reach the end
  // time either, since dividing by it would not give a finite number.
  Bake(DocXml(NodeXml("N", "Scene Root", 3, ControllerXml("Visibility", "Key", {{0, "0"}, {2, "1"}})), 0, 0));
  EXPECT_EQ(mTrack.mFrameRate, 30);
  EXPECT_EQ(mTrack.mTicksPerFrame, 160);
  EXPECT_FLOAT_EQ(Alpha(1), 0.5f);
  EXPECT_TRUE(std::isfinite(mTrack.mEndTime));
}

}  // namespace

// Sprites drawn one call a quad: a run of calls with the same texture and setting fills one
// batch, exactly as one call with all its quads would, and whatever changes the draw between
// two calls (texture, setting, its states, the 2D size, the clip mask, another draw) starts
// a new batch.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "qvrcore/Texture.h"
#include "qvrgame/StaticObject3D.h"
#include "RenderFixture.h"

namespace rendertest {
namespace {

using qvrcore::SVertexXYZDiffuseTex1;

// Lays the quads out 40 to a row, 32 apart and 30 wide, so none overlap: quad 41 starts at (32,
// 32). Quad q owns vertices 4q to 4q + 3, which lets a test pass &v[4 * q] for a single one, and
// its colour holds q under full alpha, so a lost, repeated or swapped quad shows when the vertices
// are compared.
std::vector<SVertexXYZDiffuseTex1> Quads(int count) {
  std::vector<SVertexXYZDiffuseTex1> v;
  for (int q = 0; q < count; ++q) {
    const float x = static_cast<float>(q % 40) * 32, y = static_cast<float>(q / 40) * 32;
    const uint32_t c = 0xFF000000u | static_cast<uint32_t>(q);
    v.push_back({x, y, 0, c, 0, 0});
    v.push_back({x + 30, y, 0, c, 1, 0});
    v.push_back({x + 30, y + 30, 0, c, 1, 1});
    v.push_back({x, y + 30, 0, c, 0, 1});
  }
  return v;
}

// Holds copies of a batch's fields, so what one frame recorded can still be compared after the
// next frame has been drawn.
struct SBatchView {
  int texture, setting;
  platform::SRenderState state;
  uint32_t vertexCount, indexCount, draws;
  float m0;  // the transform's x scale
};

std::vector<SBatchView> View(const platform::CDrawBatcher& f) {
  std::vector<SBatchView> out;
  for (size_t i = 0; i < f.BatchCount(); ++i) {
    const platform::SBatch& b = f.Batches()[i];
    out.push_back({b.texture, b.setting, b.state, b.vertexCount, b.indexCount, b.draws, b.transform[0]});
  }
  return out;
}

class QuadRunTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    mA = Render()->CreateTexture(8, 8, qvrcore::kFormatA8R8G8B8, 0);
    mB = Render()->CreateTexture(8, 8, qvrcore::kFormatA8R8G8B8, 0);
    mFont = Render()->GetRenderSetingID(L"RS_FONTRENDER");
    ASSERT_NE(mA, nullptr);
    ASSERT_NE(mB, nullptr);
    ASSERT_GE(mFont, 0);
  }
  qvrcore::CTexture* mA = nullptr;
  qvrcore::CTexture* mB = nullptr;
  int mFont = -1;
};

TEST_F(QuadRunTest, PerQuadCallsRecordWhatOneCallDoes) {
  // 600 quads: the run outgrows the frame's first room for vertices.
  const std::vector<SVertexXYZDiffuseTex1> v = Quads(600);
  Frame([&] { Render()->DrawTexturedQuads2D(mA, mFont, v.data(), v.size()); });
  const std::vector<SBatchView> once = View(Frame());
  // Taken as a copy, because Frame() is asked again after the second way of drawing and then gives
  // that frame.
  const std::vector<platform::SDeviceVertex> onceVertices(Frame().Vertices().begin(), Frame().Vertices().end());

  Frame([&] {
    for (size_t q = 0; q < 600; ++q) Render()->DrawTexturedQuads2D(mA, mFont, &v[4 * q], 4);
  });
  const std::vector<SBatchView> each = View(Frame());
  ASSERT_EQ(each.size(), 1u);
  ASSERT_EQ(once.size(), 1u);
  EXPECT_EQ(each[0].texture, once[0].texture);
  EXPECT_EQ(each[0].state, once[0].state);
  // 600 quads of 4 vertices and 6 indices (two triangles) each: 2400 and 3600.
  EXPECT_EQ(each[0].vertexCount, 2400u);
  EXPECT_EQ(each[0].indexCount, 3600u);
  EXPECT_EQ(each[0].draws, 600u) << "every call counts as a draw";
  ASSERT_EQ(Frame().Vertices().size(), onceVertices.size());
  for (size_t i = 0; i < onceVertices.size(); ++i) {
    const platform::SDeviceVertex& a = Frame().Vertices()[i];
    const platform::SDeviceVertex& b = onceVertices[i];
    ASSERT_TRUE(a.x == b.x && a.y == b.y && a.colour == b.colour && a.u == b.u && a.v == b.v) << i;
  }
}

// Opens and closes the frame by hand, since the counts have to be read between Begin and End.
// Reading the batches must neither close the run nor freeze it: the third quad still joins the
// batch already looked at.
TEST_F(QuadRunTest, TheFrameBeingBuiltShowsTheRunSoFar) {
  const std::vector<SVertexXYZDiffuseTex1> v = Quads(3);
  ASSERT_EQ(Render()->Clear(), 0);
  ASSERT_EQ(Render()->Begin(), 0);
  Render()->DrawTexturedQuads2D(mA, mFont, &v[0], 4);
  Render()->DrawTexturedQuads2D(mA, mFont, &v[4], 4);
  const platform::CDrawBatcher& current = mDevice->CurrentFrame();
  ASSERT_EQ(current.BatchCount(), 1u);
  EXPECT_EQ(current.Batches()[0].vertexCount, 8u);
  EXPECT_EQ(current.Batches()[0].indexCount, 12u);
  Render()->DrawTexturedQuads2D(mA, mFont, &v[8], 4);
  EXPECT_EQ(current.Batches()[0].vertexCount, 12u);
  EXPECT_EQ(current.Batches()[0].draws, 3u);
  ASSERT_EQ(Render()->End(), 0);
  EXPECT_EQ(Frame().Batches()[0].indexCount, 18u);
  // The next frame starts afresh.
  Frame([&] { Render()->DrawTexturedQuads2D(mA, mFont, &v[0], 4); });
  EXPECT_EQ(Frame().Batches()[0].vertexCount, 4u);
}

// Seven calls use mA and two of them are refused, leaving five draws and 1 + 1 + 3 + 1 + 1 = 7
// quads: 28 vertices and 42 indices. A refused call adds nothing and does not end the run, or
// there would be more than two batches.
TEST_F(QuadRunTest, CallsOfSeveralQuadsAndRefusedCallsKeepTheRunAndItsCounts) {
  const std::vector<SVertexXYZDiffuseTex1> v = Quads(8);
  // Twice: the second frame counts its own draws only.
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame);
    Frame([&] {
      Render()->DrawTexturedQuads2D(mA, mFont, &v[0], 4);
      Render()->DrawTexturedQuads2D(mA, mFont, &v[4], 4);
      Render()->DrawTexturedQuads2D(mA, mFont, &v[8], 12);  // three quads in one call
      // Refused whole: had its first four vertices been taken, quad 5 would stand twice and the
      // count of 32 below would be off.
      Render()->DrawTexturedQuads2D(mA, mFont, &v[20], 6);  // not whole quads: refused
      Render()->DrawTexturedQuads2D(mA, mFont, nullptr, 4);
      Render()->DrawTexturedQuads2D(mA, mFont, &v[20], 4);
      Render()->DrawTexturedQuads2D(mA, mFont, &v[24], 4);
      Render()->DrawTexturedQuads2D(nullptr, mFont, &v[28], 4);
    });
    const std::vector<SBatchView> b = View(Frame());
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].texture, mA->mId);
    EXPECT_EQ(b[0].vertexCount, 28u);
    EXPECT_EQ(b[0].indexCount, 42u);
    EXPECT_EQ(b[0].draws, 5u);
    EXPECT_EQ(b[1].texture, 0);
    EXPECT_EQ(b[1].draws, 1u);
    ASSERT_EQ(Frame().Vertices().size(), 32u);
    for (size_t i = 0; i < 32; ++i) EXPECT_EQ(Frame().Vertices()[i].colour, v[i].colour) << i;
  }
}

TEST_F(QuadRunTest, WhateverChangesTheDrawEndsTheRun) {
  CopyData("scene.qvrm");
  Write("back.tga", Tga(4, 4, 0xFF203040));
  qvrgame::CStaticObject3D back(mCore.get());
  ASSERT_NE(back.LoadModel(L"scene.qvrm", L"back", 11, 0), 0);
  back.SetRender2D(1);
  const std::vector<SVertexXYZDiffuseTex1> v = Quads(3);
  // Each case runs between two quads of mA and mFont. Two batches mean that the step drew nothing
  // but still split the run; three mean that it recorded a batch of its own in the middle.
  struct SCase {
    const char* what;
    std::function<void()> between;
    size_t batches;  // recorded for quad, between, quad
    std::function<void(const std::vector<SBatchView>&)> check;
  };
  const SCase cases[] = {
      {"nothing", [] {}, 1, [](const auto& b) { EXPECT_EQ(b[0].draws, 2u); }},
      {"a quad of another texture", [&] { Render()->DrawTexturedQuads2D(mB, mFont, &v[8], 4); }, 3,
       [&](const auto& b) { EXPECT_EQ(b[1].texture, mB->mId); }},
      {"a quad of another setting",
       [&] { Render()->DrawTexturedQuads2D(mA, Render()->GetRenderSetingID(L"MT_ADD"), &v[8], 4); }, 3,
       [](const auto& b) { EXPECT_EQ(b[1].state.dstBlend, 2); }},
      {"the 2D size", [&] { Render()->Set2DSizeInfo(640, 480); }, 2,
       [](const auto& b) {
         // The x scale is 2 / width, and each batch keeps the one in force when it was drawn.
         EXPECT_FLOAT_EQ(b[0].m0, 2.0f / 1280);
         EXPECT_FLOAT_EQ(b[1].m0, 2.0f / 640);
       }},
      {"the setting's states read again",
       [&] {
         // The setting keeps its name and so its id; comparing ids alone would let the second quad
         // join the first with the old states.
         Write("Again.xml", "<RenderSetings><Seting Name='RS_FONTRENDER' Blend='add' Lighting='0'/></RenderSetings>");
         ASSERT_GT(Render()->GetRenderSetingsManager()->LoadSetingsFromXml(L"Again.xml", 1), 0);
       },
       2,
       [](const auto& b) {
         EXPECT_NE(b[0].state.dstBlend, 2);
         EXPECT_EQ(b[1].state.dstBlend, 2) << "the second quad has the new states";
       }},
      {"the texture's id", [&] { mA->mId = mB->mId; }, 2,
       [&](const auto& b) { EXPECT_EQ(b[1].texture, mB->mId); }},
      {"a clip mask opened", [&] {
         Render()->SetDepthTest(true);
         back.RenderTruncateTexture();
       },
       3,
       [](const auto& b) {
         EXPECT_EQ(b[0].state.mask, 0);
         EXPECT_EQ(b[2].state.mask, 2) << "drawn outside the mask";
       }},
      {"a model drawn", [&] { back.Render(); }, 3, [](const auto& b) { EXPECT_EQ(b[2].draws, 1u); }},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one render system, so the size and depth test that an earlier case left are
    // put back first.
    Render()->Set2DSizeInfo(1280, 960);
    Render()->SetDepthTest(false);
    // One case overwrites the id; it is put back straight after the frame, so later cases draw
    // with the real texture again.
    const int id = mA->mId;
    Frame([&] {
      Render()->DrawTexturedQuads2D(mA, mFont, &v[0], 4);
      c.between();
      Render()->DrawTexturedQuads2D(mA, mFont, &v[4], 4);
    });
    mA->mId = id;
    // Takes the added blend off the font setting again. The frame is already recorded and its
    // batches hold their own states, so the checks below still see what was in force at the draw.
    Write("Back.xml", "<RenderSetings><Seting Name='RS_FONTRENDER' Lighting='0'/></RenderSetings>");
    ASSERT_GT(Render()->GetRenderSetingsManager()->LoadSetingsFromXml(L"Back.xml", 1), 0);
    const std::vector<SBatchView> b = View(Frame());
    // Fatal, because the checks index b[1] and b[2].
    ASSERT_EQ(b.size(), c.batches);
    // In one batch both quads make 8 vertices; otherwise the last batch holds the second quad
    // alone.
    EXPECT_EQ(b.back().vertexCount, c.batches == 1 ? 8u : 4u);
    c.check(b);
  }
}

}  // namespace
}  // namespace rendertest

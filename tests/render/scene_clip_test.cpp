// The scene's drawing kept inside the scene's area (CRenderSystem::BeginSceneClip): on an
// interface wider than the design size every draw made inside it, whichever way it reaches
// the device, carries the clip to the scene's box and is otherwise what it was; a draw made
// after it ends is not clipped even where it would have joined the last batch; on an
// interface of the design size nothing changes; a recorded run replays only under the clip
// it was recorded with.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "qvrcore/Texture.h"
#include "qvrgame/StaticObject3D.h"
#include "support/DrawRecord.h"
#include "RenderFixture.h"

namespace rendertest {
namespace {

constexpr const char* kModels = R"(<Models>
  <Model Name="lamp" Transform="1 0 0 0  0 1 0 0  0 0 1 0  100 200 -50 1">
    <SubMesh Texture="lamp.tga" Colour="80FFC040" Vertices="4" Indices="6">
      <Positions>-10 0 10  10 0 10  10 0 -10  -10 0 -10</Positions>
      <UV>0 0  1 0  1 1  0 1</UV>
      <Indices>0 1 2  0 2 3</Indices>
    </SubMesh>
  </Model>
</Models>)";

constexpr float kWide = 768.0f * 16.0f / 9.0f;  // a 16:9 screen's interface width

class SceneClipTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    Write("models.qvrm", kModels);
    Write("lamp.tga", Tga(2, 2, 0xFFFFFFFF));
    mA = std::make_unique<qvrgame::CStaticObject3D>(mCore.get());
    mB = std::make_unique<qvrgame::CStaticObject3D>(mCore.get());
    ASSERT_NE(mA->LoadModel(L"models.qvrm", L"lamp", 11, 0), 0);
    ASSERT_NE(mB->LoadModel(L"models.qvrm", L"lamp", 11, 0), 0);
    mB->SetPosition3D({-300, 100, 60});
    mSprite = Render()->CreateTexture(8, 8, qvrcore::kFormatA8R8G8B8, 0);
    ASSERT_NE(mSprite, nullptr);
  }
  void TearDown() override {
    mA.reset(), mB.reset();
    RenderFixture::TearDown();
  }

  // The ways a scene's drawing reaches the device, each drawn twice in a row (the second
  // joins the first's batch): a model alone, models in one run, a model on the full path, a
  // triangle list and points of the effects' own making, and sprites in the 2D space.
  using FDraw = std::function<void(bool second)>;
  std::vector<std::pair<const char*, FDraw>> Paths() {
    return {
        {"a model", [this](bool second) { (second ? mB : mA)->Render(); }},
        {"models in a run",
         [this](bool second) {
           qvrcore::CMeshRun run(*Render());
           (second ? mB : mA)->Render(run);
         }},
        {"a model, a draw each",
         [this](bool second) {
           Render()->SetMeshDrawsInPlace(false);
           (second ? mB : mA)->Render();
           Render()->SetMeshDrawsInPlace(true);
         }},
        {"a triangle list", [this](bool second) { Own(qvrcore::kPrimTriangleList, second); }},
        {"points", [this](bool second) { Own(qvrcore::kPrimPointList, second); }},
        {"2D sprites",
         [this](bool second) {
           const float x = second ? 700.0f : 10.0f;
           const qvrcore::SVertexXYZDiffuseTex1 quad[4] = {{x, 10, 0, 0xFFFFFFFF, 0, 0},
                                                           {x + 20, 10, 0, 0xFFFFFFFF, 1, 0},
                                                           {x + 20, 30, 0, 0xFFFFFFFF, 1, 1},
                                                           {x, 30, 0, 0xFFFFFFFF, 0, 1}};
           Render()->DrawTexturedQuads2D(mSprite, -1, quad, 4);
         }},
    };
  }
  void Own(int primitive, bool second) {
    const float x = second ? 650.0f : 0.0f;
    const qvrcore::SVertexXYZDiffuseTex1 tri[3] = {
        {x, 0, 0, 0xFFFFFFFF, 0, 0}, {x + 5, 0, 0, 0xFFFFFFFF, 1, 0}, {x, 0, 5, 0xFFFFFFFF, 0, 1}};
    Render()->BindTexture(0, nullptr);
    Render()->SetTransformIdentity();
    Render()->DrawPrimitiveUP(primitive, primitive == qvrcore::kPrimPointList ? 3 : 1, tri, sizeof tri[0]);
  }
  testsupport::SDrawRecord Record(const std::function<void()>& draw) {
    Frame(draw);
    return testsupport::TakeDrawRecord(Frame());
  }
  using RenderFixture::Frame;

  std::unique_ptr<qvrgame::CStaticObject3D> mA, mB;
  qvrcore::CTexture* mSprite = nullptr;
};

TEST_F(SceneClipTest, DrawsInsideTheSceneCarryItsClipAndAreOtherwiseTheSame) {
  for (const bool wide : {false, true}) {
    SCOPED_TRACE(wide ? "16:9" : "the design size");
    Render()->Set2DSizeInfo(wide ? kWide : 1280.0f, wide ? 768.0f : 960.0f);
    for (const auto& [name, draw] : Paths()) {
      SCOPED_TRACE(name);
      const testsupport::SDrawRecord plain = Record([&] { draw(false), draw(true); });
      const testsupport::SDrawRecord clipped = Record([&] {
        qvrcore::CSceneClip clip(Render());
        EXPECT_EQ(Render()->SceneClipped(), wide);
        draw(false), draw(true);
      });
      EXPECT_FALSE(Render()->SceneClipped()) << "the block's end ends it";
      // The clip byte aside, the device gets what it got.
      testsupport::SDrawRecord unmarked = clipped;
      for (platform::SBatch& b : unmarked.batches) {
        EXPECT_EQ(b.state.clip, wide ? 1 : 0);
        b.state.clip = 0;
      }
      testsupport::ExpectSameDrawRecord(unmarked, plain);
      if (wide) {
        const platform::SClipBox box = mDevice->Record().mClipBox;
        EXPECT_FLOAT_EQ(box.right, 1280.0f / kWide);
        EXPECT_FLOAT_EQ(box.left, -1280.0f / kWide);
        EXPECT_EQ(box.top, 1.0f);
        EXPECT_EQ(box.bottom, -1.0f);
      }

      // Across the scene's end (and back into it) nothing joins the batch before it.
      for (const bool firstInScene : {true, false}) {
        SCOPED_TRACE(firstInScene ? "the scene, then the interface" : "the interface, then the scene");
        const testsupport::SDrawRecord split = Record([&, &draw = draw] {
          {
            qvrcore::CSceneClip clip(firstInScene ? Render() : nullptr);
            draw(false);
          }
          qvrcore::CSceneClip clip(firstInScene ? nullptr : Render());
          draw(true);
        });
        if (!wide) {
          testsupport::ExpectSameDrawRecord(split, plain);
          continue;
        }
        EXPECT_GE(split.batches.size(), 2u);
        if (split.batches.size() < 2) continue;
        EXPECT_EQ(split.batches.front().state.clip, firstInScene ? 1 : 0);
        EXPECT_EQ(split.batches.back().state.clip, firstInScene ? 0 : 1);
      }
    }
  }
}

TEST_F(SceneClipTest, NestedBlocksAndRecordedRunsKeepTheClip) {
  Render()->Set2DSizeInfo(kWide, 768.0f);
  {
    qvrcore::CSceneClip outer(Render());
    { qvrcore::CSceneClip inner(Render()); }
    EXPECT_TRUE(Render()->SceneClipped()) << "an inner block's end leaves the outer one";
  }
  EXPECT_FALSE(Render()->SceneClipped());
  Render()->EndSceneClip();  // one end too many changes nothing
  {
    qvrcore::CSceneClip clip(Render());
    EXPECT_TRUE(Render()->SceneClipped());
  }

  // A run recorded inside the scene is replayed inside it, not in the interface.
  qvrcore::SDrawReplay replay;
  Frame([&] {
    qvrcore::CSceneClip clip(Render());
    Render()->BeginDrawRecording(replay);
    mA->Render();
    Render()->EndDrawRecording(replay);
  });
  ASSERT_TRUE(replay.valid);
  Frame([&] {
    EXPECT_FALSE(Render()->ReplayDraws(replay));
    qvrcore::CSceneClip clip(Render());
    EXPECT_TRUE(Render()->ReplayDraws(replay));
  });
  ASSERT_EQ(Frame().BatchCount(), 1u);
  EXPECT_EQ(Frame().Batches()[0].state.clip, 1);
}

}  // namespace
}  // namespace rendertest

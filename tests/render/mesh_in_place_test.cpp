// Models whose sub-meshes are written straight into the device's frame give the device
// exactly what drawing each sub-mesh as its own draw gives; a sub-mesh's kept tint follows
// its material and the ambient light; an effect's model changes without moving the clock
// the scene's recorded runs are checked against.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "qvrcore/DrawRevision.h"
#include "qvrgame/StaticObject3D.h"
#include "support/DrawRecord.h"
#include "RenderFixture.h"

namespace rendertest {
namespace {

// A lamp of one sub-mesh, a sign of three (a card that switches lighting off, then one with
// no setting of its own, which keeps the card's switch, then a solid one), and a back.
constexpr const char* kModels = R"(<Models>
  <Model Name="lamp" Transform="1 0 0 0  0 1 0 0  0 0 1 0  100 200 -50 1">
    <SubMesh Texture="lamp.tga" Colour="80FFC040" Vertices="4" Indices="6">
      <Positions>-10 0 10  10 0 10  10 0 -10  -10 0 -10</Positions>
      <UV>0 0  1 0  1 1  0 1</UV>
      <Colours>FFFF0000 FF00FF00 FF0000FF FFFFFFFF</Colours>
      <Indices>0 1 2  0 2 3</Indices>
    </SubMesh>
  </Model>
  <Model Name="sign" Transform="1 0 0 0  0 1 0 0  0 0 1 0  -40 120 30 1">
    <SubMesh Setting="MT_CARD" Colour="FF8080FF" Vertices="3"><Positions>0 0 0  20 0 0  0 0 20</Positions></SubMesh>
    <SubMesh Colour="FFFFFFFF" Vertices="3"><Positions>0 0 0  0 0 -20  -20 0 0</Positions></SubMesh>
    <SubMesh Setting="MT_SOLID" Colour="C0FFFFFF" Vertices="3"><Positions>5 0 5  15 0 5  5 0 15</Positions></SubMesh>
  </Model>
  <Model Name="back" Transform="1 0 0 0  0 1 0 0  0 0 1 0  0 10 0 1">
    <SubMesh Texture="back.tga" Setting="MT_TEXTURE_ALPHA_CULL_NONE" Vertices="4" Indices="6">
      <Positions>-640 0 480  640 0 480  640 0 -480  -640 0 -480</Positions>
      <UV>0 0  1 0  1 1  0 1</UV>
      <Indices>0 1 2  0 2 3</Indices>
    </SubMesh>
  </Model>
</Models>)";

// The models of a case, made afresh for each drawing of it.
struct SModels {
  explicit SModels(qvrgame::CGameCore* core) : lampA(core), lampB(core), lampC(core), sign(core), back(core) {
    for (auto* o : {&lampA, &lampB, &lampC}) EXPECT_NE(o->LoadModel(L"models.qvrm", L"lamp", 11, 0), 0);
    EXPECT_NE(sign.LoadModel(L"models.qvrm", L"sign", 11, 0), 0);
    EXPECT_NE(back.LoadModel(L"models.qvrm", L"back", 11, 0), 0);
    lampB.SetPosition3D({-300, 100, 60});
    lampC.SetPosition3D({250, 150, -120});
  }
  qvrgame::CStaticObject3D lampA, lampB, lampC, sign, back;
};

class MeshInPlaceTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    Write("models.qvrm", kModels);
    Write("lamp.tga", Tga(2, 2, 0xFFFFFFFF));
    Write("back.tga", Tga(4, 4, 0xFF203040));
    // Holds the pictures, so that every case's models draw with the same textures.
    mHolder = std::make_unique<SModels>(mCore.get());
  }
  void TearDown() override {
    mHolder.reset();
    RenderFixture::TearDown();
  }
  // Draws one model: on its own, or as the next instance of the frame's run.
  using FDraw = std::function<void(qvrgame::CStaticObject3D&)>;
  // The frame `draw` makes of fresh models from the same start, with sub-meshes written in
  // place or not, the models drawn on their own or in one run.
  testsupport::SDrawRecord Record(const std::function<void(qvrcore::CRenderSystem&, SModels&, const FDraw&)>& draw,
                                  bool inPlace, bool inRun) {
    SModels models(mCore.get());
    Render()->SetMeshDrawsInPlace(inPlace);
    Render()->SetRenderState(qvrcore::kRsAmbient, 0xFFC0C0C0u);
    Frame([&] {
      qvrcore::CMeshRun run(*Render());
      draw(*Render(), models, [&](qvrgame::CStaticObject3D& o) { inRun ? (void)o.Render(run) : (void)o.Render(); });
    });
    return testsupport::TakeDrawRecord(Frame());
  }

  std::unique_ptr<SModels> mHolder;
};

// Each case draws a frame whose models join, open and leave batches in the ways a scene's
// effects do; with the sub-meshes written in place, one model at a time or as the instances
// of one run, the device gets the same batches, vertices and indices as with a draw each.
TEST_F(MeshInPlaceTest, SameDeviceRecordAsADrawEach) {
  const qvrcore::SVertexXYZDiffuseTex1 tri[3] = {{0, 0, 0, 0xFFFFFFFF, 0, 0}, {1, 0, 0, 0xFFFFFFFF, 1, 0}, {0, 1, 0, 0xFFFFFFFF, 0, 1}};
  struct SCase {
    const char* name;
    std::function<void(qvrcore::CRenderSystem&, SModels&, const FDraw&)> draw;
  } cases[] = {
      {"plain, three in a row", [](qvrcore::CRenderSystem& r, SModels& t, const FDraw& d) { d(t.lampA), d(t.lampB), d(t.lampC); }},
      {"the same place twice", [](qvrcore::CRenderSystem& r, SModels& t, const FDraw& d) { d(t.lampA), d(t.lampA), d(t.lampB); }},
      {"tinted by light",
       [](qvrcore::CRenderSystem& r, SModels& t, const FDraw& d) {
         r.SetRenderState(qvrcore::kRsAmbient, 0xFF4080C0u);
         d(t.lampA), d(t.lampB);
       }},
      {"after a light change, mid-run",
       [](qvrcore::CRenderSystem& r, SModels& t, const FDraw& d) {
         d(t.lampA), d(t.lampB);
         r.SetRenderState(qvrcore::kRsAmbient, 0xFF102030u);
         d(t.lampC), d(t.lampA);
       }},
      {"turned",
       [](qvrcore::CRenderSystem& r, SModels& t, const FDraw& d) {
         t.lampB.SetAngleY(0.7f);
         d(t.lampA), d(t.lampB), d(t.lampC);
       }},
      {"scaled",
       [](qvrcore::CRenderSystem& r, SModels& t, const FDraw& d) {
         t.lampA.SetScale(0.5f, 2.0f, -1.5f);
         d(t.lampA), d(t.lampB);
       }},
      {"hidden between",
       [](qvrcore::CRenderSystem& r, SModels& t, const FDraw& d) {
         t.lampB.SetVisible(0);
         d(t.lampA), d(t.lampB), d(t.lampC);
       }},
      {"alpha",
       [](qvrcore::CRenderSystem& r, SModels& t, const FDraw& d) {
         t.lampB.SetAlpha(0.25f);
         d(t.lampA), d(t.lampB), d(t.lampC), d(t.lampA);
       }},
      {"in the 2D world", [](qvrcore::CRenderSystem& r, SModels& t, const FDraw& d) {
         for (auto* o : {&t.lampA, &t.lampB, &t.back}) o->SetRender2D(1);
         d(t.lampA), d(t.lampB), d(t.back), d(t.lampC);
       }},
      {"sub-meshes carrying the lighting switch", [](qvrcore::CRenderSystem& r, SModels& t, const FDraw& d) { d(t.sign), d(t.lampA), d(t.sign); }},
      {"depth test and a clip mask",
       [](qvrcore::CRenderSystem& r, SModels& t, const FDraw& d) {
         r.SetDepthTest(true);
         t.back.RenderTruncateTexture();
         d(t.lampA), d(t.lampB);
         r.SetDepthTest(false);
         d(t.lampC), d(t.lampA);
       }},
      {"after a draw of its own making",
       [&tri](qvrcore::CRenderSystem& r, SModels& t, const FDraw& d) {
         r.BindTexture(0, nullptr);
         r.SetTransformIdentity();
         r.DrawPrimitiveUP(qvrcore::kPrimTriangleList, 1, tri, sizeof tri[0]);
         d(t.lampA), d(t.sign);
       }},
      {"the camera moved between models",
       [](qvrcore::CRenderSystem& r, SModels& t, const FDraw& d) {
         qvrmath::Mat4<float> view = qvrmath::Mat4Identity<float>();
         r.SetTransform(qvrcore::kTransformView, view);
         d(t.lampA);
         view(3, 0) = 40.0f;
         r.SetTransform(qvrcore::kTransformView, view);
         d(t.lampB), d(t.lampC);
         r.SetTransform(qvrcore::kTransformView, qvrmath::Mat4Identity<float>());
       }},
      {"a setting of its own on one model",
       [](qvrcore::CRenderSystem& r, SModels& t, const FDraw& d) {
         t.lampB.GetMesh()->SetRenderSeting(0, t.back.GetMesh()->GetSubMesh(0)->mSetting);
         d(t.lampA), d(t.lampB), d(t.lampC);
       }},
      {"another texture on one model",
       [](qvrcore::CRenderSystem& r, SModels& t, const FDraw& d) {
         t.lampB.GetMesh()->SetTexture(0, 0, &t.back.GetMesh()->GetSubMesh(0)->mTexture[0]);
         d(t.lampA), d(t.lampB), d(t.lampC);
       }},
      {"a texture not resident", [](qvrcore::CRenderSystem& r, SModels& t, const FDraw& d) {
         t.lampB.UnLoad(2);
         d(t.lampA), d(t.lampB), d(t.lampC);
       }},
      {"models in turn", [](qvrcore::CRenderSystem& r, SModels& t, const FDraw& d) { d(t.lampA), d(t.back), d(t.lampB), d(t.back), d(t.lampC); }},
      {"a texture matrix set mid-run",
       [](qvrcore::CRenderSystem& r, SModels& t, const FDraw& d) {
         d(t.lampA);
         qvrmath::Mat4<float> shift = qvrmath::Mat4Identity<float>();
         shift(2, 0) = 0.25f;
         r.SetTransform(qvrcore::kTransformTexture0, shift);
         r.SetTextureStageState(0, qvrcore::kTssTextureTransformFlags, qvrcore::kTtffCount2);
         d(t.lampA), d(t.lampB);
         r.SetTextureStageState(0, qvrcore::kTssTextureTransformFlags, qvrcore::kTtffDisable);
         d(t.lampA);
       }},
      {"a draw of its own under the last world",
       [&tri](qvrcore::CRenderSystem& r, SModels& t, const FDraw& d) {
         t.lampB.SetRender2D(1);
         d(t.lampA), d(t.lampB);
         r.BindTexture(0, nullptr);
         r.DrawPrimitiveUP(qvrcore::kPrimTriangleList, 1, tri, sizeof tri[0]);
         d(t.lampC);
         r.DrawPrimitiveUP(qvrcore::kPrimTriangleList, 1, tri, sizeof tri[0]);
       }},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    const testsupport::SDrawRecord full = Record(c.draw, false, false);
    ASSERT_GT(full.batches.size(), 0u);
    for (const auto& [inPlace, run] : {std::pair{true, false}, {true, true}, {false, true}}) {
      SCOPED_TRACE(std::string(inPlace ? "in place" : "a draw each") + (run ? ", in a run" : ""));
      testsupport::ExpectSameDrawRecord(Record(c.draw, inPlace, run), full);
    }
  }
  Render()->SetMeshDrawsInPlace(true);
}

// The second of two frames drawn with the same models, something changed between them: the
// draw states the sub-meshes kept from the first frame are made again wherever what they
// were made of changed, so that the device gets what a draw each gives.
TEST_F(MeshInPlaceTest, KeptStatesFollowChangesBetweenFrames) {
  struct SCase {
    const char* name;
    std::function<void(qvrcore::CRenderSystem&, SModels&)> before, between;
  } cases[] = {
      {"nothing", {}, {}},
      {"a setting of its own", {},
       [](qvrcore::CRenderSystem&, SModels& t) { t.lampB.GetMesh()->SetRenderSeting(0, t.back.GetMesh()->GetSubMesh(0)->mSetting); }},
      {"another texture", {},
       [](qvrcore::CRenderSystem&, SModels& t) { t.lampB.GetMesh()->SetTexture(0, 0, &t.back.GetMesh()->GetSubMesh(0)->mTexture[0]); }},
      {"its texture let go", {}, [](qvrcore::CRenderSystem&, SModels& t) { t.lampB.UnLoad(2); }},
      {"its texture back", [](qvrcore::CRenderSystem&, SModels& t) { t.lampB.UnLoad(2); },
       [](qvrcore::CRenderSystem&, SModels& t) { t.lampB.Load(2); }},
      {"nearest filtering and wrapping", {},
       [](qvrcore::CRenderSystem&, SModels& t) {
         t.lampA.GetMesh()->SetAllSmooth(0);
         t.sign.GetMesh()->SetAllTextureClamp(false);
       }},
      {"geometry of another model", {},
       [](qvrcore::CRenderSystem&, SModels& t) { t.lampC.GetMesh()->GetSubMesh(0)->mData = t.sign.GetMesh()->GetSubMesh(0)->mData; }},
      {"the depth test on", {}, [](qvrcore::CRenderSystem& r, SModels&) { r.SetDepthTest(true); }},
      {"the lighting off", {}, [](qvrcore::CRenderSystem& r, SModels&) { r.SetRenderState(qvrcore::kRsLighting, 0); }},
      {"a setting read again with other states", {},
       [this](qvrcore::CRenderSystem& r, SModels&) {
         Write("Changed.xml", "<RenderSetings><Seting Name=\"MT_CARD\" Lighting=\"1\" Blend=\"add\"/></RenderSetings>");
         ASSERT_GT(r.GetRenderSetingsManager()->LoadSetingsFromXml(L"Changed.xml", 1), 0);
       }},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto record = [&](bool inPlace, bool inRun) {
      SModels models(mCore.get());
      Render()->SetMeshDrawsInPlace(inPlace);
      Render()->SetRenderState(qvrcore::kRsAmbient, 0xFFC0C0C0u);
      Render()->SetRenderState(qvrcore::kRsLighting, 1);
      Render()->SetDepthTest(false);
      if (c.before) c.before(*Render(), models);
      auto frame = [&] {
        Frame([&] {
          qvrcore::CMeshRun run(*Render());
          for (auto* o : {&models.lampA, &models.sign, &models.lampB, &models.lampC, &models.lampA}) {
            inRun ? (void)o->Render(run) : (void)o->Render();
          }
          models.back.Render();
        });
      };
      frame();
      if (c.between) c.between(*Render(), models);
      frame();
      return testsupport::TakeDrawRecord(Frame());
    };
    const testsupport::SDrawRecord full = record(false, false);
    ASSERT_GT(full.batches.size(), 0u);
    for (const bool run : {false, true}) {
      SCOPED_TRACE(run ? "in a run" : "one at a time");
      testsupport::ExpectSameDrawRecord(record(true, run), full);
    }
  }
  Render()->SetMeshDrawsInPlace(true);
  Render()->SetDepthTest(false);
}

// The tint a sub-mesh keeps is made again when its alpha, its material or the ambient light
// changes, and never handed out stale after a change and a change back.
TEST_F(MeshInPlaceTest, KeptTintFollowsLightAndColour) {
  Render()->SetRenderState(qvrcore::kRsAmbient, 0xFFC0C0C0u);
  auto tint = [&] {
    Frame([&] { mHolder->lampA.Render(); });
    EXPECT_EQ(Frame().BatchCount(), 1u);
    return Frame().BatchCount() ? Frame().Batches()[0].tint : 0u;
  };
  auto expected = [&](uint32_t ambient) { return qvrcore::LitTint(mHolder->lampA.GetMesh()->GetD3DMaterial(0), ambient); };
  const uint32_t first = tint();
  EXPECT_EQ(first, 0xFFC09130u) << "the colour FFC040 under ambient C0C0C0, at the object's alpha";
  struct {
    const char* change;
    std::function<void()> apply;
    uint32_t ambient;
  } steps[] = {
      {"ambient light", [&] { Render()->SetRenderState(qvrcore::kRsAmbient, 0xFF204060u); }, 0xFF204060u},
      {"alpha", [&] { mHolder->lampA.SetAlpha(0.5f); }, 0xFF204060u},
      {"material with an emissive part",
       [&] {
         qvrcore::SD3DMaterial m = mHolder->lampA.GetMesh()->GetD3DMaterial(0);
         m.Emissive = {0.25f, 0, 0.5f, 0};
         mHolder->lampA.GetMesh()->SetD3DMaterial(0, m);
       },
       0xFF204060u},
      {"ambient back", [&] { Render()->SetRenderState(qvrcore::kRsAmbient, 0xFFC0C0C0u); }, 0xFFC0C0C0u},
  };
  uint32_t last = first;
  for (const auto& s : steps) {
    SCOPED_TRACE(s.change);
    s.apply();
    const uint32_t now = tint();
    EXPECT_EQ(now, expected(s.ambient));
    EXPECT_NE(now, last);
    last = now;
  }
}

// An effect's model takes a new revision on every change, but only objects drawn on their
// own move the clock a scene's recorded runs are checked against.
TEST_F(MeshInPlaceTest, AModelDrawnByItsOwnerLeavesTheClock) {
  qvrgame::CStaticObject3D owned(mCore.get());
  owned.SetDrawnByOwner();
  const uint64_t now = qvrcore::CDrawRevision::Now(), was = owned.DrawRevision();
  owned.SetPosition3D({1, 2, 3});
  EXPECT_NE(owned.DrawRevision(), was);
  EXPECT_EQ(qvrcore::CDrawRevision::Now(), now);
  mHolder->lampA.SetPosition3D({1, 2, 3});
  EXPECT_GT(qvrcore::CDrawRevision::Now(), owned.DrawRevision()) << "numbers stay unique across both";
  EXPECT_EQ(qvrcore::CDrawRevision::Now(), mHolder->lampA.DrawRevision());
}

}  // namespace
}  // namespace rendertest

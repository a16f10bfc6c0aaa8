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
  // The frame `draw` makes of fresh models from the same start, with sub-meshes written in
  // place or not.
  testsupport::SDrawRecord Record(const std::function<void(qvrcore::CRenderSystem&, SModels&)>& draw, bool inPlace) {
    SModels models(mCore.get());
    Render()->SetMeshDrawsInPlace(inPlace);
    Render()->SetRenderState(qvrcore::kRsAmbient, 0xFFC0C0C0u);
    Frame([&] { draw(*Render(), models); });
    return testsupport::TakeDrawRecord(Frame());
  }

  std::unique_ptr<SModels> mHolder;
};

// Each case draws a frame whose models join, open and leave batches in the ways a scene's
// effects do; with the sub-meshes written in place the device gets the same batches,
// vertices and indices as with a draw each.
TEST_F(MeshInPlaceTest, SameDeviceRecordAsADrawEach) {
  const qvrcore::SVertexXYZDiffuseTex1 tri[3] = {{0, 0, 0, 0xFFFFFFFF, 0, 0}, {1, 0, 0, 0xFFFFFFFF, 1, 0}, {0, 1, 0, 0xFFFFFFFF, 0, 1}};
  struct SCase {
    const char* name;
    std::function<void(qvrcore::CRenderSystem&, SModels&)> draw;
  } cases[] = {
      {"plain, three in a row", [](qvrcore::CRenderSystem& r, SModels& t) { t.lampA.Render(), t.lampB.Render(), t.lampC.Render(); }},
      {"the same place twice", [](qvrcore::CRenderSystem& r, SModels& t) { t.lampA.Render(), t.lampA.Render(), t.lampB.Render(); }},
      {"tinted by light",
       [](qvrcore::CRenderSystem& r, SModels& t) {
         r.SetRenderState(qvrcore::kRsAmbient, 0xFF4080C0u);
         t.lampA.Render(), t.lampB.Render();
       }},
      {"after a light change, mid-run",
       [](qvrcore::CRenderSystem& r, SModels& t) {
         t.lampA.Render(), t.lampB.Render();
         r.SetRenderState(qvrcore::kRsAmbient, 0xFF102030u);
         t.lampC.Render(), t.lampA.Render();
       }},
      {"turned",
       [](qvrcore::CRenderSystem& r, SModels& t) {
         t.lampB.SetAngleY(0.7f);
         t.lampA.Render(), t.lampB.Render(), t.lampC.Render();
       }},
      {"scaled",
       [](qvrcore::CRenderSystem& r, SModels& t) {
         t.lampA.SetScale(0.5f, 2.0f, -1.5f);
         t.lampA.Render(), t.lampB.Render();
       }},
      {"hidden between",
       [](qvrcore::CRenderSystem& r, SModels& t) {
         t.lampB.SetVisible(0);
         t.lampA.Render(), t.lampB.Render(), t.lampC.Render();
       }},
      {"alpha",
       [](qvrcore::CRenderSystem& r, SModels& t) {
         t.lampB.SetAlpha(0.25f);
         t.lampA.Render(), t.lampB.Render(), t.lampC.Render(), t.lampA.Render();
       }},
      {"in the 2D world", [](qvrcore::CRenderSystem& r, SModels& t) {
         for (auto* o : {&t.lampA, &t.lampB, &t.back}) o->SetRender2D(1);
         t.lampA.Render(), t.lampB.Render(), t.back.Render(), t.lampC.Render();
       }},
      {"sub-meshes carrying the lighting switch", [](qvrcore::CRenderSystem& r, SModels& t) { t.sign.Render(), t.lampA.Render(), t.sign.Render(); }},
      {"depth test and a clip mask",
       [](qvrcore::CRenderSystem& r, SModels& t) {
         r.SetDepthTest(true);
         t.back.RenderTruncateTexture();
         t.lampA.Render(), t.lampB.Render();
         r.SetDepthTest(false);
         t.lampC.Render();
       }},
      {"after a draw of its own making",
       [&tri](qvrcore::CRenderSystem& r, SModels& t) {
         r.BindTexture(0, nullptr);
         r.SetTransformIdentity();
         r.DrawPrimitiveUP(qvrcore::kPrimTriangleList, 1, tri, sizeof tri[0]);
         t.lampA.Render(), t.sign.Render();
       }},
      {"a texture not resident", [](qvrcore::CRenderSystem& r, SModels& t) {
         t.lampB.UnLoad(2);
         t.lampA.Render(), t.lampB.Render(), t.lampC.Render();
       }},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    const testsupport::SDrawRecord full = Record(c.draw, false);
    ASSERT_GT(full.batches.size(), 0u);
    testsupport::ExpectSameDrawRecord(Record(c.draw, true), full);
  }
  Render()->SetMeshDrawsInPlace(true);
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

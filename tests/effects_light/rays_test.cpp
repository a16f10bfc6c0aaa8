// The dust in light rays: the dust layers' scroll and texture matrices, the rays' wandering
// brightness, the alpha, and the second texture stage that the dust is drawn with.
#include <gtest/gtest.h>

#include "LightFixture.h"
#include "Objects/EffectObject.h"
#include "Objects/LuchiPil.h"

namespace fxlight {
namespace {

// The tests build a CLuchiPil from a line of XML, step it with Update or Advance, and then read
// its getters or the batches recorded when it is drawn. SetUp has to write the dust picture and
// the room's model file first, because Make names both in its load. Pil elements become the dust
// layers, and the Luchi element gives the range and pace of the rays' alpha. Render draws the rays
// once and then again for each layer.
class Rays : public LightFixture {
 protected:
  void SetUp() override {
    LightFixture::SetUp();
    Write("dust.tga", Tga(2, 2, [](int, int) { return 0x80FFFFFFu; }));
    WriteModels("room.qvrm", {Card("Rays", 200, 300, {-100, 8, 0}, "sprite.tga")});
  }
  // A failed load is reported with EXPECT because ASSERT needs a function that returns void, so
  // the test goes on with the object it gets.
  std::unique_ptr<CLuchiPil> Make(const std::string& inner) {
    auto rays = std::make_unique<CLuchiPil>(Core());
    EXPECT_EQ(rays->Load(Props("<Properties NameModel=\"Rays\" TexturePil=\"dust.tga\">" + inner + "</Properties>"),
                         L"room.qvrm", 2, 0),
              effect::kOk);
    return rays;
  }
};

TEST_F(Rays, DustScrollsAndWrapsBelowMinusOne) {
  auto rays = Make("<Pil Speed=\"0.5\" du=\"0.25\" su=\"2\" sv=\"3\"/><Pil/>");
  ASSERT_EQ(rays->GetLayers().size(), 2u);
  fxloops::Advance(*rays, 1.8f);
  const SDustLayer& layer = rays->GetLayers()[0];
  EXPECT_NEAR(layer.mScroll, -0.9f, 1e-4f);
  EXPECT_EQ(layer.mMatrix(0, 0), 2.0f);
  EXPECT_EQ(layer.mMatrix(1, 1), 3.0f);
  // Row 2 holds the offset, du across and the scroll down, while su and sv stand on the diagonal.
  EXPECT_EQ(layer.mMatrix(2, 0), 0.25f);
  EXPECT_NEAR(layer.mMatrix(2, 1), -0.9f, 1e-4f);
  fxloops::Advance(*rays, 0.3f);  // -1.05 becomes -0.05
  EXPECT_NEAR(rays->GetLayers()[0].mScroll, -0.05f, 1e-4f);
  EXPECT_EQ(rays->GetLayers()[1].mScroll, 0.0f);
  // One frame moves this layer by 5e28, where neighbouring floats are far more than 1 apart.
  // Taking off 1 at a time would leave such a number unchanged and never end.
  auto fast = Make("<Pil Speed=\"-1e30\"/>");
  fast->Update(0.05f, nullptr);
  EXPECT_LE(std::fabs(fast->GetLayers()[0].mScroll), 1.0f) << "any speed keeps the offset near 0";
}

TEST_F(Rays, TheBrightnessWandersOnlyBetweenTwoLevels) {
  auto steady = Make("<Luchi MinDTime=\"0.1\" MaxDTime=\"0.5\" MinAlpha=\"0.4\" MaxAlpha=\"0.4\"/>");
  fxloops::Advance(*steady, 3);
  EXPECT_EQ(steady->GetRayAlpha(), 1.0f) << "equal levels: the material's alpha stays";
  auto wandering = Make("<Luchi MinDTime=\"0.1\" MaxDTime=\"0.5\" MinAlpha=\"0.2\" MaxAlpha=\"0.6\" Speed=\"2\"/>");
  float low = 1, high = 0;
  for (int i = 0; i < 600; ++i) {
    wandering->Update(1.0f / 60, nullptr);
    // The first 61 frames, about a second, are not measured, so the alpha may start outside the
    // two levels.
    if (i > 60) low = std::min(low, wandering->GetRayAlpha()), high = std::max(high, wandering->GetRayAlpha());
  }
  EXPECT_GE(low, 0.2f);
  EXPECT_LE(high, 0.6f);
  EXPECT_FLOAT_EQ(wandering->GetMesh().GetD3DMaterial(0).Diffuse.a, wandering->GetRayAlpha());
  wandering->SetAlpha(2);
  EXPECT_EQ(wandering->GetAlpha(), 1.0f);
}

TEST_F(Rays, TheDustIsDrawnOnTheSecondStageFromCameraSpace) {
  auto rays = Make("<Pil su=\"0.5\" sv=\"0.5\" du=\"0.1\"/><Pil su=\"0.25\" sv=\"0.25\"/>");
  const auto& frame = Draw([&] { rays->Render(); });
  ASSERT_EQ(frame.BatchCount(), 3u) << "the rays, then one pass a layer";
  EXPECT_EQ(frame.Batches()[0].texture1, 0) << "the rays alone";
  for (size_t i = 1; i < 3; ++i) {
    const platform::SBatch& b = frame.Batches()[i];
    EXPECT_EQ(b.setting, Setting(L"MT_LUCHI_PIL"));
    EXPECT_GT(b.texture1, 0);
    EXPECT_EQ(b.state.texGen1, 1) << "coordinates from the camera-space position";
    EXPECT_EQ(b.state.colourOp1, 4);
  }
  // The layer's matrix follows the world and the view: a layer of half the scale gives half
  // the coordinates' scale.
  EXPECT_NEAR(Row(frame.Batches()[2].texTransform1, 0, 0) * 2, Row(frame.Batches()[1].texTransform1, 0, 0), 1e-5f);
  // The layer drawn last leaves its matrix in the renderer, so su of the second layer is read
  // back.
  qvrmath::Mat4<float> m;
  Render()->GetTransform(qvrcore::kTransformTexture1, m);
  EXPECT_EQ(m(0, 0), 0.25f);
  // The stage is put back for what is drawn next.
  const auto& after = Draw([&] {
    // The same setting is bound without the rays, which shows that Render itself turns the
    // generated coordinates on and off again.
    Render()->BindRenderSeting(Setting(L"MT_LUCHI_PIL"));
    qvrcore::SVertexXYZDiffuseTex1 v[3] = {};
    Render()->DrawPrimitiveUP(qvrcore::kPrimTriangleList, 1, v, 24);
  });
  ASSERT_EQ(after.BatchCount(), 1u);
  EXPECT_EQ(after.Batches()[0].state.texGen1, 0);
}

TEST_F(Rays, LoadFailures) {
  auto rays = std::make_unique<CLuchiPil>(Core());
  EXPECT_EQ(rays->Load(Props("<Properties/>"), L"room.qvrm", 0, 0), effect::kFail);
  EXPECT_EQ(Count("No find attribute  NameModel"), 1);
  EXPECT_EQ(rays->Load(Props("<Properties NameModel=\"Nobody\"><Pil/></Properties>"), L"room.qvrm", 0, 0), effect::kOk);
  EXPECT_EQ(Count("Load luchi model."), 1);
  rays->Update(1, nullptr);
  EXPECT_EQ(Draws(Draw([&] { rays->Render(); })), 0u);
  std::string many;
  // The count of elements has to stay above kMaxLayers, or the cut is not tested.
  for (int i = 0; i < 40; ++i) many += "<Pil/>";
  EXPECT_EQ(Make(many)->GetLayers().size(), CLuchiPil::kMaxLayers);
}

}  // namespace
}  // namespace fxlight

// The reflection ripple: each vertex's X rewritten about 30 times a second from its resting X,
// the stop share, the private copy of the shared geometry, and a model it cannot ripple.
#include <gtest/gtest.h>

#include <cmath>

#include "qvrcore/Mesh.h"
#include "qvrgame/StaticObject3D.h"
#include "NatureFixture.h"
#include "Objects/EffectObject.h"
#include "Objects/ROOtragenie.h"

namespace fxnature {
namespace {

// Checks a ripple that shifts mesh vertices sideways by a sine of their depth, against a formula
// kept in the test. SetUp writes a small grid whose size fixes the wave length, Make loads the
// effect on it, and Expected gives the X that a vertex should have. The tests step the clock past
// one rewrite, then compare the moved geometry with the resting X values, with what is drawn and
// with a second model from the same file.
constexpr int kCols = 3, kRows = 5;  // 15 vertices over 60 x 40: depth D = 40

// The grid's rows lie 10 apart, from z = 20 down to z = -20, and its columns at x = -30, 0 and 30.
// Vertex 0 is therefore at (-30, 20), and the expected numbers below rely on this layout.
class Ripple : public NatureFixture {
 protected:
  void SetUp() override {
    NatureFixture::SetUp();
    WriteModels("puddle.qvrm", {Grid("Puddle", kCols, kRows, 60, 40, {100, 3, -200}), Quad("Flat", 0xFFFFFFFFu)});
  }
  std::unique_ptr<CROOtragenie> Make(const std::string& attributes) {
    auto r = std::make_unique<CROOtragenie>(Core());
    EXPECT_EQ(r->Load(Props("<Properties NameModel=\"Puddle\" " + attributes + "/>"), L"puddle.qvrm", 0, 0), effect::kOk);
    return r;
  }
  // The X the ripple gives vertex i at the phase.
  static float Expected(float restX, float z, float phase, float amplitude, float share, float koef) {
    const float depth = 40.0f;
    // For this grid 15 / 6 + 3 = 5.5, so k is pi / (40 / 5.5), about 0.432 per unit of z, times
    // koef. With koef 1.3 it is about 0.562.
    const float k = 3.1415927f / (depth / (kCols * kRows / 6.0f + 3.0f)) * koef;
    float s = 1.0f;
    // A share of 1 or less leaves the swing whole. With a share of 2, z = -10 gives 0.25 / 2 =
    // 0.125, and z = 0 gives 0, so the middle row stays at rest.
    if (share > 1.0f) s = std::min((-z / depth) / share, 1.0f);
    return restX + std::sin(phase + k * z) * amplitude * s;
  }
};

TEST_F(Ripple, EveryVertexXSwingsAboutItsRestingX) {
  auto ripple = Make("Amplituda=\"2\" Skorost=\"4\"");
  ASSERT_EQ(ripple->GetRestingX().size(), 15u);
  EXPECT_FLOAT_EQ(ripple->GetRestingX()[2], 30.0f);
  EXPECT_EQ(ripple->GetMovedVertices(), nullptr) << "nothing moved before the first step";
  ripple->Update(0.05f, nullptr);
  // A rewrite takes 0.033 s off the clock: 0.05 - 0.033 = 0.017. The phase still advances by the
  // whole update, 4 * 0.05 = 0.2, which is the phase expected below.
  EXPECT_NEAR(ripple->GetStepClock(), 0.017f, 1e-6f) << "one rewrite; the rest carries over";
  const qvrcore::SSubMeshData* moved = ripple->GetMovedVertices();
  ASSERT_NE(moved, nullptr);
  for (size_t i = 0; i < moved->mVertices.size(); ++i) {
    const platform::SDeviceVertex& v = moved->mVertices[i];
    // Koef and the stop share are not set in the XML, so 1.3 and the full swing are the effect's
    // defaults.
    EXPECT_NEAR(v.x, Expected(ripple->GetRestingX()[i], v.z, 0.2f, 2.0f, 0, 1.3f), 1e-4f) << i;
  }
  ripple->Update(0.01f, nullptr);  // 0.027 s on the clock: no rewrite
  // The phase would have been 0.24 by now, so an X that still fits 0.2 shows that the vertices
  // were left alone.
  EXPECT_NEAR(moved->mVertices[0].x, Expected(-30.0f, 20.0f, 0.2f, 2.0f, 0, 1.3f), 1e-4f);

  // The model draws the moved copy; another model of the same file keeps the shared one.
  const auto& frame = Draw([&] { ripple->Render(); });
  ASSERT_EQ(frame.BatchCount(), 1u);
  EXPECT_FLOAT_EQ(frame.Vertices()[frame.Batches()[0].firstVertex + 4].x, moved->mVertices[4].x);
  // Loaded after the ripple has already moved its vertices. Had the ripple written into the shared
  // geometry, this model's first X would no longer be -30.
  qvrgame::CStaticObject3D other(Core());
  ASSERT_NE(other.LoadModel(L"puddle.qvrm", L"Puddle", 8, 0), 0);
  EXPECT_FLOAT_EQ(other.GetMesh()->GetSubMesh(0)->mData->mVertices[0].x, -30.0f);
  EXPECT_NE(other.GetMesh()->GetSubMesh(0)->mData, moved);
  EXPECT_FLOAT_EQ(ripple->GetModel()->GetTempMatrix()(3, 0), 100.0f) << "drawn where its file places it";
}

TEST_F(Ripple, AStopShareCalmsTheVerticesNearTheTop) {
  // A speed of 0 keeps the phase at 0, so the shift depends on z alone. The 0.04 s step below is
  // just long enough for one rewrite.
  auto ripple = Make("StopProcent=\"200\" Amplituda=\"8\" Skorost=\"0\"");
  ripple->Update(0.04f, nullptr);
  const qvrcore::SSubMeshData* moved = ripple->GetMovedVertices();
  ASSERT_NE(moved, nullptr);
  // Row 3 lies at z = -10 = -D/4: an eighth of the amplitude.
  const platform::SDeviceVertex& v = moved->mVertices[3 * kCols];
  ASSERT_FLOAT_EQ(v.z, -10.0f);
  const float k = 3.1415927f / (40.0f / (15.0f / 6.0f + 3.0f)) * 1.3f;
  EXPECT_NEAR(v.x - ripple->GetRestingX()[3 * kCols], std::sin(k * -10.0f) * 8.0f / 8.0f, 1e-4f);
  for (size_t i = 0; i < moved->mVertices.size(); ++i) {
    const platform::SDeviceVertex& w = moved->mVertices[i];
    EXPECT_NEAR(w.x, Expected(ripple->GetRestingX()[i], w.z, 0.0f, 8.0f, 2.0f, 1.3f), 1e-4f) << i;
  }
  auto full = Make("StopProcent=\"100\" Skorost=\"0\"");
  full->Update(0.04f, nullptr);
  const platform::SDeviceVertex& top = full->GetMovedVertices()->mVertices[0];
  // Amplituda is left out here, so 1.5 is the default amplitude.
  EXPECT_NEAR(top.x, Expected(-30.0f, 20.0f, 0.0f, 1.5f, 1.0f, 1.3f), 1e-4f) << "100 or less: the full swing";
}

TEST_F(Ripple, WithoutAModelItDoesNothingAndWildValuesStayFinite) {
  auto none = std::make_unique<CROOtragenie>(Core());
  EXPECT_EQ(none->Load(Props("<Properties NameModel=\"Nothing\"/>"), L"puddle.qvrm", 0, 0), effect::kOk);
  none->Update(0.1f, nullptr);
  EXPECT_EQ(none->GetPhase(), 0.0f);
  EXPECT_EQ(Draws(Draw([&] { none->Render(); })), 0u);

  auto flat = std::make_unique<CROOtragenie>(Core());
  // The enormous speed has to be reported in the log, and a stop share below 0 must load as well.
  // The sine of an infinite phase would be NaN, which the finite check at the end would catch.
  EXPECT_EQ(flat->Load(Props("<Properties NameModel=\"Flat\" Skorost=\"1e30\" StopProcent=\"-5\"/>"), L"puddle.qvrm", 0, 0),
            effect::kOk);
  EXPECT_GE(Count("Skorost = "), 1);
  for (int i = 0; i < 20; ++i) flat->Update(0.05f, nullptr);
  ASSERT_NE(flat->GetMovedVertices(), nullptr);
  for (const platform::SDeviceVertex& v : flat->GetMovedVertices()->mVertices) EXPECT_TRUE(std::isfinite(v.x));
}

}  // namespace
}  // namespace fxnature

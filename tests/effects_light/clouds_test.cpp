// The clouds: how many particles a cloud gets, how many clouds come and when, their drift
// and when they leave, the buffer rewritten when one goes, the alpha, the draws, and counts
// from the file that would make the buffer unbounded.
#include <gtest/gtest.h>

#include "LightFixture.h"
#include "Objects/EffectObject.h"
#include "Objects/Oblaka.h"

namespace fxlight {
namespace {

// Each test builds its clouds from one emitter model and an XML fragment, so it spells out only
// the attributes it is about. Results are read back from the cloud list, the vertex buffer or the
// batches of a drawn frame.
class Clouds : public LightFixture {
 protected:
  void SetUp() override {
    LightFixture::SetUp();
    // The emitter box: X -200..200, Z -50..50 around (0, 0, 100).
    WriteModels("sky.qvrm", {Card("Bank", 400, 100, {0, 0, 100})});
  }
  // `attributes` goes into the Properties tag and `inner` after the Particle element, which is
  // where tests put the wind. CountCadr 2 splits the picture into two frames, and equal MinAlpha
  // and MaxAlpha leave nothing to chance, so the alpha can be compared exactly.
  std::unique_ptr<COblaka> Make(const std::string& attributes, const std::string& inner = "") {
    auto clouds = std::make_unique<COblaka>(Core());
    const std::string xml = "<Properties NameFile=\"sky.qvrm\" NameModel=\"Bank\" Texture=\"sprite.tga\" CountCadr=\"2\" "
                            "Render=\"MT_CLOUDS\" " +
                            attributes + "><Oblako W=\"40\" H=\"20\" MaxCountPart=\"10\"/>" +
                            "<Particle W=\"10\" H=\"10\" MinAlpha=\"0.5\" MaxAlpha=\"0.5\"/>" + inner + "</Properties>";
    // A failed load is recorded but does not stop the test, and the object is returned all the
    // same.
    EXPECT_EQ(clouds->Load(Props(xml), L"", 0, 0), effect::kOk);
    return clouds;
  }
};

TEST_F(Clouds, ACloudHasHalfToAllOfItsParticles) {
  auto clouds = Make("MaxCountOblaka=\"20\" BeginCountOblaka=\"20\"");
  ASSERT_EQ(clouds->GetClouds().size(), 20u);
  for (const SCloud& c : clouds->GetClouds()) {
    EXPECT_GE(c.particles.size(), 5u);
    EXPECT_LE(c.particles.size(), 10u);
    EXPECT_GE(c.position.x, -200.0f);
    EXPECT_LE(c.position.x, 200.0f);
    for (const SCloudParticle& p : c.particles) {
      EXPECT_TRUE(p.u0 == 0.0f || p.u0 == 0.5f) << "one of the two frames";
      EXPECT_EQ(p.alpha, 0.5f);
    }
  }
  auto none = std::make_unique<COblaka>(Core());
  none->Load(Props("<Properties NameFile=\"sky.qvrm\" NameModel=\"Bank\" MaxCountOblaka=\"3\" BeginCountOblaka=\"3\">"
                   "<Oblako MaxCountPart=\"1\"/></Properties>"),
             L"", 0, 0);
  EXPECT_TRUE(none->GetClouds().empty()) << "one particle a cloud makes no cloud";
}

TEST_F(Clouds, BeginCountIsCutAndNoDelayAddsNone) {
  auto clouds = Make("MaxCountOblaka=\"5\" BeginCountOblaka=\"8\"");
  EXPECT_EQ(clouds->GetClouds().size(), 5u);
  auto still = Make("MaxCountOblaka=\"5\" BeginCountOblaka=\"1\"");
  fxloops::Advance(*still, 10);
  EXPECT_EQ(still->GetClouds().size(), 1u) << "MinDeltaTime = MaxDeltaTime = 0 adds none";
  auto growing = Make("MaxCountOblaka=\"3\" MinDeltaTime=\"1\" MaxDeltaTime=\"1\"");
  // The sky starts empty here: clouds come at about 1 s and 2 s, which makes two at 2.5 s. By 7.5
  // s seven would be due, but MaxCountOblaka holds the number at 3.
  fxloops::Advance(*growing, 2.5f);
  EXPECT_EQ(growing->GetClouds().size(), 2u) << "one a second";
  fxloops::Advance(*growing, 5);
  EXPECT_EQ(growing->GetClouds().size(), 3u) << "no more than the most";
}

TEST_F(Clouds, AWindOfOneStrengthStandsStill) {
  auto clouds = Make("MaxCountOblaka=\"2\" BeginCountOblaka=\"2\"",
                     "<Veter MinSila=\"30\" MaxSila=\"30\"><Dir x=\"1\" y=\"0\" z=\"0\"/></Veter>");
  const float x = clouds->GetClouds()[0].position.x;
  // At 30 units a second a cloud would cover 3000 units in 100 s, far beyond a box 400 wide, so
  // the unchanged count and x show that it did not move.
  fxloops::Advance(*clouds, 100);
  ASSERT_EQ(clouds->GetClouds().size(), 2u) << "never dropped";
  EXPECT_EQ(clouds->GetClouds()[0].position.x, x);
}

TEST_F(Clouds, ACloudMovingDownLeavesOnceItsTopPassesTheBoxBottom) {
  // MinSila and MaxSila must differ, since equal strengths give no motion. The narrow range keeps
  // the fall close to 10 units a second.
  auto clouds = Make("MaxCountOblaka=\"1\" BeginCountOblaka=\"1\"",
                     "<Veter MinSila=\"10\" MaxSila=\"10.5\"><Dir x=\"0\" y=\"0\" z=\"-1\"/></Veter>");
  ASSERT_EQ(clouds->GetClouds().size(), 1u);
  const SCloud& c = clouds->GetClouds()[0];
  // The top is relative to the cloud's own position, so the position is added to compare it with
  // the box. With z 100, a top of 10 and a fall of 10 a second, the cloud leaves after (100 + 10 -
  // 50) / 10 = 6 s.
  const float top = c.bounds[5];
  // It leaves when top + z < 50 (the box's bottom): about (z + top - 50) / 10 s from now.
  const float leaveAfter = (c.position.z + top - 50.0f) / -c.velocity.z;
  // The two steps bracket the moment of leaving by 0.1 s on each side. `c` refers into the cloud
  // list, so everything needed from it is read before time moves on.
  fxloops::Advance(*clouds, leaveAfter - 0.1f);
  EXPECT_EQ(clouds->GetClouds().size(), 1u);
  EXPECT_EQ(clouds->GetClouds()[0].world(3, 2), clouds->GetClouds()[0].position.z) << "drawn where it is";
  fxloops::Advance(*clouds, 0.2f);
  EXPECT_TRUE(clouds->GetClouds().empty());
}

TEST_F(Clouds, RemovingTheFirstCloudRewritesTheOthersInTheirNewPlaces) {
  auto clouds = Make("MaxCountOblaka=\"3\" BeginCountOblaka=\"3\"",
                     "<Veter MinSila=\"1\" MaxSila=\"2\"><Dir x=\"1\" y=\"0\" z=\"0\"/></Veter>");
  ASSERT_EQ(clouds->GetClouds().size(), 3u);
  // Push the first one past the box's right edge.
  const_cast<SCloud&>(clouds->GetClouds()[0]).position.x = 10000;
  // Taken as a copy, because the update below removes the first cloud and the second one moves to
  // index 0.
  const SCloudParticle second = clouds->GetClouds()[1].particles[0];
  clouds->Update(0.01f, nullptr);
  ASSERT_EQ(clouds->GetClouds().size(), 2u);
  const auto* v = Sprites(clouds->GetBuffer());
  // The 5 is half the particle's W and H of 10. The cloud's position is not part of the sum:
  // vertices are local to the cloud, and its matrix places them when drawn.
  EXPECT_FLOAT_EQ(v[0].x, second.offset.x - 5 * second.scaleX * second.side.x + 5 * second.scaleY * second.up.x)
      << "the second cloud's first vertex is now the buffer's first";
  // An alpha of 0.5 is 127.5 of 255, stored as 127 (0x7F) over white.
  EXPECT_EQ(v[0].colour, 0x7FFFFFFFu);
  // A particle is two triangles with six vertices; the second triangle repeats vertices 1 and 2 as
  // 3 and 5.
  EXPECT_EQ(v[3].x, v[1].x);
  EXPECT_EQ(v[5].z, v[2].z);
}

TEST_F(Clouds, AlphaIsClampedAndEachCloudIsOneDraw) {
  auto clouds = Make("MaxCountOblaka=\"2\" BeginCountOblaka=\"2\"");
  clouds->SetAlpha(1.5f);
  EXPECT_EQ(clouds->GetAlpha(), 1.0f);
  clouds->SetAlpha(-1);
  EXPECT_EQ(clouds->GetAlpha(), 0.0f);
  // The alpha is still 0 from the clamp check, and both clouds are submitted all the same.
  const auto& frame = Draw([&] { clouds->Render(); });
  // A draw per cloud, each under its own matrix: the two share one batch.
  ASSERT_EQ(frame.BatchCount(), 1u);
  const platform::SBatch& b = frame.Batches()[0];
  EXPECT_EQ(b.draws, 2u);
  EXPECT_EQ(b.setting, Setting(L"MT_CLOUDS"));
  EXPECT_EQ(b.vertexCount, 6 * (clouds->GetClouds()[0].particles.size() + clouds->GetClouds()[1].particles.size()));
  EXPECT_FLOAT_EQ(Row(b.transform, 3, 3), 1.0f);
}

TEST_F(Clouds, HostileCountsAreBoundedAndFailuresLogged) {
  auto clouds = std::make_unique<COblaka>(Core());
  EXPECT_EQ(clouds->Load(Props("<Properties NameFile=\"sky.qvrm\" NameModel=\"Bank\" MaxCountOblaka=\"2000000000\" "
                               "BeginCountOblaka=\"2000000000\"><Oblako MaxCountPart=\"99999999\"/></Properties>"),
                         L"", 0, 0),
            effect::kOk);
  // The requested two billion is cut to the class's own limit, so the file cannot decide how much
  // is allocated.
  EXPECT_EQ(clouds->GetClouds().size(), static_cast<size_t>(COblaka::kMaxClouds));
  EXPECT_EQ(Count("MaxCountOblaka = 2000000000 out of range"), 1);
  EXPECT_EQ(clouds->Load(Props("<Properties/>"), L"", 0, 0), effect::kFail);
  EXPECT_EQ(Count("No find attribute NameModel"), 1);
  // Unlike a missing NameModel, a model that is not found only logs a message and the load still
  // succeeds.
  EXPECT_EQ(clouds->Load(Props("<Properties NameModel=\"Nobody\"/>"), L"", 0, 0), effect::kOk);
  EXPECT_EQ(Count("Load oblaka emiter model."), 1);
  EXPECT_EQ(clouds->Load(Props("<Properties NameFile=\"sky.qvrm\" NameModel=\"Bank\"/>"), L"", 0, 0), effect::kOk);
  EXPECT_EQ(Count("Create vertex buffer for particle oblaka."), 1) << "no room for any particle";
  // The same object has been loaded four times by now. After the last load it has no particles,
  // and Update and Render must cope with that and draw nothing of the earlier clouds.
  clouds->Update(1, nullptr);
  EXPECT_EQ(Draws(Draw([&] { clouds->Render(); })), 0u);
}

}  // namespace
}  // namespace fxlight

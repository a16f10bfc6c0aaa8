// The rain: its capacity from the life and the interval, where and how fast drops are born,
// the spawns of a long frame, a full system, the alpha of later drops, and values from the
// file that would never end the spawn loop or overflow the texture name.
#include <gtest/gtest.h>

#include "LightFixture.h"
#include "Objects/EffectObject.h"
#include "Objects/RORain.h"

namespace fxlight {
namespace {

class Rain : public LightFixture {
 protected:
  std::unique_ptr<CRORain> Make(const std::string& attributes) {
    auto rain = std::make_unique<CRORain>(Core());
    EXPECT_EQ(rain->Load(Props("<Properties Texture=\"sprite.tga\" " + attributes + "/>"), L"", 0, 0), effect::kOk);
    rain->Load(1);  // the scene is entered: the drops' system is made
    return rain;
  }
};

TEST_F(Rain, DefaultsGiveTenDropsBornAlongTheTop) {
  auto rain = Make("");
  EXPECT_EQ(rain->GetParams().capacity, 10) << "1 / 0.1 x 1.1 in single precision is below 11";
  ASSERT_NE(rain->GetPoints(), nullptr);
  rain->Update(0.11f, nullptr);
  PointsSystem& points = *rain->GetPoints();
  ASSERT_EQ(points.GetCount(), 1);
  const ::SPoint& p = points.GetPoint(0);
  EXPECT_GE(p.position[0], -650.0f);
  EXPECT_LE(p.position[0], 650.0f);
  EXPECT_NEAR(p.position[2], 512.0f + 0.11f * p.velocity[2], 1e-3f);
  EXPECT_GE(p.velocity[2], 800.0f);
  EXPECT_LE(p.velocity[2], 1200.0f);
  // The side speed: the wind's swing (125 at the start of its cycle, which the frame has
  // moved on by 0.011) less 0.13 of the place.
  const float x = p.position[0] - 0.11f * p.velocity[0];
  const float wind = 150.0f * (std::sin(0.011f * 2 * 3.1415927f) + 1) * 0.5f + 50.0f;
  EXPECT_NEAR(p.velocity[0], wind - 0.13f * x, 1e-2f);
  EXPECT_EQ(p.width, 32.0f);
  EXPECT_EQ(p.height, 64.0f);
  EXPECT_EQ(p.colour, 38u << 24) << "0.15 of 255, black";
  const float len = std::hypot(p.direction[0], p.direction[2]);
  EXPECT_NEAR(len, 1.0f, 1e-5f);
  EXPECT_NEAR(p.direction[0] / p.direction[2], p.velocity[0] / p.velocity[2], 1e-4f) << "a streak along its fall";
}

TEST_F(Rain, ALongFrameSpawnsSeveralAndKeepsTheRest) {
  auto rain = Make("T=\"5\"");
  rain->Update(0.25f, nullptr);
  EXPECT_EQ(rain->GetPoints()->GetCount(), 2);
  EXPECT_NEAR(rain->GetSpawnClock(), 0.05f, 1e-5f);
  EXPECT_NEAR(rain->GetWindPhase(), 0.025f, 1e-6f);
}

TEST_F(Rain, AFullSystemAddsNoDropAndLaterDropsTakeTheAlpha) {
  auto rain = Make("T=\"0.25\"");  // room for 2
  ASSERT_EQ(rain->GetParams().capacity, 2);
  rain->Update(0.11f, nullptr);
  rain->SetAlpha(0);
  rain->Update(0.1f, nullptr);
  ASSERT_EQ(rain->GetPoints()->GetCount(), 2);
  EXPECT_EQ(rain->GetPoints()->GetPoint(0).colour >> 24, 38u) << "a falling drop keeps its colour";
  EXPECT_EQ(rain->GetPoints()->GetPoint(1).colour >> 24, 0u);
  const float x1 = rain->GetPoints()->GetPoint(1).position[0];
  rain->Update(0.1f, nullptr);  // the third drop finds no room; then the first one ends
  ASSERT_EQ(rain->GetPoints()->GetCount(), 1);
  EXPECT_EQ(rain->GetPoints()->GetPoint(0).colour >> 24, 0u) << "the second drop, unchanged";
  EXPECT_GT(rain->GetPoints()->GetPoint(0).position[0], x1 - 100.0f);
}

TEST_F(Rain, HostileValuesAreRefused) {
  for (const char* dt : {"0", "-1"}) {
    auto rain = Make(std::string("dt=\"") + dt + "\"");
    EXPECT_FLOAT_EQ(rain->GetInterval(), 0.1f) << dt;
  }
  EXPECT_EQ(Count("dt = 0 is too small; 0.1 is used"), 1);
  auto tiny = Make("dt=\"1e-30\" T=\"1e30\"");
  ASSERT_NE(tiny->GetPoints(), nullptr);
  EXPECT_EQ(tiny->GetPoints()->GetCapacity(), PointsSystem::kMaxCapacity);
  tiny->Update(0.05f, nullptr);  // ends, with at most a system's worth of drops
  EXPECT_EQ(tiny->GetPoints()->GetCount(), PointsSystem::kMaxCapacity);
  auto longName = std::make_unique<CRORain>(Core());
  longName->Load(Props("<Properties Texture=\"" + std::string(300, 'r') + ".tga\"/>"), L"", 2, 0);
  EXPECT_EQ(longName->GetPoints(), nullptr) << "no picture, no drops";
  EXPECT_EQ(Count("longer than 99 characters is not used"), 1);
  longName->Update(0.5f, nullptr);
  EXPECT_EQ(Draws(Draw([&] { longName->Render(); })), 0u);
}

TEST_F(Rain, DropsAreDrawnInTheEffectsSpace) {
  auto rain = Make("");
  qvrmath::Mat4<float> parent = qvrmath::Mat4Identity<float>();
  parent(3, 0) = 25;
  rain->SetWorldMatrix3D(parent);
  rain->Update(0.35f, nullptr);
  const auto& frame = Draw([&] { rain->Render(); });
  ASSERT_EQ(frame.BatchCount(), 1u);
  EXPECT_EQ(frame.Batches()[0].vertexCount, 18u);
  qvrmath::Mat4<float> world;
  Render()->GetTransform(qvrcore::kTransformWorld, world);
  EXPECT_EQ(world(3, 0), 25.0f);
}

}  // namespace
}  // namespace fxlight

// The fire with sparks and glow: its layers, where points are born, the emission rate on
// the shared clocks, the layers' limits, the functions of a point's age, intervals that
// would never end the emission, and the drawing order.
#include <gtest/gtest.h>

#include <cmath>

#include "LightFixture.h"
#include "Objects/EffectObject.h"
#include "Objects/EffectReads.h"
#include "Objects/Fire.h"
#include "Objects/FirePart.h"

namespace fxlight {
namespace {

// Tests build a fire from XML fragments, step it with Update and then look at its spark and glow
// layers, at the static functions of age, or at the drawn batches.
class FirePart : public LightFixture {
 protected:
  void SetUp() override {
    LightFixture::SetUp();
    // The emission clocks belong to the class and not to one fire, so time left over from an
    // earlier test would shift when the first points are born.
    CFirePart::ResetSharedClocks();
    WriteModels("hearth.qvrm", {Card("Hearth", 128, 112, {300, 10, -164}), Card("Logs", 40, 20, {250, 12, -200})});
  }
  // The model file is given as Load's second argument, so the Fire and Pos elements need only a
  // NameModel.
  std::unique_ptr<CFirePart> Make(const std::string& inner, const std::string& attributes = "") {
    auto fire = std::make_unique<CFirePart>(Core());
    EXPECT_EQ(fire->Load(Props("<Properties " + attributes + "><Fire NameModel=\"Hearth\"/>" + inner + "</Properties>"),
                         L"hearth.qvrm", 0, 0),
              effect::kOk);
    return fire;
  }
  // The spark interval is passed as text so that a test can give values such as -2 or 1e-30.
  // `extra` goes inside FirePart, which is where a Pos element belongs.
  static std::string Part(const std::string& sparkTime = "0.1", const std::string& extra = "") {
    return "<FirePart><Fire Texture=\"sprite.tga\" DTime=\"" + sparkTime +
           "\"/><Overlay Texture=\"sprite.tga\" DTime=\"0.15\"/>" + extra + "</FirePart>";
  }
};

TEST_F(FirePart, WithoutPointsOnlyTheFireBurns) {
  auto fire = Make("");
  ASSERT_NE(fire->GetFire(), nullptr);
  EXPECT_EQ(fire->GetSparks(), nullptr);
  EXPECT_EQ(fire->GetGlow(), nullptr);
  // The hearth is 112 high around z -164, so its foot is at -164 - 56 = -220.
  EXPECT_EQ(fire->GetEmitter().z, -220.0f) << "points would be born at the fire's foot";
  EXPECT_EQ(Draws(Draw([&] { fire->Render(); })), 1u);
}

TEST_F(FirePart, APosModelMovesTheEmitter) {
  auto fire = Make(Part("0.1", "<Pos NameModel=\"Logs\"/>"));
  EXPECT_EQ(fire->GetEmitter().x, 250.0f);
  EXPECT_EQ(fire->GetEmitter().y, 12.0f);
  // The logs are 20 high around z -200, which puts the bottom at -210; x and y are the model's
  // centre.
  EXPECT_EQ(fire->GetEmitter().z, -210.0f) << "the bottom of the model";
}

TEST_F(FirePart, SparksComeEveryThirdFrameAtSixtyFramesASecond) {
  auto fire = Make(Part("0.1"));
  ASSERT_NE(fire->GetSparks(), nullptr);
  ASSERT_NE(fire->GetGlow(), nullptr);
  EXPECT_EQ(fire->GetGlow()->GetRenderSetting(), Setting(L"MT_PARTICLE_OVERLAY"));
  int emitted = 0;
  for (int frame = 0; frame < 30; ++frame) {
    const int before = fire->GetSparks()->GetCount();
    fire->Update(1.0f / 60, nullptr);
    // The growth in the count equals the number emitted only while no point dies in between, so
    // the run must stay shorter than a spark's life.
    emitted += fire->GetSparks()->GetCount() - before;
  }
  // Half a second moves the shared clock by a second: ten sparks, none old enough to go.
  EXPECT_GE(emitted, 9);
  // A frame moves the shared clock by 2/60 s, so an interval of 0.1 is reached every third frame.
  // Nine is accepted as well, because rounding can push the last spark past the final frame.
  EXPECT_LE(emitted, 10);
  // The leading :: picks the particle system's point; inside fxlight the plain name means the
  // fixture's position type.
  const ::SPoint& p = fire->GetSparks()->GetPoint(0);
  EXPECT_NEAR(p.direction[0] * p.direction[0] + p.direction[2] * p.direction[2], 1.0f, 1e-5f);
  EXPECT_EQ(p.direction[1], 0.0f);
  EXPECT_NEAR(std::fabs(p.spin), 0.6f, 0.21f);
}

TEST_F(FirePart, TheLayersHoldTwoHundredAndFiftyPoints) {
  auto fire = Make(Part("0.001"));
  int most = 0;
  for (int i = 0; i < 20; ++i) {
    // Each step moves the shared clock by 0.1 s, which asks for about a hundred sparks at this
    // interval, so the layer fills within a few steps.
    fire->Update(0.05f, nullptr);
    most = std::max(most, fire->GetSparks()->GetCount());
  }
  EXPECT_EQ(most, CFirePart::kSparkCapacity) << "further emissions are dropped";
  EXPECT_EQ(fire->GetGlow()->GetCapacity(), CFirePart::kGlowCapacity);
}

TEST_F(FirePart, AnIntervalThatWouldNeverEndIsRefused) {
  for (const char* dtime : {"0", "-2"}) {
    auto fire = Make(Part(dtime));
    EXPECT_FLOAT_EQ(fire->GetSparkDTime(), 0.1f) << dtime;
  }
  EXPECT_EQ(Count("DTime = 0 is too small; 0.1 is used"), 1);
  // A tiny interval stays bounded: no more points a frame than the layer holds.
  auto fire = Make(Part("1e-30"));
  // Taking 1e-30 from a float near 0.1 leaves it unchanged, so counting the clock down by the
  // interval alone would never finish. The layer's capacity has to end the emission, and the clock
  // must not keep a backlog.
  fire->Update(0.05f, nullptr);
  EXPECT_EQ(fire->GetSparks()->GetCount(), CFirePart::kSparkCapacity);
  EXPECT_LT(CFirePart::SparkClock(), 1.0f);
}

TEST_F(FirePart, ThePointsFunctionsOfAge) {
  EXPECT_EQ(CFirePart::SparkFrame(0), 6);
  EXPECT_EQ(CFirePart::SparkFrame(1), 25);
  // The frame runs evenly from 6 to 25 and is cut to a whole number: 6 + 19 * 0.5 = 15.5 gives 15.
  EXPECT_EQ(CFirePart::SparkFrame(0.5f), 15);
  EXPECT_EQ(CFirePart::SparkColour(0.5f) >> 24, 255u);
  EXPECT_EQ(CFirePart::SparkColour(0) >> 24, 0u);
  EXPECT_EQ((CFirePart::SparkColour(0) >> 16) & 0xFF, 255u) << "red throughout";
  EXPECT_EQ((CFirePart::SparkColour(0) >> 8) & 0xFF, 179u) << "green 0.7 at birth";
  EXPECT_EQ((CFirePart::SparkColour(1) >> 8) & 0xFF, 0u) << "and none at death";
  // 0.2 of 255 is 51, which is 0x33.
  EXPECT_EQ(CFirePart::GlowColour(0.1f), 0x33FFFFFFu) << "0.2 at a tenth of the life";
  EXPECT_EQ(CFirePart::GlowColour(0) >> 24, 0u);
  EXPECT_FLOAT_EQ(CFirePart::SparkSize(0), 40.0f);
  EXPECT_FLOAT_EQ(CFirePart::GlowSize(0.5f), 20.0f);
}

TEST_F(FirePart, EachDrawnSpriteIsItsPointsFunctionsOfAgeAtTheFiresScaleAndAlpha) {
  for (const float alpha : {1.0f, 0.5f}) {
    SCOPED_TRACE(alpha);
    // Both passes start from the same clock state, so the second does not inherit time from the
    // first.
    CFirePart::ResetSharedClocks();
    auto fire = Make(Part("0.05"), "Scale=\"1.5\"");
    fire->SetAlpha(alpha);
    for (int frame = 0; frame < 40; ++frame) fire->Update(1.0f / 60, nullptr);
    const auto& drawn = Draw([&] { fire->Render(); });
    ASSERT_EQ(drawn.BatchCount(), 3u);
    struct Layer {
      PointsSystem* points;
      const platform::SBatch& batch;
      bool sparks;
    } layers[] = {{fire->GetSparks(), drawn.Batches()[0], true}, {fire->GetGlow(), drawn.Batches()[2], false}};
    for (const Layer& l : layers) {
      ASSERT_GT(l.points->GetCount(), 2);
      ASSERT_EQ(l.batch.vertexCount, 6u * static_cast<uint32_t>(l.points->GetCount()));
      for (int i = 0; i < l.points->GetCount(); ++i) {
        const ::SPoint& p = l.points->GetPoint(i);
        const float L = p.age / p.life;
        // A sprite takes six vertices, in the order of the points in their layer.
        const platform::SDeviceVertex* v = drawn.Vertices().data() + l.batch.firstVertex + 6 * i;
        uint32_t c = l.sparks ? CFirePart::SparkColour(L) : CFirePart::GlowColour(L);
        // Only the top byte is scaled and the colour bits are kept. A glow alpha of 51 at a fire
        // alpha of 0.5 becomes 51 / 255 * 0.5 = 0.1 before it is turned back into a byte.
        if (alpha != 1.0f) c = effect::ChannelByte(static_cast<float>(c >> 24) / 255.0f * alpha) << 24 | (c & 0xFFFFFFu);
        EXPECT_EQ(v[0].colour, c) << i;
        // Corners 0 and 2 are opposite: half-size along the side and along the direction.
        const float size = l.sparks ? CFirePart::SparkSize(L) : CFirePart::GlowSize(L);
        EXPECT_NEAR(std::hypot(v[0].x - v[2].x, v[0].y - v[2].y, v[0].z - v[2].z), 2 * size * std::sqrt(2.0f), 1e-3f)
            << i;
        // The spark picture is a strip of 32 frames: frame 6 spans u 6/32 to 7/32. The glow uses
        // its whole picture.
        const float u1 = l.sparks ? static_cast<float>(CFirePart::SparkFrame(L) + 1) / 32.0f : 1.0f;
        EXPECT_FLOAT_EQ(v[2].u, u1) << i;
        EXPECT_FLOAT_EQ(v[0].u, l.sparks ? u1 - 1.0f / 32.0f : 0.0f) << i;
      }
    }
  }
  // Both fires are gone by now, yet their scale of 1.5 remains in the class and turns the 40 at
  // birth into 60.
  EXPECT_FLOAT_EQ(CFirePart::SparkSize(0), 60.0f) << "the scale of the fire updated last";
}

TEST_F(FirePart, SparksFireGlowInThatOrder) {
  auto fire = Make(Part("0.01"));
  fire->Update(0.1f, nullptr);
  const auto& frame = Draw([&] { fire->Render(); });
  // The three layers use different render settings, so each one keeps its own batch and the batch
  // order is the drawing order.
  ASSERT_EQ(frame.BatchCount(), 3u);
  EXPECT_EQ(frame.Batches()[0].setting, Setting(L"MT_PARTICLE"));
  EXPECT_EQ(frame.Batches()[1].setting, Setting(L"MT_FIRE"));
  EXPECT_EQ(frame.Batches()[2].setting, Setting(L"MT_PARTICLE_OVERLAY"));
  fire->SetAlpha(0.5f);
  EXPECT_EQ(fire->GetFire()->GetAlpha(), 0.5f);
}

TEST_F(FirePart, MissingPicturesLeaveTheFireWithoutThatLayer) {
  // The two layers fail in different ways: the spark name is over the length limit, while the glow
  // names a picture that was not written. The load itself still succeeds.
  auto fire = Make("<FirePart><Fire Texture=\"" + std::string(120, 'x') + "\"/><Overlay Texture=\"none.tga\"/></FirePart>");
  EXPECT_EQ(fire->GetSparks(), nullptr);
  EXPECT_EQ(fire->GetGlow(), nullptr);
  EXPECT_EQ(Count("longer than 99 characters"), 1);
  // Update and Render must work with both layers null and leave the fire's single draw.
  fire->Update(0.1f, nullptr);
  EXPECT_EQ(Draws(Draw([&] { fire->Render(); })), 1u);
}

}  // namespace
}  // namespace fxlight

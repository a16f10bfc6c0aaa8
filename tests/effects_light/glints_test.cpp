// Both kinds of glints. The sparkles on a point model: their phases, their spread when the
// wait is fixed, their scales, what is drawn and the required parts of the entry. The glints
// at random points: their capacity and rate, their fade over a life, their size up the
// point set, and lives that would never end the spawn loop.
#include <gtest/gtest.h>

#include "LightFixture.h"
#include "Objects/Blesk.h"
#include "Objects/EffectObject.h"
#include "Objects/ROBliki.h"

namespace fxlight {
namespace {

// Both kinds of glint load from models written here, and the expected numbers in the tests come
// from these sizes and positions. The 40 dew points climb by one unit of y per point, from 0 to
// 39, which is why the size test divides y by 39.
class Glints : public LightFixture {
 protected:
  void SetUp() override {
    LightFixture::SetUp();
    std::vector<SPoint> four = {{-100, 0, 0}, {0, 0, 50}, {100, 0, 0}, {200, 0, -50}};
    WriteModels("items.qvrm", {Card("Star", 20, 20, {0, 70, 0}, "sprite.tga"), Points("Spots", four)});
    std::vector<SPoint> forty;
    for (int i = 0; i < 40; ++i) forty.push_back({static_cast<float>(10 * i), static_cast<float>(i), -300});
    WriteModels("heath.qvrm", {Card("BDew", 14, 14, {0, 0, 0}, "sprite.tga")});
    WriteModels("heath.QVRP", {Points("PDew", forty)});
  }
  // The point string becomes the attributes of the Point element, and the phases string is placed
  // beside it as whole elements. A failed load is reported but the object is still returned.
  std::unique_ptr<CBlesk> MakeBlesk(const std::string& point, const std::string& phases) {
    auto blesk = std::make_unique<CBlesk>(Core());
    EXPECT_EQ(blesk->Load(Props("<Properties NameModel=\"Star\" NamePoint=\"items.qvrm\" NameModelPoint=\"Spots\">"
                                "<Point " + point + "/>" + phases + "</Properties>"),
                          L"items.qvrm", 2, 0),
              effect::kOk);
    return blesk;
  }
  // No point set is named here: the points come from the heath.QVRP written in SetUp, unless the
  // attributes ask for another with NameSpline.
  std::unique_ptr<CROBliki> MakeBliki(const std::string& attributes) {
    auto bliki = std::make_unique<CROBliki>(Core());
    EXPECT_EQ(bliki->Load(Props("<Properties NameModel=\"BDew\" " + attributes + "/>"), L"heath.qvrm", 2, 0),
              effect::kOk);
    return bliki;
  }
  // None of the three phases has a time, so each is over at the next update. The scales of 1 and
  // -1 keep the scale modes switched on, unlike the zeros in the base scale test.
  static constexpr const char* kZeroPhases =
      "<Begin Scale=\"1\"/><Center/><End Scale=\"-1\"/>";
};

// A sparkle starts in state 1, waiting. Each update moves it on by one phase at most, even when
// the phase has no length, so the 0.01 s frames give flaring 2, holding 4, dying down 5, resting
// 0, waiting 1 and flaring 2 again.
TEST_F(Glints, WithNoTimesASparkleStepsOnePhaseAFrame) {
  auto blesk = MakeBlesk("BaseScale=\"0.1\" MinScale=\"2\" MaxScale=\"2\"", kZeroPhases);
  ASSERT_EQ(blesk->GetSparkles().size(), 4u);
  const int expected[] = {2, 4, 5, 0, 1, 2};
  for (int state : expected) {
    blesk->Update(0.01f, nullptr);
    EXPECT_EQ(blesk->GetSparkles()[0].mState, state);
  }
  const SBleskSparkle& s = blesk->GetSparkles()[0];
  EXPECT_EQ(s.mWorld(3, 0), -100.0f) << "at its point";
  // The point itself has y 0; the 70 is the y of the Star card, so x comes from the point set and
  // y from the sparkle's own model.
  EXPECT_EQ(s.mWorld(3, 1), 70.0f) << "at the sparkle model's depth";
}

// A maximum below the minimum leaves the wait fixed at 2 s. The four sparkles would then all flare
// together, so their first waits are staggered by 2 / 4 = 0.5 s: 0, 0.5, 1 and 1.5.
TEST_F(Glints, AFixedWaitSpreadsTheFirstFlaresOverIt) {
  auto blesk = MakeBlesk("MinDeltaTime=\"2\" MaxDeltaTime=\"1\"", kZeroPhases);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(blesk->GetSparkles()[i].mState, 1);
    EXPECT_FLOAT_EQ(blesk->GetSparkles()[i].mDuration, 0.5f * static_cast<float>(i));
  }
}

// Scale 0 on Begin and End turns scaling off, so the range from 2 to 3 must never show in the
// scale. The 100 updates cover 2 s, and states below 2 are skipped because only a flare is
// checked.
TEST_F(Glints, WithoutScaleModesTheBaseScaleStays) {
  auto blesk = MakeBlesk("BaseScale=\"0.3\" MinScale=\"2\" MaxScale=\"3\" BaseAlpha=\"0.2\"",
                         "<Begin Scale=\"0\" MinTime=\"0.1\" MaxTime=\"0.2\"/><Center MinTime=\"0.1\"/>"
                         "<End Scale=\"0\" MinTime=\"0.1\"/>");
  for (int i = 0; i < 100; ++i) {
    blesk->Update(0.02f, nullptr);
    for (const SBleskSparkle& s : blesk->GetSparkles()) {
      if (s.mState >= 2) {
        ASSERT_NEAR(s.mScaleNow, 0.3f, 1e-5f) << "state " << s.mState;
      }
    }
  }
  // A resting sparkle is drawn at the base alpha; with a base alpha of 0 it is not drawn.
  EXPECT_EQ(Draws(Draw([&] { blesk->Render(); })), 4u);
  auto dark = MakeBlesk("BaseAlpha=\"0\"", kZeroPhases);
  // Zero base alpha suppresses the draw in the resting state only, so the four waiting sparkles
  // still count as draws.
  EXPECT_EQ(Draws(Draw([&] { dark->Render(); })), 4u) << "waiting, not resting";
  dark->Update(0.01f, nullptr);  // flaring
  dark->Update(0.01f, nullptr);  // holding
  dark->Update(0.01f, nullptr);  // dying down
  dark->Update(0.01f, nullptr);  // resting
  EXPECT_EQ(dark->GetSparkles()[0].mState, 0);
  EXPECT_EQ(Draws(Draw([&] { dark->Render(); })), 0u);
}

TEST_F(Glints, TheEntryNeedsItsParts) {
  struct Case {
    const char* xml;
    const char* logged;
  } cases[] = {
      {"<Properties NamePoint=\"items.qvrm\"/>", "No find attribute  NameModel"},
      {"<Properties NameModel=\"Star\"/>", "No find attribute  NamePoint"},
      {"<Properties NameModel=\"Star\" NamePoint=\"items.qvrm\" NameModelPoint=\"Spots\"/>", "No find teg Point"},
      {"<Properties NameModel=\"Star\" NamePoint=\"items.qvrm\" NameModelPoint=\"Spots\"><Point/></Properties>",
       "No find teg Begin"},
      {"<Properties NameModel=\"Star\" NamePoint=\"items.qvrm\" NameModelPoint=\"Spots\"><Point/><Begin/><End/>"
       "</Properties>",
       "No find teg Center"},
  };
  // Every case gets a fresh object and must log its own message once, which shows that the load
  // stopped at the part the case leaves out.
  for (const Case& c : cases) {
    CBlesk blesk(Core());
    EXPECT_EQ(blesk.Load(Props(c.xml), L"items.qvrm", 0, 0), effect::kFail) << c.xml;
    EXPECT_EQ(Count(c.logged), 1) << c.logged;
  }
  // A point model that cannot be loaded is milder than a missing attribute: it is logged, the load
  // still succeeds and there are simply no sparkles.
  CBlesk noPoints(Core());
  EXPECT_EQ(noPoints.Load(Props("<Properties NameModel=\"Star\" NamePoint=\"none.QVRP\"/>"), L"items.qvrm", 0, 0),
            effect::kOk);
  EXPECT_EQ(Count("Load blesk point model."), 1);
  EXPECT_TRUE(noPoints.GetSparkles().empty());
}

TEST_F(Glints, RandomGlintsComeAtTheirRateAndFade) {
  auto bliki = MakeBliki("T=\"1\" ProcentVisible=\"50\" Alpha=\"0.25\"");
  EXPECT_EQ(bliki->GetCapacity(), 20) << "40 points, half of them";
  EXPECT_EQ(bliki->GetHalfSize(), 7.0f);
  bliki->Update(0.55f, nullptr);
  EXPECT_FLOAT_EQ(bliki->GetSpawnInterval(), 0.1f);
  // At one glint per 0.1 s, 0.55 s holds five whole intervals. With a life of 1 s, about 1 / 0.1 =
  // 10 glints are alive once births and deaths balance, give or take one at the boundary.
  EXPECT_EQ(bliki->GetCount(), 5);
  fxloops::Advance(*bliki, 5);
  EXPECT_NEAR(bliki->GetCount(), 10, 1) << "about ten at once";
  // A glint at mid-life: alpha 0.25 of 255 at the peak of 4 L (1 - L).
  auto one = MakeBliki("T=\"1\" ProcentVisible=\"50\" Alpha=\"0.25\"");
  one->Update(0.15f, nullptr);
  ASSERT_EQ(one->GetCount(), 1);
  one->Update(0.5f, nullptr);  // the first glint is half way through its life
  const auto* v = Sprites(one->GetBuffer());
  bool found = false;
  // The second update also spawned younger glints, so the one at mid-life is looked up by its age,
  // not by its index. Each glint owns six vertices, hence 6 * i.
  for (int i = 0; i < one->GetCount(); ++i) {
    if (std::fabs(one->GetGlint(i).age - 0.5f) > 1e-4f) continue;
    found = true;
    EXPECT_EQ(v[6 * i].colour, 64u << 24) << "63.75 + 0.5 truncated";
  }
  EXPECT_TRUE(found);
}

TEST_F(Glints, HigherUpThePointSetTheGlintsAreLarger) {
  auto bliki = MakeBliki("T=\"10\" ProcentVisible=\"100\" MinScale=\"1\" MaxScale=\"3\"");
  fxloops::Advance(*bliki, 4);
  const auto* v = Sprites(bliki->GetBuffer());
  for (int i = 0; i < bliki->GetCount(); ++i) {
    const SBlikGlint& g = bliki->GetGlint(i);
    const float f = g.y / 39.0f;
    // The half size of 7 is multiplied by a scale running from 1 at y 0 to 3 at y 39. At y 13, f
    // is 1/3, the scale 5/3 and h about 11.67.
    const float h = ((1 - f) * 1 + f * 3) * 7;
    EXPECT_NEAR(v[6 * i].x - g.x, h, 1e-3f) << "glint at y " << g.y;
    EXPECT_NEAR(v[6 * i].z - g.z, h, 1e-3f);
    // The corner keeps the glint's y, so the quad lies flat in x and z.
    EXPECT_EQ(v[6 * i].y, g.y);
  }
  const auto& frame = Draw([&] { bliki->Render(); });
  ASSERT_EQ(frame.BatchCount(), 1u);
  EXPECT_EQ(frame.Batches()[0].vertexCount, 6u * static_cast<uint32_t>(bliki->GetCount()));
  EXPECT_EQ(frame.Batches()[0].setting, Setting(L"MT_PARTICLE"));
  EXPECT_EQ(Render()->GetRenderState(qvrcore::kRsLighting), 1u);
}

TEST_F(Glints, WithoutPointsOrWithABadLifeNoLoopRunsAway) {
  auto none = MakeBliki("NameSpline=\"Nothing\"");
  EXPECT_EQ(none->GetCapacity(), 10);
  fxloops::Advance(*none, 2);
  EXPECT_EQ(none->GetCount(), 0);
  for (const char* t : {"0", "-1"}) {
    auto bad = MakeBliki(std::string("T=\"") + t + "\"");
    bad->Update(0.05f, nullptr);
    // The interval is what each spawn takes off the elapsed time; at zero or below the loop would
    // never catch up.
    EXPECT_GT(bad->GetSpawnInterval(), 0.0f) << t;
  }
  EXPECT_EQ(Count("T = 0 is too small; 0.3 is used"), 1);
  auto tiny = MakeBliki("T=\"1e-30\"");
  tiny->Update(0.05f, nullptr);  // at most a capacity's worth of spawns
  EXPECT_LE(tiny->GetCount(), tiny->GetCapacity());
}

}  // namespace
}  // namespace fxlight

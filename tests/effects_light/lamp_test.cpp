// The flickering lamp: its lit and dark phases, long frames, transitions and fades, the
// object alpha, the flicker staying within its levels, and times that would run the phase
// loop backwards.
#include <gtest/gtest.h>

#include "LightFixture.h"
#include "Objects/EffectObject.h"
#include "Objects/Lampa.h"

namespace fxlight {
namespace {

class Lamp : public LightFixture {
 protected:
  void SetUp() override {
    LightFixture::SetUp();
    WriteModels("lamp.qvrm", {Card("Glow", 100, 100, {-10, 13, -70})});
  }
  std::unique_ptr<CLampa> Make(const std::string& attributes) {
    auto lamp = std::make_unique<CLampa>(Core());
    EXPECT_EQ(lamp->Load(Props("<Properties NameModel=\"Glow\" MinAlpha=\"0.2\" MaxAlpha=\"0.9\" " + attributes + "/>"),
                         L"lamp.qvrm", 0, 0),
              effect::kOk);
    return lamp;
  }
  // The alpha the mesh is drawn with.
  static float Drawn(const CLampa& lamp) { return lamp.GetMesh().GetD3DMaterial(0).Diffuse.a; }
};

TEST_F(Lamp, LitThenDarkAlternately) {
  auto lamp = Make("TVisible=\"1\" TimeVis=\"2\" TimeUnVis=\"1\"");
  EXPECT_EQ(lamp->GetState(), CLampa::kLit);
  const struct {
    float at;
    float alpha;
  } steps[] = {{1.9f, 0.9f}, {2.1f, 0.2f}, {2.9f, 0.2f}, {3.1f, 0.9f}, {4.9f, 0.9f}, {5.1f, 0.2f}};
  float t = 0;
  for (const auto& s : steps) {
    fxloops::Advance(*lamp, s.at - t);
    t = s.at;
    EXPECT_FLOAT_EQ(Drawn(*lamp), s.alpha) << "at " << s.at << " s";
  }
  // A frame of several phases steps through all of them.
  auto jump = Make("TVisible=\"1\" TimeVis=\"2\" TimeUnVis=\"1\"");
  jump->Update(7.5f, nullptr);  // lit 0-2, dark 2-3, lit 3-5, dark 5-6, lit 6-8
  EXPECT_EQ(jump->GetState(), CLampa::kLit);
  lamp->SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(Drawn(*lamp), 0.1f) << "the object alpha halves the lamp's";
}

TEST_F(Lamp, TransitionsAndFades) {
  // A dark phase ending moves to lit over 0.4 s.
  auto lamp = Make("TVisible=\"0\" TimeVis=\"5\" TimeUnVis=\"1\" MinTimeVis=\"0.4\" MaxTimeVis=\"0.1\"");
  lamp->Update(1.0f, nullptr);
  EXPECT_EQ(lamp->GetState(), CLampa::kLightingUp);
  EXPECT_FLOAT_EQ(lamp->GetPhaseTime(), 0.4f) << "a maximum below the minimum gives no random length";
  lamp->Update(0.2f, nullptr);
  EXPECT_NEAR(Drawn(*lamp), 0.55f, 1e-4f) << "half way";
  lamp->Update(0.21f, nullptr);
  EXPECT_EQ(lamp->GetState(), CLampa::kLit);
  // A fade longer than its phase lasts the phase.
  auto fade = Make("TVisible=\"0\" TimeVis=\"0.2\" TimeUnVis=\"1\" TimeAddAlpha=\"0.5\"");
  fade->Update(1.0f, nullptr);
  fade->Update(0.1f, nullptr);
  EXPECT_NEAR(Drawn(*fade), 0.55f, 1e-4f) << "half of a 0.2 s fade";
}

TEST_F(Lamp, TheFlickerStaysWithinItsLevels) {
  auto lamp = Make("TVisible=\"1\" TimeVis=\"0.3\" fRandTVis=\"1\" TimeUnVis=\"0.1\" fRandTUnVis=\"1\" fRandAlphaV=\"1\" "
                   "fRandAlphaUnV=\"1\" MinTimeVis=\"0.02\" MaxTimeVis=\"0.06\" TimeSubAlpha=\"0.05\"");
  float low = 1, high = 0;
  for (int i = 0; i < 2000; ++i) {
    lamp->Update(1.0f / 60, nullptr);
    low = std::min(low, Drawn(*lamp));
    high = std::max(high, Drawn(*lamp));
  }
  EXPECT_GE(low, 0.2f - 1e-5f);
  EXPECT_LE(high, 0.9f + 1e-5f);
  EXPECT_GT(high - low, 0.3f) << "it does flicker";
}

TEST_F(Lamp, BadTimesAreRefusedAndAMissingModelDrawsNothing) {
  auto lamp = Make("TVisible=\"1\" TimeVis=\"-1\" TimeUnVis=\"-2\"");
  lamp->Update(0.5f, nullptr);  // ends: negative times would loop for ever
  EXPECT_EQ(Count("lamp time TimeVis = -1 is negative; 0 is used"), 1);
  auto tiny = Make("TVisible=\"1\" TimeVis=\"1e-30\" TimeUnVis=\"1e-30\"");
  tiny->Update(0.5f, nullptr);  // a bounded number of phases
  auto none = std::make_unique<CLampa>(Core());
  EXPECT_EQ(none->Load(Props("<Properties/>"), L"lamp.qvrm", 0, 0), effect::kFail);
  EXPECT_EQ(Count("No find attribute  NameModel"), 1);
  EXPECT_EQ(none->Load(Props("<Properties NameModel=\"Nobody\"/>"), L"lamp.qvrm", 0, 0), effect::kOk);
  EXPECT_EQ(Count("Load lampa model."), 1);
  EXPECT_EQ(Draws(Draw([&] { none->Render(); })), 0u);
}

TEST_F(Lamp, DrawnInTheSceneOrInTheInterface) {
  auto lamp = Make("TVisible=\"1\" TimeVis=\"1\"");
  EXPECT_EQ(Draws(Draw([&] { lamp->Render(); })), 1u);
  lamp->SetRender2D(1);
  EXPECT_EQ(lamp->GetRender2D(), 1);
  EXPECT_FALSE(lamp->GetMesh().GetSubMesh(0)->mSmooth == false);
  EXPECT_EQ(Draws(Draw([&] { lamp->Render(); })), 1u);
}

}  // namespace
}  // namespace fxlight

// Light rays and the lightning flash: the wandering opacities and their default times, the
// overlay pass, the flash's random intervals under a fixed seed, its light curve, the L
// key, and the lists' bounds.
#include <gtest/gtest.h>

#include "qvrcore/Random.h"
#include "qvrgame/StaticObject3D.h"
#include "GameHelpers.h"
#include "NatureFixture.h"
#include "Objects/EffectObject.h"
#include "Objects/ROLuchi.h"
#include "Objects/ROMolnia.h"

namespace fxnature {
namespace {

// Drives a light beam (CROLuchi) and a lightning flash (CROMolnia) through their public getters
// and compares the results with values worked out in the tests. SetUp writes one scene file that
// the tests share, and Make loads an object from a line of XML against it. Tests then step time by
// hand and check tracks, clocks, draw counts and log lines. Random choices are checked by seeding
// the generator, loading the object, seeding again with the same number and drawing the same
// sequence in the test.
class Light : public NatureFixture {
 protected:
  void SetUp() override {
    NatureFixture::SetUp();
    std::vector<std::string> models;
    // Eleven flash models exist so that the list's limit of ten is what leaves out the last one,
    // not a missing model. Each colour differs in its low byte.
    for (int i = 1; i <= 11; ++i) models.push_back(Quad("Flash" + std::to_string(i), 0xFF000000u + i));
    models.push_back(Quad("Beam", 0xFFFFFF00u, {-350, 8, 150}));
    WriteModels("scene.qvrm", models);
  }
  template <class T>
  std::unique_ptr<T> Make(const std::string& xml) {
    // The load must succeed here even for a model name that the scene lacks. The XML goes in under
    // a fixed file name, because a test below looks for that name in the log.
    auto object = std::make_unique<T>(Core());
    EXPECT_EQ(object->Load(PropsIn("Back_Cottage_anim.xml", xml), L"scene.qvrm", 0, 0), effect::kOk);
    return object;
  }
};

TEST_F(Light, TheBeamFadesInFromNothingAndWandersWithinItsRange) {
  auto beam = Make<CROLuchi>("<Properties NameModel=\"Beam\"/>");
  EXPECT_EQ(beam->GetBeamAlpha(), 0.0f) << "starts at 0";
  float low = 1, high = 0;
  // 400 steps of 0.05 s make 20 s, so with drifts of 1 to 2 s at least nine new targets are seen.
  for (int i = 0; i < 400; ++i) {
    // This has to be a copy: the next Update changes the track, and the old target is needed
    // afterwards to see whether a new drift began.
    const CROLuchi::SDrift before = beam->GetAlphaTrack();
    beam->Update(0.05f, nullptr);
    const CROLuchi::SDrift& d = beam->GetAlphaTrack();
    EXPECT_GE(d.mLength, 1.0f);
    EXPECT_LE(d.mLength, 2.0f);
    EXPECT_GE(d.mTo, 0.1f);
    EXPECT_LE(d.mTo, 0.7f);
    if (d.mTo != before.mTo && i > 0) {
      EXPECT_FLOAT_EQ(d.mFrom, before.mTo) << "a drift starts where the last ended";
    }
    // The first drift climbs from 0 and may last 2 s, which is 40 steps. Only after it does the
    // opacity lie between two targets of the range, so earlier samples would pull the low mark
    // under 0.1.
    if (i > 40) {
      low = std::min(low, beam->GetBeamAlpha());
      high = std::max(high, beam->GetBeamAlpha());
    }
  }
  EXPECT_GE(low, 0.1f);
  EXPECT_LE(high, 0.7f);
  EXPECT_LT(low, high);
  EXPECT_EQ(beam->GetOverlayAlpha(), 0.0f) << "no overlay range, no overlay";
  const auto& frame = Draw([&] { beam->Render(); });
  EXPECT_EQ(Draws(frame), 1u) << "the beam alone";
  EXPECT_EQ(beam->GetModel()->GetMesh()->GetD3DMaterial(0).Diffuse.a, 1.0f) << "the model's alpha is put back";
}

TEST_F(Light, TheOverlayTakesItsTimesFromTime1AndTime2OrADefault) {
  auto both = Make<CROLuchi>("<Properties NameModel=\"Beam\" Time1=\"3\" Time2=\"4\" Time1Overlay=\"0.5\"/>");
  EXPECT_EQ(both->GetOverlayTrack().mTime1, 0.5f) << "a later Time1Overlay overrides";
  EXPECT_EQ(both->GetOverlayTrack().mTime2, 4.0f) << "Time2 sets the overlay's too";
  EXPECT_EQ(Count("No overlay time range"), 0);

  // With both ends of the range at 0.5 every target is 0.5, so the value after the first fade is
  // known without a seed. No time is given, which makes the object fall back on its defaults and
  // log that once.
  auto glow = Make<CROLuchi>("<Properties NameModel=\"Beam\" Alpha1Overlay=\"0.5\" Alpha2Overlay=\"0.5\"/>");
  EXPECT_EQ(glow->GetOverlayTrack().mTime1, CROLuchi::kDefaultOverlayTime1);
  EXPECT_EQ(glow->GetOverlayTrack().mTime2, CROLuchi::kDefaultOverlayTime2);
  EXPECT_EQ(Count("No overlay time range in Back_Cottage_anim.xml"), 1);
  Advance(*glow, 3.0f);
  EXPECT_FLOAT_EQ(glow->GetOverlayAlpha(), 0.5f);
  const auto& frame = Draw([&] { glow->Render(); });
  EXPECT_EQ(Draws(frame), 2u) << "the overlay pass, then the beam";

  auto none = Make<CROLuchi>("<Properties NameModel=\"Missing\" Alpha1Overlay=\"1\" Alpha2Overlay=\"1\"/>");
  Advance(*none, 1.0f);
  EXPECT_EQ(none->GetAlphaTrack().mStarted, false) << "without a model nothing moves";
  EXPECT_EQ(Draws(Draw([&] { none->Render(); })), 0u);

  auto still = Make<CROLuchi>("<Properties NameModel=\"Beam\" Time1=\"0\" Time2=\"0\"/>");
  Advance(*still, 1.0f);  // drifts of no time pass a few a frame, never hang
  EXPECT_GE(still->GetBeamAlpha(), 0.1f);
}

// Sounds are listed before objects, both numbered from 1. Only the second object carries IsMoln,
// so with two or more objects the bolt has the zero-based index 1.
std::string Flashes(int objects, int sounds, const std::string& base) {
  std::string xml = "<Properties><BaseProperties " + base + "/>";
  for (int i = 1; i <= sounds; ++i) xml += "<Sound File=\"Thunder_rolling_over_the_moor_far_away_" + std::to_string(i) + "\"/>";
  for (int i = 1; i <= objects; ++i) xml += "<Obj Model=\"Flash" + std::to_string(i) + "\" Alpha=\"1\"" + (i == 2 ? " IsMoln=\"1\"" : "") + "/>";
  return xml + "</Properties>";
}

TEST_F(Light, FlashesComeAtRandomIntervalsUnderTheSeed) {
  RandomSeed(11);
  auto flash = Make<CROMolnia>(Flashes(2, 0, "Time1=\"2\" Time2=\"5\" Alpha1=\"0.5\" Alpha2=\"1\""));
  // Seeding again replays the numbers the load used. The three draws below must stay in the load's
  // order: interval, clock, strength. One more draw during the load, or another order, would shift
  // the values.
  RandomSeed(11);
  const float interval = 2.0f + RandomUnit() * 3.0f;
  // The clock starts at a random point inside the interval, so the first flash may come sooner
  // than a full interval.
  const float clock = RandomUnit() * interval;
  const float strength = 0.5f + RandomUnit() * 0.5f;
  EXPECT_FLOAT_EQ(flash->GetInterval(), interval);
  EXPECT_FLOAT_EQ(flash->GetClock(), clock);
  EXPECT_FLOAT_EQ(flash->GetStrength(), strength);
  // The first flash: the clock passes the interval and starts again; a new interval.
  std::vector<float> intervals;
  // 30 s hold at least five flashes even if every interval is the longest, 5 s.
  for (int i = 0; i < 600; ++i) {
    const float before = flash->GetClock();
    flash->Update(0.05f, nullptr);
    // The clock only runs backwards when a flash restarts it, and by then the interval read here
    // is already the next one.
    if (flash->GetClock() < before) intervals.push_back(flash->GetInterval());
  }
  ASSERT_GE(intervals.size(), 5u);
  for (float t : intervals) {
    EXPECT_GE(t, 2.0f);
    EXPECT_LE(t, 5.0f);
  }
  auto fast = Make<CROMolnia>(Flashes(1, 0, "Time1=\"1\" Time2=\"1\" TimeKoef=\"2\""));
  const float start = fast->GetClock();
  fast->Update(0.1f, nullptr);
  // Equal times fix the interval at 1 s. A start of 0.5 goes to 0.7, while a start of 0.9 passes 1
  // and returns to 0, with the excess of 0.1 dropped.
  EXPECT_NEAR(fast->GetClock(), start + 0.2f < 1.0f ? start + 0.2f : 0.0f, 1e-5f) << "TimeKoef 2: the clock runs double";
}

TEST_F(Light, TheLightCurveDrawsEveryModelThenTheBoltsFading) {
  auto flash = Make<CROMolnia>(Flashes(4, 0, "Alpha1=\"1\" Alpha2=\"1\""));
  // Pairs of model index and opacity. The same vector serves each call, and the sizes expected
  // below hold only if a call replaces the old entries. A strength of exactly 1 leaves the curve
  // unscaled.
  std::vector<std::pair<int, float>> draws;
  flash->CurveAlphas(0.1f, draws);
  ASSERT_EQ(draws.size(), 8u) << "in the first 0.2 s every model twice";
  EXPECT_EQ(draws[0].second, 1.0f);
  flash->CurveAlphas(0.215f, draws);
  ASSERT_EQ(draws.size(), 4u);
  EXPECT_NEAR(draws[0].second, 1.0f, 1e-5f) << "full at e = 0.5";
  // The expected values follow 4e(1 - e) with e = t / 0.43. At e = 0.146 that is about 0.499, just
  // under the 0.51 allowed below, and its double is about 0.997, which counts as full.
  flash->CurveAlphas(0.43f * 0.146f, draws);
  EXPECT_NEAR(draws.back().second, 1.0f, 0.01f) << "the fourth model is full early (doubled)";
  EXPECT_LT(draws[4].second, 0.51f);
  flash->CurveAlphas(0.5f, draws);
  ASSERT_EQ(draws.size(), 4u);
  EXPECT_NEAR(draws[0].second, 4.0f * 0.5f * 0.5f, 1e-4f);
  flash->CurveAlphas(0.6f, draws);
  ASSERT_EQ(draws.size(), 1u) << "only the bolt";
  EXPECT_EQ(draws[0].first, 1);
  // The bolt's fade lasts 0.23 s and ends at 0.8 s, so it starts at 0.57 s. At 0.6 s, 0.03 s have
  // passed, which gives (1 - 0.13) * 0.5, or about 0.435.
  EXPECT_NEAR(draws[0].second, (1.0f - 0.03f / 0.23f) * 0.5f, 1e-4f);
  flash->CurveAlphas(0.9f, draws);
  EXPECT_TRUE(draws.empty()) << "after 0.8 s nothing";
}

TEST_F(Light, TheLKeyFlashesAtOnceOnlyWithSoundsAndTheListsAreBounded) {
  // An interval of 100 s makes an ordinary flash very unlikely within these few hundredths of a
  // second, so a clock that returns to 0 points to the key.
  auto quiet = Make<CROMolnia>(Flashes(1, 0, "Time1=\"100\" Time2=\"100\""));
  quiet->Update(0.0f, nullptr);
  const float clock = quiet->GetClock();
  TapKey(CROMolnia::kFlashKey);
  quiet->Update(0.01f, nullptr);
  EXPECT_FLOAT_EQ(quiet->GetClock(), clock + 0.01f) << "no sound listed: the key does nothing";

  auto loud = Make<CROMolnia>(Flashes(11, 11, "Time1=\"100\" Time2=\"100\""));
  ASSERT_EQ(loud->GetSounds().size(), 10u) << "the tenth sound enters, the eleventh not";
  EXPECT_EQ(loud->GetSounds()[9], L"Thunder_rolling_over_the_moor_far_away_10") << "names of any length";
  EXPECT_EQ(loud->GetModelCount(), 10) << "an eleventh Obj is ignored";
  // The old entry must be gone afterwards: the list is replaced, not extended.
  std::vector<std::wstring> names{L"old"};
  loud->GetModelNames(names);
  ASSERT_EQ(names.size(), 10u);
  EXPECT_EQ(names[0], L"Flash1");
  loud->Update(0.0f, nullptr);
  TapKey(CROMolnia::kFlashKey);
  loud->Update(0.01f, nullptr);
  EXPECT_EQ(loud->GetClock(), 0.0f) << "flashed on that very update";
  // The sound's number is left off the searched text, so the check holds whichever of the ten was
  // picked.
  EXPECT_EQ(SoundLogCount("Play: no sound Thunder_rolling_over_the_moor_far_away_"), 1) << "its thunder, by its whole name";
}

}  // namespace
}  // namespace fxnature

// Particle presets, systems and effects, with the random generator seeded so runs repeat.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ParticleEngine/ParticleEffect.h"
#include "qvrlog/Log.h"
#include "qvrcore/Random.h"
#include "qvrgame/ParticleStateManager.h"
#include "qvrgame/ParticleSystem.h"
#include "Xml/TinyXmlWide.h"
#include "support/SampleFolder.h"

namespace {

using namespace qvrgame;

// Each byte of the path becomes one wide character, which is right for ASCII paths only.
std::wstring SamplePath(const char* relative) {
  const std::string path = testsupport::SamplePath(relative).string();
  return {path.begin(), path.end()};
}

// The log is shared by the whole process, so tests take this count before and after a step and
// compare the two.
int Count(qvrcore::LogLevel level) { return qvrcore::MainLog().CountEntries(level); }

// max is the emitter's share of the system's particle pool as well as its cap on live particles.
// Fields not set here keep the defaults of SEmiterPreset.
SEmiterPreset Preset(const wchar_t* name, int burst, float rate, float life, int max = 50) {
  SEmiterPreset p;
  p.mName = name;
  p.mBurst = burst;
  p.mRate = rate;
  p.mLife = life;
  p.mMax = max;
  return p;
}

CBaseParamInitEmiter Params(const wchar_t* name) {
  CBaseParamInitEmiter params;
  params.mParticleName = name;
  return params;
}

// The system is given a pointer to mPresets, so mPresets is declared first and destroyed last. The
// pool holds 100 particles and "steady" takes the default share of 50. A test may add presets of
// its own before it adds emitters that name them.
class ParticleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvrcore::RandomSeed(42);
    mPresets.Add(Preset(L"steady", 5, 10.0f, 1.0f));
    mSystem.SetStateManager(&mPresets);
    ASSERT_EQ(mSystem.Init(100), 0);
  }
  CParticleStateManager mPresets;
  CParticleSystem mSystem;
};

TEST(ParticlePresetsTest, SampleLoadsAndBadEntriesAreSkipped) {
  CParticleStateManager presets;
  EXPECT_EQ(presets.Load(SamplePath("Data/Particles/Emiters.xml").c_str()), 7);
  ASSERT_NE(presets.Find(L"PM_FV_PART1"), nullptr);
  // Names are found without regard to case: this is the same preset as PM_FV_PART1 above.
  EXPECT_EQ(presets.Find(L"pm_fv_part1")->mBurst, 30);
  EXPECT_EQ(presets.Find(L"part_find_sel")->mColorStart, 0xFFFFFFE0u);
  EXPECT_EQ(presets.Find(L"nothing"), nullptr);

  // Entries with a value out of range are skipped with a warning; the rest load.
  TiXmlDocument doc;
  ASSERT_TRUE(ParseXmlBytes(doc,
      "<Emiters><Emiter Name='ok'/><Emiter Name='life' Life='0'/>"
      "<Emiter Name='colour' ColorStart='XYZ'/><Emiter Name='max' Max='1000000000'/>"
      "<Emiter Name='rate' Rate='-1'/><Emiter Life='1'/></Emiters>"));
  CParticleStateManager some;
  const int warnings = Count(qvrcore::LogLevel::Warning);
  // Of six entries only 'ok' loads. The other five give one warning each: zero life, an unreadable
  // colour, a huge maximum, a negative rate and a missing name.
  EXPECT_EQ(some.LoadFromDocument(doc, L"some.xml"), 1);
  EXPECT_EQ(Count(qvrcore::LogLevel::Warning), warnings + 5);

  // A file that is missing, malformed or without the root fails with an error.
  const std::string dir = std::string(BRACKENMOOR_TEST_DATA) + "/particles/";
  for (const char* name : {"missing.xml", "not_xml.xml", "wrong_root.xml"}) {
    const std::string path = dir + name;
    const int errors = Count(qvrcore::LogLevel::Error);
    // Load returns the number of presets on success, so failure has to be negative to differ from
    // a file that holds none.
    EXPECT_LT(some.Load(std::wstring(path.begin(), path.end()).c_str()), 0) << name;
    EXPECT_GT(Count(qvrcore::LogLevel::Error), errors) << name;
  }
}

TEST_F(ParticleTest, BurstThenRateAndParticlesDieAtTheEndOfTheirLife) {
  const int id = mSystem.AddEmiter(Params(L"steady"), 1.0f);
  ASSERT_GE(id, 0);
  // A step of zero length is enough to fire the burst, and it adds nothing from the rate.
  mSystem.Update(0.0f, nullptr);
  EXPECT_EQ(mSystem.GetLiveCount(), 5);  // the burst
  mSystem.Update(0.5f, nullptr);
  EXPECT_EQ(mSystem.GetLiveCount(), 10);  // + 10 a second for half a second
  mSystem.Update(0.6f, nullptr);
  // The burst is 1.1 s old and gone; the five of the rate live, and six more are born.
  EXPECT_EQ(mSystem.GetLiveCount(), 11);
  EXPECT_EQ(mSystem.GetEmiterLiveCount(id), 11);
}

TEST_F(ParticleTest, EmiterStatesSwitchOffFireAndDelete) {
  const int id = mSystem.AddEmiter(Params(L"steady"), 0.0f);
  mSystem.Update(1.0f, nullptr);
  EXPECT_EQ(mSystem.GetLiveCount(), 0);  // added off
  EXPECT_EQ(mSystem.SetEmiterState(id, 1, 0), 0);
  // The burst waits for the emitter to be switched on: 5 from it and 10 x 0.5 = 5 from the rate
  // make 10. The second spent switched off is not made up for.
  mSystem.Update(0.5f, nullptr);
  EXPECT_EQ(mSystem.GetLiveCount(), 10);
  EXPECT_EQ(mSystem.SetEmiterState(id, 0, 0), 0);
  // Switching off stops births but leaves live particles to finish their life of 1 s. Those born
  // during the last step count their age from its end, so the whole ten are 0.6 s old here and 1.1
  // s old after the next step.
  mSystem.Update(0.6f, nullptr);
  EXPECT_EQ(mSystem.GetLiveCount(), 10);  // none born; all are 0.6 s old
  mSystem.Update(0.5f, nullptr);
  EXPECT_EQ(mSystem.GetLiveCount(), 0);
  // State 3 deletes the emitter. Its id is then unknown, and a later attempt to switch it on fails
  // with a negative result.
  EXPECT_EQ(mSystem.SetEmiterState(id, 3, 0), 0);
  EXPECT_FALSE(mSystem.HasEmiter(id));
  EXPECT_LT(mSystem.SetEmiterState(id, 1, 0), 0);
  const int other = mSystem.AddEmiter(Params(L"steady"), 0.0f);
  // This emitter exists, so it is the state 7 that is refused, not the id.
  EXPECT_LT(mSystem.SetEmiterState(other, 7, 0), 0);
  EXPECT_LT(mSystem.AddEmiter(Params(L"unknown"), 1.0f), 0);
}

TEST_F(ParticleTest, DurationEndsEmissionAndMaxCapsIt) {
  // No burst, 100 births a second and a life of 10 s, so nothing dies during the test and the live
  // count equals the births so far.
  SEmiterPreset shortLived = Preset(L"short", 0, 100.0f, 10.0f, 20);
  shortLived.mDuration = 0.1f;
  mPresets.Add(shortLived);
  mSystem.AddEmiter(Params(L"short"), 1.0f);
  mSystem.Update(0.05f, nullptr);
  EXPECT_EQ(mSystem.GetLiveCount(), 5);
  // The first step used 0.05 s of the 0.1 s duration. Of this 0.5 s step only the remaining 0.05 s
  // emits, which adds 100 x 0.05 = 5 to the 5 already alive.
  mSystem.Update(0.5f, nullptr);
  EXPECT_EQ(mSystem.GetLiveCount(), 10);  // only the 0.1 s of emission counts
  mSystem.Update(0.5f, nullptr);
  EXPECT_EQ(mSystem.GetLiveCount(), 10);
  // Looping ignores the duration; the slice of 20 caps it.
  mSystem.Play(1);
  // A full second would bring 100 births, but with 10 alive only 10 more fit into the slice.
  mSystem.Update(1.0f, nullptr);
  EXPECT_EQ(mSystem.GetLiveCount(), 20);
}

TEST_F(ParticleTest, PoolIsSharedOutAndRemovalKeepsTheOthers) {
  mPresets.Add(Preset(L"big", 60, 0.0f, 5.0f, 60));
  const int a = mSystem.AddEmiter(Params(L"big"), 1.0f);
  const int warnings = Count(qvrcore::LogLevel::Warning);
  // A request larger than what is left is cut down with a warning, not refused: this emitter asks
  // for 60 and gets 40.
  const int b = mSystem.AddEmiter(Params(L"big"), 1.0f);  // 40 left of 100
  EXPECT_EQ(Count(qvrcore::LogLevel::Warning), warnings + 1);
  const int c = mSystem.AddEmiter(Params(L"big"), 1.0f);  // nothing left
  mSystem.Update(0.1f, nullptr);
  EXPECT_EQ(mSystem.GetEmiterLiveCount(a), 60);
  EXPECT_EQ(mSystem.GetEmiterLiveCount(b), 40);
  EXPECT_EQ(mSystem.GetEmiterLiveCount(c), 0);
  int first = -1;
  ASSERT_TRUE(mSystem.GetEmiterSlice(b, &first, nullptr));
  EXPECT_EQ(first, 60);
  // Each particle is a quad of four vertices and the second emitter owns particles 60 to 99, hence
  // vertices 240 to 399. They are copied because GetVertices() points into the system's own
  // buffer, which the removal rewrites.
  const std::vector<qvrcore::SVertexXYZDiffuseTex1> before(
      mSystem.GetVertices() + 60 * 4, mSystem.GetVertices() + 100 * 4);
  // Removing the first emitter moves the second one's particles down, unchanged.
  mSystem.SetEmiterState(a, 3, 0);
  // No time passes in this step, so the particles neither age nor move and the comparison below
  // can be exact.
  mSystem.Update(0.0f, nullptr);
  ASSERT_TRUE(mSystem.GetEmiterSlice(b, &first, nullptr));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(mSystem.GetEmiterLiveCount(b), 40);
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(mSystem.GetVertices()[i].x, before[i].x) << i;
    EXPECT_EQ(mSystem.GetVertices()[i].colour, before[i].colour) << i;
  }
  // A negative capacity is an error, while zero asks for the default one.
  EXPECT_LT(mSystem.Init(-1), 0);
  EXPECT_EQ(mSystem.Init(0), 0);
  EXPECT_EQ(mSystem.GetCapacity(), CParticleSystem::kDefaultCapacity);
}

TEST_F(ParticleTest, SameSeedGivesSameParticlesInsideTheEmissionRectangle) {
  // Each run seeds the generator again and builds its own system, so nothing but the shared
  // presets carries over from one run to the next.
  auto run = [&](std::vector<qvrcore::SVertexXYZDiffuseTex1>& out) {
    qvrcore::RandomSeed(7);
    CParticleSystem system;
    system.SetStateManager(&mPresets);
    system.Init(50);
    CBaseParamInitEmiter params = Params(L"steady");
    params.mPosition = {100, 0, 50};
    params.mArea = qvrmath::Rect2<float>(-16, -16, 16, 16);
    system.AddEmiter(params, 1.0f);
    system.Update(0.0f, nullptr);
    out.assign(system.GetVertices(), system.GetVertices() + system.GetLiveCount() * 4);
  };
  std::vector<qvrcore::SVertexXYZDiffuseTex1> one, two;
  run(one);
  run(two);
  // The burst of 5 with four vertices each. No time passes, so the rate adds none.
  ASSERT_EQ(one.size(), 20u);
  for (size_t i = 0; i < one.size(); ++i) {
    EXPECT_EQ(one[i].x, two[i].x);
    EXPECT_EQ(one[i].y, two[i].y);
  }
  // Speed 0: each quad's centre lies in the rectangle around (100, 50), on a 1280 x 960
  // screen (x 640 + 100, y 480 - 50), with the preset's start colour.
  for (size_t q = 0; q < one.size(); q += 4) {
    // Vertices q and q + 2 are opposite corners of the quad, so their mean is its centre whatever
    // its size.
    const float cx = (one[q].x + one[q + 2].x) * 0.5f, cy = (one[q].y + one[q + 2].y) * 0.5f;
    EXPECT_GE(cx, 740.0f - 16.0f);
    EXPECT_LE(cx, 740.0f + 16.0f);
    EXPECT_GE(cy, 430.0f - 16.0f);
    EXPECT_LE(cy, 430.0f + 16.0f);
    EXPECT_EQ(one[q].colour, 0xFFFFFFFFu);
  }
}

// A negative step and a NaN step must both leave the five burst particles as they are, with none
// born and none dying.
TEST_F(ParticleTest, NonsenseTimeStepsAdvanceNothing) {
  mSystem.AddEmiter(Params(L"steady"), 1.0f);
  mSystem.Update(0.0f, nullptr);
  mSystem.Update(-5.0f, nullptr);
  mSystem.Update(std::numeric_limits<float>::quiet_NaN(), nullptr);
  EXPECT_EQ(mSystem.GetLiveCount(), 5);
}

// The effect owns its particle system, and that system looks presets up through a pointer to
// mPresets. The presets must therefore be set before an effect is loaded, because an emitter that
// names an unknown preset makes the load fail.
class EffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvrcore::RandomSeed(3);
    ASSERT_EQ(mPresets.Load(SamplePath("Data/Particles/Emiters.xml").c_str()), 7);
    mEffect.GetSystem()->SetStateManager(&mPresets);
  }
  CParticleStateManager mPresets;
  ParticleEngine::CParticleEffect mEffect;
};

TEST_F(EffectTest, SampleEffectStartsStopsAndClears) {
  // The name comes without extension, as the game gives it.
  ASSERT_EQ(mEffect.LoadEffect(SamplePath("Data/Particles/Hint-shows_objects_STAR").c_str(), 1,
                               nullptr, 11), 0);
  mEffect.Update(0.0f, nullptr);
  EXPECT_EQ(mEffect.GetLiveCount(), 3 + 30);  // both bursts
  // Stop(0) ends emission and lets the live particles run out, so after half a second some remain
  // and there are no more than the 33 of the bursts. Stop(1) below removes them at once.
  mEffect.Stop(0);
  mEffect.Update(0.5f, nullptr);
  const int afterStop = mEffect.GetLiveCount();
  EXPECT_GT(afterStop, 0);
  EXPECT_LE(afterStop, 33);
  mEffect.Clear();
  EXPECT_EQ(mEffect.GetLiveCount(), 0);
  // Starting after a clear fires both bursts again, so the count returns to 33.
  mEffect.Start(1);
  mEffect.Update(0.0f, nullptr);
  EXPECT_EQ(mEffect.GetLiveCount(), 33);
  mEffect.Stop(1);
  EXPECT_EQ(mEffect.GetLiveCount(), 0);
}

TEST_F(EffectTest, SynchronisedEffectAdvancesWhenDrawn) {
  ASSERT_EQ(mEffect.LoadEffect(SamplePath("Data/Particles/Hint-shows_objects_STAR.xml").c_str(),
                               0, nullptr, 11), 0);
  mEffect.SetSinhronizeUpdateRender(true);
  // With the switch on, Update() only takes note of the step and Render() carries it out, which is
  // why the count stays at zero until the draw.
  mEffect.Update(0.1f, nullptr);
  EXPECT_EQ(mEffect.GetLiveCount(), 0);  // nothing until drawn
  mEffect.Render();
  EXPECT_GT(mEffect.GetLiveCount(), 0);
  mEffect.MoveTop();
  mEffect.SetSinhronizeUpdateRender(false);
  mEffect.Update(0.0f, nullptr);
  EXPECT_EQ(mEffect.GetLiveCount(), 33);
  // Moving the effect moves its particles.
  mEffect.Stop(1);
  mEffect.SetPosition3D({200, 0, 0});
  mEffect.Start(1);
  mEffect.Update(0.0f, nullptr);
  const auto* v = mEffect.GetSystem()->GetVertices();
  // The centre of the first quad is expected at 640 + 200 = 840, with 6 pixels allowed for the
  // scatter of new particles.
  EXPECT_NEAR((v[0].x + v[2].x) * 0.5f, 640.0f + 200.0f, 6.0f);
}

TEST_F(EffectTest, MalformedEffectsFail) {
  const char* docs[] = {
      "<NotEffect/>",
      "<Effect/>",                                        // no emitters
      "<Effect><Emiter Name='nothing'/></Effect>",        // unknown preset
      "<Effect Capacity='-3'><Emiter Name='pm_fv_part1'/></Effect>",
  };
  for (const char* xml : docs) {
    TiXmlDocument doc;
    // Each text is well-formed XML, so the failure below comes from what the effect holds and not
    // from the parser.
    ASSERT_TRUE(ParseXmlBytes(doc, xml)) << xml;
    const int errors = Count(qvrcore::LogLevel::Error);
    EXPECT_LT(mEffect.LoadFromDocument(doc, L"bad.xml", 0, nullptr), 0) << xml;
    EXPECT_GT(Count(qvrcore::LogLevel::Error), errors) << xml;
    // A failed load leaves the effect unloaded, so one mEffect can serve the whole table.
    EXPECT_FALSE(mEffect.IsLoaded());
  }
  EXPECT_LT(mEffect.LoadEffect(L"/nonexistent/effect", 0, nullptr, 11), 0);
  // A null name is reported as a failure like a missing file.
  EXPECT_LT(mEffect.LoadEffect(nullptr, 0, nullptr, 11), 0);
}

}  // namespace

// The model animation list (MODEL_ANIMATOIN_LIST): the idle model between random
// animations, the reserved animation of the scripts, Stop, placement and its failures.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "AnimFixture.h"
#include "qvrgame/ModelAnimation3D.h"
#include "qvrgame/StaticObject3D.h"
#include "GameHelpers.h"
#include "Objects/EffectObject.h"
#include "Objects/ROModelAnimatoinList.h"

namespace animtest {
namespace {

// Runs CROModelAnimatoinList through simulated time and checks what it chooses, draws and places.
// Load builds Properties text from an idle model, an optional Pos and a list of clip names that
// all refer to this file attribute. Run steps the list and records each change from idle, which
// GetCurrent reports as -1, to an animation index. Since the choice is random, tests that need a
// certain state step the list until GetCurrent shows it.
constexpr const char* kFile = R"( File="Data\Animation\bird.xml")";

class AnimList : public AnimFixture {
 protected:
  void SetUp() override {
    AnimFixture::SetUp();
    // A fixed seed makes the random choices and waits the same in each run of a test.
    RandomSeed(11);
  }
  // Properties with the given children; each name in anims becomes an Anim.
  long Load(CROModelAnimatoinList& o, const std::string& children, const std::vector<std::string>& anims,
            const std::string& attributes = "") {
    std::string xml = "<Properties " + attributes + ">" + children;
    // The elements keep the order of the names, so position i in anims is the index that
    // GetAnimation and GetCurrent use.
    for (const std::string& a : anims) xml += "<Anim Name=\"" + a + "\"" + kFile + "/>";
    xml += "</Properties>";
    return o.Load(Props(xml), L"scene.qvrm", 0, 0);
  }
  static constexpr const char* kIdle = R"(<Model NameModel="S_Idle" T1="1" T2="2"/>)";
  static constexpr const char* kPos = R"(<Pos NameModel="S_Pos"/>)";

  // Runs the list for `seconds` in steps of 0.01 s; the index each start chose and the
  // idle time before it.
  struct SRun {
    std::vector<int> started;
    std::vector<float> idle;
  };
  // Idle time is judged by the state before the update. The update that starts an animation
  // therefore still counts towards the wait, and the one that ends it does not.
  static SRun Run(CROModelAnimatoinList& o, float seconds) {
    SRun run;
    float idle = 0;
    // One second is 100 updates, so 40 s are 4000.
    for (int i = 0; i < static_cast<int>(seconds * 100); ++i) {
      const int before = o.GetCurrent();
      o.Update(0.01f, nullptr);
      if (before == -1) idle += 0.01f;
      // Just the change from idle to playing is recorded, once for each start.
      if (before == -1 && o.GetCurrent() != -1) {
        run.started.push_back(o.GetCurrent());
        run.idle.push_back(idle);
        idle = 0;
      }
    }
    return run;
  }
};

TEST_F(AnimList, TheIdleModelShowsOneToTwoSecondsBetweenAnimations) {
  CROModelAnimatoinList o(mCore.get());
  ASSERT_EQ(Load(o, std::string(kPos) + kIdle, {"flap", "fly"}), effect::kOk);
  // Loading the list also registers the description file that its Anim elements name.
  EXPECT_TRUE(Manager()->IsLoaded(L"Data\\Animation\\bird.xml"));
  ASSERT_NE(o.GetIdleModel(), nullptr);
  EXPECT_EQ(o.GetCount(), 2);
  const SRun run = Run(o, 40);
  // A round takes at most a wait of 2 s and the 1 s clip fly, so 40 s hold well over 8 starts.
  ASSERT_GE(run.started.size(), 8u);
  for (size_t i = 1; i < run.idle.size(); ++i) {  // the first wait is the load's
    // The margin covers one step of 0.01 s and the rounding that builds up in the sum.
    EXPECT_GE(run.idle[i], 1.0f - 0.015f) << i;
    EXPECT_LE(run.idle[i], 2.0f + 0.015f) << i;
  }
  // The set drops repeats: both indices must have come up at least once.
  EXPECT_EQ(std::set<int>(run.started.begin(), run.started.end()), (std::set<int>{0, 1}));

  // What is drawn: the idle model (one draw, once its texture is resident) or the playing
  // animation (flap: two).
  EXPECT_EQ(o.Load(2), 1);
  while (o.GetCurrent() != 0) o.Update(0.01f, nullptr);
  // Index 0 is flap, whose two nodes give two draws.
  EXPECT_EQ(Frame([&] { o.Render(); }), 2u);
  while (o.GetCurrent() != -1) o.Update(0.01f, nullptr);
  ASSERT_EQ(Frame([&] { o.Render(); }), 1u);
}

TEST_F(AnimList, ClickModeTwoKeepsTheReservedAnimationForPlay) {
  CROModelAnimatoinList o(mCore.get());
  // The reserved animation stands in the middle, so the test also shows that it keeps its index
  // and does not shift fly from 2 to 1.
  const std::string children = std::string(kIdle) + "<Anim Name=\"flap\"" + kFile + "/>" + "<Anim Name=\"rest\"" +
                               kFile + " Click=\"2\"/>" + "<Anim Name=\"fly\"" + kFile + "/>";
  ASSERT_EQ(Load(o, children, {}), effect::kOk);
  EXPECT_EQ(o.GetClickMode(), 2);
  EXPECT_EQ(o.GetReserved(), 1);
  const SRun run = Run(o, 60);
  ASSERT_GE(run.started.size(), 10u);
  // Index 1 must not come up in 60 s of random choices.
  EXPECT_EQ(std::set<int>(run.started.begin(), run.started.end()), (std::set<int>{0, 2}));

  // Play starts it at once, even during the idle wait.
  while (o.GetCurrent() != -1) o.Update(0.01f, nullptr);
  o.Play();
  EXPECT_EQ(o.GetCurrent(), 1);
  EXPECT_EQ(o.GetAnimation(1)->IsState(), qvrgame::E_STATE_ANIMATION_PLAY);
  // The timer already lies between T1 and T2 although the animation has only just started.
  EXPECT_GE(o.GetTimer(), 1.0f);
  EXPECT_LE(o.GetTimer(), 2.0f);
}

TEST_F(AnimList, PlayWithoutClickPlaysTheFirst) {
  CROModelAnimatoinList o(mCore.get());
  ASSERT_EQ(Load(o, kIdle, {"fly", "flap"}), effect::kOk);
  EXPECT_EQ(o.Load(2), 1);
  // The first wait can be almost nothing, so this tiny step may already start an animation; if it
  // does, the loop below brings the list back to idle before Play is tried.
  o.Update(0.001f, nullptr);
  if (o.GetCurrent() != -1) {
    while (o.GetCurrent() != -1) o.Update(0.01f, nullptr);
  }
  o.Play();
  EXPECT_EQ(o.GetCurrent(), 0);
  // The names were given as fly, flap, so index 0 is fly here.
  EXPECT_EQ(o.GetAnimation(0)->GetCurrentClip(), L"fly");
}

TEST_F(AnimList, OnlyStopTwoStopsTheList) {
  CROModelAnimatoinList o(mCore.get());
  ASSERT_EQ(Load(o, kIdle, {"rest"}), effect::kOk);
  // Something has to be playing, or the ignored stop modes could not be told from the effective
  // one.
  o.Play();
  for (int mode : {0, 1, 3}) {
    o.Stop(mode);
    EXPECT_FALSE(o.IsStopped()) << mode;
  }
  EXPECT_EQ(o.GetAnimation(0)->IsState(), qvrgame::E_STATE_ANIMATION_PLAY);
  o.Stop(2);
  EXPECT_TRUE(o.IsStopped());
  EXPECT_EQ(o.GetAnimation(0)->IsState(), qvrgame::E_STATE_ANIMATION_STOP);
  // Compared exactly afterwards: a stopped list must not touch the time at all.
  const float time = o.GetAnimation(0)->GetTime();
  Run(o, 5);
  EXPECT_EQ(o.GetAnimation(0)->GetTime(), time);
  // The index stays on the stopped animation and does not fall back to -1.
  EXPECT_EQ(o.GetCurrent(), 0) << "nothing moves";
}

TEST_F(AnimList, PosPlacesIdleAndAnimationsAndSmoothChoosesTheir2D) {
  struct Case {
    const char* what;
    std::string children, attributes;
    float idleX, animX;
    int render2D;
  } cases[] = {
      {"with Pos, Smooth 0", std::string(kPos) + kIdle, R"(Smooth="0")", -200, -200, 1},
      {"with Pos, Smooth 1", std::string(kPos) + kIdle, R"(Smooth="1")", -200, -200, 0},
      {"without Pos", kIdle, R"(Smooth="0")", -50, 0, 0},
      {"Pos naming no model", std::string(R"(<Pos NameModel="S_None"/>)") + kIdle, "", -50, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CROModelAnimatoinList o(mCore.get());
    // A Pos that names no model does not fail the load; the list then behaves as if there were
    // none.
    ASSERT_EQ(Load(o, c.children, {"fly"}, c.attributes), effect::kOk);
    ASSERT_NE(o.GetIdleModel(), nullptr);
    EXPECT_EQ(o.GetIdleModel()->GetPosition3D().x, c.idleX);
    EXPECT_EQ(o.GetAnimation(0)->GetPosition3D().x, c.animX);
    // The 2D mode needs both a Pos that was found and Smooth 0; the row without Pos has Smooth 0
    // and still gives 0.
    EXPECT_EQ(o.GetIdleModel()->GetRender2D(), c.render2D);
    EXPECT_EQ(o.GetAnimation(0)->GetRender2D(), c.render2D);
  }
}

TEST_F(AnimList, NamesAlphaResourcesAndTheWorldMatrix) {
  CROModelAnimatoinList o(mCore.get());
  ASSERT_EQ(Load(o, kIdle, {"fly"}), effect::kOk);
  // The stale entry shows that GetModelNames replaces the contents of the vector and does not
  // append.
  std::vector<std::wstring> names{L"left over"};
  o.GetModelNames(names);
  EXPECT_EQ(names, (std::vector<std::wstring>{L"S_Idle"}));
  o.SetAlpha(0.5f);
  EXPECT_EQ(o.GetIdleModel()->GetMesh()->GetD3DMaterial(0).Diffuse.a, 0.5f);
  EXPECT_EQ(o.GetAnimation(0)->GetAlpha(), 0.5f);
  EXPECT_EQ(o.UnLoad(2), 1);
  EXPECT_EQ(o.Load(2), 1);
  qvrmath::Mat4<float> world = qvrmath::Mat4Identity<float>();
  // Row 3 holds the translation, so this moves everything by 7 along x.
  world(3, 0) = 7;
  o.SetWorldMatrix3D(world);
  // The matrix is checked after a render, and on both objects, although the list shows either the
  // idle model or an animation.
  Frame([&] { o.Render(); });
  EXPECT_EQ(o.GetIdleModel()->GetWorldMatrix3D()(3, 0), 7.0f);
  EXPECT_EQ(o.GetAnimation(0)->GetWorldMatrix3D()(3, 0), 7.0f);

  // Without an idle model, Load draws the first wait and returns to idle.
  CROModelAnimatoinList bare(mCore.get());
  ASSERT_EQ(Load(bare, "", {"fly"}), effect::kOk);
  bare.Play();
  EXPECT_EQ(bare.Load(2), 1);
  EXPECT_EQ(bare.GetCurrent(), -1);
  // The first wait may start from 0, unlike the later ones, which last at least T1.
  EXPECT_GE(bare.GetTimer(), 0.0f);
  EXPECT_LE(bare.GetTimer(), 2.0f);
  names = {L"left over"};
  bare.GetModelNames(names);
  EXPECT_TRUE(names.empty());

  o.Release(0);
  EXPECT_EQ(o.GetIdleModel(), nullptr);
  EXPECT_EQ(o.GetAnimation(0), nullptr);
  // Time must be able to pass after a release, with neither an idle model nor animations left.
  Run(o, 3);
  EXPECT_EQ(Frame([&] { o.Render(); }), 0u);
}

TEST_F(AnimList, AnAnimationThatDidNotLoadLeavesTheIdleModel) {
  CROModelAnimatoinList o(mCore.get());
  // No clip is called swim. The entry still counts, but its slot stays null.
  ASSERT_EQ(Load(o, kIdle, {"swim"}), effect::kOk);
  EXPECT_EQ(o.GetCount(), 1);
  EXPECT_EQ(o.GetAnimation(0), nullptr);
  // Longer than the longest wait of 2 s, so a choice falls due and finds the empty slot.
  Run(o, 5);
  EXPECT_EQ(o.GetCurrent(), -1);
  o.Play();
  EXPECT_EQ(o.GetCurrent(), -1);
  EXPECT_EQ(o.Load(2), 1);
  EXPECT_EQ(Frame([&] { o.Render(); }), 1u) << "the idle model";

  // A failed idle model is dropped; a failed registration is ignored.
  CROModelAnimatoinList lost(mCore.get());
  ASSERT_EQ(lost.Load(Props(R"(<Properties><Model NameModel="S_None"/><Anim Name="fly" File="nowhere.xml"/></Properties>)"),
                      L"scene.qvrm", 0, 0),
            effect::kOk);
  EXPECT_EQ(lost.GetIdleModel(), nullptr);
  // The file nowhere.xml cannot be read, yet fly is known from the first list's description, so
  // the animation loads.
  EXPECT_NE(lost.GetAnimation(0), nullptr) << "registered before";
  EXPECT_EQ(lost.Load(nullptr, L"scene.qvrm", 0, 0), effect::kFail);
}

TEST_F(AnimList, TheTableHoldsTen) {
  CROModelAnimatoinList o(mCore.get());
  // Two entries are too many, but the message checked below appears once, not once for each of
  // them.
  ASSERT_EQ(Load(o, kIdle, std::vector<std::string>(12, "flap")), effect::kOk);
  EXPECT_EQ(o.GetCount(), 10);
  EXPECT_EQ(Count("More than 10 Anim in a model animation list"), 1);
  const SRun run = Run(o, 30);
  for (int i : run.started) EXPECT_LT(i, 10);
}

}  // namespace
}  // namespace animtest

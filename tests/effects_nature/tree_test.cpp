// The tree in the wind: rest without forces, gusts under a fixed seed and their direction,
// a push that grows and ends, the spring back to rest, the tree of parts as the file gives
// it, and the animation-file rows of this family of effects.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "qvrcore/Random.h"
#include "GameHelpers.h"
#include "Levels/AnimFactory.h"
#include "NatureFixture.h"
#include "Objects/Derevo.h"
#include "Objects/EffectObject.h"

namespace fxnature {
namespace {

// Loads a tree of hinged parts from XML and checks how it is built, drawn and moved by wind and
// pushes. SetUp writes four models at different depths, and Make wraps the given elements in a
// file with a small damping value. The tests then step time and read each part's lean, angular
// speed and matrix, or the log for input that must be refused. A last test, which needs no scene,
// makes one object of each listed type through the animation table.
class Tree : public NatureFixture {
 protected:
  void SetUp() override {
    NatureFixture::SetUp();
    WriteModels("tree.qvrm", {Quad("Trunk", 0xFF000001u, {0, 10, -200}), Quad("Branch", 0xFF000002u, {20, 12, -150}),
                              Quad("Twig", 0xFF000003u, {-20, 11, -150}), Quad("Crown", 0xFF000004u, {25, 9, -120})});
  }
  std::unique_ptr<CDerevo> Make(const std::string& inner, const std::string& attributes = "KoefSopr=\"0.1\"") {
    auto tree = std::make_unique<CDerevo>(Core());
    EXPECT_EQ(tree->Load(PropsIn("Back_Moor_anim.xml", "<Properties " + attributes + ">" + inner + "</Properties>"),
                         L"tree.qvrm", 0, 0),
              effect::kOk);
    return tree;
  }
  // Trunk carries Branch, a missing part and Twig, and Branch carries Crown. Twig is also listed
  // below the missing part: that one must vanish while the sibling Twig stays, which tells a
  // dropped subtree from a dropped name.
  static constexpr const char* kParts =
      "<Korni><Koren NameModel=\"Trunk\" KoefUprugosti=\"0.5\">"
      "<Child NameModel=\"Branch\" KoefUprugosti=\"0.5\"><Child NameModel=\"Crown\"/></Child>"
      "<Child NameModel=\"Missing\"><Child NameModel=\"Twig\"/></Child>"
      "<Child NameModel=\"Twig\" KoefUprugosti=\"0.5\"/></Koren></Korni>";
};

// The sideways part of a part's up vector: 0 when it stands upright, with the sign giving the side
// it leans to.
float Lean(const SDerevoPart& p) { return p.mUp.x; }

TEST_F(Tree, TheTreeOfPartsAsTheFileGivesIt) {
  auto tree = Make(kParts);
  ASSERT_EQ(tree->GetRoots().size(), 1u);
  const SDerevoPart& trunk = tree->GetRoots()[0].mPart;
  ASSERT_EQ(trunk.mChildren.size(), 2u) << "a missing model drops its subtree, its siblings stay";
  EXPECT_EQ(trunk.mChildren[1].mName, L"Twig");
  EXPECT_EQ(Count("LoadDerevo. Load model file = tree.qvrm model = Missing"), 1);
  std::vector<std::wstring> names;
  tree->GetModelNames(names);
  // Names come parent first and each branch to its end, so Crown precedes Twig.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Trunk", L"Branch", L"Crown", L"Twig"}));
  EXPECT_NE(tree->FindPart(L"Crown"), nullptr);
  EXPECT_EQ(tree->FindPart(L"crown"), nullptr) << "names are compared with their case";
  // Drawn far to near: by the depth (Y) of each part.
  std::vector<std::wstring> order;
  for (const SDerevoPart* p : tree->GetRenderList()) order.push_back(p->mName);
  // The depths are Crown 9, Trunk 10, Twig 11 and Branch 12, and the smallest is drawn first.
  // Nesting plays no part: Crown is drawn before the branch that carries it.
  EXPECT_EQ(order, (std::vector<std::wstring>{L"Crown", L"Trunk", L"Twig", L"Branch"}));
  // At rest every part sits where its file places it.
  for (const char* n : {"Trunk", "Branch", "Crown", "Twig"}) {
    const std::wstring w(n, n + std::strlen(n));
    const qvrmath::Mat4<float> m = tree->GetPartMatrix(w);
    qvrmath::Mat4<float> stored;
    ASSERT_GE(Render()->GetMatrixTransform(stored, L"tree.qvrm", w.c_str()), 0);
    // Row 3 holds the translation, so this compares places only, not rotation.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(m(3, c), stored(3, c), 1e-4f) << n;
  }
  EXPECT_EQ(Draws(Draw([&] { tree->Render(); })), 4u);
}

TEST_F(Tree, WithoutWindOrPullOrPushNothingMoves) {
  // The second case has a wind element whose largest strength is below its smallest and which
  // names no direction. It must act like no wind at all, so the checks ask for exactly 0 and not
  // for something small.
  for (const char* wind : {"", "<Veter MinSila=\"1\" MaxSila=\"0\" MaxDTime=\"2\" MaxTimeSila=\"1\"/>"}) {
    SCOPED_TRACE(wind);
    auto tree = Make(std::string(kParts) + wind);
    Advance(*tree, 5.0f);
    for (const SDerevoPart* p : tree->GetRenderList()) {
      EXPECT_EQ(p->mOmega, 0.0f);
      EXPECT_EQ(Lean(*p), 0.0f);
    }
    EXPECT_EQ(tree->GetGustStrength(), 0.0f);
  }
}

TEST_F(Tree, GustsComeAtRandomUnderTheSeedAndBlowBackwardsByChance) {
  const std::string gusts =
      "<Veter MinDTime=\"1\" MaxDTime=\"3\" MinTimeSila=\"0.5\" MaxTimeSila=\"1\" MinSila=\"1\" MaxSila=\"2\" "
      "ValueReverse=\"%\"><Dir x=\"1\"/></Veter>";
  for (int reverse = 0; reverse < 2; ++reverse) {
    SCOPED_TRACE(reverse);
    std::string wind = gusts;
    // The % in the text stands for the chance of a reversed gust. 0 and 1 make the direction
    // certain, so its sign can be checked for every gust.
    wind.replace(wind.find('%'), 1, reverse ? "1" : "0");
    RandomSeed(5);
    auto tree = Make(std::string(kParts) + wind);
    tree->Update(0.05f, nullptr);  // the first update chooses a gust
    RandomSeed(5);
    // These draws repeat the first update's choice in its order: strength, duration, interval.
    // They match only if the load itself draws no random number, since the seed was set before it.
    const float strength = 1.0f + RandomUnit();
    const float duration = 0.5f + RandomUnit() * 0.5f;
    const float interval = 1.0f + RandomUnit() * 2.0f;
    EXPECT_FLOAT_EQ(tree->GetGustStrength(), reverse ? -strength : strength);
    EXPECT_FLOAT_EQ(tree->GetGustDuration(), duration);
    EXPECT_FLOAT_EQ(tree->GetGustInterval(), interval);
    int gustsSeen = 0;
    for (int i = 0; i < 400; ++i) {
      const float before = tree->GetGustInterval();
      tree->Update(0.05f, nullptr);
      // A new gust is recognised by its new interval. The loop covers 20 s, about six times the
      // longest interval of 3 s.
      if (tree->GetGustInterval() != before) ++gustsSeen;
      // Strength can be 0 when no gust blows, and 0 has no direction to check.
      if (tree->GetGustStrength() != 0.0f) {
        EXPECT_EQ(tree->GetGustStrength() < 0.0f, reverse == 1);
      }
    }
    EXPECT_GE(gustsSeen, 5);
    EXPECT_NE(Lean(tree->GetRoots()[0].mPart), 0.0f) << "the wind bends it";
  }
}

TEST_F(Tree, APushGrowsOverItsTimeThenEndsAndThePartSpringsBack) {
  auto tree = Make(kParts);
  ASSERT_EQ(tree->ApplyPartImpulse(L"nothing", {1, 0, 0}, 5, 2), nullptr);
  // The returned pointer leads to the part inside the tree, so later reads show its current state.
  // It is valid only while the tree lives.
  SDerevoPart* trunk = tree->ApplyPartImpulse(L"Trunk", {1, 0, 0}, 5, 2);
  ASSERT_NE(trunk, nullptr);
  float lastLean = 0;
  // 2 s are 40 frames of 0.05 s. Rounding could end the push a frame early or late around the
  // 40th, so the loop checks 39 frames and the two updates after it go clearly past the end.
  for (int i = 0; i < 39; ++i) {
    tree->Update(0.05f, nullptr);
    EXPECT_GT(trunk->mImpulseStrength, 0.0f) << "pushing for 2 s, frame " << i;
  }
  tree->Update(0.05f, nullptr);
  tree->Update(0.05f, nullptr);
  EXPECT_EQ(trunk->mImpulseStrength, 0.0f) << "then it stops at once";
  lastLean = Lean(*trunk);
  EXPECT_GT(std::fabs(lastLean), 0.01f) << "the push bent the trunk";
  const SDerevoPart& branch = trunk->mChildren[0];
  EXPECT_NE(Lean(branch), 0.0f) << "the branch swings on the swinging trunk";
  // Under its spring and damping it comes back to rest.
  Advance(*tree, 30.0f);
  // The limit is relative, 1% of the lean at the end of the push, so it holds whatever angle the
  // push reached.
  EXPECT_LT(std::fabs(Lean(*trunk)), 0.01f * std::fabs(lastLean));
  EXPECT_LT(std::fabs(trunk->mOmega), 1e-3f);
  const qvrmath::Mat4<float> m = tree->GetPartMatrix(L"Trunk");
  EXPECT_NEAR(m(0, 0), 1.0f, 1e-3f);
}

TEST_F(Tree, HostileFilesAreLoggedNotFollowed) {
  std::string deep = "<Korni><Koren NameModel=\"Trunk\">";
  // 40 nested parts against a limit of 32. The trunk is not counted, so 1 + 32 = 33 parts remain,
  // and the message comes once because everything below the first refused part is dropped with it.
  for (int i = 0; i < 40; ++i) deep += "<Child NameModel=\"Twig\">";
  for (int i = 0; i < 40; ++i) deep += "</Child>";
  // Two more roots follow, one without a name and one with an unknown model. Each is logged and
  // skipped, and the parts already loaded stay.
  deep += "</Koren><Koren/><Koren NameModel=\"Nowhere\"/></Korni>";
  auto tree = Make(deep, "KoefSopr=\"1e38\"");
  EXPECT_EQ(Count("nested deeper than 32 in Back_Moor_anim.xml"), 1);
  EXPECT_EQ(Count("No find attribute  NameModel"), 1);
  EXPECT_EQ(Count("LoadDerevo. Load koren transform file = tree.qvrm model = Nowhere"), 1);
  EXPECT_EQ(Count("KoefSopr = "), 1);
  EXPECT_EQ(tree->GetRenderList().size(), 33u) << "the trunk and 32 twigs";
  // A second of motion with the huge damping value must simply run through; no result is checked.
  Advance(*tree, 1.0f);
  auto noCore = std::make_unique<CDerevo>(nullptr);
  EXPECT_EQ(noCore->Load(Props("<Properties/>"), L"tree.qvrm", 0, 0), effect::kFail);
  EXPECT_EQ(Make("")->GetRenderList().size(), 0u) << "no parts: it loads and draws nothing";
}

// This runs without the fixture and passes a null core, so the constructors of these types must
// not use the core.
TEST(NatureRows, EveryTypeOfTheFamilyMakesItsObject) {
  for (const wchar_t* type : {L"LISTOPAD", L"PLAVAET", L"KACHANIE", L"LUCHI", L"MOLNIA", L"OTRAGENIE", L"DEREVO",
                              L"MOLNII_ELEKTR", L"STRUYA"}) {
    const SAnimType* t = FindAnimType(type);
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->mMake, nullptr);
    qvrgame::CBaseObject* made = t->mMake(nullptr);
    EXPECT_NE(made, nullptr);
    if (t->mModelNames) {
      // A row that says its type lists models must make an object with that interface; the cast
      // gives null otherwise.
      EXPECT_NE(dynamic_cast<IModelNameLister*>(made), nullptr) << "names the models it draws";
    }
    // The maker hands over ownership, so the test deletes the object, through its base class.
    delete made;
  }
}

}  // namespace
}  // namespace fxnature

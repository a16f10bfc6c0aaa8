// Leaf fall: the two velocities, where leaves enter and how long they live, their swing,
// the model list and its failures, and the bound on the number of leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "qvrgame/StaticObject3D.h"
#include "NatureFixture.h"
#include "Objects/EffectObject.h"
#include "Objects/ROListopad.h"

namespace fxnature {
namespace {

// Fixture with twelve leaf models, two more than the effect reads from its list. Make loads a fall
// from attribute text; as leaves start at random, the tests check bounds and counts, or read a
// leaf's own values back and recompute its place from them.
class LeafFall : public NatureFixture {
 protected:
  void SetUp() override {
    NatureFixture::SetUp();
    std::vector<std::string> models;
    for (int i = 1; i <= 12; ++i) models.push_back(Quad("Leaf" + std::to_string(i), 0xFF000000u + i));
    WriteModels("leaves.qvrm", models);
  }
  // A test of a failing load passes the result it expects. The document is given a file name
  // because out-of-range messages quote it.
  std::unique_ptr<CROListopad> Make(const std::string& attributes, long expected = effect::kOk) {
    auto fall = std::make_unique<CROListopad>(Core());
    EXPECT_EQ(fall->Load(PropsIn("Back_Moor_anim.xml", "<Properties " + attributes + "/>"), L"leaves.qvrm", 0, 0),
              expected);
    return fall;
  }
};

TEST_F(LeafFall, WithTheDefaultsLeavesFallFromTheTopAndTheSides) {
  auto fall = Make("M1=\"Leaf1\" M2=\"Leaf2\"");
  ASSERT_EQ(fall->GetLeafCount(), 100);
  // (0, 0, -100) turned half a radian each way.
  EXPECT_NEAR(fall->GetVelocityA().x, -100.0f * std::sin(0.5f), 1e-3f);
  // The two velocities mirror each other about the fall line: x is -47.9 and 47.9, z is -87.8 for
  // both.
  EXPECT_NEAR(fall->GetVelocityB().x, 100.0f * std::sin(0.5f), 1e-3f);
  EXPECT_NEAR(fall->GetVelocityA().z, -100.0f * std::cos(0.5f), 1e-3f);
  int top = 0, sides = 0, started = 0;
  for (int i = 0; i < fall->GetLeafCount(); ++i) {
    const CROListopad::SLeaf& leaf = fall->GetLeaf(i);
    EXPECT_LT(leaf.mVelocity.z, 0.0f);
    // The lifetime is the height to cross over the leaf's own speed down: at 87.8 a second, about
    // 9.9 s.
    EXPECT_NEAR(leaf.mLifetime, 868.0f / std::fabs(leaf.mVelocity.z), 1e-2f) << "(2 x 50 + 768) / |vz|";
    EXPECT_GE(leaf.mScale, 0.7f);
    EXPECT_LE(leaf.mScale, 1.0f);
    // Exact comparison works because the edges, 534 up and 562 to a side, are whole numbers that a
    // float holds exactly.
    if (leaf.mStart.z == 50.0f + 384.0f + 100.0f) ++top;
    if (std::fabs(leaf.mStart.x) == 562.0f) ++sides;
    if (leaf.mTime > 0.0f) ++started;
    EXPECT_TRUE(leaf.mModel == fall->GetLeaf(0).mModel || leaf.mModel != nullptr);
  }
  EXPECT_GT(top, 50) << "most enter along the top";
  EXPECT_GT(sides, 0) << "some from a side";
  EXPECT_EQ(top + sides, 100);
  EXPECT_GT(started, 90) << "the screen is full from the first frame";

  // A leaf that has crossed starts again at an edge.
  const float life = fall->GetLeaf(0).mLifetime - fall->GetLeaf(0).mTime;
  Advance(*fall, life + 0.1f);
  EXPECT_LT(fall->GetLeaf(0).mTime, 0.2f);
  uint32_t crossing = 0;
  // A leaf is crossing while its time is below its lifetime. Others may be between two crossings
  // at this moment, hence a bound of 95 and not all 100.
  for (int i = 0; i < fall->GetLeafCount(); ++i) crossing += fall->GetLeaf(i).mTime < fall->GetLeaf(i).mLifetime;
  EXPECT_GT(crossing, 95u);
  const auto& frame = Draw([&] { fall->Render(); });
  EXPECT_EQ(Draws(frame), crossing) << "every leaf crossing is drawn";
}

TEST_F(LeafFall, ALeafSwingsOnItsRadiusAsItCrosses) {
  // Zero for dAngle, AddR and AddScale takes the spread out of direction, radius and scale. The
  // rate, turn and swing still belong to the leaf, so the expected values below read them from it.
  auto fall = Make("M1=\"Leaf1\" Num=\"1\" vx=\"0\" vy=\"-50\" dAngle=\"0\" R=\"20\" AddR=\"0\" Scale=\"1\" AddScale=\"0\"");
  // A copy, because Update changes the leaf in place and the time before the step is needed.
  const CROListopad::SLeaf start = fall->GetLeaf(0);
  fall->Update(0.1f, nullptr);
  const CROListopad::SLeaf& leaf = fall->GetLeaf(0);
  const float t = start.mTime + 0.1f;
  // One sine, between -1 and 1, drives both the leaf's turn and its swing, so the two stay in
  // step.
  const float s = std::sin(t * leaf.mRate);
  EXPECT_NEAR(leaf.mAngle, s * leaf.mTurn, 1e-4f);
  // The leaf hangs like a pendulum of radius 20 from a point falling at 50 a second. At a swing
  // angle of 0.5 it is 9.6 to the side and, in the next check, 2.4 higher.
  EXPECT_NEAR(leaf.mPosition.x, leaf.mStart.x + 20.0f * std::sin(s * leaf.mSwing), 1e-2f);
  EXPECT_NEAR(leaf.mPosition.z, leaf.mStart.z - 50.0f * t + 20.0f * (1.0f - std::cos(s * leaf.mSwing)), 1e-2f);
  EXPECT_FLOAT_EQ(leaf.mRadius, 20.0f);
  fall->Render();
  EXPECT_FLOAT_EQ(leaf.mModel->GetScale().x, 0.5f) << "drawn at half its scale";
}

// Leaves of a model turned about Y are drawn through the model's own place, the others
// through their own matrices; either way every leaf crossing is drawn and each model is left
// placed as its last leaf drawn.
TEST_F(LeafFall, EachModelIsLeftWhereItsLastLeafWasDrawn) {
  auto fall = Make("M1=\"Leaf1\" M2=\"Leaf2\" M3=\"Leaf3\" Num=\"40\" Rot3D=\"0.6\"");
  qvrgame::CStaticObject3D* turned = fall->GetLeaf(0).mModel;
  // Turning one model about Y sends its leaves through the model's own placing; the models left
  // unturned take the direct matrix.
  turned->SetDirection3D({1, 0, 1});
  Advance(*fall, 0.5f);
  uint32_t crossing = 0;
  for (int i = 0; i < fall->GetLeafCount(); ++i) crossing += fall->GetLeaf(i).mTime < fall->GetLeaf(i).mLifetime;
  EXPECT_EQ(Draws(Draw([&] { fall->Render(); })), crossing);
  int checked = 0;
  // Leaves share three models, and a model keeps only the placing of the leaf drawn last with it.
  // Going from the end, a leaf is compared only when no later crossing leaf uses the same model.
  for (int i = fall->GetLeafCount() - 1; i >= 0; --i) {
    const CROListopad::SLeaf& leaf = fall->GetLeaf(i);
    if (!(leaf.mTime < leaf.mLifetime)) continue;
    bool later = false;  // a later leaf drawn with the same model
    for (int j = i + 1; j < fall->GetLeafCount(); ++j)
      later = later || (fall->GetLeaf(j).mModel == leaf.mModel && fall->GetLeaf(j).mTime < fall->GetLeaf(j).mLifetime);
    if (later) continue;
    SCOPED_TRACE(i);
    ++checked;
    EXPECT_FLOAT_EQ(leaf.mModel->GetScale().x, leaf.mScale / 2.0f);
    EXPECT_FLOAT_EQ(leaf.mModel->GetPosition3D().x, fall->GetPosition3D().x + leaf.mPosition.x);
    const qvrmath::Mat4<float> orientation = CROListopad::Orientation(leaf.mAngle, 0.6f);
    // memcmp compares bits, so it also tells -0 from 0, which == would not.
    EXPECT_EQ(std::memcmp(leaf.mModel->GetLocationMatrix3D().m, orientation.m, sizeof orientation.m), 0);
    // LeafMatrix knows nothing of the model's own direction, so its result cannot match a model
    // turned by hand.
    if (leaf.mModel == turned) continue;
    qvrmath::Mat4<float> made;
    // A null parent stands for the identity.
    ASSERT_TRUE(CROListopad::LeafMatrix(leaf.mAngle, 0.6f, leaf.mScale / 2.0f, leaf.mModel->GetPosition3D(), nullptr, made));
    EXPECT_EQ(std::memcmp(made.m, leaf.mModel->GetTempMatrix().m, sizeof made.m), 0);
  }
  EXPECT_EQ(checked, 3) << "one last leaf for each model";
}

TEST_F(LeafFall, TheModelListAndItsFailures) {
  // All twelve models exist in the file, so a count of 10 comes from the limit on the list and not
  // from a failed load.
  std::string twelve;
  for (int i = 1; i <= 12; ++i) twelve += "M" + std::to_string(i) + "=\"Leaf" + std::to_string(i) + "\" ";
  EXPECT_EQ(Make(twelve)->GetModelCount(), 10) << "M11 and M12 are not read";
  // Reading ends at the first number absent, so M4 is ignored although Leaf4 exists.
  EXPECT_EQ(Make("M1=\"Leaf1\" M2=\"Leaf2\" M4=\"Leaf4\"")->GetModelCount(), 2) << "the list stops at M3";
  // A named model that does not load fails the whole load, unlike a gap in the numbers. The list
  // keeps Leaf1, loaded before it, and M3 is not reached.
  auto failed = Make("M1=\"Leaf1\" M2=\"Nothing\" M3=\"Leaf3\"", effect::kFail);
  EXPECT_EQ(Count("ROListopad failed load model Nothing"), 1);
  EXPECT_EQ(failed->GetModelCount(), 1);
  auto none = Make("Num=\"5\"");
  EXPECT_EQ(none->GetLeafCount(), 0) << "no model, no leaves";
  Advance(*none, 1.0f);
  EXPECT_EQ(Draws(Draw([&] { none->Render(); })), 0u);
  auto fall = std::make_unique<CROListopad>(Core());
  EXPECT_EQ(fall->Load(Props("<Properties M1=\"Leaf1\"/>"), L"", 0, 0), effect::kFail) << "no model file";
}

TEST_F(LeafFall, TheNumberOfLeavesIsBounded) {
  // Each case gives the number asked for, the leaves made and the messages logged. 0 and 2000 are
  // the ends of the range and pass silently; -7 is cut to 0 and 999999999 to kMaxLeaves, with one
  // message each.
  struct Case {
    const char* num;
    int leaves;
    int logged;
  } cases[] = {{"0", 0, 0}, {"-7", 0, 1}, {"2000", 2000, 0}, {"999999999", CROListopad::kMaxLeaves, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.num);
    // The log gathers messages from the earlier cases too, so only the increase is compared.
    const int before = Count("out of range");
    auto fall = Make(std::string("M1=\"Leaf1\" Num=\"") + c.num + "\"");
    EXPECT_EQ(fall->GetLeafCount(), c.leaves);
    EXPECT_EQ(Count("out of range"), before + c.logged);
  }
  EXPECT_GE(Count("Num = 999999999 out of range 0..2000 in Back_Moor_anim.xml"), 1) << "names the file";
  // A leaf with no speed never crosses and never hangs.
  auto still = Make("M1=\"Leaf1\" Num=\"3\" vx=\"0\" vy=\"0\"");
  Advance(*still, 2.0f);
  EXPECT_EQ(Draws(Draw([&] { still->Render(); })), 3u);
}

// A leaf's matrix made from the products that are not zero by construction is the one its
// model makes with the general products, bit for bit (zeros' signs too), over orientations
// from the leaf's own turn and tilt, positions with negative and signed zero parts and
// parents that are and are not the identity; a value not finite is left to the model.
TEST(LeafMatrix, IsTheModelsOwnBitForBit) {
  // Two parents: one scales X and Z by 1.5 and moves, the other equals the identity by value but
  // holds a -0. Taking the second for a plain identity could change the sign of a zero in the
  // result.
  qvrmath::Mat4<float> zoom = qvrmath::Mat4Identity<float>(), signedZero = qvrmath::Mat4Identity<float>();
  zoom(0, 0) = zoom(2, 2) = 1.5f, zoom(3, 0) = -40, zoom(3, 2) = 12;
  signedZero(1, 0) = -0.0f;
  // Signed zeros matter because -0 + 0 is 0 while -0 + -0 is -0, so leaving out a product that is
  // zero can change the sign of a sum.
  const struct {
    const char* name;
    float angle, rot3D, scale;
    qvrmath::Vec3<float> position;
    const qvrmath::Mat4<float>* parent;
  } cases[] = {
      {"unturned (a -0 in the orientation)", 0.0f, 0.0f, 0.35f, {10, 0, -20}, nullptr},
      {"turned by -0", -0.0f, 0.0f, 0.35f, {10, 0, -20}, nullptr},
      {"turned", 0.6f, 0.0f, 0.5f, {-300.25f, 7, 412}, nullptr},
      {"turned back", -1.2f, 0.0f, 0.42f, {0, 0, 0}, nullptr},
      {"a quarter turn", 1.5707964f, 0.0f, 0.5f, {-0.0f, -0.0f, 3}, nullptr},
      {"tilted", 0.8f, 0.7f, 0.45f, {5, -0.0f, -5}, nullptr},
      {"tilted back", -0.8f, -1.7f, 0.45f, {5, -0.0f, -5}, nullptr},
      {"a large scale and place", 0.3f, 0.0f, 1e30f, {1e30f, -1e30f, 0}, nullptr},
      {"under a zoom", -0.3f, 0.4f, 0.5f, {120, 2, -64}, &zoom},
      {"under a parent with a -0", 0.0f, 0.0f, 0.5f, {-0.0f, 1, 0}, &signedZero},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The model is never drawn, so it needs no core; it only builds the reference matrix from the
    // same turn, scale, place and parent.
    qvrgame::CStaticObject3D model(nullptr);
    model.SetLocationMatrix3D(CROListopad::Orientation(c.angle, c.rot3D));
    model.SetScale(c.scale, c.scale, c.scale);
    model.SetPosition3D(c.position);
    model.SetWorldMatrix3D(c.parent ? *c.parent : qvrmath::Mat4Identity<float>());
    qvrmath::Mat4<float> made;
    ASSERT_TRUE(CROListopad::LeafMatrix(c.angle, c.rot3D, c.scale, c.position, c.parent, made));
    EXPECT_EQ(std::memcmp(made.m, model.GetTempMatrix().m, sizeof made.m), 0);
  }
  qvrmath::Mat4<float> out;
  // Zero times infinity is NaN, so products left out as zero would hide it from the result.
  // LeafMatrix returns false instead, and the caller must then place the leaf through its model.
  EXPECT_FALSE(CROListopad::LeafMatrix(0.5f, 0, INFINITY, {0, 0, 0}, &zoom, out));
  EXPECT_FALSE(CROListopad::LeafMatrix(0.5f, 0, 0.5f, {NAN, 0, 0}, &zoom, out));
  EXPECT_FALSE(CROListopad::LeafMatrix(INFINITY, 0, 0.5f, {0, 0, 0}, nullptr, out)) << "no turn to make";
  EXPECT_FALSE(CROListopad::LeafMatrix(0.5f, INFINITY, 0.5f, {0, 0, 0}, nullptr, out)) << "no tilt to make";
}

}  // namespace
}  // namespace fxnature

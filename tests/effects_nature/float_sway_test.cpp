// Floating and swaying models: the bob on X and Z and the sway about Y over time, the
// properties that set them, the swing taken from a model's name, and where the model is
// drawn.
#include <gtest/gtest.h>

#include <cmath>

#include "qvrgame/StaticObject3D.h"
#include "NatureFixture.h"
#include "Objects/EffectObject.h"
#include "Objects/ROPlavaet.h"
#include "Objects/ROSimpleDerevo.h"

namespace fxnature {
namespace {

class FloatSway : public NatureFixture {
 protected:
  void SetUp() override {
    NatureFixture::SetUp();
    WriteModels("moor.qvrm", {Quad("Boat", 0xFF0000FFu, {30, 5, -40}), Quad("Sign_Swing_5", 0xFF00FF00u, {-100, 5, 60}),
                              Quad("Sign_Board", 0xFFFF0000u)});
  }
  template <class T>
  std::unique_ptr<T> Make(const std::string& xml) {
    auto object = std::make_unique<T>(Core());
    EXPECT_EQ(object->Load(Props(xml), L"moor.qvrm", 0, 0), effect::kOk);
    return object;
  }
};

TEST_F(FloatSway, AFloatingModelBobsOnXAndZOutOfStep) {
  auto boat = Make<CROPlavaet>(
      "<Properties NameModel=\"Boat\"><PropertiesX dAlpha=\"0\"/><PropertiesZ dAlpha=\"0\"/></Properties>");
  EXPECT_FLOAT_EQ(boat->GetAmplitude().x, 4.0f);
  EXPECT_FLOAT_EQ(boat->GetAmplitude().z, 1.0f);
  for (float t : {1.0f, 2.5f, 7.0f}) {
    SCOPED_TRACE(t);
    auto b = Make<CROPlavaet>(
        "<Properties NameModel=\"Boat\"><PropertiesX dAlpha=\"0\"/><PropertiesZ dAlpha=\"0\"/></Properties>");
    Advance(*b, t);
    EXPECT_NEAR(b->GetOffset().x, 4.0f * std::sin(0.5f * t), 1e-4f);
    EXPECT_EQ(b->GetOffset().y, 0.0f);
    EXPECT_NEAR(b->GetOffset().z, std::sin(0.7f * t), 1e-4f);
    // The effect sits where the file places the model; the model bobs about it.
    const qvrmath::Mat4<float>& m = b->GetModel()->GetTempMatrix();
    EXPECT_NEAR(m(3, 0), 30.0f + b->GetOffset().x, 1e-4f);
    EXPECT_NEAR(m(3, 2), -40.0f + b->GetOffset().z, 1e-4f);
  }
  Advance(*boat, 4.0f * 3.1415927f);  // one whole period on X (12.6 s)
  EXPECT_NEAR(boat->GetOffset().x, 0.0f, 1e-3f);
  const auto& frame = Draw([&] { boat->Render(); });
  EXPECT_EQ(Draws(frame), 1u);
}

TEST_F(FloatSway, TheAxisPropertiesSetAmplitudeFrequencyAndPhase) {
  auto b = Make<CROPlavaet>(
      "<Properties NameModel=\"Boat\"><PropertiesX Amplituda=\"2\" Chastota=\"1\" dAlpha=\"0.5\"/>"
      "<PropertiesZ dAlpha=\"0.25\"/></Properties>");
  EXPECT_FLOAT_EQ(b->GetAmplitude().x, 2.0f);
  EXPECT_FLOAT_EQ(b->GetFrequency().x, 1.0f);
  EXPECT_FLOAT_EQ(b->GetPhase().x, 0.5f);
  EXPECT_FLOAT_EQ(b->GetFrequency().z, 0.7f) << "dAlpha without Chastota keeps the frequency";
  EXPECT_FLOAT_EQ(b->GetPhase().z, 0.25f);
  // Without dAlpha the phase falls somewhere in one period of the frequency.
  auto r = Make<CROPlavaet>("<Properties NameModel=\"Boat\"><PropertiesX Chastota=\"2\"/></Properties>");
  EXPECT_GE(r->GetPhase().x, 0.0f);
  EXPECT_LE(r->GetPhase().x, 2.0f * 3.1415927f / 2.0f);
  // Without a model it still bobs, and draws nothing.
  auto none = Make<CROPlavaet>("<Properties NameModel=\"Missing\"/>");
  EXPECT_EQ(none->GetModel(), nullptr);
  Advance(*none, 1.0f);
  EXPECT_EQ(Draws(Draw([&] { none->Render(); })), 0u);
}

TEST_F(FloatSway, ASwayingModelTurnsBySineAndTakesItsSwingFromItsName) {
  struct Case {
    const char* xml;
    float degrees;
  } cases[] = {
      {"<Properties NameModel=\"Sign_Swing_5\" dAlpha=\"0\"/>", 5.0f},
      {"<Properties NameModel=\"Sign_Board\" dAlpha=\"0\"/>", 1.0f},  // two parts: the default
      {"<Properties NameModel=\"Sign_Swing_5\" Amplituda=\"12\" dAlpha=\"0\"/>", 12.0f},
      {"<Properties NameModel=\"Sign_Board\" Amplituda=\"9999\" dAlpha=\"0\"/>", 360.0f},  // cut
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    auto sign = Make<CROSimpleDerevo>(c.xml);
    EXPECT_NEAR(sign->GetAmplitude(), c.degrees * 3.1415927f / 180.0f, 1e-6f);
    Advance(*sign, 0.5f);
    EXPECT_NEAR(sign->GetSway(), std::sin(2.0f * 0.5f) * sign->GetAmplitude(), 1e-5f);
    EXPECT_NEAR(sign->GetModel()->GetAngleY(), sign->GetSway(), 1e-5f) << "the model turns by the sway";
    Advance(*sign, 0.5f);
    EXPECT_NEAR(sign->GetModel()->GetAngleY(), std::sin(2.0f) * sign->GetAmplitude(), 1e-5f)
        << "from its base direction each time, not added up";
  }
  EXPECT_EQ(Count("Amplituda = 9999 out of range"), 1);
  auto sign = Make<CROSimpleDerevo>("<Properties NameModel=\"Sign_Swing_5\"/>");
  std::vector<std::wstring> names{L"old"};
  sign->GetModelNames(names);
  EXPECT_EQ(names, std::vector<std::wstring>{L"Sign_Swing_5"});
  const qvrmath::Mat4<float>& m = sign->GetModel()->GetTempMatrix();
  EXPECT_FLOAT_EQ(m(3, 0), -100.0f) << "turns about its own place";
  EXPECT_FLOAT_EQ(m(3, 2), 60.0f);
}

}  // namespace
}  // namespace fxnature

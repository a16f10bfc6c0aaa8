// The morph pair: its two models taken out of the scene's drawing, the first model's place
// answered for the panel's effect, start and reset, and what a failed model leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvrcore/Texture.h"
#include "qvrgame/StaticObject3D.h"
#include "FramesFixture.h"
#include "GameHelpers.h"
#include "Objects/EffectObject.h"
#include "Objects/Morfing.h"

namespace framestest {
namespace {

using Vec = qvrmath::Vec3<float>;
using MorfingTest = FramesFixture;

// A negative result from GetTexture and a texture that is present but not loaded both count as
// false. The model is dereferenced without a check, so a caller must pass one that was found by
// Load.
bool TextureLoaded(qvrgame::CStaticObject3D* model) {
  qvrcore::CTexture t;
  return model->GetMesh()->GetTexture(0, 0, &t) >= 0 && t.IsLoaded();
}

TEST_F(MorfingTest, BothModelsNamedPlacedAndNeverDrawn) {
  CMorfing m(mCore.get());
  ASSERT_EQ(m.Load(Xml("<Properties NameModel=\"Far\" NameModel2=\"F02\"/>"), L"frames.qvrm", 0, 0), effect::kOk);
  // The stale entry shows that GetModelNames replaces the list it is given instead of adding to
  // it.
  std::vector<std::wstring> names = {L"stale"};
  m.GetModelNames(names);
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Far", L"F02"}));
  EXPECT_EQ(m.GetModelPosition(), Vec(300, 7, -40)) << "where the first model is";
  EXPECT_EQ(m.GetPosition3D(), Vec(300, 7, -40)) << "the object takes the first model's place";
  EXPECT_EQ(m.GetModel2()->GetPosition3D(), Vec(10, 5, 20));

  m.SetAlpha(.25f);
  EXPECT_FLOAT_EQ(m.GetAlpha(), .25f);
  m.Update(1, nullptr);
  Frame([&] { EXPECT_EQ(m.Render(), 0); });
  EXPECT_EQ(mDevice->LastFrame().BatchCount(), 0u) << "the morph draws neither model";

  m.SetRender2D(1);
  EXPECT_EQ(m.GetModel1()->GetRender2D(), 1);
  EXPECT_EQ(m.GetModel2()->GetRender2D(), 1);

  // Only entry (3, 2) differs from the identity. Both models must end with exactly 40 there,
  // although they stand at different places, so UpdateTempMatrix hands them the object's world
  // matrix as it is.
  qvrmath::Mat4<float> shift = qvrmath::Mat4Identity<float>();
  shift(3, 2) = 40;
  m.SetWorldMatrix3D(shift);
  m.UpdateTempMatrix();
  EXPECT_EQ(m.GetModel1()->GetWorldMatrix3D()(3, 2), 40.0f);
  EXPECT_EQ(m.GetModel2()->GetWorldMatrix3D()(3, 2), 40.0f);
}

TEST_F(MorfingTest, StartIsResetByThePlacementReload) {
  CMorfing m(mCore.get());
  // Only the first model is named, so start, update and reset are also exercised with no second
  // model.
  m.Load(Xml("<Properties NameModel=\"Far\"/>"), L"frames.qvrm", 0, 0);
  EXPECT_EQ(m.IsStarted(), 0);
  m.Start();
  EXPECT_EQ(m.IsStarted(), 1);
  // The start time is 0 right after Start and still 0 after an Update by 2, so only IsStarted
  // tells a started morph from an idle one.
  EXPECT_EQ(m.GetStartTime(), 0.0f);
  m.Update(2, nullptr);
  EXPECT_EQ(m.IsStarted(), 1) << "nothing changes over time";
  EXPECT_EQ(m.GetStartTime(), 0.0f);
  m.LoadTransformForMesh();
  EXPECT_EQ(m.IsStarted(), 0);
  EXPECT_EQ(m.GetModelPosition(), Vec(300, 7, -40));
}

TEST_F(MorfingTest, ModelFilesKeysAndMissingModels) {
  // Stone is written to other.qvrm while Load is given frames.qvrm, so the cases that find it show
  // that FileModel and FileModel2 each replace the default file for their own model only.
  Write("other.qvrm", "<Models>" + TriangleModel("Stone", -5, 0, 6, "FF00FF00") + "</Models>");
  struct SCase {
    const char* props;
    std::vector<std::wstring> names;
    Vec position;
  };
  // An absent model is skipped in the name list, so an index does not tell which model it is: in
  // the third row F01 is entry 0 but is the second model. The position comes from the first model
  // alone and is zero without one, even when the second has loaded.
  const SCase cases[] = {
      {"<Properties NameModel=\"Stone\" FileModel=\"other.qvrm\" NameModel2=\"F01\"/>", {L"Stone", L"F01"}, {-5, 0, 6}},
      {"<Properties NameModel=\"Far\" NameModel2=\"Stone\" FileModel2=\"other.qvrm\"/>", {L"Far", L"Stone"}, {300, 7, -40}},
      {"<Properties NameModel2=\"F01\"/>", {L"F01"}, {0, 0, 0}},
      {"<Properties NameModel=\"Nothing\" NameModel2=\"F01\"/>", {L"F01"}, {0, 0, 0}},
      {"<Properties/>", {}, {0, 0, 0}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.props);
    CMorfing m(mCore.get());
    EXPECT_EQ(m.Load(Xml(c.props), L"frames.qvrm", 0, 0), effect::kOk) << "a model that fails leaves the object";
    std::vector<std::wstring> names;
    m.GetModelNames(names);
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(m.GetModelPosition(), c.position);
    // Level 1 reports success in every row, including the one with no models at all.
    EXPECT_EQ(m.Load(1), 1);
    EXPECT_EQ(m.UnLoad(1), 1);
  }
  EXPECT_EQ(Count("Nothing"), 1) << "the missing model is logged";

  // A null element is a failure, unlike the empty Properties element above, which loads with kOk.
  CMorfing none(mCore.get());
  EXPECT_EQ(none.Load(nullptr, L"frames.qvrm", 0, 0), effect::kFail);
  EXPECT_EQ(Count("Null xml element."), 1);
}

TEST_F(MorfingTest, MorphTimeIsDrawnBetweenItsKeys) {
  RandomSeed(7);
  for (int i = 0; i < 20; ++i) {
    CMorfing m(mCore.get());
    // The keys are written as t1 and T2, and both are read, so the case of the letter does not
    // matter here. Each pass makes a new object, so the range is checked on twenty separate loads.
    m.Load(Xml("<Properties t1=\"2\" T2=\"3\"/>"), L"frames.qvrm", 0, 0);
    EXPECT_EQ(m.GetT1(), 2.0f);
    EXPECT_EQ(m.GetT2(), 3.0f);
    EXPECT_GE(m.GetMorphTime(), 2.0f);
    EXPECT_LE(m.GetMorphTime(), 3.0f);
  }
  // Before any Load the bounds are 5 and 7, and the morph time is the upper bound itself.
  CMorfing d(mCore.get());
  EXPECT_EQ(d.GetT1(), 5.0f);
  EXPECT_EQ(d.GetT2(), 7.0f);
  EXPECT_EQ(d.GetMorphTime(), 7.0f);
}

TEST_F(MorfingTest, ResourcesReloadOnlyTheFirstModel) {
  // Each model gets a texture file of its own, so loading one cannot make the other look loaded.
  Write("tex.qvrm", "<Models>" + TriangleModel("A", 0, 0, 0, "FFFFFFFF", "a.tga") +
                        TriangleModel("B", 0, 0, 0, "FFFFFFFF", "b.tga") + "</Models>");
  Write("a.tga", Tga(2, 2, 0xFF102030));
  Write("b.tga", Tga(2, 2, 0xFF405060));
  CMorfing m(mCore.get());
  m.Load(Xml("<Properties NameModel=\"A\" NameModel2=\"B\"/>"), L"tex.qvrm", 0, 0);
  ASSERT_TRUE(m.GetModel1() && m.GetModel2());
  EXPECT_EQ(m.Load(2), 1);
  EXPECT_TRUE(TextureLoaded(m.GetModel1()));
  EXPECT_FALSE(TextureLoaded(m.GetModel2())) << "only the first model is reloaded";
  m.UnLoad(2);
  EXPECT_FALSE(TextureLoaded(m.GetModel1()));

  CMorfing second(mCore.get());
  second.Load(Xml("<Properties NameModel2=\"B\"/>"), L"tex.qvrm", 0, 0);
  second.Load(2);
  EXPECT_TRUE(TextureLoaded(second.GetModel2())) << "without a first model the second is";

  // A second load that names the first model again replaces it.
  m.Load(Xml("<Properties NameModel=\"B\"/>"), L"tex.qvrm", 0, 0);
  // The new element names no second model, so the B from the earlier load stays and the list holds
  // B twice.
  std::vector<std::wstring> names;
  m.GetModelNames(names);
  EXPECT_EQ(names, (std::vector<std::wstring>{L"B", L"B"}));
  // Release drops both models, which leaves the same empty list and zero position as an object
  // that found none.
  m.Release(0);
  m.GetModelNames(names);
  EXPECT_TRUE(names.empty());
  EXPECT_EQ(m.GetModelPosition(), Vec(0, 0, 0));
}

}  // namespace
}  // namespace framestest

// A static object's name and model file: named as its first model unless given a name,
// keeping that name when the model goes or another one comes, and answering the model
// file as the caller named it.
#include <gtest/gtest.h>

#include <string>

#include "Engine/qvrgame/StaticObject3D.h"
#include "RenderFixture.h"

namespace rendertest {
namespace {

using StaticObjectNames = RenderFixture;

TEST_F(StaticObjectNames, NamedAsTheFirstModelUntilNamedOtherwise) {
  CopyData("scene.qvrm");
  qvrgame::CStaticObject3D o(mCore.get());
  EXPECT_STREQ(o.GetName(), L"");
  ASSERT_NE(o.LoadModel(L"scene.qvrm", L"back", 8, 0), 0);
  EXPECT_STREQ(o.GetName(), L"back");
  ASSERT_NE(o.LoadModel(L"scene.qvrm", L"lamp", 8, 0), 0);
  EXPECT_STREQ(o.GetName(), L"back") << "the first model's name stays";
  EXPECT_EQ(o.LoadModel(L"scene.qvrm", L"nothing", 8, 0), 0);
  EXPECT_STREQ(o.GetName(), L"back");
  o.Release(0);
  EXPECT_STREQ(o.GetName(), L"back") << "kept when the model is let go";
  o.SetName(L"S_Card");
  ASSERT_NE(o.LoadModel(L"scene.qvrm", L"lamp", 8, 0), 0);
  EXPECT_STREQ(o.GetName(), L"S_Card");
  o.SetName(L"");
  EXPECT_STREQ(o.GetName(), L"");
  ASSERT_NE(o.LoadModel(L"scene.qvrm", L"back", 8, 0), 0);
  EXPECT_STREQ(o.GetName(), L"back") << "an emptied name is taken from the next model";
}

TEST_F(StaticObjectNames, TheModelFileAsTheCallerNamedIt) {
  CopyData("scene.qvrm");
  qvrgame::CStaticObject3D a(mCore.get()), b(mCore.get());
  EXPECT_EQ(a.GetModelFile(), L"");
  ASSERT_NE(a.LoadModel(L"scene.qvrm", L"back", 8, 0), 0);
  ASSERT_NE(b.LoadModel(L"SCENE.QVRM", L"back", 8, 0), 0) << "the same file, named in other case";
  EXPECT_EQ(a.GetModelFile(), L"scene.qvrm");
  EXPECT_EQ(b.GetModelFile(), L"SCENE.QVRM");
  ASSERT_NE(b.LoadModel(L"scene.qvrm", L"lamp", 8, 0), 0);
  EXPECT_EQ(b.GetModelFile(), L"scene.qvrm");
  a.Release(0);
  EXPECT_EQ(a.GetModelFile(), L"");
}

}  // namespace
}  // namespace rendertest

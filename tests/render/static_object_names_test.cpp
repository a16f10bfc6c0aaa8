// The names of static objects and pick meshes and a static object's model file: named as
// the first model unless given a name, keeping that name when the model goes or another
// one comes, and answering the model file as the caller named it.
#include <gtest/gtest.h>

#include <string>

#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "RenderFixture.h"

namespace rendertest {
namespace {

using StaticObjectNames = RenderFixture;

// The same for a static object and a pick mesh: both read an unnamed object's name from
// the shared model instead of copying it.
template <typename TObject>
void ExpectNamedAsTheFirstModel(qvrgame::CGameCore* core, const wchar_t* file, const wchar_t* first,
                                const wchar_t* second, unsigned long flags) {
  TObject o(core);
  EXPECT_STREQ(o.GetName(), L"");
  ASSERT_NE(o.LoadModel(file, first, flags, 0), 0);
  EXPECT_STREQ(o.GetName(), first);
  ASSERT_NE(o.LoadModel(file, second, flags, 0), 0);
  EXPECT_STREQ(o.GetName(), first) << "the first model's name stays";
  EXPECT_EQ(o.LoadModel(file, L"nothing", flags, 0), 0);
  EXPECT_STREQ(o.GetName(), first);
  o.Release(0);
  EXPECT_STREQ(o.GetName(), first) << "kept when the model is let go";
  o.SetName(L"S_Card");
  ASSERT_NE(o.LoadModel(file, second, flags, 0), 0);
  EXPECT_STREQ(o.GetName(), L"S_Card");
  o.SetName(L"");
  EXPECT_STREQ(o.GetName(), L"");
  ASSERT_NE(o.LoadModel(file, first, flags, 0), 0);
  EXPECT_STREQ(o.GetName(), first) << "an emptied name is taken from the next model";
}

TEST_F(StaticObjectNames, NamedAsTheFirstModelUntilNamedOtherwise) {
  CopyData("scene.qvrm");
  CopyData("picks.qvrt");
  {
    SCOPED_TRACE("static object");
    ExpectNamedAsTheFirstModel<qvrgame::CStaticObject3D>(mCore.get(), L"scene.qvrm", L"back", L"lamp", 8);
  }
  {
    SCOPED_TRACE("pick mesh");
    ExpectNamedAsTheFirstModel<qvrgame::CTriangleObject3D>(mCore.get(), L"picks.qvrt", L"square", L"card", 9);
  }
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

// Models found by name in their file (the first of a name wins, the case counts, a file of
// many names), and meshes of several sub-meshes: each keeps its own data and state, is
// copied whole, and a mesh loaded again holds only its new model's sub-meshes.
#include <gtest/gtest.h>

#include <string>

#include "qvrcore/Mesh.h"
#include "qvrgame/StaticObject3D.h"
#include "RenderFixture.h"

namespace rendertest {
namespace {

TEST(ModelNameIndex, FirstOfANameWinsAndTheCaseCounts) {
  qvrcore::CNameIndex index;
  EXPECT_EQ(index.Find(L"a"), qvrcore::CNameIndex::npos) << "an empty index";
  // No room reserved: the table grows several times while it fills.
  for (size_t i = 0; i < 600; ++i) index.Insert(L"model_" + std::to_wstring(i), i);
  index.Insert(L"model_7", 9999);
  index.Insert(L"", 600);
  index.Insert(L"", 601);
  EXPECT_EQ(index.size(), 601u);
  struct Case {
    const wchar_t* name;
    size_t expected;
  } cases[] = {
      {L"model_0", 0},   {L"model_7", 7},   {L"model_599", 599},
      {L"", 600},        {L"MODEL_7", qvrcore::CNameIndex::npos},
      {L"model_600", qvrcore::CNameIndex::npos}, {L"model_", qvrcore::CNameIndex::npos},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(index.Find(c.name), c.expected) << "name '" << testing::PrintToString(std::wstring(c.name)) << "'";
    EXPECT_EQ(index.count(c.name), c.expected == qvrcore::CNameIndex::npos ? 0u : 1u);
  }
}

using MeshSubMeshes = RenderFixture;

constexpr const char* kModels =
    "<Models>"
    "<Model Name=\"three\">"
    "<SubMesh Vertices=\"3\" Colour=\"FF110000\"><Positions>0 0 0 1 0 0 0 0 1</Positions></SubMesh>"
    "<SubMesh Vertices=\"3\" Colour=\"FF002200\"><Positions>0 0 0 2 0 0 0 0 2</Positions></SubMesh>"
    "<SubMesh Vertices=\"6\" Colour=\"FF000033\"><Positions>0 0 0 3 0 0 0 0 3 0 0 0 3 0 0 0 0 3</Positions>"
    "</SubMesh>"
    "</Model>"
    "<Model Name=\"one\"><SubMesh Vertices=\"3\"><Positions>0 0 0 4 0 0 0 0 4</Positions></SubMesh></Model>"
    "<Model Name=\"three\"><SubMesh Vertices=\"3\"><Positions>0 0 0 5 0 0 0 0 5</Positions></SubMesh></Model>"
    "</Models>";

TEST_F(MeshSubMeshes, EachSubMeshKeepsItsOwnDataAndState) {
  Write("multi.qvrm", kModels);
  qvrgame::CStaticObject3D o(mCore.get());
  ASSERT_NE(o.LoadModel(L"multi.qvrm", L"three", 8, 0), 0);
  qvrcore::CMesh* mesh = o.GetMesh();
  ASSERT_EQ(mesh->GetSubMeshCount(), 3u) << "the first model of the name";
  const float reds[] = {0x11 / 255.0f, 0, 0};
  const size_t vertices[] = {3, 3, 6};
  for (size_t i = 0; i < 3; ++i) {
    const qvrcore::CSubMesh* sub = mesh->GetSubMesh(i);
    ASSERT_NE(sub, nullptr);
    ASSERT_NE(sub->mData, nullptr);
    EXPECT_EQ(sub->mData->mVertices.size(), vertices[i]) << "sub-mesh " << i;
    EXPECT_FLOAT_EQ(sub->Material().Diffuse.r, reds[i]) << "sub-mesh " << i;
  }
  EXPECT_EQ(mesh->GetSubMesh(3), nullptr);

  o.SetAlpha(0.25f);
  ASSERT_EQ(mesh->SetRenderSeting(2, 7), 0);
  EXPECT_EQ(mesh->SetRenderSeting(3, 7), -1);
  for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(mesh->GetD3DMaterial(i).Diffuse.a, 0.25f) << "sub-mesh " << i;

  qvrcore::CMesh copy;
  ASSERT_EQ(copy.Clone(*mesh), 0);
  ASSERT_EQ(copy.GetSubMeshCount(), 3u);
  EXPECT_EQ(copy.GetSubMesh(2)->mSetting, 7);
  EXPECT_EQ(copy.GetSubMesh(2)->mData, mesh->GetSubMesh(2)->mData) << "the geometry is shared";
  EXPECT_FLOAT_EQ(copy.GetD3DMaterial(1).Diffuse.a, 0.25f);

  // Loaded again with a model of one sub-mesh: nothing of the three stays.
  ASSERT_NE(o.LoadModel(L"multi.qvrm", L"one", 8, 0), 0);
  ASSERT_EQ(mesh->GetSubMeshCount(), 1u);
  EXPECT_EQ(mesh->GetSubMesh(0)->mData->mVertices[1].x, 4.0f);
  EXPECT_EQ(mesh->GetSubMesh(0)->mSetting, -1);
  EXPECT_EQ(mesh->GetSubMesh(1), nullptr);
  EXPECT_FLOAT_EQ(mesh->GetD3DMaterial(0).Diffuse.a, 0.25f) << "the object's alpha is given to the new model";

  o.Release(0);
  EXPECT_EQ(mesh->GetSubMeshCount(), 0u);
  EXPECT_EQ(copy.GetSubMeshCount(), 3u) << "the copy keeps its own";
}

}  // namespace
}  // namespace rendertest

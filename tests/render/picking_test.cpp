// Picking along the scene's depth: the greatest Y where pick meshes overlap, edges and
// corners, meshes moved and scaled by their matrices; the screen-to-scene mapping at
// several interface sizes; the cursor's scene point.
#include <gtest/gtest.h>

#include "qvrgame/Camera.h"
#include "qvrgame/MouseCursor.h"
#include "qvrgame/TriangleObject3D.h"
#include "RenderFixture.h"

namespace rendertest {
namespace {

using V = qvrmath::Vec3<float>;

class PickingTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    CopyData("picks.qvrt");
  }
  std::unique_ptr<qvrgame::CTriangleObject3D> Load(const wchar_t* name) {
    auto t = std::make_unique<qvrgame::CTriangleObject3D>(mCore.get());
    EXPECT_NE(t->LoadModel(L"picks.qvrt", name, 9, 0), 0);
    return t;
  }
  // The scene's rule: every mesh is asked, the greatest depth wins; -1 for none.
  static int PickIndex(std::vector<qvrgame::CTriangleObject3D*> meshes, V point, float* depthOut = nullptr) {
    int best = -1;
    float bestDepth = 0;
    for (size_t i = 0; i < meshes.size(); ++i) {
      float depth = 0;
      if (meshes[i]->PickOrthoPointY(point, depth) && (best < 0 || depth > bestDepth)) {
        best = static_cast<int>(i);
        bestDepth = depth;
      }
    }
    if (depthOut) *depthOut = bestDepth;
    return best;
  }
};

TEST_F(PickingTest, GreatestYWinsWhereMeshesOverlapAndEdgesCount) {
  auto square = Load(L"square");
  auto card = Load(L"card");
  struct Case {
    const char* what;
    V point;
    int hit;  // 0 square, 1 card, -1 none
    float depth;
  };
  const Case cases[] = {
      {"left half: the square alone", {-50, 0, 0}, 0, 10},
      {"over the card: nearer wins", {75, 0, 0}, 1, 30},  // card Y from 20 at x=50 to 40 at x=100
      {"card's far edge", {100, 0, 50}, 1, 40},
      {"square's corner", {-100, 0, -100}, 0, 10},
      {"square's diagonal seam", {0, 0, 0}, 0, 10},
      {"just outside", {100.01f, 0, 0}, -1, 0},
      {"below everything", {0, 0, -100.5f}, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    float depth = -1;
    EXPECT_EQ(PickIndex({square.get(), card.get()}, c.point, &depth), c.hit);
    if (c.hit >= 0) {
      EXPECT_NEAR(depth, c.depth, 1e-4);
    }
  }
}

TEST_F(PickingTest, MatricesMoveAndScaleThePickMesh) {
  auto square = Load(L"square");
  float depth = 0;
  square->SetPosition3D({300, 5, 0});  // the stored place was the origin
  EXPECT_FALSE(square->PickOrthoPointY({0, 0, 0}, depth));
  EXPECT_TRUE(square->PickOrthoPointY({390, 0, 90}, depth));
  EXPECT_FLOAT_EQ(depth, 15);
  // A scene zoom: the world matrix doubles X and Z and moves along X.
  qvrmath::Mat4<float> zoom = qvrmath::Mat4Identity<float>();
  zoom(0, 0) = zoom(2, 2) = 2;
  zoom(3, 0) = -100;
  square->SetWorldMatrix3D(zoom);
  EXPECT_TRUE(square->PickOrthoPointY({(300 + 99) * 2 - 100.0f, 0, 198}, depth));
  EXPECT_FALSE(square->PickOrthoPointY({(300 + 101) * 2 - 100.0f, 0, 0}, depth));
  // A quarter turn about Y maps the card's (x, z) to (-z, x) before its place (50, 0, 0):
  // it covers X 0..100 and Z 0..50 instead of X 50..100 and Z -50..50.
  auto card = Load(L"card");
  card->RotateAxisY(3.14159265f / 2);
  EXPECT_TRUE(card->PickOrthoPointY({10, 0, 25}, depth));
  EXPECT_FALSE(card->PickOrthoPointY({75, 0, -25}, depth));
}

TEST_F(PickingTest, DegenerateTrianglesAndEmptyMeshesNeverHit) {
  auto flat = Load(L"flat");
  float depth = 7;
  EXPECT_FALSE(flat->PickOrthoPointY({10, 0, 0}, depth));
  EXPECT_EQ(depth, 7) << "depth untouched without a hit";
  qvrgame::CTriangleObject3D none(mCore.get());
  EXPECT_FALSE(none.PickOrthoPointY({0, 0, 0}, depth));
  EXPECT_EQ(none.LoadModel(L"picks.qvrt", L"absent", 9, 0), 0);
}

TEST_F(PickingTest, RegionIsTheOutlineOfTheMesh) {
  auto card = Load(L"card");
  card->CreateRegion();
  const auto& r = card->GetRegion3D();
  ASSERT_EQ(r.mPoints.size(), 4u);
  EXPECT_EQ(r.mMin.x, 50);
  EXPECT_EQ(r.mMax.x, 100);
  EXPECT_TRUE(r.Contains(75, 0));
  EXPECT_TRUE(r.Contains(100, 50)) << "corner";
  EXPECT_FALSE(r.Contains(49, 0));
}

TEST_F(PickingTest, ALoadedAgainOrReleasedMeshForgetsItsPlacedTrianglesAndOutline) {
  qvrgame::CTriangleObject3D mesh(mCore.get());
  EXPECT_TRUE(mesh.GetRegion3D().Empty()) << "no outline before one is made";
  ASSERT_NE(mesh.LoadModel(L"picks.qvrt", L"square", 9, 0), 0);
  float depth = 0;
  ASSERT_TRUE(mesh.PickOrthoPointY({-50, 0, 0}, depth));
  mesh.CreateRegion();
  EXPECT_FALSE(mesh.GetRegion3D().Empty());

  // Another model under the same matrix: the square's placed triangles must not answer.
  ASSERT_NE(mesh.LoadModel(L"picks.qvrt", L"flat", 9, 0), 0);
  EXPECT_FALSE(mesh.PickOrthoPointY({-50, 0, 0}, depth));
  ASSERT_NE(mesh.LoadModel(L"picks.qvrt", L"card", 9, 0), 0);
  EXPECT_TRUE(mesh.PickOrthoPointY({75, 0, 0}, depth));
  EXPECT_NEAR(depth, 30, 1e-4);

  mesh.Release(0);
  EXPECT_TRUE(mesh.GetRegion3D().Empty());
  EXPECT_FALSE(mesh.PickOrthoPointY({75, 0, 0}, depth));
  mesh.CreateRegion();  // nothing to outline
  EXPECT_TRUE(mesh.GetRegion3D().Empty());
}

TEST(OrthoScreenToWorld, CentreAndCornersAtSeveralSizes) {
  struct Case {
    float w, h;
  };
  for (const Case c : {Case{1280, 960}, Case{1024, 768}, Case{1706.67f, 960}, Case{1280, 720}, Case{960, 1280}}) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    qvrgame::CCamera camera;
    V centre{c.w / 2, c.h / 2, 0};
    EXPECT_EQ(camera.OrthoScreenToWorld(c.w, c.h, centre, 1), (V{0, 0, 0}));
    EXPECT_EQ(centre, (V{0, 0, 0})) << "changed in place";
    V topLeft{0, 0, 0};
    EXPECT_EQ(camera.OrthoScreenToWorld(c.w, c.h, topLeft, 1), (V{-c.w / 2, 0, c.h / 2}));
    V bottomRight{c.w, c.h, 0};
    EXPECT_EQ(camera.OrthoScreenToWorld(c.w, c.h, bottomRight, 1), (V{c.w / 2, 0, -c.h / 2}));
    const V back = qvrgame::CCamera::OrthoWorldToScreen(c.w, c.h, {-c.w / 2, 0, c.h / 2});
    EXPECT_EQ(back, (V{0, 0, 0}));
  }
}

TEST_F(PickingTest, PerspectiveCameraMeetsTheOrthographicSceneOnTheGround) {
  // The start-up camera: at Y 1010 looking down -Y with Z up, the render system's fields of view.
  for (const auto& size : {std::pair{1280.0f, 960.0f}, std::pair{1024.0f, 768.0f}, std::pair{1706.0f, 960.0f}}) {
    Render()->Set2DSizeInfo(size.first, size.second);
    qvrgame::CCamera camera(mCore.get());
    camera.SetFov(Render()->GetFovX(), Render()->GetFovY());
    camera.SetPosition({0, 1010, 0});
    camera.SetDirection({0, -1, 0});
    camera.SetUp({0, 0, 1});
    camera.Update(0);
    const auto vp = qvrmath::Mat4Multiply(camera.GetViewMatrix(), camera.GetProjectionMatrix(1));
    const auto p = qvrmath::Vec4Transform(qvrmath::Vec4<float>{size.first / 2, 0, -size.second / 4, 1}, vp);
    EXPECT_NEAR(p.x / p.w, 1.0f, 1e-4) << "the right edge";
    EXPECT_NEAR(p.y / p.w, -0.5f, 1e-4);
    EXPECT_GT(p.z / p.w, 0.0f);
    EXPECT_LT(p.z / p.w, 1.0f);
  }
}

TEST_F(PickingTest, CursorSceneAndInterfacePointsAgree) {
  qvrgame::CMouseCursor cursor(mCore.get());
  Render()->Set2DSizeInfo(1024, 768);
  cursor.SetPosition2D(512 + 30, 384 - 40);
  EXPECT_EQ(cursor.GetPosition3D(1), (V{30, 0, 40}));
  cursor.SetPosition3D({-512, 0, -384});
  EXPECT_EQ(cursor.GetPosition2D(), (V{0, 768, 0}));
}

}  // namespace
}  // namespace rendertest

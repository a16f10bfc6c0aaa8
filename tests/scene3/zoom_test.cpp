// Camera zoom: its states over time, the view's limits, refused zooms, panning, the
// "CameraMove" rows and the camera items that hide while zoomed.
#include "Scene3Fixture.h"

using namespace scene3test;
using scene2test::Cmd;

namespace {

class ZoomTest : public Scene3Fixture {
 protected:
  void SetUp() override {
    Scene3Fixture::SetUp();
    mBack->StartBack(0);
    mBack->mHooked.clear();
  }
  // A zoom run by the wait queue, as the "CameraMove start" row queues it.
  void QueueStart(float x, float z, float zoom, float speed, const std::wstring& action = L"") {
    SBackZoomRecord r;
    r.mKind = L"start";
    r.mPoint = {x, 0.0f, z};
    r.mZoomScale = zoom;
    r.mSpeed = speed;
    r.mAction = action;
    mBack->QueueZoom(r);
  }
  float Alpha(int entry) { return mBack->Objects()[entry].mRenderObject->GetAlpha(); }
};

}  // namespace

TEST_F(ZoomTest, ZoomsInHoldsAndZoomsOut) {
  QueueStart(100.0f, 50.0f, 2.0f, 1.0f, L"zoomed");
  EXPECT_EQ(mBack->GetZoomState(), 1);
  mBack->UpdateZoom(0.25f, 0);
  EXPECT_FLOAT_EQ(mBack->GetZoomScale(), 1.5f);
  EXPECT_FLOAT_EQ(mWaitPanel->mDirka.GetAlpha(), 0.5f);
  mBack->UpdateZoom(0.25f, 0);
  EXPECT_EQ(mBack->GetZoomState(), 2);
  EXPECT_TRUE(mBack->IsIdle());
  EXPECT_EQ(SceneRuns(), std::vector<std::wstring>{L"zoomed"});
  const qvrmath::Mat4<float>& m = mBack->GetSceneMatrix();
  EXPECT_FLOAT_EQ(m.m[0], 2.0f);
  EXPECT_FLOAT_EQ(m.m[10], 2.0f);
  EXPECT_FLOAT_EQ(m.m[5], 1.0f);
  EXPECT_FLOAT_EQ(m.m[12], -200.0f);
  EXPECT_FLOAT_EQ(m.m[14], -100.0f);
  // Entries, their pick meshes and the form follow the scene matrix.
  auto* g = dynamic_cast<qvrgame::CBaseGeometryObject*>(mBack->Objects()[0].mRenderObject.get());
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->GetWorldMatrix3D(), m);
  // Nothing moves while no zoom wait is in front, unless forced.
  mBack->UpdateZoom(5.0f, 0);
  EXPECT_EQ(mBack->GetZoomState(), 2);

  SBackZoomRecord out;
  out.mKind = L"end";
  mBack->QueueZoom(out);
  EXPECT_EQ(mBack->GetZoomState(), 3);
  mBack->UpdateZoom(0.5f, 0);
  EXPECT_FLOAT_EQ(mBack->GetZoomScale(), 1.5f);
  mBack->UpdateZoom(0.5f, 0);
  EXPECT_EQ(mBack->GetZoomState(), 0);
  EXPECT_TRUE(mBack->IsIdle());
  EXPECT_EQ(mBack->GetSceneMatrix(), qvrmath::Mat4Identity<float>());
}

TEST_F(ZoomTest, TheViewStaysInsideTheScene) {
  // At scale 2 the centre reaches x -256..256 and z -135..192; the frame takes up the cut.
  struct SCase {
    float x, z;
    float cx, cz;
    float fx, fz;  // frame offset
  } const cases[] = {
      {100, 50, 100, 50, 0, 0},
      {500, 300, 256, 192, 488, 216},
      {-700, -400, -256, -135, -512, -298},  // clamped to -512, -284 first
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.x);
    ASSERT_TRUE(mBack->StartZoom({c.x, 0, c.z}, 2.0f, 2.0f, 1.0f, 1));
    mBack->UpdateZoom(0.5f, 1);
    EXPECT_FLOAT_EQ(mBack->GetZoomCentre().x, c.cx);
    EXPECT_FLOAT_EQ(mBack->GetZoomCentre().z, c.cz);
    EXPECT_FLOAT_EQ(mBack->GetFrameOffset().x, c.fx);
    EXPECT_FLOAT_EQ(mBack->GetFrameOffset().z, c.fz);
    EXPECT_FLOAT_EQ(mBack->GetFrameOffset().y, 245.0f);
    ASSERT_TRUE(mBack->StartZoomOut());
    mBack->UpdateZoom(1.0f, 1);
    ASSERT_EQ(mBack->GetZoomState(), 0);
  }
  // At scale 1 the centre cannot move.
  ASSERT_TRUE(mBack->StartZoom({300, 0, 200}, 1.0f, 2.0f, 1.0f, 1));
  mBack->UpdateZoom(0.25f, 1);  // scale 1 doubles the speed
  EXPECT_EQ(mBack->GetZoomState(), 2);
  EXPECT_FLOAT_EQ(mBack->GetZoomCentre().x, 0.0f);
  EXPECT_FLOAT_EQ(mBack->GetZoomCentre().z, 0.0f);
}

TEST_F(ZoomTest, ZoomsThatCouldNeverEndAreRefused) {
  struct SCase {
    const char* what;
    float zoom, speed;
  } const cases[] = {
      {"speed 0", 2.0f, 0.0f},
      {"negative speed", 2.0f, -1.0f},
      {"negative zoom scale", -2.0f, 1.0f},
      {"not a number", std::nanf(""), 1.0f},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(mBack->StartZoom({0, 0, 0}, c.zoom, 2.0f, c.speed, 1));
    EXPECT_EQ(mBack->GetZoomState(), 0);
    // Queued, the wait ends at once and its action still runs.
    mBack->mHooked.clear();
    QueueStart(0, 0, c.zoom, c.speed, L"after");
    EXPECT_TRUE(mBack->IsIdle());
    EXPECT_EQ(SceneRuns(), std::vector<std::wstring>{L"after"});
  }
  EXPECT_GE(Count("StartZoom: scene Back_t.xml refuses"), 4);
  // A scale below 1 zooms out of the scene and ends like any other.
  ASSERT_TRUE(mBack->StartZoom({100, 0, 100}, 0.5f, 2.0f, 1.0f, 1));
  mBack->UpdateZoom(0.125f, 1);
  EXPECT_EQ(mBack->GetZoomState(), 2);
}

TEST_F(ZoomTest, OneZoomAtATimeAndPanningOnlyWhileZoomed) {
  ASSERT_TRUE(mBack->StartZoom({100, 0, 0}, 2.0f, 2.0f, 1.0f, 1));
  EXPECT_FALSE(mBack->StartZoom({-100, 0, 0}, 2.0f, 2.0f, 1.0f, 1));
  EXPECT_FALSE(mBack->StartZoomToObject(L"A", 2.0f, 2.0f, 1.0f, 1));
  EXPECT_FALSE(mBack->StartZoomOut());
  mBack->PanZoom({-200, 0, 0});  // zooming in: no pan
  mBack->UpdateZoom(0.5f, 1);
  EXPECT_FLOAT_EQ(mBack->GetZoomCentre().x, 100.0f);
  mBack->PanZoom({-200, 0, 100});
  EXPECT_FLOAT_EQ(mBack->GetZoomCentre().x, -200.0f);
  EXPECT_FLOAT_EQ(mBack->GetSceneMatrix().m[12], 400.0f);
  EXPECT_FLOAT_EQ(mBack->GetSceneMatrix().m[14], -200.0f);
  // A close-up region's view sits 50 higher, but not while panning.
  CWaitBack region(mCore.get());
  ASSERT_EQ(region.LoadBack(L"Data/Level/Back_t.xml"), 1);
  region.AttachToEpisode(&mZoomEpisod, mBack.get());
  ASSERT_TRUE(region.StartZoom({100, 0, 0}, 2.0f, 2.0f, 1.0f, 1));
  region.UpdateZoom(0.5f, 1);
  EXPECT_FLOAT_EQ(region.GetSceneMatrix().m[14], 50.0f);
  region.PanZoom({100, 0, 0});
  EXPECT_FLOAT_EQ(region.GetSceneMatrix().m[14], 0.0f);
}

TEST_F(ZoomTest, ZoomOntoAnObjectAndEntriesThatDoNotFollow) {
  auto* target = dynamic_cast<qvrgame::CBaseGeometryObject*>(mBack->Objects()[1].mRenderObject.get());
  ASSERT_NE(target, nullptr);
  target->SetPosition3D({120, 0, -60});
  mBack->Objects()[2].mZoomFollow = 0;
  ASSERT_TRUE(mBack->StartZoomToObject(L"B", 2.0f, 2.0f, 1.0f, 1));
  mBack->UpdateZoom(0.5f, 1);
  EXPECT_FLOAT_EQ(mBack->GetZoomCentre().x, 120.0f);
  EXPECT_FLOAT_EQ(mBack->GetZoomCentre().z, -60.0f);
  auto* still = dynamic_cast<qvrgame::CBaseGeometryObject*>(mBack->Objects()[2].mRenderObject.get());
  EXPECT_NE(still->GetWorldMatrix3D(), mBack->GetSceneMatrix());
  // By pick-mesh name as well; an unknown name is refused.
  ASSERT_TRUE(mBack->StartZoomOut());
  mBack->UpdateZoom(1.0f, 1);
  EXPECT_TRUE(mBack->StartZoomToObject(L"TRight", 2.0f, 2.0f, 1.0f, 1));
  mBack->ResetZoomAtOnce();
  EXPECT_FALSE(mBack->StartZoomToObject(L"nowhere", 2.0f, 2.0f, 1.0f, 1));
}

TEST_F(ZoomTest, CameraMoveRows) {
  SActionCommand start = Camera(L"Start", L"B", L"act");
  start.par_f2 = 3.0f;
  start.par_i1 = 1;
  mBack->QueueZoom(SBackZoomRecord{});  // holds the front, so the row's record stays listed
  mBack->ExecuteActionStep(start, 0, 1);
  SActionCommand end = Camera(L"END", L"", L"back");
  mBack->ExecuteActionStep(end, 0, 1);
  ASSERT_EQ(mBack->ZoomRecords().size(), 3u);
  const SBackZoomRecord& r = mBack->ZoomRecords()[1];
  EXPECT_EQ(r.mKind, L"start");
  EXPECT_EQ(r.mObject, L"B");
  EXPECT_EQ(r.mAction, L"act");
  EXPECT_FLOAT_EQ(r.mZoomScale, 2.0f);
  EXPECT_FLOAT_EQ(r.mFrameScale, 3.0f);
  EXPECT_FLOAT_EQ(r.mSpeed, 1.0f);
  EXPECT_EQ(r.mFrameHidden, 1);
  EXPECT_EQ(mBack->ZoomRecords()[2].mKind, L"end");
  EXPECT_EQ(mBack->WaitQueue(), (std::vector<int>{2, 2, 2}));
  // "end2" resets everything at once and gives the input back.
  SActionCommand reset = Camera(L"end2");
  mBack->ExecuteActionStep(reset, 0, 1);
  EXPECT_TRUE(mBack->IsIdle());
  ExpectCounts(0);
  EXPECT_TRUE(mBack->ZoomRecords().empty());
  EXPECT_EQ(mBack->GetZoomState(), 0);
  EXPECT_EQ(mBack->GetSceneMatrix(), qvrmath::Mat4Identity<float>());
}

TEST_F(ZoomTest, CameraItemsHideWhileZoomed) {
  OpenSimple(L"find", L"a");  // entry 0
  mBack->ApplyObjectVisible(L"E", 1, L"camera", 0);
  mBack->ApplyObjectVisible(L"E", 1, L"Camera", 0);
  EXPECT_EQ(mBack->CameraItems().size(), 1u);
  mBack->AddCameraItem(L"simple", L"find", L"a");
  EXPECT_EQ(mBack->CameraItems().size(), 2u);
  EXPECT_FLOAT_EQ(Alpha(0), 0.0f);
  EXPECT_FLOAT_EQ(Alpha(4), 0.0f);

  ASSERT_TRUE(mBack->StartZoom({0, 0, 0}, 2.0f, 2.0f, 1.0f, 1));
  mBack->UpdateZoom(0.5f, 1);
  EXPECT_FLOAT_EQ(Alpha(0), 0.0f);
  ASSERT_TRUE(mBack->StartZoomOut());
  mBack->UpdateZoom(0.25f, 1);
  EXPECT_FLOAT_EQ(Alpha(0), 0.5f);
  mBack->UpdateZoom(0.25f, 1);
  EXPECT_FLOAT_EQ(Alpha(4), 1.0f);
  mBack->UpdateZoom(0.5f, 1);
  EXPECT_EQ(mBack->GetZoomState(), 0);
  EXPECT_TRUE(mBack->CameraItems().empty());
}

TEST_F(ZoomTest, ClearingCameraItemsAsksAboutOpenComplexItemsOnly) {
  OpenComplex(L"find", L"loc", {1, 2});
  mBack->AddCameraItem(L"complex", L"find", L"loc");
  mBack->AddCameraItem(L"complex", L"find", L"missing");
  mBack->ClearCameraItems();
  EXPECT_EQ(mZoomEpisod.mCameraOpen, std::vector<std::wstring>{L"loc"});
  // An item whose pieces have all gone has no first live piece.
  mBack->DeleteComplexItem(L"find", L"loc");
  mBack->AddCameraItem(L"complex", L"find", L"loc");
  mBack->ClearCameraItems();
  EXPECT_EQ(mZoomEpisod.mCameraOpen.size(), 1u);
  EXPECT_TRUE(mBack->CameraItems().empty());
}

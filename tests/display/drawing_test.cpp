// Camera, light, cursor and overlay of start-up, and what the logo sequence and the
// progress bar draw: the sample game started headless, its frames read from the headless
// device's record.
#include <gtest/gtest.h>

#include <cmath>

#include "AppSetting.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/Camera.h"
#include "qvrgame/GameLight.h"
#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "GameApp.h"
#include "LoadProgress.h"
#include "Logo.h"
#include "Device/RenderDevice.h"
#include "Windows/Clock.h"
#include "support/GameHarness.h"

namespace {

// (x, y, z, 1) * m, divided by w: where a point lands in clip space.
qvrmath::Vec3<float> Project(const float* m, float x, float y, float z) {
  const float cx = x * m[0] + y * m[4] + z * m[8] + m[12];
  const float cy = x * m[1] + y * m[5] + z * m[9] + m[13];
  const float cz = x * m[2] + y * m[6] + z * m[10] + m[14];
  const float cw = x * m[3] + y * m[7] + z * m[11] + m[15];
  return {cx / cw, cy / cw, cz / cw};
}

class SampleDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(mGame.Start()) << mGame.Log();
    mDevice = dynamic_cast<platform::CHeadlessDevice*>(gRenderSystem->GetDevice());
    ASSERT_NE(mDevice, nullptr);
  }
  // The harness's clock moves only through its sleeps.
  static void Advance(unsigned ms) { platform::SleepMs(ms); }
  const platform::CDrawBatcher& Frame() const { return mDevice->LastFrame(); }

  CGameHarness mGame;
  platform::CHeadlessDevice* mDevice = nullptr;
};

TEST_F(SampleDrawingTest, StartUpSetsUpCameraLightCursorAndOverlay) {
  ASSERT_NE(gCamera, nullptr);
  ASSERT_NE(gGameLight, nullptr);
  ASSERT_NE(gMouseCursor, nullptr);

  // The camera's view and projection are the render system's, and they show the plane
  // Y = 0 exactly at the interface size: its corners land on the clip-space corners.
  qvrmath::Mat4<float> view, projection;
  ASSERT_EQ(gRenderSystem->GetTransform(qvrcore::kTransformView, view), 0);
  ASSERT_EQ(gRenderSystem->GetTransform(qvrcore::kTransformProjection, projection), 0);
  EXPECT_TRUE(view == gCamera->GetViewMatrix());
  EXPECT_TRUE(projection == gCamera->GetProjectionMatrix(1));
  const qvrmath::Mat4<float> both = qvrmath::Mat4Multiply(view, projection);
  const qvrmath::Vec3<float> corner = Project(both.m, gInterfaceWidth / 2, 0.0f, gInterfaceHeight / 2);
  EXPECT_NEAR(corner.x, 1.0f, 1e-4);
  EXPECT_NEAR(corner.y, 1.0f, 1e-4);
  const qvrmath::Vec3<float> nearer = Project(both.m, 0.0f, 100.0f, 0.0f), farther = Project(both.m, 0.0f, 0.0f, 0.0f);
  EXPECT_LT(nearer.z, farther.z);  // greater Y is nearer the camera
  EXPECT_GT(farther.z, 0.0f);
  EXPECT_LT(farther.z, 1.0f);

  const qvrcore::SLight* light = gRenderSystem->GetLight(0);
  ASSERT_NE(light, nullptr);
  EXPECT_TRUE(gRenderSystem->IsLightEnabled(0));
  EXPECT_EQ(gGameLight->GetName(), L"Light");
  EXPECT_EQ(light->Type, 3);
  EXPECT_EQ(light->Direction, (qvrmath::Vec3<float>{0, -1, 0}));
  EXPECT_EQ(light->Range, 1000.0f);
  EXPECT_EQ(light->Attenuation0, 1.0f);
  EXPECT_EQ(light->Ambient, (qvrcore::SColourValue{0, 0, 0, 1}));
  EXPECT_EQ(light->Diffuse, (qvrcore::SColourValue{1, 1, 1, 1}));
  EXPECT_EQ(gRenderSystem->GetRenderState(qvrcore::kRsAmbient), 0xFEFEFEFEu);

  EXPECT_GT(gMouseCursor->GetCursorCount(), 0u);
  EXPECT_EQ(gMouseCursor->GetVisible(), 1);
  EXPECT_EQ(gMouseCursor->GetFollowSystemCursor(), 1);

  ASSERT_NE(gWideBack, nullptr);
  EXPECT_EQ(gWideBack->GetPosition3D(), (qvrmath::Vec3<float>{0, 490, 0}));
  EXPECT_EQ(mGame.ErrorEntries(), 0) << mGame.Log();
}

TEST_F(SampleDrawingTest, LogoPhasesDrawTheirPictureWithTheirAlpha) {
  CLogo logo(0.5f, 2.0f, 0.5f, 0);
  ASSERT_TRUE(logo.Init(L"DataLoc\\Logo", gRenderSystem, nullptr));
  const int setting = gRenderSystem->GetRenderSetingID(L"MT_TEXTURE_ALPHA_LOGO");
  ASSERT_GE(setting, 0);
  // Fade in ((t / 0.5)^2), hold, fade out (1 - (t / 0.5)^2), then the second picture;
  // the alpha is 254 at most.
  const struct {
    float t;
    int index;
    uint32_t alpha;
  } steps[] = {{0.25f, 0, 63},  {0.5f, 0, 254}, {1.4f, 0, 254}, {0.1f, 0, 243},
               {0.25f, 0, 129}, {0.25f, 1, 0},  {0.5f, 1, 254}};
  int firstTexture = 0;
  for (const auto& s : steps) {
    ASSERT_TRUE(logo.Update(s.t, false));
    ASSERT_EQ(logo.Index(), s.index);
    ASSERT_TRUE(logo.Render(false));
    ASSERT_EQ(Frame().BatchCount(), 1u) << s.t;
    const platform::SBatch& batch = Frame().Batches()[0];
    EXPECT_EQ(batch.setting, setting);
    EXPECT_NE(batch.texture, 0);
    if (s.index == 0) firstTexture = batch.texture;
    EXPECT_EQ(batch.texture != firstTexture, s.index == 1);
    ASSERT_EQ(batch.vertexCount, 4u);
    for (uint32_t i = 0; i < 4; ++i)
      EXPECT_EQ(Frame().Vertices()[batch.firstVertex + i].colour, (s.alpha << 24) | 0xFFFFFFu) << s.t;
    // The 1024 x 768 picture is centred in the 2D world of the interface.
    const platform::SDeviceVertex& v = Frame().Vertices()[batch.firstVertex + 3];
    const qvrmath::Vec3<float> at = Project(batch.transform, v.x, v.y, v.z);
    EXPECT_NEAR(at.x, 1024.0f / gInterfaceWidth, 1e-4);
    EXPECT_NEAR(at.y, 768.0f / gInterfaceHeight, 1e-4);
  }
}

TEST_F(SampleDrawingTest, TheLoadingScreenShowsTheLogoThenTheBarFollowingTheTracker) {
  // The start has finished its loading screen; take a new one, as a first start without a
  // load-time profile has it.
  std::filesystem::remove(mGame.UserFolder() / "progressInfo");
  delete gLoadProgress;
  gLoadProgress = new CLoadProgress;
  ASSERT_TRUE(gLoadProgress->Init());
  ASSERT_TRUE(gLoadProgress->HasLogo());
  ASSERT_EQ(gLoadProgress->ModelCount(), 3u);
  ASSERT_EQ(gLoadProgress->BarIndex(), 1);
  for (size_t i = 0; i < 3; ++i) ASSERT_NE(gLoadProgress->Model(i), nullptr) << i;

  // While the logo runs each redraw is one picture.
  const uint64_t frames = mDevice->Record().mFrames;
  Advance(100);
  ASSERT_TRUE(gLoadProgress->Step(0));
  EXPECT_EQ(mDevice->Record().mFrames, frames + 1);
  ASSERT_EQ(Frame().BatchCount(), 1u);
  EXPECT_EQ(Frame().Batches()[0].setting, gRenderSystem->GetRenderSetingID(L"MT_TEXTURE_ALPHA_LOGO"));

  // Without the logo the bar shows from the first drawn step: back, mask, then the lit bar
  // clipped by the mask.
  gLoadProgress->SetLogoForTesting(nullptr);
  qvrgame::CStaticObject3D* mask = gLoadProgress->Model(1);
  ASSERT_TRUE(gLoadProgress->Step(0));  // notes where the bar starts
  const float first = gLoadProgress->FirstPercent();
  int redraws = gLoadProgress->RedrawCount();
  for (int i = 0; i < 20; ++i) {
    Advance(250);
    ASSERT_TRUE(gLoadProgress->Step(0));
    if (gLoadProgress->RedrawCount() == redraws) continue;
    redraws = gLoadProgress->RedrawCount();
    const float expected = 1.0f - (gLoadProgress->Percent() - first) / (100.0f - first);
    EXPECT_NEAR(mask->GetScale().x, expected, 1e-5);
    EXPECT_EQ(gLoadProgress->BarScale(), mask->GetScale().x);
  }
  EXPECT_LT(mask->GetScale().x, 0.9f);
  EXPECT_GT(mask->GetScale().x, 0.0f);
  int maskAt = -1, clippedAt = -1;
  for (size_t i = 0; i < Frame().BatchCount(); ++i) {
    const platform::SBatch& b = Frame().Batches()[i];
    if (b.state.mask == 1 && maskAt < 0) maskAt = static_cast<int>(i);
    if (b.state.mask == 2 && clippedAt < 0) clippedAt = static_cast<int>(i);
  }
  EXPECT_GE(maskAt, 1) << "the background comes first";
  EXPECT_GT(clippedAt, maskAt);

  // The end of loading fills the bar: the mask is gone.
  gLoadProgress->Finish();
  Advance(100);
  ASSERT_TRUE(gLoadProgress->Step(0));
  EXPECT_EQ(mask->GetScale().x, 0.0f);
  EXPECT_EQ(gLoadProgress->IsDone(), 1);
  EXPECT_EQ(mGame.ErrorEntries(), 0) << mGame.Log();
}

}  // namespace

// The cut-scene overlay the game's start makes from the sample (RolikInterfaceMenu.xml): its
// layout of the bars, the skip button and the subtitle for videos and screens of each shape,
// and the sample's cut-scene played under it, driven frame by frame with injected input.
#include <gtest/gtest.h>

#include "AppSetting.h"
#include "qvrcore/InputSystem.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GUIBaseObject.h"
#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/VideoObject3D.h"
#include "Interface/RolikInterfaceMenu.h"
#include "Roliki/BaseRolik.h"
#include "Windows/Windows.h"
#include "support/GameHarness.h"
#include "support/SteppedAudio.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

class RolikOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(mGame.Start()) << mGame.Log();
    mOverlay = gRolikInterfaceMenu;
    ASSERT_NE(mOverlay, nullptr) << mGame.Log();
    ASSERT_EQ(gRolikOverlay, static_cast<IRolikOverlay*>(mOverlay)) << "the overlay is the cut-scene player's";
    mWidth = gRenderSystem->Get2DWidth();
    mHeight = gRenderSystem->Get2DHeight();
  }
  void TearDown() override {
    gRolikOverLevel = nullptr;
    gRenderSystem->Set2DSizeInfo(mWidth, mHeight);
    mGame.Finish();
    EXPECT_EQ(gRolikOverlay, nullptr) << "the release takes the overlay away";
  }
  // One frame of input (the messages, then the input system's frame), then the player's
  // frame with its sound.
  void Frame(CBaseRolik& rolik, std::initializer_list<UINT> messages = {}) {
    for (UINT m : messages) gInputSystem->InputWindowProc(nullptr, m, 0, 0);
    gInputSystem->Update();
    rolik.Update(kDt, gMouseCursor);
    rolik.Render();
    testsupport::MixSeconds(kDt);
  }
  void PointAtSkip() {
    const qvrmath::Vec3<float> at = mOverlay->GetSkipButton()->GetPosition3D();
    gMouseCursor->SetPosition3D({at.x, 0.0f, at.z});
  }
  std::unique_ptr<CBaseRolik> Intro() {
    auto rolik = std::make_unique<CBaseRolik>(gGameCore, L"Rolik_Intro", L"Rolik_Moor_Intro.xml");
    EXPECT_EQ(rolik->LoadOwnXML(3), 1);
    EXPECT_NE(rolik->GetClip(), nullptr);
    EXPECT_EQ(rolik->Start(), 0);
    return rolik;
  }

  CGameHarness mGame;
  CRolikInterfaceMenu* mOverlay = nullptr;
  float mWidth = 0.0f, mHeight = 0.0f;
};

TEST_F(RolikOverlayTest, TheBarsFrameTheVideoAndAreNeverThinnerThan56) {
  struct SCase {
    float w, h, offset;  // the interface and the player's bar offset
    float bar;           // the bar offset laid out
  };
  const SCase cases[] = {
      {1280, 960, 104, 104},  // a wide video on a 4:3 screen: the bars as the video leaves them
      {1024, 768, 200, 72},   // a tall video: the upper bar widened to 56
      {1280, 720, 104, 48},   // a wide screen
  };
  float skipX1024 = 0.0f;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.h);
    gRenderSystem->Set2DSizeInfo(c.w, c.h);
    mOverlay->SetLayout(c.offset);
    EXPECT_EQ(mOverlay->GetBarOffset(), c.bar);
    const float top = c.h / 2 - (c.bar + 256.0f);  // the upper bar's height on the screen
    EXPECT_GE(top, 56.0f);
    const float z = mOverlay->GetSkipButton()->GetPosition3D().z;
    EXPECT_FLOAT_EQ(z, c.h / 2 - top / 2) << "the skip button in the middle of the upper bar";
    EXPECT_FLOAT_EQ(mOverlay->GetTextLabel()->GetPosition3D().z, -z) << "the subtitle in the lower one";
    if (c.w == 1024) skipX1024 = mOverlay->GetSkipButton()->GetPosition3D().x;
  }
  // The skip button keeps to the right edge: 128 units further out on a 1280 wide screen.
  gRenderSystem->Set2DSizeInfo(1280, 960);
  mOverlay->ReInit();
  EXPECT_FLOAT_EQ(mOverlay->GetSkipButton()->GetPosition3D().x, skipX1024 + 128.0f);

  // The bars are placed at the offset only while drawn.
  qvrgame::CGUIBaseObject* bars[] = {mOverlay->GetChild(L"Back1"), mOverlay->GetChild(L"Back2")};
  mOverlay->Render();
  for (qvrgame::CGUIBaseObject* bar : bars) {
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetPosition3D(), (qvrmath::Vec3<float>{0.0f, 0.0f, 0.0f}));
  }
}

TEST_F(RolikOverlayTest, TheSubtitleShowsAndTheSkipButtonClosesTheCutSceneOnce) {
  std::unique_ptr<CBaseRolik> rolik = Intro();
  gMouseCursor->SetPosition3D({0.0f, 0.0f, 0.0f});
  for (int i = 0; i < 90; ++i) Frame(*rolik);  // 1.5 s: the first subtitle
  EXPECT_EQ(mOverlay->GetTextLabel()->GetText(), L"The mist rises early on Brackenmoor.");
  EXPECT_FLOAT_EQ(mOverlay->GetTextLabel()->GetAlpha(), 1.0f);
  EXPECT_FALSE(mOverlay->IsClosing());

  // A click on the skip button: the close starts, the clip stops.
  PointAtSkip();
  Frame(*rolik, {WM_LBUTTONDOWN});
  Frame(*rolik, {WM_LBUTTONUP});
  EXPECT_TRUE(mOverlay->IsClosing());
  EXPECT_TRUE(rolik->GetClip()->IsStopped());
  const float progress = mOverlay->GetCloseProgress();
  EXPECT_LT(progress, 0.05f);

  // While closing the button takes no click, and a second close does not start again.
  for (int i = 0; i < 30; ++i) Frame(*rolik);
  Frame(*rolik, {WM_LBUTTONDOWN});
  mOverlay->StartClose();
  EXPECT_EQ(mOverlay->Update(kDt, gMouseCursor), 0);
  Frame(*rolik, {WM_LBUTTONUP});
  EXPECT_GT(mOverlay->GetCloseProgress(), 0.5f);
  // The screen darkens with the close.
  EXPECT_FLOAT_EQ(mOverlay->GetDarkening()->GetAlpha(), std::min(1.0f, mOverlay->GetCloseProgress()));
  EXPECT_FALSE(rolik->IsFinished());

  // One second after the click it has closed; the player finishes.
  int frames = 0;
  while (!rolik->IsFinished() && frames < 120) Frame(*rolik), ++frames;
  EXPECT_TRUE(rolik->IsFinished());
  EXPECT_TRUE(mOverlay->IsClosed());
  EXPECT_LT(frames, 40);
}

TEST_F(RolikOverlayTest, OverASceneTheCloseDoesNotDarkenTheScreen) {
  std::unique_ptr<CBaseRolik> rolik = Intro();
  for (int i = 0; i < 10; ++i) Frame(*rolik);
  mOverlay->StartClose();
  for (int i = 0; i < 30; ++i) Frame(*rolik);
  ASSERT_GT(mOverlay->GetCloseProgress(), 0.4f);
  gRolikOverLevel = rolik.get();
  mOverlay->GetDarkening()->SetAlpha(0.0f);
  mOverlay->Render();
  EXPECT_EQ(mOverlay->GetDarkening()->GetAlpha(), 0.0f) << "the scene fades the cut-scene out itself";
  gRolikOverLevel = nullptr;
  mOverlay->Render();
  EXPECT_FLOAT_EQ(mOverlay->GetDarkening()->GetAlpha(), mOverlay->GetCloseProgress());

  // Past 1 the darkening is full and the skip button fades out in the next second, for the
  // drawing only.
  mOverlay->SetCloseProgress(1.5f);
  EXPECT_TRUE(mOverlay->IsClosed());
  mOverlay->Render();
  EXPECT_FLOAT_EQ(mOverlay->GetDarkening()->GetAlpha(), 1.0f);
  EXPECT_FLOAT_EQ(mOverlay->GetSkipButton()->GetAlpha(), 1.0f);
  // The next cut-scene starts afresh.
  mOverlay->Reset();
  EXPECT_FALSE(mOverlay->IsClosing());
  EXPECT_FALSE(mOverlay->IsClosed());
  EXPECT_EQ(mOverlay->GetTextLabel()->GetText(), L"");
}

}  // namespace

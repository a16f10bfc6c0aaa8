// The sample form drawn with OpenGL in a real window (an X display, e.g. Xvfb), read back
// and written to build/screenshots/sample-form.png. Skipped without DISPLAY, or when the
// display takes no window or gives no OpenGL.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "AppSetting.h"
#include "qvrcore/Font.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GUIControls.h"
#include "qvrgame/GUIForm.h"
#include "qvrgame/GUIMessageBox.h"
#include "GameApp.h"
#include "Device/RenderDevice.h"
#include "Image/ImageSave.h"
#include "support/SampleFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace qvrgame;

class FormScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display";
    mHome = fs::temp_directory_path() / ("brackenmoor-form-shot-" + std::to_string(getpid()));
    fs::remove_all(mHome);
    fs::create_directories(mHome);
    setenv("XDG_DATA_HOME", mHome.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    mPrevious = fs::current_path();
    fs::current_path(testsupport::SampleFolder());
    mPrepared = PrepareGameStart(CompanyFolderForTesting());
    ASSERT_TRUE(mPrepared);
    gApp->SetWaitForFrame(false);
    if (!gApp->Init(L"game.ini")) {
      // A DISPLAY that SDL's x11 driver cannot open is no display; anything else fails.
      ASSERT_NE(Log().find("Init window."), std::string::npos) << Log();
      GTEST_SKIP() << "the display takes no window";
    }
    if (gRenderSystem->IsHeadless()) GTEST_SKIP() << "no OpenGL on this display";
  }
  void TearDown() override {
    mForm.reset();
    if (mPrepared) {
      if (gApp) gApp->ReleaseGame();
      FinishGameRun();
      unsetenv("SDL_VIDEODRIVER");
    }
    if (!mPrevious.empty()) fs::current_path(mPrevious);
    if (!mHome.empty()) fs::remove_all(mHome);
  }
  std::string Log() const {
    std::ifstream in(mHome / "MervaleEntertainment" / "Brackenmoor" / "log.html", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The pixel under an interface point (x right, z up, origin at the centre).
  const uint8_t* Pixel(float x, float z) const {
    const float px = (x + gRenderSystem->Get2DWidth() * 0.5f) * static_cast<float>(mShot.width) /
                     gRenderSystem->Get2DWidth();
    const float py = (gRenderSystem->Get2DHeight() * 0.5f - z) * static_cast<float>(mShot.height) /
                     gRenderSystem->Get2DHeight();
    const int ix = std::clamp(static_cast<int>(px), 0, mShot.width - 1);
    const int iy = std::clamp(static_cast<int>(py), 0, mShot.height - 1);
    return mShot.bgra.data() + (static_cast<size_t>(iy) * static_cast<size_t>(mShot.width) +
                                static_cast<size_t>(ix)) * 4;
  }
  // Pixels of an interface rectangle (centre, size) that are lighter than `level` in each
  // of red and green: text in light colours over the dark form.
  int LightPixels(float cx, float cz, float w, float h, int level) const {
    int count = 0;
    for (float z = cz - h / 2; z < cz + h / 2; z += 1.0f)
      for (float x = cx - w / 2; x < cx + w / 2; x += 1.0f) {
        const uint8_t* p = Pixel(x, z);
        if (p[2] > level && p[1] > level) ++count;
      }
    return count;
  }

  fs::path mHome, mPrevious;
  bool mPrepared = false;
  std::unique_ptr<CGUIForm> mForm;
  platform::SImage mShot;
};

TEST_F(FormScreenshotTest, SampleFormIsDrawnWithItsControlsAndTexts) {
  mForm = std::make_unique<CGUIForm>(gGameCore, nullptr);
  ASSERT_EQ(mForm->Load(L"Data\\Interface\\SampleForm.xml", 3, 0), 0) << Log();
  ASSERT_NE(mForm->FindFont(L"Text"), nullptr);
  ASSERT_TRUE(mForm->FindFont(L"Text")->IsCreated()) << "the font family of DataLoc\\config.xml";
  mForm->GetChildAs<CGUIListBox>(L"ListName")->SetSelect(1);
  auto* edit = mForm->GetChildAs<CGUIEditBox>(L"EditName");
  edit->SetText(L"Zoë Brackenmoor");
  edit->SetFocus(1);
  auto* box = mForm->GetChildAs<CGUIMessageBox>(L"Message");
  box->SetTitle3D(L"Tip", 0, L"", 280.0f);
  box->SetText3D(L"Click the glowing things to pick them up.", 1, L"", 280.0f);
  box->SetButtonProperty(L"OK", L"", L"Close");
  box->SetCheckProperty(1, L"Do not show tips");
  box->SetPosition3D({480.0f, 0.0f, 0.0f});
  box->VisibleBox(1, 4);

  platform::IRenderDevice* device = gRenderSystem->GetDevice();
  for (int frame = 0; frame < 3; ++frame) {
    ASSERT_GE(gRenderSystem->Clear(), 0);
    ASSERT_GE(gRenderSystem->Begin(), 0);
    mForm->Render();
    if (frame == 2) {
      ASSERT_TRUE(device->ReadPixels(mShot.width, mShot.height, mShot.bgra));
    }
    ASSERT_GE(gRenderSystem->End(), 0);
  }
  ASSERT_GT(mShot.width, 0);
  const fs::path folder = fs::path(BRACKENMOOR_SOURCE_DIR) / "build" / "screenshots";
  fs::create_directories(folder);
  std::string error;
  ASSERT_TRUE(platform::SaveImagePng(mShot, (folder / "sample-form.png").string(), error)) << error;

  // The OK button's fill, beside its caption (bytes B, G, R).
  const uint8_t* ok = Pixel(-90.0f + 60.0f, -180.0f + 15.0f);
  EXPECT_NEAR(ok[2], 0x40, 2);
  EXPECT_NEAR(ok[1], 0x60, 2);
  EXPECT_NEAR(ok[0], 0x80, 2);
  // Texts: the title (light yellow), the list's names, the edit box's text, the box's text.
  EXPECT_GT(LightPixels(0, 190, 300, 40, 180), 40);
  EXPECT_GT(LightPixels(0, -60, 200, 96, 180), 40);
  EXPECT_GT(LightPixels(0, -125, 400, 32, 180), 40);
  EXPECT_GT(LightPixels(480, 0, 320, 120, 180), 40);
  // The check box's square is filled (white) while checked; the slider's thumb sits at
  // the middle.
  const uint8_t* check = Pixel(-150.0f - 120.0f + 15.0f, 80.0f);
  EXPECT_GT(check[0] + check[1] + check[2], 3 * 200);
  const uint8_t* thumb = Pixel(0.0f, 30.0f);
  EXPECT_GT(thumb[0] + thumb[1] + thumb[2], 3 * 200);
  // Outside the form and the box the screen is the clear colour, darker than the form.
  const uint8_t* outside = Pixel(-600.0f, 400.0f);
  const uint8_t* inside = Pixel(250.0f, 100.0f);
  EXPECT_LT(outside[0] + outside[1] + outside[2], inside[0] + inside[1] + inside[2]);
}

}  // namespace

// The sample game in a real window with OpenGL (an X display, e.g. Xvfb): the logo is
// drawn, and Alt+Enter switches the window while every texture stays usable. Skipped
// without DISPLAY. With BRACKENMOOR_SHOT_DIR set, screenshots of the root window are left
// there (logo.png, loading-bar.png, after-alt-enter.png) for scripts/smoke.sh to check.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "AppSetting.h"
#include "qvrcore/RenderSystem.h"
#include "qvrcore/Texture.h"
#include "qvrcore/WindowSystem.h"
#include "GameApp.h"
#include "LoadProgress.h"
#include "Sdl/Window.h"
#include "Windows/Clock.h"
#include "support/SampleFolder.h"

namespace {

namespace fs = std::filesystem;

class XvfbDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display";
    mHome = fs::temp_directory_path() / ("brackenmoor-xvfb-" + std::to_string(getpid()));
    fs::remove_all(mHome);
    fs::create_directories(mHome);
    setenv("XDG_DATA_HOME", mHome.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    mPrevious = fs::current_path();
    fs::current_path(testsupport::SampleFolder());
    // The logo's phases and the bar follow a clock the test advances, not the machine's load.
    platform::SetClockForTesting([this] { return mNow; });
    platform::SetSleepForTesting([this](uint32_t ms) { mNow += ms / 1000.0; });
    mPrepared = PrepareGameStart(CompanyFolderForTesting());
    ASSERT_TRUE(mPrepared);
    gApp->SetWaitForFrame(false);
    ASSERT_TRUE(gApp->Init(L"game.ini")) << Log();
    if (gRenderSystem->IsHeadless()) GTEST_SKIP() << "no OpenGL on this display";
  }
  void TearDown() override {
    if (mPrepared) {
      if (gApp) gApp->ReleaseGame();
      FinishGameRun();
      unsetenv("SDL_VIDEODRIVER");
    }
    platform::SetClockForTesting({});
    platform::SetSleepForTesting({});
    if (!mPrevious.empty()) fs::current_path(mPrevious);
    if (!mHome.empty()) fs::remove_all(mHome);
  }
  std::string Log() const {
    std::ifstream in(mHome / "MervaleEntertainment" / "Brackenmoor" / "log.html", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  int ErrorEntries() const {
    const std::string log = Log();
    int count = 0;
    for (size_t at = log.find("class=\"error\""); at != std::string::npos; at = log.find("class=\"error\"", at + 1))
      ++count;
    return count;
  }
  // A screenshot of the whole display, when asked for.
  static void Shot(const char* name) {
    const char* folder = std::getenv("BRACKENMOOR_SHOT_DIR");
    if (!folder || !*folder) return;
    const std::string command =
        "import -display \"$DISPLAY\" -window root \"" + std::string(folder) + "/" + name + "\"";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
  }
  // Loading steps for the given time on the test's clock, 60 a second, as the loaders make them.
  void LoadFor(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      mNow += 1.0 / 60;
      ASSERT_TRUE(gLoadProgress->Step(0));
    }
  }

  double mNow = 1000.0;
  fs::path mHome, mPrevious;
  bool mPrepared = false;
};

TEST_F(XvfbDisplayTest, TheLogoIsDrawnAndAltEnterKeepsTextures) {
  // One second in: the first logo has faded in and holds.
  ASSERT_TRUE(gLoadProgress->HasLogo());
  LoadFor(1.0);
  const uint64_t framesAtLogo = gRenderSystem->FrameCount();
  EXPECT_GT(framesAtLogo, 0u);
  Shot("logo.png");
  // Without the logo the bar shows, partly filled.
  gLoadProgress->SetLogoForTesting(nullptr);
  LoadFor(1.5);
  EXPECT_GT(gLoadProgress->BarScale(), 0.0f);
  EXPECT_LT(gLoadProgress->BarScale(), 1.0f);
  EXPECT_GT(gRenderSystem->FrameCount(), framesAtLogo);
  Shot("loading-bar.png");

  ASSERT_TRUE(gApp->InitGame());
  ASSERT_TRUE(gApp->StartGame());
  qvrcore::CTexture texture;
  ASSERT_GE(gRenderSystem->LoadTexture(L"load_back.png", &texture), 0);
  const int id = texture.mId;
  const platform::IRenderDevice* device = gRenderSystem->GetDevice();
  ASSERT_EQ(gVideoSettings.FullScreen, 1);  // a first start runs full screen

  // Alt+Enter through the game's own message queue: full screen becomes the chosen window.
  platform::PostMessageW(gWindowSystem->GetHWND(), WM_SYSCOMMAND, SC_KEYMENU, VK_RETURN);
  gApp->RunFrame();
  EXPECT_EQ(gVideoSettings.FullScreen, 0);
  EXPECT_EQ(gVideoSettings.Width, gWindowedMode.Width);
  EXPECT_EQ(gVideoSettings.Height, gWindowedMode.Height);
  EXPECT_EQ(gRenderSystem->GetDevice(), device);
  EXPECT_TRUE(texture.IsLoaded());
  EXPECT_EQ(texture.mId, id);

  // The texture still draws: the whole interface covered with it.
  const float w = gRenderSystem->Get2DWidth(), h = gRenderSystem->Get2DHeight();
  const qvrcore::SVertexXYZDiffuseTex1 quad[4] = {{0, 0, 0, 0xFFFFFFFFu, 0, 0},
                                                  {w, 0, 0, 0xFFFFFFFFu, 1, 0},
                                                  {w, h, 0, 0xFFFFFFFFu, 1, 1},
                                                  {0, h, 0, 0xFFFFFFFFu, 0, 1}};
  const int setting = gRenderSystem->GetRenderSetingID(L"MT_TEXTURE_ALPHA_LOGO");
  for (int i = 0; i < 10; ++i) {
    ASSERT_GE(gRenderSystem->Clear(), 0);
    ASSERT_GE(gRenderSystem->Begin(), 0);
    gRenderSystem->DrawTexturedQuads2D(&texture, setting, quad, 4);
    ASSERT_GE(gRenderSystem->End(), 0);
    platform::SleepMs(16);
  }
  Shot("after-alt-enter.png");
  EXPECT_EQ(ErrorEntries(), 0) << Log();
}

}  // namespace

#pragma once
// Screenshots of the game in a real window (an X display such as Xvfb): the fixture starts
// the game in a window drawn by the OpenGL device, and a capture of the display is saved
// into the screenshot folder (BRACKENMOOR_SHOT_DIR, else build/screenshots) and counted in
// colours: a scene whose textures never loaded draws flat quads of a few colours. Tests
// skip without DISPLAY, or when the display gives no OpenGL; scripts/smoke.sh counts a skip
// as a failure. Software GL is slow, so the window fixture's frames are played without
// being drawn, and a capture draws the frame it takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "Device/RenderDevice.h"
#include "GameApp.h"
#include "Image/ImageLoad.h"
#include "MenuPlay.h"
#include "qvrcore/RenderSystem.h"
#include "support/GameHarness.h"

namespace e2e {

namespace fs = std::filesystem;

inline fs::path ShotFolder() {
  const char* folder = std::getenv("BRACKENMOOR_SHOT_DIR");
  return folder && *folder ? fs::path(folder) : fs::path(BRACKENMOOR_SOURCE_DIR) / "build" / "screenshots";
}

// Frames drawn to the window while it lives, for a test that draws a picture itself.
class DrawnFrames {
 public:
  DrawnFrames() : mWas(platform::FramesUndrawn()) { platform::SetFramesUndrawn(false); }
  ~DrawnFrames() { platform::SetFramesUndrawn(mWas); }
  DrawnFrames(const DrawnFrames&) = delete;
  DrawnFrames& operator=(const DrawnFrames&) = delete;

 private:
  bool mWas;
};

// The game's frame as it stands drawn to the window, when frames are played undrawn.
inline void DrawFrameForCapture() {
  if (!platform::FramesUndrawn() || !gApp) return;
  DrawnFrames drawn;
  gApp->RenderFrame(0.0f);
}

// The display captured into the named picture and read back; false when it could not be
// taken or read.
inline bool Capture(const std::string& name, platform::SImage& image) {
  DrawFrameForCapture();
  const fs::path file = ShotFolder() / name;
  fs::create_directories(file.parent_path());
  const std::string command = "import -display \"$DISPLAY\" -window root \"" + file.string() + "\"";
  if (std::system(command.c_str()) != 0) return false;
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  return platform::DecodeImage(bytes, "png", image, error);
}

// The display captured into the named picture; its distinct colours, or -1 when it could
// not be taken or read.
inline int CaptureColours(const std::string& name) {
  platform::SImage image;
  if (!Capture(name, image)) return -1;
  std::set<uint32_t> colours;
  for (size_t i = 0; i + 3 < image.bgra.size(); i += 4)
    colours.insert(image.bgra[i] | image.bgra[i + 1] << 8 | image.bgra[i + 2] << 16);
  return static_cast<int>(colours.size());
}

// The mean brightness (0..255) of the rows [from, to) of a captured picture.
inline double RowsBrightness(const platform::SImage& image, int from, int to) {
  double sum = 0;
  long count = 0;
  for (int y = std::max(0, from); y < std::min(to, image.height); ++y)
    for (int x = 0; x < image.width; ++x) {
      const size_t i = (static_cast<size_t>(y) * image.width + x) * 4;
      sum += (image.bgra[i] + image.bgra[i + 1] + image.bgra[i + 2]) / 3.0;
      ++count;
    }
  return count ? sum / count : 0.0;
}

// The brightest pixel (0..255, its channels' mean) of the columns [from, to) of a captured
// picture.
inline double BrightestInColumns(const platform::SImage& image, int from, int to) {
  double top = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = std::max(0, from); x < std::min(to, image.width); ++x) {
      const size_t i = (static_cast<size_t>(y) * image.width + x) * 4;
      top = std::max(top, (image.bgra[i] + image.bgra[i + 1] + image.bgra[i + 2]) / 3.0);
    }
  return top;
}

// On a display wider than the scene's area, the bands beside it in a captured picture show
// none of the scene (its rain, clouds and light): only the dark background. Nothing to see
// on a display of the scene's shape.
inline void ExpectDarkSideBands(const platform::SImage& image) {
  const float share = gRenderSystem->SceneClipBox().right;
  if (share >= 1.0f) return;
  // A pixel in from the scene's edge, where its picture's last column may blend in.
  const int band = static_cast<int>((1.0f - share) * 0.5f * static_cast<float>(image.width)) - 1;
  EXPECT_LT(BrightestInColumns(image, 0, band), 40.0) << "the left band";
  EXPECT_LT(BrightestInColumns(image, image.width - band, image.width), 40.0) << "the right band";
}

// The game started in a window of the display, closed at the end of the test.
class WindowGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display";
    setenv("BRACKENMOOR_HARNESS_VIDEO", "x11", 1);
    mGame = std::make_unique<CGameHarness>();
    if (const std::wstring step = SavedStep(); !step.empty()) {
      ASSERT_NO_FATAL_FAILURE(SaveGameAt(step));
    }
    platform::SetFramesUndrawn(true);
    ASSERT_TRUE(mGame->Start()) << mGame->Log();
    if (gRenderSystem->IsHeadless()) GTEST_SKIP() << "no OpenGL on this display";
  }
  void TearDown() override {
    if (mGame) {
      EXPECT_TRUE(mGame->CloseWindow());
      mGame->Finish();
      mGame.reset();
    }
    platform::SetFramesUndrawn(false);
    unsetenv("BRACKENMOOR_HARNESS_VIDEO");
  }
  // A step of the story at which a game is saved before the start (none by default): the
  // test resumes it from the main menu (ResumeFromMainMenu).
  virtual std::wstring SavedStep() const { return {}; }
  std::unique_ptr<CGameHarness> mGame;
};

}  // namespace e2e

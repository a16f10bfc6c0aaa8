// A small fixed scene drawn by the OpenGL device in a real window (an X display such as
// Xvfb), read back, written to build/screenshots/render-scene.png and compared with the
// stored picture tests/data/render/reference-scene.png. Skipped without DISPLAY, or when
// the display takes no window or gives no OpenGL 3.3.
//
// The scene: a gradient back, a tinted checker quad, a half-transparent one over it, an
// additive glow, and a striped card drawn after a disc's truncate pass, which must keep a
// hole in the disc's shape. Mesa's software rasteriser (forced here) draws it the same on
// every run; the comparison allows for rounding in the last bits and along edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "qvrcore/Texture.h"
#include "qvrgame/StaticObject3D.h"
#include "Image/ImageLoad.h"
#include "Image/ImageSave.h"
#include "Sdl/Window.h"
#include "RenderFixture.h"

namespace rendertest {
namespace {

constexpr int kWidth = 320, kHeight = 240;
// A channel may differ by this much before its pixel counts as different, and this many
// pixels may differ (edges, where rasterisers round coverage differently).
constexpr int kChannelTolerance = 6;
constexpr int kMaxDifferentPixels = kWidth * kHeight / 200;

using qvrcore::SVertexXYZDiffuseTex1;

LRESULT QuietProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return platform::DefWindowProcW(window, message, wParam, lParam);
}

uint32_t Argb(int a, int r, int g, int b) {
  auto c = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
  return c(a) << 24 | c(r) << 16 | c(g) << 8 | c(b);
}

// The back's colour at row y of kHeight: dark blue at the top to teal at the bottom.
uint32_t BackColour(int y, int rows) {
  const float t = static_cast<float>(y) / static_cast<float>(rows - 1);
  return Argb(255, static_cast<int>(20 + 10 * t), static_cast<int>(30 + 120 * t), static_cast<int>(90 + 60 * t));
}

// An uncompressed 32-bit TGA (top-left origin) of the given pixels (ARGB).
std::string TgaOf(int w, int h, const std::function<uint32_t(int, int)>& pixel) {
  std::string t(18, '\0');
  t[2] = 2;
  t[12] = static_cast<char>(w & 0xFF), t[13] = static_cast<char>(w >> 8);
  t[14] = static_cast<char>(h & 0xFF), t[15] = static_cast<char>(h >> 8);
  t[16] = 32;
  t[17] = 0x28;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t c = pixel(x, y);
      for (int k = 0; k < 4; ++k) t.push_back(static_cast<char>((c >> (8 * k)) & 0xFF));
    }
  return t;
}

std::vector<SVertexXYZDiffuseTex1> Quad(float x, float y, float w, float h, uint32_t tl, uint32_t tr, uint32_t br,
                                        uint32_t bl) {
  return {{x, y, 0, tl, 0, 0}, {x + w, y, 0, tr, 1, 0}, {x + w, y + h, 0, br, 1, 1}, {x, y + h, 0, bl, 0, 1}};
}

class RenderScreenshotTest : public RenderFixture {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display";
    // The reference was drawn by Mesa's software rasteriser; ask for it on any Mesa driver.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    mVideo = true;
    RenderFixture::SetUp();
    if (HasFatalFailure()) return;
    platform::SWindowParams params;
    params.mTitle = "render scene";
    params.mWidth = kWidth;
    params.mHeight = kHeight;
    std::string error;
    mWindow = platform::CreateGameWindow(params, QuietProc, error);
    if (!mWindow) GTEST_SKIP() << "the display takes no window: " << error;
    auto device = platform::CreateGlDevice(mWindow, error);
    if (!device) GTEST_SKIP() << "no OpenGL 3.3: " << error;
    platform::PumpMessages();
    int w = 0, h = 0;
    device->DrawableSize(w, h);
    if (w != kWidth || h != kHeight) GTEST_SKIP() << "the window is " << w << " x " << h << ", not the asked size";
    Render()->InitWithDevice(std::move(device));
    mDevice = nullptr;  // the headless device is gone
    Render()->Set2DSizeInfo(kWidth, kHeight);
    CopyData("shot.qvrm");
  }
  void TearDown() override {
    if (!mRoot.empty()) RenderFixture::TearDown();  // the device (and its GL context) goes with the core
    if (mWindow) platform::DestroyGameWindow(mWindow);
    if (mVideo) {
      platform::QuitVideo();
      unsetenv("SDL_VIDEODRIVER");
      unsetenv("LIBGL_ALWAYS_SOFTWARE");
    }
  }

  // A CPU texture filled by pixel(x, y) (ARGB).
  qvrcore::CTexture* MakeTexture(int w, int h, const std::function<uint32_t(int, int)>& pixel) {
    qvrcore::CTexture* t = Render()->CreateTexture(w, h, qvrcore::kFormatA8R8G8B8, 0);
    if (!t) return nullptr;
    void* bits = nullptr;
    int pitch = 0;
    if (t->LockRect(&bits, &pitch) < 0) return nullptr;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint32_t c = pixel(x, y);
        std::memcpy(static_cast<uint8_t*>(bits) + y * pitch + x * 4, &c, 4);  // B, G, R, A
      }
    return t->UnlockRect() < 0 ? nullptr : t;
  }

  // B, G, R of a pixel of the shot.
  const uint8_t* At(int x, int y) const { return mShot.bgra.data() + (static_cast<size_t>(y) * mShot.width + x) * 4; }

  HWND mWindow = nullptr;
  bool mVideo = false;
  platform::SImage mShot;
};

// Each channel of the pixel within tolerance of the colour (ARGB).
::testing::AssertionResult Near(const uint8_t* bgr, uint32_t argb, int tolerance) {
  const int want[3] = {static_cast<int>(argb & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
                       static_cast<int>((argb >> 16) & 0xFF)};
  for (int k = 0; k < 3; ++k) {
    if (std::abs(bgr[k] - want[k]) > tolerance)
      return ::testing::AssertionFailure() << "pixel B,G,R " << int(bgr[0]) << "," << int(bgr[1]) << "," << int(bgr[2])
                                           << " is not near " << want[0] << "," << want[1] << "," << want[2];
  }
  return ::testing::AssertionSuccess();
}

TEST_F(RenderScreenshotTest, SceneMatchesTheStoredPicture) {
  // Pictures: the back, a two-colour checker, a soft round glow (alpha falls off), and the
  // model files' disc (opaque inside a circle, clear outside) and stripes.
  qvrcore::CTexture* back = MakeTexture(4, 64, [](int, int y) { return BackColour(y, 64); });
  qvrcore::CTexture* checker = MakeTexture(8, 8, [](int x, int y) {
    return (x / 2 + y / 2) % 2 ? Argb(255, 255, 255, 255) : Argb(255, 90, 90, 90);
  });
  qvrcore::CTexture* glow = MakeTexture(32, 32, [](int x, int y) {
    const float d = std::hypot(x - 15.5f, y - 15.5f) / 16.0f;
    return Argb(static_cast<int>(255 * std::max(0.0f, 1 - d)), 255, 255, 255);
  });
  ASSERT_TRUE(back && checker && glow);
  Write("disc.tga", TgaOf(32, 32, [](int x, int y) {
          return std::hypot(x - 15.5f, y - 15.5f) < 14.0f ? Argb(255, 255, 255, 255) : Argb(0, 255, 255, 255);
        }));
  Write("stripes.tga", TgaOf(32, 32, [](int x, int y) {
          return (x + y) / 4 % 2 ? Argb(255, 200, 60, 60) : Argb(255, 240, 220, 120);
        }));
  qvrgame::CStaticObject3D disc(mCore.get()), cover(mCore.get());
  ASSERT_NE(disc.LoadModel(L"shot.qvrm", L"disc", 11, 0), 0) << Log();
  ASSERT_NE(cover.LoadModel(L"shot.qvrm", L"cover", 11, 0), 0) << Log();
  disc.SetRender2D(1);
  cover.SetRender2D(1);

  const int font = Render()->GetRenderSetingID(L"RS_FONTRENDER");
  const int add = Render()->GetRenderSetingID(L"MT_ADD");
  const uint32_t white = 0xFFFFFFFFu;
  ASSERT_EQ(Render()->Clear(), 0);
  ASSERT_EQ(Render()->Begin(), 0);
  auto q = Quad(0, 0, kWidth, kHeight, white, white, white, white);
  Render()->DrawTexturedQuads2D(back, font, q.data(), 4);
  q = Quad(20, 20, 100, 100, white, 0xFFFF4040u, 0xFF40FF40u, 0xFF4040FFu);
  Render()->DrawTexturedQuads2D(checker, font, q.data(), 4);
  const uint32_t half = 0x80FFFFFFu;
  q = Quad(70, 70, 100, 80, half, half, half, half);
  Render()->DrawTexturedQuads2D(checker, font, q.data(), 4);
  const uint32_t amber = 0xFFFFC040u;
  q = Quad(180, 10, 80, 80, amber, amber, amber, amber);
  Render()->DrawTexturedQuads2D(glow, add, q.data(), 4);
  Render()->SetDepthTest(true);
  ASSERT_EQ(disc.RenderTruncateTexture(), 0);
  ASSERT_EQ(cover.Render(), 0);
  Render()->SetDepthTest(false);
  // A card whose second stage takes its coordinates from the camera-space position: the
  // checker repeats every 80 units along X and Z of the world, one cell 20 pixels.
  {
    Render()->SetTransform2DWorld2D();
    Render()->BindRenderSeting(Render()->GetRenderSetingID(L"MT_SECOND"));
    Render()->BindTexture(0, nullptr);
    Render()->BindTexture(1, checker);
    Render()->SetTextureStageState(1, qvrcore::kTssTexCoordIndex, qvrcore::kTciCameraSpacePosition);
    Render()->SetTextureStageState(1, qvrcore::kTssTextureTransformFlags, qvrcore::kTtffCount2);
    qvrmath::Mat4<float> m;
    m(0, 0) = 1.0f / 80;
    m(2, 1) = -1.0f / 80;
    m(3, 0) = 0.125f;
    Render()->SetTransform(qvrcore::kTransformTexture1, m);
    const uint32_t cyan = 0xFFA0F0FFu;
    const SVertexXYZDiffuseTex1 strip[4] = {{-150, 0, -30, cyan, 0, 0}, {-20, 0, -30, cyan, 0, 0},
                                            {-150, 0, -110, cyan, 0, 0}, {-20, 0, -110, cyan, 0, 0}};
    ASSERT_EQ(Render()->DrawPrimitiveUP(qvrcore::kPrimTriangleStrip, 2, strip, sizeof strip[0]), 0);
    Render()->SetTextureStageState(1, qvrcore::kTssTexCoordIndex, 1);
    Render()->SetTextureStageState(1, qvrcore::kTssTextureTransformFlags, qvrcore::kTtffDisable);
    Render()->BindTexture(1, nullptr);
  }
  ASSERT_TRUE(Render()->GetDevice()->ReadPixels(mShot.width, mShot.height, mShot.bgra));
  ASSERT_EQ(Render()->End(), 0);
  ASSERT_EQ(mShot.width, kWidth);
  ASSERT_EQ(mShot.height, kHeight);
  for (size_t i = 3; i < mShot.bgra.size(); i += 4) mShot.bgra[i] = 255;  // the window has no alpha to show

  const std::filesystem::path shots = std::filesystem::path(BRACKENMOOR_SOURCE_DIR) / "build" / "screenshots";
  std::filesystem::create_directories(shots);
  const std::string shotPath = (shots / "render-scene.png").string();
  std::string error;
  ASSERT_TRUE(platform::SaveImagePng(mShot, shotPath, error)) << error;

  // What the scene must show whatever the reference says. Pixel (x, y) from the top-left;
  // the 2D world's origin is the centre (160, 120), Z up.
  EXPECT_TRUE(Near(At(160, 5), BackColour(5, kHeight), 3)) << "the back";
  EXPECT_TRUE(Near(At(22, 22), Argb(255, 90, 90, 90), 3)) << "the checker's grey square at its white corner";
  // The half-transparent checker over the back only (right of the first quad): half each.
  {
    const uint8_t* p = At(150, 140);
    const uint32_t b = BackColour(140, kHeight);
    const int backGreen = (b >> 8) & 0xFF;
    EXPECT_GT(p[1], backGreen + 10) << "lighter than the back";
    EXPECT_LT(p[1], 250) << "not opaque";
  }
  EXPECT_GT(At(220, 50)[2], 240) << "the additive glow's centre is bright red";
  // The card around the disc, centre (60, -20) in the world: (220, 140) on screen.
  EXPECT_TRUE(Near(At(220, 140), BackColour(140, kHeight), 3)) << "the hole keeps the back";
  const uint8_t* card = At(220 + 70, 140);  // outside the disc, inside the card
  EXPECT_GT(card[2], 180) << "the card is drawn around the hole";
  EXPECT_GT(At(220, 140 - 50)[2], 180) << "above the disc, the card";

  // The second stage's checker follows the world position: a white cell at X -145, a
  // grey one at X -125 (both Z -45), each times the card's cyan.
  EXPECT_TRUE(Near(At(15, 165), 0xFFA0F0FFu, 4)) << "stage 1, white cell";
  EXPECT_TRUE(Near(At(35, 165), Argb(255, 160 * 90 / 255, 240 * 90 / 255, 90), 4)) << "stage 1, grey cell";

  // The stored picture.
  const std::string referencePath = std::string(BRACKENMOOR_TEST_DATA) + "/render/reference-scene.png";
  std::ifstream in(referencePath, std::ios::binary);
  ASSERT_TRUE(in) << "no reference picture " << referencePath << "; check " << shotPath << " and copy it there";
  std::stringstream bytes;
  bytes << in.rdbuf();
  platform::SImage reference;
  ASSERT_TRUE(platform::DecodeImage(bytes.str(), "png", reference, error)) << error;
  ASSERT_EQ(reference.width, kWidth);
  ASSERT_EQ(reference.height, kHeight);
  int different = 0, worst = 0;
  for (size_t i = 0; i < mShot.bgra.size(); i += 4) {
    int most = 0;
    for (size_t k = 0; k < 3; ++k) most = std::max(most, std::abs(mShot.bgra[i + k] - reference.bgra[i + k]));
    worst = std::max(worst, most);
    if (most > kChannelTolerance) ++different;
  }
  EXPECT_LE(different, kMaxDifferentPixels) << "pixels differing from " << referencePath << " by more than "
                                            << kChannelTolerance << " (largest difference " << worst
                                            << "); see " << shotPath;
}

}  // namespace
}  // namespace rendertest

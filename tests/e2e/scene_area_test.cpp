// The moor in play on screens of several shapes: its picture, objects and effects (the rain
// and the clouds reach past the picture's sides) are drawn only inside the scene's area, the
// design size around the screen's centre, so the bands a wider screen has beside it show
// none of them; the panel over the scene is drawn as before, and on a screen of the design
// shape nothing is clipped at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "AppSetting.h"
#include "Device/RenderDevice.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/InterfaceKoef.h"
#include "Levels/BaseLevel.h"
#include "MenuPlay.h"
#include "ScenePlay.h"
#include "support/GameHarness.h"

namespace {

// A vertex of the batch in clip space (x, y over w).
void ClipPoint(const platform::SBatch& b, const platform::SDeviceVertex& v, float& x, float& y) {
  const float* m = b.transform;
  const float cx = v.x * m[0] + v.y * m[4] + v.z * m[8] + m[12];
  const float cy = v.x * m[1] + v.y * m[5] + v.z * m[9] + m[13];
  const float cw = v.x * m[3] + v.y * m[7] + v.z * m[11] + m[15];
  x = cx / cw, y = cy / cw;
}

struct SScreen {
  const char* name;
  int width, height;
  float boxX;  // the scene's area's half width in clip space (1: the whole screen, no bands)
};

TEST(SceneArea, TheMoorsEffectsStayInsideTheSceneOnEveryScreenShape) {
  CGameHarness game;
  ASSERT_TRUE(game.Start()) << game.Log();
  ASSERT_NO_FATAL_FAILURE(e2e::ToMainMenu(game));
  ASSERT_NO_FATAL_FAILURE(e2e::PressPlay(game, L"Player"));
  ASSERT_NO_FATAL_FAILURE(e2e::WalkToMoor(game));
  ASSERT_TRUE(e2e::FramesUntil(game, [] { return e2e::StoryPlays(L"Back_Moor.xml") && e2e::StoryBack()->IsIdle(); }))
      << game.Log();
  auto* device = dynamic_cast<platform::CHeadlessDevice*>(gRenderSystem->GetDevice());
  ASSERT_NE(device, nullptr);

  // Full screen at the desktop's size, as a first start runs: 4:3 gives the design size
  // (1280 x 960), 16:9 an interface 1365.3 x 768 and 21:9 one 1820.4 x 768, 1280 of it the
  // scene's.
  const SScreen screens[] = {{"4:3", 1600, 1200, 1.0f},
                             {"16:9", 1920, 1080, 1280.0f / (768.0f * 1920.0f / 1080.0f)},
                             {"21:9", 2560, 1080, 1280.0f / (768.0f * 2560.0f / 1080.0f)}};
  for (const SScreen& screen : screens) {
    SCOPED_TRACE(screen.name);
    gDesktopWidth = screen.width, gDesktopHeight = screen.height;
    qvrcore::SDevInitParams mode;
    mode.FullScreen = 1;
    mode.Width = screen.width, mode.Height = screen.height;
    ApplyInterfaceSize(mode);
    qvrgame::CalculateInterfaceKoef(gGameCore);
    InitCamera();
    device->SetDrawableSize(screen.width, screen.height);
    ASSERT_TRUE(game.Frames(90));  // the rain and the clouds move on

    // The scene with its panel, drawn alone.
    gRenderSystem->Clear();
    gRenderSystem->Begin();
    e2e::StoryBack()->Render();
    gRenderSystem->End();
    const platform::CDrawBatcher& frame = device->LastFrame();
    ASSERT_GT(frame.BatchCount(), 0u);

    if (screen.boxX >= 1.0f) {
      for (size_t i = 0; i < frame.BatchCount(); ++i) EXPECT_EQ(frame.Batches()[i].state.clip, 0) << "batch " << i;
      continue;
    }
    // What reaches past the scene's sides is clipped to the scene's area; what is not
    // clipped (the panel) lies inside it.
    const float edge = screen.boxX + 1e-3f;
    int clipped = 0, unclipped = 0, beyond = 0, beyondUnclipped = 0;
    for (size_t i = 0; i < frame.BatchCount(); ++i) {
      const platform::SBatch& b = frame.Batches()[i];
      (b.state.clip ? clipped : unclipped) += 1;
      for (uint32_t k = 0; k < b.vertexCount; ++k) {
        float x = 0, y = 0;
        ClipPoint(b, frame.Vertices()[b.firstVertex + k], x, y);
        if (std::abs(x) <= edge) continue;
        ++beyond;
        if (!b.state.clip) ++beyondUnclipped;
      }
    }
    EXPECT_GT(beyond, 0) << "the rain and the clouds reach past the picture";
    EXPECT_EQ(beyondUnclipped, 0) << "drawn into the bands beside the scene";
    EXPECT_GT(unclipped, 0) << "the panel";
    EXPECT_GT(clipped, 0);
    const platform::SClipBox box = device->Record().mClipBox;
    EXPECT_NEAR(box.right, screen.boxX, 1e-5f);
    EXPECT_NEAR(box.left, -screen.boxX, 1e-5f);
    EXPECT_EQ(box.top, 1.0f) << "the scene is taller than the interface: no band above or below";
    EXPECT_EQ(box.bottom, -1.0f);
  }
}

}  // namespace

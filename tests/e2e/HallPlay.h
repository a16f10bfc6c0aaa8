#pragma once
// A hall of games played in the running game with injected input: clicks and drags at scene
// points, a close-up's pick clicked where its region draws it, the panel's skip button, and
// the way from a hall through one of its doors into the game behind it. HallPlay is the
// fixture of the halls' end-to-end tests (a game started on the build's sample, resumed at a
// hall's step); the free functions serve tests that keep their own harness.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>

#include "AppSetting.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/Camera.h"
#include "qvrgame/GUIBaseObject.h"
#include "qvrgame/TriangleObject3D.h"
#include "Game.h"
#include "Interface/GamePanel.h"
#include "Levels/BaseLevel.h"
#include "Levels/BaseRegion.h"
#include "Profiles/UserInfo.h"
#include "MenuPlay.h"
#include "ScenePlay.h"
#include "support/GameHarness.h"
#include "Text/WideText.h"

namespace e2e {

// The interface point (x right, y down) where a scene point is drawn.
inline qvrmath::Vec3<float> ScreenOf(const qvrmath::Vec3<float>& world) {
  return qvrgame::CCamera::OrthoWorldToScreen(gRenderSystem->Get2DWidth(), gRenderSystem->Get2DHeight(), world);
}

// The window point where a scene point is drawn.
inline std::pair<int, int> WindowOf(CGameHarness& game, const qvrmath::Vec3<float>& world) {
  const qvrmath::Vec3<float> at = ScreenOf(world);
  int wx = 0, wy = 0;
  game.WindowPoint(at.x, at.y, wx, wy);
  return {wx, wy};
}

// A click where the scene point is drawn (a mini-game's own zones are no items).
inline void ClickScene(CGameHarness& game, const qvrmath::Vec3<float>& world) {
  const qvrmath::Vec3<float> at = ScreenOf(world);
  ClickAt(game, at.x, at.y);
}

// A click on a close-up's pick mesh, at its origin where the region's matrix draws it.
inline void ClickRegionPick(CGameHarness& game, qvrgame::CTriangleObject3D* pick) {
  ASSERT_NE(pick, nullptr);
  const qvrmath::Mat4<float> m = pick->GetTempMatrix();
  ClickScene(game, {m(3, 0), m(3, 1), m(3, 2)});
}

// The button pressed at one scene point, held while the pointer goes to another in `steps`
// frames, let go there; then `settle` frames.
inline void DragScene(CGameHarness& game, const qvrmath::Vec3<float>& from, const qvrmath::Vec3<float>& to,
                      int steps = 12, int settle = 30) {
  auto [x, y] = WindowOf(game, from);
  game.MoveMouse(x, y);
  ASSERT_TRUE(game.Frames(3));
  game.MouseDown(x, y);
  ASSERT_TRUE(game.Frames(2));
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    std::tie(x, y) = WindowOf(game, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t});
    game.MoveMouse(x, y);
    ASSERT_TRUE(game.Frames(1));
  }
  game.MouseUp(x, y);
  ASSERT_TRUE(game.Frames(settle));
}

// The panel's skip button of a mini-game clicked where it shows: the pointer raises the
// panel, the button shows once charged. `charged`: its charge is filled at once; otherwise
// the game's own clock charges it.
inline void SkipFromPanel(CGameHarness& game, bool charged = true) {
  ASSERT_EQ(gGamePanel->GetSceneMode(), CGamePanel::kModeMiniGame);
  auto* button = dynamic_cast<qvrgame::CGUIBaseObject*>(gGamePanel->GetChild(L"BSkip"));
  ASSERT_NE(button, nullptr);
  if (charged) gCurrentUser.mSkipTimer = 1000.0f;
  const float w = gRenderSystem->Get2DWidth(), h = gRenderSystem->Get2DHeight();
  const qvrmath::Vec3<float> at = button->GetPosition3D();
  int wx = 0, wy = 0;
  game.WindowPoint(w / 2 + at.x, h / 2 - at.z, wx, wy);
  game.MoveMouse(wx, wy);
  ASSERT_TRUE(FramesUntil(game, [button] { return button->GetVisible() != 0; }, charged ? 5.0f : 100.0f));
  ClickAt(game, w / 2 + at.x, h / 2 - at.z);
}

// The story shows that hall, at rest, with no close-up open over it.
inline bool HallAtRest(const wchar_t* hall) {
  return StoryPlays(hall) && StoryBack()->IsIdle() && !StoryBack()->GetOpenRegion();
}

// From the hall at rest, a click on its door of that pick mesh as soon as it is open: the
// game level behind it at rest, or null (a failure) when the hall or the level never came.
template <class Game>
Game* EnterThrough(CGameHarness& game, const wchar_t* hall, const wchar_t* door, const wchar_t* level) {
  if (!FramesUntil(game, [hall] { return HallAtRest(hall); })) {
    ADD_FAILURE() << "the hall never came: " << game.Log();
    return nullptr;
  }
  ClickOn(game, *StoryBack(), door);
  if (!FramesUntil(game, [level] { return StoryPlays(level) && StoryBack()->IsIdle(); })) {
    ADD_FAILURE() << text::WideToUtf8(door) << " led nowhere: " << game.Log();
    return nullptr;
  }
  return dynamic_cast<Game*>(StoryBack());
}

// The fixture: the game and the hall its test plays.
class HallPlay : public ::testing::Test {
 protected:
  explicit HallPlay(const wchar_t* hall) : mHall(hall) {}

  template <class Game>
  Game* EnterThrough(const wchar_t* door, const wchar_t* level) {
    return e2e::EnterThrough<Game>(mGame, mHall, door, level);
  }
  // Back in the hall, at rest, from a game or a close-up.
  void BackInHall(float seconds = 15.0f) {
    ASSERT_TRUE(FramesUntil(mGame, [this] { return HallAtRest(mHall); }, seconds)) << mGame.Log();
  }
  void ClickScene(const qvrmath::Vec3<float>& world) { e2e::ClickScene(mGame, world); }
  void ClickRegionPick(qvrgame::CTriangleObject3D* pick) { e2e::ClickRegionPick(mGame, pick); }
  void PointAtScene(const qvrmath::Vec3<float>& world) {
    const auto [x, y] = WindowOf(mGame, world);
    mGame.MoveMouse(x, y);
  }
  void Skip() { SkipFromPanel(mGame); }

  CGameHarness mGame;
  const wchar_t* mHall;
};

// The halls whose games are each played in one run and skipped in another.
class PlayedOrSkippedHall : public HallPlay, public ::testing::WithParamInterface<bool> {
 protected:
  using HallPlay::HallPlay;
};

inline std::string PlayedOrSkippedName(const ::testing::TestParamInfo<bool>& p) { return p.param ? "Skipped" : "Played"; }

}  // namespace e2e

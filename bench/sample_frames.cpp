// The frames of the sample's scenes as the story plays them (the moor, then the cottage
// entered through its door), on SDL's dummy drivers with a clock that advances one frame
// per frame: the time of a steady frame, with the game panel and the scene's effects, the
// scene's runs of models replayed and drawn again, and the allocations it makes, which must be none (a steady frame that allocates stops the
// benchmark with an error), the device draws of the frame, and the process's peak
// resident memory beside the decoded textures (goal: at most 64 MiB more).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include <sys/resource.h>

#include "AppSetting.h"
#include "qvrcore/RenderSystem.h"
#include "qvrcore/WindowSystem.h"
#include "qvrgame/Camera.h"
#include "qvrgame/TriangleObject3D.h"
#include "Game.h"
#include "Interface/GamePanel.h"
#include "Interface/NoticeMenus.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Profiles/UserInfo.h"
#include "Sdl/Window.h"
#include "Text/WideText.h"
#include "Windows/Windows.h"

#include "AllocationCount.h"
#include "SampleGame.h"

namespace {

CBaseLevel* StoryBack() {
  CBaseEpisod* episod = gLogic ? gLogic->GetEpisod() : nullptr;
  return episod ? episod->GetCurrentBack() : nullptr;
}

bool Plays(const wchar_t* name) {
  CBaseLevel* back = StoryBack();
  return back && back->GetName() && std::wstring(back->GetName()) == name &&
         gLogic->GetEpisod()->GetMode() == kEpisodPlay && back->IsIdle();
}

template <class Done>
bool FramesUntil(CSampleGame& game, Done done, int limit = 1200) {
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    game.Frame();
  }
  return done();
}

// A click at the middle of the first triangle of the scene's pick mesh of that name.
bool ClickOn(CSampleGame& game, CBaseBack& back, const wchar_t* pick) {
  const int entry = back.GetTriangleIndex(pick);
  if (entry < 0 || !back.Objects()[entry].mPickMesh) return false;
  qvrgame::CTriangleObject3D* mesh = back.Objects()[entry].mPickMesh;
  if (mesh->GetMesh().Triangles().empty()) return false;
  const qvrmath::Mat4<float> m = mesh->GetTempMatrix();
  const qvrcore::STriangle& t = mesh->GetMesh().Triangles().front();
  const qvrmath::Vec3<float> a = qvrcore::TransformPoint(t.a, m), b = qvrcore::TransformPoint(t.b, m),
                             c = qvrcore::TransformPoint(t.c, m);
  const qvrmath::Vec3<float> world{(a.x + b.x + c.x) / 3, 0.0f, (a.z + b.z + c.z) / 3};
  const qvrmath::Vec3<float> at =
      qvrgame::CCamera::OrthoWorldToScreen(gRenderSystem->Get2DWidth(), gRenderSystem->Get2DHeight(), world);
  int cw = 0, ch = 0;
  gRenderSystem->GetWindowClientSize(cw, ch);
  const int x = static_cast<int>(at.x * static_cast<float>(cw) / gRenderSystem->Get2DWidth());
  const int y = static_cast<int>(at.y * static_cast<float>(ch) / gRenderSystem->Get2DHeight());
  HWND window = gWindowSystem->GetHWND();
  platform::PostMessageW(window, WM_MOUSEMOVE, 0, MakeMouseLParam(x, y));
  for (int i = 0; i < 3; ++i) game.Frame();
  platform::PostMessageW(window, WM_LBUTTONDOWN, 0, MakeMouseLParam(x, y));
  platform::PostMessageW(window, WM_LBUTTONUP, 0, MakeMouseLParam(x, y));
  for (int i = 0; i < 3; ++i) game.Frame();
  return true;
}

// Steady frames of the scene on screen: the time of each, the allocations, and the floor.
void SteadyFrames(benchmark::State& state, CSampleGame& game) {
  for (int i = 0; i < 120; ++i) game.Frame();  // every buffer has grown

  auto* device = gRenderSystem->GetDevice();
  double frameNs = 0;
  uint64_t allocations = 0;
  // The scene's runs of unchanged models replayed and drawn again (recorded) a frame.
  CBaseLevel* back = StoryBack();
  const uint64_t replayedBefore = back ? back->ReplayedRuns() : 0, recordedBefore = back ? back->RecordedRuns() : 0;
  for (auto _ : state) {
    const uint64_t before = gAllocations.load();
    const auto a = std::chrono::steady_clock::now();
    game.Frame();
    const auto b = std::chrono::steady_clock::now();
    allocations += gAllocations.load() - before;
    frameNs += std::chrono::duration<double, std::nano>(b - a).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["frame_us"] = frameNs / n / 1e3;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
  if (back && back == StoryBack()) {
    state.counters["replayed_runs"] = static_cast<double>(back->ReplayedRuns() - replayedBefore) / n;
    state.counters["recorded_runs"] = static_cast<double>(back->RecordedRuns() - recordedBefore) / n;
  }
  if (device && device->IsHeadless()) {
    const auto* headless = static_cast<platform::CHeadlessDevice*>(device);
    state.counters["draw_calls"] = static_cast<double>(headless->LastFrame().BatchCount());
    // The process's peak against the decoded textures (held once, by the device) plus 64 MiB.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peak = static_cast<double>(usage.ru_maxrss) / 1024.0;
    const double textures = static_cast<double>(headless->Record().mLiveTextureBytes) / (1024.0 * 1024.0);
    state.counters["peak_rss_mib"] = peak;
    state.counters["textures_mib"] = textures;
    state.counters["rss_over_textures_mib"] = peak - textures;
  }
  FailIfSteadyFramesAllocate(state, allocations, state.iterations());
}

void BM_SampleSceneFrame(benchmark::State& state) {
  CSampleGame game;
  if (!game.mReady) {
    state.SkipWithError("the sample game did not start");
    return;
  }
  // A new player with a difficulty chosen and the tips off: the story opens in the
  // tutorial room, whose lantern and map lead out to the moor.
  gCurrentUser = SUserInfo();
  gCurrentUser.mName = L"Player";
  gCurrentUser.mDifficulty = 1;
  gCurrentUser.mTutorialTipsOn = 0;
  if (gLogic->StartFromSave() != 1) {
    state.SkipWithError("the story did not start");
    return;
  }
  gRequestedState = kStatePlay;
  if (!FramesUntil(game, [] { return Plays(L"Back_1.xml"); }) || !ClickOn(game, *StoryBack(), L"TF_B1Ruchka") ||
      !FramesUntil(game, [] { return Plays(L"Back_1.xml"); }) || !ClickOn(game, *StoryBack(), L"TR_B1R1") ||
      !FramesUntil(game, [] { return Plays(L"Back_Moor.xml"); })) {
    state.SkipWithError("the moor was not entered");
    return;
  }
  // The cottage's first visit opens with the ghost's dialogue, ended by the panel's Skip,
  // and the ghost-object notice, which comes up a moment after and holds the game until
  // its OK: both are answered whichever shows first.
  auto clickControl = [&](const qvrgame::CGUIBaseObject* control) {
    if (!control) return;
    const qvrmath::Rect2<float> box = control->GetRectRender2D();
    game.Click((box.left + box.right) * 0.5f, (box.top + box.bottom) * 0.5f);
  };
  auto cottageAtRest = [&] {
    if (gBeyondMenu && gBeyondMenu->GetVisible()) {
      if (gBeyondMenu->GetShowState() == 0) clickControl(gBeyondMenu->GetChild(L"BOk"));
      return false;
    }
    if (gGamePanel->GetSceneMode() == CGamePanel::kModeDialog) {
      clickControl(gGamePanel->Control(L"BSkipDialog"));
      return false;
    }
    return Plays(L"Back_Cottage.xml");
  };
  if (state.range(0) == 1 && (!ClickOn(game, *StoryBack(), L"TCottage") ||
                              !FramesUntil(game, [] { return gGamePanel->GetSceneMode() == CGamePanel::kModeDialog; },
                                           600) ||
                              !FramesUntil(game, cottageAtRest))) {
    CBaseLevel* at = StoryBack();
    const std::string what = "the cottage was not entered (mode " + std::to_string(gLogic->GetEpisod()->GetMode()) +
                             ", idle " + std::to_string(at && at->IsIdle()) + ", scene " +
                             (at && at->GetName() ? text::WideToUtf8(at->GetName()) : std::string("none")) + ")";
    state.SkipWithError(what.c_str());
    return;
  }
  SteadyFrames(state, game);
}
// 0: the moor; 1: the cottage.
// Ten seconds of play each, so that the moor's random ambient sounds and the cottage's
// clouds come and go while measured.
BENCHMARK(BM_SampleSceneFrame)->Arg(0)->Arg(1)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

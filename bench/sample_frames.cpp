// The frames of the sample's scenes as the story plays them (the moor, then the cottage
// entered through its door), on SDL's dummy drivers with a clock that advances one frame
// per frame: the time of a steady frame, with the game panel and the scene's effects, the
// scene's runs of models replayed and drawn again, and the allocations it makes, which must be none (a steady frame that allocates stops the
// benchmark with an error), the device draws of the frame, and the peak resident memory
// since this case's game started (from its start-up and main menu to the scene) beside the
// scene's decoded textures (goal: at most 64 MiB more).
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
#include "Interface/DialogTimeline.h"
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

// The benchmark's frames, each timed and its allocations counted ("frame_us",
// "allocs_per_frame"); answers the allocations of them all.
uint64_t MeasureFrames(benchmark::State& state, CSampleGame& game) {
  uint64_t allocations = 0;
  double frameNs = 0;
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
  return allocations;
}

// Steady frames of the scene on screen: the time of each, the allocations, and the floor.
void SteadyFrames(benchmark::State& state, CSampleGame& game) {
  for (int i = 0; i < 120; ++i) game.Frame();  // every buffer has grown

  auto* device = gRenderSystem->GetDevice();
  // The scene's runs of unchanged models replayed and drawn again (recorded) a frame.
  CBaseLevel* back = StoryBack();
  const uint64_t replayedBefore = back ? back->ReplayedRuns() : 0, recordedBefore = back ? back->RecordedRuns() : 0;
  const uint64_t allocations = MeasureFrames(state, game);
  const double n = static_cast<double>(state.iterations());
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

// The story started for a new player and played out to the moor; false (the benchmark
// stopped with the reason) when it does not get there.
bool StartOnTheMoor(benchmark::State& state, CSampleGame& game) {
  if (!game.mReady) {
    state.SkipWithError("the sample game did not start");
    return false;
  }
  // A new player with a difficulty chosen and the tips off: the story opens in the
  // tutorial room, whose lantern and map lead out to the moor.
  gCurrentUser = SUserInfo();
  gCurrentUser.mName = L"Player";
  gCurrentUser.mDifficulty = 1;
  gCurrentUser.mTutorialTipsOn = 0;
  if (gLogic->StartFromSave() != 1) {
    state.SkipWithError("the story did not start");
    return false;
  }
  gRequestedState = kStatePlay;
  if (!FramesUntil(game, [] { return Plays(L"Back_1.xml"); }) || !ClickOn(game, *StoryBack(), L"TF_B1Ruchka") ||
      !FramesUntil(game, [] { return Plays(L"Back_1.xml"); }) || !ClickOn(game, *StoryBack(), L"TR_B1R1") ||
      !FramesUntil(game, [] { return Plays(L"Back_Moor.xml"); })) {
    state.SkipWithError("the moor was not entered");
    return false;
  }
  return true;
}

// The cottage entered from the moor: its first visit opens with the ghost's dialogue and the
// ghost-object notice, which comes up a moment after and holds the game until its OK. The
// notice is answered whenever it shows; the dialogue is ended by the panel's Skip unless
// `keepDialog`, when this returns as soon as the dialogue's clock reaches `dialogTime`.
bool EnterTheCottage(benchmark::State& state, CSampleGame& game, bool keepDialog, float dialogTime = 0.0f) {
  auto clickControl = [&](const qvrgame::CGUIBaseObject* control) {
    if (!control) return;
    const qvrmath::Rect2<float> box = control->GetRectRender2D();
    game.Click((box.left + box.right) * 0.5f, (box.top + box.bottom) * 0.5f);
  };
  auto atRest = [&] {
    if (gBeyondMenu && gBeyondMenu->GetVisible()) {
      if (gBeyondMenu->GetShowState() == 0) clickControl(gBeyondMenu->GetChild(L"BOk"));
      return false;
    }
    if (gGamePanel->GetSceneMode() == CGamePanel::kModeDialog) {
      if (keepDialog) return gGamePanel->GetDialog() && gGamePanel->GetDialog()->GetTime() >= dialogTime;
      clickControl(gGamePanel->Control(L"BSkipDialog"));
      return false;
    }
    return !keepDialog && Plays(L"Back_Cottage.xml");
  };
  if (!ClickOn(game, *StoryBack(), L"TCottage") ||
      !FramesUntil(game, [] { return gGamePanel->GetSceneMode() == CGamePanel::kModeDialog; }, 600) ||
      !FramesUntil(game, atRest)) {
    CBaseLevel* at = StoryBack();
    const std::string what = "the cottage was not entered (mode " + std::to_string(gLogic->GetEpisod()->GetMode()) +
                             ", idle " + std::to_string(at && at->IsIdle()) + ", scene " +
                             (at && at->GetName() ? text::WideToUtf8(at->GetName()) : std::string("none")) + ")";
    state.SkipWithError(what.c_str());
    return false;
  }
  return true;
}

void BM_SampleSceneFrame(benchmark::State& state) {
  CSampleGame game;
  if (!StartOnTheMoor(state, game)) return;
  if (state.range(0) == 1 && !EnterTheCottage(state, game, false)) return;
  SteadyFrames(state, game);
}
// 0: the moor; 1: the cottage.
// Ten seconds of play each, so that the moor's random ambient sounds and the cottage's
// clouds come and go while measured.
BENCHMARK(BM_SampleSceneFrame)->Arg(0)->Arg(1)->Iterations(600)->Unit(benchmark::kMicrosecond);

// The frames of the ghost's dialogue in the cottage while its second line plays: its voice,
// subtitle and talk span held, the scene and the letterbox drawn. The frames that start a
// line (a voice, an action, a talk span) are not steady and lie outside the measured ones.
void BM_SampleDialogFrame(benchmark::State& state) {
  CSampleGame game;
  if (!StartOnTheMoor(state, game)) return;
  // The second line starts at 4.8 s and its talk span ends at 8.4 s.
  if (!EnterTheCottage(state, game, true, 5.0f)) return;
  const uint64_t allocations = MeasureFrames(state, game);
  const CDialogTimeline* dialog = gGamePanel->GetDialog();
  if (gGamePanel->GetSceneMode() != CGamePanel::kModeDialog || !dialog || dialog->GetCurrentTalk() != 1) {
    state.SkipWithError("the measured frames left the dialogue's second line");
  } else if (allocations != 0) {
    const std::string what = "a dialogue frame allocates (" + std::to_string(allocations) + " in " +
                             std::to_string(state.iterations()) + " frames)";
    state.SkipWithError(what.c_str());
  }
}
// 3 s at 60 frames a second, inside the second line's talk span.
BENCHMARK(BM_SampleDialogFrame)->Iterations(180)->Unit(benchmark::kMicrosecond);

}  // namespace

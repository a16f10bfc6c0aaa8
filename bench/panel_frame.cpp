// The game panel's frame (update and both drawing passes) with a full inventory of 50 items
// and a full hidden-object list of 15 names, on the sample's panel and the headless device,
// against the floor of submitting the same quads to the device: the panel's frame is
// recorded once, and inside the timed loop blocks of panel frames alternate with blocks of
// frames that hand the recorded batches straight to the device. Both are timed on the thread's CPU
// clock, so that a loaded machine's preemptions fall on neither side. Counts the
// allocations per frame once the buffers have grown. The counter "ratio" is what to watch
// (goal: at most 2).
#include <benchmark/benchmark.h>

#include <atomic>
#include <ctime>
#include <new>
#include <vector>

#include "AppSetting.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/MouseCursor.h"
#include "Interface/GamePanel.h"
#include "Logic/BaseEpisod.h"
#include "Profiles/UserInfo.h"
#include "Device/RenderDevice.h"
#include "RecordedFrame.h"
#include "SampleGame.h"

#include "AllocationCount.h"

namespace {

constexpr int kBlock = 32;  // frames of each kind an iteration times together

// The calling thread's CPU time in nanoseconds.
double ThreadNs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// An episode with a full list in a scene being played.
class CBenchEpisod : public CBaseEpisod {
 public:
  int GetMode() override { return kEpisodPlay; }
  void BuildHogList(std::vector<SHogSlotEntry>& entries, const std::wstring&) override {
    for (int i = 1; i <= 15; ++i) {
      SHogSlotEntry e;
      e.mSlot = i;
      e.mText = L"Thing " + std::to_wstring(i);
      e.mOpenPieces = {i, i + 15};
      entries.push_back(e);
    }
  }
  bool IsTrianglePickableAnywhere(const std::wstring&) override { return true; }
  int RunAction(const std::wstring&, int, const SActionCommand*, int) override { return 0; }
};

void BM_PanelFrame(benchmark::State& state) {
  CSampleGame game;
  if (!game.mReady || !gGamePanel || !gLogic) {
    state.SkipWithError("the sample game did not start");
    return;
  }
  CGamePanel& panel = *gGamePanel;
  CBenchEpisod episod;
  panel.SetEpisod(&episod);
  panel.Reset();
  const SPredmetInfo can = gLogic->GetPushPredmets().at(L"oil_can");
  for (int i = 0; i < CGamePanel::kListCapacity; ++i) {
    gLogic->PushPredmetForTesting(L"bench_" + std::to_wstring(i)) = can;
    panel.AddPredmet(L"bench_" + std::to_wstring(i), L"", 0, 0);
  }
  const bool list = state.range(0) == 1;
  panel.SetSceneMode(list ? L"hog" : L"push", L"");
  if (list) panel.LoadHogList(L"bench");
  gMouseCursor->SetPosition3D({0.0f, 0.0f, -341.0f});  // over the bar
  // The hint charged, as it stands through most of a player's frames (it charges for a minute
  // after each use): the floor's frame, recorded after the warm-up, then draws what every
  // timed frame draws, rather than a charging button that the timed frames leave behind.
  gCurrentUser.mHintTimer = gCurrentUser.mHogHintTimer = 1e6f;
  qvrcore::CRenderSystem& render = *gRenderSystem;
  auto frame = [&] {
    render.Clear();
    render.Begin();
    panel.Update(1.0f / 60.0f, gMouseCursor);
    panel.Render();
    panel.RenderOverlay();
    render.End();
  };
  // The warm-up lasts until the panel is at rest: the bar open, the fifty items flown into
  // place (some seconds after they were added) and every buffer grown; at rest a frame
  // records no run, so a second without a recording ends it.
  for (int i = 0, still = 0; i < 3000 && still < 60; ++i) {
    const uint64_t recordedRuns = panel.RecordedRuns();
    frame();
    still = panel.RecordedRuns() == recordedRuns ? still + 1 : 0;
  }
  auto* device = static_cast<platform::CHeadlessDevice*>(render.GetDevice());
  SRecordedFrame recorded;
  recorded.Take(device->LastFrame());
  for (int i = 0; i < 3; ++i) recorded.Submit(*device);
  double panelNs = 0, floorNs = 0;
  uint64_t allocations = 0;
  const uint64_t replayedBefore = panel.ReplayedRuns(), recordedBefore = panel.RecordedRuns();
  for (auto _ : state) {
    // Blocks of frames, so that reading the clock costs next to nothing per frame.
    const uint64_t before = gAllocations.load();
    const double a = ThreadNs();
    for (int i = 0; i < kBlock; ++i) frame();
    const double b = ThreadNs();
    allocations += gAllocations.load() - before;
    for (int i = 0; i < kBlock; ++i) recorded.Submit(*device);
    const double c = ThreadNs();
    panelNs += b - a;
    floorNs += c - b;
  }
  const double n = static_cast<double>(state.iterations()) * kBlock;
  state.counters["quads"] = static_cast<double>(recorded.vertices.size() / 4);
  state.counters["batches"] = static_cast<double>(recorded.batches.size());
  state.counters["panel_us"] = panelNs / n / 1e3;
  state.counters["floor_us"] = floorNs / n / 1e3;
  state.counters["ratio"] = panelNs / floorNs;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
  // Runs of the panel's draws queued again from a recording, and recorded, per frame.
  state.counters["replayed_runs"] = static_cast<double>(panel.ReplayedRuns() - replayedBefore) / n;
  state.counters["recorded_runs"] = static_cast<double>(panel.RecordedRuns() - recordedBefore) / n;
  panel.SetEpisod(nullptr);
  FailIfSteadyFramesAllocate(state, allocations, static_cast<uint64_t>(n));
}
// 0: the inventory bar (50 items, 7 shown); 1: the hidden-object list (15 names).
BENCHMARK(BM_PanelFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

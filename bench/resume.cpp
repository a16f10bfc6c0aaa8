// Resuming a large saved game on the sample story, from the main menu's Play to the first
// drawn frame of the saved scene, against the floor of loading the same profile file
// alone (one read of the file and its decoding). The profile is the large one of the
// saved-state benchmark (60 scenes of 200 saved objects, 2,000 items, 2,100 scene
// actions) placed at the sample's episode step.
// The game runs on SDL's dummy drivers with a clock that advances one frame per frame,
// so the 1 s fade of the resume costs its 20 frames but no waiting. The counter "ratio"
// is what to watch.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Game.h"
#include "GameApp.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Windows/AtomicFile.h"
#include "Windows/Clock.h"
#include "Profiles/UserList.h"

#include "LargeProfile.h"
#include "SampleGame.h"

namespace {

namespace fs = std::filesystem;

// The profile read in one read, as the profile list reads it, and decoded.
bool ReadProfile(const fs::path& file, SUserInfo& out) {
  std::vector<uint8_t> bytes;
  return platform::ReadWholeFile(file.string(), bytes, CUserList::kMaxProfileBytes) &&
         out.ReadFromFile(bytes.data(), bytes.size());
}

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// The saved scene has been drawn once: the episode is entering it (or plays it) and the
// frame that ran its first drawing has ended.
bool SceneDrawn() {
  CBaseEpisod* episod = gLogic ? gLogic->GetEpisod() : nullptr;
  if (!episod || gLogic->GetMode() != CLogic::kModeEpisod || !episod->GetCurrentBack()) return false;
  const int mode = episod->GetMode();
  return mode == kEpisodFadeIn || mode == kEpisodPlay;
}

void BM_ResumeLargeGame(benchmark::State& state) {
  CSampleGame game;
  if (!game.mReady) {
    state.SkipWithError("the sample game did not start");
    return;
  }
  // The large profile at the sample's episode step, saved where the profiles live.
  SUserInfo profile = LargeProfile();
  const SEpisodData* episode = gLogic->FindEpisod(L"e_moor");
  if (!episode || gLogic->FindStep(L"s_moor") < 0) {
    state.SkipWithError("the sample story has no step s_moor with the episode e_moor");
    return;
  }
  profile.mStepName = L"s_moor";
  profile.mEpisodName = L"e_moor";
  SGameProgress& progress = profile.mGameProgress;
  progress.mEpisodeName = L"e_moor";
  progress.mEnd = episode->mProgress.mEnd;
  progress.mBackTasks.insert(episode->mProgress.mBackTasks.begin(), episode->mProgress.mBackTasks.end());
  progress.mBackName = L"Back_Moor.xml";
  if (!gUserList->SaveUser(profile)) {
    state.SkipWithError("the profile could not be written");
    return;
  }
  const fs::path file = fs::path(gUserList->UsersFolderPath()) / CUserList::FileNameForName(profile.mName);

  double resumeTime = 0, floorTime = 0;
  int frames = 0;
  for (auto _ : state) {
    // The floor: the profile file read and decoded.
    auto t0 = std::chrono::steady_clock::now();
    {
      SUserInfo loaded;
      benchmark::DoNotOptimize(ReadProfile(file, loaded));
    }
    floorTime += Seconds(t0);

    // The resume: the same load into the current player, then Play until the saved
    // scene's first frame is drawn.
    auto t1 = std::chrono::steady_clock::now();
    if (!ReadProfile(file, gCurrentUser)) {
      state.SkipWithError("the profile could not be read");
      break;
    }
    gLogic->StartFromSave();
    gRequestedState = kStatePlay;
    int n = 0;
    while (!SceneDrawn() && n < 600) {
      game.Frame();
      ++n;
    }
    resumeTime += Seconds(t1);
    frames = n;
    if (!SceneDrawn()) {
      state.SkipWithError("the saved scene was not entered");
      break;
    }

    // Back to the main menu without saving, for the next round.
    state.PauseTiming();
    gLogic->LeftToMainMenu();
    gCurrentState = gRequestedState = kStateMainMenu;
    game.Frame();
    state.ResumeTiming();
  }
  state.counters["resume_ms"] = 1000.0 * resumeTime / static_cast<double>(state.iterations());
  state.counters["load_ms"] = 1000.0 * floorTime / static_cast<double>(state.iterations());
  state.counters["frames"] = frames;
  state.counters["ratio"] = resumeTime / floorTime;
}
BENCHMARK(BM_ResumeLargeGame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

// Random input over every sample scene in the running game: clicks, drags, hovering, keys,
// the item in hand and the difficulty chosen at random, with the scene left and entered
// again now and then. Nothing may crash, hang, trip a sanitizer or log an error. The seed
// is printed with every failure; BRACKENMOOR_RANDOM_SEED replays one, and
// BRACKENMOOR_RANDOM_EVENTS changes the number of events per scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "GameHelpers.h"
#include "Text/WideText.h"
#include "Interface/MainMenu.h"
#include "ScenePlay.h"
#include "support/GameHarness.h"
#include "support/SampleFolder.h"
#include "support/Watchdog.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr unsigned kDefaultSeed = 20240611u;
// The sanitizer build runs several times slower: fewer events keep it within the test
// runner's limits on a loaded machine (BRACKENMOOR_RANDOM_EVENTS asks for more).
#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultEvents = 4000;
#else
constexpr int kDefaultEvents = 10000;
#endif
// No progress for this long is a hang: the watchdog is armed again every kEventsPerArm events.
constexpr std::chrono::seconds kProgressLimit{120};
constexpr int kEventsPerArm = 100;

unsigned long EnvNumber(const char* name, unsigned long fallback) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  char* end = nullptr;
  const unsigned long n = std::strtoul(v, &end, 10);
  return end && *end == 0 ? n : fallback;
}

// Every scene file of the sample (levels and close-up regions), without the companions.
std::vector<std::wstring> SampleScenes() {
  std::vector<std::wstring> out;
  const fs::path root = testsupport::SamplePath("Data");
  for (const char* folder : {"Level", "Regions"}) {
    if (!fs::is_directory(root / folder)) continue;
    std::vector<std::string> names;
    for (const auto& f : fs::directory_iterator(root / folder)) {
      const std::string n = f.path().filename().string();
      if (n.rfind("Back_", 0) != 0 || f.path().extension() != ".xml") continue;
      const std::string stem = f.path().stem().string();
      bool companion = false;
      for (const char* suffix : {"_anim", "_form", "_path"}) {
        const std::string s = suffix;
        if (stem.size() > s.size() && stem.compare(stem.size() - s.size(), s.size(), s) == 0) companion = true;
      }
      if (!companion) names.push_back(n);
    }
    std::sort(names.begin(), names.end());
    for (const std::string& n : names) out.push_back(text::Utf8ToWide(std::string("Data\\") + folder + "\\" + n));
  }
  return out;
}

class CRandomPlayer {
 public:
  CRandomPlayer(CGameHarness& game, CScenePlay& scene, unsigned seed) : mGame(game), mScene(scene), mRng(seed) {}

  // One event and the frames after it; false once the game's loop has ended.
  bool Event() {
    const int roll = Pick(100);
    if (roll < 25) Move();
    else if (roll < 60) Click();
    else if (roll < 75) Drag();
    else if (roll < 85) mGame.Key(Key());
    else if (roll < 90) RightClick();
    else if (roll < 96) Hand();
    else if (roll < 98) gCurrentUser.mDifficulty = 1 + Pick(2);
    else mGame.Post(WM_MOUSEWHEEL, static_cast<WPARAM>((Pick(2) ? 120 : 0xFF88) << 16));
    return Frames(1 + Pick(3));
  }
  bool Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Mostly ordinary frames, sometimes a stall (the loop clamps it) or none at all.
      const int kind = Pick(20);
      const float dt = kind == 0 ? 0.0f : kind == 1 ? 0.5f : 1.0f / 60.0f;
      if (!mGame.Frames(1, dt)) return false;
      mScene.Frame(std::min(dt, 0.05f));
    }
    return true;
  }

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(mRng); }
  // Half the time a spot of an open entry, else anywhere in the window (and a little
  // outside it).
  void Target(int& x, int& y) {
    const auto& table = mScene.Back().Objects();
    if (!table.empty() && Pick(2)) {
      if (const auto at = mScene.ScreenPointOf(Pick(static_cast<int>(table.size())))) {
        mGame.WindowPoint(at->x, at->y, x, y);
        return;
      }
    }
    int w = 0, h = 0;
    gRenderSystem->GetWindowClientSize(w, h);
    x = std::uniform_int_distribution<int>(-8, w + 8)(mRng);
    y = std::uniform_int_distribution<int>(-8, h + 8)(mRng);
  }
  void Move() {
    int x, y;
    Target(x, y);
    mGame.MoveMouse(x, y);
  }
  void Click() {
    int x, y;
    Target(x, y);
    mGame.Click(x, y);
  }
  void RightClick() {
    int x, y;
    Target(x, y);
    mGame.Post(WM_RBUTTONDOWN, 0, MakeMouseLParam(x, y));
    mGame.Post(WM_RBUTTONUP, 0, MakeMouseLParam(x, y));
  }
  // Press, a few frames of moving, let go somewhere else.
  void Drag() {
    int x, y;
    Target(x, y);
    mGame.MouseDown(x, y);
    for (int steps = 1 + Pick(4); steps > 0; --steps) {
      Frames(1);
      Target(x, y);
      mGame.MoveMouse(x, y);
    }
    Frames(1);
    mGame.MouseUp(x, y);
  }
  int Key() {
    static const int kKeys[] = {VK_ESCAPE, VK_RETURN, VK_SPACE, VK_TAB, VK_BACK, VK_LEFT, VK_RIGHT,
                                VK_UP,     VK_DOWN,   VK_F1,    VK_F12, 'A',     'H',      'M',
                                'P',       'Z',       '1',      '9'};
    return kKeys[Pick(static_cast<int>(std::size(kKeys)))];
  }
  // The panel's hand, as the scripts' cursor command sets it: empty, an item some place of
  // the scene wants, or a stray one.
  void Hand() {
    std::vector<std::wstring> wanted{L"", L"stray"};
    for (const auto& [category, items] : mScene.Back().SimpleItems()) {
      for (const SBackSimpleItem& item : items) wanted.push_back(item.mName);
    }
    for (const auto& [category, items] : mScene.Back().ComplexItems()) {
      for (const SBackComplexItem& item : items) wanted.push_back(item.mName);
    }
    const std::wstring& held = wanted[static_cast<size_t>(Pick(static_cast<int>(wanted.size())))];
    CScenePlay::Panel().DropCursorPredmet(0);
    if (!held.empty()) CScenePlay::Panel().SelectPredmet(held, nullptr);
    // Now and then the sample's inventory item comes into the bar, to be taken from it.
    if (Pick(4) == 0) CScenePlay::Panel().AddPredmet(L"oil_can", L"", 0, 0);
  }

  CGameHarness& mGame;
  CScenePlay& mScene;
  std::mt19937 mRng;
};

// The sample's scenes are played in shards, each its own test, so that the runner spreads
// them over its jobs and gives each its own time limit.
constexpr int kShards = 8;

class RandomInput : public ::testing::TestWithParam<int> {};

TEST_P(RandomInput, EverySampleSceneSurvivesRandomPlay) {
  const int shard = GetParam();
  const unsigned seed = static_cast<unsigned>(EnvNumber("BRACKENMOOR_RANDOM_SEED", kDefaultSeed));
  const int events = static_cast<int>(EnvNumber("BRACKENMOOR_RANDOM_EVENTS", kDefaultEvents));
  SCOPED_TRACE("seed " + std::to_string(seed) + " (BRACKENMOOR_RANDOM_SEED replays it)");
  std::printf("random input: seed %u, %d events a scene\n", seed, events);

  CGameHarness game;
  ASSERT_TRUE(game.Start()) << game.Log();
  ASSERT_TRUE(CScenePlay::EnsureParticlePresets()) << game.Log();
  // The scenes are played on their own, over the game's main-menu screen: without the main
  // menu window its buttons (Exit among them) cannot take the random clicks.
  delete gMainMenu;
  gMainMenu = nullptr;
  RandomSeed(seed);
  const std::vector<std::wstring> scenes = SampleScenes();
  ASSERT_FALSE(scenes.empty());

  // A scene that stops making progress ends the program with the seed: a hang would
  // otherwise only meet the test runner's timeout, without it.
  testsupport::CWatchdog watchdog(kProgressLimit);
  std::atomic<int> event{0};
  for (size_t s = static_cast<size_t>(shard); s < scenes.size(); s += kShards) {
    SCOPED_TRACE(text::WideToUtf8(scenes[s]));
    const auto arm = [&, name = text::WideToUtf8(scenes[s])] {
      watchdog.Arm("random input: " + name, [&event, seed] {
        return "at event " + std::to_string(event.load()) + ", seed " + std::to_string(seed);
      });
    };
    arm();
    const auto started = std::chrono::steady_clock::now();
    gCurrentUser.mGameProgress = SGameProgress{};
    CScenePlay scene(scenes[s]);
    ASSERT_EQ(scene.LoadBack(), 1) << game.Log();
    ASSERT_EQ(scene.Enter(), 1) << game.Log();
    CRandomPlayer player(game, scene, seed + static_cast<unsigned>(s));
    for (int e = 0; e < events; ++e) {
      event = e;
      if (e % kEventsPerArm == 0) arm();
      ASSERT_TRUE(player.Event()) << "the game's loop ended at event " << e;
      // Now and then the player walks away and comes back, every other time to a new
      // game, so that the items are there to be found again.
      if (e % 1000 == 999) {
        scene.Leave();
        if (e % 2000 == 1999) {
          gCurrentUser.mGameProgress = SGameProgress{};
          scene.Back().ClearSaveInfo();
        }
        ASSERT_TRUE(player.Frames(2));
        ASSERT_EQ(scene.Enter(), 1) << game.Log();
      }
    }
    // What random play may leave: entries closed, open or done, progress open or used.
    for (const SBackObject& o : scene.Back().Objects()) {
      EXPECT_TRUE(o.mState == 0 || o.mState == 1 || o.mState == 3) << o.mState;
    }
    scene.Leave();
    watchdog.Disarm();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("random input: %s, %.1f s\n", text::WideToUtf8(scenes[s]).c_str(), seconds);
  }
  gCurrentUser.mDifficulty = 1;
  EXPECT_TRUE(game.CloseWindow());
  game.Finish();
  EXPECT_EQ(game.ErrorEntries(), 0) << game.Log();
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomInput, ::testing::Range(0, kShards));

}  // namespace
}  // namespace e2e

// Saving and loading a large profile against the floors of the same work done plainly:
// saving against writing the same bytes (serialised once, one write, flushed and renamed
// as every save is); as the flush dominates a save, serialisation has its own figure
// against writing the same bytes into memory; loading against reading the bytes and
// building the same maps (a copy of the loaded profile). The counter "ratio" of each
// pair is what to watch.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Text/WideText.h"
#include "Windows/AtomicFile.h"
#include "Profiles/UserList.h"

#include "LargeProfile.h"

namespace {

struct SBenchFolder {
  SBenchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    path = std::string(tmp && *tmp ? tmp : "/tmp") + "/profile-bench-" + std::to_string(::getpid());
    std::filesystem::create_directories(path + "/Users");
  }
  ~SBenchFolder() { std::filesystem::remove_all(path); }
  std::string path;
};

const SUserInfo& Profile() {
  static const SUserInfo profile = LargeProfile();
  return profile;
}

SBenchFolder& Folder() {
  static SBenchFolder folder;
  return folder;
}

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// Each iteration runs the measured operation and its floor once, so the ratio comes
// from the same run and the same disk state.
void BM_ProfileSave(benchmark::State& state) {
  CUserList list(text::Utf8ToWide(Folder().path));
  std::vector<uint8_t> bytes;
  Profile().WriteToFile(bytes);
  const std::string floorPath = Folder().path + "/Users/floor.bin";
  double saveTime = 0, floorTime = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    list.SaveUser(Profile());
    saveTime += Seconds(t0);
    auto t1 = std::chrono::steady_clock::now();
    platform::WriteFileAtomically(floorPath, bytes.data(), bytes.size(), nullptr);
    floorTime += Seconds(t1);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.counters["save_ms"] = 1000.0 * saveTime / static_cast<double>(state.iterations());
  state.counters["floor_ms"] = 1000.0 * floorTime / static_cast<double>(state.iterations());
  state.counters["ratio"] = saveTime / floorTime;
}
BENCHMARK(BM_ProfileSave)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Serialisation alone against writing the same bytes into a fresh buffer of the same room.
void BM_ProfileSerialise(benchmark::State& state) {
  std::vector<uint8_t> reference;
  Profile().WriteToFile(reference);
  double serialiseTime = 0, floorTime = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    std::vector<uint8_t> bytes;
    bytes.reserve(reference.size());
    Profile().WriteToFile(bytes);
    benchmark::DoNotOptimize(bytes.data());
    serialiseTime += Seconds(t0);
    auto t1 = std::chrono::steady_clock::now();
    std::vector<uint8_t> copy;
    copy.reserve(reference.size());
    copy.insert(copy.end(), reference.begin(), reference.end());
    benchmark::DoNotOptimize(copy.data());
    floorTime += Seconds(t1);
  }
  state.counters["serialise_ms"] = 1000.0 * serialiseTime / static_cast<double>(state.iterations());
  state.counters["floor_ms"] = 1000.0 * floorTime / static_cast<double>(state.iterations());
  state.counters["ratio"] = serialiseTime / floorTime;
}
BENCHMARK(BM_ProfileSerialise)->Unit(benchmark::kMillisecond);

void BM_ProfileLoad(benchmark::State& state) {
  CUserList writer(text::Utf8ToWide(Folder().path));
  writer.SaveUser(Profile());
  const std::string path = Folder().path + "/Users/Bench.dat";
  double loadTime = 0, floorTime = 0;
  std::vector<uint8_t> bytes;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    platform::ReadWholeFile(path, bytes, CUserList::kMaxProfileBytes);
    SUserInfo loaded;
    loaded.ReadFromFile(bytes.data(), bytes.size());
    benchmark::DoNotOptimize(&loaded);
    loadTime += Seconds(t0);
    auto t1 = std::chrono::steady_clock::now();
    platform::ReadWholeFile(path, bytes, CUserList::kMaxProfileBytes);
    SUserInfo built(Profile());  // the same maps and lists, built by copying
    benchmark::DoNotOptimize(&built);
    floorTime += Seconds(t1);
  }
  state.counters["load_ms"] = 1000.0 * loadTime / static_cast<double>(state.iterations());
  state.counters["floor_ms"] = 1000.0 * floorTime / static_cast<double>(state.iterations());
  state.counters["ratio"] = loadTime / floorTime;
}
BENCHMARK(BM_ProfileLoad)->Unit(benchmark::kMillisecond);

}  // namespace

// Decoding the 1280 x 720, 30 frames a second test clip (made by tools/gen_video.cpp into
// the build tree) and uploading every picture (headless: into memory), on one thread. The
// counter "ratio" is the time taken over the clip's own duration; the goal is 0.25 or less.
// BM_DecodeOnly is the floor: the same decoding without the colour conversion and upload.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "qvrvideo/VideoClip.h"
#include "Video/OggVideo.h"

namespace {

std::shared_ptr<const std::string> ClipBytes() {
  static std::shared_ptr<const std::string> bytes = [] {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const auto path = self.parent_path().parent_path() / "tools/video/bench_720p.ogv";
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return std::make_shared<const std::string>(s.str());
  }();
  return bytes;
}

void BM_DecodeOnly(benchmark::State& state) {
  const auto bytes = ClipBytes();
  double duration = 0, seconds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    std::string error;
    auto decoder = platform::COggVideoDecoder::Open(bytes, false, error);
    if (!decoder) {
      state.SkipWithError("bench_720p.ogv missing: build the sample_assets target");
      return;
    }
    while (decoder->NextFrame(error) == platform::COggVideoDecoder::EResult::Frame) {
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    duration += decoder->Info().mDuration;
  }
  state.counters["ratio"] = seconds / duration;
}
BENCHMARK(BM_DecodeOnly)->Unit(benchmark::kMillisecond);

void BM_DecodeAndUpload(benchmark::State& state) {
  const auto bytes = ClipBytes();
  double duration = 0, seconds = 0;
  std::vector<uint8_t> texture;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    qvrvideo::CVideoClip clip(nullptr);
    if (!clip.Open(bytes, L"bench_720p")) {
      state.SkipWithError("bench_720p.ogv missing: build the sample_assets target");
      return;
    }
    texture.resize(static_cast<size_t>(clip.GetWidth()) * clip.GetHeight() * 4);
    clip.Play(false, 0.0f);
    const float dt = static_cast<float>(1.0 / clip.GetFps());
    clip.CopyPicture(texture.data(), clip.GetWidth() * 4);
    while (!clip.IsStopped())
      if (clip.Update(dt)) clip.CopyPicture(texture.data(), clip.GetWidth() * 4);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    duration += clip.GetDuration();
    benchmark::DoNotOptimize(texture.data());
  }
  state.counters["ratio"] = seconds / duration;
}
BENCHMARK(BM_DecodeAndUpload)->Unit(benchmark::kMillisecond);

}  // namespace

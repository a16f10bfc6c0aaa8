// Building the frame of a synthetic scene: 1,000 textured quads over 20 textures (50 in a
// row each, as sprites of one sheet are drawn) through the render system onto the
// headless device, against the floor of copying the same vertex data once. Counts the
// allocations made per frame once the frame's buffers have grown.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "qvrcore/RenderSystem.h"
#include "qvrcore/Texture.h"
#include "Device/RenderDevice.h"
#include "Xml/TinyXmlWide.h"

#include "CountAllocations.h"

namespace {

constexpr int kQuads = 1000;
constexpr int kTextures = 20;

struct Scene {
  qvrcore::CRenderSystem render;
  std::vector<qvrcore::CTexture*> textures;
  std::vector<qvrcore::SVertexXYZDiffuseTex1> vertices;
  int setting = -1;
  Scene() {
    render.InitWithDevice(std::make_unique<platform::CHeadlessDevice>(1280, 960));
    SetXmlFileReader([](std::wstring_view, std::string& out) {
      out = "<RenderSetings><Seting Name='RS_FONTRENDER' Lighting='0'/></RenderSetings>";
      return true;
    });
    render.GetRenderSetingsManager()->LoadSetingsFromXml(L"bench.xml", 1);
    SetXmlFileReader({});
    setting = render.GetRenderSetingID(L"RS_FONTRENDER");
    for (int t = 0; t < kTextures; ++t) textures.push_back(render.CreateTexture(64, 64, qvrcore::kFormatA8R8G8B8, 0));
    vertices.resize(kQuads * 4);
    for (int q = 0; q < kQuads; ++q) {
      const float x = static_cast<float>(q % 40) * 32, y = static_cast<float>(q / 40) * 32;
      vertices[4 * q + 0] = {x, y, 0, 0xFFFFFFFF, 0, 0};
      vertices[4 * q + 1] = {x + 30, y, 0, 0xFFFFFFFF, 1, 0};
      vertices[4 * q + 2] = {x + 30, y + 30, 0, 0xFFFFFFFF, 1, 1};
      vertices[4 * q + 3] = {x, y + 30, 0, 0xFFFFFFFF, 0, 1};
    }
  }
  // quadsPerCall 1: every quad its own call (sprites); 50: one call a texture (a line of
  // text, a sheet of tiles).
  void Frame(int quadsPerCall) {
    render.Clear();
    render.Begin();
    for (int q = 0; q < kQuads; q += quadsPerCall)
      render.DrawTexturedQuads2D(textures[q / (kQuads / kTextures)], setting, &vertices[4 * q], 4 * quadsPerCall);
    render.End();
  }
};

double FloorNanoseconds(const std::vector<qvrcore::SVertexXYZDiffuseTex1>& source) {
  std::vector<qvrcore::SVertexXYZDiffuseTex1> copy(source.size());
  constexpr int kRounds = 2000;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) {
    std::memcpy(copy.data(), source.data(), source.size() * sizeof(source[0]));
    benchmark::ClobberMemory();
  }
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::nano>(end - start).count() / kRounds;
}

void BM_CopyVertexDataFloor(benchmark::State& state) {
  Scene scene;
  std::vector<qvrcore::SVertexXYZDiffuseTex1> copy(scene.vertices.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), scene.vertices.data(), copy.size() * sizeof(copy[0]));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CopyVertexDataFloor);

void BM_RenderQuadsFrame(benchmark::State& state) {
  const int perCall = static_cast<int>(state.range(0));
  Scene scene;
  for (int i = 0; i < 3; ++i) scene.Frame(perCall);  // the frame buffers reach their size
  const double floor = FloorNanoseconds(scene.vertices);
  const uint64_t allocationsBefore = gAllocations.load();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) scene.Frame(perCall);
  const auto end = std::chrono::steady_clock::now();
  const double frame = std::chrono::duration<double, std::nano>(end - start).count() / state.iterations();
  const auto* device = static_cast<platform::CHeadlessDevice*>(scene.render.GetDevice());
  state.counters["batches"] = static_cast<double>(device->LastFrame().BatchCount());
  state.counters["allocs_per_frame"] =
      static_cast<double>(gAllocations.load() - allocationsBefore) / static_cast<double>(state.iterations());
  state.counters["frame_ms"] = frame / 1e6;
  state.counters["ratio_to_floor"] = frame / floor;
}
BENCHMARK(BM_RenderQuadsFrame)->Arg(1)->Arg(50);

}  // namespace

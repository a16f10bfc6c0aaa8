// Building a frame of 1,000 textured quads over 20 textures (50 in a row each), against
// the floor of submitting the same frame's batches straight to the headless device. Two
// paths: the 2D quads of the interface (one call a quad, as sprites, or one call a
// texture, as a line of text), and a scene of 1,000 entries, each a static model under its
// own matrix, updated and drawn as the game draws a scene. Each iteration builds one frame
// and then submits the recorded batches, timed apart, so the ratio comes from the same
// run. The counters: "ratio" (goal: at most 2), "draw_calls" (the device's draws of a
// frame; goal for the scene: at most 40) and "allocs_per_frame", which must be 0: a frame
// that allocates once steady stops the benchmark with an error.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrcore/Texture.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/MouseCursor.h"
#include "Levels/BaseBack.h"
#include "Device/RenderDevice.h"

#include "AllocationCount.h"
#include "RecordedFrame.h"

namespace {

namespace fs = std::filesystem;

constexpr int kQuads = 1000;
constexpr int kTextures = 20;

// An uncompressed 32-bit TGA of one colour (ARGB), top-left origin.
std::string Tga(int w, int h, uint32_t argb) {
  std::string t(18, '\0');
  t[2] = 2;
  t[12] = static_cast<char>(w & 0xFF), t[13] = static_cast<char>(w >> 8);
  t[14] = static_cast<char>(h & 0xFF), t[15] = static_cast<char>(h >> 8);
  t[16] = 32;
  t[17] = 0x28;
  for (int i = 0; i < w * h; ++i)
    for (int b = 0; b < 4; ++b) t.push_back(static_cast<char>((argb >> (8 * b)) & 0xFF));
  return t;
}

// A game core on the headless device over a temporary folder with the test render settings,
// 20 pictures and a scene of 1,000 quads with their pick meshes, 50 in a row on each picture.
struct World {
  fs::path root;
  std::unique_ptr<qvrgame::CGameCore> core;
  World() {
    root = fs::temp_directory_path() / ("bench_quads_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "log");
    qvrcore::InitDebugSystem((root / "log").wstring());
    std::ifstream in(std::string(BRACKENMOOR_SOURCE_DIR) + "/tests/data/render/Setings.xml");
    std::stringstream settings;
    settings << in.rdbuf();
    std::ofstream(root / "Setings.xml") << settings.str();
    for (int t = 0; t < kTextures; ++t)
      std::ofstream(root / ("t" + std::to_string(t) + ".tga"), std::ios::binary) << Tga(16, 16, 0xFF102030u + 0x0B0905u * t);
    std::ofstream m(root / "quads.qvrm"), p(root / "quads.qvrt"), s(root / "Back_quads.xml");
    m << "<Models>\n";
    p << "<Models>\n";
    s << "<Level FileRender=\"quads.qvrm\" FileTriangle=\"quads.qvrt\">\n<RenderObject>\n";
    for (int i = 0; i < kQuads; ++i) {
      const int x = (i % 40) * 30 - 600, z = (i / 40) * 36 - 450;
      m << "<Model Name=\"M" << i << "\" Transform=\"1 0 0 0 0 1 0 0 0 0 1 0 " << x << " " << i % 50 << " " << z
        << " 1\"><SubMesh Texture=\"t" << i / (kQuads / kTextures)
        << ".tga\" Setting=\"MT_TEXTURE_ALPHA_CULL_NONE\" Vertices=\"4\" Indices=\"6\">"
           "<Positions>-12 0 12 12 0 12 12 0 -12 -12 0 -12</Positions><UV>0 0 1 0 1 1 0 1</UV>"
           "<Indices>0 1 2 0 2 3</Indices></SubMesh></Model>\n";
      p << "<Model Name=\"T" << i << "\"><Triangles Count=\"1\">" << x - 12 << " 0 " << z - 12 << " " << x + 12
        << " 0 " << z - 12 << " " << x + 12 << " 0 " << z + 12 << "</Triangles></Model>\n";
      s << "  <Object NameModel=\"M" << i << "\" TriangleModel=\"T" << i << "\"/>\n";
    }
    m << "</Models>\n";
    p << "</Models>\n";
    p.close();
    s << "</RenderObject>\n</Level>\n";
    m.close();
    s.close();
    core = std::make_unique<qvrgame::CGameCore>();
    core->GetFileSystem()->Init(root.wstring());
    Render().InitWithDevice(std::make_unique<platform::CHeadlessDevice>(1280, 960));
    Render().Set2DSizeInfo(1280, 960);
    Render().GetRenderSetingsManager()->LoadSetingsFromXml(L"Setings.xml", 1);
  }
  ~World() {
    core.reset();
    qvrcore::ReleaseDebugSystem();
    fs::remove_all(root);
  }
  qvrcore::CRenderSystem& Render() { return *core->GetRender(); }
  platform::CHeadlessDevice& Device() { return *static_cast<platform::CHeadlessDevice*>(Render().GetDevice()); }
};

World& TheWorld() {
  static World w;
  return w;
}

// Times `frame` against submitting its recorded batches, alternately; reports the ratio,
// the draw calls and the allocations of a steady frame (an error when there are any).
void FrameAgainstFloor(benchmark::State& state, World& w, const std::function<void()>& frame) {
  for (int i = 0; i < 3; ++i) frame();  // the frame's buffers reach their size
  SRecordedFrame recorded;
  recorded.Take(w.Device().LastFrame());
  for (int i = 0; i < 3; ++i) recorded.Submit(w.Device());
  double frameNs = 0, floorNs = 0;
  uint64_t allocations = 0;
  for (auto _ : state) {
    const uint64_t before = gAllocations.load();
    const auto a = std::chrono::steady_clock::now();
    frame();
    const auto b = std::chrono::steady_clock::now();
    allocations += gAllocations.load() - before;
    recorded.Submit(w.Device());
    const auto c = std::chrono::steady_clock::now();
    frameNs += std::chrono::duration<double, std::nano>(b - a).count();
    floorNs += std::chrono::duration<double, std::nano>(c - b).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["draw_calls"] = static_cast<double>(recorded.batches.size());
  state.counters["frame_us"] = frameNs / n / 1e3;
  state.counters["floor_us"] = floorNs / n / 1e3;
  state.counters["ratio"] = frameNs / floorNs;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
  FailIfSteadyFramesAllocate(state, allocations, state.iterations());
}

// quadsPerCall 1: every quad its own call (sprites); 50: one call a texture.
void BM_RenderQuadsFrame(benchmark::State& state) {
  World& w = TheWorld();
  const int perCall = static_cast<int>(state.range(0));
  std::vector<qvrcore::CTexture*> textures;
  for (int t = 0; t < kTextures; ++t) textures.push_back(w.Render().CreateTexture(64, 64, qvrcore::kFormatA8R8G8B8, 0));
  const int setting = w.Render().GetRenderSetingID(L"RS_FONTRENDER");
  std::vector<qvrcore::SVertexXYZDiffuseTex1> vertices(kQuads * 4);
  for (int q = 0; q < kQuads; ++q) {
    const float x = static_cast<float>(q % 40) * 32, y = static_cast<float>(q / 40) * 32;
    vertices[4 * q + 0] = {x, y, 0, 0xFFFFFFFF, 0, 0};
    vertices[4 * q + 1] = {x + 30, y, 0, 0xFFFFFFFF, 1, 0};
    vertices[4 * q + 2] = {x + 30, y + 30, 0, 0xFFFFFFFF, 1, 1};
    vertices[4 * q + 3] = {x, y + 30, 0, 0xFFFFFFFF, 0, 1};
  }
  qvrcore::CRenderSystem& render = w.Render();
  FrameAgainstFloor(state, w, [&] {
    render.Clear();
    render.Begin();
    for (int q = 0; q < kQuads; q += perCall)
      render.DrawTexturedQuads2D(textures[q / (kQuads / kTextures)], setting, &vertices[4 * q], 4 * perCall);
    render.End();
  });
  for (qvrcore::CTexture* t : textures) w.Render().DeleteTexture(t);
}
BENCHMARK(BM_RenderQuadsFrame)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);

// The scene's frame: picking under the pointer, updating the entries, both drawing passes.
void BM_SceneEntriesFrame(benchmark::State& state) {
  World& w = TheWorld();
  CBaseBack back(w.core.get());
  if (!back.LoadBack(L"Back_quads.xml") || !back.Load(1)) {
    state.SkipWithError("scene did not load");
    return;
  }
  back.ResetObjects();
  qvrgame::CMouseCursor cursor;
  cursor.SetPosition2D(400, 300);
  qvrcore::CRenderSystem& render = w.Render();
  FrameAgainstFloor(state, w, [&] {
    back.UpdateMousePick(1.0f / 60, &cursor, 0);
    back.UpdateObjects(1.0f / 60);
    render.Clear();
    render.Begin();
    back.RenderObjects(0);
    back.RenderObjects(1);
    render.End();
  });
  back.UnLoad(1);
}
BENCHMARK(BM_SceneEntriesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

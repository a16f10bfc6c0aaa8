// Scene loading against the floor of TinyXML parsing the same files alone (60 scenes of
// 200 objects over one shared model and pick-mesh file). A scene's frame is measured by
// bench/render_quads.cpp.
#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GameCore.h"
#include "Levels/BaseBack.h"
#include "Device/RenderDevice.h"
#include "Text/WideText.h"

namespace {

namespace fs = std::filesystem;

// The file writer and the benchmark loops share these counts, so each loop asks only for scenes
// that were written.
constexpr int kScenes = 60;
constexpr int kObjects = 200;

// Writes the test data to disk, then starts a headless game core on it. The files must exist
// before the core loads its settings.
struct World {
  fs::path root;
  std::unique_ptr<qvrgame::CGameCore> core;
  World() {
    // The process id keeps runs going on at the same time apart; a folder left under the same name
    // is removed first.
    root = fs::temp_directory_path() / ("bench_scene_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Data" / "Level");
    fs::create_directories(root / "log");
    qvrcore::InitDebugSystem((root / "log").wstring());
    // Each scene refers to this one pair of files, so the model count must cover the object count
    // given to Scene, or its last names would match no model.
    Models("scene.qvrm", "scene.qvrt", kObjects);
    for (int s = 0; s < kScenes; ++s) Scene("Data/Level/Back_" + std::to_string(s) + ".xml", kObjects, "scene");
    std::ifstream in(std::string(BRACKENMOOR_SOURCE_DIR) + "/tests/data/render/Setings.xml");
    std::stringstream settings;
    settings << in.rdbuf();
    // The temporary stream closes at the end of this statement, so the copy is complete before the
    // settings are loaded below.
    std::ofstream(root / "Setings.xml") << settings.str();
    core = std::make_unique<qvrgame::CGameCore>();
    core->GetFileSystem()->Init(root.wstring());
    core->GetRender()->InitWithDevice(std::make_unique<platform::CHeadlessDevice>(1280, 960));
    core->GetRender()->Set2DSizeInfo(1280, 960);
    core->GetRender()->GetRenderSetingsManager()->LoadSetingsFromXml(L"Setings.xml", 1);
  }
  ~World() {
    // The core goes first by hand: left to the member's own destruction, it would outlive the
    // debug system and the folder.
    core.reset();
    qvrcore::ReleaseDebugSystem();
    fs::remove_all(root);
  }
  void Models(const std::string& model, const std::string& picks, int n) {
    std::ofstream m(root / model), t(root / picks);
    m << "<Models>\n";
    t << "<Models>\n";
    for (int i = 0; i < n; ++i) {
      // A grid of 40 columns, 30 apart, with rows 36 apart. Model 199 is in column 39 of row 4, so
      // x is 570 and z is -306.
      const int x = (i % 40) * 30 - 600, z = (i / 40) * 36 - 450;
      m << "<Model Name=\"M" << i << "\" Transform=\"1 0 0 0 0 1 0 0 0 0 1 0 " << x << " " << i % 50
        << " " << z << " 1\"><SubMesh Vertices=\"4\" Indices=\"6\"><Positions>-12 0 12 12 0 12 12 0 -12 -12 0 -12"
           "</Positions><Indices>0 1 2 0 2 3</Indices></SubMesh></Model>\n";
      // Pick triangles carry no transform, so the position is added to each corner. For i = 41, x
      // is -570 and the corners span -582 to -558, the same square as the drawn quad.
      t << "<Model Name=\"T" << i << "\"><Triangles Count=\"2\">" << x - 12 << " " << i % 50 << " " << z - 12 << " "
        << x + 12 << " " << i % 50 << " " << z - 12 << " " << x + 12 << " " << i % 50 << " " << z + 12 << " "
        << x - 12 << " " << i % 50 << " " << z - 12 << " " << x + 12 << " " << i % 50 << " " << z + 12 << " "
        << x - 12 << " " << i % 50 << " " << z + 12 << "</Triangles></Model>\n";
    }
    m << "</Models>\n";
    t << "</Models>\n";
  }
  void Scene(const std::string& file, int n, const std::string& models) {
    std::ofstream f(root / file);
    f << "<Level FileRender=\"" << models << ".qvrm\" FileTriangle=\"" << models << ".qvrt\">\n<RenderObject>\n";
    for (int i = 0; i < n; ++i) f << "  <Object NameModel=\"M" << i << "\" TriangleModel=\"T" << i << "\"/>\n";
    f << "</RenderObject>\n<Info>\n  <find>\n";
    // Every tenth object gets a find entry whose ind is its place in the list above: item0 to
    // item190, 20 entries for 200 objects.
    for (int i = 0; i < n; i += 10) f << "    <Object Name=\"item" << i << "\" ind=\"" << i << "\"/>\n";
    f << "  </find>\n</Info>\n</Level>\n";
  }
};

World& TheWorld() {
  // Built on the first call, which each benchmark makes before its timed loop, and kept until the
  // process exits.
  static World w;
  return w;
}

void BM_TinyXmlParseOnly(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    for (int s = 0; s < kScenes; ++s) {
      // Declared inside the loop, so freeing the parsed tree is timed along with the parse.
      TiXmlDocument doc;
      const std::string path = (w.root / ("Data/Level/Back_" + std::to_string(s) + ".xml")).string();
      if (!doc.LoadFile(path.c_str(), TIXML_ENCODING_UNKNOWN)) {
        state.SkipWithError("scene not readable");
        return;
      }
      benchmark::DoNotOptimize(doc.RootElement());
    }
  }
}
BENCHMARK(BM_TinyXmlParseOnly)->Unit(benchmark::kMillisecond);

std::vector<std::wstring> ScenePaths() {
  std::vector<std::wstring> paths;
  for (int s = 0; s < kScenes; ++s) paths.push_back(L"Data/Level/Back_" + std::to_wstring(s) + L".xml");
  return paths;
}

// As the game starts: every scene of the list made anew and read once, all kept. Making
// the scene objects and freeing them afterwards are not timed.
void BM_LoadBackScenes(benchmark::State& state) {
  World& w = TheWorld();
  const std::vector<std::wstring> paths = ScenePaths();
  std::vector<std::unique_ptr<CBaseBack>> scenes;
  for (auto _ : state) {
    state.PauseTiming();
    // Frees the previous round's scenes while the clock is stopped. The last round's go when the
    // function returns, still before the static world whose core they point to.
    scenes.clear();
    for (int s = 0; s < kScenes; ++s) scenes.push_back(std::make_unique<CBaseBack>(w.core.get()));
    state.ResumeTiming();
    for (int s = 0; s < kScenes; ++s) {
      if (!scenes[s]->LoadBack(paths[s])) {
        state.SkipWithError("scene did not load");
        return;
      }
    }
  }
}
BENCHMARK(BM_LoadBackScenes)->Unit(benchmark::kMillisecond);

// Each scene read again into its loaded object: the earlier table is freed first.
void BM_ReloadBackScenes(benchmark::State& state) {
  World& w = TheWorld();
  const std::vector<std::wstring> paths = ScenePaths();
  std::vector<std::unique_ptr<CBaseBack>> scenes;
  // Made once, outside the loop, so from the second round on LoadBack meets objects that already
  // hold a scene.
  for (int s = 0; s < kScenes; ++s) scenes.push_back(std::make_unique<CBaseBack>(w.core.get()));
  for (auto _ : state) {
    for (int s = 0; s < kScenes; ++s) {
      if (!scenes[s]->LoadBack(paths[s])) {
        state.SkipWithError("scene did not load");
        return;
      }
    }
  }
}
BENCHMARK(BM_ReloadBackScenes)->Unit(benchmark::kMillisecond);


}  // namespace

// Start-up's logic data against the floor of TinyXML parsing the same XML alone: the
// sample's steps, items, hidden-object names, mini-game frames, cut-scenes, region window
// and dialogues, with a synthetic list of 60 levels and 40 regions over one shared model
// and pick-mesh file. The floor parses exactly the files the loaders read in a steady run
// (recorded once; model files already read stay cached on both sides). The counter
// "ratio" is what to watch.
#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "AppConfig.h"
#include "AppSetting.h"
#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrfile/FileSystem.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/TextManager.h"
#include "Logic/Logic.h"
#include "Device/RenderDevice.h"
#include "Xml/TinyXmlWide.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLevels = 60;
constexpr int kRegions = 40;
constexpr int kLevelObjects = 150;
constexpr int kRegionObjects = 40;

struct World {
  fs::path root;
  std::unique_ptr<qvrgame::CGameCore> core;
  std::unique_ptr<CLogic> logic;
  // What one load reads through the XML layer, in order, by loader.
  std::vector<std::vector<std::wstring>> xmlRead;
  int reading = 0;  // the loader whose reads are recorded
  const char* setupFailed = nullptr;

  World() {
    root = fs::temp_directory_path() / ("bench_logic_" + std::to_string(::getpid()));
    fs::remove_all(root);
    // The sample game folder, with the synthetic scene lists in place of its own.
    fs::copy(fs::path(BRACKENMOOR_SAMPLE_DIR), root, fs::copy_options::recursive);
    fs::create_directories(root / "log");
    qvrcore::InitDebugSystem((root / "log").wstring());
    Models();
    {
      std::ofstream levels(root / "Data/Level/Levels.xml");
      levels << "<Levels>\n";
      for (int i = 0; i < kLevels; ++i) {
        const std::string name = "Back_S" + std::to_string(i) + ".xml";
        levels << "  <Level Xml=\"" << name << "\"/>\n";
        Scene(root / "Data/Level" / name, kLevelObjects, true);
      }
      levels << "</Levels>\n";
      std::ofstream regions(root / "Data/Regions/Regions.xml");
      regions << "<Regions>\n";
      for (int i = 0; i < kRegions; ++i) {
        const std::string name = "Back_S" + std::to_string(i) + "_reg_1.xml";
        regions << "  <Region Xml=\"" << name << "\"/>\n";
        Scene(root / "Data/Regions" / name, kRegionObjects, false);
      }
      regions << "</Regions>\n";
    }

    // Set up as the game does from the sample's configuration: search paths, render
    // settings and fonts, texts.
    core = std::make_unique<qvrgame::CGameCore>();
    qvrfile::CFileSystem* files = core->GetFileSystem();
    files->Init(root.wstring());
    qvrcore::CRenderSystem* render = core->GetRender();
    render->InitWithDevice(std::make_unique<platform::CHeadlessDevice>(1280, 960));
    render->Set2DSizeInfo(1280, 960);
    AppConfig config;
    if (!config.LoadFromXml(L"DataLoc\\config.xml") || !config.InitFileSystem(files, nullptr) ||
        !config.InitRenderSettings(render->GetRenderSetingsManager(), render->GetFontResources(), nullptr) ||
        !config.InitTextManager(core->GetTextManager(), nullptr))
      setupFailed = "the sample's configuration";
    gGameCore = core.get();
    gRenderSystem = render;
    gTextManager = core->GetTextManager();
    logic = std::make_unique<CLogic>();

    // Two loads: the first fills the model caches; the second is the steady run whose
    // reads the floor parses.
    if (const char* failed = Load()) setupFailed = failed;
    xmlRead.assign(kLoaders, {});
    SetXmlFileReader([this, files](std::wstring_view path, std::string& bytes) {
      xmlRead[static_cast<size_t>(reading)].emplace_back(path);
      return files->ReadWholeFile(path, qvrfile::kFileXml, bytes);
    });
    if (const char* failed = Load()) setupFailed = failed;
    SetXmlFileReader([files](std::wstring_view path, std::string& bytes) {
      return files->ReadWholeFile(path, qvrfile::kFileXml, bytes);
    });
  }
  ~World() {
    logic.reset();
    gGameCore = nullptr;
    gRenderSystem = nullptr;
    gTextManager = nullptr;
    core.reset();
    qvrcore::ReleaseDebugSystem();
    fs::remove_all(root);
  }

  // The loaders in start-up order, each timed into `times` when given; the name of the
  // first that fails, else null.
  static constexpr int kLoaders = 8;
  static constexpr const char* kLoaderNames[kLoaders] = {"steps",      "levels", "regions", "mini_games",
                                                         "cut_scenes", "items",  "hog",     "dialogues"};
  const char* Load(double* times = nullptr) {
    CLogic& l = *logic;
    for (int i = 0; i < kLoaders; ++i) {
      reading = i;
      const auto t0 = std::chrono::steady_clock::now();
      int ok = 0;
      switch (i) {
        case 0: ok = l.LoadSteps(L"Data\\Logic\\Steps.xml"); break;
        case 1: ok = l.LoadLevels(); break;
        case 2: ok = l.LoadRegions(); break;
        case 3: ok = l.LoadMiniGames(); break;
        case 4: ok = l.LoadRoliki(); break;
        case 5: ok = l.LoadPredmets(L"Data\\Logic\\predmets.xml"); break;
        case 6: ok = l.LoadHogPredmets(L"Data\\Logic\\hog_predmets.xml"); break;
        default: ok = l.LoadDialogs(); break;
      }
      if (times) times[i] += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      if (!ok) return kLoaderNames[i];
    }
    return nullptr;
  }

  // One model and one pick mesh per object slot, shared by every scene.
  void Models() {
    std::ofstream m(root / "Data/Models/synthetic.qvrm"), t(root / "Data/Models/synthetic.qvrt");
    m << "<Models>\n";
    t << "<Models>\n";
    for (int i = 0; i < kLevelObjects; ++i) {
      const int x = (i % 30) * 40 - 600, z = (i / 30) * 90 - 450;
      m << "<Model Name=\"M" << i << "\" Transform=\"1 0 0 0 0 1 0 0 0 0 1 0 " << x << " " << i % 50 << " " << z
        << " 1\"><SubMesh Vertices=\"4\" Indices=\"6\"><Positions>-12 0 12 12 0 12 12 0 -12 -12 0 -12"
           "</Positions><Indices>0 1 2 0 2 3</Indices></SubMesh></Model>\n";
      t << "<Model Name=\"T" << i << "\"><Triangles Count=\"1\">" << x - 12 << " 0 " << z - 12 << " " << x + 12
        << " 0 " << z - 12 << " " << x + 12 << " 0 " << z + 12 << "</Triangles></Model>\n";
    }
    m << "</Models>\n";
    t << "</Models>\n";
  }

  // A scene of n objects with hidden objects, inventory places and, for a level, a region
  // item and a portal.
  static void Scene(const fs::path& file, int n, bool level) {
    std::ofstream f(file);
    f << "<Level FileRender=\"synthetic.qvrm\" FileTriangle=\"synthetic.qvrt\">\n<RenderObject>\n";
    for (int i = 0; i < n; ++i) f << "  <Object NameModel=\"M" << i << "\" TriangleModel=\"T" << i << "\"/>\n";
    f << "</RenderObject>\n<Info>\n  <find>\n";
    for (int i = 0; i < n; i += 8) f << "    <Object Name=\"item" << i << "\" ind=\"" << i << "\"/>\n";
    f << "  </find>\n  <push>\n";
    for (int i = 3; i < n; i += 16) f << "    <Object Name=\"use" << i << "\" ind=\"" << i << "\"/>\n";
    f << "  </push>\n";
    if (level) {
      f << "  <region><Object Name=\"chest\" ind=\"1\"/></region>\n"
           "  <portal><Object Name=\"door\" ind=\"2\"/></portal>\n";
    }
    f << "</Info>\n</Level>\n";
  }
};

World& TheWorld() {
  static World w;
  return w;
}

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// Each iteration runs the loaders and their floor once, so the ratio comes from the same
// run and the same disk state. Besides the whole ratio, each loader's time and the ratio
// to its own files' floor.
void BM_LogicLoad(benchmark::State& state) {
  World& w = TheWorld();
  if (w.setupFailed) {
    state.SkipWithError(w.setupFailed);
    return;
  }
  qvrfile::CFileSystem* files = w.core->GetFileSystem();
  std::string bytes;
  double loadTime = 0, floorTime = 0;
  double parts[World::kLoaders] = {}, floors[World::kLoaders] = {};
  size_t fileCount = 0;
  for (const auto& paths : w.xmlRead) fileCount += paths.size();
  for (auto _ : state) {
    // Start-up makes the registries once: freeing the last iteration's is not timed.
    state.PauseTiming();
    w.logic->Release();
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    if (const char* failed = w.Load(parts)) {
      state.SkipWithError(failed);
      return;
    }
    loadTime += Seconds(t0);
    for (int i = 0; i < World::kLoaders; ++i) {
      auto t1 = std::chrono::steady_clock::now();
      for (const std::wstring& path : w.xmlRead[static_cast<size_t>(i)]) {
        TiXmlDocument doc;
        if (!files->ReadWholeFile(path, qvrfile::kFileXml, bytes)) {
          state.SkipWithError("a recorded file is not readable");
          return;
        }
        doc.Parse(bytes.c_str(), nullptr, TIXML_ENCODING_UTF8);
        benchmark::DoNotOptimize(doc.RootElement());
      }
      const double t = Seconds(t1);
      floors[i] += t;
      floorTime += t;
    }
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["files"] = static_cast<double>(fileCount);
  state.counters["load_ms"] = 1000.0 * loadTime / n;
  state.counters["floor_ms"] = 1000.0 * floorTime / n;
  state.counters["ratio"] = loadTime / floorTime;
  for (int i = 0; i < World::kLoaders; ++i) {
    const std::string name = World::kLoaderNames[i];
    state.counters[name + "_ms"] = 1000.0 * parts[i] / n;
    if (floors[i] > 0) state.counters[name + "_ratio"] = parts[i] / floors[i];
  }
}
BENCHMARK(BM_LogicLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

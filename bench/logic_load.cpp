// Cold start-up's logic data against the floor of the bare libraries doing the same work:
// the sample's steps, items, hidden-object names, mini-game frames, cut-scenes, region
// window and dialogues, with a synthetic list of 60 levels and 40 regions over one shared
// model and pick-mesh file. Every iteration starts cold: a new game core with empty model,
// texture and picture caches (made and freed untimed). The floor reads the files that load
// read, in the same order, and parses each XML file with TinyXML under the settings its
// reader uses (tab size 0, no positions, for scene, animation and model files) and decodes
// each picture with the same decoder; load and floor alternate in each iteration. The
// counter "ratio" is what to watch (goal: at most 1.3).
#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <chrono>
#include <cstring>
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
#include "Levels/BaseLevel.h"
#include "Logic/Logic.h"
#include "Device/RenderDevice.h"
#include "Image/ImageLoad.h"
#include "Text/WideText.h"
#include "Xml/TinyXmlWide.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLevels = 60;
constexpr int kRegions = 40;
constexpr int kLevelObjects = 150;
constexpr int kRegionObjects = 40;

// One file a load read, and the work its reader does with it.
struct SRead {
  std::wstring name;
  unsigned long types = 0;
  enum EWork { kParse, kParseNoPositions, kDecode, kReadOnly } work = kReadOnly;
  std::string extension;  // of a picture
};

struct World {
  fs::path root;
  std::unique_ptr<qvrgame::CGameCore> core;
  std::unique_ptr<CLogic> logic;
  // What one cold load reads, in order, by loader.
  std::vector<std::vector<SRead>> reads;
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
    // The first cold load records what the loaders read.
    if (const char* failed = StartCold()) {
      setupFailed = failed;
      return;
    }
    reads.assign(kLoaders, {});
    int reading = 0;
    qvrfile::CFileSystem* files = core->GetFileSystem();
    files->SetReadObserver([&](std::wstring_view name, unsigned long types) {
      reads[static_cast<size_t>(reading)].push_back(SRead{std::wstring(name), types, SRead::kReadOnly, {}});
    });
    if (const char* failed = Load(nullptr, &reading)) setupFailed = failed;
    files->SetReadObserver({});
    std::string bytes;
    for (auto& loader : reads) {
      for (SRead& r : loader) {
        if (!files->ReadWholeFile(r.name, r.types, bytes)) {
          setupFailed = "a recorded file is not readable";
          continue;
        }
        const std::wstring folded = text::Fold(r.name);
        const size_t dot = folded.rfind(L'.');
        const std::wstring ext = dot == std::wstring::npos ? L"" : folded.substr(dot + 1);
        if (r.types & qvrfile::kFileTexture) {
          r.work = SRead::kDecode;
          r.extension = text::WideToUtf8(ext);
        } else if (r.types & (qvrfile::kFileModel | qvrfile::kFileXml | qvrfile::kFileAnimation)) {
          // Scene and animation files (roots "Level" and "Objects") and model files are
          // read without node positions.
          TiXmlDocument doc;
          doc.Parse(bytes.c_str(), nullptr, TIXML_ENCODING_UTF8);
          const TiXmlElement* top = doc.RootElement();
          const bool noPositions = (r.types & qvrfile::kFileModel) || ext == L"qvrm" || ext == L"qvrt" ||
                                   ext == L"qvrp" ||
                                   (top && (text::EqualsNoCase(std::string_view(top->Value()), "Level") ||
                                            text::EqualsNoCase(std::string_view(top->Value()), "Objects")));
          r.work = noPositions ? SRead::kParseNoPositions : SRead::kParse;
        }
      }
    }
    EndCold();
  }
  ~World() {
    EndCold();
    qvrcore::ReleaseDebugSystem();
    fs::remove_all(root);
  }

  // A new game core set up as the game does from the sample's configuration (search
  // paths, render settings and fonts, texts), and a new logic: nothing cached.
  const char* StartCold() {
    EndCold();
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
      return "the sample's configuration";
    gGameCore = core.get();
    gRenderSystem = render;
    gTextManager = core->GetTextManager();
    logic = std::make_unique<CLogic>();
    return nullptr;
  }
  void EndCold() {
    logic.reset();
    gGameCore = nullptr;
    gRenderSystem = nullptr;
    gTextManager = nullptr;
    core.reset();
  }

  // The loaders in start-up order, each timed into `times` when given; the name of the
  // first that fails, else null. `reading` follows the loader that runs.
  static constexpr int kLoaders = 8;
  static constexpr const char* kLoaderNames[kLoaders] = {"steps",      "levels", "regions", "mini_games",
                                                         "cut_scenes", "items",  "hog",     "dialogues"};
  const char* Load(double* times = nullptr, int* reading = nullptr) {
    CLogic& l = *logic;
    for (int i = 0; i < kLoaders; ++i) {
      if (reading) *reading = i;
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

// The floor's work on one recorded file.
bool FloorWork(const qvrfile::CFileSystem& files, const SRead& r, std::string& bytes) {
  if (!files.ReadWholeFile(r.name, r.types, bytes)) return false;
  switch (r.work) {
    case SRead::kParse:
    case SRead::kParseNoPositions: {
      TiXmlDocument doc;
      if (r.work == SRead::kParseNoPositions) doc.SetTabSize(0);
      doc.Parse(bytes.c_str(), nullptr, TIXML_ENCODING_UTF8);
      benchmark::DoNotOptimize(doc.RootElement());
      return true;
    }
    case SRead::kDecode: {
      platform::SImage image;
      std::string error;
      benchmark::DoNotOptimize(platform::DecodeImage(bytes, r.extension, image, error));
      benchmark::DoNotOptimize(image.bgra.data());
      return true;
    }
    case SRead::kReadOnly: return true;
  }
  return true;
}

// Each iteration makes a cold start (untimed), runs the loaders, then their floor, so the
// ratio comes from the same run and the same disk state. Besides the whole ratio, each
// loader's time and the ratio to its own files' floor.
void BM_LogicLoad(benchmark::State& state) {
  World& w = TheWorld();
  if (w.setupFailed) {
    state.SkipWithError(w.setupFailed);
    return;
  }
  std::string bytes;
  double loadTime = 0, floorTime = 0;
  double parts[World::kLoaders] = {}, floors[World::kLoaders] = {};
  size_t fileCount = 0, pictures = 0;
  for (const auto& loader : w.reads) {
    fileCount += loader.size();
    for (const SRead& r : loader) pictures += r.work == SRead::kDecode;
  }
  for (auto _ : state) {
    state.PauseTiming();
    if (const char* failed = w.StartCold()) {
      state.SkipWithError(failed);
      return;
    }
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    if (const char* failed = w.Load(parts)) {
      state.SkipWithError(failed);
      return;
    }
    loadTime += Seconds(t0);
    for (int i = 0; i < World::kLoaders; ++i) {
      auto t1 = std::chrono::steady_clock::now();
      for (const SRead& r : w.reads[static_cast<size_t>(i)]) {
        if (!FloorWork(*w.core->GetFileSystem(), r, bytes)) {
          state.SkipWithError("a recorded file is not readable");
          return;
        }
      }
      const double t = Seconds(t1);
      floors[i] += t;
      floorTime += t;
    }
    state.PauseTiming();
    w.EndCold();
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["files"] = static_cast<double>(fileCount);
  state.counters["pictures"] = static_cast<double>(pictures);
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

// What a player waits for on entering a scene after that load: the first Load of one of
// the synthetic levels (its 150 models and pick meshes made then, its companion files
// looked for, its objects loaded), beside a second entry of the same scene after its
// UnLoad, which makes nothing. The load leaves the making to the first entry, so the
// difference is that cost; both are far inside a frame.
void BM_SceneEntry(benchmark::State& state) {
  World& w = TheWorld();
  if (w.setupFailed) {
    state.SkipWithError(w.setupFailed);
    return;
  }
  double first = 0, again = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (const char* failed = w.StartCold()) {
      state.SkipWithError(failed);
      return;
    }
    if (const char* failed = w.Load()) {
      state.SkipWithError(failed);
      return;
    }
    if (gLevels.empty() || !gLevels.back()) {
      state.SkipWithError("no level loaded");
      return;
    }
    CBaseLevel* level = gLevels.back();
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    level->Load(1);
    first += Seconds(t0);
    state.PauseTiming();
    level->UnLoad(3);
    t0 = std::chrono::steady_clock::now();
    level->Load(1);
    again += Seconds(t0);
    level->UnLoad(3);
    w.EndCold();
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["first_entry_us"] = 1e6 * first / n;
  state.counters["second_entry_us"] = 1e6 * again / n;
}
BENCHMARK(BM_SceneEntry)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

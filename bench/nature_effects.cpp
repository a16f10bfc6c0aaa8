// The nature effects (leaf fall, floating and swaying models, light rays, lightning flash,
// ripple, tree in the wind, electric lightning, stream) per frame: update and draw of the
// sample's moor and cottage with all of them running, and of a synthetic scene of 1,000
// objects carrying 20 of them, each against the floor of submitting the same quads to the
// device (the last frame's batches handed back whole, as the device merged them), the two
// measured alternately inside the timed loop; the floor also uploads the pictures the frame
// uploaded (a fire's, as a frame of the fire locks, writes and hands over its picture). The
// counter "ratio" is what to watch (goal: at most 2); "allocs" counts heap allocations per
// frame once steady (goal: 0). Argument "hidden" 1 hides the nature effects: the ratio of the
// scene without them; argument "gl" 1 runs scene and floor on the OpenGL device of a small
// window (under an X display) in place of the headless device.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "AppSetting.h"
#include "Device/RenderDevice.h"
#include "qvrgame/GameSoundSystem.h"
#include "Levels/BaseBack.h"
#include "Objects/Derevo.h"
#include "Objects/Fire.h"
#include "Objects/FirePart.h"
#include "Objects/MolniiElektr.h"
#include "Objects/ROListopad.h"
#include "Objects/ROLuchi.h"
#include "Objects/ROMolnia.h"
#include "Objects/ROOtragenie.h"
#include "Objects/ROPlavaet.h"
#include "Objects/ROSimpleDerevo.h"
#include "Objects/Struya.h"
#include "qvrlog/Log.h"
#include "qvrcore/Random.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"

#include "AllocationCount.h"
#include "RecordedFrame.h"
#include "ScreenDevice.h"


namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr float kDt = 1.0f / 60.0f;

// A frame's batches handed straight back to the device as they were queued, and its
// picture uploads made again with the fires' pictures.
class CReplay {
 public:
  CReplay(qvrcore::CRenderSystem& render, std::vector<const CFire*> fires) : mRender(render), mFires(std::move(fires)) {
    for (const CFire* f : mFires)
      mPictures.push_back(render.CreateTexture(f->GetGridWidth(), f->GetGridHeight(), qvrcore::kFormatA8R8G8B8, 0));
  }
  ~CReplay() {
    for (qvrcore::CTexture* t : mPictures) mRender.DeleteTexture(t);
  }
  void SetUploads(uint64_t uploads) { mUploads = uploads; }
  // The batches whole: a scene's unchanged runs reach the device merged (replayed), and a
  // quad a model drew alone shares its batch with its neighbours as the device merged it.
  void Capture(const platform::CDrawBatcher& frame) { mFrame.Take(frame); }
  void Capture(const SRecordedFrame& frame) { mFrame = frame; }
  // Out of line, so that a profile tells the floor from the scene.
  [[gnu::noinline]] void Submit(qvrcore::CRenderSystem& render) {
    for (uint64_t i = 0; i < mUploads && !mPictures.empty(); ++i) {
      const size_t f = i % mPictures.size();
      void* bits = nullptr;
      int pitch = 0;
      if (!mPictures[f] || mPictures[f]->LockRect(&bits, &pitch) < 0) continue;
      if (pitch == mFires[f]->GetGridWidth() * 4)
        std::memcpy(bits, mFires[f]->GetColours().data(), mFires[f]->GetColours().size() * 4);
      mPictures[f]->UnlockRect();
    }
    mFrame.Submit(*render.GetDevice());
  }
  size_t Vertices() const { return mFrame.vertices.size(); }
  size_t Batches() const { return mFrame.batches.size(); }

 private:
  SRecordedFrame mFrame;
  qvrcore::CRenderSystem& mRender;
  std::vector<const CFire*> mFires;
  std::vector<qvrcore::CTexture*> mPictures;
  uint64_t mUploads = 0;
};

// A scene's frame as the level runs it: objects updated, then drawn in both passes.
void SceneFrame(CBaseBack& back, qvrcore::CRenderSystem& render) {
  back.UpdateObjects(kDt);
  render.Clear();
  render.Begin();
  back.RenderObjects(0);
  back.RenderObjects(1);
  render.End();
}

// The streams and sparks run as the scene's own rules would start them; the scene's start
// leaves them off.
void StartCommanded(CBaseBack& back) {
  for (SBackObject& e : back.Objects()) {
    if (auto* s = dynamic_cast<CStruya*>(e.mRenderObject.get())) s->SetState(1, CStruya::kSteady, 1);
    if (auto* m = dynamic_cast<CMolniiElektr*>(e.mRenderObject.get())) m->Start(true);
  }
}

// Runs the scene and its floor alternately; reports both and their ratio.
void Measure(benchmark::State& state, CBaseBack& back, qvrcore::CRenderSystem& render) {
  for (int i = 0; i < 120; ++i) SceneFrame(back, render);  // buffers grown, effects under way
  std::vector<const CFire*> fires;
  for (const SBackObject& e : back.Objects()) {
    if (const auto* f = dynamic_cast<const CFire*>(e.mRenderObject.get())) fires.push_back(f);
    if (const auto* p = dynamic_cast<const CFirePart*>(e.mRenderObject.get()); p && p->GetFire()) fires.push_back(p->GetFire());
  }
  auto* screen = dynamic_cast<CKeptFrameDevice*>(render.GetDevice());
  const auto* headless = dynamic_cast<const platform::CHeadlessDevice*>(render.GetDevice());
  auto uploadCount = [&] { return screen ? screen->Uploads() : headless->Record().mUploads; };
  const uint64_t uploadsBefore = uploadCount();
  // The OpenGL device lets go of its batches as it flushes them: this frame keeps them.
  if (screen) screen->Keep(true);
  SceneFrame(back, render);
  if (screen) screen->Keep(false);
  CReplay floor(render, std::move(fires));
  floor.SetUploads(uploadCount() - uploadsBefore);
  if (screen)
    floor.Capture(screen->Kept());
  else
    floor.Capture(headless->LastFrame());
  for (int i = 0; i < 10; ++i) floor.Submit(render);
  double sceneSeconds = 0, floorSeconds = 0;
  uint64_t frames = 0, allocations = 0;
  for (auto _ : state) {
    const uint64_t before = gAllocations.load(std::memory_order_relaxed), uploads = uploadCount();
    const Clock::time_point t0 = Clock::now();
    SceneFrame(back, render);
    const Clock::time_point t1 = Clock::now();
    allocations += gAllocations.load(std::memory_order_relaxed) - before;
    floor.SetUploads(uploadCount() - uploads);
    floor.Submit(render);
    const Clock::time_point t2 = Clock::now();
    sceneSeconds += std::chrono::duration<double>(t1 - t0).count();
    floorSeconds += std::chrono::duration<double>(t2 - t1).count();
    ++frames;
  }
  state.counters["scene_us"] = 1e6 * sceneSeconds / static_cast<double>(frames);
  state.counters["floor_us"] = 1e6 * floorSeconds / static_cast<double>(frames);
  state.counters["ratio"] = floorSeconds > 0 ? sceneSeconds / floorSeconds : 0;
  state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["vertices"] = static_cast<double>(floor.Vertices());
  state.counters["batches"] = static_cast<double>(floor.Batches());
  // In every row: the CSV report wants the same counters in each.
  int effects = 0;
  for (const SBackObject& e : back.Objects()) effects += e.mRenderObject && !dynamic_cast<qvrgame::CStaticObject3D*>(e.mRenderObject.get());
  state.counters["effects"] = effects;
  // On the OpenGL device the count also holds the driver's own (its shader compiler allocates
  // through the same operator new, from its own threads too): reported, not held to 0.
  if (!screen) FailIfSteadyFramesAllocate(state, allocations, frames);
}

// A core over a folder, rendering headless at 1280 x 960, with the folder's texture,
// model and settings paths.
struct SWorld {
  fs::path root, log;
  std::unique_ptr<qvrgame::CGameCore> core;
  bool owned = false;
  std::string noDevice;  // why the OpenGL device was asked for and is not there
  SWorld(const fs::path& folder, bool own, const std::vector<std::wstring>& settings, bool onScreen)
      : root(folder), owned(own) {
    log = fs::temp_directory_path() / ("bench_nature_log_" + std::to_string(::getpid()));
    fs::create_directories(log);
    qvrcore::InitDebugSystem(log.wstring());
    qvrcore::RandomSeed(1);
    core = std::make_unique<qvrgame::CGameCore>();
    core->GetFileSystem()->Init(root.wstring());
    for (const wchar_t* p : {L"Data\\Textures", L"Data\\Interface\\Textures"})
      core->GetFileSystem()->InsertPath(p, 0, qvrfile::kFileTexture);
    core->GetFileSystem()->InsertPath(L"Data\\Models", 0, qvrfile::kFileModel);
    core->GetFileSystem()->InsertPath(L"Data\\Settings", 0, qvrfile::kFileXml);
    if (onScreen) {
      std::unique_ptr<CKeptFrameDevice> d = OpenScreenDevice(noDevice);
      if (!d) return;
      core->GetRender()->InitWithDevice(std::move(d));
    } else {
      core->GetRender()->InitWithDevice(std::make_unique<platform::CHeadlessDevice>(1280, 960));
    }
    core->GetRender()->Set2DSizeInfo(1280, 960);
    for (const std::wstring& s : settings) core->GetRender()->GetRenderSetingsManager()->LoadSetingsFromXml(s.c_str(), 1);
    gGameCore = core.get();
    gRenderSystem = core->GetRender();
  }
  ~SWorld() {
    gGameCore = nullptr;
    gRenderSystem = nullptr;
    core.reset();
    qvrcore::ReleaseDebugSystem();
    if (owned) fs::remove_all(root);
    fs::remove_all(log);
  }
};

// The nature effects' entries, the effect objects of this family.
bool IsNature(const qvrgame::CBaseObject* o) {
  return dynamic_cast<const CROListopad*>(o) || dynamic_cast<const CROPlavaet*>(o) ||
         dynamic_cast<const CROSimpleDerevo*>(o) || dynamic_cast<const CROLuchi*>(o) || dynamic_cast<const CROMolnia*>(o) ||
         dynamic_cast<const CROOtragenie*>(o) || dynamic_cast<const CDerevo*>(o) ||
         dynamic_cast<const CMolniiElektr*>(o) || dynamic_cast<const CStruya*>(o);
}

// The scene's commanded effects started; with argument 1 the nature effects hidden, so that
// the ratio is the scene's own share.
void StartOrHide(benchmark::State& state, CBaseBack& back) {
  StartCommanded(back);
  if (state.range(0) != 1) return;
  for (SBackObject& e : back.Objects()) {
    if (IsNature(e.mRenderObject)) e.mVisible = e.mUpdate = 0;
  }
}

void SampleScene(benchmark::State& state, const wchar_t* file) {
  // The sample as its tools made it.
  SWorld world(fs::path(BRACKENMOOR_SAMPLE_DIR), false,
               {L"Data\\Settings\\BaseSetings.xml", L"Data\\Settings\\GameSetings.xml"}, state.range(1) == 1);
  if (!world.noDevice.empty()) return state.SkipWithError(world.noDevice.c_str());
  // The sound list's names, as the game has them (no audio device: nothing is decoded), so
  // that the lightning's thunder is found rather than warned about.
  world.core->GetFileSystem()->InsertPath(L"DataLoc\\Sounds", 0, qvrfile::kFileSound);
  world.core->GetSound()->SetFileSystem(world.core->GetFileSystem());
  world.core->GetSound()->Load(L"DataLoc\\Sounds\\Sounds.xml", nullptr);
  CBaseBack back(world.core.get());
  if (!back.LoadBack(file) || !back.Load(1)) {
    state.SkipWithError("the sample scene did not load");
    return;
  }
  back.ResetObjects();
  StartOrHide(state, back);
  Measure(state, back, *world.core->GetRender());
}

void BM_SampleMoorNature(benchmark::State& state) { SampleScene(state, L"Data\\Level\\Back_Moor.xml"); }
BENCHMARK(BM_SampleMoorNature)->ArgNames({"hidden", "gl"})->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMicrosecond);

void BM_SampleCottageLightRays(benchmark::State& state) { SampleScene(state, L"Data\\Level\\Back_Cottage.xml"); }
BENCHMARK(BM_SampleCottageLightRays)->ArgNames({"hidden", "gl"})->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMicrosecond);

// 1,000 quads, 20 of them taken over by the nature effects (two or three of each kind).
void WriteSynthetic(const fs::path& root) {
  constexpr int kObjects = 1000;
  fs::create_directories(root / "Data" / "Level");
  std::ofstream m(root / "synthetic.qvrm");
  m << "<Models>\n";
  for (int i = 0; i < kObjects; ++i) {
    const int x = (i % 40) * 30 - 600, z = (i / 40) * 36 - 450;
    m << "<Model Name=\"M" << i << "\" Transform=\"1 0 0 0 0 1 0 0 0 0 1 0 " << x << " " << i % 50 << " " << z
      << " 1\"><SubMesh Vertices=\"4\" Indices=\"6\"><Positions>-12 0 12 12 0 12 12 0 -12 -12 0 -12"
         "</Positions><UV>0 0 1 0 1 1 0 1</UV><Indices>0 1 2 0 2 3</Indices></SubMesh></Model>\n";
  }
  // A ripple model of 9 x 5 vertices.
  m << "<Model Name=\"Grid\" Transform=\"1 0 0 0 0 1 0 0 0 0 1 0 0 3 0 1\"><SubMesh Vertices=\"45\" Indices=\"192\">"
       "<Positions>";
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 9; ++c) m << (-80 + 20 * c) << " 0 " << (40 - 20 * r) << " ";
  m << "</Positions><Indices>";
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 8; ++c) {
      const int a = r * 9 + c;
      m << a << " " << a + 1 << " " << a + 10 << " " << a << " " << a + 10 << " " << a + 9 << " ";
    }
  m << "</Indices></SubMesh></Model>\n</Models>\n";
  std::ofstream s(root / "Data" / "Level" / "Back_Synthetic.xml");
  s << "<Level FileRender=\"synthetic.qvrm\" FileTriangle=\"synthetic.qvrt\">\n<RenderObject>\n";
  std::ofstream(root / "synthetic.qvrt") << "<Models><Model Name=\"T\"><Triangles Count=\"1\">0 0 0 1 0 0 0 0 1</Triangles></Model></Models>\n";
  for (int i = 0; i < kObjects; ++i) s << "  <Object NameModel=\"M" << i << "\"/>\n";
  s << "</RenderObject>\n</Level>\n";
  std::ofstream a(root / "Data" / "Level" / "Back_Synthetic_anim.xml");
  auto object = [&a](const char* type, int entry, const std::string& props) {
    a << "  <Object Type=\"" << type << "\" NameObj=\"M" << entry << "\"><Properties" << props << "</Properties></Object>\n";
  };
  auto model = [](int i) { return " NameModel=\"M" + std::to_string(i) + "\""; };
  a << "<Objects>\n";
  for (int k = 0; k < 3; ++k)
    object("LISTOPAD", 10 + k, " Num=\"20\" M1=\"M" + std::to_string(10 + k) + "\" M2=\"M" + std::to_string(500 + k) + "\">");
  for (int k = 0; k < 2; ++k) object("PLAVAET", 20 + k, model(20 + k) + ">");
  for (int k = 0; k < 3; ++k) object("KACHANIE", 30 + k, model(30 + k) + ">");
  for (int k = 0; k < 2; ++k) object("LUCHI", 40 + k, model(40 + k) + " Alpha1Overlay=\"0.2\" Alpha2Overlay=\"0.5\">");
  for (int k = 0; k < 2; ++k)
    object("MOLNIA", 50 + k, "><BaseProperties Time1=\"0.5\" Time2=\"1\"/><Obj Model=\"M" + std::to_string(50 + k) +
                                 "\" Type=\"Overlay\"/><Obj Model=\"M" + std::to_string(60 + k) + "\" IsMoln=\"1\"/>");
  object("OTRAGENIE", 70, " NameModel=\"Grid\">");
  object("OTRAGENIE", 71, model(71) + ">");
  for (int k = 0; k < 2; ++k)
    object("DEREVO", 80 + k, " KoefSopr=\"0.01\"><Veter MinDTime=\"0.5\" MaxDTime=\"1\" MinTimeSila=\"0.3\" MaxTimeSila=\"0.6\" "
                             "MinSila=\"0.01\" MaxSila=\"0.02\"><Dir x=\"1\"/></Veter><Korni><Koren" + model(80 + k) +
                                 " SilaUprugosti=\"20\" KoefUprugosti=\"0.5\"><Child" + model(90 + k) + "/><Child" +
                                 model(100 + k) + "/></Koren></Korni>");
  for (int k = 0; k < 2; ++k)
    object("MOLNII_ELEKTR", 110 + k, " State=\"1\"><Molniya" + model(110 + k) + "/><Molniya" + model(120 + k) +
                                         "/><Zasvet" + model(130 + k) + " CountRender=\"2\"/>");
  for (int k = 0; k < 2; ++k)
    object("STRUYA", 140 + k, model(140 + k) + " State=\"2\" Time=\"1\"><Struya Speed=\"0.5\"/><Struya dv=\"0.5\" Speed=\"1\"/>");
  a << "</Objects>\n";
  std::ifstream in(std::string(BRACKENMOOR_SOURCE_DIR) + "/tests/data/render/Setings.xml");
  std::stringstream settings;
  settings << in.rdbuf();
  std::ofstream(root / "Setings.xml") << settings.str();
}

void BM_SyntheticNature1000(benchmark::State& state) {
  const fs::path root = fs::temp_directory_path() / ("bench_nature_" + std::to_string(::getpid()));
  fs::remove_all(root);
  WriteSynthetic(root);
  SWorld world(root, true, {L"Setings.xml"}, state.range(1) == 1);
  if (!world.noDevice.empty()) return state.SkipWithError(world.noDevice.c_str());
  CBaseBack back(world.core.get());
  if (!back.LoadBack(L"Data/Level/Back_Synthetic.xml") || !back.Load(1)) {
    state.SkipWithError("the synthetic scene did not load");
    return;
  }
  back.ResetObjects();
  StartOrHide(state, back);
  Measure(state, back, *world.core->GetRender());
}
BENCHMARK(BM_SyntheticNature1000)->ArgNames({"hidden", "gl"})->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMicrosecond);

}  // namespace

// The fire, light and weather effects of the sample scenes, made from the scenes'
// animation files: one frame of update and drawing of the cottage (fire with sparks and
// glow, dust in the window's light, the lamp) and of the moor (rain, clouds, both kinds of
// glints), against the floor of submitting the same batches straight to the device and
// uploading the pictures the frame uploaded (the fire's), measured in turn with the frames
// in the same loop. Argument 1 runs both on the OpenGL device of a small window (under an X
// display) in place of the headless device. Also the fire automaton's step per cell. Counts
// the allocations of a frame once steady.
#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "qvrcore/RenderSystem.h"
#include "qvrgame/GameCore.h"
#include "Device/RenderDevice.h"
#include "GameHelpers.h"
#include "Levels/AnimFactory.h"
#include "Objects/Fire.h"
#include "Objects/FirePart.h"
#include "Text/WideText.h"
#include "Xml/TinyXmlWide.h"

#include "RecordedFrame.h"
#include "ScreenDevice.h"

#include "AllocationCount.h"

namespace {

using Clock = std::chrono::steady_clock;

struct SScene {
  std::unique_ptr<qvrgame::CGameCore> core = std::make_unique<qvrgame::CGameCore>();
  platform::CHeadlessDevice* device = nullptr;  // one of the two
  CKeptFrameDevice* screen = nullptr;
  std::string noDevice;  // why there is neither
  std::vector<std::unique_ptr<qvrgame::CBaseObject>> effects;
  // The floor: the last frame's batches, handed straight to the device.
  SRecordedFrame floor;
  // The fires' pictures, and as many pictures of the same sizes that the floor uploads.
  std::vector<const CFire*> fires;
  std::vector<qvrcore::CTexture*> pictures;
  uint64_t uploads = 0;  // pictures the last frame uploaded

  // The effects of the given types in the scene's animation file.
  SScene(const char* anim, const wchar_t* modelFile, std::initializer_list<const wchar_t*> types, bool onScreen = false) {
    RandomSeed(1);
    const std::string sample = std::string(BRACKENMOOR_SAMPLE_DIR);
    core->GetFileSystem()->Init(text::Utf8ToWide(sample));
    core->GetFileSystem()->InsertPath(L"Data\\Textures", 0, qvrfile::kFileTexture);
    core->GetFileSystem()->InsertPath(L"Data\\Models", 0, qvrfile::kFileModel);
    qvrcore::CRenderSystem* render = core->GetRender();
    if (onScreen) {
      std::unique_ptr<CKeptFrameDevice> d = OpenScreenDevice(noDevice);
      if (!d) return;
      screen = d.get();
      render->InitWithDevice(std::move(d));
    } else {
      auto d = std::make_unique<platform::CHeadlessDevice>(1280, 960);
      device = d.get();
      render->InitWithDevice(std::move(d));
    }
    render->Set2DSizeInfo(1280, 960);
    render->GetRenderSetingsManager()->LoadSetingsFromXml(L"Data\\Settings\\BaseSetings.xml", 1);
    render->GetRenderSetingsManager()->LoadSetingsFromXml(L"Data\\Settings\\GameSetings.xml", 1);
    TiXmlDocument doc;
    if (!LoadFileW(doc, text::Utf8ToWide(anim))) return;
    for (TiXmlElement* o = FirstChildElementUpper(doc.RootElement(), "Object"); o;
         o = IterateChildrenElementUpper(doc.RootElement(), "Object", o)) {
      const std::wstring type = AttributeUtf8(o, "Type");
      bool wanted = false;
      for (const wchar_t* t : types) wanted |= type == t;
      const SAnimType* maker = FindAnimType(type);
      if (!wanted || !maker || !maker->mMake) continue;
      std::unique_ptr<qvrgame::CBaseObject> effect(maker->mMake(core.get()));
      if (effect->Load(FirstChildElementUpper(o, "Properties"), modelFile, 0, 0) < 0) continue;
      effect->Load(1);
      if (auto* part = dynamic_cast<CFirePart*>(effect.get()); part && part->GetFire()) fires.push_back(part->GetFire());
      effects.push_back(std::move(effect));
    }
    for (const CFire* f : fires)
      pictures.push_back(render->CreateTexture(f->GetGridWidth(), f->GetGridHeight(), qvrcore::kFormatA8R8G8B8, 0));
  }
  ~SScene() {
    for (qvrcore::CTexture* t : pictures) core->GetRender()->DeleteTexture(t);
  }
  uint64_t Uploads() const { return screen ? screen->Uploads() : device->Record().mUploads; }
  size_t Frame() {
    qvrcore::CRenderSystem* render = core->GetRender();
    const uint64_t before = Uploads();
    for (auto& e : effects) e->Update(1.0f / 60, nullptr);
    render->Clear();
    render->Begin();
    for (auto& e : effects) e->Render();
    render->End();
    uploads = Uploads() - before;
    return screen ? floor.vertices.size() : device->LastFrame().Vertices().size();
  }
  // The last frame's batches (kept between frames: no allocation once they have grown). The
  // OpenGL device lets go of its batches as it flushes them: a frame is run that keeps them.
  void TakeFloor() {
    if (!screen) return floor.Take(device->LastFrame());
    screen->Keep(true);
    Frame();
    screen->Keep(false);
    floor = screen->Kept();
  }
  void FloorFrame() {
    // The fires' pictures as the frame uploaded them: locked, written and handed over.
    for (uint64_t i = 0; i < uploads && !pictures.empty(); ++i) {
      const size_t f = i % pictures.size();
      void* bits = nullptr;
      int pitch = 0;
      if (!pictures[f] || pictures[f]->LockRect(&bits, &pitch) < 0) continue;
      if (pitch == fires[f]->GetGridWidth() * 4) std::memcpy(bits, fires[f]->GetColours().data(), fires[f]->GetColours().size() * 4);
      pictures[f]->UnlockRect();
    }
    floor.Submit(*core->GetRender()->GetDevice());
  }
};

void RunScene(benchmark::State& state, SScene& scene) {
  for (int i = 0; i < 240; ++i) scene.Frame();  // four seconds: the fire has grown, the rain fills the sky
  scene.Frame();
  scene.TakeFloor();
  scene.FloorFrame();
  double effects = 0, floor = 0;
  uint64_t allocations = 0;
  size_t vertices = 0;
  for (auto _ : state) {
    const uint64_t before = gAllocations.load();
    const auto a = Clock::now();
    vertices = scene.Frame();
    const auto b = Clock::now();
    allocations += gAllocations.load() - before;
    scene.TakeFloor();
    const auto c = Clock::now();
    scene.FloorFrame();
    const auto d = Clock::now();
    effects += std::chrono::duration<double, std::micro>(b - a).count();
    floor += std::chrono::duration<double, std::micro>(d - c).count();
    state.SetIterationTime(std::chrono::duration<double>(b - a).count());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["frame_us"] = effects / n;
  state.counters["floor_us"] = floor / n;
  state.counters["ratio_to_floor"] = effects / floor;
  state.counters["vertices"] = static_cast<double>(vertices);
  state.counters["uploads"] = static_cast<double>(scene.uploads);
  state.counters["batches"] = static_cast<double>(scene.floor.batches.size());
  uint32_t draws = 0;  // the draw calls the effects made into those batches
  for (const platform::SBatch& b : scene.floor.batches) draws += b.draws;
  state.counters["draws"] = static_cast<double>(draws);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
  // On the OpenGL device the count also holds the driver's own (its shader compiler allocates
  // through the same operator new, from its own threads too): reported, not held to 0.
  if (!scene.screen) FailIfSteadyFramesAllocate(state, allocations, state.iterations());
}

void BM_CottageFireDustLamp(benchmark::State& state) {
  SScene scene("Data/Level/Back_Cottage_anim.xml", L"Back_Cottage.qvrm", {L"FIRE_PART", L"LUCHIPIL", L"LAMPA"},
               state.range(0) == 1);
  if (!scene.noDevice.empty()) return state.SkipWithError(scene.noDevice.c_str());
  if (scene.effects.size() != 3) return state.SkipWithError("the cottage's effects did not load");
  RunScene(state, scene);
}
BENCHMARK(BM_CottageFireDustLamp)->ArgName("gl")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_MoorRainCloudsGlints(benchmark::State& state) {
  SScene scene("Data/Level/Back_Moor_anim.xml", L"Back_Moor.qvrm", {L"RAIN", L"OBLAKA", L"BLESK", L"ROBLIKI"},
               state.range(0) == 1);
  if (!scene.noDevice.empty()) return state.SkipWithError(scene.noDevice.c_str());
  if (scene.effects.size() != 4) return state.SkipWithError("the moor's effects did not load");
  RunScene(state, scene);
}
BENCHMARK(BM_MoorRainCloudsGlints)->ArgName("gl")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One automaton step of a 64 x 64 fire, per cell.
void BM_FireStepPerCell(benchmark::State& state) {
  SScene scene("Data/Level/Back_Cottage_anim.xml", L"Back_Cottage.qvrm", {});
  CFire fire(scene.core.get());
  SFireInit p;
  p.sizeX = p.sizeY = 64;
  p.deltaTime = 0.02f;
  p.koefRand = 1;
  p.koefUgasanie = 2;
  p.builtInPalette = 1;
  p.renderSetting = L"MT_FIRE";
  if (!fire.CreateFireTexture(p)) return state.SkipWithError("no fire");
  for (int i = 0; i < 200; ++i) fire.Step();
  for (auto _ : state) {
    fire.Step();
    benchmark::DoNotOptimize(fire.GetHeat().data());
  }
  // Cells a second (items_per_second): a counter of its own would stop the CSV report, which
  // wants the scene benchmarks' counters in every row.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 64 * 64);
}
BENCHMARK(BM_FireStepPerCell)->Unit(benchmark::kMicrosecond);

}  // namespace

// Ten particle systems of 1,000 particles: one frame of update plus vertex building,
// against the floor of writing the same vertices from particles already computed.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "qvrcore/Random.h"
#include "qvrgame/ParticleStateManager.h"
#include "qvrgame/ParticleSystem.h"

namespace {

constexpr int kSystems = 10;
constexpr int kParticles = 1000;

struct SScene {
  // Declared before the systems because each one is given its address: members are destroyed in
  // reverse order, so the systems go first.
  qvrgame::CParticleStateManager presets;
  std::vector<std::unique_ptr<qvrgame::CParticleSystem>> systems;
  SScene() {
    // Seeding comes before any system is built, so every scene starts from the same random state.
    qvrcore::RandomSeed(1);
    qvrgame::SEmiterPreset p;
    p.mName = L"bench";
    p.mBurst = kParticles;
    p.mRate = static_cast<float>(kParticles);  // one second of life: about 1,000 alive
    p.mLife = 1.0f;
    p.mLifeSpread = 0.2f;
    p.mSpeed = 60;
    p.mSpeedSpread = 40;
    p.mGravityZ = -50;
    p.mSizeStart = 12;
    p.mSizeEnd = 2;
    p.mMax = kParticles;
    presets.Add(p);
    for (int i = 0; i < kSystems; ++i) {
      auto s = std::make_unique<qvrgame::CParticleSystem>();
      s->SetStateManager(&presets);
      s->Init(kParticles);
      qvrgame::CBaseParamInitEmiter params;
      // Must match the name of the preset added above.
      params.mParticleName = L"bench";
      params.mArea = qvrmath::Rect2<float>(-50, -50, 50, 50);
      s->AddEmiter(params, 1.0f);
      s->Update(0.0f, nullptr);
      systems.push_back(std::move(s));
    }
  }
};

void BM_ParticlesUpdate(benchmark::State& state) {
  SScene scene;
  int live = 0;
  for (auto _ : state) {
    // Reset each frame, so the counter reports the last frame's total over the ten systems, not a
    // sum over iterations.
    live = 0;
    for (auto& s : scene.systems) {
      s->Update(1.0f / 60.0f, nullptr);
      live += s->GetLiveCount();
    }
    benchmark::DoNotOptimize(scene.systems[0]->GetVertices());
  }
  state.counters["particles"] = live;
}
BENCHMARK(BM_ParticlesUpdate)->Unit(benchmark::kMicrosecond);

// The floor: the same number of quads written from positions, sizes and colours that are
// already known.
void BM_ParticlesWriteFloor(benchmark::State& state) {
  struct SDone { float x, y, h; uint32_t colour; };
  std::vector<SDone> done(kSystems * kParticles);
  // Positions wrap at 1280 and 960: entry 1300 lands at x 20, y 340. With a half-size of 6 each
  // quad is 12 across.
  for (size_t i = 0; i < done.size(); ++i)
    done[i] = {static_cast<float>(i % 1280), static_cast<float>(i % 960), 6.0f, 0x80FFFFFFu};
  std::vector<qvrcore::SVertexXYZDiffuseTex1> vertices(done.size() * 4);
  for (auto _ : state) {
    qvrcore::SVertexXYZDiffuseTex1* v = vertices.data();
    for (const SDone& d : done) {
      // The corners run around the quad, so an entry at x 0 spans -6 to 6.
      v[0] = {d.x - d.h, d.y - d.h, 0.0f, d.colour, 0.0f, 0.0f};
      v[1] = {d.x + d.h, d.y - d.h, 0.0f, d.colour, 1.0f, 0.0f};
      v[2] = {d.x + d.h, d.y + d.h, 0.0f, d.colour, 1.0f, 1.0f};
      v[3] = {d.x - d.h, d.y + d.h, 0.0f, d.colour, 0.0f, 1.0f};
      v += 4;
    }
    benchmark::DoNotOptimize(vertices.data());
    // With the buffer's address passed out above, this makes the compiler assume the memory is
    // read, so the vertex writes cannot be dropped.
    benchmark::ClobberMemory();
  }
}
// No ratio is reported here: divide the other benchmark's time by this one, both being per frame.
BENCHMARK(BM_ParticlesWriteFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

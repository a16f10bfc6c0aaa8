// The procedural fire: its grid sizes and their limits, the automaton's cells and the
// colours uploaded for a fixed seed, the steps an update runs, the cooling rate, the
// palette picture, the quad drawn and its states, and the load's failures.
#include <gtest/gtest.h>

#include "GameHelpers.h"
#include "LightFixture.h"
#include "Objects/EffectObject.h"
#include "Objects/Fire.h"

namespace fxlight {
namespace {

class Fire : public LightFixture {
 protected:
  void SetUp() override {
    LightFixture::SetUp();
    WriteModels("hearth.qvrm", {Card("Hearth", 128, 112, {300, 10, -164})});
  }
  std::unique_ptr<CFire> Make(const std::string& attributes, long expect = effect::kOk) {
    auto fire = std::make_unique<CFire>(Core());
    EXPECT_EQ(fire->Load(Props("<Properties NameModel=\"Hearth\" " + attributes + "/>"), L"hearth.qvrm", 0, 0), expect)
        << attributes;
    return fire;
  }
  const std::vector<uint8_t>* Pixels(const CFire& fire) {
    return mDevice->TexturePixels(fire.GetTexture()->mId);
  }
};

TEST_F(Fire, TheGridIsAtLeastSixteenAndAtMostAPicture) {
  struct Case {
    const char* attributes;
    int w, h;
  } cases[] = {{"", 16, 16},
               {"TSizeX=\"8\" TSizeY=\"-3\"", 16, 16},
               {"TSizeX=\"64\" TSizeY=\"20\"", 64, 20},
               {"TSizeX=\"99999\" TSizeY=\"16\"", 16384, 16}};
  for (const Case& c : cases) {
    auto fire = Make(c.attributes);
    EXPECT_EQ(fire->GetGridWidth(), c.w) << c.attributes;
    EXPECT_EQ(fire->GetGridHeight(), c.h) << c.attributes;
    EXPECT_EQ(fire->GetHeat().size(), static_cast<size_t>(c.w * c.h));
  }
  EXPECT_EQ(Count("is too large; 16384 x 16 is used"), 1) << "no larger than the largest picture";
  auto huge = Make("TSizeX=\"5000\" TSizeY=\"5000\"");
  EXPECT_EQ(huge->GetGridWidth(), 5000);
  EXPECT_EQ(huge->GetGridHeight(), static_cast<int>(CFire::kMaxCells / 5000)) << "and of a bounded number of cells";
}

TEST_F(Fire, AStepSeedsTheBottomAndSpreadsThroughThePalette) {
  RandomSeed(3);
  auto fire = Make("KoefRand=\"1\" DeltaTime=\"0.1\"");
  const int W = 16, P = static_cast<int>(fire->GetPalette().size());
  ASSERT_EQ(P, CFire::kBuiltInPaletteSize);
  fire->Update(0.1f, nullptr);
  const auto& heat = fire->GetHeat();
  const auto& colours = fire->GetColours();
  int burning = 0;
  for (int j = 0; j < W * 16; ++j) {
    ASSERT_GE(heat[j], 0);
    ASSERT_LT(heat[j], P);
    if (heat[j] > 0) ++burning;
    if (heat[j] > 0) {
      EXPECT_EQ(colours[j], fire->GetPalette()[heat[j]]) << j;
    }
    if (j / W > 4) {
      EXPECT_EQ(heat[j], 0) << "one step reaches two rows above the seeds, cell " << j;
    }
  }
  EXPECT_GE(burning, 16) << "KoefRand 1 lights every seed cell";
  // The same seed burns the same way; the texture holds the colours row by row.
  RandomSeed(3);
  auto again = Make("KoefRand=\"1\" DeltaTime=\"0.1\"");
  again->Update(0.1f, nullptr);
  EXPECT_EQ(again->GetHeat(), heat);
  const auto* pixels = Pixels(*again);
  ASSERT_NE(pixels, nullptr);
  ASSERT_EQ(pixels->size(), colours.size() * 4);
  EXPECT_EQ(std::memcmp(pixels->data(), again->GetColours().data(), pixels->size()), 0);
  // The built-in palette: transparent at the cold end, the hot end repeated.
  EXPECT_EQ(fire->GetPalette()[9], 0u);
  EXPECT_EQ(fire->GetPalette()[P - 1], fire->GetPalette()[P - 2]);
  EXPECT_GT(fire->GetPalette()[P - 1] >> 24, 200u);
}

TEST_F(Fire, AStepVisitsOneCellInSixteen) {
  // A grid hot throughout: a visit cools its cell, the cell below and the two above by one
  // and its sides by four, so a cell keeps its heat only when no visit falls on it or on the
  // five cells whose visits reach it: (15/16)^6 = 0.68 of the inner cells.
  auto fire = Make("TSizeX=\"64\" TSizeY=\"64\" KoefUgasanie=\"1\"");
  const int W = 64, H = 64, P = static_cast<int>(fire->GetPalette().size());
  int kept = 0, inner = 0;
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    RandomSeed(seed);
    std::fill(fire->HeatForTest().begin(), fire->HeatForTest().end(), P - 1);
    fire->Step();
    for (int y = 3; y < H - 3; ++y)
      for (int x = 1; x < W - 2; ++x, ++inner) kept += fire->GetHeat()[y * W + x] == P - 1;
  }
  const double share = static_cast<double>(kept) / inner;
  EXPECT_NEAR(share, 0.679, 0.02) << "one visit in 8 would keep 0.45, one in 32 0.83";
}


TEST_F(Fire, TheSeedRowCatchesWithKoefRandAndEveryChanceDrawsTheSameStream) {
  // A cold grid each step, so the seed row shows only what this step's draws lit.
  const int W = 16, P = CFire::kBuiltInPaletteSize;
  auto lit = [&](const char* koefRand, unsigned seed) {
    auto fire = Make(std::string("KoefRand=\"") + koefRand + "\" KoefUgasanie=\"1\"");
    RandomSeed(seed);
    int count = 0;
    for (int step = 0; step < 100; ++step) {
      std::fill(fire->HeatForTest().begin(), fire->HeatForTest().end(), 0);
      fire->Step();
      for (int x = 0; x < W; ++x) count += fire->GetHeat()[2 * W + x] >= P - 2;
    }
    return std::pair{count, fire->GetHeat()};
  };
  struct Case {
    const char* koefRand;
    int low, high;  // of 1600 seed cells
  } cases[] = {{"1", 1300, 1600}, {"0.5", 600, 900}, {"0.01", 0, 40}, {"0.00001", 0, 1}};
  for (const Case& c : cases) {
    const int count = lit(c.koefRand, 5).first;
    EXPECT_GE(count, c.low) << "KoefRand " << c.koefRand;
    EXPECT_LE(count, c.high) << "KoefRand " << c.koefRand;
  }
  // Whether every draw catches or only nearly every one, the walk after the seeds draws the
  // same numbers: the grids differ in the seed row at most.
  auto all = lit("1", 7).second, nearly = lit("0.9999", 7).second;
  for (int x = 0; x < W; ++x) all[2 * W + x] = nearly[2 * W + x] = 0;
  EXPECT_EQ(all, nearly);
}
TEST_F(Fire, AtMostFiveStepsAnUpdate) {
  auto fire = Make("DeltaTime=\"0.1\"");
  fire->Update(1.0f, nullptr);
  EXPECT_EQ(fire->GetStepClock(), 0.0f) << "the rest of a long frame is dropped";
  fire->Update(0.25f, nullptr);
  EXPECT_NEAR(fire->GetStepClock(), 0.05f, 1e-5f);
  auto bad = Make("DeltaTime=\"-1\" KoefRand=\"0\"");
  EXPECT_FLOAT_EQ(bad->GetStepTime(), 0.1f);
}

TEST_F(Fire, CoolingRateAndItsSetter) {
  auto fire = Make("KoefUgasanie=\"0\"");
  EXPECT_EQ(fire->GetKoefUgasanie(), 1);
  for (int n : {50, 0, -3}) fire->SetKoefUgasanie(n);
  EXPECT_EQ(fire->GetKoefUgasanie(), 1);
  fire->SetKoefUgasanie(49);
  EXPECT_EQ(fire->GetKoefUgasanie(), 49);

  // Cooling beyond the palette: a seeded cell is cold after it is processed once.
  auto cold = Make("KoefUgasanie=\"500\" KoefRand=\"1\"");
  for (int i = 0; i < 20; ++i) cold->Step();
  int warm = 0;
  for (int j = 0; j < 16 * 16; ++j)
    if (j / 16 != 2 && cold->GetHeat()[j] > 0) ++warm;
  EXPECT_EQ(warm, 0) << "nothing spreads from the seeds";
}

TEST_F(Fire, APalettePictureGivesTheColours) {
  Write("palette.tga", Tga(8, 2, [](int x, int y) { return 0xFF000000u | static_cast<uint32_t>(y * 8 + x); }));
  auto fire = Make("TexturePalitra=\"palette.tga\" KoefRand=\"1\"");
  ASSERT_EQ(fire->GetPalette().size(), 16u);
  EXPECT_EQ(fire->GetPalette()[9], 0xFF000009u) << "row by row";
  fire->Update(0.2f, nullptr);
  for (int32_t h : fire->GetHeat()) EXPECT_LT(h, 16);
  auto missing = Make("TexturePalitra=\"nothing.tga\"");
  EXPECT_EQ(missing->GetPalette().size(), static_cast<size_t>(CFire::kBuiltInPaletteSize))
      << "a palette that does not load leaves the built-in one";
}

TEST_F(Fire, TheQuadTakesTheModelsPlaceAndIsDrawnWithItsSetting) {
  auto fire = Make("Alpha=\"0.5\"");
  const auto* v = fire->GetVertices();
  EXPECT_EQ(v[0].x, -64.0f);
  EXPECT_EQ(v[0].z, 56.0f);
  EXPECT_FLOAT_EQ(v[0].v, 0.99f);
  EXPECT_EQ(v[3].x, 64.0f);
  EXPECT_EQ(v[3].z, -56.0f);
  EXPECT_EQ(v[3].v, 0.0f) << "texture row 0 at the bottom";
  const auto centre = fire->GetCenter();
  EXPECT_EQ(centre.x, 300.0f);
  EXPECT_EQ(centre.z, -220.0f) << "the foot of the fire";
  EXPECT_EQ(fire->GetAlpha(), 0.5f);
  fire->SetAlpha(2);
  EXPECT_EQ(fire->GetAlpha(), 0.5f) << "out of range: unchanged";
  const auto& frame = Draw([&] { fire->Render(); });
  ASSERT_EQ(frame.BatchCount(), 1u);
  const platform::SBatch& b = frame.Batches()[0];
  EXPECT_EQ(b.setting, Setting(L"MT_FIRE"));
  EXPECT_EQ(b.texture, fire->GetTexture()->mId);
  EXPECT_EQ(b.vertexCount, 4u);
  EXPECT_EQ(b.tint >> 24, 128u) << "the material's alpha";
  EXPECT_FLOAT_EQ(Row(b.transform, 3, 3), 1.0f);
}

TEST_F(Fire, LoadFailures) {
  auto fire = std::make_unique<CFire>(Core());
  EXPECT_EQ(fire->Load(Props("<Properties/>"), L"hearth.qvrm", 0, 0), effect::kFail);
  EXPECT_EQ(Count("No_find attribute NameModel"), 1);
  fire->Step();  // without a grid: nothing to step
  EXPECT_TRUE(fire->GetHeat().empty());
  EXPECT_EQ(fire->Load(Props("<Properties NameModel=\"Nobody\"/>"), L"hearth.qvrm", 0, 0), effect::kFail);
  EXPECT_EQ(Count("Load mesh for fire"), 1);
  EXPECT_EQ(fire->Load(Props("<Properties NameModel=\"Hearth\" NameRender=\"MT_NONE\"/>"), L"hearth.qvrm", 0, 0),
            effect::kFail);
  EXPECT_EQ(Count("No find render seting MT_NONE"), 1);
  EXPECT_EQ(Count("Init fire from xml."), 1);
  EXPECT_EQ(fire->Load(nullptr, L"hearth.qvrm", 0, 0), effect::kFail);
  fire->Update(1, nullptr);
  Draw([&] { fire->Render(); });
}

}  // namespace
}  // namespace fxlight

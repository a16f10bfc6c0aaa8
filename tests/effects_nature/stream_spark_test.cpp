// The stream's states (growing, widening, steady, ending, off) and what Start, Stop and the
// scene's start do to it, its flowing layers; and the electric lightning's flashes, glow,
// start and stop.
#include <gtest/gtest.h>

#include "qvrcore/Random.h"
#include "qvrgame/StaticObject3D.h"
#include "GameHelpers.h"
#include "NatureFixture.h"
#include "Objects/EffectObject.h"
#include "Objects/MolniiElektr.h"
#include "Objects/Struya.h"

namespace fxnature {
namespace {

// Takes a stream (CStruya) through its chain of states and electric lightning (CMolniiElektr)
// through flashing, starting and stopping. Both load from inline XML against one scene file
// written in SetUp. The stream tests advance time in chosen amounts and compare length, width,
// fade and texture offsets with sums done by hand. The lightning tests replay the seeded random
// numbers and read the drawn colours to learn which model was drawn when, so each quad has its own
// low colour byte.
class StreamSpark : public NatureFixture {
 protected:
  void SetUp() override {
    NatureFixture::SetUp();
    WriteModels("moor.qvrm", {Quad("Stream", 0xFF3060A0u, {200, 6, -100}), Quad("Bolt1", 0xFF0000F1u),
                              Quad("Bolt2", 0xFF0000F2u), Quad("Glow", 0xFF0000F3u)});
  }
  template <class T>
  std::unique_ptr<T> Make(const std::string& xml, long expected = effect::kOk) {
    // The expected result is a parameter because a missing NameModel attribute makes the load
    // fail, while a model that cannot be found does not.
    auto object = std::make_unique<T>(Core());
    EXPECT_EQ(object->Load(PropsIn("Back_Moor_anim.xml", xml), L"moor.qvrm", 0, 0), expected);
    return object;
  }
  // Two layers that flow in opposite directions at different speeds. Only the first has a starting
  // offset, 0.2.
  static constexpr const char* kLayers = "<Struya dv=\"0.2\" Speed=\"0.5\"/><Struya Speed=\"-0.25\"/>";
};

TEST_F(StreamSpark, AStreamGrowsWidensRunsAndEnds) {
  auto stream = Make<CStruya>(std::string("<Properties NameModel=\"Stream\" TimeBegin=\"1\" TimeScale=\"0.5\" Time=\"2\" "
                                          "TimeEnd=\"1\">") + kLayers + "</Properties>");
  EXPECT_TRUE(stream->IsStopped());
  EXPECT_EQ(Draws(Draw([&] { stream->Render(); })), 0u) << "off: nothing drawn";
  stream->SetState(0, CStruya::kGrowing, 1);
  EXPECT_FLOAT_EQ(stream->GetLength(), 0.2f);
  EXPECT_FLOAT_EQ(stream->GetWidth(), 0.5f);
  // Length starts at 0.2 and gains 1 / TimeBegin = 1 per second, so 0.75 s bring it to 0.95 and it
  // is full at 0.8 s.
  Advance(*stream, 0.75f);
  EXPECT_EQ(stream->GetState(), CStruya::kGrowing);
  EXPECT_NEAR(stream->GetLength(), 0.95f, 1e-4f);
  EXPECT_FLOAT_EQ(stream->GetFade(), 1.0f) << "fades in five times as fast";
  Advance(*stream, 0.05f);  // 0.8 s: full length, at half width
  EXPECT_EQ(stream->GetState(), CStruya::kWidening);
  EXPECT_FLOAT_EQ(stream->GetLength(), 1.0f);
  EXPECT_FLOAT_EQ(stream->GetWidth(), 0.5f);
  // Width gains 1 / TimeScale = 2 per second, so the missing half takes 0.25 s.
  Advance(*stream, 0.25f);
  EXPECT_EQ(stream->GetState(), CStruya::kSteady);
  EXPECT_FLOAT_EQ(stream->GetWidth(), 1.0f);
  // The mesh's X axis drawn at the width, its Z axis at the length.
  EXPECT_FLOAT_EQ(stream->GetCurrentMatrix()(0, 0), 1.0f);
  const auto& frame = Draw([&] { stream->Render(); });
  EXPECT_EQ(Draws(frame), 2u) << "one pass a layer";
  EXPECT_EQ(frame.Batches()[0].state.clamp, 0) << "the texture repeats as it flows";
  // The layers have flowed for 0.75 + 0.05 + 0.25 = 1.05 s, through the growing and widening
  // states too. The first offset is 0.2 - 0.525 = -0.325.
  EXPECT_NEAR(stream->GetLayers()[0].mOffsetV, 0.2f - 0.5f * 1.05f, 1e-4f);
  EXPECT_NEAR(stream->GetLayers()[1].mTexture(2, 1), 0.25f * 1.05f, 1e-4f) << "the other way";
  Advance(*stream, 2.0f);
  // After 3.05 s the plain sum is 0.2 - 1.525 = -1.325. Adding 1 brings it back to -0.325, the
  // same place in a repeating texture.
  EXPECT_NEAR(stream->GetLayers()[0].mOffsetV, 0.2f - 0.5f * 3.05f + 1.0f, 1e-4f) << "wraps past -1";

  Advance(*stream, 0.1f);  // the steady run of 2 s ends by itself (no hold)
  EXPECT_EQ(stream->GetState(), CStruya::kEnding);
  // Width shrinks by 1 / TimeEnd = 1 per second. It is 0.25 here and 0.15 after the next step, and
  // the last step would take it to 0.05, but it stops at 0.1 and the stream goes off.
  Advance(*stream, 0.75f);  // width 0.25: still full
  EXPECT_FLOAT_EQ(stream->GetFade(), 1.0f) << "fades only when thin";
  Advance(*stream, 0.1f);
  EXPECT_LT(stream->GetFade(), 1.0f);
  Advance(*stream, 0.1f);
  EXPECT_TRUE(stream->IsStopped()) << "off at a width of 0.1";
  EXPECT_FLOAT_EQ(stream->GetWidth(), 0.1f);
}

TEST_F(StreamSpark, AStreamLoadedWithAStateRunsHeldUntilToldToEnd) {
  // A state given in the file also sets the hold, so Time="1" does not end the run. TimeEnd="0"
  // prepares the check below that ending in no time works.
  auto held = Make<CStruya>(std::string("<Properties NameModel=\"Stream\" State=\"2\" Time=\"1\" TimeEnd=\"0\">") + kLayers +
                            "</Properties>");
  EXPECT_EQ(held->GetState(), CStruya::kSteady);
  EXPECT_EQ(held->GetHold(), 1);
  Advance(*held, 10.0f);
  EXPECT_EQ(held->GetState(), CStruya::kSteady) << "held: runs for ever";
  held->SetState(0, CStruya::kEnding, 0);
  held->Update(0.05f, nullptr);
  EXPECT_TRUE(held->IsStopped()) << "TimeEnd 0: off at once";
  // Without this rule, asking an idle stream to end would bring it back in its ending state.
  held->SetState(0, CStruya::kEnding, 0);
  EXPECT_TRUE(held->IsStopped()) << "an off stream asked to end stays off";

  // Brings the stream back as a held one, so that the two kinds of Stop can be told apart.
  held->SetState(1, CStruya::kSteady, 0);
  held->Stop(1);
  EXPECT_EQ(held->GetHold(), 0);
  EXPECT_EQ(held->GetState(), CStruya::kSteady) << "Stop (1) only lets go of the hold";
  held->Stop(0);
  EXPECT_TRUE(held->IsStopped()) << "Stop (0), as the scene's start does: off";

  auto bad = Make<CStruya>("<Properties NameModel=\"Stream\" State=\"7\"/>");
  EXPECT_TRUE(bad->IsStopped()) << "a state out of range means off";
  auto bare = Make<CStruya>("<Properties NameModel=\"Stream\" State=\"2\"/>");
  EXPECT_EQ(Draws(Draw([&] { bare->Render(); })), 0u) << "no layer, nothing drawn";
  // The object is discarded at once, so this also destroys a stream whose load failed.
  Make<CStruya>("<Properties/>", effect::kFail);
  EXPECT_EQ(Count("No find attribute  NameModel"), 1);
  Make<CStruya>("<Properties NameModel=\"Nothing\" State=\"2\"/>");
  EXPECT_EQ(Count("Load struya model."), 1);
}

// The middle bolt is spelled in lower case on purpose and must be skipped, which leaves two bolts
// and the glow. The parts keep the file's order, so glowFirst moves the glow from index 2 to index
// 0 and the bolts to 1 and 2.
std::string Sparks(const std::string& attributes, bool glowFirst = false) {
  const std::string glow = "<Zasvet NameModel=\"Glow\" CountRender=\"3\"/>";
  return "<Properties " + attributes + ">" + (glowFirst ? glow : "") +
         "<Molniya NameModel=\"Bolt1\"/><molniya NameModel=\"Bolt2\"/><Molniya NameModel=\"Bolt2\"/>" +
         (glowFirst ? "" : glow) + "</Properties>";
}

TEST_F(StreamSpark, ElectricBoltsFlashAtRandomAndTheGlowFollows) {
  auto sparks = Make<CMolniiElektr>(Sparks("koef_rand=\"0.5\" State=\"1\" speed_unv=\"4\""));
  ASSERT_EQ(sparks->GetParts().size(), 3u) << "\"molniya\" in lower case is not a bolt";
  EXPECT_EQ(sparks->GetCountRender(), 3);
  std::vector<std::wstring> names;
  sparks->GetModelNames(names);
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Bolt1", L"Bolt2", L"Glow"}));
  RandomSeed(3);
  sparks->Update(0.05f, nullptr);
  RandomSeed(3);
  // One number is drawn for each bolt, in list order, and the bolt flashes if it is above
  // koef_rand. The two declarations are evaluated left to right, which keeps the order of the
  // draws.
  const bool first = RandomUnit() > 0.5f, second = RandomUnit() > 0.5f;
  EXPECT_EQ(sparks->GetParts()[0].mVisible, first ? 1 : 0);
  EXPECT_EQ(sparks->GetParts()[1].mVisible, second ? 1 : 0);
  EXPECT_EQ(sparks->IsGlowVisible(), first || second ? 1 : 0);
  // Two bolts over 100 updates with a chance of one half give about 100 flashes. The wide bounds
  // allow for chance without accepting bolts that flash always or hardly ever.
  int flashes = 0;
  for (int i = 0; i < 100; ++i) {
    sparks->Update(0.05f, nullptr);
    for (const auto& p : sparks->GetParts()) flashes += p.mBoltAlpha == 1.0f;
  }
  EXPECT_GT(flashes, 60);
  EXPECT_LT(flashes, 140);
  // A CountRender on the root element does not replace the 3 given by the glow's own element.
  EXPECT_EQ(Make<CMolniiElektr>(Sparks("State=\"1\" CountRender=\"99\""))->GetCountRender(), 3);

  auto never = Make<CMolniiElektr>(Sparks("koef_rand=\"1\" State=\"1\""));
  Advance(*never, 5.0f);
  for (const auto& p : never->GetParts()) EXPECT_EQ(p.mVisible, 0) << "koef_rand 1 never flashes";
  EXPECT_EQ(Draws(Draw([&] { never->Render(); })), 0u);
}

TEST_F(StreamSpark, ElectricStartAndStopAndTheGlowsPlaceInTheOrder) {
  // With koef_rand 0 practically any random number makes a bolt flash, so no seed is needed. The
  // glow comes first here, and index 1 is therefore Bolt1.
  auto sparks = Make<CMolniiElektr>(Sparks("koef_rand=\"0\"", true));
  EXPECT_EQ(sparks->GetState(), 0);
  sparks->Update(0.05f, nullptr);
  EXPECT_EQ(sparks->GetParts()[1].mVisible, 0) << "inactive: nothing flashes";
  sparks->Start(false);
  sparks->Update(0.05f, nullptr);
  EXPECT_EQ(sparks->GetParts()[1].mVisible, 1);
  sparks->Start(false);
  EXPECT_EQ(sparks->GetParts()[1].mVisible, 1) << "Start (false) while active keeps the flashes";
  const auto& frame = Draw([&] { sparks->Render(); });
  const std::vector<uint32_t> colours = DrawnColours(frame);
  // 3 glow passes + 2 bolts = 5. The draws follow the order of the elements in the file.
  ASSERT_EQ(colours.size(), 5u) << "the glow three times, then the bolts";
  EXPECT_EQ(colours[0] & 0xFFu, 0xF3u) << "the glow marker comes first";
  EXPECT_EQ(colours[3] & 0xFFu, 0xF1u);
  EXPECT_EQ(colours[4] & 0xFFu, 0xF2u);
  sparks->Start(true);
  EXPECT_EQ(sparks->GetParts()[1].mVisible, 0) << "Start (true) darkens first";
  // Lights the bolts again, so that Stop has something to put out.
  sparks->Update(0.05f, nullptr);
  sparks->Stop(0);
  EXPECT_EQ(sparks->GetState(), 0);
  EXPECT_EQ(sparks->IsGlowVisible(), 0);
  EXPECT_EQ(sparks->GetGlowAlpha(), 0.0f);
  EXPECT_EQ(Draws(Draw([&] { sparks->Render(); })), 0u);
}

}  // namespace
}  // namespace fxnature

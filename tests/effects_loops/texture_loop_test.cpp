// The texture frame loop: which numbered texture the model shows over time and going
// backwards, its colour and alpha, stop, and frames that do not load.
#include <gtest/gtest.h>

#include "qvrgame/StaticObject3D.h"
#include "LoopsFixture.h"
#include "effects_support/EffectFiles.h"
#include "Objects/EffectObject.h"
#include "Objects/ROAnimTextureLoop.h"
#include "support/TempGameFixture.h"

namespace fxloops {
namespace {

// Fixture with a white quad and three numbered pictures. Make loads a loop whose frame files are
// named from a prefix, a two-digit number and a suffix; Shown translates the texture now on the
// model back into a frame number, so tests can compare frames without drawing.
class TextureLoop : public LoopsFixture {
 protected:
  void SetUp() override {
    LoopsFixture::SetUp();
    WriteModels("water.qvrm", {Quad("Water", 0xFFFFFFFFu)});
    // Only wave01 to wave03 exist, so a loop asking for more frames meets missing files.
    for (int i = 1; i <= 3; ++i) Write("wave0" + std::to_string(i) + ".tga", fxfiles::Tga(2, 2, 0xFF000000u + i));
  }
  std::unique_ptr<CROAnimTextureLoop> Make(const std::string& attributes) {
    auto loop = std::make_unique<CROAnimTextureLoop>(Core());
    EXPECT_EQ(loop->Load(Props("<Properties NameModel=\"Water\" TextreName=\"wave\" TextreName2=\".tga\" " +
                               attributes + "/>"),
                         L"water.qvrm", 0, 0),
              effect::kOk);
    return loop;
  }
  // The frame (1-based) whose texture the model's first sub-mesh holds; 0 for another.
  static int Shown(CROAnimTextureLoop& loop) {
    const int id = loop.GetModel()->GetMesh()->GetSubMesh(0)->mTexture[0].mId;
    // The first match wins. A frame that borrowed the texture of the one before it is therefore
    // reported under the earlier number, which the missing-frame test relies on.
    for (int i = 0; i < loop.GetFrameCount(); ++i) {
      if (loop.GetFrameTexture(i).mId == id) return i + 1;
    }
    return 0;
  }
};

TEST_F(TextureLoop, TheTextureFollowsThePhaseAndWraps) {
  // Three frames at three a second make a one-second cycle, a third of a second each. Forwards 0.5
  // s is 1.5 frames in, so frame 2; 0.6 + 0.6 = 1.2 s wraps to 0.2 and frame 1. Backwards 0.1 s
  // counts from the end, so frame 3.
  struct Case {
    const char* napr;
    std::vector<float> steps;
    int frame;
  } cases[] = {
      {"1", {0.1f}, 1},          {"1", {0.5f}, 2},          {"1", {0.9f}, 3},
      {"1", {0.6f, 0.6f}, 1},    {"-1", {0.1f}, 3},         {"-1", {0.5f}, 2},
      {"-1", {0.9f}, 1},         {"-1", {0.6f, 0.6f}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Napr " << c.napr << ", " << c.steps.size() << " steps of " << c.steps[0]);
    auto loop = Make(std::string("CountKadr=\"3\" CountKadrSek=\"3\" Napr=\"") + c.napr + "\"");
    for (float dt : c.steps) loop->Update(dt, nullptr);  // one cycle a second
    EXPECT_EQ(Shown(*loop), c.frame);
    // The size is compared, so the bound holds for a phase of either sign.
    EXPECT_LE(std::abs(loop->GetPhase()), 1.0f);
  }
  auto loop = Make("CountKadr=\"3\" CountKadrSek=\"3\"");
  // Half a cycle is the middle frame in either direction; GetFrameTexture counts from 0, hence
  // index 1 below.
  loop->Update(0.5f, nullptr);
  const auto& frame = Draw([&] { loop->Render(); });
  ASSERT_EQ(Draws(frame), 1u);
  EXPECT_EQ(frame.Batches()[0].texture, loop->GetFrameTexture(1).mId) << "the model is drawn with it";
}

TEST_F(TextureLoop, FrameCountColourAlphaAndMaterial) {
  // Color is a decimal ARGB value: alpha 128, red 255, green and blue 0. CountKadr asks for 40
  // frames and is cut to 32.
  auto loop = Make("CountKadr=\"40\" Color=\"2164195328\" Material=\"MT_ADD\"");  // 0x80FF0000
  EXPECT_EQ(loop->GetFrameCount(), 32);
  const qvrcore::CMesh* mesh = loop->GetModel()->GetMesh();
  // A copy of the material as loaded; the checks after SetAlpha fetch it again through the mesh to
  // see the change.
  qvrcore::SD3DMaterial m = mesh->GetD3DMaterial(0);
  for (const qvrcore::SColourValue* c : {&m.Diffuse, &m.Ambient, &m.Specular}) {
    EXPECT_FLOAT_EQ(c->r, 1.0f);
    EXPECT_FLOAT_EQ(c->g, 0.0f);
    EXPECT_NEAR(c->a, 128 / 255.0f, 1e-6f);
  }
  EXPECT_EQ(mesh->GetSubMesh(0)->mSetting, Render()->GetRenderSetingID(L"MT_ADD"));
  // The factor multiplies the alpha from Color, 128/255 x 0.5 = 64/255, and leaves red alone.
  // GetAlpha returns the factor 0.5, not the product.
  loop->SetAlpha(0.5f);
  EXPECT_NEAR(mesh->GetD3DMaterial(0).Diffuse.a, 64 / 255.0f, 1e-6f);
  EXPECT_FLOAT_EQ(mesh->GetD3DMaterial(0).Diffuse.r, 1.0f);
  EXPECT_FLOAT_EQ(loop->GetAlpha(), 0.5f);
  EXPECT_GE(Count("wave04.tga"), 1) << "frames past the third have no picture: logged";
}

TEST_F(TextureLoop, StopPauseAndInfinity) {
  auto loop = Make("CountKadr=\"3\" CountKadrSek=\"3\"");
  loop->Update(0.5f, nullptr);
  // Under Infinity Stop(0) rewinds the phase to 0 but the loop stays playing; only Stop(1) changes
  // the state.
  loop->Stop(0);
  EXPECT_EQ(loop->GetPhase(), 0.0f);
  EXPECT_EQ(loop->GetState(), CROAnimTextureLoop::kPlaying);
  loop->Pause();
  loop->Update(0.5f, nullptr);
  EXPECT_EQ(loop->GetPhase(), 0.0f);
  loop->Stop(1);
  EXPECT_EQ(loop->GetState(), CROAnimTextureLoop::kStopped);
  auto once = Make("CountKadr=\"3\" Infinity=\"0\"");
  EXPECT_EQ(once->GetState(), CROAnimTextureLoop::kStopped);
  once->Update(0.5f, nullptr);
  EXPECT_EQ(once->GetPhase(), 0.0f);
}

TEST_F(TextureLoop, AMissingFrameKeepsThePictureBeforeIt) {
  // The picture has to go before Make, since the frames are loaded there.
  std::filesystem::remove(mRoot / "game" / "wave02.tga");
  auto loop = Make("CountKadr=\"3\" CountKadrSek=\"3\"");
  EXPECT_GE(Count("wave02.tga"), 1);
  loop->Update(0.1f, nullptr);
  EXPECT_EQ(Shown(*loop), 1);
  // The time adds up to 0.5 s, the middle of frame 2, whose slot holds the texture of frame 1. At
  // 0.9 s the third frame shows as usual, so the gap does not shift the numbering.
  loop->Update(0.4f, nullptr);
  EXPECT_EQ(Shown(*loop), 1) << "the gap shows the frame before";
  loop->Update(0.4f, nullptr);
  EXPECT_EQ(Shown(*loop), 3);
}

TEST_F(TextureLoop, LoadFailures) {
  CROAnimTextureLoop loop(Core());
  EXPECT_EQ(loop.Load(nullptr, L"water.qvrm", 0, 0), effect::kFail);
  EXPECT_EQ(Count("Null xml element."), 1);
  CROAnimTextureLoop missing(Core());
  EXPECT_EQ(missing.Load(Props("<Properties NameModel=\"Nothing\" CountKadr=\"3\" TextreName=\"wave\" "
                               "TextreName2=\".tga\"/>"),
                         L"water.qvrm", 0, 0),
            effect::kOk);
  EXPECT_EQ(missing.GetModel(), nullptr);
  EXPECT_EQ(Count("No model Nothing in file water.qvrm."), 1);
  // Load succeeded without a model, so Update and Render must both run with a null one.
  missing.Update(0.5f, nullptr);
  EXPECT_EQ(Draws(Draw([&] { missing.Render(); })), 0u);
}

}  // namespace
}  // namespace fxloops

// The texture scroll: offsets over time, wrapping and reversed, the texture coordinates
// the model is drawn with (the engine's stage-0 texture transform), overlay passes, stop
// and its load failures.
#include <gtest/gtest.h>

#include "qvrgame/StaticObject3D.h"
#include "LoopsFixture.h"
#include "Objects/EffectObject.h"
#include "Objects/ROMoveTexture.h"

namespace fxloops {
namespace {

// Fixture with one quad model in river.qvrm. Make loads a scroll over it from attribute text; the
// tests then pass the seconds to Update themselves, so the results depend on no clock, and read
// the offsets back or inspect the vertices of a drawn frame.
class MoveTexture : public LoopsFixture {
 protected:
  void SetUp() override {
    LoopsFixture::SetUp();
    // The quad stands off the origin on X and Z because the placement test expects 30 and -40 back
    // from the effect.
    WriteModels("river.qvrm", {Quad("River", 0xFF00FF00u, {30, 0, -40})});
  }
  std::unique_ptr<CROMoveTexture> Make(const std::string& attributes) {
    auto scroll = std::make_unique<CROMoveTexture>(Core());
    // EXPECT, not ASSERT: a fatal assertion needs a function returning void. After a failed load
    // the object is still returned and the test goes on.
    EXPECT_EQ(scroll->Load(Props("<Properties NameModel=\"River\" " + attributes + "/>"), L"river.qvrm", 0, 0),
              effect::kOk);
    return scroll;
  }
};

TEST_F(MoveTexture, OffsetsAdvanceWrapAndRunBackwards) {
  auto scroll = Make("Vx=\"0.5\" Vy=\"-0.25\"");
  scroll->Update(1.0f, nullptr);
  EXPECT_FLOAT_EQ(scroll->GetOffsetU(), 0.5f);
  EXPECT_FLOAT_EQ(scroll->GetOffsetV(), -0.25f);
  // In all 2.5 s: U = 0.5 x 2.5 = 1.25 loses a whole turn and gives 0.25; V = -0.25 x 2.5 = -0.625
  // is still within one turn and keeps its sign.
  scroll->Update(1.5f, nullptr);  // 1.25 and -0.625
  EXPECT_FLOAT_EQ(scroll->GetOffsetU(), 0.25f);
  EXPECT_FLOAT_EQ(scroll->GetOffsetV(), -0.625f);
  scroll->Play(1);
  EXPECT_EQ(scroll->GetOffsetU(), 0.0f) << "Play starts from 0";
  scroll->Update(1.0f, nullptr);
  EXPECT_FLOAT_EQ(scroll->GetOffsetU(), -0.5f) << "the other way";
  EXPECT_FLOAT_EQ(scroll->GetOffsetV(), 0.25f);

  // The wrap takes whole turns off only beyond 1 in size and keeps the sign: 1 and -1 stay, -1.25
  // becomes -0.25, and 2.75 loses two turns in a single update to give 0.75.
  struct Case {
    const char* start;
    float expected;
  } wraps[] = {{"1", 1.0f}, {"1.5", 0.5f}, {"-1.25", -0.25f}, {"-1", -1.0f}, {"2.75", 0.75f}, {"0.3", 0.3f}};
  for (const Case& c : wraps) {
    SCOPED_TRACE(c.start);
    auto still = Make(std::string("Dx=\"") + c.start + "\" Dy=\"" + c.start + "\"");
    // Load stores the start as given, so 2.75 reads back as 2.75 until the first Update wraps it.
    EXPECT_FLOAT_EQ(still->GetOffsetU(), std::stof(c.start)) << "starts at Dx";
    still->Update(0.05f, nullptr);  // no speed: only the wrap
    EXPECT_FLOAT_EQ(still->GetOffsetU(), c.expected);
    EXPECT_FLOAT_EQ(still->GetOffsetV(), c.expected);
  }
  auto vu = Make("Vx=\"0.1\" Vu=\"0.2\" Vy=\"0.1\" Vv=\"0.4\"");
  vu->Update(1.0f, nullptr);
  EXPECT_FLOAT_EQ(vu->GetOffsetU(), 0.2f) << "Vu overrides Vx";
  EXPECT_FLOAT_EQ(vu->GetOffsetV(), 0.4f) << "Vv overrides Vy";
}

TEST_F(MoveTexture, TheModelIsDrawnWithShiftedRepeatingCoordinates) {
  auto scroll = Make("Vx=\"0.25\" Vy=\"0.5\"");
  scroll->Update(1.0f, nullptr);
  const auto& frame = Draw([&] { scroll->Render(); });
  ASSERT_EQ(Draws(frame), 1u);
  const platform::SBatch& b = frame.Batches()[0];
  // The shift takes coordinates past 1 (up to 1.25 and 1.5 here); clamping would smear the
  // texture's edge there.
  EXPECT_EQ(b.state.clamp, 0) << "the texture repeats";
  // The quad's own coordinates in vertex order. The recorded vertices already carry the transform,
  // so the third corner (1, 1) is expected as (1.25, 1.5).
  const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(frame.Vertices()[b.firstVertex + i].u, uv[i][0] + 0.25f) << i;
    EXPECT_FLOAT_EQ(frame.Vertices()[b.firstVertex + i].v, uv[i][1] + 0.5f) << i;
  }
  qvrmath::Mat4<float> after;
  ASSERT_EQ(Render()->GetTransform(qvrcore::kTransformTexture0, after), 0);
  // With two-component coordinates the shift sits in the matrix's third row, and (2, 0) is the
  // part added to u.
  EXPECT_EQ(after(2, 0), 0.0f) << "the texture transform is reset after the draw";
  qvrgame::CStaticObject3D other(Core());
  ASSERT_NE(other.LoadModel(L"river.qvrm", L"River", 8, 0), 0);
  const auto& next = Draw([&] { other.Render(); });
  ASSERT_EQ(Draws(next), 1u);
  // Vertex 1 has u = 1 of its own; a shift left over from the scroll would make it 1.25.
  EXPECT_EQ(next.Vertices()[next.Batches()[0].firstVertex + 1].u, 1.0f) << "other models draw unshifted";
}

TEST_F(MoveTexture, OverlayPassesPlacementAndAlpha) {
  auto overlay = Make("AsOverlay=\"3\" Alpha=\"0.5\"");
  EXPECT_EQ(DrawnColours(Draw([&] { overlay->Render(); })).size(), 3u);
  const qvrcore::CMesh* mesh = overlay->GetModel()->GetMesh();
  EXPECT_FLOAT_EQ(mesh->GetD3DMaterial(0).Diffuse.a, 0.5f) << "Alpha reaches the model";
  // SetAlpha multiplies the loaded Alpha and does not replace it: 0.5 x 0.5 = 0.25.
  overlay->SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(mesh->GetD3DMaterial(0).Diffuse.a, 0.25f);
  // The effect sits where the model file puts the model, and the model moves with it.
  EXPECT_FLOAT_EQ(overlay->GetPosition3D().x, 30.0f);
  EXPECT_FLOAT_EQ(overlay->GetPosition3D().z, -40.0f);
  overlay->SetPosition3D({5, 0, 6});
  overlay->Render();
  EXPECT_FLOAT_EQ(overlay->GetModel()->GetTempMatrix()(3, 0), 5.0f);
  EXPECT_FLOAT_EQ(overlay->GetModel()->GetTempMatrix()(3, 2), 6.0f);
}

TEST_F(MoveTexture, StopPauseAndAStoppedStart) {
  auto scroll = Make("Vx=\"0.5\"");
  // Stop(0) is a request that Infinity overrides, and Infinity is on when the attribute is absent.
  // Stop(1) below stops regardless.
  scroll->Stop(0);
  EXPECT_EQ(scroll->GetState(), CROMoveTexture::kPlaying) << "Infinity keeps it running";
  scroll->Pause();
  scroll->Update(1.0f, nullptr);
  EXPECT_EQ(scroll->GetOffsetU(), 0.0f);
  scroll->Play(0);
  scroll->Update(0.5f, nullptr);
  scroll->Stop(1);
  // This half second must add nothing: 0.5 x 0.5 s = 0.25 from before the stop, where a running
  // scroll would reach 0.5.
  scroll->Update(0.5f, nullptr);
  EXPECT_FLOAT_EQ(scroll->GetOffsetU(), 0.25f) << "stopped where it was";
  EXPECT_EQ(scroll->GetState(), CROMoveTexture::kStopped);

  // With Infinity off the effect loads stopped, and time passes without effect until Play.
  auto once = Make("Vx=\"0.5\" Infinity=\"0\"");
  EXPECT_EQ(once->GetState(), CROMoveTexture::kStopped);
  once->Update(1.0f, nullptr);
  EXPECT_EQ(once->GetOffsetU(), 0.0f);
  once->Play(0);  // Run
  once->Update(1.0f, nullptr);
  EXPECT_FLOAT_EQ(once->GetOffsetU(), 0.5f);
  once->Stop(0);
  EXPECT_EQ(once->GetState(), CROMoveTexture::kStopped) << "without Infinity any mode stops";
}

TEST_F(MoveTexture, LoadFailures) {
  CROMoveTexture scroll(Core());
  EXPECT_EQ(scroll.Load(nullptr, L"river.qvrm", 0, 0), effect::kFail);
  EXPECT_EQ(Count("Null xml element."), 1);
  CROMoveTexture missing(Core());
  // A model that is not found is logged but does not fail the load: the attributes are still read,
  // and Render has to cope with a null model.
  EXPECT_EQ(missing.Load(Props("<Properties NameModel=\"Lake\" Vx=\"1\" Dx=\"0.5\"/>"), L"river.qvrm", 0, 0),
            effect::kOk);
  EXPECT_EQ(missing.GetModel(), nullptr);
  EXPECT_EQ(Count("No model Lake in file river.qvrm."), 1);
  EXPECT_FLOAT_EQ(missing.GetOffsetU(), 0.5f);
  EXPECT_EQ(Draws(Draw([&] { missing.Render(); })), 0u);
  EXPECT_EQ(missing.Load(1u), 1);
  EXPECT_EQ(missing.UnLoad(1u), 1);
}

}  // namespace
}  // namespace fxloops

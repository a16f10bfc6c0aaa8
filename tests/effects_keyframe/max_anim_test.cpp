// The keyframe animation player on a one-quad model: loading (the baked file first), the
// play modes, retargeting, stopping, and what is drawn in each state.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <functional>
#include <memory>
#include <string>

#include "qvrcore/RenderSystem.h"
#include "qvrgame/StaticObject3D.h"
#include "KeyframeFixture.h"
#include "effects_support/EffectFiles.h"
#include "Objects/EffectObject.h"
#include "Objects/MaxAnim.h"

namespace {

using keyframetest::ControllerXml;
using keyframetest::DocXml;
using keyframetest::NodeXml;
using Vec = qvrmath::Vec3<float>;

class MaxAnimTest : public testsupport::TempGameFixture {
 protected:
  void SetUp() override {
    StartGame("maxanim");
    ASSERT_GT(fxfiles::LoadTestRenderSettings(*this), 0);
    Write("scene.qvrm", keyframetest::kModelFile);
    // 31 frames at 30 a second (1 s), frame i at (i, 0, 10 i).
    Write("Anim/door.xml", DocXml(NodeXml("Door01", "Scene Root", 31, "")));
  }
  void TearDown() override {
    mAnim.reset();
    StopGame();
  }

  // A CMaxAnim loaded from a Properties element (its Anim child from `anim`).
  long Load(const std::string& anim, const std::string& model = "NameModel=\"Door\"") {
    const std::string xml = "<Properties " + model + ">" + anim + "</Properties>";
    TiXmlDocument doc;
    doc.Parse(xml.c_str());
    mAnim = std::make_unique<CMaxAnim>(mCore.get());
    return mAnim->Load(doc.RootElement(), L"scene.qvrm", 0, 0);
  }
  long LoadDoor(const std::string& extra = "") {
    return Load("<Anim FileAnim=\"Anim\\door.xml\" NameAnim=\"Door01\" " + extra + "/>");
  }
  Vec TargetPosition() { return mAnim->GetTarget()->GetPosition3D(); }

  // The batches of one frame in which `draw` runs; masks: those that write the clip mask.
  size_t DrawnBatches(const std::function<void()>& draw, bool masks = false) {
    qvrcore::CRenderSystem* r = mCore->GetRender();
    r->Clear();
    r->Begin();
    draw();
    r->End();
    const platform::CDrawBatcher& frame = mDevice->LastFrame();
    size_t n = 0;
    for (size_t i = 0; i < frame.BatchCount(); ++i) n += (frame.Batches()[i].state.mask == 1) == masks ? 1 : 0;
    return n;
  }
  size_t Drawn() { return DrawnBatches([this] { mAnim->Render(); }); }
  size_t Masked() { return DrawnBatches([this] { mAnim->RenderTruncateTexture(); }, true); }

  std::unique_ptr<CMaxAnim> mAnim;
};

TEST_F(MaxAnimTest, LoadsModelAndAnimationAndWaitsStopped) {
  ASSERT_EQ(LoadDoor(), effect::kOk);
  ASSERT_NE(mAnim->GetModel(), nullptr);
  EXPECT_EQ(mAnim->GetTarget(), mAnim->GetModel());
  EXPECT_EQ(mAnim->GetTrack().mFrameCount, 31);
  EXPECT_FLOAT_EQ(mAnim->GetTrack().mEndTime, 1.0f);
  EXPECT_EQ(mAnim->GetState(), CMaxAnim::kStateStopped);
  EXPECT_EQ(Drawn(), 0u);
  mAnim->Update(0.1f, nullptr);  // nothing moves while stopped
  EXPECT_EQ(mAnim->GetTime(), 0.0f);
}

TEST_F(MaxAnimTest, LoadFailuresAndModelsThatDoNotLoad) {
  EXPECT_EQ(Load("<Anim FileAnim=\"Anim\\missing.xml\" NameAnim=\"Door01\"/>"), effect::kFail);
  EXPECT_GE(Count("missing.xml"), 1);
  // Without Anim: a model without animation.
  EXPECT_EQ(Load(""), effect::kOk);
  EXPECT_NE(mAnim->GetTarget(), nullptr);
  // A model that does not load: no target, nothing drawn, also when played.
  EXPECT_EQ(Load("<Anim FileAnim=\"Anim\\door.xml\" NameAnim=\"Door01\" AlwaysVisible=\"1\"/>", "NameModel=\"Nope\""),
            effect::kOk);
  EXPECT_EQ(mAnim->GetModel(), nullptr);
  EXPECT_EQ(mAnim->GetTarget(), nullptr);
  mAnim->PlayLoop();
  mAnim->Update(0.2f, nullptr);
  EXPECT_EQ(Drawn(), 0u);
  EXPECT_EQ(Masked(), 0u);
}

TEST_F(MaxAnimTest, BakedFileIsTriedFirstAndABadOneFallsBackToTheXml) {
  Write("Anim/door.Door01.anim", keyframetest::BakedFile(2, 30, 1.0f / 30.0f, 100.0f));
  ASSERT_EQ(LoadDoor(), effect::kOk);
  EXPECT_EQ(mAnim->GetTrack().mFrameCount, 2);
  mAnim->PlayOnceAndHold();
  EXPECT_EQ(TargetPosition(), (Vec{100, 0, 0}));

  const std::string good = keyframetest::BakedFile(2, 30, 1.0f / 30.0f, 100.0f);
  Write("Anim/door.Door01.anim", good.substr(0, good.size() - 10));
  ASSERT_EQ(LoadDoor(), effect::kOk);
  EXPECT_EQ(mAnim->GetTrack().mFrameCount, 31);  // the XML file's
  EXPECT_GE(Count("shorter than"), 1);
}

// At 30 frames a second: positions between frames, the end of a one-shot play.
TEST_F(MaxAnimTest, PlayOnceInterpolatesThenStopsOnTheFirstFrame) {
  ASSERT_EQ(LoadDoor(), effect::kOk);
  mAnim->Play(0);
  EXPECT_EQ(mAnim->GetState(), CMaxAnim::kStatePlayOnce);
  EXPECT_EQ(TargetPosition(), (Vec{0, 0, 0}));
  mAnim->Update(0.15f, nullptr);  // frame 4.5
  EXPECT_NEAR(TargetPosition().x, 4.5f, 1e-3f);
  EXPECT_NEAR(TargetPosition().z, 45.0f, 1e-2f);
  EXPECT_NEAR(mAnim->GetAnimPosition().x, 4.5f, 1e-3f);
  EXPECT_GT(Drawn(), 0u);
  mAnim->Update(0.35f, nullptr);  // 0.5 s: frame 14 with the whole way to 15, that is frame 15
  EXPECT_NEAR(TargetPosition().x, 15.0f, 1e-3f);
  mAnim->Update(0.5f, nullptr);  // the end
  EXPECT_EQ(mAnim->GetState(), CMaxAnim::kStateStopped);
  EXPECT_EQ(mAnim->GetTime(), 0.0f);
  EXPECT_EQ(TargetPosition(), (Vec{0, 0, 0}));
  EXPECT_EQ(Drawn(), 0u);
}

TEST_F(MaxAnimTest, SpeedShortensAOneShotPlay) {
  Write("Anim/door.xml", DocXml(NodeXml("Door01", "Scene Root", 61, "")));  // 2 s
  ASSERT_EQ(LoadDoor("Speed=\"2\""), effect::kOk);
  mAnim->PlayOnce();
  mAnim->Update(0.5f, nullptr);
  EXPECT_NEAR(TargetPosition().x, 30.0f, 1e-3f);
  EXPECT_GT(Drawn(), 0u);
  mAnim->Update(0.5f, nullptr);
  EXPECT_EQ(mAnim->GetState(), CMaxAnim::kStateStopped);
  EXPECT_EQ(Drawn(), 0u);
}

TEST_F(MaxAnimTest, PlayOnceAndHoldEndsPosedOnTheLastFrame) {
  ASSERT_EQ(LoadDoor(), effect::kOk);
  mAnim->Play(2);
  EXPECT_EQ(mAnim->GetState(), CMaxAnim::kStatePlayHold);
  mAnim->Update(0.6f, nullptr);
  mAnim->Update(0.6f, nullptr);
  EXPECT_EQ(mAnim->GetState(), CMaxAnim::kStateAtEnd);
  EXPECT_EQ(TargetPosition(), (Vec{30, 0, 300}));
  mAnim->Update(0.3f, nullptr);  // held
  EXPECT_EQ(TargetPosition(), (Vec{30, 0, 300}));
  EXPECT_GT(Drawn(), 0u);
}

TEST_F(MaxAnimTest, PlayLoopWrapsTheTime) {
  ASSERT_EQ(LoadDoor(), effect::kOk);
  mAnim->Play(1);
  mAnim->Update(0.75f, nullptr);
  mAnim->Update(0.5f, nullptr);  // 1.25 s: 0.25 s into the second round
  EXPECT_EQ(mAnim->GetState(), CMaxAnim::kStateLoop);
  EXPECT_NEAR(mAnim->GetTime(), 0.25f, 1e-5f);
  EXPECT_NEAR(TargetPosition().x, 7.5f, 1e-3f);
  mAnim->Update(3.0f, nullptr);  // several rounds in one step
  EXPECT_NEAR(mAnim->GetTime(), 0.25f, 1e-4f);
}

// A one-frame animation has no length: looping it must not hang.
TEST_F(MaxAnimTest, LoopOfAOneFrameAnimationStaysOnItsFrame) {
  Write("Anim/door.xml", DocXml(NodeXml("Door01", "Scene Root", 1, "")));
  ASSERT_EQ(LoadDoor(), effect::kOk);
  mAnim->PlayLoop();
  mAnim->Update(0.05f, nullptr);
  EXPECT_EQ(mAnim->GetTime(), 0.0f);
  EXPECT_EQ(TargetPosition(), (Vec{0, 0, 0}));
}

// Jumping to the end poses direction and up even when the animation does not rotate.
TEST_F(MaxAnimTest, SetToEndPosesTheLastFrameWhateverRotate) {
  const std::string samples = "<Samples count=\"2\"><S v=\"" + keyframetest::SampleV({0, 0, 0}) + "\"/><S v=\"" +
                              keyframetest::SampleV({5, 6, 7}, {1, 0, 0}, {0, 0, 1}) + "\"/></Samples>";
  Write("Anim/door.xml",
        DocXml("<Node name=\"Door01\" parentNode=\"Scene Root\">" + samples +
               ControllerXml("Visibility", "Key", {{0, "1"}, {1, "0.5"}}) + "</Node>"));
  ASSERT_EQ(LoadDoor("Rotate=\"0\""), effect::kOk);
  mAnim->PlayLoop();
  mAnim->Update(1.0f / 60.0f, nullptr);
  EXPECT_EQ(mAnim->GetTarget()->GetDirection3D(), (Vec{0, 0, 1}));  // not rotated while playing
  mAnim->SetAlpha(0.5f);
  mAnim->Play(3);
  EXPECT_EQ(mAnim->GetState(), CMaxAnim::kStateAtEnd);
  EXPECT_EQ(mAnim->GetTime(), 0.0f);
  EXPECT_EQ(TargetPosition(), (Vec{5, 6, 7}));
  EXPECT_EQ(mAnim->GetTarget()->GetDirection3D(), (Vec{1, 0, 0}));
  EXPECT_EQ(mAnim->GetTarget()->GetUp3D(), (Vec{0, 0, 1}));
  EXPECT_FLOAT_EQ(mAnim->GetAnimAlpha(), 0.5f);
  EXPECT_FLOAT_EQ(mAnim->GetTarget()->GetAlpha(), 0.25f);
  mAnim->Play(7);  // not a mode
  EXPECT_EQ(mAnim->GetState(), CMaxAnim::kStateAtEnd);
}

TEST_F(MaxAnimTest, StopAnimHidesUnlessAlwaysVisible) {
  struct Case {
    const char* extra;
    size_t drawn;
  } cases[] = {{"", 0}, {"AlwaysVisible=\"1\"", 1}};
  for (const Case& c : cases) {
    ASSERT_EQ(LoadDoor(c.extra), effect::kOk);
    mAnim->PlayLoop();
    mAnim->Update(0.4f, nullptr);
    ASSERT_NEAR(TargetPosition().x, 12.0f, 1e-3f);
    mAnim->StopAnim();
    EXPECT_EQ(mAnim->GetState(), CMaxAnim::kStateStopped) << c.extra;
    EXPECT_EQ(Drawn(), c.drawn) << c.extra;
    EXPECT_EQ(Masked(), c.drawn) << c.extra;
    if (c.drawn) {
      EXPECT_EQ(TargetPosition(), (Vec{0, 0, 0}));  // rests on the first frame
    }
  }
}

TEST_F(MaxAnimTest, TruncatePassOnlyWhileShown) {
  ASSERT_EQ(LoadDoor(), effect::kOk);
  EXPECT_EQ(Masked(), 0u);
  mAnim->PlayOnce();
  EXPECT_EQ(Masked(), 1u);
  EXPECT_EQ(DrawnBatches([this] { mAnim->RenderTruncateTexture(); }), 0u);  // the mask only, nothing drawn
  mAnim->SetToEnd();
  EXPECT_EQ(Masked(), 1u);
}

TEST_F(MaxAnimTest, TargetObjectIsMovedInsteadOfTheOwnModel) {
  ASSERT_EQ(LoadDoor(), effect::kOk);
  qvrgame::CStaticObject3D other(mCore.get());
  ASSERT_NE(other.LoadModel(L"scene.qvrm", L"Other", 0, 0), 0);
  other.SetRender2D(1);
  mAnim->SetTargetObject(&other);
  EXPECT_EQ(mAnim->GetTarget(), &other);
  EXPECT_EQ(other.GetRender2D(), 0);
  const Vec own = mAnim->GetModel()->GetPosition3D();
  mAnim->PlayLoop();
  mAnim->Update(0.2f, nullptr);
  EXPECT_NEAR(other.GetPosition3D().x, 6.0f, 1e-3f);
  EXPECT_EQ(mAnim->GetModel()->GetPosition3D(), own);
  EXPECT_EQ(Drawn(), 1u);
  qvrmath::Mat4<float> world = qvrmath::Mat4Identity<float>();
  world(3, 0) = 50;
  mAnim->SetWorldMatrix3D(world);
  mAnim->UpdateTempMatrix();
  EXPECT_EQ(other.GetWorldMatrix3D()(3, 0), 50.0f);
  mAnim->SetTargetObject(nullptr);  // none: nothing is moved or drawn
  mAnim->Update(0.1f, nullptr);
  EXPECT_EQ(Drawn(), 0u);
}

// Texture offsets shift the drawn texture coordinates and are undone after the draw.
TEST_F(MaxAnimTest, TextureOffsetsScrollTheTextureWhileDrawn) {
  Write("Anim/door.xml", DocXml(NodeXml("Door01", "Scene Root", 31,
                                        ControllerXml("Map U Offset", "Key", {{0, "0"}, {30, "1"}}))));
  ASSERT_EQ(LoadDoor(), effect::kOk);
  EXPECT_FALSE(mAnim->GetModel()->GetMesh()->GetSubMesh(0)->mClamp);
  mAnim->PlayLoop();
  mAnim->Update(0.5f, nullptr);
  EXPECT_NEAR(mAnim->GetTexU(), 0.5f, 1e-3f);
  ASSERT_EQ(Drawn(), 1u);
  const platform::CDrawBatcher& frame = mDevice->LastFrame();
  ASSERT_GE(frame.Vertices().size(), 4u);
  EXPECT_NEAR(frame.Vertices()[0].u, 0.5f, 1e-3f);  // the first corner has u 0
  qvrmath::Mat4<float> tex;
  mCore->GetRender()->GetTransform(qvrcore::kTransformTexture0, tex);
  EXPECT_EQ(tex, qvrmath::Mat4Identity<float>());
}

// Vertex positions of a baked file move the own model's vertices, not the model file's
// shared geometry.
TEST_F(MaxAnimTest, VertexTrackMovesOnlyThisModel) {
  Write("Anim/door.Door01.anim", keyframetest::BakedFile(3, 30, 2.0f / 30.0f, 0.0f, 4));
  ASSERT_EQ(LoadDoor(), effect::kOk);
  mAnim->PlayOnceAndHold();
  mAnim->Update(1.5f / 30.0f, nullptr);
  const qvrcore::SSubMeshData* moved = mAnim->GetModel()->GetMesh()->GetSubMesh(0)->mData;
  EXPECT_NEAR(moved->mVertices[3].x, 1.5f, 1e-3f);
  EXPECT_NEAR(moved->mVertices[3].y, 3.0f, 1e-3f);
  qvrgame::CStaticObject3D fresh(mCore.get());
  ASSERT_NE(fresh.LoadModel(L"scene.qvrm", L"Door", 0, 0), 0);
  EXPECT_EQ(fresh.GetMesh()->GetSubMesh(0)->mData->mVertices[3].x, -10.0f);
  EXPECT_GT(Drawn(), 0u);
}

}  // namespace

namespace {

// An overlay draws the own model added on; with OverlayWithNormal the target is drawn
// first as well.
TEST_F(MaxAnimTest, OverlayDrawsTheModelAddedOn) {
  struct Case {
    const char* extra;
    size_t batches;
  } cases[] = {{"OverlayAlpha=\"0.5\"", 1}, {"OverlayAlpha=\"0.5\" OverlayWithNormal=\"1\"", 2}, {"OverlayAlpha=\"0.005\"", 1}};
  for (const Case& c : cases) {
    ASSERT_EQ(LoadDoor(c.extra), effect::kOk);
    mAnim->PlayLoop();
    EXPECT_EQ(Drawn(), c.batches) << c.extra;
    const platform::CDrawBatcher& frame = mDevice->LastFrame();
    ASSERT_GE(frame.BatchCount(), 1u);
    // Added on (destination blend 2, one) only when the overlay is strong enough.
    const bool overlay = std::string(c.extra) != "OverlayAlpha=\"0.005\"";
    EXPECT_EQ(frame.Batches()[frame.BatchCount() - 1].state.dstBlend == 2, overlay) << c.extra;
  }
}

}  // namespace

// Unchanged runs of plain models are queued again from the frame before: the replayed
// frame's device record equals the recorded one, and every change that can alter what an
// entry draws (its object, its row, the render state, an effect drawn between entries)
// gives the record that drawing afresh gives.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "qvrcore/Texture.h"
#include "qvrgame/StaticObject3D.h"
#include "SceneFixture.h"
#include "support/DrawRecord.h"

namespace scenetest {
namespace {

// An effect between entries: a triangle drawn at its own place every frame.
class CTriangleEffect : public qvrgame::CBaseGeometryObject {
 public:
  explicit CTriangleEffect(qvrcore::CRenderSystem* render) : qvrgame::CBaseGeometryObject(nullptr), mRender(render) {}
  long Render() override {
    const qvrcore::SVertexXYZDiffuseTex1 v[3] = {
        {mX, 0, 0, 0xFF00FF00u, 0, 0}, {mX + 10, 0, 0, 0xFF00FF00u, 1, 0}, {mX, 0, 10, 0xFF00FF00u, 0, 1}};
    mRender->SetTransformIdentity();
    return mRender->DrawPrimitiveUP(qvrcore::kPrimTriangleList, 1, v, sizeof v[0]);
  }
  float mX = 0;
  qvrcore::CRenderSystem* mRender;
};

using SRecord = testsupport::SDrawRecord;
SRecord Take(const platform::CDrawBatcher& frame) { return testsupport::TakeDrawRecord(frame); }
void ExpectSame(const SRecord& got, const SRecord& want) { testsupport::ExpectSameDrawRecord(got, want); }

class DrawReplay : public SceneFixture {
 protected:
  // Entries A to F, hog_ramka and Back: eight plain models side by side.
  void SetUp() override {
    SceneFixture::SetUp();
    InstallCoreGlobals();
    std::string objects;
    for (const char* name : {"A", "B", "C", "D", "E", "F", "hog_ramka", "Back"})
      objects += std::string("<Object NameModel=\"") + name + "\"/>";
    WriteScene("Data/Level/Back_r.xml", objects);
    mBack = std::make_unique<CBaseBack>(mCore.get());
    ASSERT_EQ(mBack->LoadBack(L"Data/Level/Back_r.xml"), 1) << Log();
    ASSERT_EQ(mBack->Load(1), 1) << Log();
    mBack->ResetObjects();
    mTexture = Render()->CreateTexture(4, 4, qvrcore::kFormatA8R8G8B8, 0);
    ASSERT_NE(mTexture, nullptr);
  }
  void TearDown() override {
    mBack.reset();
    ClearCoreGlobals();
    SceneFixture::TearDown();
  }
  qvrcore::CRenderSystem* Render() { return mCore->GetRender(); }
  std::vector<SBackObject>& Table() { return mBack->Objects(); }
  qvrgame::CStaticObject3D* Model(int i) { return static_cast<qvrgame::CStaticObject3D*>(Table()[i].mRenderObject.get()); }
  // Both passes, as a scene draws them, and the device's record of the frame.
  SRecord Frame() {
    Render()->Clear();
    Render()->Begin();
    mBack->RenderObjects(0);
    mBack->RenderObjects(1);
    Render()->End();
    return Take(mDevice->LastFrame());
  }
  // The frame drawn with nothing recorded before it.
  SRecord FreshFrame() {
    mBack->SetDrawReplay(false);
    mBack->SetDrawReplay(true);
    return Frame();
  }

  std::unique_ptr<CBaseBack> mBack;
  qvrcore::CTexture* mTexture = nullptr;
};

TEST_F(DrawReplay, AnUnchangedSceneIsReplayedAsItWasRecorded) {
  const SRecord recorded = Frame();
  const uint64_t replayed = mBack->ReplayedRuns(), recordings = mBack->RecordedRuns();
  ASSERT_FALSE(recorded.batches.empty());
  const SRecord again = Frame();
  EXPECT_EQ(mBack->RecordedRuns(), recordings) << "nothing changed: nothing recorded";
  EXPECT_EQ(mBack->ReplayedRuns(), replayed + 2) << "one run a pass";
  ExpectSame(again, recorded);
  ExpectSame(Frame(), recorded);
  // Switched off, the same triangles are drawn (the batches may join across the passes).
  mBack->SetDrawReplay(false);
  const SRecord plain = Frame();
  EXPECT_EQ(plain.vertices.size(), recorded.vertices.size());
  EXPECT_EQ(std::memcmp(plain.vertices.data(), recorded.vertices.data(), plain.vertices.size() * sizeof(plain.vertices[0])), 0);
  EXPECT_EQ(plain.indices.size(), recorded.indices.size());
}

TEST_F(DrawReplay, EveryChangeThatAltersADrawIsSeen) {
  qvrmath::Mat4<float> moved = qvrmath::Mat4Identity<float>();
  moved(3, 0) = 25;
  struct Case {
    const char* what;
    std::function<void()> change;
    bool recorded = true;  // a run is drawn again (not so for what is drawn live anyway)
  };
  const Case cases[] = {
      {"an object moved", [&] { Model(1)->AddPositionX3D(5); }},
      {"an object scaled", [&] { Model(1)->SetScaleX(2); }},
      {"an object turned", [&] { Model(2)->SetAngleY(0.5f); }},
      {"an entry hidden by its row", [&] { Table()[2].mVisible = 0; }},
      {"an entry shown again by its row", [&] { Table()[2].mVisible = 1; }},
      {"an object hidden", [&] { Model(3)->SetVisible(0); }},
      {"an object's alpha", [&] { Model(4)->SetAlpha(0.25f); }},
      {"a texture swapped", [&] { Model(0)->GetMesh()->SetTexture(0, 0, mTexture); }},
      {"a sub-mesh's setting", [&] { Model(0)->GetMesh()->SetRenderSeting(0, Render()->GetRenderSetingID(L"MT_ADD")); }},
      {"drawn as 3D", [&] { Model(5)->SetRender2D(0); }},
      {"an entry moved to the top pass", [&] { Table()[4].mRenderType = 2; }},
      {"the scene zoomed", [&] {
         mBack->SetMatrix(moved);
         mBack->ApplyWorldMatrix();
       }},
      {"another model in the row", [&] {
         auto* other = new qvrgame::CStaticObject3D(mCore.get());
         ASSERT_EQ(other->LoadModel(L"scene.qvrm", L"Back", 0, 0), 1);
         delete Table()[1].mRenderObject;
         Table()[1].mRenderObject = other;
       }},
      {"the same object given another model", [&] { ASSERT_EQ(Model(3)->LoadModel(L"scene.qvrm", L"A", 0, 0), 1); }},
      {"an effect drawn between entries", [&] {
         delete Table()[3].mRenderObject;
         Table()[3].mRenderObject = new CTriangleEffect(Render());
       }},
      {"two rows exchanged", [&] { std::swap(Table()[1], Table()[2]); }},
      {"an entry added", [&] {
         auto* other = new qvrgame::CStaticObject3D(mCore.get());
         ASSERT_EQ(other->LoadModel(L"scene.qvrm", L"C", 0, 0), 1);
         Table().emplace_back();
         Table().back().mRenderObject = other;
       }},
      {"the last entry removed", [&] {
         delete Table().back().mRenderObject;
         Table().pop_back();
       }},
      {"the effect's next frame", [&] { static_cast<CTriangleEffect*>(Table()[3].mRenderObject.get())->mX += 7; }, false},
      {"an entry drawn its own way", [&] { Table()[5].mCustomRender = 1; }},
      {"the depth test on for the whole scene", [&] { Render()->SetZEnable(1); }},
      {"an entry with the depth test", [&] { Table()[0].mZTest = 1; }},
      {"an entry truncated", [&] { Table()[6].mTruncateStatic = Model(7); }},
      {"Expert hides the hint frame", [&] { gCurrentUser.mDifficulty = 2; }},
      {"the camera", [&] { Render()->SetTransform(qvrcore::kTransformView, moved); }},
      {"the ambient light", [&] { Render()->SetRenderState(qvrcore::kRsAmbient, 0xFF404040u); }},
      {"the settings read again", [&] {
         ASSERT_GT(Render()->GetRenderSetingsManager()->LoadSetingsFromXml(L"Setings.xml", 1), 0);
       }},
      {"the 2D size", [&] { Render()->Set2DSizeInfo(1024, 768); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Frame();
    Frame();  // recorded, then replayed
    c.change();
    const uint64_t recordings = mBack->RecordedRuns();
    const SRecord got = Frame();
    EXPECT_EQ(mBack->RecordedRuns() > recordings, c.recorded);
    ExpectSame(got, FreshFrame());
    const SRecord fresh = Frame();
    ExpectSame(Frame(), fresh);  // and replayed as drawn
  }
}

TEST_F(DrawReplay, RunsAroundALiveEntryReplayAndKeepTheOrder) {
  delete Table()[3].mRenderObject;
  auto* effect = new CTriangleEffect(Render());
  Table()[3].mRenderObject = effect;
  const SRecord first = Frame();
  const uint64_t replayed = mBack->ReplayedRuns();
  effect->mX = 40;  // the effect changes every frame; the models around it do not
  const SRecord got = Frame();
  EXPECT_EQ(mBack->ReplayedRuns(), replayed + 4) << "before and after the effect, in both passes";
  ExpectSame(got, FreshFrame());
  // The effect's triangle sits between the runs' batches, in table order.
  ASSERT_EQ(got.batches.size(), first.batches.size());
  size_t effectBatch = got.batches.size();
  for (size_t i = 0; i < got.batches.size(); ++i) {
    if (got.vertices[got.batches[i].firstVertex].colour == 0xFF00FF00u) effectBatch = i;
  }
  ASSERT_LT(effectBatch, got.batches.size());
  EXPECT_GT(effectBatch, 0u);
  EXPECT_LT(effectBatch + 1, got.batches.size());
}

TEST_F(DrawReplay, ARunDrawsAgainWhenTheQueueWasClearedWhileRecording) {
  // A device may issue and clear its queue mid-frame (a texture upload): what was recorded
  // before is gone, so nothing is kept.
  platform::CDrawBatcher queue;
  const platform::SDeviceVertex v[3] = {{0, 0, 0, 0xFFFFFFFFu, 0, 0}, {1, 0, 0, 0xFFFFFFFFu, 1, 0}, {0, 1, 0, 0xFFFFFFFFu, 0, 1}};
  platform::SDrawCall draw;
  draw.vertices = v;
  draw.vertexCount = 3;
  ASSERT_TRUE(queue.Add(draw));
  queue.Break();
  const platform::CDrawBatcher::SMark mark = queue.Mark();
  ASSERT_TRUE(queue.Add(draw));
  platform::SDrawRecording recording;
  ASSERT_TRUE(queue.Record(mark, recording));
  ASSERT_EQ(recording.batches.size(), 1u) << "the break kept the draw out of the first batch";
  EXPECT_EQ(recording.batches[0].firstVertex, 0u);
  // Replayed after other draws, its vertices and indices follow theirs.
  platform::CDrawBatcher other;
  ASSERT_TRUE(other.Add(draw));
  other.Break();
  ASSERT_TRUE(other.Replay(recording));
  ASSERT_EQ(other.BatchCount(), 2u);
  EXPECT_EQ(other.Batches()[1].firstVertex, 3u);
  EXPECT_EQ(other.Batches()[1].firstIndex, 3u);
  EXPECT_EQ(other.Indices()[3], 0u) << "indices count from their batch";
  queue.Clear();
  ASSERT_TRUE(queue.Add(draw));
  EXPECT_FALSE(queue.Record(mark, recording));
}

}  // namespace
}  // namespace scenetest

// Path objects: reading the path file, starting, queueing under wait code 7, restarting,
// stopping and finishing, the order of end actions, and re-entering a scene whose
// animation objects were deleted by UnLoad.
#include <gtest/gtest.h>

#include "qvrgame/GeometryObject.h"
#include "SceneFixture.h"

namespace scenetest {
namespace {

class Paths : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    WriteScene("Data/Level/Back_w.xml",
               "<Object NameModel=\"A\"/><Object NameModel=\"B\"/><Object NameModel=\"C\"/>"
               "<Object TriangleModel=\"TD\"/>");
    // B is taken over by the animation file (deleted at every UnLoad).
    Write("Data/Level/Back_w_anim.xml",
          "<Objects><Object Type=\"PARTICLE\" NameObj=\"B\"><Properties/></Object></Objects>");
    Write("Data/Level/Back_w_path.xml",
          "<Level><Pathes>"
          "<GroupPath Name=\"slide\" Time=\"1\"><Track Name=\"t\"><Key Time=\"0\" X=\"0\"/><Key Time=\"1\" X=\"100\"/></Track></GroupPath>"
          "<GroupPath Name=\"long\"><Track Name=\"t\"><Key Time=\"0\" Z=\"0\"/><Key Time=\"2\" Z=\"50\"/></Track></GroupPath>"
          "<GroupPath Name=\"loop\" Infinity=\"1\"><Track Name=\"t\"><Key Time=\"0\"/><Key Time=\"1\" X=\"5\"/></Track></GroupPath>"
          "<GroupPath Name=\"broken\"><Track Name=\"t\"/></GroupPath>"
          "</Pathes>"
          "<PathObject Name=\"go\" PathGroup=\"slide\"><t Obj=\"A\" StartVisible=\"1\" EndVisible=\"0\" SaveEndPos=\"1\"/>"
          "<t Obj=\"A\"/><t Obj=\"Nobody\"/><t/></PathObject>"
          "<PathObject Name=\"go\" PathGroup=\"long\"><t Obj=\"C\"/></PathObject>"
          "<PathObject Name=\"far\" PathGroup=\"long\"><t Obj=\"C\" EndVisible=\"0\"/></PathObject>"
          "<PathObject Name=\"spin\" PathGroup=\"loop\"><t Obj=\"C\"/></PathObject>"
          "<PathObject Name=\"fx\" PathGroup=\"slide\"><t Obj=\"B\"/></PathObject>"
          "<PathObject Name=\"empty\" PathGroup=\"slide\"><t Obj=\"D\"/></PathObject>"
          "<PathObject Name=\"lost\" PathGroup=\"nowhere\"><t Obj=\"A\"/></PathObject>"
          "<PathObject Name=\"\" PathGroup=\"slide\"><t Obj=\"A\"/></PathObject>"
          "</Level>");
    mBack = std::make_unique<CRecordingBack>(mCore.get());
    mBack->SetName(L"Back_w");
    ASSERT_EQ(mBack->LoadBack(L"Data/Level/Back_w.xml"), 1);
    ASSERT_EQ(mBack->Load(0), 1);
  }
  qvrgame::CBaseGeometryObject* Obj(int i) {
    return dynamic_cast<qvrgame::CBaseGeometryObject*>(mBack->Objects()[i].mRenderObject.get());
  }
  std::unique_ptr<CRecordingBack> mBack;
};

TEST_F(Paths, TheFileKeepsUsablePathObjectsAndLogsTheRest) {
  const auto& p = mBack->PathObjects();
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[0].mName, L"go");
  EXPECT_EQ(p[0].mItems.size(), 1u) << "a repeated entry and unusable children are skipped";
  EXPECT_EQ(p[0].mItems[0].mStartVisible, 1);
  EXPECT_EQ(p[0].mItems[0].mLoadTransf, -1);
  EXPECT_EQ(p[1].mName, L"far");
  EXPECT_EQ(Count("LoadPathObjects: Load path broken"), 1);
  EXPECT_EQ(Count("LoadPathObjects: No find group path nowhere for pathobject lost"), 1);
  EXPECT_EQ(mBack->StartPathObject(L"empty", L"", 0), 0) << "no usable entry: not kept";
  EXPECT_EQ(Count("StartPathObject: No find path object empty"), 1);
}

TEST_F(Paths, ARunMovesItsObjectAndEndsWithItsAction) {
  ASSERT_EQ(mBack->StartPathObject(L"go", L"after_go", 0), 1);
  EXPECT_EQ(mBack->Objects()[0].mVisible, 1);
  mBack->UpdatePathObjects(0.5f);
  EXPECT_FLOAT_EQ(Obj(0)->GetPosition3D().x, 50.0f);
  EXPECT_TRUE(mBack->mActions.empty());
  mBack->UpdatePathObjects(0.6f);
  EXPECT_FLOAT_EQ(Obj(0)->GetPosition3D().x, 100.0f);
  EXPECT_EQ(mBack->mActions, std::vector<std::wstring>{L"after_go"});
  EXPECT_TRUE(mBack->RunningPaths().empty());
  EXPECT_EQ(mBack->Objects()[0].mVisible, 0);
  int visible = -1;
  qvrmath::Vec3<float> saved;
  EXPECT_TRUE(mBack->GetSavedObjectVisibleByName(L"A", visible));
  EXPECT_EQ(visible, 0);
  EXPECT_TRUE(mBack->GetSavedObjectPositionByName(L"A", saved));
  EXPECT_FLOAT_EQ(saved.x, 100.0f);
}

TEST_F(Paths, RestartRunsTheOldEndActionAtOnce) {
  mBack->StartPathObject(L"go", L"first", 0);
  mBack->UpdatePathObjects(0.5f);
  mBack->StartPathObject(L"go", L"second", 0);
  EXPECT_EQ(mBack->mActions, std::vector<std::wstring>{L"first"});
  EXPECT_FLOAT_EQ(Obj(0)->GetPosition3D().x, 0.0f) << "the group starts again";
  EXPECT_EQ(mBack->RunningPaths().size(), 1u);
  mBack->UpdatePathObjects(1.0f);
  EXPECT_EQ(mBack->mActions, (std::vector<std::wstring>{L"first", L"second"}));
}

TEST_F(Paths, EndActionsRunAfterEveryFinishedRunWasRemoved) {
  struct CheckingBack : CRecordingBack {
    using CRecordingBack::CRecordingBack;
    std::vector<size_t> mRunningAtAction;
    int RunAction(const std::wstring& name, int m, int f, int i) override {
      mRunningAtAction.push_back(RunningPaths().size());
      return CRecordingBack::RunAction(name, m, f, i);
    }
  } back(mCore.get());
  ASSERT_EQ(back.LoadBack(L"Data/Level/Back_w.xml"), 1);
  ASSERT_EQ(back.Load(0), 1);
  back.StartPathObject(L"go", L"a1", 0);
  back.StartPathObject(L"fx", L"a2", 0);
  back.StartPathObject(L"far", L"a3", 0);
  back.UpdatePathObjects(1.5f);
  EXPECT_EQ(back.mActions, (std::vector<std::wstring>{L"a1", L"a2"}));
  EXPECT_EQ(back.mRunningAtAction, (std::vector<size_t>{1, 1}));
  EXPECT_TRUE(back.StopPathObject(L"far", 1));
  EXPECT_EQ(back.mActions.back(), L"a3");
  EXPECT_EQ(back.Objects()[2].mVisible, 0) << "stopping applies the end states";
  EXPECT_FALSE(back.StopPathObject(L"far", 1));
}

TEST_F(Paths, QueuedStartsRunOneAfterTheOtherUnderWaitCode7) {
  ASSERT_EQ(mBack->StartPathObject(L"go", L"q1", 1), 1);
  ASSERT_EQ(mBack->StartPathObject(L"far", L"q2", 1), 1);
  EXPECT_EQ(mBack->WaitQueue(), (std::vector<int>{7, 7}));
  ASSERT_EQ(mBack->RunningPaths().size(), 1u) << "only the first queued start runs";
  mBack->UpdatePathObjects(1.0f);
  EXPECT_EQ(mBack->mActions, std::vector<std::wstring>{L"q1"});
  EXPECT_EQ(mBack->WaitQueue(), std::vector<int>{7});
  ASSERT_EQ(mBack->RunningPaths().size(), 1u);
  EXPECT_EQ(mBack->RunningPaths()[0].mQueued, 1);
  EXPECT_FLOAT_EQ(Obj(2)->GetPosition3D().z, 0.0f) << "the second starts when the first ends";
  mBack->UpdatePathObjects(1.0f);
  EXPECT_FLOAT_EQ(Obj(2)->GetPosition3D().z, 25.0f);
  mBack->FinishPathObject(0);  // wait code 7 finished early
  EXPECT_FLOAT_EQ(Obj(2)->GetPosition3D().z, 50.0f);
  EXPECT_EQ(mBack->mActions.back(), L"q2");
}

TEST_F(Paths, FinishWithJumpLeavesEndlessGroupsRunning) {
  mBack->StartPathObject(L"spin", L"s", 0);
  mBack->StartPathObject(L"far", L"f", 0);
  mBack->FinishPathObject(0);
  EXPECT_EQ(mBack->RunningPaths().size(), 2u) << "without jump and wait code 7 nothing ends";
  mBack->FinishPathObject(1);
  EXPECT_EQ(mBack->mActions, std::vector<std::wstring>{L"f"});
  mBack->FinishPathObject(1);
  ASSERT_EQ(mBack->RunningPaths().size(), 1u);
  for (int i = 0; i < 5; ++i) mBack->UpdatePathObjects(0.7f);
  EXPECT_EQ(mBack->RunningPaths().size(), 1u) << "an endless group runs on";
}

// Re-entering: UnLoad deletes B's particle system; a run that was moving it must not touch
// it afterwards, and the next start moves the new object.
TEST_F(Paths, ReEnteringMovesOnlyLiveObjects) {
  mBack->StartPathObject(L"fx", L"", 0);
  mBack->UpdatePathObjects(0.25f);
  mBack->UnLoad(0);
  mBack->UpdatePathObjects(0.25f);
  ASSERT_EQ(mBack->Load(0), 1);
  ASSERT_EQ(mBack->PathObjects().size(), 4u) << "the path file is read again, nothing doubled";
  mBack->UpdatePathObjects(0.25f);
  ASSERT_EQ(mBack->StartPathObject(L"fx", L"", 0), 1);
  mBack->UpdatePathObjects(0.5f);
  EXPECT_FLOAT_EQ(Obj(1)->GetPosition3D().x, 50.0f);
}

}  // namespace
}  // namespace scenetest

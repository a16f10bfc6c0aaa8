// Attaching a scene to an episode and starting it: lists reset, overlay models borrowed,
// items rebuilt from the saved state and the progress store, the start actions run.
#include "Scene3Fixture.h"

using namespace scene3test;
using scene2test::Cmd;

namespace {

class StartTest : public Scene3Fixture {};

}  // namespace

TEST_F(StartTest, AttachEmptiesTheRunTimeListsAndReattachKeepsTheAmbients) {
  for (int reattach = 0; reattach < 2; ++reattach) {
    SCOPED_TRACE(reattach);
    SActionCommand pause = Cmd(4, kTypePause, L"later", 1000);
    mBack->ExecuteActionStep(pause, 0, 1);
    mBack->ShowPredmetMenu(L"key");
    mBack->AddCameraItem(L"object", L"", L"A");
    mBack->AddRandomAmbient(L"Crow", 2, 1.0f, 2.0f, 0.0f);
    mBack->SetGlobalAmbientSound(L"Wind", 0.5f);
    ASSERT_FALSE(mBack->IsIdle());
    CBaseBack parent(mCore.get());
    if (reattach) mBack->ReattachToEpisode(&mEpisod, &parent);
    else mBack->AttachToEpisode(&mEpisod, &parent);
    EXPECT_EQ(mBack->GetEpisod(), &mEpisod);
    EXPECT_EQ(mBack->GetParentBack(), &parent);
    EXPECT_TRUE(mBack->IsIdle());
    ExpectCounts(0);
    EXPECT_TRUE(mBack->DelayedActions().empty());
    EXPECT_TRUE(mBack->PredmetQueue().empty());
    EXPECT_TRUE(mBack->CameraItems().empty());
    EXPECT_EQ(mBack->GetSceneMatrix(), qvrmath::Mat4Identity<float>());
    EXPECT_EQ(mBack->RandomAmbients().size(), reattach ? 1u : 0u);
    EXPECT_EQ(mBack->GlobalAmbients().size(), reattach ? 1u : 0u);
    mBack->AttachToEpisode(&mZoomEpisod, nullptr);
  }
}

TEST_F(StartTest, StartRebuildsItemsFromTheSavedStateAndTheProgressStore) {
  // "a" was opened (and saved so); C was saved hidden; B's entry is drawn in the top pass.
  OpenSimple(L"find", L"a");
  mBack->SaveObjectVisible(2, 0);
  mBack->Objects()[0].mVisible = 0;
  mBack->Objects()[0].mState = 0;
  mBack->Objects()[3].mRenderType = 1;
  mBack->mActions[L"a_global_ambient"] = Action({Cmd(0, kTypeObj, L"E", 0)});
  EXPECT_EQ(mBack->StartBack(4), 1);
  EXPECT_EQ(mBack->Objects()[0].mVisible, 1);
  EXPECT_EQ(mBack->Objects()[0].mState, 1);
  EXPECT_EQ(mBack->Objects()[2].mVisible, 0);
  EXPECT_EQ(mBack->Objects()[4].mVisible, 0);  // a_global_ambient ran
  EXPECT_EQ(mBack->Objects()[1].mRenderType, 2);
  EXPECT_EQ(mBack->Objects()[3].mRenderType, 1);
  // Overlay models from the panel: the frame placed and drawn in 3D.
  EXPECT_EQ(mBack->GetZoomFrame(), &mWaitPanel->mDirka);
  EXPECT_EQ(mWaitPanel->mDirka.GetPosition3D(), (qvrmath::Vec3<float>{0, 250, 0}));
  EXPECT_EQ(mWaitPanel->mDirka.GetRender2D(), 0);
  mBack->ShowFadeOverlay();
  mBack->UpdateFadeOverlay(0.1f);
  EXPECT_FLOAT_EQ(mWaitPanel->mEkran2.GetAlpha(), 0.4f);
  // Without a panel the models already taken stay.
  gScenePanel = nullptr;
  mBack->StartBack(0);
  EXPECT_EQ(mBack->GetZoomFrame(), &mWaitPanel->mDirka);
  EXPECT_EQ(mBack->GetFadeState(), 0);
  // Bit 0 runs "a_back_start" at every such start.
  mBack->mHooked.clear();
  mBack->StartBack(1);
  mBack->StartBack(0);
  mBack->StartBack(1);
  int starts = 0;
  for (const std::wstring& n : SceneRuns()) starts += n == L"a_back_start";
  EXPECT_EQ(starts, 2);
}

TEST_F(StartTest, BegActionRunsOncePerStartTaskAndAlwaysEnds) {
  struct SCase {
    const char* what;
    bool listed;
    int count;
    bool fails;
    bool lowersItself;  // the action holds "Run Beg" as well
    int runs;
  } const cases[] = {
      {"three tasks", true, 3, false, false, 3},
      {"no task left", true, 0, false, false, 0},
      {"not listed", false, 0, false, false, 1},
      {"action fails", true, 3, true, false, 1},
      {"action lowers the counter too", true, 4, false, true, 2},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    gCurrentUser.mGameProgress.mBackTasks.clear();
    if (c.listed) {
      SBackTasks tasks;
      tasks.mTasksLeft2 = c.count;
      gCurrentUser.mGameProgress.mBackTasks.emplace(L"Back_t.xml", tasks);
    }
    mBack->mRefuse.clear();
    mBack->mActions.erase(L"a_back_beg");
    if (c.fails) mBack->mRefuse.insert(L"a_back_beg");
    if (c.lowersItself) mBack->mActions[L"a_back_beg"] = Action({Cmd(4, kTypeBeg)});
    mBack->mHooked.clear();
    mBack->StartBack(1);
    int runs = 0;
    for (const std::wstring& n : SceneRuns()) runs += n == L"a_back_beg";
    if (c.lowersItself) {
      // Its commands ran instead of the hook: count the counter's fall.
      SBackTasks* t = nullptr;
      ASSERT_TRUE(gCurrentUser.mGameProgress.FindBackTasks(L"Back_t.xml", &t));
      EXPECT_EQ(t->mTasksLeft2, 0);
      runs = (c.count - t->mTasksLeft2) / 2;
    }
    EXPECT_EQ(runs, c.runs);
  }
}

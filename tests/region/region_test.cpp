// The close-up region on its own over a plain parent scene: attaching, the opening and
// closing animations over time, the close button and the waits that block it, scripted
// closes, the done test, drawing, and loading it again and again.
#include "RegionFixture.h"

namespace regiontest {
namespace {

TEST_F(RegionFixture, AttachNeedsAParentAndTheWindowForm) {
  EXPECT_EQ(mRegion->AttachToEpisode(&mEpisod, nullptr), 0);
  EXPECT_EQ(Count("Null parent back for region"), 1);
  EXPECT_EQ(mRegion->ReattachToEpisode(&mEpisod, nullptr), 0);
  EXPECT_EQ(Count("Null parent back for region"), 2);

  gRegionForm = nullptr;
  EXPECT_EQ(mRegion->AttachToEpisode(&mEpisod, mParent.get()), 0);
  EXPECT_EQ(mRegion->GetRegionForm(), nullptr);

  gRegionForm = mForm.get();
  mRegion->SetShowWindow(0);
  mRegion->SetTopRender(1);
  ASSERT_EQ(mRegion->AttachToEpisode(&mEpisod, mParent.get()), 1);
  EXPECT_EQ(mRegion->GetRegionForm(), mForm.get());
  EXPECT_EQ(mRegion->GetCloseButton(), mForm->GetChild(L"B_Close"));
  EXPECT_EQ(mRegion->GetParentBack(), mParent.get());
  EXPECT_EQ(mRegion->GetShowWindow(), 1);
  EXPECT_EQ(mRegion->GetTopRender(), 0);
  EXPECT_EQ(mRegion->GetOpenFlag(), 1);
  EXPECT_EQ(mRegion->ReattachToEpisode(&mEpisod, mParent.get()), 1);
}

// The window opens from the cursor's point at half size and alpha 0 to full size, alpha 1
// and (0, 50), along sin of an angle growing at 3 rad/s.
TEST_F(RegionFixture, OpensFromTheCursorOverTime) {
  Open(-300.0f, -200.0f);
  EXPECT_EQ(mRegion->GetOpenState(), CBaseRegion::kOpeningFromCursor);
  EXPECT_FLOAT_EQ(Scale(), 0.5f);
  EXPECT_FLOAT_EQ(mRegion->GetOpenAlpha(), 0.0f);
  EXPECT_FALSE(mRegion->IsInteractive());

  const float dt = 0.05f;
  for (int frame = 1; frame <= 10; ++frame) {
    SCOPED_TRACE(frame);
    Run(1, dt);
    EXPECT_EQ(mLast, 0);
    const float e = std::sin(frame * dt * 3.0f);
    EXPECT_NEAR(mRegion->GetOpenAlpha(), e, 1e-5f);
    EXPECT_NEAR(mForm->GetAlpha(), e, 1e-5f);
    EXPECT_NEAR(mRegion->Objects()[0].mRenderObject->GetAlpha(), e, 1e-5f);
    EXPECT_NEAR(Scale(), 0.5f + 0.5f * e, 1e-4f);
    EXPECT_NEAR(mRegion->GetSceneMatrix().m[10], 0.5f + 0.5f * e, 1e-4f);
    EXPECT_NEAR(X(), (1.0f - e) * -300.0f, 1e-3f);
    EXPECT_NEAR(Z(), (1.0f - e) * -200.0f + e * 50.0f, 1e-3f);
    EXPECT_EQ(mForm->GetWorldMatrix3D(), mRegion->GetSceneMatrix());
    // The angle passes pi/2 between 0.5 s and 0.55 s.
    EXPECT_EQ(mRegion->GetOpenState(), CBaseRegion::kOpening);
  }
  Run(1, dt);
  EXPECT_EQ(mRegion->GetOpenState(), CBaseRegion::kOpen);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_FLOAT_EQ(X(), 0.0f);
  EXPECT_FLOAT_EQ(Z(), 50.0f);
  EXPECT_FLOAT_EQ(mRegion->GetOpenAlpha(), 1.0f);
  EXPECT_FLOAT_EQ(mRegion->GetZoomOrigin().x, -300.0f);
  EXPECT_FLOAT_EQ(mRegion->GetZoomOrigin().z, -200.0f);
  EXPECT_TRUE(mRegion->IsInteractive());
}

TEST_F(RegionFixture, AGivenZoomOriginWinsOverTheCursorOnceOnly) {
  ASSERT_EQ(mRegion->AttachToEpisode(&mEpisod, mParent.get()), 1);
  mRegion->SetZoomOrigin(120.0f, 5.0f, -80.0f);
  mRegion->StartBack(0);
  EXPECT_EQ(mRegion->GetOpenState(), CBaseRegion::kOpening);
  EXPECT_FLOAT_EQ(X(), 120.0f);
  EXPECT_FLOAT_EQ(Z(), -80.0f);
  PointAt(-500.0f, 300.0f);
  Run(1, 0.1f);
  EXPECT_NEAR(X(), (1.0f - std::sin(0.3f)) * 120.0f, 1e-3f);

  // The next opening without an origin starts from the cursor again.
  Run(20);
  mRegion->StartBack(0);
  EXPECT_EQ(mRegion->GetOpenState(), CBaseRegion::kOpeningFromCursor);
  Run(1);
  EXPECT_FLOAT_EQ(mRegion->GetZoomOrigin().x, -500.0f);
}

// CloseRegion (1.0): for a second only the fades run; then the window shrinks from 1.0 to
// 0.3 towards the zoom origin while its alpha falls from 1 to 0.
TEST_F(RegionFixture, ClosesAfterItsDelayBackIntoTheOrigin) {
  Open(-300.0f, -200.0f);
  EXPECT_EQ(mRegion->CloseRegion(0.0f), 0) << "not while opening";
  EXPECT_EQ(mRegion->GetOpenState(), CBaseRegion::kOpeningFromCursor);
  Run(40);
  mPanel.mHolding = true;
  mRegion->mActions.clear();
  ASSERT_EQ(mRegion->CloseRegion(1.0f), 1);
  EXPECT_EQ(mRegion->CloseRegion(0.0f), 0) << "not while closing";
  EXPECT_EQ(mRegion->GetOpenState(), CBaseRegion::kClosing);
  EXPECT_EQ(mRegion->mActions, std::vector<std::wstring>{L"close_region"});
  EXPECT_EQ(mPanel.mDrops, std::vector<int>{1}) << "the held item goes back to its slot";
  EXPECT_EQ(mPanel.mHintStops, 1);
  EXPECT_FALSE(mRegion->IsInteractive());
  EXPECT_EQ(mRegion->Update(0.1f, &mCursor), 0) << "Update leaves the closing to UpdateClosing";

  const float dt = 0.1f;
  float t = 0.0f;
  for (int frame = 0; frame < 9; ++frame) {
    t += dt;
    EXPECT_EQ(mRegion->UpdateClosing(dt, &mCursor), 1);
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "t " << t;
    EXPECT_FLOAT_EQ(mRegion->GetOpenAlpha(), 1.0f);
  }
  for (int frame = 0; frame < 8; ++frame) {
    t += dt;
    const int going = mRegion->UpdateClosing(dt, &mCursor);
    const float angle = (t - 1.0f) * 3.0f;
    SCOPED_TRACE(t);
    if (angle > kHalfPi) {
      EXPECT_EQ(going, 0);
      break;
    }
    const float e = angle < 0.0f ? 0.0f : std::sin(angle);
    EXPECT_EQ(going, 1);
    EXPECT_NEAR(mRegion->GetOpenAlpha(), 1.0f - e, 1e-3f);
    EXPECT_NEAR(mForm->GetAlpha(), 1.0f - e, 1e-3f);
    EXPECT_NEAR(Scale(), 1.0f - 0.7f * e, 1e-3f);
    EXPECT_NEAR(X(), e * -300.0f, 0.5f);
    EXPECT_NEAR(Z(), (1.0f - e) * 50.0f + e * -200.0f, 0.5f);
  }
  EXPECT_EQ(mRegion->GetOpenState(), CBaseRegion::kOpen);
  EXPECT_EQ(mRegion->UpdateClosing(dt, &mCursor), 0);
  EXPECT_FLOAT_EQ(Scale(), 0.3f);
  EXPECT_FLOAT_EQ(X(), -300.0f);
  EXPECT_FLOAT_EQ(Z(), -200.0f);
  EXPECT_FLOAT_EQ(mRegion->GetOpenAlpha(), 0.0f);
}

// The close button closes the region only when no wait and no delayed command is pending,
// and not while the pointer is over the panel; the tutorial tip on the button is the one
// wait it ends.
TEST_F(RegionFixture, CloseButtonIsBlockedWhileWaitsArePending) {
  CTipBox tip;
  struct Case {
    const char* what;
    int wait;             // wait code pushed, 0 none
    float delayed;        // a command parked for that many seconds, 0 none
    bool overPanel;
    const wchar_t* tip;   // the tip box's hint name
    long expected;
  } cases[] = {
      {"nothing pending", 0, 0.0f, false, L"", 1},
      {"a wait pending", 12, 0.0f, false, L"", 0},
      {"a delayed command pending", 0, 5.0f, false, L"", 0},
      {"pointer over the panel", 0, 0.0f, true, L"", 0},
      {"tutorial tip on the close button", 12, 0.0f, false, L"HintKrestik", 1},
      {"tutorial tip on the button behind a delayed command", 12, 5.0f, false, L"HintKrestik", 1},
      {"another tutorial tip", 12, 0.0f, false, L"HintOther", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tip.mName = c.tip;
    tip.mCloses.clear();
    gHintMenuPanel = &tip;
    OpenFully();
    mPanel.mOverPanel = c.overPanel;
    if (c.wait) mRegion->PushSceneEvent(c.wait, 0);
    if (c.delayed > 0.0f) {
      SActionCommand parked;
      parked.verb = 0;
      parked.type = kTypeObj;
      parked.par1 = L"A";
      parked.time = c.delayed;
      mRegion->ExecuteActionStep(parked, 0, 1);
      ASSERT_FALSE(mRegion->IsDelayedCommandQueueEmpty());
    }
    EXPECT_EQ(ClickClose(), c.expected);
    if (c.expected && c.wait == 12) {
      EXPECT_EQ(mRegion->GetSceneEventCode(), 0) << "the tutorial wait ended";
      EXPECT_FALSE(tip.mCloses.empty());
    }
    gHintMenuPanel = nullptr;
    mPanel.mOverPanel = false;
  }
}

// A scripted "Close" on type Region asks the next open frame to close; 0 is the animated
// close; a second request keeps the first.
TEST_F(RegionFixture, ScriptedCloseRequests) {
  struct Case {
    std::vector<int> requests;
    long expected;
  } cases[] = {{{0}, 1}, {{1}, 1}, {{2}, 2}, {{3}, 3}, {{2, 3}, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    OpenFully();
    for (int kind : c.requests) {
      SActionCommand close;
      close.verb = 9;
      close.type = 15;
      close.par_i1 = kind;
      mRegion->ExecuteActionStep(close, 0, 1);
    }
    Run(1);
    EXPECT_EQ(mLast, c.expected);
    Run(1);
    EXPECT_EQ(mLast, 0) << "answered once";
  }
  // A request left over from an earlier opening does not close the next one.
  OpenFully();
  SActionCommand close;
  close.verb = 9;
  close.type = 15;
  mRegion->ExecuteActionStep(close, 0, 1);
  OpenFully();
  EXPECT_EQ(mLast, 0);
  Run(1);
  EXPECT_EQ(mLast, 0);
}

// The region is done (3) once its tasks are done in the progress store, nothing it counts
// is left and every wait, delayed command, fade and the dim veil have ended.
TEST_F(RegionFixture, AnswersDoneOnceEverythingHasEnded) {
  gCurrentUser.mGameProgress.AddValue(L"find", SSadanieSimple{L"a", 1, L""});
  OpenFully();
  mRegion->AddItem(L"find", L"a", nullptr, 0);
  TasksLeft() = 0;
  Run(1);
  EXPECT_EQ(mLast, 0) << "an open find item is left";

  mRegion->DeleteItem(L"find", L"a");
  ASSERT_EQ(mRegion->CountFindItems(), 0);
  TasksLeft() = 2;
  Run(70);
  EXPECT_EQ(mLast, 0) << "tasks left in the progress store";
  TasksLeft() = 0;
  mRegion->mDimState = 1;
  Run(1);
  EXPECT_EQ(mLast, 0) << "the dim veil is on";
  mRegion->mDimState = 0;
  mRegion->PushSceneEvent(12, 0);
  Run(1);
  EXPECT_EQ(mLast, 0) << "a wait is pending";
  mRegion->PopSceneEvent(0);
  mRegion->mAlphaFades.push_back(SBackAlphaFade{});
  mRegion->mAlphaFades.back().mEntry = 2;
  mRegion->mAlphaFades.back().mDuration = 100.0f;
  Run(1);
  EXPECT_EQ(mLast, 0) << "a fade runs";
  mRegion->mAlphaFades.clear();
  Run(1);
  EXPECT_EQ(mLast, 3);
}

TEST_F(RegionFixture, AFirstStartStoresTheRegionsTaskCount) {
  TasksLeft() = 0;
  gCurrentUser.mGameProgress.AddValue(L"find", SSadanieSimple{L"a", 1, L""});
  gCurrentUser.mGameProgress.AddValue(L"push", SSadanieSimple{L"b", 1, L""});
  ASSERT_EQ(mRegion->AttachToEpisode(&mEpisod, mParent.get()), 1);
  // Opened items keep their open state in the saved objects, which a start restores.
  mRegion->AddItem(L"find", L"a", nullptr, 0);
  mRegion->AddItem(L"push", L"b", nullptr, 0);
  mRegion->StartBack(0);
  EXPECT_EQ(TasksLeft(), 0) << "only a first start counts";
  mRegion->StartBack(1);
  EXPECT_EQ(mRegion->CountFindItems() + mRegion->CountPushItems(), 2);
  EXPECT_EQ(TasksLeft(), 2);
  TasksLeft() = 1;
  mRegion->StartBack(1);
  EXPECT_EQ(TasksLeft(), 1) << "a count not done yet is kept";
}

// The panel may lend no particle systems: the region opens, runs, draws and closes without
// them.
TEST_F(RegionFixture, RunsWithoutGlintParticles) {
  mPanel.mGlints = nullptr;
  mPanel.mSecond = nullptr;
  OpenFully();
  EXPECT_EQ(mRegion->UpdateGame(0.1f, &mCursor), 0);
  mRegion->Render();
  mRegion->SetTopRender(1);
  mRegion->RenderTop();
  ASSERT_EQ(mRegion->CloseRegion(0.0f), 1);
  while (mRegion->UpdateClosing(0.1f, &mCursor)) {
  }
  mRegion->Render();
}

TEST_F(RegionFixture, TakesTheLentParticlesAndHidesGlintsInExpert) {
  mGlints.SetWorldMatrix3D(qvrmath::Mat4<float>());
  OpenFully();
  EXPECT_EQ(mGlints.GetWorldMatrix3D(), mRegion->GetSceneMatrix()) << "glints follow the window";
  const int updates = mGlints.mUpdates;
  Run(1);
  EXPECT_GT(mGlints.mUpdates, updates);
  for (int difficulty : {1, 2}) {
    gCurrentUser.mDifficulty = difficulty;
    mGlints.mRenders = 0;
    mRegion->Render();
    EXPECT_EQ(mGlints.mRenders, difficulty == 2 ? 0 : 1) << difficulty;
  }
}

// Render draws the window unless the region is drawn in the top pass; RenderTop then draws
// it, with the panel's hint effects whatever the hint word says.
TEST_F(RegionFixture, DrawsInTheNormalOrTheTopPass) {
  std::vector<std::string> drawn;
  for (SBackObject& e : mRegion->Objects()) {
    e.mRenderObject->UnLoad(3);
    delete e.mRenderObject;
    e.mRenderObject = new scenetest::CProbe(std::string(e.mNameModel.begin(), e.mNameModel.end()), &drawn);
  }
  mRegion->Objects()[2].mRenderType = 2;
  OpenFully();
  for (SBackObject& e : mRegion->Objects()) e.mVisible = 1;

  mRegion->Render();
  EXPECT_EQ(drawn, (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(mPanel.mHintMatrices.empty()) << "no hint shown";
  drawn.clear();
  mRegion->RenderTop();
  EXPECT_EQ(drawn, std::vector<std::string>{"C"});

  mRegion->SetTopRender(1);
  drawn.clear();
  mRegion->Render();
  EXPECT_TRUE(drawn.empty());
  mPanel.mHintActive = 1;
  mRegion->RenderTop();
  EXPECT_EQ(drawn, (std::vector<std::string>{"A", "B", "C"}));
  ASSERT_EQ(mPanel.mHintMatrices.size(), 1u);
  EXPECT_EQ(mPanel.mHintMatrices[0], mRegion->GetSceneMatrix());
  EXPECT_EQ(mRegion->mHintShown, 1);
}

// Every opening loads the region's objects and every closing unloads them; the region and
// its scene come and go many times without a leak or a stale object (run under ASan).
TEST_F(RegionFixture, LoadsUnloadsAndReloadsCleanly) {
  for (int visit = 0; visit < 4; ++visit) {
    SCOPED_TRACE(visit);
    ASSERT_EQ(mRegion->Load(1), 1);
    ASSERT_EQ(mRegion->AttachToEpisode(&mEpisod, mParent.get()), 1);
    mRegion->StartBack(1);
    PointAt(10.0f, 10.0f);
    for (int frame = 0; frame < 50; ++frame) {
      mRegion->Update(1.0f / 30, &mCursor);
      mRegion->Render();
      mRegion->RenderTop();
    }
    ASSERT_EQ(mRegion->CloseRegion(0.0f), 1);
    while (mRegion->UpdateClosing(1.0f / 30, &mCursor)) mRegion->Render();
    mRegion->UnLoadObjects();
    mRegion->UnLoad(3);
    if (visit == 2) {
      mRegion->Release(0);
      EXPECT_EQ(mRegion->GetRegionForm(), nullptr);
      EXPECT_EQ(mRegion->GetCloseButton(), nullptr);
      ASSERT_EQ(mRegion->LoadBack(L"Data/Regions/Back_p_reg_1.xml"), 1);
    }
  }
  EXPECT_EQ(mRegion->Objects().size(), 3u);
}

}  // namespace
}  // namespace regiontest

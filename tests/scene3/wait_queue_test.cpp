// The scene's wait queue: each code's start, its end and its skip; the counts that keep
// the scene busy; handlers that change the queue under a wait's feet.
#include <functional>

#include "Scene3Fixture.h"

using namespace scene3test;
using scene2test::Cmd;

namespace {

class WaitQueueTest : public Scene3Fixture {
 public:
  // The "Run Pause" row: a delayed action under wait code 3.
  void Pause(const std::wstring& action, int ms) {
    SActionCommand c = Cmd(4, kTypePause, action, ms);
    mBack->ExecuteActionStep(c, 0, 1);
  }
};

SBackZoomRecord ZoomRecord(const std::wstring& kind, const std::wstring& object = L"",
                           const std::wstring& action = L"") {
  SBackZoomRecord r;
  r.mKind = kind;
  r.mObject = object;
  r.mAction = action;
  return r;
}

}  // namespace

TEST_F(WaitQueueTest, EachCodeStartsAndEnds) {
  // Each case queues one code on an empty queue. A wait that "stays" holds the front with
  // the counts given until `finish` ends it; any other ends at once. Either way the queue
  // and both counts are back to empty and 0 at the end.
  struct SCase {
    const char* what;
    std::function<void()> queue;
    bool stays;
    int counts;
    std::function<void()> finish;
  };
  const std::vector<SCase> cases = {
      {"zoom without a record", [this] { mBack->PushSceneEvent(2, 0); }, false, 0, nullptr},
      {"zoom onto a point", [this] { mBack->QueueZoom(ZoomRecord(L"start")); }, true, 1,
       [this] { mBack->UpdateZoom(0.5f, 0); }},
      {"zoom onto an unknown object", [this] { mBack->QueueZoom(ZoomRecord(L"start", L"nowhere")); },
       false, 0, nullptr},
      {"zoom out with no zoom", [this] { mBack->QueueZoom(ZoomRecord(L"end")); }, false, 0, nullptr},
      {"zoom record of another kind", [this] { mBack->QueueZoom(ZoomRecord(L"sideways")); }, true, 1,
       [this] { mBack->SkipWaits(); }},
      {"delay without a record", [this] { mBack->PushSceneEvent(3, 0); }, false, 0, nullptr},
      {"delay", [this] { Pause(L"", 200); },
       true, 1, [this] { mBack->UpdateDelayedAction(0.1f), mBack->UpdateDelayedAction(0.15f); }},
      {"item window the panel refuses",
       [this] { mWaitPanel->mAcceptPredmet = false, mBack->ShowPredmetMenu(L"key"); }, false, 0,
       nullptr},
      {"item window without a panel",
       [this] {
         gScenePanel = nullptr;
         mBack->ShowPredmetMenu(L"key");
         gScenePanel = mWaitPanel.get();
       },
       false, 0, nullptr},
      {"item window", [this] { mBack->ShowPredmetMenu(L"key"); }, true, 1,
       [this] { mWaitPanel->mPredmetAnswer = -2, mBack->UpdatePredmetMenu(0.1f, nullptr); }},
      {"path start without its record", [this] { mBack->PushSceneEvent(7, 0); }, false, 0, nullptr},
      {"fade in", [this] { mBack->PushSceneEvent(9, 0); }, true, 1,
       [this] { mBack->UpdateFadeOverlay(0.3f); }},
      {"fade out while off", [this] { mBack->PushSceneEvent(10, 0); }, false, 0, nullptr},
      {"hosted mini-game missing", [this] { mBack->PushSceneEvent(1, 0); }, false, 0, nullptr},
      {"tutorial hint", [this] { mBack->StartTutorialHint(L"tip"); }, true, 0,
       [this] { mBack->CloseTutorialHint(); }},
      {"region opening (the level's)", [this] { mBack->PushSceneEvent(4, 0); }, true, 0,
       [this] { mBack->SkipWaits(); }},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    gScenePanel = mWaitPanel.get();
    mWaitPanel->mAcceptPredmet = true;
    mWaitPanel->mPredmetAnswer = 0;
    c.queue();
    if (c.stays) {
      EXPECT_EQ(mBack->WaitQueue().size(), 1u);
      EXPECT_FALSE(mBack->IsIdle());
      ExpectCounts(c.counts);
      c.finish();
    }
    EXPECT_TRUE(mBack->WaitQueue().empty());
    EXPECT_TRUE(mBack->IsIdle());
    EXPECT_TRUE(mBack->IsInteractive());
    ExpectCounts(0);
    EXPECT_TRUE(mBack->ZoomRecords().empty());
    EXPECT_TRUE(mBack->DelayedActions().empty());
    EXPECT_TRUE(mBack->PredmetQueue().empty());
    mBack->StopSounds();
    mBack->AttachToEpisode(&mZoomEpisod, nullptr);
  }
}

TEST_F(WaitQueueTest, OnlyTheFrontRunsAndTheNextStartsWhenItEnds) {
  mBack->PushSceneEvent(9, 0);
  Pause(L"later", 100);
  EXPECT_EQ(mBack->WaitQueue(), (std::vector<int>{9, 3}));
  ExpectCounts(1);  // the delay has not started
  mBack->UpdateDelayedAction(1.0f);
  EXPECT_TRUE(SceneRuns().empty());
  mBack->UpdateFadeOverlay(0.25f);
  EXPECT_EQ(mBack->GetFadeState(), 2);
  EXPECT_EQ(mBack->WaitQueue(), std::vector<int>{3});
  ExpectCounts(1);
  mBack->UpdateDelayedAction(0.1f);
  EXPECT_EQ(SceneRuns(), std::vector<std::wstring>{L"later"});
  EXPECT_TRUE(mBack->IsIdle());
  ExpectCounts(0);
}

TEST_F(WaitQueueTest, ItemWindowEndsWithTheEpisodeActionsAndRefusesAnItemTwice) {
  EXPECT_TRUE(mBack->ShowPredmetMenu(L"key"));
  EXPECT_FALSE(mBack->ShowPredmetMenu(L"key"));
  EXPECT_TRUE(mBack->ShowPredmetMenu(L"rope"));
  EXPECT_EQ(mBack->WaitQueue(), (std::vector<int>{6, 6}));
  EXPECT_TRUE(mBack->IsPanelWaitActive());
  EXPECT_EQ(mWaitPanel->mShown, std::vector<std::wstring>{L"key"});
  mBack->RenderPredmetMenu();
  EXPECT_EQ(mWaitPanel->mPredmetRenders, 1);
  mWaitPanel->mPredmetAnswer = -1;  // dismissed: the item goes to the inventory
  mBack->UpdatePredmetMenu(0.1f, nullptr);
  EXPECT_EQ(mZoomEpisod.mAdded, std::vector<std::wstring>{L"key@p_menu"});
  mWaitPanel->mPredmetAnswer = -2;
  mBack->UpdatePredmetMenu(0.1f, nullptr);
  ASSERT_EQ(mZoomEpisod.mRuns.size(), 2u);
  EXPECT_EQ(mZoomEpisod.mRuns[0].first, L"a_close_pmenu_key");
  EXPECT_EQ(mZoomEpisod.mRuns[1].first, L"a_add_predmet_key");
  EXPECT_EQ(mWaitPanel->mShown, (std::vector<std::wstring>{L"key", L"rope"}));
  EXPECT_EQ(mBack->PredmetQueue(), std::vector<std::wstring>{L"rope"});
  ExpectCounts(1);
}

TEST_F(WaitQueueTest, SkipFinishesARunOfWaitsInOneCall) {
  // 3, 3, 2: both delays end without their actions, the zoom record's action runs silently.
  Pause(L"d1", 5000);
  Pause(L"d2", 5000);
  mBack->QueueZoom(ZoomRecord(L"start", L"", L"zoomed"));
  EXPECT_EQ(mBack->WaitQueue(), (std::vector<int>{3, 3, 2}));
  mBack->SkipWaits();
  EXPECT_TRUE(mBack->IsIdle());
  ExpectCounts(0);
  ASSERT_EQ(mBack->mHooked.size(), 1u);
  EXPECT_EQ(mBack->mHooked[0], (std::pair<std::wstring, int>{L"zoomed", 2}));
  EXPECT_EQ(mBack->GetZoomState(), 0);
  // A fade stops the cascade: it ends by itself.
  Pause(L"d3", 5000);
  mBack->PushSceneEvent(9, 0);
  mBack->PopSceneEvent(1);
  EXPECT_EQ(mBack->WaitQueue(), std::vector<int>{9});
  EXPECT_EQ(mBack->mHooked.size(), 1u);
}

TEST_F(WaitQueueTest, HandlersThatChangeTheQueueLeaveItConsistent) {
  // "reset" is a script action holding "CameraMove end2"; "again" queues a new delay.
  mBack->mActions[L"reset"] = Action({Camera(L"end2")});
  mBack->mActions[L"again"] = Action({Cmd(4, kTypePause, L"", 100)});
  struct SCase {
    const char* what;
    std::function<void()> run;
    std::vector<int> queue;
    int counts;
  };
  const std::vector<SCase> cases = {
      {"a zoom's end action resets the queue",
       [this] {
         mBack->QueueZoom(ZoomRecord(L"start", L"", L"reset"));
         mBack->ShowPredmetMenu(L"key");
         mBack->UpdateZoom(0.5f, 0);
       },
       {}, 0},
      {"a delayed action resets the queue",
       [this] {
         Pause(L"reset", 100);
         mBack->PushSceneEvent(9, 0);
         mBack->UpdateDelayedAction(0.2f);
       },
       {}, 0},
      {"a delayed action queues another delay",
       [this] {
         Pause(L"again", 100);
         mBack->UpdateDelayedAction(0.2f);
       },
       {3}, 1},
      {"a skipped zoom's action resets the queue behind it",
       [this] {
         mBack->QueueZoom(ZoomRecord(L"sideways", L"", L"reset"));
         mBack->PushSceneEvent(9, 0);
         mBack->SkipWaits();
       },
       {}, 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    c.run();
    EXPECT_EQ(mBack->WaitQueue(), c.queue);
    ExpectCounts(c.counts);
    // Popping what is left never goes below empty.
    mBack->SkipWaits();
    mBack->PopSceneEvent(0);
    ExpectCounts(0);
    EXPECT_TRUE(mBack->IsIdle());
    mBack->AttachToEpisode(&mZoomEpisod, nullptr);
  }
}

TEST_F(WaitQueueTest, AWaitsEndRemovesOnlyItsOwnRecord) {
  // Lists emptied behind a wait's back: its end finds nothing to remove.
  mBack->QueueZoom(ZoomRecord(L"sideways"));
  mWait->mZoomRecords.clear();
  mBack->SkipWaits();
  EXPECT_TRUE(mBack->IsIdle());
  Pause(L"late", 100);
  mWait->mDelayedActions.clear();
  mBack->PopSceneEvent(0);
  EXPECT_TRUE(mBack->IsIdle());
  ExpectCounts(0);

  // A zoom-out the level forces during a fade leaves the fade's wait alone.
  ASSERT_TRUE(mBack->StartZoom({0, 0, 0}, 2.0f, 2.0f, 1.0f, 1));
  mBack->UpdateZoom(0.5f, 1);
  ASSERT_EQ(mBack->GetZoomState(), 2);
  ASSERT_TRUE(mBack->StartZoomOut());
  mBack->PushSceneEvent(9, 0);
  mBack->UpdateZoom(1.0f, 1);
  EXPECT_EQ(mBack->GetZoomState(), 0);
  EXPECT_EQ(mBack->WaitQueue(), std::vector<int>{9});

  // A fade shown outside the queue ends no wait of another code.
  mBack->SkipWaits();
  mBack->UpdateFadeOverlay(0.3f);  // the fade-in ends, its own wait with it
  EXPECT_TRUE(mBack->WaitQueue().empty());
  Pause(L"late", 100);
  mBack->HideFadeOverlay();
  mBack->UpdateFadeOverlay(0.3f);
  EXPECT_EQ(mBack->GetFadeState(), 0);
  EXPECT_EQ(mBack->WaitQueue(), std::vector<int>{3});
}

TEST_F(WaitQueueTest, TutorialHintFollowsItsTipBox) {
  CFakeTipBox tip;
  mWait->mTipBox = &tip;
  // With another front the tip box is still updated.
  mBack->PushSceneEvent(9, 0);
  mBack->UpdateTutorialHint(0.1f, nullptr);
  EXPECT_EQ(tip.mUpdates, 1);
  mBack->SkipWaits();
  mBack->UpdateFadeOverlay(1.0f);
  ASSERT_TRUE(mBack->IsIdle());

  EXPECT_EQ(mBack->StartTutorialHint(L"first"), 1);
  EXPECT_TRUE(mBack->IsTutorialHintActive());
  EXPECT_EQ(mBack->GetTutorialHintName(), L"first");
  mBack->UpdateTutorialHint(0.1f, nullptr);
  EXPECT_TRUE(mBack->IsTutorialHintActive());
  mBack->RenderTutorialHint();
  EXPECT_EQ(tip.mRenders, 1);
  // The tip has gone with its "no more tips" box ticked.
  tip.mAnswer = 0x80;
  tip.mChecked = true;
  gCurrentUser.mTutorialTipsOn = 1;
  mBack->UpdateTutorialHint(0.1f, nullptr);
  EXPECT_FALSE(mBack->IsTutorialHintActive());
  EXPECT_EQ(gCurrentUser.mTutorialTipsOn, 0);
  EXPECT_EQ(tip.mCloses, std::vector<int>{1});
  EXPECT_TRUE(mBack->GetTutorialHintName().empty());

  // Without a tip box a tutorial wait cannot hold the scene.
  mWait->mTipBox = nullptr;
  mBack->StartTutorialHint(L"second");
  mBack->UpdateTutorialHint(0.1f, nullptr);
  EXPECT_TRUE(mBack->IsIdle());
}

TEST_F(WaitQueueTest, DimVeilFadesHoldsAndFades) {
  mBack->StartBack(0);
  qvrgame::CStaticObject3D& veil = mWaitPanel->mEkran3;
  mBack->ShowDimOverlay(0.7f);
  EXPECT_EQ(mBack->GetDimState(), 1);
  mBack->UpdateDimOverlay(0.125f);
  EXPECT_FLOAT_EQ(veil.GetAlpha(), 0.35f);
  mBack->UpdateDimOverlay(0.125f);
  EXPECT_EQ(mBack->GetDimState(), 2);
  mBack->HideDimOverlay(1.0f);  // held for one second
  mBack->UpdateDimOverlay(0.9f);
  EXPECT_EQ(mBack->GetDimState(), -1);
  EXPECT_FLOAT_EQ(veil.GetAlpha(), 0.7f);
  mBack->UpdateDimOverlay(0.225f);
  EXPECT_NEAR(veil.GetAlpha(), 0.35f, 1e-4f);
  mBack->UpdateDimOverlay(0.2f);
  EXPECT_EQ(mBack->GetDimState(), 0);
  EXPECT_FLOAT_EQ(veil.GetAlpha(), 0.0f);
  // The veil leaves the wait queue alone.
  EXPECT_TRUE(mBack->IsIdle());
}

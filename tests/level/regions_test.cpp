// The level's regions: opening one by a Run Region command, the wait codes 4, 5 and 11
// over frames, passing sound, pause and query calls to the open region, the queries that
// ask every region, the region an item opens, and leaving the level with a region open.
#include "LevelFixture.h"

namespace leveltest {
namespace {

const std::wstring kReg1 = L"Back_L_reg_1.xml";

TEST_F(LevelFixture, RunRegionOpensTheRegionFromItsItem) {
  OpenRegion1();
  EXPECT_EQ(R(1).GetOpenerItem(), L"chest");
  EXPECT_EQ(R(1).GetShowWindow(), 1);
  EXPECT_EQ(R(1).GetTopRender(), 0);
  // It zoomed out of the chest's pick mesh, not the cursor.
  EXPECT_FLOAT_EQ(R(1).GetZoomOrigin().x, 100.0f);
  EXPECT_FLOAT_EQ(R(1).GetZoomOrigin().z, -100.0f);
  EXPECT_EQ(mLevel->GetInputBlocks(), 1) << "the level's picking waits";
  EXPECT_EQ(mLevel->GetPendingWaits(), 0);
  EXPECT_NE(mLevel->GetDimState(), 0);
  EXPECT_EQ(mPanel.mHintStops, 1);
  const Calls regionCalls = Only("r1.");
  ASSERT_GE(regionCalls.size(), 3u);
  EXPECT_EQ(regionCalls[1], "r1.StartBack 1");
  EXPECT_EQ(std::count(regionCalls.begin(), regionCalls.end(), "r1.Update"), 40);
  EXPECT_TRUE(Only("r2.Update").empty());
}

TEST_F(LevelFixture, OpenRegionRefusesASecondRegionAndUnknownNames) {
  OpenRegion1();
  EXPECT_EQ(mLevel->OpenRegion(L"Back_L_reg_2.xml", 1, 1, 0, 0), 0);
  EXPECT_EQ(mLevel->GetOpenRegion(), &R(1));
  EXPECT_EQ(mLevel->WaitQueue(), std::vector<int>{4});

  CRecordingLevel other(mCore.get(), &mCalls);
  Load(other);
  ASSERT_EQ(other.AttachToEpisode(&mEpisod, nullptr), 1);
  for (const std::wstring& name : {std::wstring(L"Back_L_reg_9.xml"), std::wstring(L"back_l_reg_2.xml"), std::wstring()}) {
    EXPECT_EQ(other.OpenRegion(name, 1, 1, 0, 0), 0);
    EXPECT_EQ(other.GetOpenRegion(), nullptr);
  }
  // A Run Region command naming no region of the level pushes no wait.
  Actions("<Action Name=\"a_go\"><Run Type=\"Region\" par1=\"Back_L_reg_9.xml\"/></Action>");
  other.RunAction(L"a_go", 0, 0, -1);
  EXPECT_TRUE(other.WaitQueue().empty());
  EXPECT_EQ(other.GetInputBlocks(), 0);
}

TEST_F(LevelFixture, WithTheZoomFlagButNoOpenerTheRegionOpensFromTheCursor) {
  Actions("<Action Name=\"a_go\"><Run Type=\"Region\" par1=\"Back_L_reg_2.xml\"/></Action>");
  Start();
  mLevel->SetClickedRegionItem(L"");
  mLevel->RunAction(L"a_go", 0, 0, -1);
  ASSERT_EQ(mLevel->GetOpenRegion(), &R(2));
  EXPECT_EQ(R(2).GetOpenState(), CBaseRegion::kOpeningFromCursor);
}

// Each close result over frames: the wait code it leaves at the front, and what is done
// when the region has gone.
TEST_F(LevelFixture, ARegionClosesInEachOfItsThreeWays) {
  const struct {
    long result;
    int closingCode;  // 0: closed at once
    const char* close;
    bool unloaded, openerDeleted;
  } cases[] = {
      {1, 5, "r1.CloseRegion 0.0", true, false},
      {3, 11, "r1.CloseRegion 1.0", true, true},
      {2, 0, nullptr, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    TearDown();
    SetUp();
    mPanel.mDrops.clear();
    mEpisod.mDeleted.clear();
    OpenRegion1();
    mLevel->mActions.clear();
    mPanel.mHolding = true;
    Take();
    R(1).mResult = c.result;
    Frames(1);
    R(1).mResult = -1;
    if (c.closingCode) {
      EXPECT_EQ(mLevel->WaitQueue(), std::vector<int>{c.closingCode});
      EXPECT_EQ(Only("r1.CloseRegion"), Calls{c.close});
      EXPECT_EQ(Only("r1.FadeOut"), (Calls{"r1.FadeOutAmbientSounds", "r1.FadeOutMusic"}));
      EXPECT_EQ(mLevel->GetOpenRegion(), &R(1));
      EXPECT_TRUE(mLevel->mActions.empty()) << "no close action before the animation ends";
      // The closing animation runs (a second longer after the work is done).
      int frames = 0;
      while (mLevel->GetOpenRegion() && frames < 200) Frames(1), ++frames;
      EXPECT_GT(frames, c.closingCode == 11 ? 60 : 20);
      EXPECT_LT(frames, 200);
    } else {
      EXPECT_TRUE(Only("r1.CloseRegion").empty());
      EXPECT_EQ(mLevel->GetDimState(), 0) << "the veil goes at once";
      EXPECT_EQ(mPanel.mDrops, std::vector<int>{1}) << "the held item goes back to its slot";
    }
    EXPECT_EQ(mLevel->GetOpenRegion(), nullptr);
    EXPECT_TRUE(mLevel->WaitQueue().empty());
    EXPECT_EQ(mLevel->GetInputBlocks(), 0);
    EXPECT_EQ(mLevel->mActions, std::vector<std::wstring>{L"close_region_" + kReg1});
    EXPECT_EQ(Only("r1.UnLoad").size(), c.unloaded ? 1u : 0u);
    EXPECT_EQ(mEpisod.mDeleted, c.openerDeleted ? std::vector<std::wstring>{L"region/chest"} : std::vector<std::wstring>{});
    const Calls calls = Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "panel.ClearMoveTexts"), c.unloaded ? 1 : 0);
    // The level is clickable again and can open the region once more.
    EXPECT_EQ(mLevel->OpenRegion(kReg1, 1, 1, 0, 0), 1);
  }
}

// The region's close answer may come while it is still opening: CloseRegion refuses and
// the level asks again on the next frame.
TEST_F(LevelFixture, ACloseThatCannotStartIsAskedAgain) {
  Actions("<Action Name=\"mc_region_chest\"><Run Type=\"Region\" par1=\"Back_L_reg_1.xml\" par2=\"chest\"/></Action>");
  Start();
  mLevel->RunAction(L"mc_region_chest", 0, 0, -1);
  R(1).mResult = 1;
  Frames(3);
  EXPECT_EQ(mLevel->WaitQueue(), std::vector<int>{4});
  EXPECT_EQ(Only("r1.CloseRegion").size(), 3u);
}

TEST_F(LevelFixture, RegionCodesWithoutAnOpenRegionArePopped) {
  Start();
  for (int code : {4, 5, 11}) {
    SCOPED_TRACE(code);
    mLevel->PushSceneEvent(code, 0);
    Frames(1);
    EXPECT_TRUE(mLevel->WaitQueue().empty());
    EXPECT_EQ(mLevel->GetInputBlocks(), 0);
  }
}

// The registry owns the regions: one deleted while open is never touched again.
TEST_F(LevelFixture, ARegionDeletedWhileOpenIsForgotten) {
  OpenRegion1();
  gRegions.erase(gRegions.begin());
  mRegions.erase(mRegions.begin());
  mLevel->PauseSounds();
  mLevel->Render();
  Frames(1);
  EXPECT_EQ(mLevel->GetOpenRegion(), nullptr);
  EXPECT_TRUE(mLevel->WaitQueue().empty());
  EXPECT_EQ(mLevel->GetInputBlocks(), 0);
  EXPECT_EQ(mLevel->CountPushItems(), R(1).CountPushItems() + mLevel->CBaseBack::CountPushItems());
  mLevel->UnLoad(3);
}

// Sound, pause and query calls reach the open region while its code is in front.
TEST_F(LevelFixture, SoundAndPauseCallsReachTheOpenRegion) {
  const struct {
    const char* name;
    void (CBaseLevel::*op)();
  } ops[] = {
      {"PauseSounds", &CBaseLevel::PauseSounds},           {"UnPauseSounds", &CBaseLevel::UnPauseSounds},
      {"StopSounds", &CBaseLevel::StopSounds},             {"PauseAmbientSounds", &CBaseLevel::PauseAmbientSounds},
      {"UnPauseAmbientSounds", &CBaseLevel::UnPauseAmbientSounds},
      {"StopAllAmbientSounds", &CBaseLevel::StopAllAmbientSounds},
      {"StopAllMusic", &CBaseLevel::StopAllMusic},         {"FadeOutAmbientSounds", &CBaseLevel::FadeOutAmbientSounds},
      {"FadeOutMusic", &CBaseLevel::FadeOutMusic},         {"PauseObjects", &CBaseLevel::PauseObjects},
      {"UnPauseObjects", &CBaseLevel::UnPauseObjects},
  };
  Start();
  for (const auto& o : ops) {
    Take();
    (mLevel.get()->*o.op)();
    EXPECT_TRUE(Only("r").empty()) << o.name << " without an open region";
  }
  // Open but without its wait code in front: the calls stay with the level.
  mLevel->SetClickedRegionItem(L"chest");
  ASSERT_EQ(mLevel->OpenRegion(kReg1, 1, 1, 0, 0), 1);
  for (const auto& o : ops) {
    Take();
    (mLevel.get()->*o.op)();
    EXPECT_TRUE(Only("r").empty()) << o.name << " without the region's code in front";
  }
  TearDown();
  SetUp();
  OpenRegion1();
  for (const auto& o : ops) {
    Take();
    (mLevel.get()->*o.op)();
    EXPECT_EQ(Only("r"), Calls{std::string("r1.") + o.name});
  }
  Take();
  mLevel->UpdateAmbience(0.1f);
  mLevel->UpdateRegionAmbience(0.1f);
  EXPECT_EQ(Only("r"), (Calls{"r1.UpdateAmbience", "r1.UpdateAmbience"}));

  // The region's volume of a global ambient sound wins while it is set.
  mLevel->SetGlobalAmbientSound(L"wind", 0.3f);
  EXPECT_FLOAT_EQ(mLevel->GetGlobalAmbientSound(L"wind"), 0.3f);
  R(1).SetGlobalAmbientSound(L"wind", 0.8f);
  EXPECT_FLOAT_EQ(mLevel->GetGlobalAmbientSound(L"wind"), 0.8f);

  // Closing (code 5) still counts as open.
  ASSERT_EQ(mLevel->RequestRegionClose(), 1);
  for (const auto& o : ops) {
    Take();
    (mLevel.get()->*o.op)();
    EXPECT_EQ(Only("r"), Calls{std::string("r1.") + o.name}) << o.name << " at code 5";
  }
  EXPECT_EQ(mLevel->RequestRegionClose(), 0) << "already closing";
}

// The panel's notices about the item in hand reach every region of the level, open or not.
TEST_F(LevelFixture, TheItemInHandNoticesReachEveryRegion) {
  Start();
  Take();
  mLevel->OnPanelItemCleared(L"rope");
  EXPECT_EQ(Only("r"), (Calls{"r1.OnPanelItemCleared rope", "r2.OnPanelItemCleared rope"}));
  EXPECT_FALSE(mLevel->SpareRegionQuery(0, 0));
  R(2).mSpares = true;
  EXPECT_TRUE(mLevel->SpareRegionQuery(0, 0)) << "one region keeps the item";
}

TEST_F(LevelFixture, TheOpenRegionAnswersTheIdleAndInteractiveQueries) {
  Start();
  EXPECT_TRUE(mLevel->IsIdle());
  OpenRegion1();
  EXPECT_TRUE(R(1).IsIdle());
  EXPECT_TRUE(mLevel->IsIdle());
  EXPECT_TRUE(mLevel->IsInteractive());
  EXPECT_FALSE(mLevel->IsPanelWaitActive());
  mPanel.mShowsPredmetMenu = true;
  ASSERT_TRUE(mLevel->ShowPredmetMenu(L"lamp")) << "the item window opens in the region";
  ASSERT_EQ(R(1).GetSceneEventCode(), 6);
  EXPECT_FALSE(mLevel->IsIdle());
  EXPECT_TRUE(mLevel->IsPanelWaitActive());
  R(1).mResult = 1;
  R(1).ClearWaitQueue();
  Frames(1);
  ASSERT_EQ(mLevel->GetSceneEventCode(), 5);
  EXPECT_FALSE(mLevel->IsInteractive()) << "a closing region is not interactive";
  EXPECT_FALSE(mLevel->IsIdle());
}

// The mend: a query run asks every region and then the level's own commands.
TEST_F(LevelFixture, AQueryRunAsksEveryRegionAndTheLevel) {
  Actions("<Action Name=\"mc_x\"><Open Type=\"Sadanie_simple\" par1=\"find\" par2=\"a\"/></Action>", L"Back_L_reg_2.xml");
  Actions("<Action Name=\"mc_y\"><Open Type=\"Sadanie_simple\" par1=\"find\" par2=\"key\"/></Action>");
  Start();
  SActionCommand open;
  open.verb = ParseActionVerb(L"Open");
  open.type = ParseObjectType(L"Sadanie_simple");
  open.par2 = L"a";
  const int verbType = 0x3, withPar2 = 0xB;
  const struct {
    const wchar_t* action;
    int mask;
    int answer;
  } cases[] = {
      {L"mc_x", verbType, 1},   // only the second region holds it
      {L"mc_x", withPar2, 1},
      {L"mc_y", verbType, 1},   // only the level holds it
      {L"mc_y", withPar2, 0},   // the level's command names another item
      {L"mc_z", verbType, 0},   // nobody holds it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(Narrow(c.action)) + " mask " + std::to_string(c.mask));
    EXPECT_EQ(mLevel->RunActionQuery(c.action, 1, &open, c.mask), c.answer);
  }
  EXPECT_EQ(gCurrentUser.mGameProgress.GetValue(L"find", L"a"), 0) << "a query runs nothing";

  // A normal run still reaches every region first, and a region that refuses refuses.
  R(1).mActions.clear();
  mLevel->RunAction(L"mc_x", 0, 0, -1);
  EXPECT_EQ(R(1).mActions, std::vector<std::wstring>{L"mc_x"});
  R(1).mRefuse = L"mc_y";
  EXPECT_EQ(mLevel->RunAction(L"mc_y", 0, 0, -1), 0);
  EXPECT_EQ(gCurrentUser.mGameProgress.GetValue(L"find", L"key"), 0);
  R(1).mRefuse.clear();
  EXPECT_EQ(mLevel->RunAction(L"mc_y", 0, 0, -1), 1);
  EXPECT_TRUE(mLevel->HasAction(L"mc_x"));
  EXPECT_FALSE(mLevel->HasAction(L"mc_z"));
}

TEST_F(LevelFixture, TheRegionOfAnItemAndItsWork) {
  Actions("<Action Name=\"mc_region_chest\"><Run Type=\"Region\" par1=\"Back_L_reg_1.xml\"/></Action>"
          "<Action Name=\"del_region_box\"><Run Type=\"Region\" par1=\"Back_L_reg_2.xml\"/></Action>"
          "<Action Name=\"mc_region_lost\"><Run Type=\"Region\" par1=\"Back_L_reg_7.xml\"/></Action>");
  Start();
  EXPECT_EQ(mLevel->FindItemRegion(L"chest"), &R(1));
  EXPECT_EQ(mLevel->FindItemRegion(L"box"), &R(2)) << "the delete action names it";
  EXPECT_EQ(mLevel->FindItemRegion(L"lost"), nullptr) << "names no region of the level";
  EXPECT_EQ(mLevel->FindItemRegion(L"none"), nullptr) << "no actions at all";
  EXPECT_TRUE(mLevel->WaitQueue().empty()) << "a probe opens nothing";
  EXPECT_EQ(mLevel->GetOpenRegion(), nullptr);

  EXPECT_FALSE(mLevel->RegionHasWork(L"chest", 1));
  EXPECT_FALSE(mLevel->RegionHasWork(L"lost", 1));
  OpenItem(R(1), L"push", L"b");
  EXPECT_TRUE(mLevel->RegionHasWork(L"chest", 1));
  EXPECT_FALSE(mLevel->RegionHasWork(L"box", 1));
}

TEST_F(LevelFixture, RegionItemsWithoutWorkLoseTheirGlint) {
  Actions("<Action Name=\"mc_region_chest\"><Run Type=\"Region\" par1=\"Back_L_reg_1.xml\" par2=\"chest\"/></Action>");
  gCurrentUser.mGameProgress.SetValue(L"region", L"chest", 1);
  Start();
  EXPECT_EQ(mLevel->mStoppedGlows, std::vector<int>{1});

  // With work in the region the glint stays; the open region's results look again.
  mLevel->mStoppedGlows.clear();
  OpenItem(R(1), L"push", L"b");
  mLevel->StartBack(0);
  EXPECT_TRUE(mLevel->mStoppedGlows.empty());
  ASSERT_EQ(mLevel->RunAction(L"mc_region_chest", 0, 0, -1), 1);
  Frames(40);
  EXPECT_TRUE(mLevel->mStoppedGlows.empty());
  R(1).DeleteItem(L"push", L"b");
  R(1).mResult = 1;
  Frames(1);
  EXPECT_EQ(mLevel->mStoppedGlows, std::vector<int>{1});
}

TEST_F(LevelFixture, LeavingWithARegionOpenClosesItAndDeletesADoneOpener) {
  OpenRegion1();
  Tasks().mChildTasksLeft[kReg1] = 0;  // the region's tasks are done
  mLevel->mActions.clear();
  mLevel->FinishPendingWork(L"e");
  EXPECT_EQ(mLevel->mActions, std::vector<std::wstring>{L"close_region_" + kReg1});
  EXPECT_EQ(mEpisod.mDeleted, std::vector<std::wstring>{L"region/chest"});
  EXPECT_TRUE(mLevel->WaitQueue().empty());
  EXPECT_EQ(mLevel->GetOpenRegion(), nullptr);
  EXPECT_EQ(mLevel->GetInputBlocks(), 0);

  // Not done: closed, the opener stays.
  TearDown();
  SetUp();
  mEpisod.mDeleted.clear();
  OpenRegion1();
  mLevel->mActions.clear();
  mLevel->FinishPendingWork(L"e");
  EXPECT_EQ(mLevel->mActions, std::vector<std::wstring>{L"close_region_" + kReg1});
  EXPECT_TRUE(mEpisod.mDeleted.empty());
}

// Closing after the work was done, and the game left mid-animation: the opener item is
// deleted once, not once more when the wait is ended.
TEST_F(LevelFixture, LeavingWhileADoneRegionClosesDeletesItsOpenerOnce) {
  OpenRegion1();
  R(1).mResult = 3;
  Frames(1);
  ASSERT_EQ(mLevel->GetSceneEventCode(), 11);
  mLevel->FinishPendingWork(L"e");
  EXPECT_EQ(mEpisod.mDeleted, std::vector<std::wstring>{L"region/chest"});
  EXPECT_TRUE(mLevel->WaitQueue().empty());
}

// A close asked from outside the region (as the hint search asks) closes it as its close
// button does; ended by the animation or by leaving the level midway, "close_region_"
// runs exactly once.
TEST_F(LevelFixture, AnAskedCloseRunsTheCloseActionOnce) {
  const struct {
    const char* name;
    bool asked;  // else the region's own close result
    bool leaveMidway;
  } cases[] = {
      {"asked, the animation ends", true, false},
      {"asked, the level is left while closing", true, true},
      {"close button, the level is left while closing", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    mEpisod.mDeleted.clear();
    OpenRegion1();
    mLevel->mActions.clear();
    Take();
    if (c.asked) {
      ASSERT_EQ(mLevel->RequestRegionClose(), 1);
    } else {
      R(1).mResult = 1;
      Frames(1);
      R(1).mResult = -1;
    }
    EXPECT_EQ(mLevel->WaitQueue(), std::vector<int>{5});
    EXPECT_EQ(Only("r1.CloseRegion"), Calls{"r1.CloseRegion 0.0"});
    EXPECT_EQ(Only("r1.FadeOut"), (Calls{"r1.FadeOutAmbientSounds", "r1.FadeOutMusic"}));
    EXPECT_TRUE(mLevel->mActions.empty());
    if (c.leaveMidway) {
      Frames(2);
      ASSERT_NE(mLevel->GetOpenRegion(), nullptr) << "still closing";
      mLevel->FinishPendingWork(L"e");
    }
    Frames(200);
    EXPECT_EQ(mLevel->GetOpenRegion(), nullptr);
    EXPECT_TRUE(mLevel->WaitQueue().empty());
    EXPECT_EQ(mLevel->GetInputBlocks(), 0);
    EXPECT_EQ(mLevel->mActions, std::vector<std::wstring>{L"close_region_" + kReg1});
    EXPECT_TRUE(mEpisod.mDeleted.empty()) << "the region's work is not done";
  }

  // Refused without a region at code 4, and while the region is still opening.
  TearDown();
  SetUp();
  Actions("<Action Name=\"mc_region_chest\"><Run Type=\"Region\" par1=\"Back_L_reg_1.xml\" par2=\"chest\"/></Action>");
  Start();
  EXPECT_EQ(mLevel->RequestRegionClose(), 0);
  mLevel->RunAction(L"mc_region_chest", 0, 0, -1);
  mLevel->mActions.clear();
  EXPECT_EQ(mLevel->RequestRegionClose(), 0);
  EXPECT_EQ(mLevel->WaitQueue(), std::vector<int>{4});
  EXPECT_EQ(mLevel->GetOpenRegion(), &R(1));
  EXPECT_TRUE(mLevel->mActions.empty());
}

TEST_F(LevelFixture, StopAllClosesTheOpenRegionAndForgetsIt) {
  OpenRegion1();
  Take();
  mLevel->StopAll();
  EXPECT_EQ(Only("r1.CloseRegion"), Calls{"r1.CloseRegion 0.0"});
  EXPECT_EQ(mLevel->GetOpenRegion(), nullptr);
  Frames(1);
  EXPECT_TRUE(mLevel->WaitQueue().empty());
  EXPECT_EQ(mLevel->GetInputBlocks(), 0);
}

TEST_F(LevelFixture, UnLoadUnloadsEveryRegionThenTheLevel) {
  Start();
  Take();
  EXPECT_EQ(mLevel->UnLoad(3), 1);
  EXPECT_EQ(Only("r"), (Calls{"r1.UnLoad 3", "r2.UnLoad 3"}));
}

}  // namespace
}  // namespace leveltest

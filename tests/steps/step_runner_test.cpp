// The step runner on a written story: what each kind of step starts, which steps go on
// with the next one, running past the last step, the scenes' saved state dropped after
// an episode, and saving.
#include "StepsFixture.h"

namespace stepstest {
namespace {

TEST_F(StepsFixture, AnEpisodIsSetUpFromItsTemplateAndStartedAtOnce) {
  UsualStory();
  gCurrentUser.mCounters = {{L"oil_can", 1}};
  gCurrentUser.mGameProgress.SetValue(L"find", L"old", 3);  // from an earlier episode
  mLogic->SetStepIndex(0);
  ASSERT_EQ(mLogic->RunCurrentStep(), 1) << Log();

  // The InitEpisod step went on within the same call to the step that plays the episode.
  EXPECT_EQ(mLogic->GetStepIndex(), 1);
  EXPECT_EQ(mLogic->GetMode(), CLogic::kModeEpisod);
  ASSERT_NE(mLogic->GetEpisod(), nullptr);
  EXPECT_EQ(mLogic->GetEpisodName(), L"e_test");
  EXPECT_EQ(gCurrentUser.mStepName, L"s_play");
  EXPECT_EQ(gCurrentUser.mEpisodName, L"e_test");
  EXPECT_EQ(gCurrentUser.mGameProgress.GetValue(L"find", L"old"), 0) << "the template's progress replaces it";
  EXPECT_EQ(gCurrentUser.mGameProgress.mEpisodeName, L"e_test");
  EXPECT_TRUE(gCurrentUser.mCounters.empty());
  EXPECT_EQ(mA->mAttached, 1);
  EXPECT_EQ(mA->mReattached, 0);
  // The profile was written as the episode was set up, at its InitEpisod step.
  ASSERT_TRUE(ProfileWritten());
  const SUserInfo saved = ProfileOnDisk();
  EXPECT_EQ(saved.mStepName, L"s_init");
  EXPECT_EQ(saved.mEpisodName, L"e_test");

  ASSERT_TRUE(RunUntilPlayed()) << Log();
  EXPECT_EQ(mLogic->GetEpisod()->GetCurrentBack(), mA.get());
  EXPECT_EQ(mA->mStarted, 1);
}

// Each step kind, followed by a readable cut-scene: where the runner stops, in which mode,
// and what it logs.
TEST_F(StepsFixture, EachStepKindStartsItsThingOrGoesOnWithTheNextStep) {
  AddRolik(L"r_ok", "");
  AddRolik(L"r_lost", nullptr);  // its file cannot be read
  AddRolik(L"r_over", "", 1);
  CStepMiniGame* frame = AddMiniGame(L"MG_Well");
  struct SCase {
    const char* what;
    SStepLogic step;
    int32_t index;  // where the runner stands afterwards
    int32_t mode;
    const char* message;  // logged once; null for none
  };
  const SCase cases[] = {
      {"a cut-scene", Step(kStepRolik, L"s", L"r_ok"), 0, CLogic::kModeRolik, nullptr},
      {"a cut-scene over the scene", Step(kStepRolik, L"s", L"r_over"), 0, CLogic::kModeRolik, nullptr},
      {"an unreadable cut-scene waits in mode 1", Step(kStepRolik, L"s", L"r_lost"), 0, CLogic::kModeRolik,
       "Load rolik r_lost"},
      {"a cut-scene the registry lacks", Step(kStepRolik, L"s", L"r_none"), 1, CLogic::kModeRolik, nullptr},
      {"a mini-game, by its name without regard to case", Step(kStepMiniGame, L"s", L"mg_well"), 0,
       CLogic::kModeMiniGame, nullptr},
      {"a mini-game the registry lacks", Step(kStepMiniGame, L"s", L"mg_none"), 1, CLogic::kModeRolik,
       "Start mini game mg_none"},
      {"a map step", Step(kStepMap, L"s", L""), 1, CLogic::kModeRolik, nullptr},
      {"a level step with another state", Step(kStepLevel, L"s", L"e_test", L"Visit"), 1, CLogic::kModeRolik,
       nullptr},
      {"CalculateEpisod in another case", Step(kStepLevel, L"s", L"e_test", L"calculateepisod"), 1,
       CLogic::kModeRolik, nullptr},
      {"an episode the templates lack", Step(kStepLevel, L"s", L"e_none", L"CalculateEpisod"), 1,
       CLogic::kModeRolik, "Restore episod e_none"},
      {"an episode whose start chooses no scene", Step(kStepLevel, L"s", L"e_idle", L"CalculateEpisod"), 1,
       CLogic::kModeRolik, "Start episod e_idle"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = c.message ? Count(c.message) : 0;
    gRolikOverLevel = nullptr;
    mLogic->SetMode(0);
    // A cut-scene step ends any episode; an episode step with none restores one.
    if (c.step.mType == kStepRolik) mLogic->SetEpisod(std::unique_ptr<CBaseEpisod>(CreateEpisod(L"")));
    // The saved progress of an episode that is not over.
    if (const SEpisodData* data = mLogic->FindEpisod(c.step.mValue)) gCurrentUser.mGameProgress = data->mProgress;
    mLogic->SetEpisodName(L"e_old");
    mLogic->SetSteps({c.step, Step(kStepRolik, L"s_next", L"r_ok")});
    mLogic->SetStepIndex(0);
    fs::remove(ProfileFile());
    EXPECT_EQ(mLogic->RunCurrentStep(), 1);
    EXPECT_EQ(mLogic->GetStepIndex(), c.index);
    EXPECT_EQ(mLogic->GetMode(), c.mode);
    EXPECT_EQ(gCurrentUser.mStepName, mLogic->GetSteps()[static_cast<size_t>(c.index)].mNameStep);
    if (c.message) {
      EXPECT_EQ(Count(c.message) - before, 1) << Log();
    }
    if (mLogic->GetMode() == CLogic::kModeRolik) {
      EXPECT_EQ(mLogic->GetEpisod(), nullptr);
      EXPECT_TRUE(mLogic->GetEpisodName().empty());
      ASSERT_NE(mLogic->GetRolik(), nullptr);
      EXPECT_EQ(gRolikOverLevel, mLogic->GetRolik() == gRoliki[L"r_over"] ? mLogic->GetRolik() : nullptr);
    }
    if (c.mode == CLogic::kModeMiniGame) {
      EXPECT_EQ(mLogic->GetMiniGame(), frame);
      EXPECT_EQ(frame->mLoads, 1);
      EXPECT_EQ(frame->mHooks, 1);
      EXPECT_TRUE(ProfileWritten()) << "saved as the mini-game step starts";
    }
    if (mLogic->GetRolik()) mLogic->GetRolik()->UnLoad(3);
  }
}

// A cut-scene whose file cannot be read leaves the logic in mode 1, and the next update
// finds it finished, so the story goes on instead of waiting for ever.
TEST_F(StepsFixture, AnUnreadableCutSceneIsPassedAtTheNextUpdate) {
  AddRolik(L"r_lost", nullptr);
  CStepMiniGame* frame = AddMiniGame(L"MG_Well");
  mLogic->SetSteps({Step(kStepRolik, L"s_lost", L"r_lost"), Step(kStepMiniGame, L"s_mg", L"MG_Well")});
  mLogic->SetStepIndex(0);
  mLogic->RunCurrentStep();
  ASSERT_EQ(mLogic->GetMode(), CLogic::kModeRolik);
  EXPECT_EQ(Count("Load rolik r_lost"), 1);
  EXPECT_EQ(Count("Start rolik"), 0) << "an unread cut-scene is not started";
  EXPECT_EQ(mLogic->Update(kFrame, nullptr), 1);
  EXPECT_EQ(mLogic->GetStepIndex(), 1);
  EXPECT_EQ(mLogic->GetMode(), CLogic::kModeMiniGame);
  EXPECT_EQ(mLogic->GetMiniGame(), frame);
}

TEST_F(StepsFixture, PastTheLastStepTheProfileIsClearedAndTheMainMenuAsked) {
  UsualStory();
  gCurrentUser.mStepName = L"s_end";
  gCurrentUser.mEpisodName = L"e_test";
  gCurrentUser.mCounters = {{L"oil_can", 1}};
  gCurrentUser.mGameProgress.SetValue(L"find", L"lamp", 3);
  gCurrentUser.SetSceneFlag0(L"Back_A.xml", L"S_Lamp", nullptr, 1);
  gCurrentUser.mDifficulty = 2;
  mLogic->SetInGame(1);
  mLogic->SetStepIndex(2);
  mLogic->SetMode(CLogic::kModeRolik);
  for (int32_t from : {2, -1}) {  // the next step of the last one, and of none
    SCOPED_TRACE(from);
    mLogic->SetStepIndex(from);
    EXPECT_EQ(mLogic->NextStep(), from == 2 ? 0 : 1);
    if (from == 2) {
      EXPECT_EQ(mLogic->GetStepIndex(), -1);
      EXPECT_EQ(gRequestedState, kStateMainMenu);
      EXPECT_EQ(mLogic->IsInGame(), 0);
      EXPECT_EQ(mLogic->GetMode(), 0) << "nothing of the ended game runs any more";
      EXPECT_TRUE(gCurrentUser.mStepName.empty());
      EXPECT_TRUE(gCurrentUser.mEpisodName.empty());
      EXPECT_TRUE(gCurrentUser.mCounters.empty());
      EXPECT_TRUE(gCurrentUser.mSceneSaveInfo.empty());
      EXPECT_EQ(gCurrentUser.mGameProgress.GetValue(L"find", L"lamp"), 0);
      EXPECT_EQ(gCurrentUser.mName, L"Tester");
      EXPECT_EQ(gCurrentUser.mDifficulty, 2);
      EXPECT_EQ(mLogic->Render(), 0);
    } else {
      EXPECT_EQ(mLogic->GetStepIndex(), 1) << "-1 + 1 is the first step after InitEpisod";
    }
  }
}

TEST_F(StepsFixture, AFinishedCalculateEpisodStepDropsTheSavedStateOfItsScenesOnly) {
  UsualStory();
  mLogic->AddStep(Step(kStepLevel, L"s_other_case", L"e_test", L"CALCULATEEPISOD"));
  mLogic->AddStep(Step(kStepLevel, L"s_init2", L"e_test", L"InitEpisod"));
  struct SCase {
    int32_t index;
    bool dropped;
  };
  const SCase cases[] = {{1, true}, {3, true}, {0, false}, {4, false}, {2, false}, {-1, false}, {9, false}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.index);
    for (const wchar_t* back : {L"Back_A.xml", L"Back_B.xml", L"Back_Other.xml"})
      gCurrentUser.SetSceneFlag0(back, L"S_Thing", nullptr, 1);
    mLogic->CalculateEpisod(c.index);
    EXPECT_EQ(gCurrentUser.FindScene(L"Back_A.xml"), !c.dropped);
    EXPECT_EQ(gCurrentUser.FindScene(L"Back_B.xml"), !c.dropped);
    EXPECT_TRUE(gCurrentUser.FindScene(L"Back_Other.xml")) << "not a scene of the episode";
  }
}

// The episode ends: its scenes' state is dropped and the closing cut-scene plays.
TEST_F(StepsFixture, AnEpisodThatEndsGoesOnToTheNextStep) {
  UsualStory();
  mLogic->SetStepIndex(0);
  mLogic->RunCurrentStep();
  ASSERT_TRUE(RunUntilPlayed()) << Log();
  gCurrentUser.SetSceneFlag0(L"Back_A.xml", L"S_Lamp", nullptr, 1);
  // Everything is done: what the scene's and the episode's End commands leave.
  gCurrentUser.mGameProgress.DecTasksLeft(L"Back_A.xml");
  gCurrentUser.mGameProgress.mEnd = 0;
  ASSERT_TRUE(RunUntil(CLogic::kModeRolik)) << Log();
  EXPECT_EQ(mLogic->GetStepIndex(), 2);
  EXPECT_EQ(mLogic->GetEpisod(), nullptr);
  EXPECT_FALSE(gCurrentUser.FindScene(L"Back_A.xml"));
  EXPECT_EQ(gCurrentUser.mStepName, L"s_end");
}

TEST_F(StepsFixture, SavingKeepsTheStepAndSavesTheEpisodOnlyWhileItRuns) {
  // The episode's save settles the scene's pending work and flushes the script timers.
  class CSavingEpisod : public CBaseEpisod {
   public:
    void SaveState() override { ++mSaves; }
    int mSaves = 0;
  };
  UsualStory();
  struct SCase {
    int flag;
    int32_t mode;
    int32_t returnMode;
    bool episodSaves;
  };
  const SCase cases[] = {
      {0, CLogic::kModeEpisod, 0, true},         {0, CLogic::kModeLeaving, 0, true},
      {0, CLogic::kModePaused, 0, true},         {0, CLogic::kModeToMainMenu, CLogic::kModePaused, true},
      {1, CLogic::kModeToMainMenu, CLogic::kModeEpisod, true},
      {0, CLogic::kModeToMainMenu, CLogic::kModeEpisod, false},
      {0, CLogic::kModeRolik, 0, false},         {1, CLogic::kModeMiniGame, 0, false},
      {0, CLogic::kModeFromSave, 0, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "flag " << c.flag << " mode " << c.mode << " return " << c.returnMode);
    auto* episod = new CSavingEpisod();
    mLogic->SetEpisod(nullptr);
    mLogic->SetEpisod(std::unique_ptr<CBaseEpisod>(episod));
    mLogic->SetMode(c.mode);
    mLogic->SetReturnMode(c.returnMode);
    mLogic->SetStepIndex(1);
    gCurrentUser.mStepName = L"stale";
    fs::remove(ProfileFile());
    mLogic->SaveState(c.flag);
    EXPECT_EQ(episod->mSaves, c.episodSaves ? 1 : 0);
    EXPECT_EQ(gCurrentUser.mStepName, L"s_play");
    ASSERT_TRUE(ProfileWritten());
    EXPECT_EQ(ProfileOnDisk().mStepName, L"s_play");
  }
  // Outside the story the step name stays as it is; without a profile list nothing is
  // written.
  mLogic->SetStepIndex(-1);
  gCurrentUser.mStepName = L"kept";
  delete gUserList;
  gUserList = nullptr;
  fs::remove(ProfileFile());
  mLogic->SaveState(0);
  EXPECT_EQ(gCurrentUser.mStepName, L"kept");
  EXPECT_FALSE(ProfileWritten());
}

}  // namespace
}  // namespace stepstest

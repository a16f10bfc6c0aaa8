// Starting a game from a profile: which step it takes, what of the saved game it keeps, the
// fade before the step starts, and an episode resumed from the saved progress.
#include "StepsFixture.h"

namespace stepstest {
namespace {

TEST_F(StepsFixture, AGameStartsAtTheSavedStepOrAtTheFirstAfterAReset) {
  UsualStory();
  struct SCase {
    const char* what;
    const wchar_t* stepName;
    int32_t index;
    bool reset;  // the scenes' state and the inventory values emptied
    const char* message;
  };
  const SCase cases[] = {
      {"a new player", L"", 0, true, nullptr},
      {"a saved step", L"s_play", 1, false, nullptr},
      {"a step name in another case is another step", L"S_PLAY", 0, true, "No find steps logic Name = S_PLAY"},
      {"a step the story no longer has", L"s_gone", 0, true, "No find steps logic Name = s_gone"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = c.message ? Count(c.message) : 0;
    mLogic->SetEpisod(std::unique_ptr<CBaseEpisod>(CreateEpisod(L"")));
    mLogic->SetEpisodName(L"e_old");
    mLogic->SetMiniGame(AddMiniGame(L"MG_Old"));
    mLogic->SetFadeQuad(nullptr);
    gCurrentUser.mStepName = c.stepName;
    gCurrentUser.mCounters = {{L"oil_can", 1}};
    gCurrentUser.SetSceneFlag0(L"Back_A.xml", L"S_Lamp", nullptr, 1);
    gCurrentUser.mGameProgress.SetValue(L"find", L"lamp", 3);

    ASSERT_EQ(mLogic->StartFromSave(), 1);
    EXPECT_EQ(mLogic->GetStepIndex(), c.index);
    EXPECT_EQ(mLogic->GetMode(), CLogic::kModeFromSave);
    EXPECT_EQ(mLogic->GetReturnMode(), CLogic::kModeNoGame);
    EXPECT_EQ(mLogic->GetEpisod(), nullptr);
    EXPECT_EQ(mLogic->GetMiniGame(), nullptr);
    EXPECT_EQ(mLogic->GetRolik(), nullptr);
    EXPECT_TRUE(mLogic->GetEpisodName().empty());
    EXPECT_EQ(mLogic->GetFadeQuad(), mQuad.get());
    EXPECT_EQ(mLogic->GetFadeDir(), 1);
    EXPECT_EQ(mQuad->mAlpha, 0.0f);
    EXPECT_EQ(gCurrentUser.mCounters.empty(), c.reset);
    EXPECT_EQ(gCurrentUser.FindScene(L"Back_A.xml"), !c.reset);
    EXPECT_EQ(gCurrentUser.mStepName.empty(), c.reset);
    // The quest progress is replaced only when the first episode initialises.
    EXPECT_EQ(gCurrentUser.mGameProgress.GetValue(L"find", L"lamp"), 3);
    if (c.message) {
      EXPECT_EQ(Count(c.message) - before, 1) << Log();
    }
  }
}

TEST_F(StepsFixture, AStoryWithoutStepsStartsNoGame) {
  for (const wchar_t* stepName : {L"", L"s_play"}) {
    SCOPED_TRACE(testing::Message() << (*stepName ? "saved step" : "new player"));
    const int before = Count("Empty steps logic.");
    gCurrentUser.mStepName = stepName;
    mLogic->SetEpisod(std::unique_ptr<CBaseEpisod>(CreateEpisod(L"")));
    EXPECT_EQ(mLogic->StartFromSave(), 0);
    EXPECT_EQ(mLogic->GetMode(), CLogic::kModeNoGame);
    EXPECT_EQ(mLogic->GetEpisod(), nullptr);
    EXPECT_EQ(Count("Empty steps logic.") - before, 1);
    // No dispatch runs in that mode.
    EXPECT_EQ(mLogic->Update(kFrame, nullptr), 1);
    EXPECT_EQ(mLogic->Render(), 0);
    EXPECT_EQ(mLogic->GetMode(), CLogic::kModeNoGame);
  }
}

TEST_F(StepsFixture, TheStepStartsWhenTheFadeHasEnded) {
  UsualStory();
  ASSERT_EQ(mLogic->StartFromSave(), 1);
  int frames = 0;
  while (mLogic->GetMode() == CLogic::kModeFromSave && frames < 100) {
    mLogic->Update(kFrame, nullptr);
    ++frames;
  }
  EXPECT_EQ(frames, 20) << "one second of 0.05 s frames";
  EXPECT_EQ(mLogic->GetMode(), CLogic::kModeEpisod);
  EXPECT_EQ(mLogic->IsInGame(), 1);
  EXPECT_EQ(mLogic->GetStepIndex(), 1);
}

// The player found the lamp on Back_A, went on to Back_B and left; the new run resumes in
// Back_B with that progress, restored rather than set up afresh.
TEST_F(StepsFixture, AGameSavedInAnEpisodResumesItFromTheSavedProgress) {
  UsualStory();
  mLogic->SetStepIndex(0);
  mLogic->RunCurrentStep();
  ASSERT_TRUE(RunUntilPlayed()) << Log();
  gCurrentUser.mGameProgress.DecTasksLeft(L"Back_A.xml");
  gCurrentUser.mGameProgress.SetValue(L"find", L"lamp", 3);
  gCurrentUser.mGameProgress.mBackName = L"Back_B.xml";
  gCurrentUser.SetCounter(L"oil_can", 1);
  gCurrentUser.SetSceneFlag0(L"Back_A.xml", L"S_Lamp", nullptr, 1);
  mLogic->SetInGame(1);
  mLogic->SaveState(0);
  const SUserInfo saved = ProfileOnDisk();
  ASSERT_EQ(saved.mStepName, L"s_play");

  // A new run: the profile from its file, the logic made again.
  gLevels.clear();
  gRoliki.clear();
  mLogic.reset();
  mA = std::make_unique<CStepLevel>(L"Back_A.xml");
  mB = std::make_unique<CStepLevel>(L"Back_B.xml");
  gLevels = {mA.get(), mB.get(), mOther.get()};
  mLogic = std::make_unique<CLogic>();
  gLogic = mLogic.get();
  SEpisodData data;
  ASSERT_TRUE(mLogic->LoadEpisodeFile(L"e_test.xml", data, 1));
  mLogic->AddEpisode(data);
  UsualStory();
  gCurrentUser = saved;

  ASSERT_EQ(mLogic->StartFromSave(), 1);
  ASSERT_TRUE(RunUntilPlayed()) << Log();
  EXPECT_EQ(mLogic->GetStepIndex(), 1);
  EXPECT_EQ(mA->mAttached + mB->mAttached, 0) << "restored, not set up afresh";
  EXPECT_EQ(mA->mReattached, 1);
  EXPECT_EQ(mLogic->GetEpisod()->GetCurrentBack(), mB.get());
  EXPECT_EQ(mA->mStarted, 0);
  EXPECT_EQ(gCurrentUser.mGameProgress.GetValue(L"find", L"lamp"), 3);
  EXPECT_TRUE(gCurrentUser.mGameProgress.IsBackDone(L"Back_A.xml"));
  EXPECT_EQ(gCurrentUser.mCounters, saved.mCounters);
  EXPECT_TRUE(gCurrentUser.FindScene(L"Back_A.xml"));
  // The template's actions are those of the episode file.
  SActionInfo* action = nullptr;
  EXPECT_TRUE(gCurrentUser.mGameProgress.mActionTable.FindBackAction(L"Back_A.xml", L"del_find_lamp", &action));
}

TEST_F(StepsFixture, AGameSavedDuringACutSceneStepReplaysItFromItsStart) {
  UsualStory();
  gCurrentUser.mStepName = L"s_end";
  ASSERT_EQ(mLogic->StartFromSave(), 1);
  ASSERT_TRUE(RunUntil(CLogic::kModeRolik)) << Log();
  EXPECT_EQ(mLogic->GetStepIndex(), 2);
  ASSERT_NE(mLogic->GetRolik(), nullptr);
  EXPECT_EQ(mLogic->GetRolik()->GetTime(), 0.0f);
  EXPECT_EQ(mLogic->GetEpisod(), nullptr);
}

// An episode that cannot be restored is skipped, and no episode object is left behind for
// a later step to start.
TEST_F(StepsFixture, AnEpisodThatCannotBeRestoredIsSkipped) {
  UsualStory();
  mLogic->InsertStep(2, Step(kStepLevel, L"s_play2", L"e_test", L"CalculateEpisod"));
  mLogic->RemoveEpisode(L"e_test");
  gCurrentUser.mStepName = L"s_play";
  ASSERT_EQ(mLogic->StartFromSave(), 1);
  mLogic->SetMode(CLogic::kModeFromSave);
  ASSERT_TRUE(RunUntil(CLogic::kModeRolik)) << Log();
  EXPECT_EQ(mLogic->GetStepIndex(), 3);
  EXPECT_EQ(Count("Restore episod e_test"), 2);
  EXPECT_EQ(mLogic->GetEpisod(), nullptr);
}

}  // namespace
}  // namespace stepstest

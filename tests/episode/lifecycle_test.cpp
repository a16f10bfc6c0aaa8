// The episode's lifecycle: initialising from the template, restoring from a saved game,
// starting, closing when play is left, and release.
#include "EpisodeFixture.h"

namespace episodetest {
namespace {

using EpisodLifecycle = EpisodeFixture;

TEST_F(EpisodLifecycle, InitAttachesTheScenesTheProgressListsAndBorrowsThePanelQuad) {
  // Back_C.xml is registered in gLevels but is not one of the episode's scenes, so it shows that
  // Init picks its scenes and does not attach whatever is registered.
  CBaseLevel* unlisted = new CTestLevel(mCalls, L"Back_C.xml");
  gLevels.push_back(unlisted);
  CBaseEpisod episod;
  ASSERT_EQ(episod.Init(), 1);
  EXPECT_EQ(episod.GetName(), L"e_test");
  EXPECT_EQ(episod.GetBacks(), (std::vector<CBaseLevel*>{mA.get(), mB.get()}));
  EXPECT_TRUE(mCalls.Has("Back_A.xml:Attach"));
  EXPECT_TRUE(mCalls.Has("Back_B.xml:Attach"));
  EXPECT_FALSE(mCalls.Has("Back_C.xml:Attach"));
  EXPECT_TRUE(mCalls.Has("panel:ClearPredmetLists"));
  EXPECT_EQ(episod.GetFadeQuad(), mQuad.get());
  EXPECT_EQ(episod.GetMode(), kEpisodNone);
  // The lookup ignores case: BACK_b.XML finds Back_B.xml. The next check shows that it searches
  // the episode's own scenes, since Back_C.xml is still in gLevels at that point.
  EXPECT_EQ(episod.FindBack(L"BACK_b.XML"), mB.get());
  EXPECT_EQ(episod.FindBack(L"Back_C.xml"), nullptr);
  // The global list holds a plain pointer, so the level leaves it before being deleted. pop_back
  // relies on the level still being the last entry.
  gLevels.pop_back();
  delete unlisted;
}

TEST_F(EpisodLifecycle, InitRefusesAnAttachThatFailsAndAnEpisodeAlreadyDone) {
  struct SCase {
    const char* what;
    int attachB;
    int episodEnd;
    int tasksLeft;
    bool attachedKept;
  };
  // The first row leaves End and the tasks at 1, so only the refused attach can make Init return
  // 0. The second lets both scenes attach, and Init still returns 0 but keeps them in its list.
  const SCase cases[] = {
      {"a scene refuses to attach", 0, 1, 1, false},
      {"every scene done and no End left", 1, 0, 0, true},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    mB->mAttachResult = c.attachB;
    gCurrentUser.mGameProgress.mEnd = c.episodEnd;
    for (auto& [name, tasks] : gCurrentUser.mGameProgress.mBackTasks) tasks.mTasksLeft = c.tasksLeft;
    CBaseEpisod episod;
    EXPECT_EQ(episod.Init(), 0);
    EXPECT_EQ(episod.GetBacks().empty(), !c.attachedKept);
  }
}

TEST_F(EpisodLifecycle, RestoreGoesBackIntoTheSavedSceneAndStartEntersIt) {
  // The saved name is in lower case on purpose: Restore must still find Back_B.xml.
  gCurrentUser.mGameProgress.mBackName = L"back_b.xml";
  gCurrentUser.mGameProgress.mBackHog = 1;
  mEpisod = std::make_unique<CBaseEpisod>();
  ASSERT_EQ(mEpisod->Restore(), 1);
  EXPECT_TRUE(mCalls.Has("Back_A.xml:Reattach"));
  EXPECT_FALSE(mCalls.Has("Back_A.xml:Attach"));
  EXPECT_EQ(mEpisod->GetNextBack(), mB.get());
  // Restore only chooses the scene and requests the fade-in. The mode itself changes in Start,
  // which also loads the scene.
  EXPECT_EQ(mEpisod->GetRequestedMode(), kEpisodFadeIn);
  EXPECT_EQ(mEpisod->GetSavedMode(), kEpisodFadeIn);
  EXPECT_TRUE(mCalls.Has("panel:Drop0"));
  EXPECT_TRUE(mCalls.Has("Back_B.xml:Own a_global_ambient"));
  EXPECT_EQ(mPanel->mScene, mEpisod.get());

  ASSERT_EQ(mEpisod->Start(), 1);
  EXPECT_EQ(mEpisod->GetMode(), kEpisodFadeIn);
  EXPECT_EQ(mEpisod->GetCurrentBack(), mB.get());
  EXPECT_TRUE(mCalls.Has("Back_B.xml:Load1"));
  EXPECT_TRUE(mCalls.Has("Back_B.xml:StartBack9"));  // entered in hidden-object mode
  EXPECT_EQ(mMap->mLocation, L"Data\\Level\\Back_B.xml");
  EXPECT_FLOAT_EQ(mQuad->mAlpha, 1.0f);
  // Half a second of brightening, then the scene is played.
  const int frames = RunUntilMode(kEpisodPlay);
  EXPECT_NEAR(frames, 10, 1);  // 0.5 s at 20 frames a second
  EXPECT_FLOAT_EQ(mQuad->mAlpha, 0.0f);
  EXPECT_GT(mCalls.Count("Back_B.xml:UpdateWhileFadingIn"), 5);
  Frame();
  EXPECT_TRUE(mCalls.Has("Back_B.xml:Update"));
  EXPECT_TRUE(mCalls.Has("Back_B.xml:ResetRegionCursorMode"));
}

TEST_F(EpisodLifecycle, StartWithoutAChosenSceneReportsNoSwitch) {
  CBaseEpisod episod;
  ASSERT_EQ(episod.Init(), 1);
  // Init attaches scenes but chooses none to enter, so Start returns 0. The panel is tied to the
  // episode all the same.
  EXPECT_EQ(episod.Start(), 0);
  EXPECT_EQ(mPanel->mScene, &episod);
}

TEST_F(EpisodLifecycle, CloseStopsAndUnloadsWhatTheModeShows) {
  CBaseEpisod& episod = EpisodOnA();
  mCalls.Clear();
  episod.Close();
  EXPECT_TRUE(mCalls.Has("Back_A.xml:StopAll"));
  EXPECT_TRUE(mCalls.Has("Back_A.xml:UnLoad3"));
  EXPECT_EQ(episod.GetCurrentBack(), nullptr);

  // A running frame is finished and unloaded.
  CTestMiniGame* game = AddMiniGame(L"mg_test");
  CBaseEpisod second;
  ASSERT_EQ(second.Init(), 1);
  second.SetMiniGame(game);
  second.SetRequestedMode(kEpisodMiniGame);
  // Applying the requested mode directly puts the mini-game on without first fading a scene out,
  // so Close meets a game in mid-run.
  second.ApplyMode();
  ASSERT_EQ(second.GetMode(), kEpisodMiniGame);
  mCalls.Clear();
  second.Close();
  EXPECT_TRUE(mCalls.Has("mini:UnLoad3"));
  EXPECT_EQ(game->GetFinishing(), 1);
  EXPECT_EQ(second.GetMiniGame(), nullptr);
}

TEST_F(EpisodLifecycle, DeletingAPlayingEpisodUnloadsItsSceneAndFreesTheManagers) {
  EpisodOnA();
  ASSERT_NE(mEpisod->GetSoundManager(), nullptr);
  // Clearing here drops the calls made while entering the scene. What is found below comes from
  // the destructor alone, as Close is not called first.
  mCalls.Clear();
  mEpisod.reset();
  EXPECT_TRUE(mCalls.Has("Back_A.xml:UnLoad3"));
  EXPECT_TRUE(mCalls.Has("Back_A.xml:StopSounds"));
}

}  // namespace
}  // namespace episodetest

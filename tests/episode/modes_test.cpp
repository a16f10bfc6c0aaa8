// The episode's modes over frames: switching scenes with a fade and a save, cut-scenes
// (full screen and over the scene), mini-games, the pause and guide requests, the diary
// and the map, and scenes that cannot be entered.
#include "EpisodeFixture.h"

namespace episodetest {
namespace {

using EpisodModes = EpisodeFixture;

TEST_F(EpisodModes, ASceneSwitchFadesOutSavesUnloadsThenEntersTheNextScene) {
  EpisodOnA();
  ForgetProfileFile();
  mCalls.Clear();
  mEpisod->SetNextBack(mB.get());
  mEpisod->SetSavedMode(kEpisodFadeIn);
  mEpisod->SetRequestedMode(kEpisodFadeOut);
  EXPECT_TRUE(mEpisod->IsFadeOutRequested());
  mEpisod->Render();
  ASSERT_EQ(mEpisod->GetMode(), kEpisodFadeOut);
  EXPECT_EQ(mQuad->mAlpha, 0.0f);
  // Darkening: the scene is drawn under the quad and nothing is saved yet.
  Frame();
  EXPECT_TRUE(mCalls.Has("Back_A.xml:UpdateWhileFadingOut"));
  EXPECT_GT(mQuad->mRenders, 0);
  EXPECT_FALSE(ProfileWritten());
  RunUntilMode(kEpisodFadeIn);
  EXPECT_TRUE(ProfileWritten());
  EXPECT_TRUE(mCalls.Has("logic:SaveState0"));
  // The old scene settles its work and unloads before the next one loads.
  const std::vector<std::string> order = {"logic:SaveState0", "Back_A.xml:StopSounds",
                                          "Back_A.xml:FinishPendingWork e_test", "Back_A.xml:UnLoad3",
                                          "Back_B.xml:Load1", "Back_B.xml:StartBack1"};
  std::vector<std::string> seen;
  for (const std::string& c : mCalls.mList) {
    if (std::find(order.begin(), order.end(), c) != order.end()) seen.push_back(c);
  }
  EXPECT_EQ(seen, order);
  RunUntilMode(kEpisodPlay);
  EXPECT_EQ(mEpisod->GetCurrentBack(), mB.get());
  EXPECT_EQ(mEpisod->GetSavedMode(), kEpisodNone);
}

TEST_F(EpisodModes, RequestingTheModeThatRunsChangesNothing) {
  EpisodOnA();
  mEpisod->SetRequestedMode(kEpisodPlay);
  EXPECT_EQ(mEpisod->ApplyMode(), 0);
  EXPECT_EQ(mEpisod->GetMode(), kEpisodPlay);
}

TEST_F(EpisodModes, PauseAndGuideRequestsAreReportedOnceAndTheModeReturns) {
  struct SCase {
    const char* what;
    bool (CBaseEpisod::*request)();
    int mode;
    int result;
  };
  const SCase cases[] = {{"pause menu", &CBaseEpisod::RequestEscMenu, kEpisodEscMenu, kEpisodWantsEsc},
                         {"guide", &CBaseEpisod::RequestGuide, kEpisodGuide, kEpisodWantsGuide}};
  EpisodOnA();
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE((mEpisod.get()->*c.request)());
    mEpisod->Render();
    ASSERT_EQ(mEpisod->GetMode(), c.mode);
    mCalls.Clear();
    EXPECT_EQ(Frame(), c.result);
    // The scene stays drawn behind the menu and play resumes in the mode asked from.
    EXPECT_EQ(mEpisod->GetMode(), kEpisodPlay);
    EXPECT_EQ(Frame(), kEpisodRunning);
  }
}

TEST_F(EpisodModes, PauseStopsTheSceneAndUpdatePausedKeepsOnlyItsAmbience) {
  EpisodOnA();
  mCalls.Clear();
  mEpisod->Pause();
  EXPECT_TRUE(mCalls.Has("Back_A.xml:PauseSounds"));
  EXPECT_TRUE(mCalls.Has("Back_A.xml:PauseObjects"));
  mEpisod->UpdatePaused(kFrame);
  EXPECT_TRUE(mCalls.Has("Back_A.xml:UpdateAmbience"));
  EXPECT_FALSE(mCalls.Has("Back_A.xml:Update"));
  mEpisod->UnPause();
  EXPECT_TRUE(mCalls.Has("Back_A.xml:UnPauseSounds"));
  EXPECT_TRUE(mCalls.Has("Back_A.xml:UnPauseObjects"));
}

TEST_F(EpisodModes, ACutSceneStartSavesTheProfileAndItsEndReturnsToTheSavedScene) {
  EpisodOnA();
  gCurrentUser.mGameProgress.mBackName = L"Back_B.xml";
  CBaseRolik* rolik = AddRolik(L"r_intro", "intro.xml", "<TimeToHide Value=\"2\"/>");
  ForgetProfileFile();
  mCalls.Clear();
  mEpisod->StartRolik(L"r_intro", 0, 0);
  ASSERT_EQ(mEpisod->GetMode(), kEpisodRolik);
  EXPECT_EQ(mEpisod->GetRolik(), rolik);
  EXPECT_TRUE(mCalls.Has("Back_A.xml:UnLoad2"));
  EXPECT_TRUE(ProfileWritten());
  EXPECT_EQ(gCurrentUser.mCurrentRolik, L"r_intro");
  EXPECT_EQ(gRolikOverLevel, nullptr);
  // A cut-scene without a clip ends at its first update.
  Frame();
  EXPECT_EQ(mEpisod->GetRolik(), nullptr);
  EXPECT_TRUE(gCurrentUser.mCurrentRolik.empty());
  EXPECT_EQ(mEpisod->GetPendingAction(), L"a_end_rolik_r_intro");
  RunUntilMode(kEpisodPlay);
  EXPECT_EQ(mEpisod->GetCurrentBack(), mB.get());
}

TEST_F(EpisodModes, ACutSceneStopsTheScenesMusicUnlessItKeepsIt) {
  EpisodOnA();
  gCurrentUser.mGameProgress.mBackName = L"Back_A.xml";
  AddRolik(L"r_music", "music.xml", "");
  for (int keep : {0, 1}) {
    SCOPED_TRACE(keep);
    mCalls.Clear();
    mEpisod->StartRolik(L"r_music", 0, keep);
    ASSERT_EQ(mEpisod->GetMode(), kEpisodRolik);
    EXPECT_TRUE(mCalls.Has("Back_A.xml:StopAllAmbientSounds"));
    EXPECT_EQ(mCalls.Has("Back_A.xml:StopAllMusic"), keep == 0);
    RunUntilMode(kEpisodPlay);
  }
}

TEST_F(EpisodModes, ThePauseMenuOverTheDiaryDrawsTheDiaryAndThePanel) {
  EpisodOnA();
  mEpisod->OpenDnevnik();
  mEpisod->Render();
  RunUntilMode(kEpisodDnevnik, CBook::kShowFrames + 1);
  mEpisod->RequestEscMenu();
  mEpisod->Render();
  ASSERT_EQ(mEpisod->GetMode(), kEpisodEscMenu);
  EXPECT_EQ(mEpisod->GetSavedMode(), kEpisodDnevnik);
  mCalls.Clear();
  mEpisod->Render();
  EXPECT_TRUE(mCalls.Has("diary:Render"));
  EXPECT_TRUE(mCalls.Has("panel:Render"));
  EXPECT_FALSE(mCalls.Has("Back_A.xml:Render"));
  EXPECT_EQ(Frame(), kEpisodWantsEsc);
  EXPECT_EQ(mEpisod->GetMode(), kEpisodDnevnik);
}

TEST_F(EpisodModes, AnUnreadableCutSceneIsLoggedAndSkipped) {
  EpisodOnA();
  gCurrentUser.mGameProgress.mBackName = L"Back_A.xml";
  AddRolik(L"r_lost", "lost.xml", nullptr);
  ForgetProfileFile();
  mEpisod->StartRolik(L"r_lost", 0, 0);
  EXPECT_NE(Log().find("Load rolik r_lost"), std::string::npos);
  EXPECT_TRUE(gCurrentUser.mCurrentRolik.empty());  // no replay of it at the next entry
  EXPECT_FALSE(ProfileWritten());
  RunUntilMode(kEpisodPlay);
  EXPECT_EQ(mEpisod->GetCurrentBack(), mA.get());
  EXPECT_FALSE(mEpisod->IsStartFailed());
  // The loader's own answer for a file that cannot be read is negative.
  EXPECT_LT(gRoliki.at(L"r_lost")->LoadOwnXML(3), 0);
}

TEST_F(EpisodModes, AnUnknownCutSceneNameStartsNothing) {
  EpisodOnA();
  mEpisod->StartRolik(L"R_INTRO", 0, 0);
  EXPECT_EQ(mEpisod->GetMode(), kEpisodPlay);
  EXPECT_EQ(mEpisod->GetRolik(), nullptr);
}

TEST_F(EpisodModes, ACutSceneOverTheScenePlaysHeldAsTheLevelsCutScene) {
  EpisodOnA();
  CBaseRolik* rolik = AddRolik(L"r_over", "over.xml", "<HideOnLevel Value=\"1\"/>");
  ForgetProfileFile();
  mEpisod->StartRolik(L"r_over", 1, 1);
  ASSERT_EQ(mEpisod->GetMode(), kEpisodRolikOver);
  EXPECT_EQ(gRolikOverLevel, rolik);
  EXPECT_EQ(rolik->IsLoaded(), 1);
  EXPECT_EQ(rolik->GetKeepMusic(), 1);
  EXPECT_TRUE(ProfileWritten());
  EXPECT_EQ(gCurrentUser.mCurrentRolik, L"r_over");
  // Drawn over the scene, which stays loaded; the scene takes no input meanwhile.
  mCalls.Clear();
  mEpisod->Render();
  EXPECT_TRUE(mCalls.Has("Back_A.xml:Render"));
  EXPECT_FALSE(mCalls.Has("Back_A.xml:UnLoad2"));
  // Without a clip it ends at its first update: play goes on in the scene, which fades the
  // cut-scene out (it stays its cut-scene over the level).
  mEpisod->Update(kFrame, nullptr);
  EXPECT_TRUE(mCalls.Has("Back_A.xml:UpdateWhileFadingIn"));
  EXPECT_FALSE(mCalls.Has("Back_A.xml:Update"));
  EXPECT_EQ(mEpisod->GetMode(), kEpisodPlay);
  EXPECT_EQ(gRolikOverLevel, rolik);
  EXPECT_EQ(mEpisod->GetPendingAction(), L"a_end_rolik_r_over");
  EXPECT_TRUE(gCurrentUser.mCurrentRolik.empty());
  // Leaving play while the scene still fades it out takes it away with the scene.
  mEpisod->Close();
  EXPECT_EQ(gRolikOverLevel, nullptr);
  EXPECT_EQ(rolik->IsLoaded(), 0);
}

// A cut-scene player that counts its starts.
class CCountingRolik : public CBaseRolik {
 public:
  using CBaseRolik::CBaseRolik;
  int Start() override {
    ++mStarts;
    return CBaseRolik::Start();
  }
  int mStarts = 0;
};

TEST_F(EpisodModes, ACutSceneOverTheSceneGoesOnAfterThePauseMenu) {
  EpisodOnA();
  Write("Data/Roliki/over.xml", "<Rolik><HideOnLevel Value=\"1\"/></Rolik>");
  CCountingRolik rolik(mCore.get(), L"r_over", L"over.xml");
  rolik.SetName(L"r_over");
  gRoliki[L"r_over"] = &rolik;
  mEpisod->StartRolik(L"r_over", 1, 0);
  ASSERT_EQ(mEpisod->GetMode(), kEpisodRolikOver);
  ASSERT_EQ(rolik.mStarts, 1);
  mEpisod->RequestEscMenu();
  mEpisod->Render();
  ASSERT_EQ(mEpisod->GetMode(), kEpisodEscMenu);
  mCalls.Clear();
  mEpisod->Render();  // the scene, which holds the cut-scene, stays drawn behind the menu
  EXPECT_TRUE(mCalls.Has("Back_A.xml:Render"));
  EXPECT_EQ(mEpisod->Update(kFrame, nullptr), kEpisodWantsEsc);
  mEpisod->Render();
  EXPECT_EQ(mEpisod->GetMode(), kEpisodRolikOver);
  EXPECT_EQ(rolik.mStarts, 1);  // not started again from its beginning
  EXPECT_EQ(mEpisod->GetRolik(), &rolik);
  EXPECT_EQ(gRolikOverLevel, &rolik);
  mEpisod.reset();  // release stops and unloads it
  EXPECT_EQ(gRolikOverLevel, nullptr);
  EXPECT_EQ(rolik.IsLoaded(), 0);
  gRoliki.clear();
}

TEST_F(EpisodModes, AnUnreadableCutSceneOverTheSceneLeavesPlayAsItWas) {
  EpisodOnA();
  AddRolik(L"r_lost", "lost.xml", nullptr);
  mEpisod->StartRolik(L"r_lost", 1, 0);
  EXPECT_EQ(mEpisod->GetMode(), kEpisodPlay);
  EXPECT_EQ(gRolikOverLevel, nullptr);
  EXPECT_NE(Log().find("Load rolik r_lost"), std::string::npos);
}

TEST_F(EpisodModes, AMiniGameRunsAfterTheSceneHasFadedOutAndSavedThenEntersTheSavedScene) {
  EpisodOnA();
  CTestMiniGame* game = AddMiniGame(L"MG_Test");
  gCurrentUser.mGameProgress.mBackName = L"Back_B.xml";
  EXPECT_EQ(mEpisod->StartMiniGame(L"mg_missing"), 0);
  ASSERT_EQ(mEpisod->StartMiniGame(L"mg_test"), 1);
  ForgetProfileFile();
  RunUntilMode(kEpisodMiniGame);
  EXPECT_TRUE(ProfileWritten());  // left the scene
  EXPECT_TRUE(mCalls.Has("mini:Load3"));
  mCalls.Clear();
  Frame();
  EXPECT_TRUE(mCalls.Has("mini:Update"));
  EXPECT_TRUE(mCalls.Has("mini:Render"));
  game->End();
  Frame();
  EXPECT_TRUE(mCalls.Has("mini:UnLoad3"));
  EXPECT_EQ(mEpisod->GetMiniGame(), nullptr);
  RunUntilMode(kEpisodPlay);
  EXPECT_EQ(mEpisod->GetCurrentBack(), mB.get());
}

TEST_F(EpisodModes, TheDiaryAndTheMapOpenRunAndCloseOverThePausedScene) {
  struct SCase {
    const char* what;
    void (CBaseEpisod::*open)();
    CBook* CBaseEpisod_book;
    int opening;
  };
  EpisodOnA();
  const SCase cases[] = {{"diary", &CBaseEpisod::OpenDnevnik, mDiary.get(), kEpisodDnevnikOpen},
                         {"map", &CBaseEpisod::OpenMap, mMap.get(), kEpisodMapOpen}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    CBook* book = c.CBaseEpisod_book;
    book->mClose = 0;
    mCalls.Clear();
    (mEpisod.get()->*c.open)();
    EXPECT_TRUE(mCalls.Has("Back_A.xml:PauseSounds"));
    mEpisod->Render();
    ASSERT_EQ(mEpisod->GetMode(), c.opening);
    EXPECT_TRUE(mCalls.Has(book->mWho + ":Open"));
    RunUntilMode(c.opening + 1, CBook::kShowFrames + 1);
    Frame();
    EXPECT_TRUE(mCalls.Has(book->mWho + ":Update"));
    EXPECT_TRUE(mCalls.Has("panel:Update"));
    book->mClose = 1;
    RunUntilMode(c.opening + 2, 2);
    RunUntilMode(kEpisodPlay, CBook::kShowFrames + 1);
    EXPECT_TRUE(mCalls.Has("Back_A.xml:UnPauseSounds"));
  }
  EXPECT_TRUE(mCalls.Has("map:RunPendingAction"));
}

TEST_F(EpisodModes, TheMapLeftThroughItsDiaryButtonOpensTheDiary) {
  EpisodOnA();
  mEpisod->OpenMap();
  mEpisod->Render();
  RunUntilMode(kEpisodMap, CBook::kShowFrames + 1);
  mMap->mSwitch = 1;
  mMap->mClose = 1;
  RunUntilMode(kEpisodDnevnikOpen, CBook::kShowFrames + 3);
  EXPECT_TRUE(mCalls.Has("diary:Open"));
}

TEST_F(EpisodModes, CloseMapClosesAtOnce) {
  EpisodOnA();
  mEpisod->OpenMap();
  mEpisod->Render();
  RunUntilMode(kEpisodMap, CBook::kShowFrames + 1);
  mEpisod->CloseMap();
  EXPECT_EQ(mEpisod->GetMode(), kEpisodMapClose);
  EXPECT_TRUE(mCalls.Has("map:Close"));
}

// A scene that cannot be entered must not count as the end of the episode: the story
// would skip ahead and its scenes' saved state would be dropped.
TEST_F(EpisodModes, ASceneThatCannotBeEnteredFailsTheEpisodWithoutSaving) {
  // A scene left towards one that then fails to start is saved as it is left; after the
  // failure nothing more is saved.
  struct SCase {
    const char* what;
    const char* logged;
    bool savesOnLeaving;
    void (*prepare)(EpisodModes&);
  };
  const SCase cases[] = {
      {"the scene fails to start", "Start level Back_B.xml", true,
       [](EpisodModes& t) {
         t.mB->mStartResult = 0;
         t.mEpisod->SetNextBack(t.mB.get());
         t.mEpisod->SetSavedMode(kEpisodFadeIn);
         t.mEpisod->SetRequestedMode(kEpisodFadeOut);
       }},
      {"a switch names no scene", "No level to enter in episod e_test", false,
       [](EpisodModes& t) {
         t.mEpisod->SetNextBack(nullptr);
         t.mEpisod->SetSavedMode(kEpisodFadeIn);
         t.mEpisod->SetRequestedMode(kEpisodFadeOut);
       }},
      {"a mini-game ends towards an unknown scene", "No find level Back_Gone.xml", true,
       [](EpisodModes& t) {
         gCurrentUser.mGameProgress.mBackName = L"Back_Gone.xml";
         t.mEpisod->StartMiniGame(L"mg_test");
       }},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    mMiniGames.clear();
    gMiniGames.clear();
    CTestMiniGame* game = AddMiniGame(L"mg_test");
    mB->mStartResult = 1;
    gCurrentUser.mGameProgress.mBackName.clear();
    EpisodOnA();
    c.prepare(*this);
    mEpisod->Render();
    ForgetProfileFile();
    int result = kEpisodRunning;
    for (int i = 0; i < 60 && result == kEpisodRunning; ++i) {
      if (mEpisod->GetMode() == kEpisodMiniGame) game->End();
      result = Frame();
    }
    EXPECT_EQ(result, kEpisodFailed);
    EXPECT_TRUE(mEpisod->IsStartFailed());
    EXPECT_EQ(mEpisod->GetMode(), kEpisodNone);
    EXPECT_NE(Log().find(c.logged), std::string::npos) << Log();
    EXPECT_EQ(ProfileWritten(), c.savesOnLeaving);
    EXPECT_EQ(mCalls.Has("logic:SaveState0"), c.savesOnLeaving);
    ForgetProfileFile();
    // It stays failed: no retry, never "finished", nothing saved.
    EXPECT_EQ(Frame(), kEpisodFailed);
    EXPECT_FALSE(ProfileWritten());
    mCalls.Clear();
  }
}

TEST_F(EpisodModes, ASavedSceneTheEpisodDoesNotHaveFailsTheRestoredEpisod) {
  gCurrentUser.mGameProgress.mBackName = L"Back_Gone.xml";
  mEpisod = std::make_unique<CBaseEpisod>();
  ASSERT_EQ(mEpisod->Restore(), 1);
  EXPECT_TRUE(mEpisod->IsStartFailed());
  EXPECT_EQ(mEpisod->Start(), 1);  // the logic takes it and hears of the failure next
  EXPECT_EQ(Frame(), kEpisodFailed);
  EXPECT_NE(Log().find("No find level Back_Gone.xml"), std::string::npos);
}

TEST_F(EpisodModes, TheEpisodIsFinishedOnlyThroughItsEnd) {
  EpisodOnA();
  gCurrentUser.mGameProgress.mEnd = 0;
  for (auto& [name, tasks] : gCurrentUser.mGameProgress.mBackTasks) tasks.mTasksLeft = 0;
  EXPECT_TRUE(mEpisod->IsEpisodFinished());
  int result = kEpisodRunning;
  for (int i = 0; i < 40 && result == kEpisodRunning; ++i) result = Frame();
  EXPECT_EQ(result, kEpisodFinished);
  EXPECT_FALSE(mEpisod->IsStartFailed());
  EXPECT_TRUE(mCalls.Has("Back_A.xml:UnLoad3"));
}

}  // namespace
}  // namespace episodetest

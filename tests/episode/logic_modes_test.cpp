// The logic manager's mode machine over frames: what each mode does with the episode's
// answer, the input and the fade, pause and unpause, leaving play for the main menu (with
// and without the fades), and the screen states that drive it.
#include "EpisodeFixture.h"
#include "qvrcore/InputSystem.h"
#include "Game.h"

namespace episodetest {
namespace {

// An episode whose update answers what the test says, recording what the logic asks.
class CScriptedEpisod : public CBaseEpisod {
 public:
  explicit CScriptedEpisod(CCalls& calls) : mCalls(calls) {}
  // The answer is the same on each frame until a test changes mAnswer; frame time and cursor are
  // ignored.
  int Update(float, qvrgame::CMouseCursor*) override {
    mCalls.Add("episod:Update");
    return mAnswer;
  }
  int Render() override {
    mCalls.Add("episod:Render");
    return 0;
  }
  void Pause() override { mCalls.Add("episod:Pause"); }
  void UnPause() override { mCalls.Add("episod:UnPause"); }
  void UpdatePaused(float) override { mCalls.Add("episod:UpdatePaused"); }
  // Like the other overrides, this only records the call and does not go on to CBaseEpisod, so
  // closing unloads no scene here.
  void Close() override { mCalls.Add("episod:Close"); }
  void FadeOutAll() override { mCalls.Add("episod:FadeOutAll"); }
  // This is the fixture's own record, shared with the levels, panel, menu and logic, so one list
  // shows the order of calls across all of them.
  CCalls& mCalls;
  int mAnswer = kEpisodRunning;
};

class LogicModes : public EpisodeFixture {
 public:
  void SetUp() override {
    EpisodeFixture::SetUp();
    // Three steps with index 1 put the logic in the middle of a game: the step is valid, and
    // another follows it.
    mLogic->SetSteps(std::vector<SStepLogic>(3));
    mLogic->SetStepIndex(1);
    mLogic->SetFadeQuad(mQuad.get());
    mLogic->SetInGame(1);
    gRequestedState = -1;
  }
  void TearDown() override {
    // A test may point gInputSystem at a local object, which is already gone when TearDown runs,
    // so the global must not carry over into the next test.
    gInputSystem = nullptr;
    EpisodeFixture::TearDown();
  }
  // Puts the logic straight into a running episode, without the fade from the main menu. The logic
  // owns the episode; the returned pointer is only borrowed and dies when SetEpisod replaces it or
  // the logic drops it.
  CScriptedEpisod* Play(int answer) {
    auto* episod = new CScriptedEpisod(mCalls);
    episod->mAnswer = answer;
    mLogic->SetEpisod(std::unique_ptr<CBaseEpisod>(episod));
    mLogic->SetEpisodName(L"e_test");
    mLogic->SetMode(CLogic::kModeEpisod);
    return episod;
  }
};

TEST_F(LogicModes, TheEpisodsAnswerDecidesTheNextMode) {
  struct SCase {
    const char* what;
    int answer;
    int mode;           // after the frame
    int requestedState;  // -1: none
    bool episodKept;
    std::vector<std::string> calls;  // besides the episode's update
  };
  const SCase cases[] = {
      {"running", kEpisodRunning, CLogic::kModeEpisod, -1, true, {}},
      {"finished", kEpisodFinished, CLogic::kModeEpisod, -1, false, {"logic:CalculateEpisod 1", "logic:NextStep"}},
      {"pause menu", kEpisodWantsEsc, CLogic::kModePaused, 10, true, {"episod:Pause"}},
      {"guide", kEpisodWantsGuide, CLogic::kModePaused, 102, true, {"episod:Pause"}},
      {"a scene cannot be entered", kEpisodFailed, CLogic::kModeToMainMenu, -1, true, {"episod:Close", "menu:Show"}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    mCalls.Clear();
    gRequestedState = -1;
    // Each row can leave another mode, return mode and in-game flag behind (the failed one leaves
    // the flag at 0), so all are set again before the next episode is played.
    mLogic->SetEpisod(nullptr);
    mLogic->SetReturnMode(0);
    mLogic->SetInGame(1);
    Play(c.answer);
    mLogic->Update(kFrame, nullptr);
    EXPECT_EQ(mLogic->GetMode(), c.mode);
    EXPECT_EQ(gRequestedState, c.requestedState);
    EXPECT_EQ(mLogic->GetEpisod() != nullptr, c.episodKept);
    std::vector<std::string> others;
    for (const std::string& call : mCalls.mList)
      if (call != "episod:Update") others.push_back(call);
    // The whole list is compared, so an extra call or a changed order fails too: a failed episode
    // must be closed before the menu is shown.
    EXPECT_EQ(others, c.calls);
    // The pause has to remember the mode it interrupted, because UnPause goes back to it.
    if (c.mode == CLogic::kModePaused) {
      EXPECT_EQ(mLogic->GetReturnMode(), CLogic::kModeEpisod);
    }
  }
  // The failed episode is not counted as finished and nothing is saved on the way out.
  EXPECT_EQ(mLogic->IsInGame(), 0);
  // These checks read the state left by the last row, so the failed case must stay at the end of
  // the table.
  EXPECT_EQ(mLogic->GetFadeDir(), -1);
  EXPECT_NE(Log().find("cannot go on"), std::string::npos);
}

TEST_F(LogicModes, FadesTakeOneSecondOfPlainFrameTime) {
  mLogic->StartFadeOut();
  EXPECT_FLOAT_EQ(mQuad->mAlpha, 0.0f);
  int frames = 0;
  while (mLogic->UpdateFade(kFrame)) ++frames;
  // The call that completes the fade returns false and is not counted by the loop, hence the added
  // one. At 20 frames a second a one-second fade takes 20 calls, give or take one for rounding.
  EXPECT_NEAR(frames + 1, 20, 1);
  EXPECT_FLOAT_EQ(mQuad->mAlpha, 1.0f);
  EXPECT_EQ(mLogic->GetFadeDir(), 0);
  EXPECT_FALSE(mLogic->UpdateFade(kFrame));  // no fade: nothing changes
  mLogic->StartFadeIn();
  EXPECT_FLOAT_EQ(mQuad->mAlpha, 1.0f);
  EXPECT_TRUE(mLogic->UpdateFade(0.5f));
  // The two steps add up to 1.1 s, past the end of the fade. The alpha must stop at exactly 0 and
  // not go below it.
  EXPECT_FALSE(mLogic->UpdateFade(0.6f));
  EXPECT_FLOAT_EQ(mQuad->mAlpha, 0.0f);
}

TEST_F(LogicModes, AGameFadesInFromTheMainMenuThenRunsItsStep) {
  mLogic->SetInGame(0);
  mLogic->SetMode(CLogic::kModeFromSave);
  mLogic->StartFadeOut();
  mLogic->Update(kFrame, nullptr);
  EXPECT_TRUE(mCalls.Has("menu:Background"));
  // The step waits until the main menu has gone dark; one frame of 0.05 s is far from enough.
  EXPECT_FALSE(mCalls.Has("logic:RunCurrentStep"));
  mLogic->Render();
  EXPECT_TRUE(mCalls.Has("menu:Render"));
  EXPECT_GT(mQuad->mRenders, 0);
  // A one-second fade needs about 20 frames. The limit of 25 leaves some slack and turns a fade
  // that never ends into a failed check instead of an endless loop.
  for (int i = 0; i < 25 && !mCalls.Has("logic:RunCurrentStep"); ++i) mLogic->Update(kFrame, nullptr);
  EXPECT_TRUE(mCalls.Has("menu:UnLoad2"));
  EXPECT_TRUE(mCalls.Has("logic:RunCurrentStep"));
  EXPECT_EQ(mLogic->IsInGame(), 1);
}

TEST_F(LogicModes, LeavingPlayDarkensSavesClosesThenBrightensToTheMainMenu) {
  Play(kEpisodRunning);
  mLogic->SetReturnMode(CLogic::kModeEpisod);
  mLogic->ExitToMainMenu();
  EXPECT_EQ(mLogic->GetMode(), CLogic::kModeLeaving);
  EXPECT_TRUE(mCalls.Has("episod:FadeOutAll"));
  mLogic->Update(kFrame, nullptr);
  mLogic->Render();
  EXPECT_TRUE(mCalls.Has("episod:Render"));  // the game stays drawn under the quad
  // Saving is held back until the picture is fully dark, so it must not have happened after a
  // single frame.
  EXPECT_FALSE(mCalls.Has("logic:SaveState1"));
  for (int i = 0; i < 25 && mLogic->GetMode() == CLogic::kModeLeaving; ++i) mLogic->Update(kFrame, nullptr);
  EXPECT_EQ(mLogic->GetMode(), CLogic::kModeToMainMenu);
  // With the menu shown as the very last call, the save and the close found below must both have
  // come before it.
  EXPECT_EQ(mCalls.mList.back(), "menu:Show");
  EXPECT_TRUE(mCalls.Has("logic:SaveState1"));
  EXPECT_TRUE(mCalls.Has("episod:Close"));
  EXPECT_EQ(mLogic->IsInGame(), 0);
  // A second fade follows, now over the main menu. State 0 is requested only when it has run out,
  // so another 25 frames are allowed.
  for (int i = 0; i < 25 && gRequestedState != 0; ++i) mLogic->Update(kFrame, nullptr);
  EXPECT_EQ(gRequestedState, 0);
}

TEST_F(LogicModes, PauseKeepsOnlyThePausedUpdateAndUnPauseReturnsToTheEpisod) {
  Play(kEpisodWantsEsc);
  mLogic->Update(kFrame, nullptr);
  ASSERT_EQ(mLogic->GetMode(), CLogic::kModePaused);
  mCalls.Clear();
  mLogic->Update(kFrame, nullptr);
  mLogic->UpdatePaused(kFrame);
  // One call comes from Update, which in the paused mode passes on to the paused update, and one
  // from calling UpdatePaused directly.
  EXPECT_EQ(mCalls.Count("episod:UpdatePaused"), 2);
  EXPECT_FALSE(mCalls.Has("episod:Update"));
  mLogic->Render();
  EXPECT_TRUE(mCalls.Has("episod:Render"));  // drawn behind the menu
  mLogic->UnPause();
  EXPECT_EQ(mLogic->GetMode(), CLogic::kModeEpisod);
  EXPECT_TRUE(mCalls.Has("episod:UnPause"));
  // Outside the pause only the cut-scenes resume.
  mCalls.Clear();
  mLogic->UnPause();
  EXPECT_FALSE(mCalls.Has("episod:UnPause"));
  EXPECT_EQ(mLogic->GetMode(), CLogic::kModeEpisod);
}

TEST_F(LogicModes, WithoutAnEpisodModesThreeAndEightLogAndDrawNothing) {
  for (int mode : {CLogic::kModeEpisod, CLogic::kModePaused}) {
    SCOPED_TRACE(mode);
    mLogic->SetMode(mode);
    mLogic->SetEpisodName(L"e_gone");
    // Play was not called, so there is no episode behind either mode. Update answers 0 and Render
    // 1, and the missing episode is named in the log instead of being used.
    EXPECT_EQ(mLogic->Update(kFrame, nullptr), 0);
    EXPECT_EQ(mLogic->Render(), 1);
  }
  EXPECT_NE(Log().find("Invalid temp episod Number = e_gone"), std::string::npos);
}

TEST_F(LogicModes, ALogicOutsideAGameUpdatesAndDrawsNothing) {
  Play(kEpisodRunning);
  // An episode is present in both rounds, so the empty call list comes from the mode alone.
  for (int mode : {0, 268435455}) {
    SCOPED_TRACE(mode);
    mLogic->SetMode(mode);
    mCalls.Clear();
    EXPECT_EQ(mLogic->Update(kFrame, nullptr), 1);
    mLogic->Render();
    EXPECT_TRUE(mCalls.mList.empty());
  }
  mLogic->SetMode(CLogic::kModeEpisod);
  // The valid indices are 0 to 2. With index 3 Render returns 0 before it reaches the episode,
  // although the mode and the episode would allow drawing.
  mLogic->SetStepIndex(3);  // past the last step
  mCalls.Clear();
  EXPECT_EQ(mLogic->Render(), 0);
  EXPECT_FALSE(mCalls.Has("episod:Render"));
}

TEST_F(LogicModes, AMiniGameStepRunsUntilFinishedAndEscOnlyAsksForTheMainMenu) {
  CTestMiniGame* game = AddMiniGame(L"mg_step");
  mLogic->SetMiniGame(game);
  mLogic->SetMode(CLogic::kModeMiniGame);
  qvrcore::CInputSystem input;
  gInputSystem = &input;
  input.InputWindowProc(nullptr, WM_KEYDOWN, 27, 0);
  // The input system has to process the key message before the logic's frame, or the press might
  // not be seen there.
  input.Update();
  mLogic->Update(kFrame, nullptr);
  // Esc asks for state 0 but leaves the mini-game running in its mode; the logic itself neither
  // unloads it nor moves on a step.
  EXPECT_EQ(gRequestedState, 0);
  EXPECT_EQ(mLogic->GetMode(), CLogic::kModeMiniGame);
  EXPECT_FALSE(mCalls.Has("logic:NextStep"));
  mLogic->Render();
  EXPECT_TRUE(mCalls.Has("mini:Render"));
  // End marks the game as finished. The logic notices on its next update, then unloads the game
  // and goes to the next step.
  game->End();
  mLogic->Update(kFrame, nullptr);
  EXPECT_TRUE(mCalls.Has("mini:UnLoad3"));
  EXPECT_TRUE(mCalls.Has("logic:NextStep"));
}

TEST_F(LogicModes, ACutSceneStepGoesOnWhenItHasFinished) {
  CBaseRolik* rolik = AddRolik(L"r_step", "step.xml", "");
  // The cut-scene has to be loaded by hand, since the mode is set directly. It has no clip, so a
  // single update finishes it.
  ASSERT_EQ(rolik->LoadOwnXML(3), 1);
  mLogic->SetRolik(rolik);
  mLogic->SetMode(CLogic::kModeRolik);
  mLogic->Update(kFrame, nullptr);
  EXPECT_TRUE(mCalls.Has("logic:NextStep"));
  EXPECT_EQ(rolik->IsLoaded(), 0);
}

// Screen states: going to the main menu straight from play saves once, then play is torn
// down, so that a later exit (perhaps after a change of player) saves nothing of it.
TEST_F(LogicModes, TheMainMenuEnteredFromPlaySavesOnceThenPlayIsTornDown) {
  struct SCase {
    const char* what;
    int leaving;
    bool withMiniGame;
  };
  const SCase cases[] = {{"Esc in a mini-game step", kStatePlay, true},
                         {"BackMainMenu in an episode", kStatePlay, false},
                         {"from the pause menu", kStatePauseMenu, false}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    mCalls.Clear();
    mLogic->SetSteps(std::vector<SStepLogic>(3));
    mLogic->SetStepIndex(1);
    mLogic->SetInGame(1);
    Play(kEpisodRunning);
    if (c.withMiniGame) {
      mLogic->SetMiniGame(AddMiniGame(L"mg_step"));
      mLogic->SetMode(CLogic::kModeMiniGame);
    }
    // Constructing Game resets gUserList, so the pointer is kept and put back before SwitchState
    // runs.
    CUserList* users = gUserList;
    Game game;  // forgets the profile list
    gUserList = users;
    gCurrentState = c.leaving;
    gRequestedState = kStateMainMenu;
    game.SwitchState();
    EXPECT_EQ(gCurrentState, kStateMainMenu);
    // Counting catches a double save, which a plain check for the call would miss. This direct way
    // out records SaveState0, whereas leaving through the fades records SaveState1.
    EXPECT_EQ(mCalls.Count("logic:SaveState0"), 1);
    EXPECT_TRUE(mCalls.Has("episod:Close"));
    EXPECT_EQ(mLogic->GetEpisod(), nullptr);
    EXPECT_EQ(mLogic->IsInGame(), 0);
    // Index -1 means that no step is current, so the old game can't be drawn: Render returns 0
    // below.
    EXPECT_EQ(mLogic->GetStepIndex(), -1);
    EXPECT_EQ(mLogic->GetMiniGame(), nullptr);
    if (c.withMiniGame) {
      EXPECT_TRUE(mCalls.Has("mini:UnLoad3"));
    }
    // Nothing of the old game is drawn or run any more.
    mCalls.Clear();
    EXPECT_EQ(mLogic->Update(kFrame, nullptr), 1);
    EXPECT_EQ(mLogic->Render(), 0);
    EXPECT_TRUE(mCalls.mList.empty());
  }
}

TEST_F(LogicModes, TheMainMenuReachedAfterAFailedEpisodSavesNothing) {
  Play(kEpisodFailed);
  mLogic->Update(kFrame, nullptr);
  // The failure has already closed the episode and cleared the in-game flag. These frames only run
  // the fade that ends in the request for state 0.
  for (int i = 0; i < 25 && gRequestedState != 0; ++i) mLogic->Update(kFrame, nullptr);
  ASSERT_EQ(gRequestedState, 0);
  CUserList* users = gUserList;
  Game game;  // forgets the profile list
  gUserList = users;
  gCurrentState = kStatePlay;
  game.SwitchState();
  // The other route into the main menu, straight from running play, does record this save. Here a
  // scene could not be entered, so neither progress nor a finished step may be stored.
  EXPECT_FALSE(mCalls.Has("logic:SaveState0"));
  EXPECT_FALSE(mCalls.Has("logic:NextStep"));
  EXPECT_FALSE(mCalls.Has("logic:CalculateEpisod 1"));
}

TEST_F(LogicModes, ThePauseMenusButtonsAndTheGuideReturnToTheRunningGame) {
  struct SCase {
    const char* what;
    int state;
    const char* call;
    int mode;
  };
  const SCase cases[] = {{"Continue", kStateResumePlay, "episod:UnPause", CLogic::kModeEpisod},
                         {"guide", kStateGuide, "episod:UnPause", CLogic::kModeEpisod},
                         {"Exit", kStateLeavePlay, "episod:FadeOutAll", CLogic::kModeLeaving}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    mCalls.Clear();
    mLogic->SetEpisod(nullptr);
    Play(kEpisodRunning);
    mLogic->SetMode(CLogic::kModePaused);
    CUserList* users = gUserList;
    Game game;  // forgets the profile list
    gUserList = users;
    gCurrentState = kStatePauseMenu;
    gRequestedState = c.state;
    game.SwitchState();
    EXPECT_EQ(gCurrentState, kStatePlay);
    // The three states are passed through, not stayed in: whichever was asked for, both the
    // current and the requested state end as play, so no further switch is pending.
    EXPECT_EQ(gRequestedState, kStatePlay);
    EXPECT_TRUE(mCalls.Has(c.call));
    EXPECT_EQ(mLogic->GetMode(), c.mode);
    EXPECT_FALSE(mCalls.Has("logic:RunCurrentStep"));  // not a fresh start of play
  }
}

// A display change lays out the levels again; a language change also reaches the
// mini-game frames (which need no layout), and the item tables' texts.
TEST_F(LogicModes, ReInitAndReLoadTextsReachTheRegistries) {
  AddMiniGame(L"mg_texts");
  SHogPredmetInfo& hog = mLogic->HogPredmetForTesting(L"cup");
  // The marker text can only disappear if the reload writes the entry again from its key, group
  // Hog and key cup. The last check asks for a changed text, not for a particular one.
  hog.mText = L"stale";
  hog.mTextKey.SetGroup(L"Hog");
  hog.mTextKey.SetKey(L"cup");
  EXPECT_EQ(mLogic->ReInit(), 1);
  EXPECT_TRUE(mCalls.Has("Back_A.xml:ReInit"));
  EXPECT_TRUE(mCalls.Has("Back_B.xml:ReInit"));
  EXPECT_FALSE(mCalls.Has("mini:ReLoadTexts"));
  // Without this the ReInit calls recorded above would still be in the list, and the check that
  // reloading texts does not lay out the levels again would fail.
  mCalls.Clear();
  mLogic->ReLoadTexts();
  EXPECT_TRUE(mCalls.Has("Back_A.xml:ReLoadTexts"));
  EXPECT_TRUE(mCalls.Has("Back_B.xml:ReLoadTexts"));
  EXPECT_TRUE(mCalls.Has("mini:ReLoadTexts"));
  EXPECT_FALSE(mCalls.Has("Back_A.xml:ReInit"));
  EXPECT_NE(mLogic->GetHogPredmets().at(L"cup").mText, L"stale");
}

}  // namespace
}  // namespace episodetest

// A scene hosting a mini-game: the "Run MiniGame" row, and what wait code 1 does when it
// starts, each frame and when the game ends, up to an ending that starts the next game.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "Levels/BackScriptTypes.h"
#include "Levels/LogicServices.h"
#include "MiniGame/MiniGameList.h"
#include "MiniGameFixture.h"

namespace minigametest {
namespace {

class CFakeLogic : public ISceneLogic {
 public:
  CBaseMiniGame* FindMiniGame(const std::wstring& name) override { return FindMiniGameIn(mGames, name); }
  std::wstring GetPredmetHintText(const std::wstring&) override { return L""; }
  std::vector<CBaseMiniGame*> mGames;
};

class CFakePanel : public IScenePanel {
 public:
  void UpdateCursor(float, qvrgame::CMouseCursor*) override {}
  void DropCursorPredmet(int mode) override { mDrops.push_back(mode); }
  std::vector<int> mDrops;
};

class CHostBack : public CBaseBack {
 public:
  using CBaseBack::CBaseBack;
  int RunAction(const std::wstring& name, int mode, int, int) override {
    mActions.push_back(name);
    mModes.push_back(mode);
    auto it = mOnAction.find(name);
    if (it != mOnAction.end()) it->second();
    return 1;
  }
  void FadeOutAmbientSounds() override { mSounds.push_back(L"fade out"); }
  void ResumeAmbientSounds() override { mSounds.push_back(L"resume"); }
  std::vector<std::wstring> mActions, mSounds;
  std::vector<int> mModes;
  std::map<std::wstring, std::function<void()>> mOnAction;
  using CBaseBack::mWaitQueue;
};

SActionCommand RunMiniGameCommand(const std::wstring& name) {
  SActionCommand c;
  c.verb = 4;  // Run
  c.type = kTypeMiniGame;
  c.par1 = name;
  return c;
}

class HostingTest : public MiniGameFixture {
 protected:
  void SetUp() override {
    MiniGameFixture::SetUp();
    mA = std::make_unique<CProbeGame>(mCore.get(), L"Lantern_MG");
    mB = std::make_unique<CProbeGame>(mCore.get(), L"Well_MG");
    mLogic.mGames = {mA.get(), mB.get()};
    mBack = std::make_unique<CHostBack>(mCore.get());
    gSceneLogic = &mLogic;
    gScenePanel = &mPanel;
  }
  void TearDown() override {
    gSceneLogic = nullptr;
    gScenePanel = nullptr;
    mBack.reset();
    MiniGameFixture::TearDown();
  }
  // The row as a script runs it.
  void Run(const std::wstring& name) {
    SActionCommand c = RunMiniGameCommand(name);
    mBack->ExecuteActionStep(c, 0, 1);
  }
  // One frame of the scene's waits: the fade overlay, then the hosted game.
  void Frame(float dt = 0.05f) {
    mBack->UpdateFadeOverlay(dt);
    mBack->UpdateMiniGame(dt, nullptr);
  }
  void FramesUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 400 && !done(); ++i) Frame();
    ASSERT_TRUE(done());
  }
  std::vector<int> Queue() const { return mBack->WaitQueue(); }

  std::unique_ptr<CProbeGame> mA, mB;
  CFakeLogic mLogic;
  CFakePanel mPanel;
  std::unique_ptr<CHostBack> mBack;
};

TEST_F(HostingTest, RunMiniGameHostsTheGameBehindAFadeWhenItCoversTheScreen) {
  mA->Finish();  // left over from an earlier run
  Run(L"lantern_mg");
  EXPECT_EQ(mBack->GetHostedMiniGame(), mA.get());
  EXPECT_EQ(mA->mLoads, 1);
  EXPECT_FALSE(mA->IsFinished());
  EXPECT_EQ(mA->GetFinishing(), 0);
  EXPECT_EQ(mPanel.mDrops, std::vector<int>{1});
  EXPECT_EQ(Queue(), (std::vector<int>{9, 1, 10}));
  EXPECT_EQ(mA->mStarts, 0);  // not before the fade has covered the scene
  FramesUntil([&] { return mBack->GetSceneEventCode() == 1; });
  EXPECT_EQ(mA->mStarts, 1);
  EXPECT_FALSE(mBack->IsInteractive());
}

TEST_F(HostingTest, AGameThatLeavesTheSceneVisibleStartsAtOnce) {
  mB->mFull = 0;
  mB->mQuiet = 1;
  mCore->GetInput()->InputWindowProc(nullptr, WM_LBUTTONDOWN, 0, 0);
  mCore->GetInput()->Update();
  Run(L"Well_MG");
  EXPECT_EQ(Queue(), std::vector<int>{1});
  EXPECT_EQ(mB->mStarts, 1);
  EXPECT_EQ(mBack->mSounds, std::vector<std::wstring>{L"fade out"});
  // The click that started it is not the game's first click.
  EXPECT_FALSE(mCore->GetInput()->IsButton(0, qvrcore::kInputPressed | qvrcore::kInputHeld));
}

TEST_F(HostingTest, AnUnknownNameOrNoLogicIsRefusedAndKeepsTheHostedGame) {
  EXPECT_EQ(mBack->RunMiniGame(L"nope", RunMiniGameCommand(L"nope")), 0);
  EXPECT_EQ(mBack->GetHostedMiniGame(), nullptr);
  EXPECT_EQ(Count("Find mini game nope"), 1);
  EXPECT_TRUE(Queue().empty());

  Run(L"Lantern_MG");
  Run(L"");
  EXPECT_EQ(mBack->GetHostedMiniGame(), mA.get());
  gSceneLogic = nullptr;
  EXPECT_EQ(mBack->RunMiniGame(L"Well_MG", RunMiniGameCommand(L"Well_MG")), 0);
  EXPECT_EQ(mBack->GetHostedMiniGame(), mA.get());
  EXPECT_EQ(Queue(), (std::vector<int>{9, 1, 10}));
  EXPECT_EQ(mB->mLoads, 0);
}

TEST_F(HostingTest, ASecondStartWhileOneIsHostedIsRefused) {
  Run(L"Lantern_MG");
  EXPECT_EQ(mBack->RunMiniGame(L"Well_MG", RunMiniGameCommand(L"Well_MG")), 0);
  EXPECT_EQ(Count("Run mini game Well_MG: mini game Lantern_MG is still running"), 1);
  EXPECT_EQ(mBack->GetHostedMiniGame(), mA.get());
  EXPECT_EQ(Queue(), (std::vector<int>{9, 1, 10}));
  EXPECT_EQ(mB->mLoads, 0);
  // The same game again is refused as well: its wait is still queued.
  EXPECT_EQ(mBack->RunMiniGame(L"Lantern_MG", RunMiniGameCommand(L"Lantern_MG")), 0);
  EXPECT_EQ(mA->mLoads, 1);
}

// The queue emptied under a hosted game (a camera reset, a skip of every wait): the game
// can never run, so the next start takes its place.
TEST_F(HostingTest, AGameWhoseWaitWasEmptiedAwayMakesRoomForTheNext) {
  const struct {
    const char* name;
    void (CHostBack::*empty)();
  } cases[] = {{"cleared", &CHostBack::ClearWaitQueue}, {"skipped", &CHostBack::SkipWaits}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mBack = std::make_unique<CHostBack>(mCore.get());
    mA->mUnloads.clear();
    const int before = Count("Mini game Lantern_MG was left without its wait");
    Run(L"Lantern_MG");
    (mBack.get()->*c.empty)();
    ASSERT_TRUE(Queue().empty());
    EXPECT_EQ(mBack->RunMiniGame(L"Well_MG", RunMiniGameCommand(L"Well_MG")), 1);
    EXPECT_EQ(mBack->GetHostedMiniGame(), mB.get());
    EXPECT_EQ(mA->mUnloads, std::vector<int>{3});
    EXPECT_EQ(Count("Mini game Lantern_MG was left without its wait") - before, 1);
    mBack->ClearWaitQueue();
  }
}

TEST_F(HostingTest, EachFrameUpdatesTheGameAndKeepsEscapeFromTheMenu) {
  mA->mFull = 0;
  Run(L"Lantern_MG");
  mCore->GetInput()->InputWindowProc(nullptr, WM_KEYDOWN, VK_ESCAPE, 0);
  mCore->GetInput()->Update();
  ASSERT_TRUE(mCore->GetInput()->IsVKey(VK_ESCAPE, qvrcore::kInputPressed));
  Frame();
  EXPECT_EQ(mA->mUpdates, 1);
  EXPECT_FALSE(mCore->GetInput()->IsVKey(VK_ESCAPE, qvrcore::kInputPressed));
  EXPECT_FALSE(mBack->IsHostedMiniGameDone());
  mBack->UpdateHostedMiniGame(0.05f, nullptr);
  EXPECT_EQ(mA->mUpdates, 2);
}

// How the wait ends, by what the game says of itself.
TEST_F(HostingTest, TheEndingActionFollowsHowTheGameEnded) {
  const struct {
    const char* name;
    bool finished;
    int won;
    int quiet;
    const wchar_t* action;
  } cases[] = {
      {"won", true, 1, 0, L"end_mini_Lantern_MG"},
      {"left", true, 0, 0, L"close_mini_Lantern_MG"},
      {"won, ambient sounds stopped", true, 1, 1, L"end_mini_Lantern_MG"},
      {"ended by the host before it finished", false, 1, 0, L"close_mini_Lantern_MG"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mBack = std::make_unique<CHostBack>(mCore.get());
    mA->mUnloads.clear();
    mA->mWon = c.won;
    mA->mQuiet = c.quiet;
    mA->mFull = 0;
    Run(L"Lantern_MG");
    if (c.finished) mA->FinishNow();
    mBack->FinishHostedMiniGame(mA.get());
    EXPECT_EQ(mBack->mActions, std::vector<std::wstring>{c.action});
    EXPECT_EQ(mBack->mModes, std::vector<int>{0});
    EXPECT_EQ(mBack->GetHostedMiniGame(), nullptr);
    EXPECT_EQ(mA->mUnloads, std::vector<int>{3});
    EXPECT_EQ(std::count(mBack->mSounds.begin(), mBack->mSounds.end(), L"resume"), c.quiet);
  }
  mBack->FinishHostedMiniGame(nullptr);  // nothing hosted: nothing to do
  EXPECT_EQ(mBack->mActions.size(), 1u);
}

TEST_F(HostingTest, AFinishedGameEndsItsWaitAndTheFadeOutFollows) {
  mA->mWon = 1;
  Run(L"Lantern_MG");
  FramesUntil([&] { return mBack->GetSceneEventCode() == 1; });
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(mBack->GetSceneEventCode(), 1);
  mA->Finish();
  FramesUntil([&] { return mBack->GetSceneEventCode() != 1; });
  EXPECT_EQ(mBack->mActions, std::vector<std::wstring>{L"end_mini_Lantern_MG"});
  EXPECT_EQ(mA->mUnloads, std::vector<int>{3});
  EXPECT_EQ(mBack->GetHostedMiniGame(), nullptr);
  FramesUntil([&] { return Queue().empty(); });
  EXPECT_TRUE(mBack->IsIdle());
}

// The ending of the first game starts the second: the second is hosted, loaded and run;
// only the first is unloaded.
TEST_F(HostingTest, AnEndingThatStartsTheNextGameHandsOverToIt) {
  mA->mWon = 1;
  mBack->mOnAction[L"end_mini_Lantern_MG"] = [&] { Run(L"Well_MG"); };
  Run(L"Lantern_MG");
  FramesUntil([&] { return mBack->GetSceneEventCode() == 1; });
  mA->Finish();
  FramesUntil([&] { return mBack->GetHostedMiniGame() != mA.get(); });
  EXPECT_EQ(mBack->GetHostedMiniGame(), mB.get());
  EXPECT_EQ(mA->mUnloads, std::vector<int>{3});
  EXPECT_TRUE(mB->mUnloads.empty());
  EXPECT_EQ(mB->mLoads, 1);
  // The first game's fade-out, then the second game's fade-in and its wait.
  FramesUntil([&] { return mB->mStarts == 1; });
  EXPECT_EQ(mBack->GetSceneEventCode(), 1);
  EXPECT_EQ(mBack->GetHostedMiniGame(), mB.get());
  Frame();
  EXPECT_GT(mB->mUpdates, 0);
  mB->Finish();
  FramesUntil([&] { return Queue().empty(); });
  EXPECT_EQ(mBack->mActions, (std::vector<std::wstring>{L"end_mini_Lantern_MG", L"close_mini_Well_MG"}));
  EXPECT_EQ(mB->mUnloads, std::vector<int>{3});
  EXPECT_EQ(mBack->GetHostedMiniGame(), nullptr);
}

// Played again by its own ending: hosted again from the start and not unloaded.
TEST_F(HostingTest, AnEndingThatReplaysTheSameGameStartsItAfresh) {
  int plays = 0;
  mBack->mOnAction[L"close_mini_Lantern_MG"] = [&] {
    if (++plays < 2) Run(L"Lantern_MG");
  };
  mA->mFull = 0;
  Run(L"Lantern_MG");
  mA->FinishNow();
  Frame();
  EXPECT_EQ(mBack->GetHostedMiniGame(), mA.get());
  EXPECT_TRUE(mA->mUnloads.empty());
  EXPECT_EQ(mA->mLoads, 2);
  EXPECT_EQ(mA->mStarts, 2);
  EXPECT_FALSE(mA->IsFinished());
  EXPECT_EQ(Queue(), std::vector<int>{1});
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(mBack->GetHostedMiniGame(), mA.get());  // not finished at once
  mA->FinishNow();
  Frame();
  EXPECT_EQ(mBack->GetHostedMiniGame(), nullptr);
  EXPECT_EQ(mA->mUnloads, std::vector<int>{3});
  EXPECT_TRUE(Queue().empty());
}

}  // namespace
}  // namespace minigametest

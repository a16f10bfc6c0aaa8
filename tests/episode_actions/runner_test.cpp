// The episode's action runner: its own actions and the scenes they reach, Ref counting,
// RunActionE's query first, the recursion guard, and the scene-addressed runs.
#include <algorithm>

#include "EpisodActionsFixture.h"

namespace episodactionstest {
namespace {

// Hook records read as owner:action: r is the region, a and b the two levels in episode order, ep
// the episode, and a trailing @1 marks a call made in mode 1. TakeHooks hands over what was
// recorded since the last take, so a step that skips it leaves its records for the next check.
class EpisodRunnerTest : public EpisodActionsFixture {};

// The region belongs to the first level and is asked before it, so the order is r, a, b. The
// episode's own hook comes last, after every scene has agreed.
TEST_F(EpisodRunnerTest, ActionTheEpisodeLacksReachesEveryRegionAndSceneThenItsHook) {
  EXPECT_EQ(mEpisod.RunAction(L"x", 0, nullptr, -1), 1);
  EXPECT_EQ(TakeHooks(), (Names{L"r:x", L"a:x", L"b:x", L"ep:x"}));
  EXPECT_TRUE(mEpisod.GetActionStack().empty());
}

TEST_F(EpisodRunnerTest, SceneOrRegionThatRefusesStopsTheEpisodAction) {
  struct Case {
    const char* what;
    std::set<std::wstring>* refuses;
    Names hooks;
  };
  const std::vector<Case> cases = {
      {"region", &mRegion->mRefuse, {L"r:x"}},
      {"first level", &mA->mRefuse, {L"r:x", L"a:x"}},
      {"last level", &mB->mRefuse, {L"r:x", L"a:x", L"b:x"}},
      {"episod hook", &mEpisod.mRefuse, {L"r:x", L"a:x", L"b:x", L"ep:x"}},
  };
  for (const Case& c : cases) {
    // The sets belong to the live fixture objects, so a refusal outlasts its row. Without this
    // clearing the region would still refuse in the second row, and the hooks would stop at r:x
    // instead of r:x, a:x.
    for (const Case& other : cases) other.refuses->clear();
    c.refuses->insert(L"x");
    EXPECT_EQ(mEpisod.RunAction(L"x", 0, nullptr, -1), 0) << c.what;
    EXPECT_EQ(TakeHooks(), c.hooks) << c.what;
  }
}

// A scene that holds the action runs its own commands before its own hook. Here b's x runs the
// episode's y, which goes through r, a, b and ep in full before b:x is recorded. Then the
// episode's own command runs "after" the same way, and ep:x closes the run.
TEST_F(EpisodRunnerTest, HeldActionRunsInTheScenesBeforeItsOwnCommands) {
  Actions("<Action Name=\"x\"><Run Type=\"Action\" par1=\"after\"/></Action>");
  // The scene's own action of that name runs its commands (here: the episode's "y").
  Actions("<Action Name=\"x\"><Run Type=\"Action\" par1=\"y\" par2=\"\"/></Action>", L"Back_b.xml");
  EXPECT_EQ(mEpisod.RunAction(L"x", 0, nullptr, -1), 1);
  EXPECT_EQ(TakeHooks(), (Names{L"r:x", L"a:x",                                // the scenes first
                                L"r:y", L"a:y", L"b:y", L"ep:y", L"b:x",       // b's own x
                                L"r:after", L"a:after", L"b:after", L"ep:after",  // the episode's command
                                L"ep:x"}));
}

// The action's Ret sets the result without stopping anything: ret0 still runs cmd and its hook,
// then answers 0. A met block with Ret 0 ends the action at once, so neither plain nor the hook
// follows blk. A block with Ret -1 decides nothing, and the run goes on to plain and the hook with
// result 1.
TEST_F(EpisodRunnerTest, HeldActionResultFollowsItsRetAndItsIfBlocks) {
  Actions(
      "<Action Name=\"ret0\" Ret=\"0\"><Run Type=\"Action\" par1=\"cmd\"/></Action>"
      "<Action Name=\"blockRet0\"><if Ret=\"0\"><RefQual par_i1=\"1\"/><Actions><Run Type=\"Action\" par1=\"blk\"/>"
      "</Actions></if><Run Type=\"Action\" par1=\"plain\"/></Action>"
      "<Action Name=\"blockRetMinus1\"><if Ret=\"-1\"><RefQual par_i1=\"1\"/><Actions><Run Type=\"Action\" "
      "par1=\"blk\"/></Actions></if><Run Type=\"Action\" par1=\"plain\"/></Action>");
  struct Case {
    const wchar_t* action;
    int result;
    std::vector<std::wstring> ran;  // episode hooks of the commands' runs, in order
  };
  const std::vector<Case> cases = {
      {L"ret0", 0, {L"ep:cmd", L"ep:ret0"}},
      {L"blockRet0", 0, {L"ep:blk"}},
      {L"blockRetMinus1", 1, {L"ep:blk", L"ep:plain", L"ep:blockRetMinus1"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mEpisod.RunAction(c.action, 0, nullptr, -1), c.result) << c.action;
    Names episod;
    for (const std::wstring& h : TakeHooks()) {
      // Each command is an episode action that also reaches the region and both levels, so their
      // records are dropped here. rfind with position 0 matches at the start of the string and
      // nowhere else.
      if (h.rfind(L"ep:", 0) == 0) episod.push_back(h);
    }
    EXPECT_EQ(episod, c.ran) << c.action;
  }
}

// Ref 3 goes to 2, then 1, each time answering 1 with no work done. The third run finds Ref at 1,
// does the full work and leaves it at 1, so later runs would work as well.
TEST_F(EpisodRunnerTest, RefAboveOneCountsDownAnsweringOneWithoutTheScenes) {
  Actions("<Action Name=\"x\" Ref=\"3\"><Run Type=\"Action\" par1=\"cmd\"/></Action>");
  // A query run never counts.
  EXPECT_EQ(mEpisod.RunAction(L"x", 1, nullptr, -1), 1);
  EXPECT_EQ(Episod(L"x")->Ref, 3);
  for (int expectedRef : {2, 1}) {
    EXPECT_EQ(mEpisod.RunAction(L"x", 0, nullptr, -1), 1);
    EXPECT_EQ(Episod(L"x")->Ref, expectedRef);
    EXPECT_TRUE(TakeHooks().empty()) << "neither the scenes nor the commands run while counting";
  }
  EXPECT_EQ(mEpisod.RunAction(L"x", 0, nullptr, -1), 1);
  EXPECT_EQ(Episod(L"x")->Ref, 1);
  const Names hooks = TakeHooks();
  // The command's hook is searched for rather than compared by position, because cmd leaves
  // records from the region and levels around it. The action's own hook must still be the last
  // one.
  EXPECT_NE(std::find(hooks.begin(), hooks.end(), L"ep:cmd"), hooks.end());
  EXPECT_EQ(hooks.back(), L"ep:x");
}

// The block asks for a Ref of 2, which is the value before this run counts it down, so early runs.
// The run is still a counting one: Ref drops to 1, and the last hook is ep:early because neither
// cmd nor the action's own hook follows.
TEST_F(EpisodRunnerTest, RefBlockRunsWhileCounting) {
  Actions(
      "<Action Name=\"x\" Ref=\"2\"><if><RefQual par_i1=\"2\"/><Actions><Run Type=\"Action\" par1=\"early\"/>"
      "</Actions></if><Run Type=\"Action\" par1=\"cmd\"/></Action>");
  EXPECT_EQ(mEpisod.RunAction(L"x", 0, nullptr, -1), 1);
  const Names hooks = TakeHooks();
  EXPECT_EQ(hooks.back(), L"ep:early");
  EXPECT_EQ(Episod(L"x")->Ref, 1);
}

// A failed query leaves no trace of cmd. Ret 0 fails it after the hook was asked, while the met
// block with Ret 0 fails it before, which is why block0 expects no hooks at all. An action the
// episode lacks passes on its hook's word and is then run, leaving two records.
TEST_F(EpisodRunnerTest, RunActionEAsksItselfFirstAndNeverTheScenes) {
  Actions(
      "<Action Name=\"ok\"><Run Type=\"Action\" par1=\"cmd\"/></Action>"
      "<Action Name=\"ret0\" Ret=\"0\"><Run Type=\"Action\" par1=\"cmd\"/></Action>"
      "<Action Name=\"block0\"><if Ret=\"0\"><RefQual par_i1=\"1\"/><Actions><Run Type=\"Action\" par1=\"blk\"/>"
      "</Actions></if></Action>"
      "<Action Name=\"hookRefuses\"><Run Type=\"Action\" par1=\"cmd\"/></Action>");
  mEpisod.mRefuse.insert(L"hookRefuses");
  struct Case {
    const wchar_t* action;
    int result;
    Names hooks;
  };
  const std::vector<Case> cases = {
      // The query asks the hook in mode 1, then the run does the work.
      {L"ok", 1, {L"ep:ok@1", L"ep:cmd", L"ep:ok"}},
      {L"ret0", 0, {L"ep:ret0@1"}},
      {L"block0", 0, {}},
      {L"hookRefuses", 0, {L"ep:hookRefuses@1"}},
      {L"absent", 1, {L"ep:absent@1", L"ep:absent"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mEpisod.RunActionE(c.action, 0, nullptr, -1), c.result) << c.action;
    Names hooks = TakeHooks();
    // The command's own episode action reaches the scenes as usual: only the episode's
    // hooks are compared.
    Names kept;
    for (const std::wstring& h : hooks) {
      if (h.rfind(L"ep:", 0) == 0) kept.push_back(h);
    }
    EXPECT_EQ(kept, c.hooks) << c.action;
    // Scene records of cmd are allowed here; what must be missing is the first level's record of
    // the action that was asked for.
    for (const std::wstring& h : hooks) EXPECT_NE(h, L"a:" + std::wstring(c.action)) << "scene asked";
  }
}

// The ActionE command queries failing first, and its Ret 0 stops the run before any command. The
// search for cmd covers the region, the levels and the episode in every mode.
TEST_F(EpisodRunnerTest, RunCommandOnTypeActionERunsNothingForAnActionThatWouldFail) {
  Actions(
      "<Action Name=\"caller\"><Run Type=\"ActionE\" par1=\"failing\"/></Action>"
      "<Action Name=\"failing\" Ret=\"0\"><Run Type=\"Action\" par1=\"cmd\"/></Action>");
  mEpisod.RunAction(L"caller", 0, nullptr, -1);
  for (const std::wstring& h : TakeHooks()) EXPECT_EQ(h.find(L"cmd"), std::wstring::npos) << "ran " << Narrow(h);
}

// With a command to look for, a mode 1 run answers whether a match exists. An unknown action
// therefore gives 0 here, while a plain run of one gives 1.
TEST_F(EpisodRunnerTest, QueryRunAsksWhetherAnySceneHoldsAMatchingCommand) {
  SActionCommand query = Command("<Run Type=\"Sound\" par1=\"ding\"/>");
  const int mask = 0x1 | 0x2 | 0x4;
  // Only the second scene holds it: the first scene's "no" does not decide.
  Actions("<Action Name=\"del_find_x\"><Run Type=\"Sound\" par1=\"ding\"/></Action>", L"Back_b.xml");
  EXPECT_EQ(mEpisod.RunAction(L"del_find_x", 1, &query, mask), 1);
  // Nobody holds a matching command.
  EXPECT_EQ(mEpisod.RunAction(L"nothing", 1, &query, mask), 0);
  // The episode's own commands answer when no scene does.
  Actions("<Action Name=\"own\"><Run Type=\"Sound\" par1=\"ding\"/></Action><Action Name=\"other\">"
          "<Run Type=\"Sound\" par1=\"dong\"/></Action>");
  EXPECT_EQ(mEpisod.RunAction(L"own", 1, &query, mask), 1);
  // The command has the same Type as the query but par1 is dong instead of ding, so a matching
  // Type is not enough.
  EXPECT_EQ(mEpisod.RunAction(L"other", 1, &query, mask), 0);
  // A query runs nothing.
  for (const std::wstring& h : TakeHooks()) EXPECT_NE(h.find(L"@1"), std::wstring::npos) << Narrow(h);
}

// The refusal hits the inner run and not the outer one, which still answers 1. The stack has to be
// empty afterwards in each case.
TEST_F(EpisodRunnerTest, ActionThatRunsItselfIsRefusedWithAMessageUnlessSilent) {
  Actions("<Action Name=\"loop\"><Run Type=\"Action\" par1=\"loop\"/></Action>");
  EXPECT_EQ(mEpisod.RunAction(L"loop", 0, nullptr, -1), 1);
  EXPECT_EQ(Count("Recursive action. EpisodName = e_test ActionName = loop"), 1);
  EXPECT_EQ(mEpisod.RunAction(L"loop", 2, nullptr, -1), 1);
  // The count covers the whole log, so staying at 1 shows that the mode 2 run added no second
  // message.
  EXPECT_EQ(Count("Recursive action. EpisodName = e_test ActionName = loop"), 1);
  EXPECT_TRUE(mEpisod.GetActionStack().empty());

  // The same through RunActionE: its query of itself passes, the run inside is refused.
  Actions("<Action Name=\"loopE\"><Run Type=\"ActionE\" par1=\"loopE\"/><Run Type=\"Action\" par1=\"tick\"/>"
          "</Action>");
  EXPECT_EQ(mEpisod.RunActionE(L"loopE", 0, nullptr, -1), 1);
  EXPECT_EQ(Count("Recursive action. EpisodName = e_test ActionName = loopE"), 1);
  const Names hooks = TakeHooks();
  EXPECT_EQ(std::count(hooks.begin(), hooks.end(), L"ep:tick"), 1) << "the action ran once";
  EXPECT_TRUE(mEpisod.GetActionStack().empty());
}

TEST_F(EpisodRunnerTest, ActionsCallingEachOtherAcrossEpisodAndSceneEnd) {
  // The scene's x runs the episode's x, which reaches the scene again.
  Actions("<Action Name=\"x\"><Run Type=\"Action\" par1=\"y\"/></Action>"
          "<Action Name=\"y\"><Run Type=\"Action\" par1=\"x\"/></Action>");
  Actions("<Action Name=\"x\"><Run Type=\"Action\" par1=\"x\" par2=\"\"/></Action>", L"Back_a.xml");
  // The result is left unchecked: what matters is that the call returns, that the stack is unwound
  // and that at least one refusal was logged.
  mEpisod.RunAction(L"x", 0, nullptr, -1);
  EXPECT_TRUE(mEpisod.GetActionStack().empty());
  EXPECT_GE(Count("Recursive action."), 1);
}

TEST_F(EpisodRunnerTest, RunBackActionAddressesASceneOrRegion) {
  Actions("<Action Name=\"x\"><Run Type=\"Action\" par1=\"inner\"/></Action>", L"Back_b.xml");
  // The scene's file name is matched without regard to case. Its own x runs inner through the
  // whole episode before the scene's hook b:x.
  EXPECT_EQ(mEpisod.RunBackAction(L"back_B.XML", L"", L"x", 0, nullptr, -1), 1);
  EXPECT_EQ(TakeHooks(), (Names{L"r:inner", L"a:inner", L"b:inner", L"ep:inner", L"b:x"}));
  EXPECT_EQ(mEpisod.RunBackAction(L"Back_a.xml", L"Back_a_reg_1.xml", L"z", 0, nullptr, -1), 1);
  EXPECT_EQ(TakeHooks(), (Names{L"r:z"}));
  // With both names empty the call addresses the episode, so the run covers the region, both
  // levels and the episode's hook.
  EXPECT_EQ(mEpisod.RunBackAction(L"", L"", L"z", 0, nullptr, -1), 1);
  EXPECT_EQ(TakeHooks(), (Names{L"r:z", L"a:z", L"b:z", L"ep:z"}));
  // RunBackActionE runs the scene's own action, without its regions.
  EXPECT_EQ(mEpisod.RunBackActionE(L"Back_a.xml", L"", L"z", 0, nullptr, -1), 1);
  EXPECT_EQ(TakeHooks(), (Names{L"a:z"}));
}

TEST_F(EpisodRunnerTest, CurrentBackActionAndHasAction) {
  // With no current scene the call answers 1 and reaches nobody. Once b is current, its refusal
  // becomes the result, and no other scene or episode hook is involved.
  EXPECT_EQ(mEpisod.RunCurrentBackAction(L"z", 0, nullptr, -1), 1);
  EXPECT_TRUE(TakeHooks().empty());
  mEpisod.SetCurrentBack(mB.get());
  mB->mRefuse.insert(L"z");
  EXPECT_EQ(mEpisod.RunCurrentBackAction(L"z", 0, nullptr, -1), 0);
  EXPECT_EQ(TakeHooks(), (Names{L"b:z"}));
  mEpisod.SetCurrentBack(nullptr);

  // The lookup covers regions inside levels as well as the episode's own list. The action has Ret
  // 0, so being held is what counts and not what a run would answer.
  EXPECT_FALSE(mEpisod.HasAction(L"h"));
  Actions("<Action Name=\"h\" Ret=\"0\"/>", L"Back_a.xml", L"Back_a_reg_1.xml");
  EXPECT_TRUE(mEpisod.HasAction(L"h"));
  Actions("<Action Name=\"e\" Ret=\"0\"/>");
  EXPECT_TRUE(mEpisod.HasAction(L"e"));
}

// Both spellings answer 1, so the result cannot tell them apart. The map flag can: the action name
// is compared with case, and a_openmap leaves it at 0.
TEST_F(EpisodRunnerTest, OpenMapActionMakesTheMapAvailableWithoutData) {
  CBaseEpisod plain;
  EXPECT_EQ(plain.RunAction(L"a_openmap", 0, nullptr, -1), 1);
  EXPECT_EQ(gCurrentUser.mMapAvailable, 0);
  EXPECT_EQ(plain.RunAction(L"a_OpenMap", 0, nullptr, -1), 1);
  EXPECT_EQ(gCurrentUser.mMapAvailable, 1);
}

}  // namespace
}  // namespace episodactionstest

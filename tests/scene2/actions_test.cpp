// The action runner, the interpreter's verbs, delayed commands, glints and alpha fades.
#include "Game.h"
#include "qvrgame/ParticleSystem.h"
#include "Scene2Fixture.h"

namespace scene2test {
namespace {

using Actions = Scene2Fixture;

// An empty condition list makes a block that applies at once; the tests use Absent() for one that
// does not.
SActionIf Block(std::vector<SActionCondition> conditions, std::vector<SActionCommand> commands, int ret) {
  SActionIf b;
  b.conditions = std::move(conditions);
  b.commands = std::move(commands);
  b.Ret = ret;
  return b;
}

SActionCondition Absent() {  // "Visible" on an object the scene does not hold: fails
  SActionCondition c;
  c.verb = 0;
  c.type = 1;
  c.par1 = L"Nope";
  return c;
}

// Modes 1 and 4 leave Ref at 3. The mode 0 runs then go 3 to 2 and 2 to 1, both answering 0 with A
// still visible; the third executes the commands and leaves Ref at 1.
TEST_F(Actions, RefCountsDownOnlyInRunsThatExecute) {
  SActionInfo a;
  a.Name = L"act";
  a.Ref = 3;
  a.commands = {Cmd(0, kTypeObj, L"A", 0)};  // hide A
  mBack->mActions[L"act"] = a;
  EXPECT_EQ(mBack->RunOwnAction(L"act", 1, nullptr, -1), 0);
  EXPECT_EQ(mBack->RunOwnAction(L"act", 4, nullptr, -1), 0);
  EXPECT_EQ(mBack->mActions[L"act"].Ref, 3);
  EXPECT_EQ(mBack->RunOwnAction(L"act", 0, nullptr, -1), 0);
  EXPECT_EQ(mBack->RunOwnAction(L"act", 0, nullptr, -1), 0);
  EXPECT_EQ(mBack->Objects()[0].mVisible, 1);
  EXPECT_EQ(mBack->RunOwnAction(L"act", 0, nullptr, -1), 1);
  EXPECT_EQ(mBack->Objects()[0].mVisible, 0);
  EXPECT_EQ(mBack->mActions[L"act"].Ref, 1);
}

// Sixteen blocks fail, so the block at index 16 runs. Names count from 1 and stop at 15: index 0
// gives act_if1, index 14 gives act_if15, and later ones share that last name. The command inside
// asks for act_if15, and the single log line shows that this was the name in use.
TEST_F(Actions, VariantsPastTheFifteenthRunUnderIf15) {
  SActionInfo a;
  a.Name = L"act";
  for (int k = 0; k < 16; ++k) a.ifs.push_back(Block({Absent()}, {}, 1));
  // The seventeenth applies; it runs its own name, which is on the stack: refused.
  a.ifs.push_back(Block({}, {Cmd(4, kTypeActionE, L"act_if15")}, 1));
  mBack->mActions[L"act"] = a;
  EXPECT_EQ(CBaseBack::IfBlockName(L"act", 0), L"act_if1");
  EXPECT_EQ(CBaseBack::IfBlockName(L"act", 14), L"act_if15");
  EXPECT_EQ(mBack->RunOwnAction(L"act", 0, nullptr, -1), 1);
  EXPECT_EQ(Count("ActionName = act_if15"), 1);
}

// The inner run is refused and logged, while the outer one still answers 1. The second run, in
// mode 2, meets the same refusal but adds no line, so the count stays at 1.
TEST_F(Actions, RecursionGuardLogsOnceAndSilentModesStayQuiet) {
  SActionInfo a;
  a.Name = L"loop";
  a.commands = {Cmd(4, kTypeActionE, L"loop")};
  mBack->mActions[L"loop"] = a;
  EXPECT_EQ(mBack->RunOwnAction(L"loop", 0, nullptr, -1), 1);
  EXPECT_EQ(Count("Recursive action"), 1);
  mBack->RunOwnAction(L"loop", 2, nullptr, -1);
  EXPECT_EQ(Count("Recursive action"), 1);
}

// A is hidden by the block and B by the plain list, so both being hidden proves that the block did
// not end the run.
TEST_F(Actions, BlockWithRetMinusOneFallsThroughToPlainCommands) {
  SActionInfo a;
  a.Name = L"act";
  a.ifs = {Block({}, {Cmd(0, kTypeObj, L"A", 0)}, -1)};
  a.commands = {Cmd(0, kTypeObj, L"B", 0)};
  mBack->mActions[L"act"] = a;
  EXPECT_EQ(mBack->RunOwnAction(L"act", 0, nullptr, -1), 1);
  EXPECT_EQ(mBack->Objects()[0].mVisible, 0);
  EXPECT_EQ(mBack->Objects()[1].mVisible, 0);
}

// With 0x3 the query's empty par1 does not stop a match against the command's "Back_r", while a
// different type does. For a missing action the modes differ: 1 answers 0 and 4 answers 1.
TEST_F(Actions, QueryWithCommandMatches) {
  SActionInfo a;
  a.Name = L"act";
  a.commands = {Cmd(4, 15, L"Back_r")};
  mBack->mActions[L"act"] = a;
  SActionCommand q = Cmd(4, 15);
  EXPECT_EQ(mBack->RunOwnAction(L"act", 1, &q, 0x3), 1);
  q.type = 7;
  EXPECT_EQ(mBack->RunOwnAction(L"act", 1, &q, 0x3), 0);
  EXPECT_EQ(mBack->RunOwnAction(L"missing", 1, &q, 0x3), 0);
  EXPECT_EQ(mBack->RunOwnAction(L"missing", 4, nullptr, -1), 1);
}

// The commands run one after another on one scene and one gCurrentUser, so their order matters:
// the pause must be queued before "end2" can be seen to clear it.
TEST_F(Actions, InterpreterVerbs) {
  SActionCommand c;
  c = Cmd(0, kTypeObjTri, L"TB", 1);
  mBack->ExecuteActionStep(c, 0, 1);
  EXPECT_EQ(mBack->Objects()[1].mPickable, 1);
  c = Cmd(6, kTypeObj, L"C", 0);
  mBack->ExecuteActionStep(c, 0, 1);
  EXPECT_EQ(mBack->Objects()[2].mUpdate, 0);
  c = Cmd(11, kTypeObj, L"D", 1);
  mBack->ExecuteActionStep(c, 0, 1);
  EXPECT_EQ(mBack->Objects()[3].mRenderType, 2);
  // The top-render flag is kept per entry besides the render type; the getter returns false
  // through its result and the value through its second argument.
  int saved = 0;
  EXPECT_TRUE(mBack->GetSavedObjectTopRender(3, saved));
  EXPECT_EQ(saved, 1);
  // Diary pages: a new page flashes, a known one does not, "clear" resets the page number.
  for (const wchar_t* p : {L"p1", L"p2", L"p1"}) {
    c = Cmd(1, kTypePage, p);
    mBack->ExecuteActionStep(c, 0, 1);
  }
  EXPECT_EQ(gCurrentUser.mDnevnikPages.size(), 2u);
  EXPECT_EQ(gCurrentUser.mDnevnikCurrentPage, 2);
  EXPECT_EQ(mPanel.mFlashes.size(), 2u);
  c = Cmd(1, kTypePage, L"clear");
  mBack->ExecuteActionStep(c, 0, 1);
  EXPECT_TRUE(gCurrentUser.mDnevnikPages.empty());
  EXPECT_EQ(gCurrentUser.mDnevnikCurrentPage, 0);
  c = Cmd(1, kTypeMapLevel, L"moor");
  mBack->ExecuteActionStep(c, 0, 1);
  mBack->ExecuteActionStep(c, 0, 1);
  // The command ran twice, yet the level is listed once.
  EXPECT_EQ(gCurrentUser.mMapLevels, std::vector<std::wstring>{L"moor"});
  c = Cmd(3, kTypeMapLevel, L"moor");
  mBack->ExecuteActionStep(c, 0, 1);
  EXPECT_TRUE(gCurrentUser.mMapLevels.empty());
  c = Cmd(5, kTypeSetPredmet, L"key");
  mBack->ExecuteActionStep(c, 0, 1);
  EXPECT_EQ(mPanel.mHeld, L"key");
  // Set to a value other than 0 first, so that the zero below can only come from the command.
  gCurrentUser.mSkipTimer = 5.0f;
  c = Cmd(8, kTypeMiniGame);
  mBack->ExecuteActionStep(c, 0, 1);
  EXPECT_EQ(gCurrentUser.mSkipTimer, 0.0f);
  c = Cmd(4, kTypePause, L"after", 1500);
  mBack->ExecuteActionStep(c, 0, 1);
  ASSERT_EQ(mBack->DelayedActions().size(), 1u);
  // The pause length is given in milliseconds: 1500 becomes a delay of 1.5 s.
  EXPECT_FLOAT_EQ(mBack->DelayedActions()[0].mDelay, 1.5f);
  EXPECT_EQ(mBack->WaitQueue(), std::vector<int>{3});
  // "CameraMove end2" empties the wait queue and its count together.
  c = Cmd(4, kTypeCameraMove, L"end2");
  mBack->ExecuteActionStep(c, 0, 1);
  EXPECT_TRUE(mBack->WaitQueue().empty());
  EXPECT_EQ(mBack->GetPendingWaits(), 0);
  gRequestedState = 5;
  c = Cmd(4, kTypeBackMainMenu);
  mBack->ExecuteActionStep(c, 0, 1);
  EXPECT_EQ(gRequestedState, 0);
  // Query and region probe run nothing.
  c = Cmd(0, kTypeObj, L"E", 0);
  mBack->ExecuteActionStep(c, 1, 1);
  mBack->ExecuteActionStep(c, 4, 1);
  EXPECT_EQ(mBack->Objects()[4].mVisible, 1);
}

// Four setters each log one line with the unknown name, hence the count of 4, and none of them
// adds an entry.
TEST_F(Actions, UnknownNamesInVerbSettersAreLoggedAndIgnored) {
  const auto before = mBack->Objects();
  mBack->ApplyTrianglePickable(L"Nope", 1);
  mBack->ApplyObjectUpdate(L"Nope", 0);
  mBack->ApplyObjectRender2D(L"Nope", 1);
  mBack->ApplyObjectTopRender(L"Nope", 1);
  EXPECT_EQ(Count("Nope"), 4);
  EXPECT_EQ(mBack->Objects().size(), before.size());
}

// After 0.12 s, a is 0.03 s late and b 0.01 s, so a hides A and then b shows it. They are queued
// the other way round: running them in queue order would leave A hidden.
TEST_F(Actions, DelayedCommandsRunMostOverdueFirst) {
  SActionCommand a = Cmd(0, kTypeObj, L"A", 0), b = Cmd(0, kTypeObj, L"A", 1);
  a.time = 0.09f;  // 0.03 overdue after 0.12 s
  b.time = 0.11f;  // 0.01 overdue
  mBack->ExecuteActionStep(b, 0, 1);
  mBack->ExecuteActionStep(a, 0, 1);
  EXPECT_EQ(mBack->DelayedCommands().size(), 2u);
  mBack->UpdateDelayedCommands(0.12f);
  EXPECT_TRUE(mBack->IsDelayedCommandQueueEmpty());
  EXPECT_EQ(mBack->Objects()[0].mVisible, 1);  // b ran last
}

// The outer command is due at 0.05 s, and the frame ends at 0.1 s. The delay it starts counts from
// 0.05 s, not from the frame's end, so the hide is due at 0.07 s and runs in the same update.
// Counting from the frame's end would leave B visible until a later frame.
TEST_F(Actions, ChainedDelayLosesNothingToTheFrame) {
  SActionInfo chain;
  chain.Name = L"chain";
  SActionCommand hide = Cmd(0, kTypeObj, L"B", 0);
  hide.time = 0.02f;
  chain.commands = {hide};
  mBack->mActions[L"chain"] = chain;
  SActionCommand run = Cmd(4, kTypeActionE, L"chain");
  run.time = 0.05f;
  mBack->ExecuteActionStep(run, 0, 1);
  mBack->UpdateDelayedCommands(0.1f);  // 0.05 late: the 0.02 delay is already due
  EXPECT_EQ(mBack->Objects()[1].mVisible, 0);
  EXPECT_TRUE(mBack->IsDelayedCommandQueueEmpty());
}

// With a delay of 0.000001 s, a frame of 0.1 s has room for about 100000 repeats, each queuing the
// next. The update has to return with a command still queued instead of working through them.
TEST_F(Actions, SelfRequeuingCommandNeitherHangsNorOverflows) {
  SActionInfo self;
  self.Name = L"again";
  SActionCommand run = Cmd(4, kTypeActionE, L"again");
  run.time = 1e-6f;
  self.commands = {run};
  mBack->mActions[L"again"] = self;
  SActionCommand start = run;
  mBack->ExecuteActionStep(start, 0, 1);
  mBack->UpdateDelayedCommands(0.1f);  // bounded per frame
  EXPECT_FALSE(mBack->IsDelayedCommandQueueEmpty());
  // A flush ends it: its second flushed run is in mode 8 and queues nothing.
  mBack->FlushDelayedCommands();
  EXPECT_TRUE(mBack->IsDelayedCommandQueueEmpty());
}

// A scene whose action "save" flushes the queue as the episode's save does, and notes what
// such a save would find; "leave" empties the run-time lists as a new attach does.
class CSavingBack : public CActionBack {
 public:
  using CActionBack::CActionBack;
  // The special names act before the base class records the call, and the scene state is read only
  // after SkipWaits has returned, as a save would read it.
  int OnAction(const std::wstring& name, int mode) override {
    if (name == L"save") {
      SkipWaits();
      mSavedVisible = {Objects()[1].mVisible, Objects()[2].mVisible};
      mSavedQueue = DelayedCommands().size();
    }
    if (name == L"leave") ResetRunTimeLists();
    return CActionBack::OnAction(name, mode);
  }
  std::vector<int> mSavedVisible;
  // Starts at a value the test never expects, so the 0 checked later shows that the hook ran.
  size_t mSavedQueue = 99;
};

// At 0.1 s the action is 0.09 s late, the hide of B 0.05 s and the hide of C 0.02 s, so the action
// runs first with two commands still to go. A save must run those two before it reads the scene; a
// reset must drop them although the walk has already begun.
TEST_F(Actions, AFlushDuringTheWalkRunsTheRestOfTheFramesCommands) {
  struct Case {
    const char* what;
    const wchar_t* action;
    std::vector<int> visibleAfter;  // B and C once the frame is over
  };
  const Case cases[] = {
      {"a save runs everything due before it is written", L"save", {0, 0}},
      {"a reset drops what was queued, the walk's rest too", L"leave", {1, 1}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Each case gets its own scene, because the save case leaves B and C hidden.
    auto back = std::make_unique<CSavingBack>(mCore.get());
    ASSERT_EQ(back->LoadBack(L"Data/Level/Back_t.xml"), 1);
    back->SetName(L"Back_t.xml");
    back->SetEpisod(&mEpisod);
    SActionInfo a;
    a.Name = k.action;
    // The action has no commands of its own: the map entry lets the runner find it, and the work
    // is done in the OnAction override.
    back->mActions[k.action] = a;
    // Three commands come due in one frame, the flushing one first (the most overdue).
    SActionCommand run = Cmd(4, kTypeActionE, k.action), hideB = Cmd(0, kTypeObj, L"B", 0),
                   hideC = Cmd(0, kTypeObj, L"C", 0);
    run.time = 0.01f;
    hideB.time = 0.05f;
    hideC.time = 0.08f;
    back->ExecuteActionStep(hideC, 0, 1);
    back->ExecuteActionStep(run, 0, 1);
    back->ExecuteActionStep(hideB, 0, 1);
    back->UpdateDelayedCommands(0.1f);
    EXPECT_TRUE(back->IsDelayedCommandQueueEmpty());
    EXPECT_EQ((std::vector<int>{back->Objects()[1].mVisible, back->Objects()[2].mVisible}), k.visibleAfter);
    if (std::wstring(k.action) == L"save") {
      EXPECT_EQ(back->mSavedVisible, k.visibleAfter);
      EXPECT_EQ(back->mSavedQueue, 0u);
    }
    // Nothing is left over to run in a later frame.
    back->UpdateDelayedCommands(1.0f);
    EXPECT_EQ((std::vector<int>{back->Objects()[1].mVisible, back->Objects()[2].mVisible}), k.visibleAfter);
  }
}

// No time passes here: the flush runs the 3 s command at once and throws the 20000 s one away
// without running it, so C stays visible.
TEST_F(Actions, FlushRunsByLeastDelayAndDropsFarOnes) {
  SActionCommand far = Cmd(0, kTypeObj, L"C", 0), near = Cmd(0, kTypeObj, L"D", 0);
  far.time = 20000.0f;
  near.time = 3.0f;
  mBack->ExecuteActionStep(far, 0, 1);
  mBack->ExecuteActionStep(near, 0, 1);
  mBack->FlushDelayedCommands();
  EXPECT_TRUE(mBack->IsDelayedCommandQueueEmpty());
  EXPECT_EQ(mBack->Objects()[3].mVisible, 0);
  EXPECT_EQ(mBack->Objects()[2].mVisible, 1);
  mBack->UpdateDelayedCommands(0.5f);  // empty queue: nothing
}

// Direction 0 is a fade in ("alpha+") and 1 a fade out ("alpha-"). Direction and duration are not
// checked when starts is false.
struct SFadeCase {
  const wchar_t* command;
  bool starts;
  int direction;
  float duration;
};

// A command without a suffix gets 0.7 s and a good number is taken as it is. Zero, negative,
// infinite, not-a-number and malformed suffixes such as "_1_2" start the fade with 1 s, so that no
// fade has a length it could never finish.
TEST_F(Actions, AlphaFadeCommands) {
  const SFadeCase cases[] = {
      {L"alpha+_2.5", true, 0, 2.5f}, {L"alpha1-", true, 1, 0.7f}, {L"alpha-_0", true, 1, 1.0f},
      {L"alpha+_1_2", true, 0, 1.0f}, {L"glow", false, 0, 0.0f},   {L"alpha+_nan", true, 0, 1.0f},
      {L"alpha-_inf", true, 1, 1.0f}, {L"alpha2+_-3", true, 0, 1.0f}, {L"", false, 0, 0.0f},
  };
  for (const SFadeCase& c : cases) {
    SCOPED_TRACE(c.command);
    mBack->ClearAlphaFades();
    mBack->StartAlphaFade(0, c.command);
    ASSERT_EQ(mBack->AlphaFades().size(), c.starts ? 1u : 0u);
    if (!c.starts) continue;
    EXPECT_EQ(mBack->AlphaFades()[0].mDirection, c.direction);
    EXPECT_FLOAT_EQ(mBack->AlphaFades()[0].mDuration, c.duration);
    // 200 steps of 0.05 s make 10 s, well past the longest duration in the table.
    for (int f = 0; f < 200; ++f) mBack->UpdateAlphaFades(0.05f, 1.0f);
    EXPECT_TRUE(mBack->AlphaFades().empty());  // every fade ends
  }
  // A fade-out hides at its end; one on an entry without a render object is harmless.
  mBack->StartAlphaFade(1, L"alpha-");
  mBack->UpdateAlphaFades(2.0f, 1.0f);
  EXPECT_EQ(mBack->Objects()[1].mVisible, 0);
  mBack->StartAlphaFade(5, L"alpha-");
  mBack->UpdateAlphaFades(2.0f, 1.0f);
  // Index 99 is outside the six entries, so no fade is added.
  mBack->StartAlphaFade(99, L"alpha-");
  EXPECT_TRUE(mBack->AlphaFades().empty());
}

// The wait before a glint is random and its upper bound grows with the number of glints, so the
// test draws many waits and checks the extremes.
TEST_F(Actions, GlintWaitBounds) {
  qvrgame::CParticleSystem particles(mCore.get());
  ASSERT_GE(particles.Init(0), 0);
  mBack->SetGlintParticles(&particles);
  for (int e = 0; e < 5; ++e) mBack->Objects()[e].mPickable = 1;
  // Returns the longest wait seen over 300 rounds with n glints. Each round stops the old glints
  // so that new waits are drawn, and the update of 0 s lets no time run off the timers before they
  // are read.
  auto maxWait = [&](int n) {
    float most = 0.0f, least = 100.0f;
    for (int round = 0; round < 300; ++round) {
      for (int e = 0; e < 5; ++e) mBack->StopSelectionGlow(e, 0);
      for (int e = 0; e < n; ++e) mBack->ShowSelectionGlow(e, 1);
      mBack->UpdateSelectionGlows(0.0f);
      for (const SBackGlint& g : mBack->Glints()) {
        most = std::max(most, g.mTimer);
        least = std::min(least, g.mTimer);
      }
    }
    EXPECT_GE(least, 2.0f);
    return most;
  };
  EXPECT_LE(maxWait(1), 5.0f);
  const float three = maxWait(3);
  // For three glints the bound is 2 + 14 * 3 / 7 = 8 s, with a small allowance for float rounding.
  EXPECT_LE(three, 2.0f + 14.0f * 3.0f / 7.0f + 1e-4f);
  EXPECT_GT(three, 2.5f);  // integer division would make every wait 2 s
  // Without a pickable pick mesh no glint is made.
  mBack->StopSelectionGlow(0, 0);
  mBack->Objects()[0].mPickable = 0;
  mBack->ShowSelectionGlow(0, 1);
  for (const SBackGlint& g : mBack->Glints()) EXPECT_NE(g.mEntry, 0);
  // The particle system is a local and dies before TearDown destroys the scene, so the scene has
  // to let go of it here.
  mBack->SetGlintParticles(nullptr);
}

// Key 0 is the item and entry 1 the object drawn for it. The states seen are -1 fading out, 0 dark
// with the record kept, and 1 fading in. Only StopHighlight removes the record, and only after the
// fade has run; the object then gets render type 0 back.
TEST_F(Actions, HighlightFadesInWhileHoveredAndStops) {
  mBack->StartHighlight(0, 1);
  ASSERT_EQ(mBack->Highlights().size(), 1u);
  EXPECT_EQ(mBack->Objects()[1].mRenderType, 1);
  mBack->StartHighlight(0, 1);  // a live key turns to fading out, adds nothing
  EXPECT_EQ(mBack->Highlights().size(), 1u);
  EXPECT_EQ(mBack->Highlights()[0].mState, -1);
  for (int f = 0; f < 200; ++f) mBack->UpdateHighlights(0.05f);
  EXPECT_EQ(mBack->Highlights()[0].mState, 0);
  mBack->HoverHighlight(0);
  mBack->UpdateHighlights(0.1f);
  EXPECT_EQ(mBack->Highlights()[0].mState, 1);
  mBack->StopHighlight(0);
  for (int f = 0; f < 20; ++f) mBack->UpdateHighlights(0.05f);
  EXPECT_TRUE(mBack->Highlights().empty());
  EXPECT_EQ(mBack->Objects()[1].mRenderType, 0);
}

}  // namespace
}  // namespace scene2test

// The episode's condition tests and command executor on the fixture episode, the timed-
// command queue, and commands and conditions that name scenes or regions it does not have.
#include "EpisodActionsFixture.h"
#include "Game.h"
#include "Roliki/BaseRolik.h"

namespace episodactionstest {
namespace {

class EpisodConditionTest : public EpisodActionsFixture {
 protected:
  // Fills the condition directly instead of parsing it, so a test can pass codes and pairs that an
  // action file would not give. Going by the case labels below, a "No" verb is its positive verb
  // plus 4 for the first four (Visible 0, NoVisible 4), while Update and NoUpdate are 10 and 11.
  SActionCondition Cond(int verb, int type, std::wstring p1, std::wstring p2 = L"", std::wstring p3 = L"",
                        int i1 = 0) {
    SActionCondition c;
    c.verb = verb;
    c.type = type;
    c.par1 = std::move(p1);
    c.par2 = std::move(p2);
    c.par3 = std::move(p3);
    c.par_i1 = i1;
    return c;
  }
};

TEST_F(EpisodConditionTest, ConditionTable) {
  // Scene objects: in Back_b, A shown and B hidden, TA pickable and TB not, A updating and
  // B not; in the region, A hidden.
  mB->ApplyObjectVisibleInRegion(L"", L"B", 0, L"", 0);
  // Both flags are set outright, so the rows do not lean on the state a freshly loaded scene
  // happens to have.
  mB->ApplyTrianglePickableInRegion(L"", L"TA", 1);
  mB->ApplyTrianglePickableInRegion(L"", L"TB", 0);
  mB->ApplyObjectUpdateInRegion(L"", L"A", 1);
  mB->ApplyObjectUpdateInRegion(L"", L"B", 0);
  mA->ApplyObjectVisibleInRegion(L"Back_a_reg_1.xml", L"A", 0, L"", 0);
  // Items: simple "find/lamp" open, "find/old" done; complex "push/box" open with 2 pieces.
  SGameProgress& p = gCurrentUser.mGameProgress;
  // The value decides which verb holds: with 1 "lamp" satisfies Visible and Open, with 3 "old"
  // satisfies Delete and fails Visible.
  p.AddValue(L"find", SSadanieSimple{L"lamp", 1, L""});
  p.AddValue(L"find", SSadanieSimple{L"old", 3, L""});
  SSadanieComplex box;
  box.mName = L"box";
  box.mValue = 1;
  // Both pieces are active, so CountRestKus holds for 2 and fails for 1.
  for (int k : {1, 2}) {
    SSadanieKusok piece;
    piece.mNum = k;
    piece.mActive = 1;
    box.mKuski.push_back(piece);
  }
  p.AddComplex(L"push", box);
  // The Exist rows read this counter, while the Cursor rows read the name held by the panel, so
  // "rope" has to be set in both places.
  gCurrentUser.SetCounter(L"rope", 1);
  mPanel.mHeld = L"rope";
  SActionInfo action;
  // RefQual with 2 holds against this value and RefNoQual with 2 fails.
  action.Ref = 2;

  struct Case {
    const char* what;
    SActionCondition c;
    bool holds;
  };
  // The first row spells the scene "back_b.xml" and still finds Back_b.xml, so scene names match
  // without regard to case. Without a scene name no object is found: Visible fails and NoVisible
  // holds. A verb or type the evaluator has no test for counts as holding, so it does not block
  // its action: Open and NoOpen both hold for type 1, though they are opposites.
  const std::vector<Case> cases = {
      {"Visible Obj shown", Cond(0, 1, L"A", L"back_b.xml"), true},
      {"Visible Obj hidden", Cond(0, 1, L"B", L"Back_b.xml"), false},
      {"NoVisible Obj hidden", Cond(4, 1, L"B", L"Back_b.xml"), true},
      {"Visible Obj in region", Cond(0, 1, L"A", L"Back_a.xml", L"Back_a_reg_1.xml"), false},
      {"NoVisible Obj in region", Cond(4, 1, L"A", L"Back_a.xml", L"Back_a_reg_1.xml"), true},
      {"Visible Obj without scene", Cond(0, 1, L"A"), false},
      {"NoVisible Obj without scene", Cond(4, 1, L"A"), true},
      {"Visible ObjTri pickable", Cond(0, 0, L"TA", L"Back_b.xml"), true},
      {"NoVisible ObjTri not pickable", Cond(4, 0, L"TB", L"Back_b.xml"), true},
      {"Visible simple open", Cond(0, 2, L"find", L"lamp"), true},
      {"Visible simple done", Cond(0, 2, L"find", L"old"), false},
      {"Visible complex open", Cond(0, 3, L"push", L"box"), true},
      {"Open simple", Cond(1, 2, L"find", L"lamp"), true},
      {"NoOpen simple absent", Cond(5, 2, L"find", L"never"), true},
      {"Delete simple done", Cond(2, 2, L"find", L"old"), true},
      {"NoDelete simple open", Cond(6, 2, L"find", L"lamp"), true},
      {"Open type outside the row", Cond(1, 1, L"x"), true},
      {"NoOpen type outside the row", Cond(5, 1, L"x"), true},
      {"Exist Predmet", Cond(3, 5, L"rope"), true},
      {"NoExist Predmet", Cond(7, 5, L"rope"), false},
      {"CountRestKus 2", Cond(8, 3, L"push", L"box", L"", 2), true},
      {"CountRestKus 1", Cond(8, 3, L"push", L"box", L"", 1), false},
      {"Cursor holds rope", Cond(9, 5, L"rope"), true},
      {"Cursor empty", Cond(9, 5, L"Empty"), false},
      {"Update Obj updating", Cond(10, 1, L"A", L"Back_b.xml"), true},
      {"NoUpdate Obj not updating", Cond(11, 1, L"B", L"Back_b.xml"), true},
      {"RefQual", Cond(12, 0, L"", L"", L"", 2), true},
      {"RefNoQual", Cond(13, 0, L"", L"", L"", 2), false},
      {"invalid verb", Cond(kInvalidActionCode, 1, L"A"), true},
      {"Visible without type", Cond(0, kInvalidActionCode, L"A"), true},
  };
  for (const Case& c : cases) EXPECT_EQ(mEpisod.EvaluateCondition(c.c, action), c.holds) << c.what;
  // The held name is still "rope", so the row that failed a moment ago now holds because there is
  // no panel to ask.
  gScenePanel = nullptr;
  EXPECT_TRUE(mEpisod.EvaluateCondition(Cond(9, 5, L"Empty"), action)) << "holds without a panel";
}

// A scene or region the episode lacks: its object is not visible, pickable or updating, so
// the positive verbs fail and the "No" verbs hold, in the episode's evaluator and in a
// scene's (which asks the episode); the episode logs each name once.
TEST_F(EpisodConditionTest, ConditionNamingASceneOrRegionTheEpisodLacksHoldsForTheNoVerbsAndIsLogged) {
  SActionInfo action;
  // A whole copy of the player's data, compared at the end: testing a condition must not change
  // it, for instance by creating an entry for the unknown scene.
  const SUserInfo before = gCurrentUser;
  struct Case {
    const char* what;
    SActionCondition c;
    bool holds;
    const char* logged;
  };
  // Six rows share one missing scene, so the count of 1 checked after each of them shows that
  // repeats add no entry. The last row has an existing scene and a missing region, which is logged
  // under its own text.
  const std::vector<Case> cases = {
      {"Visible Obj", Cond(0, 1, L"A", L"Back_zz.xml"), false, "no level Back_zz.xml"},
      {"Visible ObjTri", Cond(0, 0, L"TA", L"Back_zz.xml"), false, "no level Back_zz.xml"},
      {"Update Obj", Cond(10, 1, L"A", L"Back_zz.xml"), false, "no level Back_zz.xml"},
      {"NoVisible Obj", Cond(4, 1, L"A", L"Back_zz.xml"), true, "no level Back_zz.xml"},
      {"NoVisible ObjTri", Cond(4, 0, L"TA", L"Back_zz.xml"), true, "no level Back_zz.xml"},
      {"NoUpdate Obj", Cond(11, 1, L"A", L"Back_zz.xml"), true, "no level Back_zz.xml"},
      {"NoVisible Obj in region", Cond(4, 1, L"A", L"Back_a.xml", L"Back_a_reg_9.xml"), true,
       "no region Back_a_reg_9.xml in level Back_a.xml"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mEpisod.EvaluateCondition(c.c, action), c.holds) << c.what;
    EXPECT_EQ(Count(c.logged), 1) << c.what << " (once a name)\n" << Log();
    // The qualified call runs the version in CBaseBack, whatever a derived scene overrides. It
    // comes after the count, so an extra entry it caused would show in the next row that expects
    // the same text.
    EXPECT_EQ(mA->CBaseBack::EvaluateCondition(c.c, action), c.holds) << c.what << " in a scene";
  }
  EXPECT_TRUE(gCurrentUser == before);
}

class EpisodCommandTest : public EpisodActionsFixture {
 protected:
  // Runs one command in a mode; the episode's recorded calls and the panel's.
  Names Run(const std::string& element, int mode = 0) {
    // The command is parsed before the two lists are cleared, so they hold what the execution
    // itself did.
    SActionCommand c = Command(element);
    mEpisod.mCalls.clear();
    mPanel.mCalls.clear();
    mEpisod.ExecuteCommand(c, mode, 1);
    // The panel's calls are appended after the episode's, so the result does not tell which of the
    // two was called first.
    Names out = mEpisod.mCalls;
    out.insert(out.end(), mPanel.mCalls.begin(), mPanel.mCalls.end());
    return out;
  }
};

TEST_F(EpisodCommandTest, CommandTableForwardsItsParameters) {
  CBaseRolik rolik(mCore.get(), L"intro.xml");
  // The Rolik row needs a cut-scene registered under the name it gives; an unknown name is
  // refused, as a later test checks. The map holds the address of a local object, so it is emptied
  // before the test ends.
  gRoliki[L"Intro"] = &rolik;
  struct Case {
    const char* element;
    int mode;
    Names calls;
  };
  // Some parameters are changed on the way. A par_i1 of 50 arrives as volume 0.5 and 70 as 0.7,
  // and a Sound without par_i1 plays at 1. The Sound's par_i2 asks for a loop with the value 1,
  // while 2 gives 0. The Rolik row passes 1 and 1 and expects 0 and 0. SetPredmet without a name
  // drops the held item instead of selecting one.
  const std::vector<Case> cases = {
      {R"(<Visible Type="Sadanie_simple" par1="find" par2="lamp" par3="camera" par_i1="1" par_i2="1"/>)", 0,
       {L"ApplyItemVisible find lamp 1 camera 1"}},
      {R"(<Visible Type="Sadanie_complex" par1="push" par2="box" par_i1="0"/>)", 0,
       {L"ApplyComplexItemVisible push box 0  0"}},
      {R"(<Open Type="Sadanie_simple" par1="find" par2="lamp" par3="fx" key_tips="tip"/>)", 0,
       {L"OpenSimpleObject find lamp tip fx 0"}},
      {R"(<OpenAlwaysPick Type="Sadanie_simple" par1="find" par2="lamp"/>)", 0, {L"OpenSimpleObject find lamp   1"}},
      {R"(<Open Type="Sadanie_complex" par1="hog" par2="box" key_tips="t"/>)", 0, {L"AddComplexObject hog box t  0"}},
      {R"(<OpenAlwaysPick Type="Sadanie_complex" par1="hog" par2="box"/>)", 0, {L"AddComplexObject hog box   1"}},
      {R"(<Add Type="Predmet" par1="rope" par2="predmet_menu"/>)", 0, {L"AddPredmet rope predmet_menu"}},
      {R"(<Add Type="Music" par1="M1"/>)", 0, {L"AddMusic M1"}},
      {R"(<Add Type="GlobalAmbientSound" par1="G1"/>)", 0, {L"AddGlobalAmbientSound G1"}},
      {R"(<Delete Type="Sadanie_simple" par1="find" par2="lamp"/>)", 0, {L"DeleteSimpleObject find lamp"}},
      {R"(<Delete Type="Sadanie_complex" par1="push" par2="box"/>)", 0, {L"DeleteComplexObject push box"}},
      {R"(<Delete Type="Predmet" par1="rope"/>)", 0, {L"Remove rope"}},
      {R"(<Run Type="MiniGame" par1="mg_known"/>)", 0, {L"StartMiniGame mg_known"}},
      {R"(<Run Type="Rolik" par1="Intro" par_i1="1" par_i2="1"/>)", 0, {L"StartRolik Intro 0 0"}},
      {R"(<Run Type="AmbientSound" par1="wind" par_i1="50" par_f1="2" par_i2="3" par_f2="4" par_f3="5"/>)", 0,
       {L"PlayAmbientSound wind 0.5 2 3 4 5"}},
      {R"(<Run Type="Sound" par1="ding" par_f1="0.5" par_i2="1"/>)", 0, {L"PlaySound ding 1 0.5 1"}},
      {R"(<Run Type="Sound" par1="ding" par_i2="2"/>)", 0, {L"PlaySound ding 1 0 0"}},
      {R"(<Start Type="Musik" par1="m" par_i1="70" par_f1="3"/>)", 0, {L"PlayMusik m 0.7 3 0 0 0"}},
      {R"(<Play Type="Music" par1="tr"/>)", 0, {L"PlayMusic tr 1"}},
      {R"(<Cursor Type="Predmet" par1="clear" par_i1="2"/>)", 0, {L"Drop 2"}},
      {R"(<Cursor Type="Predmet" par1="keep"/>)", 0, {}},
      {R"(<Cursor Type="SetType" par1="hand"/>)", 0, {L"Kind hand"}},
      {R"(<Cursor Type="SetPredmet" par1="rope" par_i1="3"/>)", 0, {L"Select rope"}},
      {R"(<Cursor Type="SetPredmet" par_i1="3"/>)", 0, {L"Drop 0"}},
      {R"(<Update Type="Music" par_f1="0.3" par_f2="2"/>)", 0, {L"SetMusicVolume 0.3 2"}},
      {R"(<Stop Type="AmbientSound" par1="wind" par_f1="1"/>)", 0, {L"StopAmbientSound wind 1"}},
      {R"(<Stop Type="Musik" par1="m" par_f1="2"/>)", 0, {L"StopMusik m 2"}},
      {R"(<Stop Type="Music" par_f1="3"/>)", 0, {L"StopMusic 3 1"}},
      {R"(<SetTextTips Type="Sadanie_simple" par1="find" par2="lamp" key_tips="k"/>)", 0,
       {L"SetSimpleTextTips find lamp k"}},
      {R"(<SetTextTips Type="Sadanie_complex" par1="push" par2="box" key_tips="k"/>)", 0,
       {L"SetComplexTextTips push box k"}},
      {R"(<SetTextTips Type="Sadanie_complex_kusok" par1="push" par2="box" par_i1="2" key_tips="k"/>)", 0,
       {L"SetKusokTextTips push box 2 k"}},
      // Silent modes keep the sound rows quiet; the Music stop still runs.
      {R"(<Run Type="Sound" par1="ding"/>)", 2, {}},
      {R"(<Run Type="AmbientSound" par1="wind"/>)", 8, {}},
      {R"(<Run Type="Musik" par1="m"/>)", 2, {}},
      {R"(<Run Type="Music" par1="tr"/>)", 8, {}},
      {R"(<Stop Type="AmbientSound" par1="wind"/>)", 2, {}},
      {R"(<Stop Type="Musik" par1="m"/>)", 8, {}},
      {R"(<Stop Type="Music" par_f1="1"/>)", 2, {L"StopMusic 1 1"}},
      // A query runs nothing; pairs outside the table do nothing.
      {R"(<Run Type="Sound" par1="ding"/>)", 1, {}},
      {R"(<Close Type="Sadanie_simple" par1="find" par2="lamp"/>)", 0, {}},
      {R"(<Add Type="Sound" par1="ding"/>)", 0, {}},
  };
  // EXPECT lets the remaining rows run after a mismatch, and the message names the element and
  // mode that failed.
  for (const Case& c : cases) EXPECT_EQ(Run(c.element, c.mode), c.calls) << c.element << " mode " << c.mode;
  gRoliki.clear();
}

TEST_F(EpisodCommandTest, ObjectCommandsReachTheNamedSceneOrRegion) {
  // The place of the scene name depends on the command: Visible on an Obj takes it from par3 and
  // the region from par4, while Visible on an ObjTri and Update take the scene from par2.
  Run(R"(<Visible Type="Obj" par1="A" par_i1="0" par3="Back_b.xml"/>)");
  EXPECT_FALSE(mB->IsObjectVisible(L"A"));
  EXPECT_TRUE(mA->IsObjectVisible(L"A"));
  // With a region given, the level that owns it is left alone: B goes out of sight in the region
  // and stays visible in level a.
  Run(R"(<Visible Type="Obj" par1="B" par_i1="0" par3="Back_a.xml" par4="Back_a_reg_1.xml"/>)");
  EXPECT_FALSE(mRegion->IsObjectVisible(L"B"));
  EXPECT_TRUE(mA->IsObjectVisible(L"B"));
  Run(R"(<Visible Type="ObjTri" par1="TB" par_i1="0" par2="Back_b.xml"/>)");
  EXPECT_FALSE(mB->IsTrianglePickable(L"TB"));
  // Switched on and then off again, so at least one of the two commands has to change the flag
  // whatever it was at load.
  Run(R"(<Update Type="Obj" par1="A" par_i1="1" par2="Back_b.xml"/>)");
  EXPECT_TRUE(mB->IsObjectUpdating(L"A"));
  Run(R"(<Update Type="Obj" par1="A" par_i1="0" par2="Back_b.xml"/>)");
  EXPECT_FALSE(mB->IsObjectUpdating(L"A"));
  // The episode's own query agrees with the scene after the first command: in Back_b.xml B is
  // still shown and A is hidden. An empty scene name finds nothing and gives false.
  EXPECT_TRUE(mEpisod.IsObjectVisible(L"Back_b.xml", L"", L"B"));
  EXPECT_FALSE(mEpisod.IsObjectVisible(L"Back_b.xml", L"", L"A"));
  EXPECT_FALSE(mEpisod.IsObjectVisible(L"", L"", L"B"));
}

TEST_F(EpisodCommandTest, EndAndBegCountersOfTheEpisodAndItsScenes) {
  SGameProgress& p = gCurrentUser.mGameProgress;
  // The pointer leads into the live profile, so the counter is read after the command has run.
  struct Case {
    const char* element;
    int* counter;
    int expected;
  };
  SBackTasks& a = p.mBackTasks[L"Back_a.xml"];
  // The rows build on each other. The episode's counter goes from 2 to 1 and then to 0, because
  // End without a name also counts for the episode. End lowers mTasksLeft and Beg mTasksLeft2, and
  // naming a region moves the count to the child entry, which is why the scene rows each go from 3
  // to 2.
  const std::vector<Case> cases = {
      {R"(<Run Type="End" par1="episode"/>)", &p.mEnd, 1},
      {R"(<Run Type="End"/>)", &p.mEnd, 0},
      {R"(<Run Type="End" par1="Back_a.xml"/>)", &a.mTasksLeft, 2},
      {R"(<Run Type="End" par1="Back_a.xml" par2="Back_a_reg_1.xml"/>)", &a.mChildTasksLeft[L"Back_a_reg_1.xml"], 2},
      {R"(<Run Type="Beg" par1="Back_a.xml"/>)", &a.mTasksLeft2, 2},
      {R"(<Run Type="Beg" par1="Back_a.xml" par2="Back_a_reg_1.xml"/>)", &a.mChildTasksLeft2[L"Back_a_reg_1.xml"], 2},
  };
  for (const Case& c : cases) {
    Run(c.element);
    EXPECT_EQ(*c.counter, c.expected) << c.element;
  }
  // Beg without a scene lowers nothing.
  const SGameProgress before = p;
  // Unlike End, which falls back to the episode, Beg has no counter to lower when no scene is
  // named.
  Run(R"(<Run Type="Beg"/>)");
  EXPECT_TRUE(p == before);
}

TEST_F(EpisodCommandTest, OpenLevelSwitchesToTheNamedScene) {
  // The action sits in the block of the target scene, and its command reaches the episode's hook
  // as "ep:amb", which shows that the switch ran it.
  Actions("<Action Name=\"a_global_ambient\"><Run Type=\"Action\" par1=\"amb\"/></Action>", L"Back_b.xml");
  // The name is given in lower case, yet the profile ends up with the scene's own spelling,
  // Back_b.xml.
  Run(R"(<Open Type="Level" par1="back_b.xml" par2="hog"/>)");
  EXPECT_EQ(mEpisod.GetNextBack(), mB.get());
  // With no scene on screen there is nothing to fade out, so the switch goes straight to the
  // fade-in.
  EXPECT_EQ(mEpisod.GetRequestedMode(), kEpisodFadeIn);
  EXPECT_EQ(mEpisod.GetSavedMode(), kEpisodFadeIn);
  EXPECT_EQ(mEpisod.GetBackHog(), 1);
  EXPECT_EQ(gCurrentUser.mGameProgress.mBackName, L"Back_b.xml");
  EXPECT_EQ(gCurrentUser.mGameProgress.mBackHog, 1);
  // The switch drops the cursor's item in mode 0 even though nothing is held here.
  EXPECT_EQ(mPanel.mCalls, (Names{L"Drop 0"}));
  const Names hooks = TakeHooks();
  EXPECT_NE(std::find(hooks.begin(), hooks.end(), L"ep:amb"), hooks.end()) << "the scene's a_global_ambient ran";

  // From a scene on screen the switch leaves it first; "HOG" is no hog entry.
  mEpisod.SetCurrentBack(mA.get());
  Run(R"(<Open Type="Level" par1="Back_a.xml" par2="HOG"/>)");
  // The fade-out comes first because level a is on screen, even though the target is that same
  // level.
  EXPECT_EQ(mEpisod.GetRequestedMode(), kEpisodFadeOut);
  EXPECT_EQ(mEpisod.GetBackHog(), 0);
  EXPECT_EQ(gCurrentUser.mGameProgress.mBackHog, 0);
  // The episode lets go of the level before TearDown destroys it.
  mEpisod.SetCurrentBack(nullptr);
}

TEST_F(EpisodCommandTest, PanelRowsAreSkippedWithoutAPanel) {
  gScenePanel = nullptr;
  for (const char* element : {R"(<Delete Type="Predmet" par1="rope"/>)", R"(<Cursor Type="Predmet" par1="Clear"/>)",
                              R"(<Cursor Type="SetType" par1="hand"/>)", R"(<Cursor Type="SetPredmet" par1="rope"/>)",
                              R"(<Cursor Type="SetPredmet"/>)"}) {
    // Parsed before the snapshot, so the comparison covers the execution alone.
    SActionCommand c = Command(element);
    const SUserInfo before = gCurrentUser;
    // The result is 1, as for a command that was carried out: a missing panel is not a refusal,
    // whereas a missing scene gives 0.
    EXPECT_EQ(mEpisod.ExecuteCommand(c, 0, 1), 1) << element;
    EXPECT_TRUE(gCurrentUser == before) << element;
  }
  EXPECT_TRUE(mPanel.mCalls.empty());
  // A switch still happens; only the panel's part of it is left out.
  SActionCommand open = Command(R"(<Open Type="Level" par1="Back_b.xml"/>)");
  EXPECT_EQ(mEpisod.ExecuteCommand(open, 0, 1), 1);
  // The scene and the fade-in are requested just as with a panel; the drop of the held item is
  // what falls away.
  EXPECT_EQ(mEpisod.GetNextBack(), mB.get());
  EXPECT_EQ(mEpisod.GetRequestedMode(), kEpisodFadeIn);
  EXPECT_TRUE(mPanel.mCalls.empty());
}

TEST_F(EpisodCommandTest, BackMainMenuRequestsTheMainMenu) {
  // The requested state is a global that outlives the test, so it is put back at the end. It is
  // first set to play, so that the main menu can only come from the command.
  const int saved = gRequestedState;
  gRequestedState = kStatePlay;
  Run(R"(<Run Type="BackMainMenu"/>)");
  EXPECT_EQ(gRequestedState, kStateMainMenu);
  gRequestedState = saved;
}

TEST_F(EpisodCommandTest, CommandsNamingWhatTheEpisodLacksAreRefusedLoggedAndTouchNothing) {
  // The episode is put in play on level a, so a switch made by mistake would show in the requested
  // mode or the next scene checked at the end.
  mEpisod.SetCurrentBack(mA.get());
  mEpisod.SetRequestedMode(kEpisodPlay);
  mEpisod.SetMode(kEpisodPlay);
  struct Case {
    const char* element;
    const char* logged;
  };
  // Most rows use a scene name of their own, since a missing name is logged once and a shared one
  // would hide a row that logs nothing. The text to look for is part of the entry, so the rows can
  // leave out what comes before it.
  const std::vector<Case> cases = {
      {R"(<Visible Type="Obj" par1="A" par3="Back_zz.xml"/>)", "Visible: no level Back_zz.xml"},
      {R"(<Visible Type="Obj" par1="A" par3="Back_a.xml" par4="Back_a_reg_9.xml"/>)",
       "no region Back_a_reg_9.xml in level Back_a.xml"},
      {R"(<Visible Type="ObjTri" par1="TA" par2="Back_z1.xml"/>)", "no level Back_z1.xml"},
      {R"(<Update Type="Obj" par1="A" par2="Back_z2.xml"/>)", "no level Back_z2.xml"},
      {R"(<Render2D Type="Obj" par1="A" par2="Back_z3.xml"/>)", "no level Back_z3.xml"},
      {R"(<TopRender Type="Obj" par1="A" par2="Back_z4.xml"/>)", "no level Back_z4.xml"},
      {R"(<VisibleMask Type="Obj" par1="A" par3="Back_z5.xml"/>)", "no level Back_z5.xml"},
      {R"(<VisibleMask Type="ObjTri" par1="T" par2="Back_z6.xml"/>)", "no level Back_z6.xml"},
      {R"(<Run Type="End" par1="Back_z7.xml" par2="x"/>)", "no level Back_z7.xml"},
      {R"(<Run Type="Beg" par1="Back_z8.xml"/>)", "no level Back_z8.xml"},
      {R"(<Run Type="Action" par1="x" par2="Back_z9.xml"/>)", "no level Back_z9.xml"},
      {R"(<Run Type="ActionE" par1="x" par2="Back_a.xml" par3="Back_a_reg_8.xml"/>)",
       "no region Back_a_reg_8.xml in level Back_a.xml"},
      {R"(<Open Type="Level" par1="Back_nowhere.xml"/>)", "Open Level: no level Back_nowhere.xml in episod e_test"},
      {R"(<Run Type="MiniGame" par1="mg_unknown"/>)", "Find mini game mg_unknown"},
      {R"(<Run Type="Rolik" par1="no_such_rolik"/>)", "no cut-scene no_such_rolik"},
  };
  for (const Case& c : cases) {
    // Taken before Command, so the equality also relies on that helper removing its action again.
    const SUserInfo before = gCurrentUser;
    SActionCommand command = Command(c.element);
    mEpisod.mCalls.clear();
    // 0 tells the caller that the command was refused.
    EXPECT_EQ(mEpisod.ExecuteCommand(command, 0, 1), 0) << c.element;
    EXPECT_EQ(Count(c.logged), 1) << c.element << "\n" << Log();
    EXPECT_TRUE(gCurrentUser == before) << c.element;
  }
  // The episode and its scenes write to the same list, so one empty list speaks for all of them.
  EXPECT_TRUE(TakeHooks().empty()) << "no scene ran anything";
  EXPECT_EQ(mEpisod.GetRequestedMode(), kEpisodPlay) << "the player stays in the scene";
  EXPECT_EQ(mEpisod.GetNextBack(), nullptr);
  // Hover queries repeat: one entry per missing place.
  SActionCommand again = Command(R"(<Visible Type="Obj" par1="A" par3="Back_zz.xml"/>)");
  // The first row already logged this name, so the count must still be 1 after another run.
  mEpisod.ExecuteCommand(again, 0, 1);
  EXPECT_EQ(Count("no level Back_zz.xml"), 1);
  mEpisod.SetCurrentBack(nullptr);
  mEpisod.SetMode(kEpisodNone);
}

class EpisodTimedCommandTest : public EpisodActionsFixture {};

TEST_F(EpisodTimedCommandTest, DelayedCommandsWaitInTheEpisodQueue) {
  // The commands are written out of time order on purpose of the check: "now" stands between two
  // delayed ones and must not wait for "late".
  Actions(
      "<Action Name=\"x\"><Run Type=\"Action\" par1=\"late\" time=\"0.5\"/><Run Type=\"Action\" par1=\"now\"/>"
      "<Run Type=\"Action\" par1=\"later\" time=\"0.7\"/></Action>");
  mEpisod.RunAction(L"x", 0, nullptr, -1);
  const Names first = TakeHooks();
  EXPECT_EQ(std::count(first.begin(), first.end(), L"ep:now"), 1);
  EXPECT_EQ(std::count(first.begin(), first.end(), L"ep:late"), 0);
  ASSERT_EQ(mEpisod.TimedCommands().size(), 2u);
  // 0.4 s is short of both delays, which leaves 0.1 s for "late" and 0.3 s for "later".
  mEpisod.UpdateTimedCommands(0.4f);
  EXPECT_TRUE(TakeHooks().empty());
  // Both come due in one frame: the more overdue runs first.
  mEpisod.UpdateTimedCommands(0.4f);
  // After 0.8 s in total "late" is 0.3 s overdue and "later" 0.1 s, hence the expected order. The
  // filter keeps the episode's hooks and passes over those of the scenes.
  Names due;
  for (const std::wstring& h : TakeHooks()) {
    if (h.rfind(L"ep:", 0) == 0) due.push_back(h);
  }
  EXPECT_EQ(due, (Names{L"ep:late", L"ep:later"}));
  EXPECT_TRUE(mEpisod.TimedCommands().empty());
  // A further second shows that a command leaves the queue when it runs and does not come due
  // again.
  mEpisod.UpdateTimedCommands(1.0f);
  EXPECT_TRUE(TakeHooks().empty());
}

TEST_F(EpisodTimedCommandTest, ASaveByOneDueCommandRunsTheRestOfTheFramesCommands) {
  // After 1 s "save" is 0.5 s overdue and "after" 0.4 s, so "save" runs first and its flush meets
  // "after" still unrun. "later" has 4 s to go and runs through the flush alone.
  Actions(
      "<Action Name=\"x\"><Run Type=\"Action\" par1=\"save\" time=\"0.5\"/>"
      "<Run Type=\"Action\" par1=\"after\" time=\"0.6\"/><Run Type=\"Action\" par1=\"later\" time=\"5\"/>"
      "</Action>");
  mEpisod.mSaveOn = L"save";
  mEpisod.RunAction(L"x", 0, nullptr, -1);
  // Drops the hooks of the run that queued the commands, so the counts below start from zero.
  TakeHooks();
  ASSERT_EQ(mEpisod.TimedCommands().size(), 3u);
  // "save" and "after" come due in one frame; the save flushes the queue while "after" waits.
  mEpisod.UpdateTimedCommands(1.0f);
  const Names hooks = TakeHooks();
  // Matching by prefix counts a run in whatever mode, since a flushed command carries a suffix
  // such as "@2". The three names are not prefixes of each other, so no run is counted twice.
  const auto runs = [&](const wchar_t* prefix) {
    return std::count_if(hooks.begin(), hooks.end(), [&](const std::wstring& h) { return h.rfind(prefix, 0) == 0; });
  };
  EXPECT_EQ(runs(L"ep:save"), 1);
  EXPECT_EQ(runs(L"ep:after"), 1) << "a due command is not lost to the flush";
  EXPECT_EQ(runs(L"ep:later"), 1) << "the flush runs what was still waiting";
  EXPECT_TRUE(mEpisod.TimedCommands().empty());
}

TEST_F(EpisodTimedCommandTest, SilentRunQueuesAgainAndQueryQueuesNothing) {
  SActionCommand c = Command(R"(<Run Type="Sound" par1="ding" time="1"/>)");
  // Mode 1 only asks, so it must leave no delayed command behind, or hovering would fill the
  // queue.
  mEpisod.ExecuteCommand(c, 1, 1);
  EXPECT_TRUE(mEpisod.TimedCommands().empty());
  mEpisod.ExecuteCommand(c, 8, 1);
  EXPECT_TRUE(mEpisod.TimedCommands().empty()) << "mode 8 runs at once";
  // Mode 2 keeps the delay and queues the command. The two calls before it added nothing, so the
  // queue holds exactly one.
  mEpisod.ExecuteCommand(c, 2, 1);
  EXPECT_EQ(mEpisod.TimedCommands().size(), 1u);
}

TEST_F(EpisodTimedCommandTest, FlushRunsEverythingAndASelfRequeuingActionEndsAtItsSecondRun) {
  // "again" queues a Sound and itself again each time it runs.
  Actions(
      "<Action Name=\"again\"><Run Type=\"Action\" par1=\"tick\"/><Run Type=\"Action\" par1=\"again\" time=\"2\"/>"
      "</Action>");
  // The normal run performs "tick" at once and leaves one entry in the queue: "again", due in 2 s.
  mEpisod.RunAction(L"again", 0, nullptr, -1);
  TakeHooks();
  ASSERT_EQ(mEpisod.TimedCommands().size(), 1u);
  SActionCommand never = Command(R"(<Run Type="Action" par1="never"/>)");
  // The delay is set on the parsed command and the command is parked directly, so no action has to
  // run to put it in the queue.
  never.delay = 10000.0f;
  mEpisod.ParkCommand(never);
  mEpisod.FlushTimedCommands();
  EXPECT_TRUE(mEpisod.TimedCommands().empty());
  // An action's hook follows its commands, so "tick" stands before "again" in each pair. The run
  // in mode 2 queues "again" once more, the flush runs that copy in mode 8, and there the delay is
  // ignored and the inner call refused, which ends the chain.
  Names episod;
  for (const std::wstring& h : TakeHooks()) {
    if (h.rfind(L"ep:", 0) == 0) episod.push_back(h);
  }
  // First flushed run silent (mode 2, queues itself again), the second without delays
  // (mode 8), where its own re-run is refused as recursion; the 10000 s command never runs.
  EXPECT_EQ(episod, (Names{L"ep:tick@2", L"ep:again@2", L"ep:tick@8", L"ep:again@8"}));
  EXPECT_EQ(Count("Recursive action"), 0) << "silent modes log no recursion";
}

TEST_F(EpisodTimedCommandTest, CommandsThatKeepComingDueDoNotHangAFrameAndNoneIsLost) {
  // Each run queues two copies of itself, due at once because the first was far overdue.
  Actions(
      "<Action Name=\"fork\"><Run Type=\"Action\" par1=\"fork\" time=\"0.001\"/>"
      "<Run Type=\"Action\" par1=\"fork\" time=\"0.001\"/></Action>");
  SActionCommand first = Command(R"(<Run Type="Action" par1="fork"/>)");
  // The command is 100 s overdue from the start, so an update of 0 s is enough to run it, and
  // copies delayed by 0.001 s are still far overdue.
  first.delay = -100.0f;
  mEpisod.ParkCommand(first);
  mEpisod.UpdateTimedCommands(0.0f);
  // The update gives up after a limited amount of work and logs that once, instead of looping for
  // as long as the queue has something due.
  EXPECT_EQ(Count("keep coming due"), 1);
  // Every run left two copies behind: the queue holds exactly what has not run yet.
  const long forkRuns = std::count(mHooks.begin(), mHooks.end(), L"ep:fork");
  // Without this the next check would pass with no run at all, as one parked command equals 0 + 1.
  EXPECT_GT(forkRuns, 0);
  // The queue starts with one command, and each run takes one out and puts two in, a gain of one:
  // 3 runs would leave 4. A smaller size would mean that stopping early lost a command.
  EXPECT_EQ(static_cast<long>(mEpisod.TimedCommands().size()), forkRuns + 1);
  // The flush has to end as well, although the action queues itself twice per run.
  mEpisod.FlushTimedCommands();
  EXPECT_TRUE(mEpisod.TimedCommands().empty());
}

}  // namespace
}  // namespace episodactionstest

/*
 * Joins an episode to two loaded levels and one region for each test, and turns what they do into
 * strings a test can compare. Hook calls from the episode and its scenes meet in the fixture's
 * mHooks, which keeps their order across objects; the overridden item, sound and cut-scene
 * operations go to the episode's mCalls and cursor operations to the panel's mCalls. SetUp
 * publishes the logic, panel and region through globals before it attaches the levels, and
 * TearDown withdraws them before their owners let go. Commands get in through Actions, which
 * parses XML text into gCurrentUser's action table, where the episode looks them up.
 */
#pragma once
// An episode over two levels on the scene test models: "Back_a.xml" with its close-up
// region "Back_a_reg_1.xml", and "Back_b.xml". Each scene and the episode record the action
// names that reach their hooks in one shared list, in order; the episode also records the
// item, sound and scene-switch operations its commands call. Actions come from Actions
// blocks written in the test, loaded into the current player's action table.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../scene/SceneFixture.h"
#include "Levels/BaseLevel.h"
#include "Levels/BaseRegion.h"
#include "Levels/LogicServices.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Xml/TinyXmlWide.h"

namespace episodactionstest {

using Names = std::vector<std::wstring>;

// Each wide character is cut to one char, so text outside the char range does not come through
// unchanged.
inline std::string Narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

// Mode 0 leaves no suffix: "tick" from the episode reads "ep:tick" in mode 0 and "ep:tick@2" in
// mode 2, so an exact match also checks the mode.
inline std::wstring Hooked(const std::wstring& who, const std::wstring& name, int mode) {
  return who + L":" + name + (mode ? L"@" + std::to_wstring(mode) : L"");
}

// A level or region whose action hook is recorded under its tag; names in mRefuse are
// refused by the hook.
template <class Scene>
class CHookedScene : public Scene {
 public:
  // The list is borrowed, not copied, and must outlive the scene.
  CHookedScene(qvrgame::CGameCore* core, std::wstring tag, Names* hooks)
      : Scene(core), mTag(std::move(tag)), mHooks(hooks) {}
  // A refused name is still recorded, so a test sees the attempt as well as its effect. The
  // scene's own hook is not called.
  int OnAction(const std::wstring& name, int mode) override {
    mHooks->push_back(Hooked(mTag, name, mode));
    return mRefuse.count(name) ? 0 : 1;
  }
  std::wstring mTag;
  Names* mHooks;
  std::set<std::wstring> mRefuse;
};
using CTestLevel = CHookedScene<CBaseLevel>;
using CTestRegion = CHookedScene<CBaseRegion>;

// The real runner and executor; the hook and the operations other parts of the episode
// carry out are recorded.
class CTestEpisod : public CBaseEpisod {
 public:
  explicit CTestEpisod(Names* hooks) : mHooks(hooks) {}
  // The name is recorded before SaveState runs, so hooks set off by the save's flush come later in
  // the list. A name in mRefuse ends here with 0; the others get the answer of CBaseEpisod.
  int OnAction(const std::wstring& name, int mode) override {
    mHooks->push_back(Hooked(L"ep", name, mode));
    if (name == mSaveOn) SaveState();
    if (mRefuse.count(name)) return 0;
    return CBaseEpisod::OnAction(name, mode);
  }
  // The overrides below record here without calling their base, so a recorded operation changes
  // neither the profile nor a sound. Parts are joined by one space and an empty argument keeps its
  // place, which is why an expected string such as "push box 0  0" has two spaces in a row.
  void Note(const std::wstring& call) { mCalls.push_back(call); }
  // Shortens the six decimals of to_wstring: 0.5 goes from "0.500000" to "0.5", and 10 from
  // "10.000000" to "10." and then "10". The zero loop stops at the point, so the zeros of a whole
  // number stay.
  static std::wstring F(float v) {
    std::wstring s = std::to_wstring(v);
    while (s.back() == L'0') s.pop_back();
    if (s.back() == L'.') s.pop_back();
    return s;
  }
  static std::wstring I(int v) { return std::to_wstring(v); }
  void ApplyItemVisible(const std::wstring& c, const std::wstring& n, int flag, const std::wstring& e, int r) override {
    Note(L"ApplyItemVisible " + c + L" " + n + L" " + I(flag) + L" " + e + L" " + I(r));
  }
  void ApplyComplexItemVisible(const std::wstring& c, const std::wstring& n, int flag, const std::wstring& e,
                               int r) override {
    Note(L"ApplyComplexItemVisible " + c + L" " + n + L" " + I(flag) + L" " + e + L" " + I(r));
  }
  void OpenSimpleObject(const std::wstring& c, const std::wstring& n, const std::wstring& t, const std::wstring& e,
                        int a) override {
    Note(L"OpenSimpleObject " + c + L" " + n + L" " + t + L" " + e + L" " + I(a));
  }
  void AddComplexObject(const std::wstring& c, const std::wstring& n, const std::wstring& t, const std::wstring& e,
                        int a) override {
    Note(L"AddComplexObject " + c + L" " + n + L" " + t + L" " + e + L" " + I(a));
  }
  void DeleteSimpleObject(const std::wstring& c, const std::wstring& n) override {
    Note(L"DeleteSimpleObject " + c + L" " + n);
  }
  void DeleteComplexObject(const std::wstring& c, const std::wstring& n) override {
    Note(L"DeleteComplexObject " + c + L" " + n);
  }
  void AddPredmet(const std::wstring& n, const std::wstring& p) override { Note(L"AddPredmet " + n + L" " + p); }
  void SetSimpleTextTips(const std::wstring& c, const std::wstring& n, const std::wstring& t) override {
    Note(L"SetSimpleTextTips " + c + L" " + n + L" " + t);
  }
  void SetComplexTextTips(const std::wstring& c, const std::wstring& n, const std::wstring& t) override {
    Note(L"SetComplexTextTips " + c + L" " + n + L" " + t);
  }
  void SetKusokTextTips(const std::wstring& c, const std::wstring& n, int k, const std::wstring& t) override {
    Note(L"SetKusokTextTips " + c + L" " + n + L" " + I(k) + L" " + t);
  }
  void PlaySound(const std::wstring& n, float v, float x, int loop) override {
    Note(L"PlaySound " + n + L" " + F(v) + L" " + F(x) + L" " + I(loop));
  }
  void PlayAmbientSound(const std::wstring& n, float v, float f, int r, float a, float b) override {
    Note(L"PlayAmbientSound " + n + L" " + F(v) + L" " + F(f) + L" " + I(r) + L" " + F(a) + L" " + F(b));
  }
  void PlayMusik(const std::wstring& n, float v, float f, int r, float a, float b) override {
    Note(L"PlayMusik " + n + L" " + F(v) + L" " + F(f) + L" " + I(r) + L" " + F(a) + L" " + F(b));
  }
  void PlayMusic(const std::wstring& n, int flag) override { Note(L"PlayMusic " + n + L" " + I(flag)); }
  void StopAmbientSound(const std::wstring& n, float f) override { Note(L"StopAmbientSound " + n + L" " + F(f)); }
  void StopMusik(const std::wstring& n, float f) override { Note(L"StopMusik " + n + L" " + F(f)); }
  void StopMusic(float f, int clear) override { Note(L"StopMusic " + F(f) + L" " + I(clear)); }
  void SetMusicVolume(float l, float s) override { Note(L"SetMusicVolume " + F(l) + L" " + F(s)); }
  void AddMusic(const std::wstring& n) override { Note(L"AddMusic " + n); }
  void AddGlobalAmbientSound(const std::wstring& n) override { Note(L"AddGlobalAmbientSound " + n); }
  void StartRolik(const std::wstring& n, int over, int keep) override {
    Note(L"StartRolik " + n + L" " + I(over) + L" " + I(keep));
  }
  // One known name gives tests both answers: "mg_known" starts, and another name is refused with
  // 0, still recorded.
  int StartMiniGame(const std::wstring& n) override {
    Note(L"StartMiniGame " + n);
    return n == L"mg_known" ? 1 : 0;
  }
  Names* mHooks;
  Names mCalls;
  std::set<std::wstring> mRefuse;
  std::wstring mSaveOn;  // an action that saves the game when it runs, as a scene change does
};

// Remembers the name of the held item and records the calls that change the cursor or the items.
// Asking for the held item is not recorded, so a condition that reads the cursor leaves mCalls as
// it was.
class CCursorPanel : public IScenePanel {
 public:
  void UpdateCursor(float, qvrgame::CMouseCursor*) override {}
  std::wstring GetCursorPredmet() override { return mHeld; }
  void DropCursorPredmet(int mode) override {
    mCalls.push_back(L"Drop " + std::to_wstring(mode));
    mHeld.clear();
  }
  void SelectPredmet(const std::wstring& name, qvrgame::CBaseObject*) override {
    mCalls.push_back(L"Select " + name);
    mHeld = name;
  }
  void SetCursorKind(const std::wstring& kind) override { mCalls.push_back(L"Kind " + kind); }
  // The held name is left alone, even when it is the item being removed.
  void RemovePredmet(const std::wstring& name) override { mCalls.push_back(L"Remove " + name); }
  std::wstring mHeld;
  Names mCalls;
};

class EpisodActionsFixture : public scenetest::SceneFixture {
 protected:
  void SetUp() override {
    scenetest::SceneFixture::SetUp();
    // The three scenes share the same object names on purpose of the checks: a command sent to one
    // scene must leave A or B in the others unchanged.
    const std::string objects =
        "<Object NameModel=\"A\" TriangleModel=\"TA\"/><Object NameModel=\"B\" TriangleModel=\"TB\"/>";
    WriteScene("Data/Level/Back_a.xml", objects);
    WriteScene("Data/Level/Back_b.xml", objects);
    WriteScene("Data/Regions/Back_a_reg_1.xml", objects);
    mLogic = std::make_unique<CLogic>();
    gLogic = mLogic.get();
    gScenePanel = &mPanel;
    mA = MakeLevel(L"a", L"Back_a.xml");
    mB = MakeLevel(L"b", L"Back_b.xml");
    mRegion = std::make_unique<CTestRegion>(mCore.get(), L"r", &mHooks);
    mRegion->SetName(L"Back_a_reg_1.xml");
    ASSERT_EQ(mRegion->LoadBack(L"Data/Regions/Back_a_reg_1.xml"), 1) << Log();
    // The global list holds a bare pointer. The region is put there before the levels are
    // attached, and the last check of SetUp confirms that level a then finds it by name.
    gRegions.push_back(mRegion.get());
    SGameProgress& p = gCurrentUser.mGameProgress;
    p.mEpisodeName = L"e_test";
    // The counters start above zero so that a single lowering shows, such as 2 to 1 here or 3 to 2
    // for a scene.
    p.mEnd = 2;
    p.mBackTasks[L"Back_a.xml"].mTasksLeft = 3;
    p.mBackTasks[L"Back_a.xml"].mTasksLeft2 = 3;
    p.mBackTasks[L"Back_a.xml"].mChildTasksLeft[L"Back_a_reg_1.xml"] = 3;
    p.mBackTasks[L"Back_a.xml"].mChildTasksLeft2[L"Back_a_reg_1.xml"] = 3;
    p.mBackTasks[L"Back_b.xml"].mTasksLeft = 3;
    p.mBackTasks[L"Back_b.xml"].mTasksLeft2 = 3;
    mEpisod.SetName(L"e_test");
    for (CTestLevel* level : {mA.get(), mB.get()}) {
      mEpisod.AddBack(level);
      ASSERT_EQ(level->AttachToEpisode(&mEpisod, nullptr), 1) << Log();
    }
    ASSERT_NE(mA->FindLevelRegion(L"Back_a_reg_1.xml"), nullptr);
  }
  // The globals and the episode's scene list are emptied first, because they hold bare pointers to
  // the objects reset below. The episode is a member and outlives its scenes, so it has to let go
  // of them here.
  void TearDown() override {
    gScenePanel = nullptr;
    gRegions.clear();
    gLevels.clear();
    mEpisod.SetBacks({});
    mA.reset();
    mB.reset();
    mRegion.reset();
    gLogic = nullptr;
    mLogic.reset();
    scenetest::SceneFixture::TearDown();
  }
  std::unique_ptr<CTestLevel> MakeLevel(const std::wstring& tag, const std::wstring& file) {
    auto level = std::make_unique<CTestLevel>(mCore.get(), tag, &mHooks);
    level->SetName(file.c_str());
    // EXPECT is used because ASSERT needs a function that returns void; after a failed load the
    // level is still returned.
    EXPECT_EQ(level->LoadBack(L"Data/Level/" + file), 1) << Log();
    return level;
  }

  // Actions from an Actions block: the episode's (no scene), a level's, or a region's.
  void Actions(const std::string& xml, const std::wstring& back = L"", const std::wstring& region = L"") {
    TiXmlDocument doc;
    doc.Parse(("<E><Actions>" + xml + "</Actions></E>").c_str());
    // A failed parse leaves this helper but not the calling test, which goes on without the
    // actions.
    ASSERT_NE(doc.RootElement(), nullptr);
    SActionTable& table = gCurrentUser.mGameProgress.mActionTable;
    SActionMap* map = &table.mActions;
    // A region counts only together with a scene; without one the actions go to the episode's own
    // map. Indexing creates the scene's or region's entry when it is not there yet.
    if (!back.empty()) map = region.empty() ? &table.mBacks[back].mActions : &table.mBacks[back].mRegions[region];
    LoadSadanieActions(doc.RootElement(), *map, L"test", false);
  }
  SActionInfo* Episod(const std::wstring& name) {
    SActionInfo* a = nullptr;
    return gCurrentUser.mGameProgress.mActionTable.FindAction(name, &a) ? a : nullptr;
  }
  // One command as an action file gives it, e.g. <Run Type="Sound" par1="x"/>.
  SActionCommand Command(const std::string& element) {
    Actions("<Action Name=\"__one\">" + element + "</Action>");
    SActionInfo* a = Episod(L"__one");
    EXPECT_TRUE(a && a->commands.size() == 1) << element;
    // The command is copied before its action is erased. The erase lets the next call start from
    // an empty "__one", and keeps the profile equal to a snapshot taken before this helper ran.
    SActionCommand c = a && !a->commands.empty() ? a->commands[0] : SActionCommand{};
    gCurrentUser.mGameProgress.mActionTable.mActions.erase(L"__one");
    return c;
  }
  // Taking the hooks also empties the list, so a call whose result is dropped serves to forget
  // what ran so far.
  Names TakeHooks() {
    Names out;
    out.swap(mHooks);
    return out;
  }

  // Declared ahead of the scenes and the episode, which keep its address: members are destroyed in
  // reverse order, so the list goes after them.
  Names mHooks;
  std::unique_ptr<CLogic> mLogic;
  CCursorPanel mPanel;
  std::unique_ptr<CTestLevel> mA, mB;
  std::unique_ptr<CTestRegion> mRegion;
  CTestEpisod mEpisod{&mHooks};
};

}  // namespace episodactionstest

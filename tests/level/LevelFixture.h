/*
 * Builds a level and two regions from XML written at set-up and runs them against a panel, an
 * episode and particle systems that only record and answer. Calls on the regions, the panel and
 * the particles, and on the level while its recording is on, go into one shared list, so their
 * order across objects can be compared. SetUp publishes the objects through the program's globals
 * and TearDown withdraws them before destroying anything. A test may add action rows, start the
 * level or open region 1, step time with Frames and then read the list with Take or Only.
 */
#pragma once
// A level with two close-up regions on the scene test models, with the logic's region
// registry, an episode, a game panel and regions that record what the level asks of them.
//
// The level "Back_L.xml": entries 0 Back, 1 the chest (region item "chest"), 2 the door
// (portal item "door", pick mesh "TPO_door"), 3 the door's camera point "TPOC_door", 4 the
// key (find item "key"), 5 the well (portal item "well", shut, no camera point). Regions
// "Back_L_reg_1.xml" and "Back_L_reg_2.xml": entries 0 A (find "a"), 1 B (push "b").
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../scene/SceneFixture.h"
#include "AppSetting.h"
#include "qvrgame/GUIForm.h"
#include "qvrgame/ParticleSystem.h"
#include "Levels/BaseLevel.h"
#include "Levels/BaseRegion.h"
#include "Levels/LogicServices.h"
#include "Logic/Logic.h"
#include "qvrgame/TriangleObject3D.h"
#include "Xml/TinyXmlWide.h"
#include "Roliki/BaseRolik.h"

namespace leveltest {

using Calls = std::vector<std::string>;

// Each wide character is cut to one char, which keeps plain ASCII names such as "chest" and
// garbles anything beyond.
inline std::string Narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

// A particle system that records its updates and draws.
class CRecordingParticles : public qvrgame::CParticleSystem {
 public:
  // The base is given no core, and neither override calls it, so nothing is simulated or drawn.
  CRecordingParticles(std::string tag, Calls* calls) : qvrgame::CParticleSystem(nullptr), mTag(std::move(tag)), mCalls(calls) {}
  long Update(float, qvrgame::CMouseCursor*) override {
    mCalls->push_back(mTag + ".Update");
    return 0;
  }
  long Render() override {
    mCalls->push_back(mTag + ".Render");
    return 0;
  }
  std::string mTag;
  Calls* mCalls;
};

// Only the calls whose order matters within a frame go into the shared list. Cursor modes, drops
// and hint stops are kept in fields of their own, and the answers come from fields that a test
// sets beforehand.
class CLevelPanel : public IScenePanel {
 public:
  explicit CLevelPanel(Calls* calls) : mCalls(calls) {}
  void UpdateCursor(float, qvrgame::CMouseCursor*) override {}
  long Update(float, qvrgame::CMouseCursor*) override { mCalls->push_back("panel.Update"); return 0; }
  long Render() override { mCalls->push_back("panel.Render"); return 0; }
  void RenderOverlay() override { mCalls->push_back("panel.RenderOverlay"); }
  void RenderCursorPredmet() override { mCalls->push_back("panel.RenderCursorPredmet"); }
  void Reset() override { mCalls->push_back("panel.Reset"); }
  void ClearMoveTexts() override { mCalls->push_back("panel.ClearMoveTexts"); }
  void StopHintEffects() override { ++mHintStops; }
  void SetCursorMode(int mode, qvrgame::CBaseObject* a, qvrgame::CBaseObject* b) override {
    mModes.push_back(mode);
    // Only the latest pair of objects is kept, while mModes holds the whole history.
    mModeObjects = {a, b};
  }
  bool HasCursorPredmet() override { return mHolding; }
  void DropCursorPredmet(int mode) override {
    mDrops.push_back(mode);
    // Dropping empties the hand, so a test that needs a second drop must set mHolding again.
    mHolding = false;
  }
  bool ShowPredmetMenu(const std::wstring&) override { return mShowsPredmetMenu; }
  // The first getter answers with mSecond and the next one with mGlints; the fixture tags them
  // "sparkles" and "glints" in the list.
  qvrgame::CParticleSystem* GetLevelParticleSystem() override { return mSecond; }
  qvrgame::CParticleSystem* GetLevelParticleSystem2() override { return mGlints; }
  Calls* mCalls;
  qvrgame::CParticleSystem* mSecond = nullptr;
  qvrgame::CParticleSystem* mGlints = nullptr;
  std::vector<int> mModes, mDrops;
  std::vector<qvrgame::CBaseObject*> mModeObjects;
  bool mHolding = false, mShowsPredmetMenu = false;
  int mHintStops = 0;
};

class CLevelEpisod : public CBaseEpisod {
 public:
  // Only the name is recorded. The answer is mAnswer, 1 unless a test changes it, and no action is
  // really carried out.
  int RunAction(const std::wstring& name, int, const SActionCommand*, int) override {
    mActions.push_back(name);
    return mAnswer;
  }
  void DeleteSimpleObject(const std::wstring& c, const std::wstring& n) override { mDeleted.push_back(c + L"/" + n); }
  int GetMode() override { return mMode; }
  bool IsFadeOutRequested() override { return mFadeOut; }
  std::vector<std::wstring> mActions, mDeleted;
  int mAnswer = 1, mMode = 1;
  bool mFadeOut = false;
};

// A region that records the level's calls; its update can be made to answer a result.
class CTestRegion : public CBaseRegion {
 public:
  CTestRegion(qvrgame::CGameCore* core, std::string tag, Calls* calls)
      : CBaseRegion(core), mTag(std::move(tag)), mCalls(calls) {}
  void Note(const std::string& what) { mCalls->push_back(mTag + "." + what); }
  long Update(float dt, qvrgame::CMouseCursor* cursor) override {
    Note("Update");
    // The base update runs even when its answer is replaced, so the region's own state still moves
    // on. A result of 0 or more replaces the answer; the default of -1 lets the base's through.
    const long base = CBaseRegion::Update(dt, cursor);
    return mResult >= 0 ? mResult : base;
  }
  int UpdateClosing(float dt, qvrgame::CMouseCursor* cursor) override {
    Note("UpdateClosing");
    return CBaseRegion::UpdateClosing(dt, cursor);
  }
  int CloseRegion(float delay) override {
    // The delay is cut after three characters, not rounded: 0.25 becomes "0.250000" and is
    // recorded as "0.2".
    Note("CloseRegion " + std::to_string(delay).substr(0, 3));
    return CBaseRegion::CloseRegion(delay);
  }
  long Render() override {
    Note("Render");
    return CBaseRegion::Render();
  }
  void RenderTop() override { Note("RenderTop"); }
  int StartBack(int flags) override {
    Note("StartBack " + std::to_string(flags));
    // The attempt is noted before it can fail, and a failing start never reaches the base, so the
    // region stays as it was.
    return mStartFails ? 0 : CBaseRegion::StartBack(flags);
  }
  int UnLoad(unsigned long flags) override {
    Note("UnLoad " + std::to_string(flags));
    return CBaseRegion::UnLoad(flags);
  }
  int OnAction(const std::wstring& name, int mode) override {
    // A mode other than zero is appended, so "open" with mode 2 is recorded as "open@2" and with
    // mode 0 as plain "open". The base is not called; the answer is 0 for the name in mRefuse and
    // 1 for others.
    mActions.push_back(name + (mode ? L"@" + std::to_wstring(mode) : L""));
    return mRefuse == name ? 0 : 1;
  }
  void UpdateAmbience(float) override { Note("UpdateAmbience"); }
  bool IsMiniGameShown() override { return mMiniGameShown; }
  void OnPanelItemCleared(const std::wstring& name) override { Note("OnPanelItemCleared " + Narrow(name)); }
  bool SpareRegionQuery(int, int) override { return mSpares; }
// Writes an override that notes its own name and then calls the base. It fits only methods without
// parameters or result, and since the text comes from the method's name, renaming one changes what
// tests must expect.
#define RECORDED(Op) \
  void Op() override { Note(#Op); CBaseRegion::Op(); }
  RECORDED(PauseSounds)
  RECORDED(UnPauseSounds)
  RECORDED(StopSounds)
  RECORDED(PauseAmbientSounds)
  RECORDED(UnPauseAmbientSounds)
  RECORDED(StopAllAmbientSounds)
  RECORDED(StopAllMusic)
  RECORDED(FadeOutAmbientSounds)
  RECORDED(FadeOutMusic)
  RECORDED(PauseObjects)
  RECORDED(UnPauseObjects)
#undef RECORDED
  std::string mTag;
  Calls* mCalls;
  long mResult = -1;
  bool mStartFails = false;
  bool mMiniGameShown = false;
  bool mSpares = false;
  std::wstring mRefuse;
  std::vector<std::wstring> mActions;
};

// A level that records its actions, its glint stops and, while mRecord is set, the steps
// of its update and render orders.
class CRecordingLevel : public CBaseLevel {
 public:
  CRecordingLevel(qvrgame::CGameCore* core, Calls* calls) : CBaseLevel(core), mCalls(calls) {}
  // Silent until mRecord is set, so attaching and opening frames do not fill the list. The
  // regions' notes have no such switch.
  void Note(const std::string& what) {
    if (mRecord) mCalls->push_back(what);
  }
  // Answers 1 without calling the base, so the level's own handling of an action is not run here.
  int OnAction(const std::wstring& name, int mode) override {
    mActions.push_back(name + (mode ? L"@" + std::to_wstring(mode) : L""));
    return 1;
  }
  void StopSelectionGlow(int entry, int arg) override {
    // Kept whether or not mRecord is set, and the base still stops the glow.
    mStoppedGlows.push_back(entry);
    CBaseLevel::StopSelectionGlow(entry, arg);
  }
// The parameters appear twice, once with types for the signature and once as bare names for the
// call to the base. The note comes before the base call, so a step is listed ahead of whatever it
// calls in turn.
#define STEP(Op, Params, Args) \
  void Op(Params) override { Note(#Op); CBaseLevel::Op(Args); }
// Holds a list with commas together as one macro argument. Without it the comma in "float dt, int
// forced" would split the list and STEP would get too many arguments.
#define P(...) __VA_ARGS__
  // The empty arguments give an empty parameter list and a base call without arguments.
  STEP(ResetCursorMode, , )
  STEP(UpdateDelayedCommands, float dt, dt)
  STEP(UpdateSelectionGlows, float dt, dt)
  STEP(UpdateInput, P(float dt, qvrgame::CMouseCursor* c), P(dt, c))
  STEP(UpdateZoom, P(float dt, int forced), P(dt, forced))
  STEP(UpdateAlphaFades, P(float dt, float scale), P(dt, scale))
  STEP(UpdateHook, float dt, dt)
  STEP(UpdateDelayedAction, float dt, dt)
  STEP(UpdatePathObjects, float dt, dt)
  STEP(UpdateDimOverlay, float dt, dt)
  STEP(UpdateMiniGame, P(float dt, qvrgame::CMouseCursor* c), P(dt, c))
  STEP(UpdateRegionState, P(float dt, qvrgame::CMouseCursor* c), P(dt, c))
  STEP(UpdateFadeOverlay, float dt, dt)
  STEP(UpdateHighlights, float dt, dt)
  STEP(UpdateAmbientSounds, float dt, dt)
  STEP(UpdateMusic, float dt, dt)
  STEP(UpdateSounds, , )
  STEP(UpdateTutorialHint, P(float dt, qvrgame::CMouseCursor* c), P(dt, c))
  STEP(UpdatePredmetMenu, P(float dt, qvrgame::CMouseCursor* c), P(dt, c))
  STEP(ClearPortalHighlights, , )
  STEP(RenderDimOverlay, , )
  STEP(RenderZoomFrame, , )
  STEP(RenderRegion, , )
  STEP(RenderPredmetMenu, , )
  STEP(RenderRegionTop, , )
  STEP(RenderTutorialHint, , )
  STEP(RenderFadeOverlay, , )
  STEP(RenderOverlays, , )
  STEP(RenderMiniGame, , )
#undef P
#undef STEP
  void UpdateGame(float dt, qvrgame::CMouseCursor* c) override {
    Note("UpdateGame");
    CBaseLevel::UpdateGame(dt, c);
  }
  void RenderObjects(int pass) override {
    // The pass number is part of the text, so the passes can be told apart in the recorded order.
    Note("RenderObjects " + std::to_string(pass));
    CBaseLevel::RenderObjects(pass);
  }
  using CBaseLevel::mDimState;
  using CBaseLevel::mHostedMiniGame;
  Calls* mCalls;
  bool mRecord = false;
  std::vector<std::wstring> mActions;
  std::vector<int> mStoppedGlows;
};

class LevelFixture : public scenetest::SceneFixture {
 protected:
  void SetUp() override {
    scenetest::SceneFixture::SetUp();
    // The last row of each transform is the model's place. The chest's triangle, 10 units either
    // way, is moved by (100, 0, -100) and so covers x from 90 to 110 and z from -110 to -90.
    Write("level.qvrt",
          "<Models>\n"
          "<Model Name=\"TChest\" Transform=\"1 0 0 0  0 1 0 0  0 0 1 0  100 0 -100 1\"><Triangles Count=\"1\">"
          "-10 5 -10  10 5 -10  10 5 10</Triangles></Model>\n"
          "<Model Name=\"TPO_door\" Transform=\"1 0 0 0  0 1 0 0  0 0 1 0  0 0 -300 1\"><Triangles Count=\"1\">"
          "-10 5 -10  10 5 -10  10 5 10</Triangles></Model>\n"
          "<Model Name=\"TPOC_door\" Transform=\"1 0 0 0  0 1 0 0  0 0 1 0  40 0 -60 1\"><Triangles Count=\"1\">"
          "-10 5 -10  10 5 -10  10 5 10</Triangles></Model>\n"
          "<Model Name=\"TKey\" Transform=\"1 0 0 0  0 1 0 0  0 0 1 0  -200 0 0 1\"><Triangles Count=\"1\">"
          "-10 5 -10  10 5 -10  10 5 10</Triangles></Model>\n"
          "<Model Name=\"TPO_well\" Transform=\"1 0 0 0  0 1 0 0  0 0 1 0  0 0 -100 1\"><Triangles Count=\"1\">"
          "-10 5 -10  10 5 -10  10 5 10</Triangles></Model>\n"
          "</Models>\n");
    // An "ind" counts the objects in the order written here, from 0 for Back. Adding or moving an
    // object shifts the later ones, and the Info lists must follow.
    Write("Data/Level/Back_L.xml",
          "<Level FileRender=\"scene.qvrm\" FileTriangle=\"level.qvrt\">\n<RenderObject>\n"
          "<Object NameModel=\"Back\"/><Object NameModel=\"A\" TriangleModel=\"TChest\"/>"
          "<Object NameModel=\"B\" TriangleModel=\"TPO_door\"/><Object TriangleModel=\"TPOC_door\"/>"
          "<Object NameModel=\"C\" TriangleModel=\"TKey\"/><Object NameModel=\"D\" TriangleModel=\"TPO_well\"/>"
          "</RenderObject>\n<Info><find><Object Name=\"key\" ind=\"4\"/></find>"
          "<region><Object Name=\"chest\" ind=\"1\"/></region>"
          "<portal><Object Name=\"door\" ind=\"2\"/><Object Name=\"well\" ind=\"5\"/></portal></Info></Level>\n");
    for (const char* r : {"Data/Regions/Back_L_reg_1.xml", "Data/Regions/Back_L_reg_2.xml"})
      WriteScene(r, "<Object NameModel=\"A\" TriangleModel=\"TA\"/><Object NameModel=\"B\" TriangleModel=\"TB\"/>",
                 "<Info><find><Object Name=\"a\" ind=\"0\"/></find><push><Object Name=\"b\" ind=\"1\"/></push></Info>");
    // A fatal assertion in a helper leaves only that helper, so the failure has to be checked here
    // to stop the set-up.
    ASSERT_NO_FATAL_FAILURE(LoadRegionForm(mForm));

    mLogic = std::make_unique<CLogic>();
    gLogic = mLogic.get();
    mLevel = MakeLevel();
    // Each region gets the tag "r1" or "r2" for the list, and a name equal to its file's, which is
    // also the key used in the task record below.
    for (int i = 1; i <= 2; ++i) {
      auto region = std::make_unique<CTestRegion>(mCore.get(), "r" + std::to_string(i), &mCalls);
      const std::wstring name = L"Back_L_reg_" + std::to_wstring(i) + L".xml";
      region->SetName(name.c_str());
      ASSERT_EQ(region->LoadBack(L"Data/Regions/" + name), 1) << Log();
      // The registry holds bare pointers while mRegions owns the regions, so the registry must be
      // emptied before they are destroyed.
      gRegions.push_back(region.get());
      mRegions.push_back(std::move(region));
    }
    gScenePanel = &mPanel;
    mPanel.mGlints = &mGlints;
    mPanel.mSecond = &mSecond;
    gInterfaceHeight = 768.0f;
    // The task record lists both regions, each with a task left.
    Tasks().mTasksLeft = 1;
    Tasks().mChildTasksLeft[L"Back_L_reg_1.xml"] = 1;
    Tasks().mChildTasksLeft[L"Back_L_reg_2.xml"] = 1;
  }
  void TearDown() override {
    // The globals are cleared first, so that no destructor can reach a half-destroyed object
    // through them. The level goes before the regions, and the logic only after both.
    gScenePanel = nullptr;
    gRolikOverLevel = nullptr;
    gRegions.clear();
    gLevels.clear();
    gRegionForm = nullptr;
    mLevel.reset();
    mRegions.clear();
    gLogic = nullptr;
    mLogic.reset();
    mForm.reset();
    // SetUp lowered this global to 768; it is put back so that later tests in the same run do not
    // inherit it.
    gInterfaceHeight = 960.0f;
    scenetest::SceneFixture::TearDown();
  }
  std::unique_ptr<CRecordingLevel> MakeLevel() {
    auto level = std::make_unique<CRecordingLevel>(mCore.get(), &mCalls);
    // A fatal assertion can stand only in a function returning void, which is why the loading is
    // in Load. When it fails the test is marked failed, but the level is still returned.
    Load(*level);
    return level;
  }
  void Load(CBaseLevel& level) {
    level.SetName(L"Back_L.xml");
    ASSERT_EQ(level.LoadBack(L"Data/Level/Back_L.xml"), 1) << Log();
  }
  // An item opened as the episode opens it: in the progress store, then in the scene.
  void OpenItem(CBaseBack& scene, const std::wstring& category, const std::wstring& name) {
    gCurrentUser.mGameProgress.SetValue(category, name, 1);
    scene.AddItem(category, name, nullptr, 0);
  }
  // The lookup creates the level's record when there is none yet.
  SBackTasks& Tasks() { return gCurrentUser.mGameProgress.mBackTasks[L"Back_L.xml"]; }
  // Counts from 1 to match the file names: R(1) is the first element. Only 1 and 2 are valid.
  CTestRegion& R(int i) { return *mRegions[i - 1]; }

  // The level's (or, with a region name, that region's) actions from an Actions block.
  void Actions(const std::string& xml, const std::wstring& region = L"") {
    TiXmlDocument doc;
    doc.Parse(("<Back><Actions>" + xml + "</Actions></Back>").c_str());
    ASSERT_NE(doc.RootElement(), nullptr);
    // Level and region tables are created on first use, keyed by file name; a region's rows land
    // in its own table under the level's.
    SBackActionTable& back = gCurrentUser.mGameProgress.mActionTable.mBacks[L"Back_L.xml"];
    LoadSadanieActions(doc.RootElement(), region.empty() ? back.mActions : back.mRegions[region], L"test", false);
  }
  // Attached and started; the chest's click opens region 1.
  void Start() {
    ASSERT_EQ(mLevel->AttachToEpisode(&mEpisod, nullptr), 1) << Log();
    ASSERT_EQ(mLevel->StartBack(0), 1) << Log();
  }
  // Region 1 opened by a Run Region command and run until fully open.
  void OpenRegion1() {
    Actions("<Action Name=\"mc_region_chest\"><Run Type=\"Region\" par1=\"Back_L_reg_1.xml\" par2=\"chest\"/></Action>");
    Start();
    ASSERT_EQ(mLevel->RunAction(L"mc_region_chest", 0, 0, -1), 1);
    ASSERT_EQ(mLevel->GetOpenRegion(), &R(1));
    ASSERT_EQ(mLevel->GetSceneEventCode(), 4);
    Frames(40);
    ASSERT_EQ(R(1).GetOpenState(), CBaseRegion::kOpen);
  }
  // Only updates are run, no drawing, so render notes appear only if the test renders by itself.
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) mLevel->Update(dt, &mCursor);
  }
  // The calls recorded since the last look, then forgotten.
  Calls Take() {
    Calls out;
    // Swapping empties the list in place, so the pointers to it held by the panel, the level, the
    // regions and the particles stay good.
    out.swap(mCalls);
    return out;
  }
  // Only the calls starting with the prefix.
  Calls Only(const std::string& prefix) {
    Calls out;
    for (const std::string& c : mCalls) {
      // Searching backwards from position 0 can match only at the very start, so Only("r1.") picks
      // region 1's calls. The list itself is left as it is.
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    }
    return out;
  }

  // Declared ahead of the objects that point to it, so it is destroyed after them.
  Calls mCalls;
  std::unique_ptr<qvrgame::CGUIForm> mForm;
  std::unique_ptr<CLogic> mLogic;
  std::unique_ptr<CRecordingLevel> mLevel;
  std::vector<std::unique_ptr<CTestRegion>> mRegions;
  CLevelEpisod mEpisod;
  CLevelPanel mPanel{&mCalls};
  CRecordingParticles mGlints{"glints", &mCalls}, mSecond{"sparkles", &mCalls};
};

}  // namespace leveltest

/*
 * Sets up a small game around one episode so that tests can drive it frame by frame and check what
 * it asked of its surroundings. The doubles that log calls share one list, which makes the order
 * between panel, menu, levels and logic testable. SetUp places them behind the global pointers and
 * registries; EpisodOnA then builds the episode, and Enter, Frame and RunUntilMode move it through
 * its fades. The fixture owns the objects while the globals only borrow them, so teardown has to
 * empty both. The episode pointer is null until EpisodOnA has run, and the other driving helpers
 * need it.
 */
#pragma once
// An episode over two recording levels, with recording doubles of what it reaches: the
// panel and its fade quad, the main menu, the map and the diary (their show animations
// end after a few frames), a logic whose step runner and saving only record, and a
// profile list in a temporary folder so that a save is a file that appears.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "AppSetting.h"
#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/StaticObject3D.h"
#include "Levels/BaseLevel.h"
#include "Levels/SceneServices.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/LogicInterface.h"
#include "MiniGame/BaseMiniGame.h"
#include "Device/RenderDevice.h"
#include "support/TempGameFixture.h"
#include "Text/WideText.h"
#include "Profiles/UserInfo.h"
#include "Profiles/UserList.h"
#include "Roliki/BaseRolik.h"

namespace episodetest {

namespace fs = std::filesystem;

// Calls in the order they happened, as "who:what".
struct CCalls {
  std::vector<std::string> mList;
  void Add(const std::string& call) { mList.push_back(call); }
  // Whole entries are compared, flags included: after UnLoad(1) the list holds "menu:UnLoad1", and
  // a count of "menu:UnLoad" stays 0.
  int Count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : mList) n += c == call;
    return n;
  }
  bool Has(const std::string& call) const { return Count(call) > 0; }
  // Lets a test drop the calls made while the episode was being set up and look only at what
  // follows.
  void Clear() { mList.clear(); }
};

// Each wide character is cut to one char, which is right only for ASCII names such as the file
// names used here.
inline std::string Narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

// Stands in for the quad drawn over the scene during fades: it keeps the last alpha and counts
// draws, and draws nothing itself.
class CFadeQuad : public qvrgame::CStaticObject3D {
 public:
  explicit CFadeQuad(qvrgame::CGameCore* core) : CStaticObject3D(core) {}
  void SetAlpha(float alpha) override { mAlpha = alpha; }
  long Render() override {
    ++mRenders;
    return 0;
  }
  // The start value lies outside the range of an alpha, so a test can tell that SetAlpha has not
  // been called yet.
  float mAlpha = -1.0f;
  int mRenders = 0;
};

class CPanel : public IScenePanel {
 public:
  // Both the call list and the quad are borrowed and must outlive the panel.
  CPanel(CCalls& calls, qvrgame::CStaticObject3D* quad) : mCalls(calls), mQuad(quad) {}
  // Cursor updates leave no entry in the list, so a test cannot look for them there.
  void UpdateCursor(float, qvrgame::CMouseCursor*) override {}
  qvrgame::CStaticObject3D* GetAlphaEkran() override { return mQuad; }
  void SetScene(CBaseEpisod* episod) override {
    mScene = episod;
    mCalls.Add("panel:SetScene");
  }
  void ClearPredmetLists() override { mCalls.Add("panel:ClearPredmetLists"); }
  void DropCursorPredmet(int mode) override { mCalls.Add("panel:Drop" + std::to_string(mode)); }
  long Update(float, qvrgame::CMouseCursor*) override { mCalls.Add("panel:Update"); return 0; }
  long Render() override { mCalls.Add("panel:Render"); return 0; }
  CCalls& mCalls;
  qvrgame::CStaticObject3D* mQuad;
  // The episode last passed to SetScene, or null before the first call.
  CBaseEpisod* mScene = nullptr;
};

class CMainMenu : public ILogicMainMenu {
 public:
  explicit CMainMenu(CCalls& calls) : mCalls(calls) {}
  int UpdateBackground(float, qvrgame::CMouseCursor*) override {
    mCalls.Add("menu:Background");
    return 0;
  }
  void Show() override { mCalls.Add("menu:Show"); }
  void Render() override { mCalls.Add("menu:Render"); }
  void UnLoad(int flags) override { mCalls.Add("menu:UnLoad" + std::to_string(flags)); }
  CCalls& mCalls;
};

// The map or the diary: each show animation ends after kShowFrames calls; the player closes
// it when mClose is set.
class CBook : public ILogicMap {
 public:
  static constexpr int kShowFrames = 3;
  CBook(CCalls& calls, std::string who) : mCalls(calls), mWho(std::move(who)) {}
  void Open(CBaseEpisod*) override {
    // Opening restarts the animation count: the next two UpdateShowAnimation calls return 0 and
    // the third returns 1.
    mShow = 0;
    mCalls.Add(mWho + ":Open");
  }
  void Close() override { mCalls.Add(mWho + ":Close"); }
  int Update(float, qvrgame::CMouseCursor*) override {
    mCalls.Add(mWho + ":Update");
    // mClose is not cleared here, so Update keeps answering 1 until the test resets it. The count
    // goes back to 0 on closing, which lets a following animation take its three frames again.
    if (!mClose) return 0;
    mShow = 0;
    return 1;
  }
  void Render() override { mCalls.Add(mWho + ":Render"); }
  // Not recorded, so waiting for the animation adds nothing to the list. Past the limit it goes on
  // returning 1 until the count is reset.
  int UpdateShowAnimation(float) override { return ++mShow >= kShowFrames ? 1 : 0; }
  int IsSwitchRequested() override { return mSwitch; }
  int RunPendingAction() override {
    mCalls.Add(mWho + ":RunPendingAction");
    return 0;
  }
  void SetCurrentLocation(const std::wstring& file) override { mLocation = file; }
  CCalls& mCalls;
  std::string mWho;
  int mShow = 0;
  int mClose = 0;
  int mSwitch = 0;
  std::wstring mLocation;
};

// A level that records what the episode asks of it and starts as told.
class CTestLevel : public CBaseLevel {
 public:
  // The name is set on the base as well as kept in narrow form as the prefix of the entries,
  // giving for example "Back_A.xml:Attach".
  CTestLevel(CCalls& calls, const std::wstring& name) : mCalls(calls), mWho(Narrow(name)) { SetName(name.c_str()); }
  void Add(const std::string& what) { mCalls.Add(mWho + ":" + what); }
  using CBaseLevel::Load;
  // Only records and reports success, so no level file is needed. The using line above keeps the
  // base's other Load overloads visible, which this override would otherwise hide.
  int Load(unsigned long flags) override {
    Add("Load" + std::to_string(flags));
    return 1;
  }
  int UnLoad(unsigned long flags) override {
    Add("UnLoad" + std::to_string(flags));
    return 1;
  }
  long Update(float, qvrgame::CMouseCursor*) override {
    Add("Update");
    return 0;
  }
  long Render() override {
    Add("Render");
    return 0;
  }
  long UpdateWhileFadingIn(float) override {
    Add("UpdateWhileFadingIn");
    return 0;
  }
  long UpdateWhileFadingOut(float, qvrgame::CMouseCursor*) override {
    Add("UpdateWhileFadingOut");
    return 0;
  }
  long RenderWithoutPanel() override {
    Add("RenderWithoutPanel");
    return 0;
  }
  long RenderBackAndPanel() override {
    Add("RenderBackAndPanel");
    return 0;
  }
  // Attaching and reattaching answer with the same mAttachResult, so changing that one field
  // affects both paths; the recorded name tells which one was taken.
  int AttachToEpisode(CBaseEpisod*, CBaseBack*) override {
    Add("Attach");
    return mAttachResult;
  }
  int ReattachToEpisode(CBaseEpisod*, CBaseBack*) override {
    Add("Reattach");
    return mAttachResult;
  }
  int StartBack(int flags) override {
    Add("StartBack" + std::to_string(flags));
    // mStartResult is separate from the attach result, so a test can let a level attach and then
    // change only what starting it returns.
    return mStartResult;
  }
  void FinishPendingWork(const std::wstring& episod) override { Add("FinishPendingWork " + Narrow(episod)); }
  void StopSounds() override { Add("StopSounds"); }
  void StopAll() override { Add("StopAll"); }
  void StopAllMusic() override { Add("StopAllMusic"); }
  void StopAllAmbientSounds() override { Add("StopAllAmbientSounds"); }
  void PauseSounds() override { Add("PauseSounds"); }
  void PauseObjects() override { Add("PauseObjects"); }
  void UnPauseSounds() override { Add("UnPauseSounds"); }
  void UnPauseObjects() override { Add("UnPauseObjects"); }
  void UpdateAmbience(float) override { Add("UpdateAmbience"); }
  void ResetRegionCursorMode() override { Add("ResetRegionCursorMode"); }
  void ReInit() override { Add("ReInit"); }
  void ReLoadTexts() override { Add("ReLoadTexts"); }
  // Answers 1 whatever the action name is; the index, command and flag are ignored and not
  // recorded.
  int RunOwnAction(const std::wstring& name, int, const SActionCommand*, int) override {
    Add("Own " + Narrow(name));
    return 1;
  }
  CCalls& mCalls;
  std::string mWho;
  int mAttachResult = 1;
  int mStartResult = 1;
};

// A logic whose step runner and saving only record.
class CTestLogic : public CLogic {
 public:
  explicit CTestLogic(CCalls& calls) : mCalls(calls) {}
  // Returns success without running a step, so scripts do not move the episode on and the test
  // decides when scenes change.
  int RunCurrentStep() override {
    mCalls.Add("logic:RunCurrentStep");
    return 1;
  }
  int NextStep() override {
    mCalls.Add("logic:NextStep");
    return 1;
  }
  void CalculateEpisod(int32_t index) override { mCalls.Add("logic:CalculateEpisod " + std::to_string(index)); }
  // Writes no file, so a recorded SaveState and a profile file that appears are two separate
  // things to check.
  void SaveState(int flag) override { mCalls.Add("logic:SaveState" + std::to_string(flag)); }
  CCalls& mCalls;
};

// A frame that finishes when told.
class CTestMiniGame : public CBaseMiniGame {
 public:
  CTestMiniGame(qvrgame::CGameCore* core, CCalls& calls, const std::wstring& name) : CBaseMiniGame(core), mCalls(calls) {
    SetName(name.c_str());
  }
  using CBaseMiniGame::Load;
  int Load(unsigned long flags) override {
    mCalls.Add("mini:Load" + std::to_string(flags));
    // Passes on to the base after recording, so the base's own loading really runs here, unlike in
    // CTestLevel. UnLoad below does not call the base.
    return CBaseMiniGame::Load(flags);
  }
  int UnLoad(unsigned long flags) override {
    mCalls.Add("mini:UnLoad" + std::to_string(flags));
    return 1;
  }
  long Update(float, qvrgame::CMouseCursor*) override {
    mCalls.Add("mini:Update");
    return 0;
  }
  long Render() override {
    mCalls.Add("mini:Render");
    return 0;
  }
  void ReLoadTexts() override { mCalls.Add("mini:ReLoadTexts"); }
  // Writes two inherited fields directly, which ends the frame without playing it.
  void End() {
    mFinishing = 1;
    mState = 1;
  }
  CCalls& mCalls;
};

class EpisodeFixture : public testsupport::TempGameFixture {
 public:
  static constexpr float kFrame = 0.05f;

  void SetUp() override {
    // A fatal failure inside a helper leaves only that helper; the wrapper makes SetUp stop as
    // well instead of going on with a half-started game.
    ASSERT_NO_FATAL_FAILURE(StartGame("episode", {"users"}));
    InstallCoreGlobals();
    InstallPlayer("users", L"Tester");
    // Fills in the progress of the player installed just above. The task keys must match the names
    // given to the two test levels below, and each scene has one task left.
    SGameProgress& progress = gCurrentUser.mGameProgress;
    progress.mEpisodeName = L"e_test";
    progress.mEnd = 1;
    progress.mBackTasks[L"Back_A.xml"].mTasksLeft = 1;
    progress.mBackTasks[L"Back_B.xml"].mTasksLeft = 1;

    // The core must be running by now because the quad is built on it, and the quad must exist
    // before the panel, which is handed its pointer.
    mQuad = std::make_unique<CFadeQuad>(mCore.get());
    mPanel = std::make_unique<CPanel>(mCalls, mQuad.get());
    mMenu = std::make_unique<CMainMenu>(mCalls);
    mMap = std::make_unique<CBook>(mCalls, "map");
    mDiary = std::make_unique<CBook>(mCalls, "diary");
    // The globals receive plain pointers; ownership stays with the fixture, which resets them in
    // TearDown.
    gScenePanel = mPanel.get();
    gLogicMainMenu = mMenu.get();
    gLogicMap = mMap.get();
    gLogicDnevnik = mDiary.get();

    mLogic = std::make_unique<CTestLogic>(mCalls);
    gLogic = mLogic.get();
    mA = std::make_unique<CTestLevel>(mCalls, L"Back_A.xml");
    mB = std::make_unique<CTestLevel>(mCalls, L"Back_B.xml");
    gLevels = {mA.get(), mB.get()};
  }

  void TearDown() override {
    // The episode goes first, while the levels, the logic and the objects behind the globals are
    // still there for its destructor.
    mEpisod.reset();
    // The registries hold plain pointers, so they are emptied before the levels, cut-scenes and
    // mini-games they name are freed.
    gLevels.clear();
    gRoliki.clear();
    gMiniGames.clear();
    gRolikOverLevel = nullptr;
    mLogic.reset();
    gLogic = nullptr;
    mA.reset();
    mB.reset();
    mRoliki.clear();
    mMiniGames.clear();
    gScenePanel = nullptr;
    gLogicMainMenu = nullptr;
    gLogicMap = nullptr;
    gLogicDnevnik = nullptr;
    ClearPlayer();
    ClearCoreGlobals();
    // Stopping comes last because the cut-scenes and mini-games freed above were built on the
    // running core.
    StopGame();
  }

  // The file name is derived from the current player's name, so this is meaningful only between
  // InstallPlayer and ClearPlayer.
  fs::path ProfileFile() const { return mRoot / "users" / "Users" / CUserList::FileNameForName(gCurrentUser.mName); }
  // The profile is written when the file appears again.
  void ForgetProfileFile() { fs::remove(ProfileFile()); }
  bool ProfileWritten() const { return fs::exists(ProfileFile()); }

  // A cut-scene of the registry; its description file is written when given.
  CBaseRolik* AddRolik(const std::wstring& name, const std::string& file, const char* body) {
    // A null body writes no file, which gives a cut-scene without a description, while an empty
    // string still writes an empty element. The body goes in as it stands and must be well-formed
    // XML.
    if (body) Write("Data/Roliki/" + file, std::string("<Rolik>") + body + "</Rolik>");
    auto rolik = std::make_unique<CBaseRolik>(mCore.get(), name, std::wstring(file.begin(), file.end()));
    rolik->SetName(name.c_str());
    // A second cut-scene of the same name takes over the registry entry; the first object stays
    // alive in mRoliki.
    gRoliki[name] = rolik.get();
    mRoliki.push_back(std::move(rolik));
    // The pointer stays valid when more cut-scenes are added, since a growing vector moves the
    // unique_ptrs and not the objects. It ends with TearDown.
    return mRoliki.back().get();
  }
  CTestMiniGame* AddMiniGame(const std::wstring& name) {
    mMiniGames.push_back(std::make_unique<CTestMiniGame>(mCore.get(), mCalls, name));
    gMiniGames.push_back(mMiniGames.back().get());
    return mMiniGames.back().get();
  }

  // A fresh episode, initialised and started on Back_A (mode 1 once its fade has run).
  CBaseEpisod& EpisodOnA() {
    mEpisod = std::make_unique<CBaseEpisod>();
    // EXPECT is used because the ASSERT macros return without a value and do not compile in a
    // function that returns a reference.
    EXPECT_EQ(mEpisod->Init(), 1);
    EXPECT_EQ(mEpisod->Start(), 0);  // the script chose no scene
    Enter(mA.get());
    return *mEpisod;
  }
  // Enters a scene as the scripts do, and runs frames until it is played.
  void Enter(CBaseLevel* back) {
    mEpisod->SetNextBack(back);
    // The saved mode is what follows a fade-out. With a scene on screen the path is fade-out,
    // fade-in, play; with none, the fade-in is requested directly.
    mEpisod->SetSavedMode(kEpisodFadeIn);
    mEpisod->SetRequestedMode(mEpisod->IsBackShown() ? kEpisodFadeOut : kEpisodFadeIn);
    // Switches at once, so that RunUntilMode starts counting from the fade and does not find an
    // earlier play mode still set and return after 0 frames.
    mEpisod->ApplyMode();
    RunUntilMode(kEpisodPlay);
  }
  // One frame as the logic runs it: update, then draw (whose mode switch follows).
  int Frame(float dt = kFrame) {
    // The cursor is null in these frames, so what runs here must cope without one.
    const int result = mEpisod->Update(dt, nullptr);
    mEpisod->Render();
    return result;
  }
  // Frames until the mode is reached; the count of frames.
  int RunUntilMode(int mode, int maxFrames = 200) {
    int n = 0;
    // The limit turns a mode that is never reached into a failed check instead of an endless loop.
    // At the default step, 200 frames cover a total dt of 10. If the mode is already set, no frame
    // runs and the result is 0.
    while (mEpisod->GetMode() != mode && n < maxFrames) {
      Frame();
      ++n;
    }
    EXPECT_EQ(mEpisod->GetMode(), mode);
    return n;
  }

  // Declared before the doubles because they hold references to it: members are destroyed in
  // reverse order, so the list outlives them.
  CCalls mCalls;
  std::unique_ptr<CFadeQuad> mQuad;
  std::unique_ptr<CPanel> mPanel;
  std::unique_ptr<CMainMenu> mMenu;
  std::unique_ptr<CBook> mMap;
  std::unique_ptr<CBook> mDiary;
  std::unique_ptr<CTestLogic> mLogic;
  std::unique_ptr<CTestLevel> mA;
  std::unique_ptr<CTestLevel> mB;
  std::vector<std::unique_ptr<CBaseRolik>> mRoliki;
  std::vector<std::unique_ptr<CTestMiniGame>> mMiniGames;
  std::unique_ptr<CBaseEpisod> mEpisod;
};

}  // namespace episodetest

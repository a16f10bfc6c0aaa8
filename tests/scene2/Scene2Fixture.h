/*
 * Supplies the test doubles and the prepared scene for tests of scene actions. The fake episode,
 * panel and logic answer the calls a scene makes to its surroundings, and the first two keep what
 * they were given in public members that tests read back. The scene class takes its actions from a
 * map and notes every OnAction call. SetUp writes a scene file, loads it and connects the doubles
 * through SetEpisod and two global pointers; TearDown undoes this. Progress records live in the
 * global gCurrentUser, which the fixture's helpers and the fake episode both write.
 */
#pragma once
// Scene fixture with a recording episode, panel and logic, and a scene that finds its
// actions in a map the test fills.
#include <map>
#include <set>

#include "../scene/SceneFixture.h"
#include "Levels/LogicServices.h"

namespace scene2test {

class CFakeEpisod : public CBaseEpisod {
 public:
  int RunAction(const std::wstring& name, int mode, const SActionCommand*, int) override {
    // The attempt is recorded before mRefuse is looked at, so mRuns lists refused names too.
    mRuns.push_back({name, mode});
    return mRefuse.count(name) ? 0 : 1;
  }
  void MarkSimpleDeleted(const std::wstring& c, const std::wstring& n) override {
    gCurrentUser.mGameProgress.SetValue(c, n, 3);
    mDeleted.push_back(c + L"/" + n);
  }
  bool OnComplexItemClick(const std::wstring&, const std::wstring&, int) override { return mAcceptPieces; }
  bool TakeKusok(const std::wstring& c, const std::wstring& n, int num, qvrgame::CBaseObject*) override {
    // The number is noted whatever the progress store answers; the result comes from the store
    // alone.
    mTaken.push_back(num);
    return gCurrentUser.mGameProgress.TakeKusok(c, n, num);
  }
  std::vector<std::pair<std::wstring, int>> mRuns;
  std::set<std::wstring> mRefuse;
  std::vector<std::wstring> mDeleted;
  std::vector<int> mTaken;
  bool mAcceptPieces = true;
};

class CFakePanel : public IScenePanel {
 public:
  void UpdateCursor(float, qvrgame::CMouseCursor*) override {}
  std::wstring GetCursorPredmet() override { return mHeld; }
  void DropCursorPredmet(int mode) override {
    // A drop is recorded even when nothing is held.
    mDrops.push_back(mode);
    mHeld.clear();
  }
  void SelectPredmet(const std::wstring& name, qvrgame::CBaseObject*) override { mHeld = name; }
  void ShowTip(const std::wstring& templ, const std::wstring& text, const std::wstring&, const std::wstring& key) override {
    mTips.push_back(templ + L"|" + text + L"|" + key);
  }
  void FlashDnevnikButton(int sound) override { mFlashes.push_back(sound); }
  std::wstring mHeld;
  std::vector<int> mDrops, mFlashes;
  std::vector<std::wstring> mTips;
};

class CFakeLogic : public ISceneLogic {
 public:
  CBaseMiniGame* FindMiniGame(const std::wstring&) override { return nullptr; }
  std::wstring GetPredmetHintText(const std::wstring& name) override { return name == L"b" ? L"oil it" : L""; }
};

class CActionBack : public CBaseBack {
 public:
  using CBaseBack::CBaseBack;
  // Hands out a pointer into the map itself, so a change the runner makes through it, such as
  // counting Ref down, shows in mActions. A null out only asks whether the name exists.
  bool FindAction(const std::wstring& name, SActionInfo** out) override {
    auto it = mActions.find(name);
    if (it == mActions.end()) return false;
    if (out) *out = &it->second;
    return true;
  }
  int OnAction(const std::wstring& name, int mode) override {
    // Recorded before the refusal test, so mHooked also holds the names that answer 0.
    mHooked.push_back({name, mode});
    return mRefuse.count(name) ? 0 : 1;
  }
  std::map<std::wstring, SActionInfo> mActions;
  std::vector<std::pair<std::wstring, int>> mHooked;
  std::set<std::wstring> mRefuse;
  using CBaseBack::mWaitQueue;
};

// Note the order: the integer i1 comes before the second string. Fields not set here, such as
// time, keep the defaults of SActionCommand.
inline SActionCommand Cmd(int verb, int type, std::wstring p1 = L"", int i1 = 0, std::wstring p2 = L"") {
  SActionCommand c;
  c.verb = verb;
  c.type = type;
  c.par1 = std::move(p1);
  c.par2 = std::move(p2);
  c.par_i1 = i1;
  return c;
}

// Objects A..E (entries 0..4, picks TA..TE) and an entry without a render object (5).
class Scene2Fixture : public scenetest::SceneFixture {
 protected:
  void SetUp() override {
    scenetest::SceneFixture::SetUp();
    // Entries are numbered in file order, and the ind values point at them: item "a" is entry 0,
    // and pieces 1 and 2 of "loc" are entries 3 and 4.
    WriteScene("Data/Level/Back_t.xml",
               "<Object NameModel=\"A\" TriangleModel=\"TA\"/><Object NameModel=\"B\" TriangleModel=\"TB\"/>"
               "<Object NameModel=\"C\" TriangleModel=\"TC\"/><Object NameModel=\"D\" TriangleModel=\"TD\"/>"
               "<Object NameModel=\"E\" TriangleModel=\"TE\"/><Object TriangleModel=\"TRight\"/>",
               "<Info><find><Object Name=\"a\" ind=\"0\"/></find><push><Object Name=\"b\" ind=\"1\"/></push>"
               "<hog><Object Name=\"c\" ind=\"2\"/></hog>"
               "<find><Object Name=\"loc\"><Kusok num=\"1\" ind=\"3\"/><Kusok num=\"2\" ind=\"4\"/></Object></find>"
               "</Info>");
    mBack = std::make_unique<CActionBack>(mCore.get());
    ASSERT_EQ(mBack->LoadBack(L"Data/Level/Back_t.xml"), 1);
    mBack->MakeSceneObjects();  // its objects, as an entered scene has them
    mBack->SetName(L"Back_t.xml");
    mBack->SetEpisod(&mEpisod);
    gScenePanel = &mPanel;
    gSceneLogic = &mLogic;
  }
  void TearDown() override {
    gScenePanel = nullptr;
    gSceneLogic = nullptr;
    // The scene goes while the doubles it points to are still alive. As mBack is declared before
    // them, leaving it to member destruction would destroy them first.
    mBack.reset();
    scenetest::SceneFixture::TearDown();
  }
  void OpenSimple(const std::wstring& c, const std::wstring& n) {
    gCurrentUser.mGameProgress.AddValue(c, SSadanieSimple{n, 1, L""});
    mBack->AddItem(c, n, nullptr, 0);
  }
  void OpenComplex(const std::wstring& c, const std::wstring& n, std::vector<int> nums) {
    SSadanieComplex rec;
    rec.mName = n;
    rec.mValue = 1;
    // Each number becomes an active piece; {1, 2} for "loc" matches the pieces in the scene file.
    for (int k : nums) {
      SSadanieKusok p;
      p.mNum = k;
      p.mActive = 1;
      rec.mKuski.push_back(p);
    }
    gCurrentUser.mGameProgress.AddComplex(c, rec);
    mBack->AddComplexItem(c, n, nullptr, 0);
  }
  std::vector<std::wstring> EpisodRuns() const {
    std::vector<std::wstring> out;
    for (auto& r : mEpisod.mRuns) out.push_back(r.first);
    return out;
  }

  std::unique_ptr<CActionBack> mBack;
  CFakeEpisod mEpisod;
  CFakePanel mPanel;
  CFakeLogic mLogic;
};

}  // namespace scene2test

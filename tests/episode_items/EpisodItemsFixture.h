#pragma once
// An episode over two recording levels, a recording panel and a logic with item tables the
// test fills; the current profile and the log come from the scene fixture.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../scene/SceneFixture.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"

namespace itemstest {

// A level that records what the episode tells it, one line per call.
class CRecLevel : public CBaseLevel {
 public:
  // The list is borrowed, not owned, and must outlive the level. A null list is allowed and turns
  // recording off.
  CRecLevel(const wchar_t* name, std::vector<std::wstring>* calls) : mCalls(calls) { SetName(name); }
  void AddItem(const std::wstring& c, const std::wstring& n, const wchar_t* effect, int ap) override {
    // A null effect is written as [null] and an empty one as [], so a test can tell the two apart.
    Note(L"AddItem " + c + L"/" + n + L" [" + (effect ? effect : L"null") + L"] " + std::to_wstring(ap));
  }
  void AddComplexItem(const std::wstring& c, const std::wstring& n, const wchar_t* effect, int ap) override {
    Note(L"AddComplexItem " + c + L"/" + n + L" [" + (effect ? effect : L"null") + L"] " + std::to_wstring(ap));
  }
  void DeleteItem(const std::wstring& c, const std::wstring& n) override { Note(L"DeleteItem " + c + L"/" + n); }
  void DeleteComplexItem(const std::wstring& c, const std::wstring& n) override {
    Note(L"DeleteComplexItem " + c + L"/" + n);
  }
  void ApplyItemVisible(const std::wstring& c, const std::wstring& n, int flag, const std::wstring& effect,
                        int reload) override {
    Note(L"ApplyItemVisible " + c + L"/" + n + L" " + std::to_wstring(flag) + L" [" + effect + L"] " +
         std::to_wstring(reload));
  }
  void ApplyComplexItemVisible(const std::wstring& c, const std::wstring& n, int flag, const std::wstring& effect,
                               int reload) override {
    Note(L"ApplyComplexItemVisible " + c + L"/" + n + L" " + std::to_wstring(flag) + L" [" + effect + L"] " +
         std::to_wstring(reload));
  }
  // Appends to the record instead of replacing its pieces, so several levels asked in turn add up:
  // {1, 2} from one and {3} from the next give three. A key without pieces adds none. The call is
  // not noted in the shared list.
  void GetComplexItemPieces(const std::wstring& c, SSadanieComplex& record) override {
    for (int num : mPieces[c + L"/" + record.mName]) {
      SSadanieKusok k;
      k.mNum = num;
      k.mActive = 1;
      record.mKuski.push_back(k);
    }
  }
  // Kept apart from the call list; a later flag for the same model overwrites the earlier one.
  void ApplyObjectUpdateEverywhere(const std::wstring& name, int update) override { mUpdates[name] = update; }
  bool ShowPredmetMenu(const std::wstring& item) override {
    Note(L"ShowPredmetMenu " + item);
    return true;
  }
  void OnPanelItemCleared(const std::wstring& name) override { Note(L"OnPanelItemCleared " + name); }
  // The question is noted whatever the answer, so a test can tell a scene that said no from one
  // that was not asked.
  bool SpareRegionQuery(int a, int b) override {
    Note(L"SpareRegionQuery " + std::to_wstring(a) + L" " + std::to_wstring(b));
    return mSpareAnswer;
  }

  void Note(const std::wstring& what) {
    if (mCalls) mCalls->push_back(std::wstring(GetName()) + L": " + what);
  }
  std::vector<std::wstring>* mCalls;
  std::map<std::wstring, std::vector<int>> mPieces;  // "category/name" -> pieces it shows
  std::map<std::wstring, int> mUpdates;               // model -> last update flag
  bool mSpareAnswer = false;
};

class CRecPanel : public IScenePanel {
 public:
  void UpdateCursor(float, qvrgame::CMouseCursor*) override {}
  void LoadHogList(const std::wstring& name) override { mCalls.push_back(L"LoadHogList " + name); }
  void AddPredmet(const std::wstring& name, const std::wstring& place, int a, int b) override {
    mCalls.push_back(L"AddPredmet " + name + L" " + place + L" " + std::to_wstring(a) + L" " + std::to_wstring(b));
  }
  // Answers by the piece number alone and leaves mOnList as it is. With the set empty, as it
  // starts, each removal is refused.
  bool RemoveHogListObject(const std::wstring& name, int num, qvrgame::CBaseObject*) override {
    mCalls.push_back(L"RemoveHogListObject " + name + L" " + std::to_wstring(num));
    return mOnList.count(num) != 0;
  }
  std::vector<std::wstring> mCalls;
  std::set<int> mOnList;
};

class EpisodItemsFixture : public scenetest::SceneFixture {
 protected:
  // The hog list length is a global that tests change to 4 or 1, so it is set to 15 here and again
  // in TearDown.
  void SetUp() override {
    scenetest::SceneFixture::SetUp();
    mEpisod.SetBacks({&mMoor, &mMill});
    mEpisod.SetCurrentBack(&mMoor);
    mEpisod.SetMode(kEpisodPlay);
    gLogic = &mLogic;
    gScenePanel = &mPanel;
    gHogListLength = 15;
  }
  void TearDown() override {
    gLogic = nullptr;
    gScenePanel = nullptr;
    gHogListLength = 15;
    mEpisod.SetBacks({});
    mEpisod.SetCurrentBack(nullptr);
    scenetest::SceneFixture::TearDown();
  }
  SGameProgress& Progress() { return gCurrentUser.mGameProgress; }
  // Each piece starts in play, whatever value is given; the default value 1 is an open item.
  void PutComplex(const std::wstring& c, const std::wstring& n, std::vector<int> nums, int value = 1) {
    SSadanieComplex r;
    r.mName = n;
    r.mValue = value;
    for (int num : nums) {
      SSadanieKusok k;
      k.mNum = num;
      k.mActive = 1;
      r.mKuski.push_back(k);
    }
    Progress().AddComplex(c, r);
  }
  // A null result means the store has no such record, which is how tests check that an item was
  // left out.
  const SSadanieComplex* Complex(const std::wstring& c, const std::wstring& n) {
    SSadanieComplex* r = nullptr;
    return Progress().FindRecord(c, n, &r) ? r : nullptr;
  }

  // Declared before the levels that borrow it, so it is destroyed after them.
  std::vector<std::wstring> mCalls;
  CRecLevel mMoor{L"Back_Moor.xml", &mCalls};
  CRecLevel mMill{L"Back_Mill.xml", &mCalls};
  CRecPanel mPanel;
  CLogic mLogic;
  // Declared last and so destroyed first, while the levels it was given still exist.
  CBaseEpisod mEpisod;
};

}  // namespace itemstest

// The hint's candidate classes shared by the level and its close-up regions, and the
// markers. Every candidate is open in the progress store and, for most classes, passes the
// dry run of a click, so that a hint never points at something the scripts would refuse.
#include <algorithm>

#include "qvrgame/GeometryObject.h"
#include "qvrgame/TriangleObject3D.h"
#include "Levels/BaseBack.h"
#include "Levels/BaseLevel.h"
#include "Levels/LogicServices.h"
#include "Levels/SceneServices.h"
#include "Profiles/UserInfo.h"

namespace {

SGameProgress& Progress() { return gCurrentUser.mGameProgress; }

// A record that is not found leaves value null, so both the lookup result and the pointer are
// tested. Only the exact value 1 counts as open; an item with another value is not offered.
bool OpenSimple(const std::wstring& category, const std::wstring& name) {
  SSadanieSimple* value = nullptr;
  return Progress().FindValue(category, name, &value) && value && value->mValue == 1;
}

// A missing record and a record without text both give an empty string, so callers need only one
// test.
std::wstring ItemText(const std::wstring& category, const std::wstring& name) {
  SSadanieSimple* value = nullptr;
  return Progress().FindValue(category, name, &value) && value ? value->mText : std::wstring();
}

// Without gSceneLogic the kind is 0, which fails both tests, so DropNonLogic then empties the
// list. With needTip only kind 2 passes, otherwise each non-zero kind does.
bool IsLogicItem(const std::wstring& name, bool needTip) {
  const int kind = gSceneLogic ? gSceneLogic->GetPushPredmetKind(name) : 0;
  return needTip ? kind == 2 : kind != 0;
}

void DropNonLogic(HintCandidates& list, bool needTip) {
  std::erase_if(list, [&](const SHintCandidate& c) { return !IsLogicItem(c.mName, needTip); });
}

}  // namespace

// Adds the entry without asking the store or the click check and reports success each time; the
// category and the last argument are ignored here.
bool CBaseBack::AddHintCandidate(const std::wstring&, const std::wstring& name, HintCandidates& list, int entry,
                                 const std::wstring&) {
  list.push_back({entry, name});
  return true;
}

// The render object's position is preferred and the pick mesh is the fallback. An entry with
// neither returns before mHintEntry and mHintShown change, so the previous hint state survives.
// Without a panel nothing is drawn, yet the hint is still recorded as shown.
void CBaseBack::ShowHintAtObject(int entry, qvrgame::CBaseObject* follow, int marker) {
  if (!ValidIndex(entry)) return;
  const SBackObject& e = mObjects[entry];
  qvrmath::Vec3<float> at;
  if (qvrgame::CBaseGeometryObject* g = Geometry(e.mRenderObject)) at = g->GetPosition3D();
  else if (e.mPickMesh) at = e.mPickMesh->GetPosition3D();
  else return;
  mHintEntry = entry;
  if (gScenePanel) gScenePanel->ShowHintAt(at, follow, marker);
  mHintShown = 1;
}

// Only the result 1 is an accepted click; every other code of CanClickItem counts as a refusal.
bool CBaseBack::HintQueryClick(int entry, const wchar_t* kind, const std::wstring& category, const std::wstring& name,
                               const SActionCommand* query, int mask) {
  return CanClickItem(entry, kind, category.c_str(), name.c_str(), query, mask) == 1;
}

// Complex pieces come first, then simple items. Each open piece becomes a candidate of its own, so
// an item with three matching pieces fills three places in the list that ShowHintPick draws from.
void CBaseBack::HintFindCandidates(HintCandidates& out) {
  for (const wchar_t* cat : {L"find", L"hog"}) {
    auto items = mComplexItems.find(cat);
    if (items == mComplexItems.end()) continue;
    for (const SBackComplexItem& item : items->second) {
      SSadanieComplex* record = nullptr;
      if (!Progress().FindRecord(cat, item.mName, &record) || !record || record->mValue != 1) continue;
      for (const SSadanieKusok& rp : record->mKuski) {
        for (int live : item.mLivePieces) {
          // Live values are positions in mPieces, while the store knows pieces by mNum. With piece
          // numbers 1, 2, 3, live positions 0 and 2 and a record listing 2 and 3, only position 2
          // (number 3) passes. The range test must come before the indexing.
          if (live < 0 || live >= static_cast<int>(item.mPieces.size()) || item.mPieces[live].mNum != rp.mNum) continue;
          const int entry = item.mPieces[live].mIndex;
          if (HintQueryClick(entry, L"complex", cat, item.mName)) out.push_back({entry, item.mName});
        }
      }
    }
  }
  for (const wchar_t* cat : {L"find", L"free"}) {
    auto items = mSimpleItems.find(cat);
    if (items == mSimpleItems.end()) continue;
    for (const SBackSimpleItem& item : items->second) {
      if (OpenSimple(cat, item.mName) && HintQueryClick(item.mIndex, L"simple", cat, item.mName))
        out.push_back({item.mIndex, item.mName});
    }
  }
}

// No click dry run here: being open in the store and having a valid entry is enough.
void CBaseBack::HintHogCandidates(HintCandidates& out) {
  auto items = mSimpleItems.find(L"hog");
  if (items == mSimpleItems.end()) return;
  for (const SBackSimpleItem& item : items->second) {
    if (OpenSimple(L"hog", item.mName) && ValidIndex(item.mIndex)) out.push_back({item.mIndex, item.mName});
  }
}

// For the category "sfind" the item held on the cursor is accepted by name without the dry run.
// For other categories held stays empty and each item has to pass HintQueryClick.
void CBaseBack::HintPairSide(const std::wstring& category, HintCandidates& out) {
  auto items = mSimpleItems.find(category);
  if (items == mSimpleItems.end()) return;
  const std::wstring held = category == L"sfind" && gScenePanel ? gScenePanel->GetCursorPredmet() : L"";
  for (const SBackSimpleItem& item : items->second) {
    if (!OpenSimple(category, item.mName)) continue;
    if ((!held.empty() && item.mName == held) || HintQueryClick(item.mIndex, L"simple", category, item.mName))
      out.push_back({item.mIndex, item.mName});
  }
}

// A simple item needs a counter of its own or, with secondList, a place in the panel's second
// list; a complex item needs the counter. The query and mask go on to the dry run unchanged.
void CBaseBack::HintPushCandidates(HintCandidates& out, bool secondList, bool needTip, const SActionCommand* query,
                                   int mask) {
  if (auto items = mSimpleItems.find(L"push"); items != mSimpleItems.end()) {
    for (const SBackSimpleItem& item : items->second) {
      if (!OpenSimple(L"push", item.mName)) continue;
      const bool usable = gCurrentUser.HasCounter(item.mName) ||
                          (secondList && gScenePanel && gScenePanel->HasHog2PushPredmet(item.mName));
      if (usable && HintQueryClick(item.mIndex, L"simple", L"push", item.mName, query, mask))
        out.push_back({item.mIndex, item.mName});
    }
  }
  if (auto items = mComplexItems.find(L"push"); items != mComplexItems.end()) {
    for (const SBackComplexItem& item : items->second) {
      SSadanieComplex* record = nullptr;
      if (!Progress().FindRecord(L"push", item.mName, &record) || !record || record->mValue != 1) continue;
      if (!gCurrentUser.HasCounter(item.mName)) continue;
      for (int live : item.mLivePieces) {
        if (live < 0 || live >= static_cast<int>(item.mPieces.size())) continue;
        const int entry = item.mPieces[live].mIndex;
        if (HintQueryClick(entry, L"complex", L"push", item.mName, query, mask)) {
          out.push_back({entry, item.mName});
          // One usable piece stands for the whole complex item, so an item with many pieces takes
          // a single place in the list, unlike in HintFindCandidates.
          break;
        }
      }
    }
  }
  // The filter runs over the whole of out, so candidates a caller had put there before this call
  // are tested as well.
  DropNonLogic(out, needTip);
}

void CBaseBack::HintHpushCandidates(HintCandidates& out, bool logicOnly) {
  auto items = mSimpleItems.find(L"hpush");
  if (items == mSimpleItems.end()) return;
  for (const SBackSimpleItem& item : items->second) {
    if (OpenSimple(L"hpush", item.mName) && HintQueryClick(item.mIndex, L"simple", L"hpush", item.mName))
      out.push_back({item.mIndex, item.mName});
  }
  if (logicOnly) DropNonLogic(out, false);
}

// Takes open items whose progress record carries text. The entry is not checked here;
// ShowHintAtObject ignores an invalid one.
void CBaseBack::HintTextCandidates(const std::wstring& category, HintCandidates& out) {
  auto items = mSimpleItems.find(category);
  if (items == mSimpleItems.end()) return;
  for (const SBackSimpleItem& item : items->second) {
    if (OpenSimple(category, item.mName) && !ItemText(category, item.mName).empty())
      out.push_back({item.mIndex, item.mName});
  }
}

void CBaseBack::HintMouseCandidates(HintCandidates& out) {
  auto items = mSimpleItems.find(L"mouse");
  if (items == mSimpleItems.end()) return;
  for (const SBackSimpleItem& item : items->second) {
    if (OpenSimple(L"mouse", item.mName) && HintQueryClick(item.mIndex, L"simple", L"mouse", item.mName))
      out.push_back({item.mIndex, item.mName});
  }
}

// A negative pick means there is nothing to show. The text is looked up under the given category,
// so it must be the one the list was built from, or the tip stays away.
void CBaseBack::ShowHintPick(const HintCandidates& list, int marker, bool tipText, const std::wstring& category) {
  const int pick = CBaseLevel::PickRandomIndex(static_cast<int>(list.size()));
  if (pick < 0) return;
  ShowHintAtObject(list[pick].mEntry, nullptr, marker);
  if (!tipText) return;
  const std::wstring text = ItemText(category, list[pick].mName);
  if (!text.empty()) ShowTip(text, L"k_game_text");
}

void CBaseBack::ShowHintOnItem(const HintCandidates& list) {
  const int pick = CBaseLevel::PickRandomIndex(static_cast<int>(list.size()));
  if (pick < 0) return;
  ShowHintAtObject(list[pick].mEntry, nullptr, 1);
  if (gScenePanel) gScenePanel->ShowHintOnPredmet(list[pick].mName);
}

// If the held item is among the candidates, its target in the scene is marked with marker 0 and
// the panel is left alone. Otherwise ShowHintOnItem marks a picked target and also the matching
// item in the panel.
void CBaseBack::ShowHintHpush(const HintCandidates& list) {
  const std::wstring held = gScenePanel ? gScenePanel->GetCursorPredmet() : L"";
  for (const SHintCandidate& c : list) {
    if (!held.empty() && c.mName == held) {
      ShowHintAtObject(c.mEntry, nullptr, 0);
      return;
    }
  }
  ShowHintOnItem(list);
}

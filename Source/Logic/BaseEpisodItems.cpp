// The episode's quest items: opening, deleting and completing them in the current player's
// progress store and on every scene of the episode, the progress tests of the condition
// tables, tip keys, inventory counters, panel combinations and the hidden-object list.
//
// A command that names an item the store does not hold is logged and refused: nothing is
// created on the way, so a misspelt name in the data never turns into a saved record.
#include <cstdio>
#include <string>
#include <vector>

#include "Levels/BaseLevel.h"
#include "Levels/SceneServices.h"
#include "Logic/BaseEpisod.h"
#include "Logic/EpisodLog.h"
#include "Logic/Logic.h"
#include "Text/WideText.h"
#include "Profiles/UserInfo.h"

namespace {

SGameProgress& Progress() { return gCurrentUser.mGameProgress; }

bool IsCamera(const std::wstring& effect) { return text::EqualsNoCase(effect, L"camera"); }

// The effect each scene receives: "camera" reaches only the scene on screen (and only
// while one is shown), every other scene gets none; any other effect reaches every scene.
template <class Call>
void ForEachBack(CBaseEpisod& episod, const std::wstring& effect, bool shown, Call call) {
  const bool camera = IsCamera(effect);
  // Static, so the reference handed to the call stays valid and no string is built for each scene.
  static const std::wstring kNone;
  for (CBaseLevel* back : episod.Backs()) {
    if (!back) continue;
    if (!camera)
      call(back, effect);
    else
      call(back, shown && back == episod.GetCurrentBack() ? effect : kNone);
  }
}

// The number is padded to two digits: item "lamp" and piece 3 give "HK_lamp_03", while piece 100
// keeps its three digits. The models and the hog table are looked up by this exact form.
std::wstring HogModelName(const std::wstring& item, int32_t num) {
  wchar_t digits[16];
  std::swprintf(digits, 16, L"%02d", static_cast<int>(num));
  return L"HK_" + item + L"_" + digits;
}

// Searches by the piece's number, not its position in the vector. The pointer leads into mKuski,
// so it must not be kept across a change of that vector's size.
SSadanieKusok* FindPiece(SSadanieComplex& record, int32_t num) {
  for (SSadanieKusok& k : record.mKuski)
    if (k.mNum == num) return &k;
  return nullptr;
}

// Accepts a null scene because BuildHogList passes mBack, which may be unset while the list is
// being built.
void ApplyUpdateEverywhere(CBaseLevel* back, const std::wstring& model, int flag) {
  if (back) back->ApplyObjectUpdateEverywhere(model, flag);
}

}  // namespace

// ---- visibility ----

void CBaseEpisod::ApplyItemVisible(const std::wstring& c, const std::wstring& n, int flag, const std::wstring& effect,
                                   int reload) {
  ForEachBack(*this, effect, IsBackShown(), [&](CBaseLevel* back, const std::wstring& e) {
    back->ApplyItemVisible(c, n, flag, e, reload);
  });
}

void CBaseEpisod::ApplyComplexItemVisible(const std::wstring& c, const std::wstring& n, int flag,
                                          const std::wstring& effect, int reload) {
  // Unlike for simple items, a scene still fading in counts as shown here, so the "camera" effect
  // reaches it already.
  ForEachBack(*this, effect, IsBackShown() || mMode == kEpisodFadeIn, [&](CBaseLevel* back, const std::wstring& e) {
    back->ApplyComplexItemVisible(c, n, flag, e, reload);
  });
}

// ---- opening and deleting ----

void CBaseEpisod::OpenSimpleObject(const std::wstring& c, const std::wstring& n, const std::wstring& tips,
                                   const std::wstring& effect, int alwaysPick) {
  // Removing first means opening an item again replaces its record: the value returns to 1 and the
  // tips are the new ones. The store is written before the scenes add the item. In the tests below
  // 1 means open, 1 or 2 visible, and 3 deleted.
  Progress().RemoveValue(c, n);
  Progress().AddValue(c, SSadanieSimple{n, 1, tips});
  ForEachBack(*this, effect, IsBackShown(), [&](CBaseLevel* back, const std::wstring& e) {
    back->AddItem(c, n, e.c_str(), alwaysPick);
  });
}

void CBaseEpisod::AddComplexObject(const std::wstring& c, const std::wstring& n, const std::wstring& tips,
                                   const std::wstring& effect, int alwaysPick) {
  if (!gLogic) return;
  Progress().RemoveComplex(c, n);
  SSadanieComplex record;
  record.mName = n;
  record.mValue = 1;
  record.mValue2 = 1;
  record.mText = tips;
  if (c == L"find") {
    const SFindPredmetInfo* info = gLogic->FindFindPredmet(n);
    if (!info) {
      EPISOD_LOG(Error, L"No find complex predmet %s", n.c_str());
      return;
    }
    // A positive count wins, zero means the number of listed pieces, and a negative one gives
    // none. With mCount 0 and four listed pieces, the loop makes pieces 1 to 4, all active.
    const int32_t count = info->mCount > 0 ? info->mCount
                          : info->mCount == 0 ? static_cast<int32_t>(info->mPieces.size())
                                              : 0;
    for (int32_t i = 1; i <= count; ++i) {
      SSadanieKusok k;
      k.mNum = i;
      k.mActive = 1;
      record.mKuski.push_back(k);
    }
    Progress().AddComplex(c, record);
  } else if (c == L"push" || c == L"hog") {
    // Each scene is offered the same record, so the pieces of one item may be spread over several
    // scenes.
    for (CBaseLevel* back : mBacks)
      if (back) back->GetComplexItemPieces(c, record);
    // No scene supplied a piece, so the item is neither stored nor announced to the scenes.
    if (record.mKuski.empty()) {
      EPISOD_LOG(Error, L"AddComplexObject. No find kuski sadanie %s %s", c.c_str(), n.c_str());
      return;
    }
    Progress().AddComplex(c, record);
  }
  ForEachBack(*this, effect, IsBackShown() || mMode == kEpisodFadeIn, [&](CBaseLevel* back, const std::wstring& e) {
    back->AddComplexItem(c, n, e.c_str(), alwaysPick);
  });
}

void CBaseEpisod::DeleteSimpleObject(const std::wstring& c, const std::wstring& n) {
  SSadanieSimple* record = nullptr;
  if (!Progress().FindValue(c, n, &record)) {
    EPISOD_LOG(Warning, L"DeleteSimpleObject. No sadanie %s %s", c.c_str(), n.c_str());
    return;
  }
  MarkChanged();
  // The record stays with value 3 instead of being erased, which lets IsSimpleDeleted tell a
  // deleted item from one never opened.
  record->mValue = 3;
  for (CBaseLevel* back : mBacks)
    if (back) back->DeleteItem(c, n);
}

void CBaseEpisod::DeleteComplexObject(const std::wstring& c, const std::wstring& n) {
  SSadanieComplex* found = nullptr;
  // Only the presence of the record matters. The pointer must not be used further down, where the
  // record is removed.
  if (!Progress().FindRecord(c, n, &found)) {
    EPISOD_LOG(Warning, L"DeleteComplexObject. No sadanie %s %s", c.c_str(), n.c_str());
    return;
  }
  MarkChanged();
  Progress().RemoveComplex(c, n);
  // The replacement carries just the name and the value 3. Pieces and tips are gone, so a later
  // TakeKusok on this item finds no piece and is refused.
  SSadanieComplex done;
  done.mName = n;
  done.mValue = 3;
  Progress().AddComplex(c, done);
  for (CBaseLevel* back : mBacks)
    if (back) back->DeleteComplexItem(c, n);
}

// Changes the store alone; unlike DeleteSimpleObject, it does not tell the scenes to delete the
// item.
void CBaseEpisod::MarkSimpleDeleted(const std::wstring& c, const std::wstring& n) {
  SSadanieSimple* record = nullptr;
  if (!Progress().FindValue(c, n, &record)) {
    EPISOD_LOG(Warning, L"MarkSimpleDeleted. No sadanie %s %s", c.c_str(), n.c_str());
    return;
  }
  MarkChanged();
  record->mValue = 3;
}

bool CBaseEpisod::TakeKusok(const std::wstring& c, const std::wstring& n, int num, qvrgame::CBaseObject* object) {
  MarkChanged();
  SSadanieComplex* record = nullptr;
  if (!Progress().FindRecord(c, n, &record) || !FindPiece(*record, num)) {
    EPISOD_LOG(Warning, L"TakeKusok. No kusok %d of sadanie %s %s", num, c.c_str(), n.c_str());
    return false;
  }
  const bool hog = c == L"hog";
  // The panel has to release a hog piece before the store gives it up; if it refuses, or there is
  // no panel, the piece stays untaken.
  if (hog && (!gScenePanel || !gScenePanel->RemoveHogListObject(n, num, object))) return false;
  Progress().TakeKusok(c, n, num);
  // Taking the last piece completes the item: value 3 makes IsComplexDeleted true and
  // IsComplexVisible false.
  if (Progress().AreAllKuskiTaken(c, n)) Progress().SetComplexValue(c, n, 3);
  if (hog && gScenePanel) gScenePanel->LoadHogList(n);
  return true;
}

// ---- progress tests ----

bool CBaseEpisod::IsSimpleVisible(const std::wstring& c, const std::wstring& n) {
  const int32_t v = Progress().GetValue(c, n);
  return v == 1 || v == 2;
}

bool CBaseEpisod::IsSimpleOpen(const std::wstring& c, const std::wstring& n) { return Progress().GetValue(c, n) == 1; }

bool CBaseEpisod::IsSimpleDeleted(const std::wstring& c, const std::wstring& n) {
  return Progress().GetValue(c, n) == 3;
}

bool CBaseEpisod::IsComplexVisible(const std::wstring& c, const std::wstring& n) {
  const int32_t v = Progress().GetComplexValue(c, n);
  return v == 1 || v == 2;
}

bool CBaseEpisod::IsComplexOpen(const std::wstring& c, const std::wstring& n) {
  return Progress().GetComplexValue(c, n) == 1;
}

bool CBaseEpisod::IsComplexDeleted(const std::wstring& c, const std::wstring& n) {
  return Progress().GetComplexValue(c, n) == 3;
}

// The count is compared only while the item is visible. Once TakeKusok has set the item to 3, a
// test for 0 pieces left is false as well.
bool CBaseEpisod::IsRestKusCount(const std::wstring& c, const std::wstring& n, int count) {
  return IsComplexVisible(c, n) && Progress().GetKuskiLeft(c, n) == count;
}

// ---- tip keys, inventory and the panel ----

void CBaseEpisod::SetSimpleTextTips(const std::wstring& c, const std::wstring& n, const std::wstring& tips) {
  SSadanieSimple* record = nullptr;
  if (!Progress().FindValue(c, n, &record)) {
    EPISOD_LOG(Warning, L"SetSimpleTextTips. No sadanie %s %s", c.c_str(), n.c_str());
    return;
  }
  record->mText = tips;
}

void CBaseEpisod::SetComplexTextTips(const std::wstring& c, const std::wstring& n, const std::wstring& tips) {
  SSadanieComplex* record = nullptr;
  if (!Progress().FindRecord(c, n, &record)) {
    EPISOD_LOG(Warning, L"SetComplexTextTips. No sadanie %s %s", c.c_str(), n.c_str());
    return;
  }
  record->mText = tips;
}

void CBaseEpisod::SetKusokTextTips(const std::wstring& c, const std::wstring& n, int num, const std::wstring& tips) {
  SSadanieComplex* record = nullptr;
  // The record pointer is read only after FindRecord succeeds, so a missing item and a missing
  // piece both end in the same warning.
  SSadanieKusok* piece = Progress().FindRecord(c, n, &record) ? FindPiece(*record, num) : nullptr;
  if (!piece) {
    EPISOD_LOG(Warning, L"SetKusokTextTips. No kusok %d of sadanie %s %s", num, c.c_str(), n.c_str());
    return;
  }
  piece->SetText(tips);
}

void CBaseEpisod::AddPredmet(const std::wstring& name, const std::wstring& place) {
  // The counter is set before the display is chosen, so it holds even when the menu below is not
  // shown.
  SetPredmetCounter(name);
  if (text::EqualsNoCase(place, L"predmet_menu")) {
    if (mMode != kEpisodFadeIn && !IsBackShown()) return;
    if (mBack) mBack->ShowPredmetMenu(name);
    return;
  }
  if (gScenePanel) gScenePanel->AddPredmet(name, place, 0, 0);
}

void CBaseEpisod::SetPredmetCounter(const std::wstring& name) {
  if (!gLogic) return;
  // The push table is asked first and the free table second; a name in neither leaves the counter
  // untouched.
  const SPredmetInfo* info = gLogic->FindPushPredmet(name);
  if (!info) info = gLogic->FindFreePredmet(name);
  if (info) gCurrentUser.SetCounter(name, info->mCount);
}

bool CBaseEpisod::IsReplacePredmet(const std::wstring& name) { return gLogic && gLogic->IsReplacePredmet(name); }

bool CBaseEpisod::FindPanelMcPartner(const std::wstring& name, std::wstring& out) {
  return Progress().mActionTable.FindPartner(L"gpanel_mc", name, out);
}

bool CBaseEpisod::HasPanelMcAction(const std::wstring& name) {
  if (name.empty()) return false;
  return Progress().mActionTable.HasActionLike(L"gpanel_mc", name.c_str());
}

// ---- hidden-object list ----

void CBaseEpisod::BuildHogList(std::vector<SHogSlotEntry>& entries, const std::wstring& name) {
  SSadanieComplex* record = nullptr;
  const int32_t length = gHogListLength;
  if (Progress().FindRecord(L"hog", name, &record)) {
    // First pass: group the pieces by display text; a new group takes the next position,
    // and one past the list's end waits with its model frozen.
    const int32_t count = static_cast<int32_t>(record->mKuski.size());
    // Pieces are visited by number from 1, whatever their order in the store, and the first
    // missing number ends the pass.
    for (int32_t i = 1; i <= count; ++i) {
      const std::wstring model = HogModelName(name, i);
      SSadanieKusok* piece = FindPiece(*record, i);
      if (!piece) break;
      // Without a display text the model name stands in; as it contains the piece number, such
      // pieces are not grouped with each other.
      std::wstring text = model;
      if (gLogic)
        if (const SHogPredmetInfo* info = gLogic->FindHogPredmet(model); info && !info->mText.empty())
          text = info->mText;
      SHogSlotEntry* entry = nullptr;
      for (SHogSlotEntry& e : entries) {
        if (e.mText == text) {
          entry = &e;
          break;
        }
      }
      if (entry) {
        (piece->mActive == 1 ? entry->mOpenPieces : entry->mWaitingPieces).push_back(i);
        continue;
      }
      SHogSlotEntry made;
      made.mText = text;
      made.mMarker = 1.0f;
      (piece->mActive == 1 ? made.mOpenPieces : made.mWaitingPieces).push_back(i);
      // A position reserved by an earlier build is kept, so lines do not move when the list is
      // rebuilt. For a new group with length 10, the tenth entry gets 10, while the eleventh
      // computes 11 and stays at 0.
      if (piece->mReserved == 0) {
        const int32_t position = static_cast<int32_t>(entries.size()) + 1;
        if (position > length)
          ApplyUpdateEverywhere(mBack, model, 0);
        else
          piece->mReserved = position;
      }
      made.mSlot = piece->mReserved;
      entries.push_back(std::move(made));
    }
  }
  // Second pass: a slot whose entries have nothing open left goes to the first waiting entry.
  for (int32_t s = 1; s <= length; ++s) {
    bool taken = false;
    // A slot counts as taken while one of its entries has an open piece; an entry with waiting
    // pieces alone does not hold it.
    for (const SHogSlotEntry& e : entries)
      if (e.mSlot == s && !e.mOpenPieces.empty()) taken = true;
    if (taken) continue;
    for (SHogSlotEntry& e : entries) {
      if (e.mSlot != 0) continue;
      e.mSlot = s;
      // The negative marker sets an entry promoted in this pass apart from those of the first
      // pass, which carry 1.0.
      e.mMarker = -1.0f;
      for (int32_t num : e.mWaitingPieces) {
        if (record)
          if (SSadanieKusok* piece = FindPiece(*record, num)) {
            // Activation and slot are written to the store as well, so the next build finds these
            // pieces open in the same place.
            piece->mActive = 1;
            piece->mReserved = s;
          }
        e.mOpenPieces.push_back(num);
        ApplyUpdateEverywhere(mBack, HogModelName(name, num), 1);
      }
      e.mWaitingPieces.clear();
      // One entry per slot: without this break the first free slot would go to all waiting
      // entries.
      break;
    }
  }
  ClearHogPieces(name, entries);
}

// Works on its own copy of the entries: the pieces are switched off in the store, while the
// caller's list still shows them as open.
void CBaseEpisod::ClearHogPieces(const std::wstring& name, std::vector<SHogSlotEntry> entries) {
  SSadanieComplex* record = nullptr;
  // When the entries fit the list there is nothing to put to sleep: 10 entries on 10 slots return
  // here.
  if (entries.empty() || gHogListLength >= static_cast<int>(entries.size())) return;
  if (!Progress().FindRecord(L"hog", name, &record)) return;
  for (const SHogSlotEntry& e : entries) {
    if (e.mSlot != 0) continue;
    for (int32_t num : e.mOpenPieces) {
      for (SSadanieKusok& k : record->mKuski) {
        if (k.mNum == num && k.mActive == 1) {
          // The next BuildHogList reads this 0 and files the piece under mWaitingPieces, from
          // where it can be promoted to a freed slot.
          k.mActive = 0;
          break;
        }
      }
    }
  }
}

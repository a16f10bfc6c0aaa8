// Items of a scene: opening, closing, hiding and re-synchronising the simple and complex
// items with the quest-progress store, and their counts.
#include <cwchar>

#include "qvrlog/Log.h"
#include "qvrgame/GeometryObject.h"
#include "qvrgame/TriangleObject3D.h"
#include "Levels/BaseBack.h"
#include "Text/WideText.h"

namespace {

SGameProgress& Progress() { return gCurrentUser.mGameProgress; }

// "camera" in the effect argument is a keyword, not the name of a fade. The comparison ignores
// case and a null effect is allowed.
bool IsCamera(const wchar_t* effect) { return effect && text::EqualsNoCase(effect, L"camera"); }

// The comparison is exact and case matters, so category names must be spelt as in the lists.
bool OneOf(const std::wstring& s, std::initializer_list<const wchar_t*> list) {
  for (const wchar_t* w : list) {
    if (s == w) return true;
  }
  return false;
}

}  // namespace

// Loads the object's own transform first and then sets the scene matrix, for the render object and
// the pick mesh alike, so that picture and click area stay together. An entry with mFormMark keeps
// its render transform and has only the pick mesh refreshed.
void CBaseBack::RefreshTransforms(int index) {
  if (!ValidIndex(index)) return;
  SBackObject& e = mObjects[index];
  if (!e.mFormMark) {
    if (auto* g = Geometry(e.mRenderObject)) {
      g->LoadTransformForMesh();
      g->SetWorldMatrix3D(mMatrix);
    }
  }
  if (e.mPickMesh) {
    e.mPickMesh->LoadTransformForMesh();
    e.mPickMesh->SetWorldMatrix3D(mMatrix);
  }
}

// Changes the live table only; SaveEntryWords writes the same three words to the saved state.
// Callers that want a change to last must use both with equal values. The states set here are 1
// for open, 0 for closed and 3 for deleted.
void CBaseBack::SetEntryWords(int index, int visible, int pickable, int state) {
  if (!ValidIndex(index)) return;
  mObjects[index].mVisible = visible;
  mObjects[index].mPickable = pickable;
  mObjects[index].mState = state;
}

void CBaseBack::SaveEntryWords(int index, int visible, int pickable, int state) {
  SaveObjectVisible(index, visible);
  SaveObjectPickable(index, pickable);
  SaveObjectState(index, state);
}

// Removes the saved words instead of saving zeros. The always-pick word goes only when the caller
// asks for it.
void CBaseBack::ClearSavedWords(int index, bool alwaysPick) {
  ClearSavedObjectVisible(index);
  ClearSavedObjectPickable(index);
  ClearSavedObjectState(index);
  if (alwaysPick) ClearSavedObjectAlwaysPick(index);
}

// Only a scene with a parent lowers the count, which the store keeps under the names of parent and
// scene.
void CBaseBack::LowerTaskCounter() {
  if (mParentBack) Progress().DecChildTasksLeft(ParentName(), SceneName());
}

// Uses find instead of the index operator so that asking for an unknown category does not create
// it. The result points into the item vector and is valid only as long as that vector does not
// grow; with equal names the first one wins.
SBackSimpleItem* CBaseBack::FindSimpleItem(const std::wstring& category, const std::wstring& name) {
  auto it = mSimpleItems.find(category);
  if (it == mSimpleItems.end()) return nullptr;
  for (SBackSimpleItem& item : it->second) {
    if (item.mName == name) return &item;
  }
  return nullptr;
}

SBackComplexItem* CBaseBack::FindComplexItem(const std::wstring& category, const std::wstring& name) {
  auto it = mComplexItems.find(category);
  if (it == mComplexItems.end()) return nullptr;
  for (SBackComplexItem& item : it->second) {
    if (item.mName == name) return &item;
  }
  return nullptr;
}

// Goes the other way, from a table entry to its item. The output pointers may be null and are left
// untouched when nothing is found.
bool CBaseBack::FindSimpleItemByEntry(int entry, std::wstring* category, SBackSimpleItem** item) {
  for (auto& [cat, items] : mSimpleItems) {
    for (SBackSimpleItem& i : items) {
      if (i.mIndex != entry) continue;
      if (category) *category = cat;
      if (item) *item = &i;
      return true;
    }
  }
  return false;
}

// Searches only live pieces. The value written to live is the place in mLivePieces, not in
// mPieces: with live positions 0 and 2, the entry of mPieces[2] gives 1.
bool CBaseBack::FindComplexItemByEntry(int entry, std::wstring* category, SBackComplexItem** item, int* live) {
  for (auto& [cat, items] : mComplexItems) {
    for (SBackComplexItem& i : items) {
      for (size_t k = 0; k < i.mLivePieces.size(); ++k) {
        const int p = i.mLivePieces[k];
        if (p < 0 || p >= static_cast<int>(i.mPieces.size()) || i.mPieces[p].mIndex != entry) continue;
        if (category) *category = cat;
        if (item) *item = &i;
        if (live) *live = static_cast<int>(k);
        return true;
      }
    }
  }
  return false;
}

// Returns a pointer into the item's own mPieces; live receives the place in mLivePieces, as in
// FindComplexItemByEntry. A piece that exists but is no longer live gives null.
const SBackKusok* CBaseBack::FindLivePiece(const std::wstring& category, const std::wstring& name, int entry,
                                           int* live) {
  SBackComplexItem* item = FindComplexItem(category, name);
  if (!item) return nullptr;
  for (size_t k = 0; k < item->mLivePieces.size(); ++k) {
    const int p = item->mLivePieces[k];
    if (p >= 0 && p < static_cast<int>(item->mPieces.size()) && item->mPieces[p].mIndex == entry) {
      if (live) *live = static_cast<int>(k);
      return &item->mPieces[p];
    }
  }
  return nullptr;
}

// The piece must be live in the scene before the store is asked, and the store is asked by the
// piece's number, not by its entry.
bool CBaseBack::IsLastComplexPiece(const std::wstring& category, const std::wstring& name, int entry) {
  const SBackKusok* piece = FindLivePiece(category, name, entry, nullptr);
  return piece && Progress().IsLastKusok(category, name, piece->mNum);
}

// One live piece in state 1 is enough to call the whole item open; invalid positions and entries
// are passed over.
bool CBaseBack::IsComplexItemOpen(const std::wstring& category, const std::wstring& name) {
  SBackComplexItem* item = FindComplexItem(category, name);
  if (!item) return false;
  for (int p : item->mLivePieces) {
    if (p >= 0 && p < static_cast<int>(item->mPieces.size()) && ValidIndex(item->mPieces[p].mIndex) &&
        mObjects[item->mPieces[p].mIndex].mState == 1)
      return true;
  }
  return false;
}

// Opens a simple item in the live table and in the saved state, then starts the glow, fade and
// camera that belong to it. The episode is marked as changed even when this scene does not hold
// the item.
void CBaseBack::AddItem(const std::wstring& category, const std::wstring& name, const wchar_t* effect, int alwaysPick) {
  const std::wstring copy = (effect && *effect && !IsCamera(effect)) ? effect : L"";
  if (mEpisod) mEpisod->MarkChanged();
  SBackSimpleItem* item = FindSimpleItem(category, name);
  if (!item) return;
  const int e = item->mIndex;
  const int sel = item->mSelIndex;
  if (!ValidIndex(e)) {
    LOG_WARNING(L"Item %s %s names entry %i outside the object table", category.c_str(), name.c_str(), e);
    return;
  }
  // The three values of v are: 1 for visible, 0 for clickable but not drawn, and -1 for a category
  // not listed here. "hpush" gives 0 and "find" gives 1. With -1 the entry's words stay as they
  // are, yet a fade or camera asked for in effect still starts.
  int v = 1;
  if (OneOf(category, {L"push", L"spush", L"hpush", L"region"})) v = 0;
  else if (!OneOf(category, {L"find", L"sfind", L"mouse", L"free", L"click", L"lupa", L"hog"})) v = -1;
  if (v >= 0) {
    SetEntryWords(e, v, 1, 1);
    mObjects[e].mAlwaysPick = alwaysPick;
    RefreshTransforms(e);
    SaveEntryWords(e, v, 1, 1);
    SaveObjectAlwaysPick(e, alwaysPick);
    // Categories such as "free", "click" and "lupa" are opened without a glow. Only the push
    // family also gets a highlight, which uses the item's selection object.
    if (OneOf(category, {L"find", L"sfind", L"mouse", L"region"})) {
      ShowSelectionGlow(e, 1);
    } else if (category == L"hog") {
      ShowSelectionGlow(e, 0);
    } else if (OneOf(category, {L"push", L"spush", L"hpush"})) {
      StartHighlight(e, sel);
      ShowSelectionGlow(e, 1);
    }
  }
  if (!copy.empty()) StartAlphaFade(e, copy);
  if (IsCamera(effect)) AddCameraItem(L"simple", category, name);
}

// Closes the pieces that are still open, rebuilds the live list from the progress record and opens
// what the record lists. The record must therefore be up to date before this call; without one the
// live list stays empty.
void CBaseBack::AddComplexItem(const std::wstring& category, const std::wstring& name, const wchar_t* effect,
                               int alwaysPick) {
  const std::wstring copy = (effect && *effect && !IsCamera(effect)) ? effect : L"";
  if (mEpisod) mEpisod->MarkChanged();
  SBackComplexItem* item = FindComplexItem(category, name);
  if (!item) return;
  // This has to happen before the list is cleared, since afterwards the old pieces could not be
  // reached through it. A piece that the record no longer lists would otherwise stay open and
  // clickable.
  for (int p : item->mLivePieces) {
    if (p < 0 || p >= static_cast<int>(item->mPieces.size())) continue;
    const int e = item->mPieces[p].mIndex;
    if (!ValidIndex(e) || mObjects[e].mState != 1) continue;
    ClearSavedWords(e, true);
    SetEntryWords(e, 0, 0, 0);
    mObjects[e].mAlwaysPick = 0;
  }
  item->mLivePieces.clear();
  SSadanieComplex* record = nullptr;
  if (Progress().FindRecord(category, name, &record) && record) {
    for (const SSadanieKusok& rp : record->mKuski) {
      for (size_t k = 0; k < item->mPieces.size(); ++k) {
        // Pieces are matched by number and stored by position: a record listing 2 and 3 against
        // scene pieces numbered 1, 2, 3 gives the live positions 1 and 2. The order follows the
        // record.
        if (item->mPieces[k].mNum == rp.mNum) item->mLivePieces.push_back(static_cast<int>(k));
      }
    }
    const bool find = category == L"find" || category == L"hog";
    const bool push = category == L"push";
    // Other categories get their live list but no change to their entries.
    if (find || push) {
      for (int p : item->mLivePieces) {
        const SBackKusok& piece = item->mPieces[p];
        const int e = piece.mIndex;
        if (!ValidIndex(e)) continue;
        // Find and hog pieces are drawn, while push pieces are only places to click and stay
        // undrawn until something is put there.
        SetEntryWords(e, find ? 1 : 0, 1, 1);
        mObjects[e].mAlwaysPick = alwaysPick;
        RefreshTransforms(e);
        SaveEntryWords(e, find ? 1 : 0, 1, 1);
        if (alwaysPick) SaveObjectAlwaysPick(e, 1);
        if (find) {
          if (!copy.empty()) StartAlphaFade(e, copy);
        } else {
          StartHighlight(e, piece.mSelIndex);
          ShowSelectionGlow(e, 1);
        }
      }
    }
  }
  if (IsCamera(effect)) AddCameraItem(L"complex", category, name);
}

void CBaseBack::DeleteItem(const std::wstring& category, const std::wstring& name) {
  if (mEpisod) mEpisod->MarkChanged();
  SBackSimpleItem* item = FindSimpleItem(category, name);
  if (!item || !ValidIndex(item->mIndex)) return;
  const int e = item->mIndex;
  // The state is read before it is overwritten with 3. An item that is not open does not lower the
  // count, so deleting the same item twice lowers it once. Items of "click" and "lupa" do not
  // lower it at all.
  if (category != L"click" && category != L"lupa" && mObjects[e].mState == 1) LowerTaskCounter();
  SetEntryWords(e, 0, 0, 3);
  SaveEntryWords(e, 0, 0, 3);
  StopSelectionGlow(e, 0);
  StopHighlight(e);
}

void CBaseBack::DeleteComplexItem(const std::wstring& category, const std::wstring& name) {
  if (mEpisod) mEpisod->MarkChanged();
  SBackComplexItem* item = FindComplexItem(category, name);
  if (!item) return;
  for (int p : item->mLivePieces) {
    if (p < 0 || p >= static_cast<int>(item->mPieces.size())) continue;
    const int e = item->mPieces[p].mIndex;
    if (!ValidIndex(e)) continue;
    // Counted per piece: with three live pieces of which two are in state 1, the counter goes down
    // by two.
    if (mObjects[e].mState == 1) LowerTaskCounter();
    SetEntryWords(e, 0, 0, 3);
    if (category == L"push") {
      StopHighlight(e);
      StopSelectionGlow(e, 0);
    }
    SaveEntryWords(e, 0, 0, 3);
  }
  // With the live list empty, a second call finds no pieces and changes nothing except the
  // episode's changed mark.
  item->mLivePieces.clear();
}

void CBaseBack::HideAllItems() {
  for (auto& [category, items] : mSimpleItems) HideSimpleItems(category);
  for (auto& [category, items] : mComplexItems) HideComplexItems(category);
}

// Brings the table in line with the store, which has the last word. The helpers look each category
// up again but add none, so the loops over the maps stay valid.
void CBaseBack::SyncItemsWithProgress(int showGlints) {
  for (auto& [category, items] : mSimpleItems) SyncSimpleItems(category, showGlints);
  for (auto& [category, items] : mComplexItems) SyncComplexItems(category, showGlints);
}

// A selection index of -1 means the item has no selection object.
void CBaseBack::HideSimpleItemSelection(const SBackSimpleItem& item) {
  if (item.mSelIndex == -1 || !ValidIndex(item.mSelIndex)) return;
  SBackObject& s = mObjects[item.mSelIndex];
  s.mVisible = s.mRenderType = s.mCustomRender = 0;
}

void CBaseBack::HideComplexPieceSelection(const SBackKusok& piece) {
  if (piece.mSelIndex == -1 || !ValidIndex(piece.mSelIndex)) return;
  SBackObject& s = mObjects[piece.mSelIndex];
  s.mVisible = s.mRenderType = s.mCustomRender = 0;
}

// Hides without touching mState or the saved words, so to the rest of the code the items are still
// open; only drawing and clicking are switched off.
void CBaseBack::HideSimpleItems(const std::wstring& category) {
  auto it = mSimpleItems.find(category);
  if (it == mSimpleItems.end()) return;
  const bool rebuild =
      OneOf(category, {L"find", L"click", L"morph", L"mouse", L"push", L"spush", L"hpush", L"sfind", L"hog"});
  for (const SBackSimpleItem& item : it->second) {
    if (ValidIndex(item.mIndex)) {
      SBackObject& e = mObjects[item.mIndex];
      e.mVisible = e.mPickable = 0;
      // The region is rebuilt only where one already exists, so a mesh without a region does not
      // gain one by being hidden.
      if (rebuild && e.mPickMesh && e.mPickMesh->GetRegion3D().Empty() == false) e.mPickMesh->CreateRegion();
    }
    HideSimpleItemSelection(item);
  }
}

void CBaseBack::HideComplexItems(const std::wstring& category) {
  auto it = mComplexItems.find(category);
  if (it == mComplexItems.end()) return;
  for (SBackComplexItem& item : it->second) {
    // Only the list of live pieces is dropped; the loop then hides all pieces of the item, live or
    // not. SyncComplexItems or AddComplexItem fills the list again.
    item.mLivePieces.clear();
    for (const SBackKusok& piece : item.mPieces) {
      if (ValidIndex(piece.mIndex)) {
        SBackObject& e = mObjects[piece.mIndex];
        if (category == L"push" && e.mPickMesh && e.mPickMesh->GetRegion3D().Empty() == false) e.mPickMesh->CreateRegion();
        e.mVisible = e.mPickable = 0;
      }
      HideComplexPieceSelection(piece);
    }
  }
}

void CBaseBack::ShowSimpleItemGlow(const std::wstring& category, const SBackSimpleItem& item, int flag) {
  if (!flag) return;
  if (OneOf(category, {L"push", L"spush", L"sfind", L"region", L"find", L"mouse"})) ShowSelectionGlow(item.mIndex, 1);
  else if (category == L"hog") ShowSelectionGlow(item.mIndex, 0);
}

void CBaseBack::ShowComplexPieceGlow(const std::wstring& category, const SBackKusok& piece) {
  if (category != L"push") return;
  StartHighlight(piece.mIndex, piece.mSelIndex);
  ShowSelectionGlow(piece.mIndex, 1);
}

// An item open in the store gets full alpha and its glow, both only with showGlints; its words are
// not set here. One that is not open in the store is closed if the table still has it in state 1,
// so a deleted item keeps its state 3.
void CBaseBack::SyncSimpleItems(const std::wstring& category, int showGlints) {
  auto it = mSimpleItems.find(category);
  if (it == mSimpleItems.end()) return;
  for (const SBackSimpleItem& item : it->second) {
    if (!ValidIndex(item.mIndex)) continue;
    SBackObject& e = mObjects[item.mIndex];
    if (Progress().GetValue(category, item.mName) == 1) {
      if (showGlints && e.mRenderObject) e.mRenderObject->SetAlpha(1.0f);
      ShowSimpleItemGlow(category, item, showGlints);
    } else if (e.mState == 1) {
      SetEntryWords(item.mIndex, 0, 0, 0);
      SaveEntryWords(item.mIndex, 0, 0, 0);
    }
  }
}

void CBaseBack::SyncComplexItems(const std::wstring& category, int showGlints) {
  auto it = mComplexItems.find(category);
  if (it == mComplexItems.end()) return;
  for (SBackComplexItem& item : it->second) {
    item.mLivePieces.clear();
    SSadanieComplex* record = nullptr;
    if (Progress().FindRecord(category, item.mName, &record) && record && record->mValue == 1) {
      const bool hog = category == L"hog" || category == L"hog2";
      if (hog && showGlints) {
        // The list length is set before BuildHogList is called: 4 for "hog2", 15 for "hog".
        gHogListLength = category == L"hog2" ? 4 : 15;
        if (mEpisod) {
          std::vector<SHogSlotEntry> entries;  // the layout is the episode's; the list is not needed here
          mEpisod->BuildHogList(entries, item.mName);
        }
      }
      for (size_t k = 0; k < item.mPieces.size(); ++k) {
        const SBackKusok& piece = item.mPieces[k];
        bool listed = false;
        for (const SSadanieKusok& rp : record->mKuski) listed = listed || rp.mNum == piece.mNum;
        // Hog items keep all their pieces live, other categories only the listed ones. With scene
        // pieces 1, 2, 3 and a record listing 2, a hog item gets positions 0, 1, 2 and a push item
        // only position 1.
        if (!listed && !hog) continue;
        item.mLivePieces.push_back(static_cast<int>(k));
        if ((listed && showGlints) || hog) {
          if (ValidIndex(piece.mIndex) && mObjects[piece.mIndex].mRenderObject)
            mObjects[piece.mIndex].mRenderObject->SetAlpha(1.0f);
          ShowComplexPieceGlow(category, piece);
        }
      }
      // Loaded after the live list is complete, and for "hog" only, not for "hog2".
      if (category == L"hog" && showGlints && !item.mLivePieces.empty() && gScenePanel)
        gScenePanel->LoadHogList(item.mName);
    } else {
      // The live list was already emptied above, so all pieces are gone through, and those still
      // in state 1 are closed in the table and in the saved state.
      for (const SBackKusok& piece : item.mPieces) {
        if (!ValidIndex(piece.mIndex) || mObjects[piece.mIndex].mState != 1) continue;
        SetEntryWords(piece.mIndex, 0, 0, 0);
        SaveEntryWords(piece.mIndex, 0, 0, 0);
      }
    }
  }
}

// Counts.

namespace {
bool OpenInStore(const std::wstring& category, const std::wstring& name) {
  return Progress().GetValue(category, name) == 1;
}
// The number has at least two digits: prefix "TK_", name "box" and number 3 give "TK_box_03", and
// 12 gives "TK_box_12". The buffer of 24 characters has room for any 32-bit number with its sign.
std::wstring PieceName(const wchar_t* prefix, const std::wstring& name, int num) {
  wchar_t number[24];
  std::swprintf(number, 24, L"_%.2d", num);
  return prefix + name + number;
}
}  // namespace

// Simple items must be open in the store and in state 1 in the table. For complex items the
// store's mActive mark decides, and the table is not asked.
int CBaseBack::CountFindItems() {
  int n = 0;
  for (const wchar_t* cat : {L"find", L"free"}) {
    auto it = mSimpleItems.find(cat);
    if (it == mSimpleItems.end()) continue;
    for (const SBackSimpleItem& item : it->second) {
      if (OpenInStore(cat, item.mName) && ValidIndex(item.mIndex) && mObjects[item.mIndex].mState == 1) ++n;
    }
  }
  // A complex item counts once: its first progress piece that the scene holds decides.
  for (const wchar_t* cat : {L"find", L"hog"}) {
    auto it = mComplexItems.find(cat);
    if (it == mComplexItems.end()) continue;
    for (SBackComplexItem& item : it->second) {
      SSadanieComplex* record = nullptr;
      if (!Progress().FindRecord(cat, item.mName, &record) || !record || record->mValue != 1) continue;
      for (const SSadanieKusok& rp : record->mKuski) {
        bool held = false;
        for (const SBackKusok& p : item.mPieces) held = held || p.mNum == rp.mNum;
        if (!held) continue;
        if (rp.mActive) ++n;
        break;
      }
    }
  }
  return n;
}

// Unlike in CountFindItems, a complex item counts once for each live piece that its record lists,
// so an item with two such pieces adds 2.
int CBaseBack::CountPushItems() {
  int n = 0;
  for (const wchar_t* cat : {L"push", L"spush", L"hpush"}) {
    auto it = mSimpleItems.find(cat);
    if (it == mSimpleItems.end()) continue;
    for (const SBackSimpleItem& item : it->second) {
      if (OpenInStore(cat, item.mName) && ValidIndex(item.mIndex) && mObjects[item.mIndex].mState == 1) ++n;
    }
  }
  auto it = mComplexItems.find(L"push");
  if (it != mComplexItems.end()) {
    for (SBackComplexItem& item : it->second) {
      SSadanieComplex* record = nullptr;
      if (!Progress().FindRecord(L"push", item.mName, &record) || !record || record->mValue != 1) continue;
      for (const SSadanieKusok& rp : record->mKuski) {
        for (int p : item.mLivePieces) {
          if (p >= 0 && p < static_cast<int>(item.mPieces.size()) && item.mPieces[p].mNum == rp.mNum) ++n;
        }
      }
    }
  }
  return n;
}

// With onlyClickable an open item must also pass the dry run of a click; without it, being open in
// store and table is enough.
int CBaseBack::CountMouseItems(int onlyClickable) {
  int n = 0;
  auto it = mSimpleItems.find(L"mouse");
  if (it == mSimpleItems.end()) return 0;
  for (const SBackSimpleItem& item : it->second) {
    if (!OpenInStore(L"mouse", item.mName) || !ValidIndex(item.mIndex) || mObjects[item.mIndex].mState != 1) continue;
    if (onlyClickable && CanClickItem(item.mIndex, L"simple", L"mouse", item.mName.c_str(), nullptr, -1) != 1) continue;
    ++n;
  }
  return n;
}

// Counts single pieces rather than whole complex items. Simple "find" items must pass the dry run
// of a click, "free" items need only be open.
int CBaseBack::CountItemsLeft(int countAll) {
  int n = 0;
  if (auto it = mSimpleItems.find(L"find"); it != mSimpleItems.end()) {
    for (const SBackSimpleItem& item : it->second) {
      if (OpenInStore(L"find", item.mName) && ValidIndex(item.mIndex) && mObjects[item.mIndex].mState == 1 &&
          CanClickItem(item.mIndex, L"simple", L"find", item.mName.c_str(), nullptr, -1) == 1)
        ++n;
    }
  }
  if (auto it = mSimpleItems.find(L"free"); it != mSimpleItems.end()) {
    for (const SBackSimpleItem& item : it->second) {
      if (OpenInStore(L"free", item.mName) && ValidIndex(item.mIndex) && mObjects[item.mIndex].mState == 1) ++n;
    }
  }
  for (const wchar_t* cat : {L"find", L"hog"}) {
    const bool hog = cat[0] == L'h';
    auto it = mComplexItems.find(cat);
    if (it == mComplexItems.end()) continue;
    for (SBackComplexItem& item : it->second) {
      SSadanieComplex* record = nullptr;
      if (!Progress().FindRecord(cat, item.mName, &record) || !record || record->mValue != 1) continue;
      for (const SSadanieKusok& rp : record->mKuski) {
        // This test stands before countAll, so an inactive hog piece is left out even when
        // everything is to be counted.
        if (hog && !rp.mActive) continue;
        for (const SBackKusok& p : item.mPieces) {
          if (p.mNum != rp.mNum) continue;
          // countAll skips the triangle tests below. A find item with three listed pieces and one
          // pickable triangle adds 3 with it and 1 without it.
          if (countAll) {
            ++n;
            continue;
          }
          const std::wstring pn = PieceName(hog ? L"THK_" : L"TK_", item.mName, p.mNum);
          if (!IsTrianglePickable(pn)) continue;
          // A hog triangle must also have its update flag on. The index is checked before it is
          // used, since the name may have no entry in the table.
          if (hog) {
            const int e = GetTriangleIndex(pn);
            if (e < 0 || !mObjects[e].mUpdate) continue;
          }
          ++n;
        }
      }
    }
  }
  return n;
}

// Hover and click handling of a scene's entries: the "mm_"/"mc_" actions, the cursor
// look, each item category's click rule, the query form of a click and the tips.
#include "qvrlog/Log.h"
#include "qvrgame/GeometryObject.h"
#include "qvrgame/MouseCursor.h"
#include "qvrgame/ManagerSound.h"
#include "qvrgame/ParticleSystem.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "Levels/BaseBack.h"

// May be null: ShowObjectTip tests it and shows nothing until it is set.
ISceneLogic* gSceneLogic = nullptr;
int gHogListLength = 15;

namespace {

SGameProgress& Progress() { return gCurrentUser.mGameProgress; }

void ClickSound(qvrgame::CGManagerSound* sound) {
  if (sound) sound->Play(L"I_Klik_po_iskomomu_obektu", 1.0f, 0.0f, 1);
}

}  // namespace

// Without an episode this is false, which callers take as a refusal. That differs from
// RunOwnAction, where an action missing from the table normally answers 1.
bool CBaseBack::RunEpisodAction(const std::wstring& name, int mode, const SActionCommand* query, int mask) {
  return mEpisod && mEpisod->RunAction(name, mode, query, mask) != 0;
}

void CBaseBack::TipSound() {
  if (mSoundManager) mSoundManager->Play(L"I_Poyavlenie_podskazki_2", 1.0f, 0.0f, 0);
}

bool CBaseBack::IsCursorOverInterface(qvrgame::CMouseCursor* cursor) {
  if (gScenePanel && gScenePanel->IsMouseOverPanel(cursor, 1)) return true;
  // While a tutorial tip shows (front wait code 12), its box takes the pointer. The box's
  // rectangle is in interface space, so the pointer is compared before the camera turns
  // it into a scene point.
  if (mWaitQueue.empty() || mWaitQueue.front() != 12 || !mTipBox || !cursor) return false;
  qvrmath::Vec3<float> p;
  cursor->GetPosition2D(p, 1);
  const qvrmath::Rect2<float> r = mTipBox->GetRectRender2D();
  return r.left <= p.x && p.x <= r.right && r.top <= p.y && p.y <= r.bottom;
}

// The result is a set of bits: 1 means an item owns the entry, so later stages are skipped; 2
// means an action refused and the handling stopped. A pointer over the interface gives 0 and runs
// no scene action, not even "mc_empty".
int CBaseBack::OnEntryMouse(int index, int button, qvrgame::CMouseCursor* cursor) {
  if (IsCursorOverInterface(cursor)) return 0;
  if (index == -1 || !ValidIndex(index)) {
    if (button == 1) RunOwnAction(L"mc_empty", 0, nullptr, -1);
    return 0;
  }
  // Copied: the handlers' actions may change the table's names.
  const std::wstring tri = mObjects[index].mTriangleModel;
  // Simple items are asked first, then complex ones, and the plain object handler runs only if
  // neither claimed the entry. The three never all act on one event, so the entry's "mm_" and
  // "mc_" actions are not run twice.
  int r = OnSimpleItemMouse(index, button);
  if (!(r & 1)) r |= OnComplexItemMouse(index, button);
  if (!(r & 1)) r |= OnObjectMouse(index, button);
  // A click on a model whose second and third characters are "S_" also counts as a click on empty
  // space, after the entry's own handling. The size test comes first to keep both index reads in
  // range.
  if (button == 1 && tri.size() >= 3 && tri[1] == L'S' && tri[2] == L'_') RunOwnAction(L"mc_empty", 0, nullptr, -1);
  return r;
}

int CBaseBack::OnSimpleItemMouse(int entry, int button) {
  std::wstring category;
  SBackSimpleItem* item = nullptr;
  if (!FindSimpleItemByEntry(entry, &category, &item)) return 0;
  const std::wstring name = item->mName;  // the actions below may change the lists
  const int hover = OnItemHover(entry, L"simple", category.c_str(), name.c_str());
  // Bit 1 is set even when the hover was refused, so the entry is not offered to the complex or
  // object handlers. Bit 2 then skips highlight, cursor and click alike.
  int r = hover | 1;
  if (hover & 2) return r;
  if (category == L"push" || category == L"spush" || category == L"hpush") HoverHighlight(entry);
  SetSimpleItemCursor(category, entry);
  if (button == 1) r |= OnItemClick(entry, L"simple", category.c_str(), name.c_str());
  return r;
}

// Same order as for simple items: hover actions first, then look and cursor, and the click last.
// Of the complex categories only "push" changes the look.
int CBaseBack::OnComplexItemMouse(int entry, int button) {
  std::wstring category;
  SBackComplexItem* item = nullptr;
  if (!FindComplexItemByEntry(entry, &category, &item, nullptr)) return 0;
  const std::wstring name = item->mName;
  const int hover = OnItemHover(entry, L"complex", category.c_str(), name.c_str());
  int r = hover | 1;
  if (hover & 2) return r;
  if (category == L"push") HoverHighlight(entry);
  SetComplexItemCursor(category);
  if (button == 1) r |= OnItemClick(entry, L"complex", category.c_str(), name.c_str());
  return r;
}

// An entry that belongs to no item has no kind, category or name, so only its model's "mm_" and
// "mc_" actions run. Bit 1 stays clear in the result.
int CBaseBack::OnObjectMouse(int entry, int button) {
  const int hover = OnItemHover(entry, nullptr, nullptr, nullptr);
  if (hover & 2) return hover;
  return button == 1 ? hover | OnItemClick(entry, nullptr, nullptr, nullptr) : hover;
}

// Runs the hover actions from the most specific to the most general. A simple "find" item named
// "key" gives "mm_" plus the model, then "mm_find_key", "mm_find" and "mm_simple". The first one
// to answer 0 ends the chain with 2, so a specific action can silence the general ones.
int CBaseBack::OnItemHover(int entry, const wchar_t* kind, const wchar_t* category, const wchar_t* name) {
  if (!ValidIndex(entry)) return 2;
  const std::wstring tri = mObjects[entry].mTriangleModel;
  if (!RunOwnAction(L"mm_" + tri, 0, nullptr, -1)) return 2;
  if (kind) {
    if (category && name) {
      if (!RunOwnAction(std::wstring(L"mm_") + category + L"_" + name, 0, nullptr, -1)) return 2;
      if (!RunOwnAction(std::wstring(L"mm_") + category, 0, nullptr, -1)) return 2;
    }
    if (!RunOwnAction(std::wstring(L"mm_") + kind, 0, nullptr, -1)) return 2;
  }
  return 0;
}

// The "mc_" chain follows the hover order, and an answer of 0 from any action cancels the
// category's click rule. With no episode nothing is run at all.
int CBaseBack::OnItemClick(int entry, const wchar_t* kind, const wchar_t* category, const wchar_t* name) {
  if (!mEpisod) return 0;
  if (!ValidIndex(entry)) return 2;
  const std::wstring tri = mObjects[entry].mTriangleModel;
  // The model's action may remove the entry or change its state, so both are tested again after
  // it. Only an entry in state 1 goes on, which also keeps a finished one from being clicked
  // again.
  if (!RunOwnAction(L"mc_" + tri, 0, nullptr, -1) || !ValidIndex(entry) || mObjects[entry].mState != 1) return 2;
  if (!kind) return 0;
  // Copies: the actions may rebuild the item lists the names came from.
  const std::wstring cat = category ? category : L"";
  const std::wstring nm = name ? name : L"";
  const std::wstring kd = kind;
  if (category && name) {
    if (!RunOwnAction(L"mc_" + cat + L"_" + nm, 0, nullptr, -1)) return 2;
    if (!RunOwnAction(L"mc_" + cat, 0, nullptr, -1)) return 2;
  }
  if (!RunOwnAction(L"mc_" + kd, 0, nullptr, -1)) return 2;
  if (!category || !name) return 0;
  if (kd == L"simple") return ClickSimpleItem(entry, cat, nm);
  if (kd == L"complex") return ClickComplexItem(entry, cat, nm);
  return 0;
}

// Applies the category's rule once the "mc_" chain has let the click through. Returns 2 when a
// "del_" action refuses and 0 otherwise, including when the hand does not fit the category.
int CBaseBack::ClickSimpleItem(int entry, const std::wstring& category, const std::wstring& name) {
  if (!ValidIndex(entry)) return 0;
  // Takes an item out of play: the episode marks it deleted, the saved words are cleared, and the
  // entry gets new words with state 3, which is also saved.
  auto used = [&] {
    if (mEpisod) mEpisod->MarkSimpleDeleted(category, name);
    ClearSavedWords(entry, false);
    SetEntryWords(entry, 0, 0, 3);
    SaveObjectState(entry, 3);
  };
  // Run before anything is changed, so a "del_" action that answers 0 leaves the item in place for
  // another click.
  auto del = [&] { return RunEpisodAction(L"del_" + category + L"_" + name, 0, nullptr, -1); };
  const bool emptyHandRow = category == L"find" || category == L"sfind" || category == L"free" ||
                            category == L"mouse" || category == L"click" || category == L"morph" ||
                            category == L"lupa";
  // All these categories need a panel, and all but "hog" also need an empty hand: a "hog" item can
  // be clicked while something is held.
  if (emptyHandRow || category == L"hog") {
    if (!gScenePanel) return 0;
    if (emptyHandRow && !gScenePanel->IsCursorEmpty()) return 0;
    if (!del()) return 2;
    if (category == L"find") {
      used();
      if (mEpisod) mEpisod->SetPredmetCounter(name);
      StopSelectionGlow(entry, 0);
      LowerTaskCounter();
      ClickSound(mSoundManager.get());
    } else if (category == L"sfind") {
      // An "sfind" item moves to the cursor instead of being used up. It is hidden and made
      // unpickable but not marked deleted; that happens when it is put on the matching "spush"
      // item. The task counter is not lowered here either.
      mObjects[entry].mVisible = mObjects[entry].mPickable = 0;
      ClickSound(mSoundManager.get());
      qvrgame::CBaseObject* held = mObjects[entry].mRenderObject;
      // The panel is given the render object as the held look, or the pick mesh when the entry has
      // no render object.
      if (!held) held = mObjects[entry].mPickMesh;
      if (gScenePanel) gScenePanel->SelectPredmet(name, held);
      StopSelectionGlow(entry, 0);
    } else if (category == L"free") {
      used();
      LowerTaskCounter();
      ClickSound(mSoundManager.get());
    } else if (category == L"mouse" || category == L"hog") {
      used();
      StopSelectionGlow(entry, 0);
      LowerTaskCounter();
    } else {
      used();
    }
    return 0;
  }
  if (category == L"push" || category == L"spush" || category == L"hpush") {
    const std::wstring held = gScenePanel ? gScenePanel->GetCursorPredmet() : L"";
    // The held item must have the same name as the target. A wrong item sets only mWrongItemShown,
    // while an empty hand shows the target's tip; neither runs a "del_" action.
    if (held != name) {
      if (!held.empty()) mWrongItemShown = 1;
      else ShowObjectTip(name);
      return 0;
    }
    mWrongItemShown = 0;
    if (!del()) return 2;
    if (category == L"spush") {
      // "spush" finishes a pair: for a name "key" the episode must accept "del_spush_key" and then
      // "del_sfind_key" before both halves are marked deleted.
      if (!RunEpisodAction(L"del_sfind_" + name, 0, nullptr, -1)) return 2;
      if (mEpisod) mEpisod->MarkSimpleDeleted(L"sfind", name);
    }
    if (mEpisod) mEpisod->MarkSimpleDeleted(category, name);
    if (gScenePanel) gScenePanel->DropCursorPredmet(2);
    // The episode's actions may have dropped the entry. The deletion marks and the emptied cursor
    // above do not depend on it; the saves below do.
    if (!ValidIndex(entry)) return 0;
    // Unlike a found item, the target stays in the scene after use: it is saved as visible and not
    // pickable, with state 3.
    SaveObjectVisible(entry, 1);
    SaveObjectPickable(entry, 0);
    SetEntryWords(entry, 1, 0, 3);
    SaveObjectState(entry, 3);
    StopHighlight(entry);
    StopSelectionGlow(entry, 0);
    LowerTaskCounter();
    return 0;
  }
  return 0;
}

// Takes one piece of a complex item. "push" needs the matching item in the hand, "find" and "hog"
// an empty one, and other categories do nothing. The task counter goes down once per piece, not
// once per item.
int CBaseBack::ClickComplexItem(int entry, const std::wstring& category, const std::wstring& name) {
  const bool find = category == L"find", hog = category == L"hog", push = category == L"push";
  if (!find && !hog && !push) return 0;
  if (push) {
    const std::wstring held = gScenePanel ? gScenePanel->GetCursorPredmet() : L"";
    if (held != name) {
      if (!held.empty()) {
        mWrongItemShown = 1;
      } else {
        // With an empty hand the piece's own text is preferred; the item's general tip appears
        // when there is no live piece, or its text is missing or empty.
        const SBackKusok* piece = FindLivePiece(category, name, entry, nullptr);
        std::wstring text;
        if (piece && Progress().GetKusokText(category, name, piece->mNum, text) && !text.empty())
          ShowGameTextTip(text.c_str());
        else
          ShowObjectTip(name);
      }
      return 0;
    }
    mWrongItemShown = 0;
  } else {
    if (!gScenePanel || !gScenePanel->IsCursorEmpty()) return 0;
  }
  const SBackKusok* found = FindLivePiece(category, name, entry, nullptr);
  if (!found) {
    if (!push)
      LOG_ERROR(L"No find comlex kusok pref = %s name = %s ind_obj = %i (Source/Levels/BaseBack)", category.c_str(),
                name.c_str(), entry);
    return 0;
  }
  // Copied now because the piece belongs to the live list, which the actions below may rebuild and
  // leave the pointer dangling.
  const int num = found->mNum;
  const std::wstring tri = ValidIndex(entry) ? mObjects[entry].mTriangleModel : L"";
  // The episode can veto a piece of a "find" item here, before any "del_" action has run, so a
  // refused click leaves no trace of them.
  if (find && (!mEpisod || !mEpisod->OnComplexItemClick(category, name, num))) return 0;
  // Worked out before the "del_" actions, since they may change the live list and with it the
  // answer.
  const bool last = IsLastComplexPiece(category, name, entry);
  // For a "find" item named "coin" the order is "del_" plus the model in this scene, then
  // "del_find_coin_kus" in the episode for each piece, and "del_find_coin" for the last one only.
  // A refusal at any step keeps the piece.
  if (!RunOwnAction(L"del_" + tri, 0, nullptr, -1)) return 2;
  if (!RunEpisodAction(L"del_" + category + L"_" + name + L"_kus", 0, nullptr, -1)) return 2;
  if (last) {
    if (!RunEpisodAction(L"del_" + category + L"_" + name, 0, nullptr, -1)) return 2;
    // The held item serves all the pieces of the target, so it leaves the cursor only with the
    // last one.
    if (push && gScenePanel) gScenePanel->DropCursorPredmet(2);
  }
  // The actions may have rebuilt the live list: find the piece again before taking it.
  int live = -1;
  if (!FindLivePiece(category, name, entry, &live) || !ValidIndex(entry)) return 0;
  // A found piece hands its render object to the episode; for "push" null is passed instead.
  qvrgame::CBaseObject* object = push ? nullptr : mObjects[entry].mRenderObject.get();
  if (mEpisod) mEpisod->TakeKusok(category, name, num, object);
  if (SBackComplexItem* item = FindComplexItem(category, name)) {
    // The index is looked up again rather than reusing the earlier one, because TakeKusok ran in
    // between. If the piece is already gone from the list, nothing is erased.
    int again = -1;
    if (FindLivePiece(category, name, entry, &again)) item->mLivePieces.erase(item->mLivePieces.begin() + again);
  }
  ClearSavedWords(entry, false);
  SetEntryWords(entry, 0, 0, 3);
  SaveObjectState(entry, 3);
  if (push) {
    StopSelectionGlow(entry, 0);
    StopHighlight(entry);
    LowerTaskCounter();
    return 0;
  }
  SpawnFoundSparkle(entry);
  LowerTaskCounter();
  ClickSound(mSoundManager.get());
  return 0;
}

// Walks the same "mc_" chain as OnItemClick in mode 1, so no commands are carried out and Ref is
// not lowered. Beyond the click's state test it also requires the entry to be updating and
// pickable.
int CBaseBack::CanClickItem(int entry, const wchar_t* kind, const wchar_t* category, const wchar_t* name,
                            const SActionCommand* query, int mask) {
  if (!mEpisod || !ValidIndex(entry) || mObjects[entry].mUpdate == 0) return 0;
  const std::wstring tri = mObjects[entry].mTriangleModel;
  if (!RunOwnAction(L"mc_" + tri, 1, query, mask)) return 0;
  if (!ValidIndex(entry) || mObjects[entry].mState != 1 || !mObjects[entry].mPickable) return 0;
  if (!kind) return 1;
  const std::wstring cat = category ? category : L"", nm = name ? name : L"", kd = kind;
  if (category && name) {
    if (!RunOwnAction(L"mc_" + cat + L"_" + nm, 1, query, mask)) return 0;
    if (!RunOwnAction(L"mc_" + cat, 1, query, mask)) return 0;
  }
  if (!RunOwnAction(L"mc_" + kd, 1, query, mask)) return 0;
  if (kd == L"simple") return CanClickSimpleItem(entry, cat, nm, query, mask);
  if (kd == L"complex") return CanClickComplexItem(entry, cat, nm, query, mask);
  return 1;
}

// Only the listed categories put the question to the episode's "del_" action; the others answer 1
// at once. The hand is not looked at, so a "push" item can answer 1 while the needed item is not
// held.
int CBaseBack::CanClickSimpleItem(int, const std::wstring& category, const std::wstring& name,
                                  const SActionCommand* query, int mask) {
  for (const wchar_t* c : {L"find", L"free", L"mouse", L"push", L"click", L"morph", L"lupa"}) {
    if (category == c) return RunEpisodAction(L"del_" + category + L"_" + name, 1, query, mask) ? 1 : 0;
  }
  return 1;
}

int CBaseBack::CanClickComplexItem(int entry, const std::wstring& category, const std::wstring& name,
                                   const SActionCommand* query, int mask) {
  if (category != L"find" && category != L"push") return 1;
  const SBackKusok* piece = FindLivePiece(category, name, entry, nullptr);
  if (!piece) return 1;
  // A piece that the episode's hook refuses can never be taken by a click.
  if (category == L"find" && (!mEpisod || !mEpisod->OnComplexItemClick(category, name, piece->mNum))) return 0;
  const std::wstring tri = ValidIndex(entry) ? mObjects[entry].mTriangleModel : L"";
  // Matches the click: the whole item's "del_" action is asked only when this piece is the last,
  // because only then would a click run it.
  const bool last = IsLastComplexPiece(category, name, entry);
  if (!RunOwnAction(L"del_" + tri, 1, query, mask)) return 0;
  if (!RunEpisodAction(L"del_" + category + L"_" + name + L"_kus", 1, query, mask)) return 0;
  if (last && !RunEpisodAction(L"del_" + category + L"_" + name, 1, query, mask)) return 0;
  return 1;
}

// "push" and "spush" show their cursor with or without a held item, and "hog" does too. The
// find-like categories and "mouse" change it only for an empty hand, in line with the click rule
// that ignores them otherwise. Categories not named here leave the cursor as it is.
void CBaseBack::SetSimpleItemCursor(const std::wstring& category, int entry) {
  if (!gScenePanel) return;
  if (category == L"push" || category == L"spush") {
    gScenePanel->SetCursorMode(1, nullptr, nullptr);
  } else if (category == L"find" || category == L"sfind" || category == L"free" || category == L"morph") {
    if (gScenePanel->IsCursorEmpty()) gScenePanel->SetCursorMode(2, nullptr, nullptr);
  } else if (category == L"mouse") {
    if (gScenePanel->IsCursorEmpty()) gScenePanel->SetCursorMode(3, nullptr, nullptr);
  } else if (category == L"hog") {
    gScenePanel->SetCursorMode(4, nullptr, nullptr);
    OnHogItemHover(entry);
  }
}

void CBaseBack::SetComplexItemCursor(const std::wstring& category) {
  if (gScenePanel && category == L"push") gScenePanel->SetCursorMode(1, nullptr, nullptr);
}

// Empty by default; SetSimpleItemCursor calls it on each accepted hover over a "hog" item while a
// panel exists, so an override should be cheap to repeat.
void CBaseBack::OnHogItemHover(int) {}

void CBaseBack::SpawnFoundSparkle(int entry) {
  if (!mGlintParticles || !ValidIndex(entry)) return;
  auto* g = dynamic_cast<qvrgame::CStaticObject3D*>(mObjects[entry].mRenderObject.get());
  if (!g) return;  // a sparkle needs the object's box and position
  qvrgame::CBaseParamInitEmiter e;
  e.mParticleName = L"pm_fv_part1";
  e.mTextureName = L"E_part_01.tga";
  e.mRenderSettingName = L"MT_PARTICLE_OVERLAY";
  const qvrcore::SAABBox box = g->GetAABBox();
  // The emission area is the box's x and z range with each edge multiplied by 3: edges at -2 and 2
  // become -6 and 6, so a width of 4 grows to 12.
  e.mArea = qvrmath::Rect2<float>(box.mMin.x * 3.0f, box.mMin.z * 3.0f, box.mMax.x * 3.0f, box.mMax.z * 3.0f);
  e.mPosition = g->GetPosition3D();
  // Only the height is replaced; x and z stay at the object's position.
  e.mPosition.y = 100.0f;
  // The burst: a one-shot emission at twice the preset's density.
  e.mIntParams[0] = 1;
  e.mIntParams[4] = 2;
  mGlintParticles->AddEmiter(e, 1.0f);
}

void CBaseBack::ShowGameTextTip(const wchar_t* key) {
  if (!gScenePanel) return;
  TipSound();
  // A null or empty key still reaches the panel, with the "tips_gp" group and blank texts, and the
  // sound plays. ShowTip treats an empty key the same way.
  if (!key || !*key) {
    gScenePanel->ShowTip(L"tips_gp", L"", L"", L"");
    return;
  }
  gScenePanel->ShowTip(L"tips2_gp", L"", L"k_game_text", key);
}

void CBaseBack::ShowTip(const std::wstring& key, const std::wstring& group) {
  if (!gScenePanel) return;
  TipSound();
  if (key.empty()) gScenePanel->ShowTip(L"tips_gp", L"", L"", L"");
  else gScenePanel->ShowTip(L"tips2_gp", L"", group, key);
}

// Takes ready text instead of a key. Empty text returns before the sound, so unlike ShowTip it
// makes no call to the panel.
void CBaseBack::ShowTipDialog(const std::wstring& text) {
  if (!gScenePanel || text.empty()) return;
  TipSound();
  gScenePanel->ShowTip(L"tips2_gp", text, L"", L"");
}

// The text comes from the scene logic by item name. The sound is played only after a text was
// found, so an item without a hint gives no sound and no tip.
void CBaseBack::ShowObjectTip(const std::wstring& name) {
  if (!gScenePanel || !gSceneLogic) return;
  const std::wstring text = gSceneLogic->GetPredmetHintText(name);
  if (text.empty()) return;
  TipSound();
  gScenePanel->ShowTip(L"tips_gp", text, L"", L"");
}

// The panel's three item lists (inventory, hpush, hog2) and the item in hand.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "qvrlog/Log.h"
#include "qvrgame/GUIBaseObject.h"
#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "Interface/GamePanel.h"
#include "Interface/PredmetMenu.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Profiles/UserInfo.h"
#include "AppSetting.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Half sides of the square around a slot centre that counts as pointing at it. The product gives
// 35.55 for the inventory, so the pointer may be up to 35.55 units off in x and in z.
constexpr float kInventoryHalf = 79.0f * 0.45f;
constexpr float kHogPushHalf = 24.3f;
constexpr float kHog2Half = 31.5f;

// Height is left out, so two points that differ only in y are at distance 0.
float HorizontalDistance(const qvrmath::Vec3<float>& a, const qvrmath::Vec3<float>& b) {
  const float dx = b.x - a.x, dz = b.z - a.z;
  return std::sqrt(dx * dx + dz * dz);
}

// Centres of the slots counted from the left: hog2 slots 0, 1, 2 lie at x = -222, -132, -42, hpush
// slots at -244, -190, -136.
qvrmath::Vec3<float> Hog2Slot(int i) { return {-222.0f + 90.0f * static_cast<float>(i), 0.0f, -342.0f}; }
qvrmath::Vec3<float> HogPushSlot(int i) { return {-244.0f + 54.0f * static_cast<float>(i), 0.0f, -342.0f}; }

// A null object and one that is not geometry both give the default vector, because dynamic_cast
// passes null through. Callers hand in mCursorItemObject without checking it.
qvrmath::Vec3<float> PositionOf(qvrgame::CBaseObject* object) {
  auto* g = dynamic_cast<qvrgame::CBaseGeometryObject*>(object);
  return g ? g->GetPosition3D() : qvrmath::Vec3<float>{};
}

}  // namespace

// Looks at the first count records and no further. The records behind them are spares that may
// still carry the name of a removed item.
int CGamePanel::FindItem(const ItemList& list, int count, const std::wstring& name) const {
  for (int i = 0; i < count; ++i)
    if (list[i]->mName == name) return i;
  return -1;
}

// Claims the spare record at index count for a new item. A full list and a name unknown to the
// logic are logged, while a duplicate is refused silently. On false, out and count are untouched.
// On true, the caller must still set the state and all the positions, since a reused record keeps
// those of its former item.
bool CGamePanel::NewItem(ItemList& list, int& count, int capacity, const std::wstring& name,
                         const wchar_t* fullMessage, SPanelItem*& out) {
  if (count >= capacity) {
    LOG_ERROR(L"%s (Source\\Interface\\GamePanel)", fullMessage);
    return false;
  }
  if (FindItem(list, count, name) >= 0) return false;
  const SPredmetInfo* info = gLogic ? gLogic->FindPushPredmet(name) : nullptr;
  if (!info) {
    LOG_ERROR(L"AddSimpleObject. No find predmet for logic %s (Source\\Interface\\GamePanel)", name.c_str());
    return false;
  }
  SPanelItem& item = *list[static_cast<size_t>(count)];
  item.mProgress = 0.0f;
  item.mHovered = 0;
  item.mName = name;
  item.mPanelText = info->mTextPanel;
  item.mModel = std::make_unique<qvrgame::CStaticObject3D>(gGameCore);
  item.mModel->GetMesh()->Clone(info->mModel);
  item.mModel->Load(1);  // the logic's table keeps its meshes without their pictures
  item.mModel->LoadTransformForMesh();
  item.mModel->SetRender2D(1);
  // A reused record may still own the small model of its former item; only the hpush list loads a
  // new one afterwards.
  item.mSmallModel.reset();
  out = &item;
  ++count;
  // Without this a list at rest would not be walked, and the new item would neither fly nor slide.
  StirLists();
  return true;
}

// Adds the item at the end of the inventory and scrolls so that it is in view. It appears in its
// slot at once, unless it came from the predmet menu, in which case it flies in from there.
void CGamePanel::AddPredmet(const std::wstring& name, const std::wstring& source, int, int) {
  SPanelItem* item = nullptr;
  if (!NewItem(mInventory, mInventoryCount, kListCapacity, name, L"Too many items", item)) return;
  const int n = mInventoryCount - 1;
  // Computed on each call because mFirstVisible changes in between. After the scroll below, n -
  // mFirstVisible is kVisibleSlots - 1, the last visible place.
  auto slot = [&] {
    return qvrmath::Vec3<float>{mSlotPos[0].x + mSlotStep * static_cast<float>(n - mFirstVisible), 0.0f, -341.0f};
  };
  item->mSlotPos = item->mStartPos = item->mTargetPos = item->mPos = slot();
  // The older items keep their mTargetPos and slide to the new slots, but the new item is put
  // straight at its own, so it does not travel across the bar.
  if (mInventoryCount > kVisibleSlots) {
    ScrollInventory(mInventoryCount - kVisibleSlots);
    item->mSlotPos = item->mTargetPos = item->mPos = item->mStartPos = slot();
  }
  item->mState = SPanelItem::kInBar;
  // Start and current position move to the menu while the target stays at the slot;
  // UpdateItemMotion flies the item between them, with mProgress already zeroed by NewItem.
  if (source == L"p_menu" && mPredmetMenu) {
    item->mStartPos = item->mPos = mPredmetMenu->GetPredmetPosition();
    item->mState = SPanelItem::kFlying;
  }
}

// Used hpush items stay in their list as kGone, so the list's count can't serve as the number
// left. With five records and two of them gone the label ends in " 3".
void CGamePanel::RefreshOstalosUse() {
  if (!mLOstalosUse) return;
  int left = 0;
  for (int i = 0; i < mHogPushCount; ++i) left += mHogPush[i]->mState != SPanelItem::kGone;
  wchar_t number[16];
  // Sixteen characters hold the space, the longest int with its sign and the terminator.
  std::swprintf(number, 16, L" %i", left);
  mTextBuffer = mOstalosUseText;
  mTextBuffer += number;
  mLOstalosUse->SetText(mTextBuffer.c_str());
}

// Adds an item to the hpush bar, including one that has already been used up, so that the slots of
// the others do not depend on what was used.
void CGamePanel::AddHogPushPredmet(const std::wstring& name) {
  SPanelItem* item = nullptr;
  if (!NewItem(mHogPush, mHogPushCount, kListCapacity, name, L"Too many HogPushPredmet", item)) return;
  const int i = mHogPushCount - 1;
  item->mSlotPos = item->mStartPos = item->mTargetPos = item->mPos = HogPushSlot(i);
  const std::wstring small = L"P_" + name + L"_small";
  item->mSmallModel = std::make_unique<qvrgame::CStaticObject3D>(gGameCore);
  // The small picture is optional: if it can't be loaded the pointer goes back to null and the
  // item is still added.
  if (item->mSmallModel->LoadModel((small + L".QVRM").c_str(), small.c_str(), 3, 0))
    item->mSmallModel->SetRender2D(1);
  else
    item->mSmallModel.reset();
  // The state must be set before the label is refreshed, because RefreshOstalosUse counts by state
  // and the record may hold an old one.
  item->mState = gCurrentUser.mGameProgress.GetValue(L"hpush", name) == 3 ? SPanelItem::kGone : SPanelItem::kInBar;
  RefreshOstalosUse();
}

// Adds an item to the hog2 bar, at rest in its slot or flying in from start. A full list is logged
// even if the name is already in it, since that test comes first.
void CGamePanel::AddHog2PushPredmet(const std::wstring& name, int flyIn, const qvrmath::Vec3<float>& start) {
  if (mHog2PushCount >= kHog2Capacity) {
    LOG_ERROR(L"Too many Hog2PushPredmet (Source\\Interface\\GamePanel)");
    return;
  }
  if (FindItem(mHog2Push, mHog2PushCount, name) >= 0) return;
  // Unlike the hpush list, this one gets no record for an item whose saved value is 3, so later
  // items take the earlier slot.
  if (gCurrentUser.mGameProgress.GetValue(L"push", name) == 3) return;
  SPanelItem* item = nullptr;
  if (!NewItem(mHog2Push, mHog2PushCount, kHog2Capacity, name, L"Too many Hog2PushPredmet", item)) return;
  item->mSlotPos = item->mStartPos = item->mTargetPos = item->mPos = Hog2Slot(mHog2PushCount - 1);
  item->mState = SPanelItem::kInBar;
  if (flyIn) {
    item->mProgress = 0.0f;
    item->mStartPos = item->mPos = start;
    item->mState = SPanelItem::kFlying;
  }
}

// An item that is leaving still counts as present until the next walk of the list removes it.
bool CGamePanel::HasHog2PushPredmet(const std::wstring& name) const {
  return FindItem(mHog2Push, mHog2PushCount, name) >= 0;
}

// Gives the items new slots but leaves their mTargetPos, which UpdateItemMotion then slides
// towards the slot. With first = 3, item 5 gets the place two steps right of the first slot and
// item 0 the place three steps left of it. The value of first is taken as given, so callers must
// keep it in range.
void CGamePanel::ScrollInventory(int first) {
  StirLists();
  mFirstVisible = first;
  for (int i = 0; i < mInventoryCount; ++i)
    mInventory[i]->mSlotPos = {mSlotPos[0].x + mSlotStep * static_cast<float>(i - first), mSlotPos[0].y, mSlotPos[0].z};
}

// Takes the item out of whichever lists hold it. The records are only marked here; the next walk
// of each list frees the models and, except in the hpush list, removes the record.
void CGamePanel::RemovePredmet(const std::wstring& name) {
  StirLists();
  gCurrentUser.RemoveCounter(name);
  // The hand is emptied first because mCursorItemObject is a bare pointer to the item's model,
  // which a later walk frees. The value 2 makes DropCursorPredmet skip both ways of putting the
  // item back.
  if (mCursorItemName == name) DropCursorPredmet(2);
  for (int i = 0; i < mInventoryCount; ++i)
    if (mInventory[i]->mName == name) mInventory[i]->mState = SPanelItem::kLeaving, mInventory[i]->mProgress = 0.0f;
  bool hpush = false;
  for (int i = 0; i < mHogPushCount; ++i)
    if (mHogPush[i]->mName == name) mHogPush[i]->mState = SPanelItem::kGone, mHogPush[i]->mProgress = 0.0f, hpush = true;
  if (hpush) RefreshOstalosUse();
  for (int i = 0; i < mHog2PushCount; ++i)
    if (mHog2Push[i]->mName == name) mHog2Push[i]->mState = SPanelItem::kLeaving, mHog2Push[i]->mProgress = 0.0f;
}

// Tells where the item will come to rest, not where it is while sliding or flying. If several
// lists hold the name, hog2 wins over hpush and hpush over the inventory. An unknown name gives
// the origin moved by mBottomOffset.
qvrmath::Vec3<float> CGamePanel::GetPredmetPosition(const std::wstring& name, int scrollIntoView) {
  qvrmath::Vec3<float> r{0.0f, 0.0f, 0.0f};
  const int i = FindItem(mInventory, mInventoryCount, name);
  if (i >= 0) {
    if (scrollIntoView) {
      // Scrolls no further than needed. An item left of the view becomes the first one shown; one
      // too far right comes to the seventh place, so item 9 with mFirstVisible = 0 scrolls to 3.
      if (i < mFirstVisible) ScrollInventory(i);
      else if (mFirstVisible < i - 6) ScrollInventory(i - 6);
    }
    r = {mSlotPos[0].x + mSlotStep * static_cast<float>(i - mFirstVisible), mSlotPos[0].y, mSlotPos[0].z};
  }
  if (const int h = FindItem(mHogPush, mHogPushCount, name); h >= 0) r = mHogPush[h]->mTargetPos;
  if (const int h = FindItem(mHog2Push, mHog2PushCount, name); h >= 0) r = mHog2Push[h]->mTargetPos;
  r.z += mBottomOffset;
  return r;
}

// Moves one item by one time step: a flight towards mTargetPos, a drop out of the bar, or a slide
// after paging. It must run for an item until EndListWalk finds it at rest.
void CGamePanel::UpdateItemMotion(SPanelItem& item, float dt) {
  item.mHovered = 0;
  if (item.mState == SPanelItem::kFlying) {
    item.mProgress += dt;
    if (item.mProgress < 1.0f) {
      // Turns even time into a soft start and stop over one second: progress 0.25 gives s of about
      // 0.15, 0.5 gives 0.5.
      const float s = (1.0f - std::cos(kPi * item.mProgress)) / 2.0f;
      const float d = HorizontalDistance(item.mStartPos, item.mTargetPos);
      item.mPos.x = item.mStartPos.x * (1.0f - s) + item.mTargetPos.x * s;
      item.mPos.y = item.mStartPos.y * (1.0f - s) + item.mTargetPos.y * s;
      // The last term bends the path into an arc. It is zero at both ends and largest at s = 0.5,
      // where it adds 0.35 times the distance.
      item.mPos.z = item.mStartPos.z * (1.0f - s) + item.mTargetPos.z * s + 4.0f * s * (1.0f - s) * 0.35f * d;
    } else {
      item.mPos = item.mTargetPos;
      item.mState = SPanelItem::kInBar;
      PlaySound(L"I_Popadanie_obekta");
    }
  } else if (item.mState == SPanelItem::kLeaving) {
    // Leaving takes a third of a second, during which the item drops by about 100 units.
    item.mProgress += 3.0f * dt;
    if (item.mProgress > 1.0f) item.mState = SPanelItem::kGone;
    item.mPos.z -= 300.0f * dt;
    // The target has to drop too, since the end of this method copies it into mPos for a leaving
    // item.
    item.mTargetPos.z -= 300.0f * dt;
  }
  // The rest place follows the slot across the bar (paging).
  const float step = 500.0f * dt;
  if (item.mTargetPos.x < item.mSlotPos.x) item.mTargetPos.x = std::min(item.mSlotPos.x, item.mTargetPos.x + step);
  else if (item.mTargetPos.x > item.mSlotPos.x) item.mTargetPos.x = std::max(item.mSlotPos.x, item.mTargetPos.x - step);
  // Flying items keep the position computed above, and a held one is left alone because its model
  // follows the pointer.
  if (item.mState == SPanelItem::kInBar || item.mState == SPanelItem::kLeaving) item.mPos = item.mTargetPos;
}

// Tells the lists apart by address, so it needs the member itself; a copy of a list would be taken
// for the hog2 one.
CGamePanel::SListRest& CGamePanel::RestOf(const ItemList& list) {
  return mListRest[&list == &mInventory ? 0 : &list == &mHogPush ? 1 : 2];
}

// Wakes all three lists. Call it after a change to a state, a slot or a count, because a list
// marked at rest is not walked and its listing uses a remembered range of items.
void CGamePanel::StirLists() {
  StaleListing();
  for (SListRest& rest : mListRest) {
    rest.busy = true;
    rest.shownKnown = false;
  }
}

// Drops the hover mark of the last frame even if the list is at rest, since then UpdateItemMotion
// does not run to clear it. The result says whether the items need a walk.
bool CGamePanel::BeginListWalk(const ItemList& list) {
  SListRest& rest = RestOf(list);
  if (rest.hovered) rest.hovered->mHovered = 0;
  rest.hovered = nullptr;
  return rest.busy;
}

void CGamePanel::EndListWalk(const ItemList& list, int count) {
  // At rest, a walk would change nothing: in the bar or in hand at its slot, or gone with
  // its models let go.
  auto atRest = [](const SPanelItem& item) {
    // A gone item that still owns a model needs one more walk to free it.
    if (item.mState == SPanelItem::kGone) return !item.mModel && !item.mSmallModel;
    return (item.mState == SPanelItem::kInBar || item.mState == SPanelItem::kHeld) &&
           item.mTargetPos.x == item.mSlotPos.x;
  };
  SListRest& rest = RestOf(list);
  rest.busy = false;
  rest.shownKnown = false;
  // Stops at the first item that is not at rest; one is enough to keep the list busy.
  for (int i = 0; i < count && !rest.busy; ++i) rest.busy = !atRest(*list[static_cast<size_t>(i)]);
}

// Frees the models of gone items and closes the gaps. Going from the end down keeps the indices
// still to be visited valid. With A B C D and B gone, the list becomes A C D B with a count of 3.
// The list's pointers are turned, not the records, so references to other items stay good.
void CGamePanel::RemoveGone(ItemList& list, int& count) {
  for (int i = count - 1; i >= 0; --i) {
    if (list[static_cast<size_t>(i)]->mState != SPanelItem::kGone) continue;
    list[static_cast<size_t>(i)]->mModel.reset();
    list[static_cast<size_t>(i)]->mSmallModel.reset();
    // The record goes to the end for reuse; the later items move down one place.
    std::rotate(list.begin() + i, list.begin() + i + 1, list.begin() + count);
    --count;
  }
}

// Sends a held list item back to its slot. The flight starts where the model was last drawn, so
// the position must be read before mCursorItemObject is cleared.
void CGamePanel::TakeBack(SPanelItem& item) {
  if (mEpisod) mEpisod->OnPanelItemCleared(item.mName);
  item.mProgress = 0.0f;
  item.mStartPos = item.mPos = PositionOf(mCursorItemObject);
  item.mState = SPanelItem::kFlying;
  mCursorItemName.clear();
  mCursorItemObject = nullptr;
  StirLists();
}

// Gives an object that came from the scene, not from a list, back to the episode and starts its
// flight to mFlyTarget, the place SelectPredmet noted. UpdateHeldItem carries the flight on, even
// after the hand is empty.
void CGamePanel::ReturnSceneItem() {
  // Copied so that the calls into the episode don't depend on mCursorItemName staying as it is.
  const std::wstring name = mCursorItemName;
  if (mEpisod) mEpisod->OnPanelItemCleared(name);
  if (mCursorItemObject) {
    mFlyObject = mCursorItemObject;
    mFlyStart = PositionOf(mCursorItemObject);
    mFlyProgress = 0.0f;
  }
  if (mEpisod) {
    mEpisod->OpenSimpleObject(L"sfind", name, L"", L"", 0);
    mEpisod->RunAction(L"a_return_sfind_" + name, 0, nullptr, -1);
  }
  mCursorItemName.clear();
  mCursorItemObject = nullptr;
}

// Handles what is in hand for one list. An item of that list goes back on a click on its own slot
// or on a right press anywhere; a name the list does not know is treated as a scene object.
// Without a cursor only the flight of a returned object goes on.
void CGamePanel::UpdateHeldItem(float dt, qvrgame::CMouseCursor* cursor, ItemList& list, int count, int first,
                                int visible, float halfSize, float dropDz, float dropDx) {
  if (cursor) {
    const qvrmath::Vec3<float> p = PointerOf(cursor);
    if (!mCursorItemName.empty()) {
      const bool left = IsLeftPressed(), right = IsRightPressed();
      for (int i = 0; i < count && !mCursorItemName.empty(); ++i) {
        SPanelItem& item = *list[static_cast<size_t>(i)];
        if (item.mName != mCursorItemName) continue;
        // An item scrolled out of view has no slot to click, but a right press still returns it.
        const bool shown = i >= first && i < first + visible;
        const bool over = shown && std::fabs(item.mSlotPos.x - p.x) <= halfSize &&
                          std::fabs(item.mSlotPos.z + mSlidePos - p.z) <= halfSize;
        // mJustPicked keeps the press that took the item from putting it straight back, since
        // TakeHovered runs before this method in the same update.
        if ((left && over && !mJustPicked) || right) TakeBack(item);
      }
    }
    // A scene item in hand.
    if (IsRightPressed() && !IsLeftPressed()) {
      if (!mCursorItemName.empty() && FindItem(list, count, mCursorItemName) < 0) ReturnSceneItem();
    } else if (mSelectPending) {
      // The first pass after SelectPredmet only uses up the mark, so the click that selected a
      // scene object does not also return it.
      mSelectPending = 0;
    } else if (IsLeftPressed() && !mCursorItemName.empty() && mCursorItemObject && !mJustPicked &&
               FindItem(list, count, mCursorItemName) < 0) {
      // Either the pointer or this shifted point may be within 25 units of the object's old place.
      // For the hog lists the shift of 60 and -45 is the one at which RenderCursorPredmet draws
      // the item when the system cursor is off.
      const qvrmath::Vec3<float> second{p.x + dropDx, 0.0f, p.z + dropDz};
      if (HorizontalDistance(mFlyTarget, p) <= 25.0f || HorizontalDistance(mFlyTarget, second) <= 25.0f)
        ReturnSceneItem();
    }
  }
  if (mFlyObject) {
    // The flight takes a third of a second. Capping at 1 makes the last step land exactly on
    // mFlyTarget, where the arc term is zero.
    mFlyProgress = std::min(1.0f, mFlyProgress + 3.0f * dt);
    const float t = mFlyProgress;
    const float d = HorizontalDistance(mFlyStart, mFlyTarget);
    qvrmath::Vec3<float> at{mFlyStart.x * (1.0f - t) + mFlyTarget.x * t, mFlyStart.y * (1.0f - t) + mFlyTarget.y * t,
                            mFlyStart.z * (1.0f - t) + mFlyTarget.z * t + 4.0f * t * (1.0f - t) * 0.3f * d};
    if (auto* g = dynamic_cast<qvrgame::CBaseGeometryObject*>(mFlyObject)) g->SetPosition3D(at);
    if (mFlyProgress >= 1.0f) {
      mFlyObject = nullptr;
      PlaySound(L"I_Popadanie_obekta");
    }
  }
}

// Marks the item under the pointer and, on a left press, takes it in hand. The test uses the slot,
// not the moving item, shifted by mSlidePos as the bar is. An only of 0 or more limits the choice
// to that index.
void CGamePanel::TakeHovered(ItemList& list, int begin, int end, float halfSize, int only,
                             const qvrmath::Vec3<float>& p) {
  for (int i = begin; i < end; ++i) {
    SPanelItem& item = *list[static_cast<size_t>(i)];
    if (item.mState != SPanelItem::kInBar || (only >= 0 && i != only)) continue;
    if (std::fabs(item.mSlotPos.x - p.x) > halfSize || std::fabs(item.mSlotPos.z + mSlidePos - p.z) > halfSize)
      continue;
    item.mHovered = 1;
    // Remembered so that BeginListWalk can clear the mark without going through the list.
    RestOf(list).hovered = &item;
    // The episode accepts the click on the item's displayed text, then the item in hand.
    if (IsLeftPressed() && mEpisod && mEpisod->RunAction(L"gpanel_mc_" + item.mPanelText, 0, nullptr, -1) &&
        mEpisod->RunAction(L"gpanel_in_cursor_" + item.mName, 0, nullptr, -1)) {
      mCursorItemName = item.mName;
      // The record keeps ownership of the model; the hand only borrows it, so the hand must be
      // emptied before the model is freed.
      mCursorItemObject = item.mModel.get();
      item.mState = SPanelItem::kHeld;
      StirLists();
      PlaySound(L"I_Vzyatie_obekta");
      mJustPicked = 1;
    }
    // At most one item is handled per call, even if the episode refused the click.
    return;
  }
}

void CGamePanel::UpdateInventory(float dt, qvrgame::CMouseCursor* cursor) {
  // In the two hog modes another list takes the inventory's place, and the inventory is neither
  // walked nor paged.
  if (mSceneMode == kModeHPush) return UpdateHogPushPredmets(dt, cursor);
  if (mSceneMode == kModeHog2) return UpdateHog2PushPredmets(dt, cursor);
  if (mBLeft && mBRight) {
    mBLeft->SetEnable(mFirstVisible != 0);
    // When mFirstVisible equals the count less kVisibleSlots the last item is in view and there is
    // nothing further right.
    mBRight->SetEnable(mFirstVisible < mInventoryCount - kVisibleSlots);
    if (cursor && mSceneMode == kModePush) {
      // Within the panel's frame the buttons share its one reading of the input.
      for (qvrgame::CGUIBaseObject* button : {mBLeft, mBRight}) {
        if (cursor == mFrameCursor) UpdateControl(button);
        else button->Update(dt, cursor);
      }
      // Pages by a full view but stops at the ends, so the last page is filled up with items from
      // the page before.
      if (mBLeft->GetEvent() & qvrgame::kGUIEventClicked) ScrollInventory(std::max(0, mFirstVisible - kVisibleSlots));
      else if (mBRight->GetEvent() & qvrgame::kGUIEventClicked)
        ScrollInventory(std::min(mFirstVisible + kVisibleSlots, mInventoryCount - kVisibleSlots));
    }
    if (mSceneMode != kModePush) {
      mBLeft->SetEnable(0);
      mBRight->SetEnable(0);
    }
  }
  if (BeginListWalk(mInventory)) {
    bool gone = false;
    for (int i = 0; i < mInventoryCount; ++i) {
      UpdateItemMotion(*mInventory[i], dt);
      gone = gone || mInventory[i]->mState == SPanelItem::kGone;
    }
    if (gone) {
      RemoveGone(mInventory, mInventoryCount);
      // Removal can leave empty places at the right end. The view moves back just enough to fill
      // them, and the slots are then dealt again because the indices have changed.
      if (mInventoryCount <= kVisibleSlots) mFirstVisible = 0;
      else if (mInventoryCount < mFirstVisible + kVisibleSlots) mFirstVisible = std::max(0, mInventoryCount - kVisibleSlots);
      ScrollInventory(mFirstVisible);
    }
    EndListWalk(mInventory, mInventoryCount);
  }
  if (mSceneMode == kModePush && cursor && mCursorItemName.empty())
    TakeHovered(mInventory, mFirstVisible, std::min(mInventoryCount, mFirstVisible + kVisibleSlots), kInventoryHalf,
                -1, PointerOf(cursor));
  if (mSceneMode == kModePush)
    UpdateHeldItem(dt, cursor, mInventory, mInventoryCount, mFirstVisible, kVisibleSlots, kInventoryHalf, -820.0f, 70.0f);
  else
    UpdateHeldItem(dt, cursor, mInventory, 0, 0, 0, kInventoryHalf, -820.0f, 70.0f);
  // The mark lasts until the button is up, which makes putting the item back a press of its own.
  if (!IsLeftPressed()) mJustPicked = 0;
}

// Works like the inventory but keeps used items: their models are freed while the record stays, so
// the remaining items keep their index and slot.
void CGamePanel::UpdateHogPushPredmets(float dt, qvrgame::CMouseCursor* cursor) {
  if (BeginListWalk(mHogPush)) {
    for (int i = 0; i < mHogPushCount; ++i) {
      SPanelItem& item = *mHogPush[i];
      if (item.mState == SPanelItem::kLeaving || item.mState == SPanelItem::kGone) {
        if (item.mState == SPanelItem::kLeaving) item.mProgress += 3.0f * dt;
        if (item.mState == SPanelItem::kGone || item.mProgress > 1.0f) {
          item.mState = SPanelItem::kGone;
          item.mModel.reset();
          item.mSmallModel.reset();
        }
        continue;
      }
      UpdateItemMotion(item, dt);
    }
    EndListWalk(mHogPush, mHogPushCount);
  }
  if (cursor && mCursorItemName.empty()) {
    // While this tip is the current one, only the fourth item, index 3, can be pointed at or
    // taken.
    const bool candleOnly = gHintMenu && gHintMenu->GetCurrentHintName() == L"HintCandle";
    TakeHovered(mHogPush, 0, mHogPushCount, kHogPushHalf, candleOnly ? 3 : -1, PointerOf(cursor));
  }
  UpdateHeldItem(dt, cursor, mHogPush, mHogPushCount, 0, kListCapacity, kHogPushHalf, -45.0f, 60.0f);
  if (!IsLeftPressed()) mJustPicked = 0;
}

// Here a leaving item vanishes in the next walk without the drop the inventory shows, and the row
// closes up.
void CGamePanel::UpdateHog2PushPredmets(float dt, qvrgame::CMouseCursor* cursor) {
  if (BeginListWalk(mHog2Push)) {
    for (int i = 0; i < mHog2PushCount; ++i) {
      SPanelItem& item = *mHog2Push[i];
      if (item.mState == SPanelItem::kLeaving) item.mState = SPanelItem::kGone;
      else UpdateItemMotion(item, dt);
    }
    const int before = mHog2PushCount;
    RemoveGone(mHog2Push, mHog2PushCount);
    // Slot and target are renumbered together, so the target jumps to its new place instead of
    // sliding there.
    if (before != mHog2PushCount)
      for (int i = 0; i < mHog2PushCount; ++i) mHog2Push[i]->mSlotPos = mHog2Push[i]->mTargetPos = Hog2Slot(i);
    EndListWalk(mHog2Push, mHog2PushCount);
  }
  if (cursor && mCursorItemName.empty())
    TakeHovered(mHog2Push, 0, mHog2PushCount, kHog2Half, -1, PointerOf(cursor));
  UpdateHeldItem(dt, cursor, mHog2Push, mHog2PushCount, 0, kHog2Capacity, kHog2Half, -45.0f, 60.0f);
  if (!IsLeftPressed()) mJustPicked = 0;
}

// Puts an item in hand by name. The lists are searched first, and object matters only if none of
// them holds the name.
void CGamePanel::SelectPredmet(const std::wstring& name, qvrgame::CBaseObject* object) {
  mSelectPending = 1;
  mCursorItemName = name;
  for (ItemList* list : {&mInventory, &mHogPush, &mHog2Push}) {
    const int count = list == &mInventory ? mInventoryCount : list == &mHogPush ? mHogPushCount : mHog2PushCount;
    const int i = FindItem(*list, count, name);
    if (i < 0) continue;
    SPanelItem& item = *(*list)[static_cast<size_t>(i)];
    mCursorItemObject = item.mModel.get();
    item.mState = SPanelItem::kHeld;
    StirLists();
    mJustPicked = 1;
    return;
  }
  if (!object) return;
  // For a scene object mSelectPending does the work of mJustPicked and guards against the
  // selecting click.
  mJustPicked = 0;
  mCursorItemObject = object;
  object->LoadTransformForMesh();
  // Read after the transform is loaded, so that this is the place ReturnSceneItem later flies the
  // object back to.
  mFlyTarget = PositionOf(object);
}

// Applies the change in every list that holds the name, where SelectPredmet stops at the first.
// Each entry found is first set to start a movement from the given point.
void CGamePanel::ForEachHeldEntry(const qvrmath::Vec3<float>& from, const std::function<void(SPanelItem&)>& change) {
  StirLists();
  for (ItemList* list : {&mInventory, &mHogPush, &mHog2Push}) {
    const int count = list == &mInventory ? mInventoryCount : list == &mHogPush ? mHogPushCount : mHog2PushCount;
    const int i = FindItem(*list, count, mCursorItemName);
    if (i < 0) continue;
    SPanelItem& item = *(*list)[static_cast<size_t>(i)];
    item.mProgress = 0.0f;
    item.mStartPos = item.mPos = from;
    change(item);
  }
}

// Empties the hand. A result of 1 flies the item back to its bar or returns a scene object, 0 puts
// it back without a flight, and another value, such as the 2 from RemovePredmet, leaves the lists
// as they are.
void CGamePanel::DropCursorPredmet(int result) {
  if (!mCursorItemName.empty() && mEpisod) mEpisod->OnPanelItemCleared(mCursorItemName);
  const qvrmath::Vec3<float> from = PositionOf(mCursorItemObject);
  if (result == 1) {
    bool inList = false;
    ForEachHeldEntry(from, [&inList](SPanelItem& item) {
      item.mState = SPanelItem::kFlying;
      inList = true;
    });
    if (!inList && !mCursorItemName.empty()) ReturnSceneItem();
  } else if (result == 0) {
    ForEachHeldEntry(from, [](SPanelItem& item) {
      // Only a held entry goes back to rest, so one that is leaving or gone is not revived.
      if (item.mState == SPanelItem::kHeld) item.mState = SPanelItem::kInBar;
    });
  }
  mCursorItemName.clear();
  mCursorItemObject = nullptr;
}

// Draws one item at once, using the end of mSteps as scratch space. Cutting back to the old size
// leaves the steps listed before untouched.
void CGamePanel::DrawItem(SPanelItem& item, float dz, float alpha, bool small) {
  const size_t from = mSteps.size();
  ListItem(item, dz, alpha, small);
  for (size_t i = from; i < mSteps.size(); ++i) RunDraw(mSteps[i]);
  mSteps.resize(from);
}

// Lists the inventory items that are resting in or sliding along the bar. Flying ones are drawn by
// RenderPredmets and the held one by RenderCursorPredmet.
void CGamePanel::ListMovingPredmets() {
  const float left = mSlotPos[0].x, right = mSlotPos[0].x + 6.0f * mSlotStep;
  // While the inventory is at rest only the items the last full listing found can show.
  SListRest& rest = RestOf(mInventory);
  const bool window = !mListAll && !rest.busy && rest.shownKnown;
  const int from = window ? rest.shownFirst : 0, to = window ? std::min(rest.shownLast, mInventoryCount) : mInventoryCount;
  // Starts as an empty range turned round. If nothing shows among five items, first stays 5 and
  // last 0, and the min below stores the empty range 0 to 0.
  int first = to, last = from;
  for (int i = from; i < to; ++i) {
    SPanelItem& item = *mInventory[i];
    if (!item.mModel || item.mState == SPanelItem::kFlying || item.mState == SPanelItem::kLeaving ||
        item.mState == SPanelItem::kHeld)
      continue;
    float alpha = 1.0f;
    // Items fade out over 40 units past either end of the bar: 10 units outside gives 0.75, and
    // from 40 on the item is skipped.
    if (item.mPos.x < left) alpha = 1.0f - (left - item.mPos.x) / 40.0f;
    else if (item.mPos.x > right) alpha = 1.0f - (item.mPos.x - right) / 40.0f;
    if (alpha <= 0.0f) continue;
    ListItem(item, mSlidePos, alpha, false);
    first = std::min(first, i);
    last = i + 1;
  }
  // Only a full pass over a resting list may set the range; a partial one would have seen no more
  // than the old range.
  if (!rest.busy && !window) {
    rest.shownKnown = true;
    rest.shownFirst = std::min(first, last);
    rest.shownLast = last;
  }
}

void CGamePanel::RenderHogPushPredmets() {
  if (!RestOf(mHogPush).busy) return;  // nothing flies in a list at rest
  for (int i = 0; i < mHogPushCount; ++i) {
    SPanelItem& item = *mHogPush[i];
    // The slide offset grows with the flight: none at the start, half of mSlidePos halfway and the
    // full offset on landing, where the item meets the shifted bar.
    if (item.mState == SPanelItem::kFlying) DrawItem(item, mSlidePos * item.mProgress, 1.0f, false);
  }
}

void CGamePanel::RenderHog2PushPredmets() {
  if (!RestOf(mHog2Push).busy) return;
  for (int i = 0; i < mHog2PushCount; ++i) {
    SPanelItem& item = *mHog2Push[i];
    if (item.mState == SPanelItem::kFlying) DrawItem(item, mSlidePos * item.mProgress, 1.0f, false);
  }
}

void CGamePanel::RenderPredmets() {
  if (!mEpisod || mEpisod->GetMode() != kEpisodPlay) return;
  if (mSceneMode == kModeHPush) {
    RenderHogPushPredmets();
  } else if (mSceneMode == kModeHog2) {
    RenderHog2PushPredmets();
  } else if (RestOf(mInventory).busy) {
    for (int i = 0; i < mInventoryCount; ++i) {
      SPanelItem& item = *mInventory[i];
      if (item.mState == SPanelItem::kFlying) DrawItem(item, mSlidePos * item.mProgress, 1.0f, false);
    }
  }
  RenderGhostWindow();
}

void CGamePanel::RenderCursorPredmet() {
  if (!mCursorItemName.empty() && mCursorItemObject && mEpisod && mEpisod->GetMode() == kEpisodPlay) {
    const qvrmath::Vec3<float> p = mCursorPos;
    const qvrmath::Vec3<float> at = gCurrentUser.mSystemCursor ? qvrmath::Vec3<float>{p.x + 38.0f, 249.0f, p.z - 30.0f}
                                                               : qvrmath::Vec3<float>{p.x + 60.0f, 249.0f, p.z - 45.0f};
    if (auto* g = dynamic_cast<qvrgame::CBaseGeometryObject*>(mCursorItemObject)) {
      // Set even if the drawing below is skipped, because TakeBack and ReturnSceneItem read this
      // position as the start of their flight.
      g->SetPosition3D(at);
      if (!mEpisod->SpareRegionQuery(0, 0)) {
        g->SetAlpha(1.0f);
        g->Render();
      }
    }
  }
  if (mCursorMode == 6 && mPortalObject && gMouseCursor && gMouseCursor->GetVisible() >= 0) mPortalObject->Render();
}

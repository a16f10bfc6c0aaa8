// The panel's frame: the buttons, the slide, the compass, the diary button's flash and the
// two drawing passes.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "AppSetting.h"
#include "qvrlog/Log.h"
#include "qvrgame/GUIControls.h"
#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "Interface/DialogTimeline.h"
#include "Interface/Dnevnik.h"
#include "Interface/GamePanel.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/LogicInterface.h"
#include "Profiles/UserInfo.h"

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Units per second squared: from rest the bar covers 50 units in the first 0.2 s.
constexpr float kSlideAcceleration = 2500.0f;

// A missing control counts as not clicked, so optional buttons can be passed unchecked.
bool Clicked(qvrgame::CGUIBaseObject* control) { return control && (control->GetEvent() & qvrgame::kGUIEventClicked); }

// Windows the panel opens that are not built yet: logged once each by each panel (a flag of
// the panel, so that a second game in the same process logs them again).
void NotThereYet(const wchar_t* what, bool& logged) {
  if (logged) return;
  logged = true;
  LOG_INFO(L"Game panel: %s is not there yet.", what);
}

// The tip box keeps the name of the tip last chosen after it has closed: a tip counts as
// shown only while one of the two boxes is up.
bool TipShown() { return (gHintMenu && gHintMenu->IsShown()) || (gHintMenuPanel && gHintMenuPanel->IsShown()); }

// Empty once the box has closed, so the comparisons with tip names then fail. This asks gHintMenu
// alone; the panel's own box is asked for its name where it matters.
std::wstring CurrentTip() {
  return gHintMenu && gHintMenu->IsShown() ? gHintMenu->GetCurrentHintName() : std::wstring();
}

}  // namespace

long CGamePanel::Update(float dt, qvrgame::CMouseCursor* cursor) {
  // A dialogue takes the whole frame: the slide, the fades, the flash and the recharge stand still
  // until the mode changes.
  if (mSceneMode == kModeDialog) {
    UpdateDialog(dt, cursor);
    return 0;
  }
  // UpdateControl gets only the control and takes the step and the cursor from these members, so
  // it has to be called between here and the reset at the end.
  mFrameDt = dt;
  mFrameCursor = cursor;
  mFrameInputRead = false;
  if (cursor) mFramePointer = cursor->GetPosition3D(1);
  // Both are taken before the steps below, so the buttons answer to the tip that was up when the
  // frame began, even if a step closes it.
  const std::wstring tip = CurrentTip();
  const bool tipShown = TipShown();
  UpdatePanelSlide(dt, cursor);
  // Runs between 0 and 1 in one second. Many draws use 1 - mInventoryFade, so the inventory and
  // the mode's own text cross-fade.
  if (mSceneMode == kModePush) mInventoryFade = std::min(1.0f, mInventoryFade + dt);
  else mInventoryFade = std::max(0.0f, mInventoryFade - dt);
  UpdateHogListLabels(dt);
  UpdateMoveTexts(dt);
  UpdateCursor(dt, cursor);
  mPortalPhase += kTwoPi * dt;
  // One subtraction is enough while dt is at most a second: from 5.0 a step of 0.5 gives 8.14,
  // which wraps to 1.86.
  if (mPortalPhase > kTwoPi) mPortalPhase -= kTwoPi;
  UpdateInventory(dt, cursor);
  UpdateHintRecharge(dt);
  // Without a cursor no button is updated, and mButtonsActive keeps its last value.
  if (cursor) UpdateButtons(tip, tipShown);
  mFrameCursor = nullptr;  // the frame's reading of the input ends with it
  mFrameInputRead = false;
  return 0;
}

void CGamePanel::UpdateDialog(float dt, qvrgame::CMouseCursor* cursor) {
  // The scene's actions that the dialogue runs may reset the panel or start another
  // dialogue: the running one is held here while it runs them, and kept only if it is still
  // the panel's.
  if (mDialog) {
    // An empty mDialog cannot tell whether the panel was reset during the update, since it is
    // empty anyway while the dialogue is held here. The generation can: if it has moved, the old
    // dialogue is destroyed at the end of this block and does not overwrite its successor.
    const int generation = mDialogGeneration;
    std::unique_ptr<CDialogTimeline> running = std::move(mDialog);
    running->Update(dt, mEpisod);
    if (generation == mDialogGeneration) mDialog = std::move(running);
  }
  if (mDialog) {
    // All three flags are read before an action runs, because an action may replace or drop
    // mDialog. One frame can raise several of them, and they are then answered in the order start,
    // stop, end.
    const bool started = mDialog->IsTalkStarted(), stopped = mDialog->IsTalkStopped();
    const bool finished = mDialog->IsFinished();
    if (mLTextDialog) {
      mLTextDialog->SetText(mDialog->GetCurrentText().c_str());
      mLTextDialog->SetAlpha(mDialog->GetTextFade());
    }
    if (mEpisod) {
      if (started) mEpisod->RunCurrentBackAction(L"a_dialog_start_talk", 0, nullptr, -1);
      if (stopped) mEpisod->RunCurrentBackAction(L"a_dialog_stop_talk", 0, nullptr, -1);
      if (finished) mEpisod->RunCurrentBackAction(L"a_dialog_end", 0, nullptr, -1);
    }
  }
  if (mSceneMode != kModeDialog) return;  // the dialogue's end left the mode
  if (mBSkipDialog) {
    mBSkipDialog->Update(dt, cursor);
    if (Clicked(mBSkipDialog)) {
      mBSkipDialog->ClearState();
      if (mDialog) mDialog->StopSounds();
      // The button ends the dialogue with the same action as its natural end. That action may
      // change the mode or drop the dialogue, which is why both are tested again below.
      if (mEpisod) mEpisod->RunCurrentBackAction(L"a_dialog_end", 0, nullptr, -1);
    }
  }
  if (mSceneMode == kModeDialog && mDialog && IsLeftReleased()) mDialog->Skip();
}

void CGamePanel::UpdateControl(qvrgame::CGUIBaseObject* control) {
  // The frame's input is read once for the buttons; a click's answer may change what the
  // next one reads, so it is read again after one.
  if (!mFrameInputRead) {
    // Read on first use, so a frame that updates no button reads no input here. The control must
    // not be null.
    mFrameInput = qvrgame::CGUIBaseObject::ReadInput(mGameCore, mFrameCursor);
    mFrameInputRead = true;
  }
  control->UpdateWithInput(mFrameDt, mFrameInput);
  if (control->GetEvent() & qvrgame::kGUIEventClicked) mFrameInputRead = false;
}

void CGamePanel::UpdateButtons(const std::wstring& tip, bool tipShown) {
  UpdateDnevnikMapButtons(tipShown, tip);
  // Unlike the diary, map and hint buttons, the menu button has no tip under which it stays live.
  if (mBMenu && !tipShown) {
    UpdateControl(mBMenu);
    if (Clicked(mBMenu)) {
      if (mEpisod) mEpisod->RequestEscMenu();
      mBMenu->ClearState();
    }
  }
  UpdateHintSkipButtons(tipShown, tip);
}

void CGamePanel::UpdateDnevnikMapButtons(bool tipShown, const std::wstring& tip) {
  if (!mEpisod) return;
  // Read once: a click on the diary button may change the episode's mode, and the map part further
  // down still goes by the mode the call began with.
  const int mode = mEpisod->GetMode();
  // Either of the two tips frees both buttons, so the map can also be clicked under the diary's
  // tip and the other way round.
  const bool free = !tipShown || tip == L"HintDnevnik" || tip == L"HintMap";
  // While the flash runs, the close button stands in for the diary button, and the map button is
  // not updated at all.
  if (mFlashTimer >= 0.01f) {
    if (mBDnevnikClose && (!tipShown || tip == L"HintDnevnik")) {
      UpdateControl(mBDnevnikClose);
      if (Clicked(mBDnevnikClose)) {
        StopHintEffects();
        // Moves the flash to its ending, from whichever side: half a second later the timer passes
        // 1.0 and UpdatePanelSlide plays the closing sound, then the highlight fades over the last
        // second.
        mFlashTimer = 1.5f;
        if (gLogicDnevnik) mEpisod->OpenDnevnik();
        else NotThereYet(L"the diary", mDiaryMissingLogged);
        if (mBDnevnik) mBDnevnik->ClearState();
        if (tip == L"HintDnevnik") mEpisod->RunAction(L"a_end_HintDnevnik", 0, nullptr, -1);
      }
    }
    return;
  }
  if (!free) return;
  if ((mode == kEpisodPlay || mode == kEpisodMap) && mBDnevnik && mBDnevnik->GetVisible()) {
    UpdateControl(mBDnevnik);
    if (Clicked(mBDnevnik)) {
      StopHintEffects();
      // From the map the diary cannot open at once: the map is closed first and carries the
      // request. The tip's end action runs only in the direct case below.
      if (mode == kEpisodMap) {
        mEpisod->CloseMap();
        if (gLogicMap) gLogicMap->SetSwitchRequested(1);  // the diary opens once the map has closed
      } else if (gLogicDnevnik) {
        // A click on the map button sets this request; opening the diary by its own button clears
        // what an earlier click left.
        gLogicDnevnik->SetSwitchRequested(0);
        PlaySound(L"I_Otkrytie_dnevnika");
        mEpisod->OpenDnevnik();
        if (tip == L"HintDnevnik") mEpisod->RunAction(L"a_end_HintDnevnik", 0, nullptr, -1);
      } else {
        NotThereYet(L"the diary", mDiaryMissingLogged);
      }
      mBDnevnik->ClearState();
    }
  } else if (mode == kEpisodDnevnik && mBDnevnikClose) {
    UpdateControl(mBDnevnikClose);
    if (Clicked(mBDnevnikClose)) {
      StopHintEffects();
      if (gLogicDnevnik) gLogicDnevnik->Close();
      mBDnevnikClose->ClearState();
    }
  }
  if (!gCurrentUser.mMapAvailable || !mBMap || !mBMap->GetVisible()) return;
  // A back event code of 3 holds the opening of the map, as it holds the hint button. Closing an
  // open map, in the branch below, is not bound by it.
  if ((mode == kEpisodPlay || mode == kEpisodDnevnik) && mEpisod->GetBackEventCode() != 3) {
    UpdateControl(mBMap);
    if (Clicked(mBMap)) {
      // Runs on each click taken here, before it is known whether there is a map to open.
      mEpisod->RunAction(L"a_click_BMap", 0, nullptr, -1);
      StopHintEffects();
      if (!gLogicMap) {
        NotThereYet(L"the map", mMapMissingLogged);
      } else if (mode == kEpisodDnevnik) {
        // The map opens once the diary has closed.
        if (gLogicDnevnik) {
          gLogicDnevnik->Close();
          gLogicDnevnik->SetSwitchRequested(1);
        }
      } else {
        if (gLogicDnevnik) gLogicDnevnik->SetSwitchRequested(1);
        mEpisod->OpenMap();
      }
      mBMap->ClearState();
      if (tip == L"HintMap") mEpisod->RunAction(L"a_end_HintMap", 0, nullptr, -1);
    }
  } else if (mode == kEpisodMap) {
    UpdateControl(mBMap);
    if (Clicked(mBMap)) {
      StopHintEffects();
      mEpisod->CloseMap();
      mBMap->ClearState();
    }
  }
}

void CGamePanel::UpdateHintSkipButtons(bool tipShown, const std::wstring& tip) {
  // Starts at 1 on each call and drops to 0 on a path that blocks the button. RenderRechargeButton
  // reads it and draws a charged button at alpha 0.3 while it is 0.
  mButtonsActive = 1;
  if (!mEpisod) {
    mButtonsActive = 0;
    return;
  }
  const bool waitActive = mEpisod->GetCurrentBack() && mEpisod->IsPanelWaitActive();
  // The diary still fading in or out holds the hint and the skip.
  const bool diaryBusy = gDnevnik && gDnevnik->GetFade() > 0.01f;
  const int mode = mEpisod->GetMode();
  if (mSceneMode == kModePush || mSceneMode == kModeHog || mSceneMode == kModeHPush || mSceneMode == kModeHog2) {
    // Under these tips the hint button stays live; otherwise the click that runs the end actions
    // of the first two could not be made.
    const bool hintTip = tip == L"HintHint" || tip == L"HintHintHOG" ||
                         (gHintMenuPanel && gHintMenuPanel->GetCurrentHintName() == L"HintHintPush");
    const bool blocked = tipShown && !hintTip;
    if (!mBHint || blocked || diaryBusy || waitActive || mode != kEpisodPlay || mEpisod->GetBackEventCode() == 3) {
      mButtonsActive = 0;
      return;
    }
    UpdateControl(mBHint);
    if (!Clicked(mBHint)) return;
    // The result decides the charge: 1 spends it, by the timer of the current kind of scene; -1
    // sets the hint timer two seconds short of ready, so 58 of 60; other results leave the timers
    // alone. The scene's a_click_hint runs in each case.
    const int r = mEpisod->ShowHint();
    if (CBaseLevel* back = mEpisod->GetCurrentBack()) back->RunAction(L"a_click_hint", 0, 0, -1);
    if (r == 1) {
      if (mSceneMode == kModePush) gCurrentUser.mHintTimer = 0.0f;
      else gCurrentUser.mHogHintTimer = 0.0f;
    } else if (r == -1) {
      gCurrentUser.mHintTimer = mHintTime - 2.0f;
    }
    if (tip == L"HintHint") mEpisod->RunAction(L"a_end_HintHint", 0, nullptr, -1);
    else if (tip == L"HintHintHOG") mEpisod->RunAction(L"a_end_HintHintHOG", 0, nullptr, -1);
    mBHint->ClearState();
    return;
  }
  if (mSceneMode != kModeMiniGame) return;
  CBaseLevel* back = mEpisod->GetCurrentBack();
  const int code = back ? back->GetSceneEventCode() : 0;
  // These two scene event codes hold the skip button, which is then dimmed like under a tip.
  const bool skipBlocked = code == 5 || code == 11;
  if (!mBSkip || !mBSkip->GetVisible() || tipShown || diaryBusy || waitActive || mode != kEpisodPlay ||
      skipBlocked) {
    mButtonsActive = 0;
    return;
  }
  UpdateControl(mBSkip);
  if (!Clicked(mBSkip)) return;
  // The timer belongs to the user and not to the mini-game, so the next one begins with an empty
  // charge. It is zeroed before the action, which may leave this mode.
  gCurrentUser.mSkipTimer = 0.0f;
  mEpisod->RunCurrentBackAction(L"a_skip", 0, nullptr, -1);
  mBSkip->ClearState();
}

void CGamePanel::UpdatePanelSlide(float dt, qvrgame::CMouseCursor* cursor) {
  mCompassPhase += 1.5f * dt;  // the needle takes its swing when it is drawn (SwingCompass)
  if (mCompassPhase > kTwoPi) mCompassPhase -= kTwoPi;
  // Without a cursor there is no pull either way: the bar coasts at the speed it has until it
  // meets an end.
  float accel = 0.0f;
  if (cursor) {
    // Shut under the map and the diary; else open in the modes that keep it open, for an item's
    // hint and for the panel's key tip; else open while the pointer is over the bar (only then
    // is the pointer picked against the zones).
    const bool shut = mEpisod && (mEpisod->GetMode() == kEpisodMap || mEpisod->GetMode() == kEpisodDnevnik);
    const bool keptOpen =
        mSceneMode == kModeHog || mSceneMode == kModeMiniGame || mSceneMode == kModeHPush || mSceneMode == kModeHog2 ||
        mItemHintOn || (gHintMenuPanel && gHintMenuPanel->GetCurrentHintName() == L"HintKeyPanel");
    bool open = !shut && keptOpen;
    if (!shut && !keptOpen) open = IsOverSlideZones(PointerOf(cursor));
    accel = open ? kSlideAcceleration : -kSlideAcceleration;
    // A sound plays only when the pull changes its sign between two frames. A previous value of 0
    // plays neither.
    if (mPrevSlideAccel > 1.0f && accel < 0.0f) PlaySound(L"I_Panel_close");
    else if (mPrevSlideAccel < -1.0f && accel > 0.0f) PlaySound(L"I_Panel_open");
    mPrevSlideAccel = accel;
  }
  // Speed first, then position: with dt 0.02 from rest the speed becomes 50 and the bar moves 1
  // unit, in the next frame 100 and 2 units. Turning round in mid-travel keeps the speed, so the
  // bar brakes before it goes back.
  mSlideSpeed += accel * dt;
  mSlidePos += mSlideSpeed * dt;
  if (mSlidePos >= mBottomOffset) {
    // The speed is zeroed at both ends. Otherwise it would keep growing while the bar rests there,
    // and the bar would hang at the end when the pull turned.
    mSlidePos = mBottomOffset;
    mSlideSpeed = 0.0f;
  } else if (mSlidePos <= mBottomOffset - kSlideTravel) {
    mSlidePos = mBottomOffset - kSlideTravel;
    mSlideSpeed = 0.0f;
  }
  // The exact comparison works because the clamping gives a resting bar the very same value each
  // frame.
  if (mSlideZone && mSlideZone->GetPosition3D().z != mSlidePos) mSlideZone->SetPosition3D({0.0f, 0.0f, mSlidePos});
  UpdateHintMarkers(dt);
  // Timers of the morph effect, the ghost window and the diary button's flash.
  if (mMorphOn) {
    mMorphTimer += dt;
    if (mMorphTimer > 3.0f) mMorphOn = false;
  }
  if (mGhostOpen) {
    mGhostTimer += dt;
    if (mGhostTimer > 5.5f) {
      mGhostOpen = false;
      mGhostTimer = 0.0f;
    } else if (cursor && mGhostTimer > 2.0f && mGhostTimer < 5.0f && IsLeftPressed() &&
               IsCursorOver(mGhostCloseZone.get(), PointerOf(cursor))) {
      mGhostTimer = 5.0f;
    }
  }
  // The value before the step shows the frame in which the timer passes 1.0: from 1.01 with dt
  // 0.02 it lands on 0.99 and the closing sound plays, once.
  const float t = mFlashTimer;
  mFlashTimer = std::max(0.0f, mFlashTimer - dt);
  if (mFlashTimer > 0.01f && dt != 0.0f && t > 1.0f && mFlashTimer <= 1.0f) PlaySound(L"I_Zakrytie_dnevnika");
  if (mFlashTimer > 0.01f && mDnevnikCloseSel) {
    float alpha = 1.0f;
    // The highlight fades in while the timer falls from 5 to 4 (4.25 gives 0.75), stays full, and
    // fades out over the last second (0.4 gives 0.4).
    if (t > 4.0f) alpha = 1.0f - (t - 4.0f);
    else if (t < 1.0f) alpha = t;
    mDnevnikCloseSel->SetAlpha(alpha);
  }
}

long CGamePanel::Render() {
  // The last frame's listing is kept while nothing it is made from has changed.
  if (!mListingKey.keepable || !(ListingKey() == mListingKey)) {
    mSteps.clear();
    ListDraws();
    mListAll = false;
    mListingKey = ListingKey();  // taken after: listing notes the window of items shown at rest
  }
  DrawSteps();
  return 0;
}

// The key has to hold what ListDraws and its helpers branch on. A new condition there without a
// field or bit here would leave an old picture standing.
CGamePanel::SListingKey CGamePanel::ListingKey() const {
  SListingKey k;
  k.generation = mListingGeneration;
  k.episod = mEpisod;
  k.sceneMode = mSceneMode;
  k.episodMode = mEpisod ? mEpisod->GetMode() : kEpisodPlay;
  k.inventoryFade = mInventoryFade;
  k.slidePos = mSlidePos;
  k.bottomOffset = mBottomOffset;
  // The flash goes in as a yes or no with the threshold ListDraws uses, not as its running timer,
  // which would make each frame's key differ. What depends on the time itself is listed as a live
  // step.
  const bool bits[] = {mFlyObject != nullptr,
                       mFlashTimer > 0.01f,
                       gCurrentUser.mMapAvailable != 0,
                       mCompass && mCompass->GetVisible(),
                       mBHint && mBHint->GetVisible(),
                       mBSkip && mBSkip->GetVisible(),
                       mButtonsActive != 0,
                       mExtrMode,
                       mMoveTexts.empty()};
  // Only equality counts, so the order of the bits is free, but the array must not outgrow the
  // width of flags.
  for (bool b : bits) k.flags = k.flags << 1 | (b ? 1u : 0u);
  // The item list the mode lists, at rest (its window known), and the labels faded in.
  const SListRest& inventory = mListRest[0];
  switch (mSceneMode) {
    case kModeHPush:
      k.keepable = !mListRest[1].busy;
      // ListHogLists passes the hover state on for this list and a fixed false for the kModeHog2
      // one, so only this mode needs it in the key.
      k.hovered = mListRest[1].hovered;
      break;
    case kModeHog2:
      k.keepable = !mListRest[2].busy;
      break;
    case kModeHog:
      // A label still fading has a new alpha each frame. From 1.0 on the clamped alpha stands
      // still, and an entry without a label holds nothing back.
      k.keepable = std::all_of(mHogList.begin(), mHogList.end(),
                               [](const SHogListEntry& e) { return !e.mLabel || e.mAlpha >= 1.0f; });
      break;
    case kModePush:
    case kModeMiniGame:
      k.keepable = !inventory.busy && inventory.shownKnown;
      break;
    default:
      k.keepable = true;
      break;
  }
  return k;
}

void CGamePanel::ListDraws() {
  if (mSceneMode == kModeDialog) {
    ListRender(mTopBlackLine.get());
    ListRender(mBottomBlackLine.get());
    ListControl(mBSkipDialog);
    ListControl(mLTextDialog);
    return;
  }
  const int episodMode = mEpisod ? mEpisod->GetMode() : kEpisodPlay;
  // The order of the calls is the order of drawing, so what is listed later lies over what came
  // before.
  ListControlWithSlide(mPodlojkaNiz, 1.0f);
  if (mFlyObject && episodMode == kEpisodPlay) ListLive(SDrawStep::kLiveFly);
  if (mSceneMode == kModePush || mSceneMode == kModeMiniGame) ListMovingPredmets();
  ListControl(mLeftSide);
  ListControl(mRightSide);
  const bool hintModes =
      mSceneMode == kModePush || mSceneMode == kModeHog || mSceneMode == kModeHPush || mSceneMode == kModeHog2;
  if (hintModes) ListRender(mHintDisabled.get());
  ListControlWithSlide(mVerh, 1.0f);
  ListControlWithSlide(mLInventory, mInventoryFade);
  if (mSceneMode == kModeHPush) ListControlWithSlide(mPodlojka, 1.0f - mInventoryFade);
  if (mSceneMode == kModeHog || mSceneMode == kModeMiniGame || mSceneMode == kModeHog2) ListControlWithSlide(mPodlojka, 1.0f);
  if (mSceneMode == kModeHog) ListControlWithSlide(mPanelHog, 1.0f);
  if (mSceneMode == kModeHog2) ListControlWithSlide(mPodlojka2, 1.0f);
  if (mSceneMode == kModeMiniGame) ListControlWithSlide(mLTextMiniGame, 1.0f - mInventoryFade);
  ListHogLists();
  // The diary button and its animation exclude each other: this one condition lists either the
  // button here or the live animation further down.
  const bool diaryBusy = episodMode == kEpisodDnevnikOpen || episodMode == kEpisodDnevnik ||
                         episodMode == kEpisodDnevnikClose || mFlashTimer > 0.01f;
  if (!diaryBusy) ListControl(mBDnevnik);
  if (gCurrentUser.mMapAvailable) {
    ListControl(mBMap);
    if (mCompass && mCompass->GetVisible()) ListLive(SDrawStep::kLiveCompass);  // it swings every frame
  }
  if (hintModes) {
    ListRecharge(mBHint, SDrawStep::kLiveHint);
  } else if (mSceneMode == kModeMiniGame && !mExtrMode) {
    ListRender(mSkipDisabled.get());
    ListRecharge(mBSkip, SDrawStep::kLiveSkip);
  }
  if (mSceneMode == kModeHog || mSceneMode == kModeHog2) ListControlWithSlide(mLOstalos, 1.0f - mInventoryFade);
  if (mSceneMode == kModeHPush) ListControlWithSlide(mLOstalosUse, 1.0f - mInventoryFade);
  if (mSceneMode == kModeMiniGame) ListControlWithSlide(mLTipsMiniGame, 1.0f - mInventoryFade);
  if (mSceneMode == kModePush || mSceneMode == kModeMiniGame || mSceneMode == kModeHPush || mSceneMode == kModeHog2) {
    // The offset is 0 with the bar fully open and -kSlideTravel with it shut, so the arrows travel
    // with the bar.
    ListSlide(mBRight, mBRight, 1.0f, mSlidePos - mBottomOffset);
    ListSlide(mBLeft, mBLeft, 1.0f, mSlidePos - mBottomOffset);
  }
  if (diaryBusy) ListLive(SDrawStep::kLiveDnevnik);
  ListControl(mBMenu);
  if (mFlashTimer > 0.01f && mDnevnikCloseSel) ListLive(SDrawStep::kLiveCloseSel);
  if (!mMoveTexts.empty()) ListLive(SDrawStep::kLiveMoveTexts);
}

void CGamePanel::SwingCompass() {
  if (!mCompass) return;
  // Swings 0.15 radians, about 8.6 degrees, to either side. The phase grows by 1.5 a second, so a
  // full swing takes about 4.2 seconds. Sine and cosine of the same angle keep the direction at
  // unit length.
  const float a = 0.15f * std::sin(mCompassPhase);
  mCompass->SetDirection3D({std::sin(a), 0.0f, std::cos(a)});
}

void CGamePanel::RenderDnevnikAnimation() {
  constexpr int n = kDnevnikFrames;
  const float f = 0.0f;  // the diary's fade: no diary yet
  int frame = std::min(n - 1, static_cast<int>(f * (n - 0.01f) * 1.5f));
  const float t = mFlashTimer;
  // The frames run up in the timer's first half second, from 5.0 to 4.5, and back down in its
  // last. With ten frames, 4.75 and 0.25 both give 0.5 * 9.99, so frame 4.
  if (t < 0.5f) frame = std::max(frame, static_cast<int>(2.0f * t * (n - 0.01f)));
  else if (t > 4.5f) frame = std::max(frame, static_cast<int>(2.0f * (5.0f - t) * (n - 0.01f)));
  else frame = n - 1;
  frame = std::clamp(frame, 0, n - 1);
  // The last index has no picture drawn from mDnevnikAnim: the close button itself stands for the
  // fully opened diary.
  if (frame < n - 1) {
    if (auto& m = mDnevnikAnim[static_cast<size_t>(frame)]) m->Render();
  } else if (mBDnevnikClose) {
    mBDnevnikClose->Render();
  }
}

void CGamePanel::RenderOverlay() {
  RenderHintStars();
  RenderPredmets();
}

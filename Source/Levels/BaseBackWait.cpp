// The scene's wait queue: things a script starts that take time and must not overlap
// (a hosted mini-game, a zoom, a delayed action, the item-received window, a path group,
// a screen fade, a tutorial tip, a region opening or closing). Only the front code runs;
// finishing it starts the next. Each wait raises the pending and input-block counts when
// it starts and lowers them when it finishes, so the scene is idle and clickable again
// exactly when the queue has run dry.
//
// A wait's handlers run script actions, and an action may change the queue itself (the
// "CameraMove end2" reset empties it; others push). mWaitMoves counts every removal of a
// front, so a caller that ran an action pops only when its own wait is still in front.
#include <algorithm>

#include "qvrlog/Log.h"
#include "qvrgame/StaticObject3D.h"
#include "Levels/BaseBack.h"
#include "Text/WideText.h"
#include "MiniGame/BaseMiniGame.h"
#include "Profiles/UserInfo.h"

void CBaseBack::LowerWaitCounts() {
  if (mPendingWaits > 0) --mPendingWaits;
  if (mInputBlocks > 0) --mInputBlocks;
}

void CBaseBack::PushSceneEvent(int code, int arg) {
  const bool wasEmpty = mWaitQueue.empty();
  mWaitQueue.push_back(code);
  if (wasEmpty) StartSceneEvent(arg);
}

void CBaseBack::PopSceneEvent(int arg) {
  if (mWaitQueue.empty()) return;
  const int moves = mWaitMoves;
  FinishSceneEvent(arg);
  // A handler that emptied or moved the queue on has already settled it.
  if (mWaitMoves != moves || mWaitQueue.empty()) return;
  mWaitQueue.erase(mWaitQueue.begin());
  ++mWaitMoves;
  StartSceneEvent(arg);
}

void CBaseBack::ClearWaitQueue() {
  mWaitQueue.clear();
  ++mWaitMoves;
  mPendingWaits = 0;
  mInputBlocks = 0;
}

void CBaseBack::StartSceneEvent(int skip) {
  mWrongItemShown = 0;
  if (mWaitQueue.empty()) return;
  switch (mWaitQueue.front()) {
    case 1:
      RaiseWaitCounts();
      if (skip) PopSceneEvent(skip);
      else if (!mHostedMiniGame) PopSceneEvent(0);
      else StartHostedMiniGame();
      break;
    case 2: {
      RaiseWaitCounts();
      if (skip) {
        PopSceneEvent(skip);
        break;
      }
      if (mZoomRecords.empty()) {
        PopSceneEvent(0);
        break;
      }
      const SBackZoomRecord r = mZoomRecords.front();
      if (r.mKind == L"start") {
        const bool started = r.mObject.empty()
                                 ? StartZoom(r.mPoint, r.mZoomScale, r.mFrameScale, r.mSpeed, r.mFrameHidden == 0)
                                 : StartZoomToObject(r.mObject, r.mZoomScale, r.mFrameScale, r.mSpeed,
                                                     r.mFrameHidden == 0);
        if (!started) PopSceneEvent(0);
      } else if (r.mKind == L"end") {
        if (!StartZoomOut()) PopSceneEvent(0);
      }
      // Any other kind waits until it is skipped.
      break;
    }
    case 3:
      RaiseWaitCounts();
      if (skip) PopSceneEvent(skip);
      else if (mDelayedActions.empty()) PopSceneEvent(0);
      break;
    case 6:
      RaiseWaitCounts();
      if (skip) PopSceneEvent(skip);
      else if (!gScenePanel || mPredmetQueue.empty() || !gScenePanel->ShowPredmetMenu(mPredmetQueue.front()))
        PopSceneEvent(0);
      break;
    case 7:
      RaiseWaitCounts();
      // A path start whose record has gone (the scene was unloaded since) ends at once.
      if (mQueuedPaths.empty()) PopSceneEvent(0);
      else StartQueuedPath();
      break;
    case 9:
      RaiseWaitCounts();
      ShowFadeOverlay();
      // Already fully shown: the overlay will not move, so the wait is over.
      if (mFadeState == 2) PopSceneEvent(0);
      break;
    case 10:
      RaiseWaitCounts();
      HideFadeOverlay();
      if (mFadeState == 0) PopSceneEvent(0);
      break;
    case 12:
      break;  // a tutorial scene's StartTutorialHint shows its tip itself
    default:
      // Region opening and closing (4, 5, 11) belong to the level.
      if (skip) PopSceneEvent(skip);
      break;
  }
}

void CBaseBack::FinishSceneEvent(int arg) {
  if (mWaitQueue.empty()) return;
  switch (mWaitQueue.front()) {
    case 1: {
      CBaseMiniGame* ended = mHostedMiniGame;
      LowerWaitCounts();
      if ((arg == 0 || arg == 2) && ended) FinishHostedMiniGame(ended);
      break;
    }
    case 2: {
      LowerWaitCounts();
      if (mZoomRecords.empty()) break;
      // Taken off first: the action may queue or reset zooms itself.
      const std::wstring action = mZoomRecords.front().mAction;
      mZoomRecords.erase(mZoomRecords.begin());
      if (!action.empty()) RunAction(action, arg ? 2 : 0, 0, -1);
      break;
    }
    case 3:
      LowerWaitCounts();
      if (!mDelayedActions.empty()) mDelayedActions.erase(mDelayedActions.begin());
      break;
    case 6: {
      LowerWaitCounts();
      if (mPredmetQueue.empty()) break;
      const std::wstring item = mPredmetQueue.front();
      if (mEpisod) {
        mEpisod->RunAction(L"a_close_pmenu_" + item, 0, nullptr, -1);
        mEpisod->RunAction(L"a_add_predmet_" + item, 0, nullptr, -1);
      }
      if (!mPredmetQueue.empty() && mPredmetQueue.front() == item) mPredmetQueue.erase(mPredmetQueue.begin());
      break;
    }
    case 7:
      LowerWaitCounts();
      if (arg) FinishPathObject(0);
      break;
    case 9:
    case 10:
      LowerWaitCounts();
      break;
    case 12:
      mTutorialHintName.clear();
      break;
    default:
      break;
  }
}

int CBaseBack::GetSceneEventCode() { return mWaitQueue.empty() ? 0 : mWaitQueue.front(); }

bool CBaseBack::IsIdle() { return mWaitQueue.empty() && mPendingWaits == 0; }

bool CBaseBack::IsInteractive() {
  if (GetSceneEventCode() == 1 && mHostedMiniGame && mHostedMiniGame->IsFullScreen()) return false;
  return mPendingWaits == 0;
}

bool CBaseBack::IsPanelWaitActive() { return GetSceneEventCode() == 6; }

bool CBaseBack::IsTutorialHintActive() { return GetSceneEventCode() == 12; }

void CBaseBack::SkipWaits() {
  PopSceneEvent(1);
  FinishPathObject(1);
  FlushDelayedCommands();
  PopSceneEvent(1);
}

void CBaseBack::UpdateDelayedAction(float dt) {
  if (GetSceneEventCode() != 3) return;
  if (mDelayedActions.empty()) {
    PopSceneEvent(0);
    return;
  }
  SBackDelayedAction& front = mDelayedActions.front();
  front.mDelay -= dt;
  if (front.mDelay > 0.0f) return;
  const std::wstring action = front.mAction;
  const int moves = mWaitMoves;
  if (!action.empty()) RunAction(action, 0, 0, -1);
  if (mWaitMoves == moves) PopSceneEvent(0);
}

bool CBaseBack::ShowPredmetMenu(const std::wstring& item) {
  if (std::find(mPredmetQueue.begin(), mPredmetQueue.end(), item) != mPredmetQueue.end()) return false;
  mPredmetQueue.push_back(item);
  PushSceneEvent(6, 0);
  return true;
}

void CBaseBack::UpdatePredmetMenu(float dt, qvrgame::CMouseCursor* cursor) {
  if (GetSceneEventCode() != 6) return;
  if (!gScenePanel) {
    PopSceneEvent(0);
    return;
  }
  const int r = gScenePanel->UpdatePredmetMenu(dt, cursor);
  if (r == -1) {
    if (mEpisod && !mPredmetQueue.empty()) mEpisod->AddPredmet(mPredmetQueue.front(), L"p_menu");
  } else if (r == -2) {
    PopSceneEvent(0);
  }
}

void CBaseBack::RenderPredmetMenu() {
  if (GetSceneEventCode() == 6 && gScenePanel) gScenePanel->RenderPredmetMenu();
}

void CBaseBack::UpdateMiniGame(float dt, qvrgame::CMouseCursor* cursor) {
  if (GetSceneEventCode() != 1) return;
  if (mHostedMiniGame) {
    const int moves = mWaitMoves;
    UpdateHostedMiniGame(dt, cursor);
    if (mWaitMoves != moves || !IsHostedMiniGameDone()) return;
  }
  PopSceneEvent(0);
}

void CBaseBack::RenderMiniGame() {
  if (GetSceneEventCode() == 1 && mHostedMiniGame) mHostedMiniGame->Render();
}

// Tutorial hint (wait code 12).

bool CBaseBack::MatchesHintTarget(const std::wstring& action, const std::wstring& kind, const std::wstring& category,
                                  const std::wstring& item, const std::wstring& zone) {
  static const wchar_t* const kPrefixes[] = {L"mm_", L"mc_", L"del_"};
  auto is = [&action](const std::wstring& wanted) { return text::EqualsNoCase(action, wanted); };
  for (const wchar_t* prefix : kPrefixes) {
    const std::wstring p = prefix;
    if (!zone.empty() && is(p + zone)) return true;
    if (!kind.empty() && is(p + kind)) return true;
    if (category.empty()) continue;
    if (is(p + category)) return true;
    if (item.empty()) continue;
    if (is(p + category + L"_" + item)) return true;
    if (is(L"del_" + category + L"_" + item + L"_kus")) return true;
  }
  return false;
}

int CBaseBack::StartTutorialHint(const std::wstring& name) {
  mTutorialHintName = name;
  PushSceneEvent(12, 0);
  return 1;
}

void CBaseBack::EndTutorialHint(const std::wstring&) {
  if (GetSceneEventCode() != 12) return;
  if (mTipBox) {
    if (mTipBox->IsCheckBoxChecked()) gCurrentUser.mTutorialTipsOn = 0;
    mTipBox->CloseHint(1, 0.0f);
  }
  PopSceneEvent(0);
}

void CBaseBack::CloseTutorialHint() {
  if (GetSceneEventCode() != 12) return;
  if (mTipBox) mTipBox->CloseHint(1, 0.0f);
  EndTutorialHint(mTutorialHintName);
}

void CBaseBack::UpdateTutorialHint(float dt, qvrgame::CMouseCursor* cursor) {
  if (!mTipBox) {
    // Nothing can show the tip: the wait must not hold the scene.
    if (GetSceneEventCode() == 12) EndTutorialHint(mTutorialHintName);
    return;
  }
  const int r = mTipBox->Update(dt, cursor);
  if (GetSceneEventCode() == 12 && (r & 0x80)) EndTutorialHint(mTutorialHintName);
}

void CBaseBack::RenderTutorialHint() {
  if (GetSceneEventCode() == 12 && mTipBox) mTipBox->Render();
}

// Dim veil: fades in over 0.25 s, holds, fades out over 0.25 s.

void CBaseBack::ShowDimOverlay(float alpha) {
  if (mDimState == 0) {
    mDimState = 1;
    if (mDimModel) mDimModel->SetAlpha(0.0f);
    mDimValue = 0.0f;
    mDimAlpha = alpha;
  } else if (mDimState == -1) {
    mDimState = 1;
    mDimAlpha = alpha;
  }
}

void CBaseBack::HideDimOverlay(float hold) {
  if (mDimState == 2) {
    mDimState = -1;
    if (mDimModel) mDimModel->SetAlpha(mDimAlpha);
    mDimValue = hold * 4.0f + 1.0f;
  } else if (mDimState == 1) {
    mDimState = -1;
  }
}

void CBaseBack::UpdateDimOverlay(float dt) {
  if (mDimState == 1) {
    mDimValue += 4.0f * dt;
    if (mDimValue >= 1.0f) {
      mDimValue = 1.0f;
      mDimState = 2;
    }
    if (mDimModel) mDimModel->SetAlpha(mDimAlpha * mDimValue);
  } else if (mDimState == -1) {
    mDimValue -= 4.0f * dt;
    if (mDimValue <= 0.0f) {
      mDimValue = 0.0f;
      mDimState = 0;
    }
    if (mDimModel) mDimModel->SetAlpha(mDimValue > 1.0f ? mDimAlpha : mDimAlpha * mDimValue);
  }
}

void CBaseBack::RenderDimOverlay() {
  if (mDimState != 0 && mDimModel) mDimModel->Render();
}

// Fade overlay (wait codes 9 and 10): a fade ends only its own wait.

void CBaseBack::ShowFadeOverlay() {
  if (mFadeState == 0) {
    mFadeState = 1;
    if (mFadeModel) mFadeModel->SetAlpha(0.0f);
    mFadeValue = 0.0f;
  } else if (mFadeState == -1) {
    mFadeState = 1;
  }
}

void CBaseBack::HideFadeOverlay() {
  if (mFadeState == 2) {
    mFadeState = -1;
    if (mFadeModel) mFadeModel->SetAlpha(1.0f);
    mFadeValue = 1.0f;
  } else if (mFadeState == 1) {
    mFadeState = -1;
  }
}

void CBaseBack::UpdateFadeOverlay(float dt) {
  int ended = 0;
  if (mFadeState == 1) {
    mFadeValue += 4.0f * dt;
    if (mFadeValue >= 1.0f) {
      mFadeValue = 1.0f;
      mFadeState = 2;
      ended = 9;
    }
  } else if (mFadeState == -1) {
    mFadeValue -= 4.0f * dt;
    if (mFadeValue <= 0.0f) {
      mFadeValue = 0.0f;
      mFadeState = 0;
      ended = 10;
    }
  }
  if (mFadeModel) mFadeModel->SetAlpha(mFadeValue);
  if (ended && GetSceneEventCode() == ended) PopSceneEvent(0);
}

void CBaseBack::RenderFadeOverlay() {
  if (mFadeState != 0 && mFadeModel) mFadeModel->Render();
}

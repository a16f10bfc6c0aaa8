// The level's regions: opening one from a Run Region command, running it under wait code
// 4, its three ways of closing (5 animated, at once, 11 after its work is done), leaving
// the level while one is open, the region an item opens, and the level's actions, which
// reach every region.
#include <cstring>

#include "qvrcore/InputSystem.h"
#include "qvrlog/Log.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "AppSetting.h"
#include "GameHelpers.h"
#include "Levels/ActionRun.h"
#include "Levels/BaseLevel.h"
#include "Levels/BaseRegion.h"
#include "Profiles/UserInfo.h"

namespace {


using action_run::CRunning;
using action_run::Silent;

bool IsRegionCode(int code) { return code == 4 || code == 5 || code == 11; }

std::wstring NameOf(CBaseRegion* region) {
  const wchar_t* n = region->GetName();
  return n ? n : L"";
}

}  // namespace

// Opening.

int CBaseLevel::OpenRegion(const std::wstring& name, int openFlag, int windowFlag, int topRender, int zoomFromItem) {
  if (OpenRegionAlive()) return 0;
  CBaseRegion* region = FindLevelRegion(name);
  if (!region) return 0;
  mOpenRegion = region;
  region->Load(1);
  region->SetOpenerItem(mClickedRegionItem);
  region->SetOpenFlag(openFlag);
  region->SetShowWindow(windowFlag);
  region->SetTopRender(topRender);
  if (zoomFromItem && !mClickedRegionItem.empty()) {
    SBackSimpleItem* item = FindSimpleItem(L"region", mClickedRegionItem);
    if (item && ValidIndex(item->mIndex) && mObjects[item->mIndex].mPickMesh) {
      const qvrmath::Vec3<float> p = mObjects[item->mIndex].mPickMesh->GetPosition3D();
      region->SetZoomOrigin(p.x, p.y, p.z);
    }
  }
  if (gScenePanel) gScenePanel->StopHintEffects();
  return 1;
}

// Wait codes 4, 5 and 11.

void CBaseLevel::StartSceneEvent(int arg) {
  if (!IsRegionCode(GetSceneEventCode())) {
    CBaseBack::StartSceneEvent(arg);
    return;
  }
  mWrongItemShown = 0;
  // The level's own picking waits; the pending count is the region's business.
  ++mInputBlocks;
  if (arg) {
    PopSceneEvent(arg);
    return;
  }
  if (GetSceneEventCode() != 4) return;  // a closing code: the next update settles it
  CBaseRegion* region = OpenRegionAlive();
  if (!region) {
    PopSceneEvent(0);
    return;
  }
  region->StartBack(1);
  // The click that opened the region must not reach it.
  qvrcore::CInputSystem* input = mGameCore ? mGameCore->GetInput() : gInputSystem;
  if (input) input->ClearStateButton(0);
  ShowDimOverlay(0.7f);
}

void CBaseLevel::FinishSceneEvent(int arg) {
  const int code = GetSceneEventCode();
  if (!IsRegionCode(code)) {
    CBaseBack::FinishSceneEvent(arg);
    return;
  }
  if (mInputBlocks > 0) --mInputBlocks;
  if (arg && code == 11 && OpenRegionAlive()) DeleteOpenerItem(mOpenRegion);
  mOpenRegion = nullptr;
}

void CBaseLevel::RunCloseRegionAction(CBaseRegion* region) {
  RunOwnAction(L"close_region_" + NameOf(region), 0, nullptr, -1);
}

void CBaseLevel::DeleteOpenerItem(CBaseRegion* region) {
  // A region opened by a script alone has no item to delete.
  const std::wstring opener = region->GetOpenerItem();
  if (mEpisod && !opener.empty()) mEpisod->DeleteSimpleObject(L"region", opener);
}

void CBaseLevel::UpdateRegionState(float dt, qvrgame::CMouseCursor* cursor) {
  if (mWaitQueue.empty()) return;
  const int code = mWaitQueue.front();
  if (!IsRegionCode(code)) return;
  CBaseRegion* region = OpenRegionAlive();
  if (!region) {
    PopSceneEvent(0);
    return;
  }
  // The front may change under the region's own actions; only a front still ours moves.
  const int moves = mWaitMoves;
  auto stillOurs = [&] { return mWaitMoves == moves && !mWaitQueue.empty() && mWaitQueue.front() == code; };

  if (code == 4) {
    const long result = region->Update(dt, cursor);
    if (result != 0) StopDoneRegionGlows();
    if (result == 1) {
      if (StartRegionClosing(region, 0.0f) && stillOurs()) mWaitQueue.front() = 5;
    } else if (result == 2) {
      mDimState = 0;
      if (mDimModel) mDimModel->SetAlpha(0.0f);
      RunCloseRegionAction(region);
      region->FadeOutAmbientSounds();
      region->FadeOutMusic();
      if (gScenePanel && gScenePanel->HasCursorPredmet()) gScenePanel->DropCursorPredmet(1);
      if (stillOurs()) PopSceneEvent(0);
    } else if (result == 3) {
      if (StartRegionClosing(region, 1.0f) && stillOurs()) mWaitQueue.front() = 11;
    }
    return;
  }

  if (region->UpdateClosing(dt, cursor)) return;
  RunCloseRegionAction(region);
  if (code == 11) DeleteOpenerItem(region);
  region->UnLoad(3);
  mOpenRegion = nullptr;
  if (gScenePanel) gScenePanel->ClearMoveTexts();
  if (stillOurs()) PopSceneEvent(0);
}

bool CBaseLevel::StartRegionClosing(CBaseRegion* region, float delay) {
  if (!region->CloseRegion(delay)) return false;
  region->FadeOutAmbientSounds();
  region->FadeOutMusic();
  HideDimOverlay(delay);
  return true;
}

// No "close_region_" here: the end of closing (or leaving the level before it) runs it,
// and running it now as well would change counters and items twice.
int CBaseLevel::RequestRegionClose() {
  if (GetSceneEventCode() != 4) return 0;
  CBaseRegion* region = OpenRegionAlive();
  if (!region || !StartRegionClosing(region, 0.0f)) return 0;
  if (!mWaitQueue.empty() && mWaitQueue.front() == 4) mWaitQueue.front() = 5;
  return 1;
}

// The plain formula rand() / 32767.0 * count gives count itself for the top value.
int CBaseLevel::PickRandomIndex(int count) {
  if (count <= 0) return -1;
  const int index = static_cast<int>(Random15() / 32767.0 * count);
  return index < count ? index : count - 1;
}

// Leaving the level (or saving) with a region open: the region's close action runs, and
// the opener item goes when the region's work is done.
void CBaseLevel::FinishPendingWork(const std::wstring& episodName) {
  CBaseRegion* region = OpenRegionAlive();
  bool closed = false;
  if (!mWaitQueue.empty() && region) {
    region->FinishPendingWork(episodName);
    const int code = mWaitQueue.empty() ? 0 : mWaitQueue.front();
    if (IsRegionCode(code)) {
      RunCloseRegionAction(region);
      region->FinishPendingWork(episodName);
      if (code == 11) DeleteOpenerItem(region);
      closed = code == 4 || code == 5;
      // Dealt with here: ending the wait below must not delete the opener item again.
      mOpenRegion = nullptr;
    }
  }
  CBaseBack::FinishPendingWork(episodName);
  if (!closed || !region) return;
  region->FinishPendingWork(episodName);
  if (gCurrentUser.mGameProgress.IsChildDone(SceneName(), NameOf(region)) &&
      region->CountMouseItems(0) + region->CountPushItems() + region->CountFindItems() == 0)
    DeleteOpenerItem(region);
}

// The region of an item and its work.

CBaseRegion* CBaseLevel::FindItemRegion(const std::wstring& item) {
  mQueriedRegion.clear();
  RunAction(L"mc_region_" + item, 4, 0, -1);
  if (mQueriedRegion.empty()) {
    mQueriedRegion.clear();
    RunAction(L"del_region_" + item, 4, 0, -1);
  }
  if (mQueriedRegion.empty()) return nullptr;
  return FindLevelRegion(mQueriedRegion);
}

bool CBaseLevel::RegionHasWork(const std::wstring& item, int flag) {
  CBaseRegion* region = FindItemRegion(item);
  if (!region) return false;
  return region->CountMouseItems(flag) + region->CountItemsLeft(1) + region->CountPushItems() > 0;
}

void CBaseLevel::StopDoneRegionGlows() {
  auto regions = mSimpleItems.find(L"region");
  if (regions == mSimpleItems.end()) return;
  // Copied: the probes run actions.
  const std::vector<SBackSimpleItem> items = regions->second;
  for (const SBackSimpleItem& item : items) {
    SSadanieSimple* value = nullptr;
    if (!gCurrentUser.mGameProgress.FindValue(L"region", item.mName, &value) || !value) continue;
    if (value->mValue != 1 || !value->mText.empty()) continue;
    if (!RegionHasWork(item.mName, 1)) StopSelectionGlow(item.mIndex, 0);
  }
}

// Queries that the open region answers.

bool CBaseLevel::IsIdle() {
  if (mWaitQueue.empty()) return mPendingWaits == 0;
  if (mWaitQueue.front() == 4) return OpenRegionAlive() && mOpenRegion->IsIdle();
  return false;
}

bool CBaseLevel::IsPanelWaitActive() {
  if (mWaitQueue.empty()) return false;
  if (mWaitQueue.front() == 6) return true;
  if (mWaitQueue.front() == 4) return OpenRegionAlive() && mOpenRegion->IsPanelWaitActive();
  return false;
}

bool CBaseLevel::IsInteractive() {
  if (IsRegionCode(GetSceneEventCode())) return OpenRegionAlive() && mOpenRegion->IsInteractive();
  return CBaseBack::IsInteractive();
}

bool CBaseLevel::ShowPredmetMenu(const std::wstring& item) {
  if (GetSceneEventCode() == 4 && OpenRegionAlive()) return mOpenRegion->ShowPredmetMenu(item);
  return CBaseBack::ShowPredmetMenu(item);
}

// Actions.

bool CBaseLevel::FindAction(const std::wstring& name, SActionInfo** out) {
  if (out) *out = nullptr;
  return gCurrentUser.mGameProgress.mActionTable.FindBackAction(SceneName(), name, out);
}

bool CBaseLevel::HasAction(const std::wstring& name) {
  for (CBaseRegion* r : Regions()) {
    if (r->HasAction(name)) return true;
  }
  return FindAction(name, nullptr);
}

int CBaseLevel::RunAction(const std::wstring& name, int mode, int, int mask) {
  return RunLevelAction(name, mode, nullptr, mask);
}

int CBaseLevel::RunActionQuery(const std::wstring& name, int mode, const SActionCommand* query, int mask) {
  return RunLevelAction(name, mode, query, mask);
}

// A normal run reaches every region before the level's own commands, and a region that
// refuses refuses for the level. A query run (mode 1 with a query command) asks whether
// any of them holds a matching command: a region that does not is no answer, so every
// region and then the level's own commands are asked before the answer is no.
int CBaseLevel::RunLevelAction(const std::wstring& name, int mode, const SActionCommand* query, int mask) {
  if (!query && mode != 1 && IsActionRunning(name)) {
    if (!Silent(mode))
      LOG_ERROR(L"Recursive action. BackName = %s ActionName = %s (Source/Levels/BaseLevel)", SceneName().c_str(),
                name.c_str());
    return 0;
  }
  const bool queryRun = mode == 1 && query;
  SActionInfo* action = nullptr;
  const bool found = FindAction(name, &action) && action;
  // While the action counts down its Ref the regions are not asked.
  if (found && action->Ref > 1) return CBaseBack::RunOwnAction(name, mode, query, mask);

  for (CBaseRegion* r : Regions()) {
    const int result = r->RunActionQuery(name, mode, query, mask);
    if (queryRun) {
      if (result != 0) return 1;
    } else if (result == 0) {
      return 0;
    }
  }
  if (!found || !FindAction(name, &action) || !action) {
    if (queryRun) return 0;
    CRunning running(mRunningActions, name);
    return OnAction(name, mode);
  }
  if (queryRun) return CBaseBack::RunOwnAction(name, mode, query, mask);

  int result = -1;
  for (size_t k = 0; k < action->ifs.size(); ++k) {
    if (RunIfBlock(action->ifs[k], *action, IfBlockName(name, k), result, mode, query, mask)) break;
  }
  if (result == 0) return 0;
  if (result != -1) return 1;
  const int ret = action->Ret;
  if (mode != 1) {
    // Copies: a command may run other actions that change the record's lists.
    std::vector<SActionCommand> commands = action->commands;
    CRunning running(mRunningActions, name);
    for (SActionCommand& c : commands) ExecuteActionStep(c, mode, 1);
  }
  CRunning running(mRunningActions, name);
  // The level asks its hook in every mode, the region probe included.
  if (OnAction(name, mode) == 0) return 0;
  return ret != 0 ? 1 : 0;
}

int CBaseLevel::RunRegionAction(const std::wstring& region, const std::wstring& name, int mode,
                                const SActionCommand* query, int mask) {
  if (region.empty()) return RunActionQuery(name, mode, query, mask);
  CBaseRegion* r = FindLevelRegion(region);
  return r ? r->RunActionQuery(name, mode, query, mask) : 0;
}

int CBaseLevel::RunOwnRegionAction(const std::wstring& region, const std::wstring& name, int mode,
                                   const SActionCommand* query, int mask) {
  if (region.empty()) return RunOwnAction(name, mode, query, mask);
  CBaseRegion* r = FindLevelRegion(region);
  return r ? r->RunOwnAction(name, mode, query, mask) : 0;
}

// The level's own commands: Run Region opens a region (or, in a region probe, only names
// it); every other command goes on to the scene's interpreter.
int CBaseLevel::ExecuteActionStep(SActionCommand& command, int mode, int fresh) {
  if (mode != 0 && mode != 4) return CBaseBack::ExecuteActionStep(command, mode, fresh);
  if (fresh) command.StartDelay();
  if (mode == 0 && command.delay > 0.0f) {
    mDelayedCommands.push_back(command);
    return 1;
  }
  if (command.verb == kVerbRun && command.type == kTypeRegion) {
    if (mode == 4) {
      mQueriedRegion = command.par1;
      return 1;
    }
    if (!command.par2.empty()) mClickedRegionItem = command.par2;
    if (OpenRegion(command.par1, command.par_i1 == 0, command.par_i2 != 1, command.par_i3 == 1,
                   !command.par2.empty()))
      PushSceneEvent(4, 0);
    return 1;
  }
  if (command.verb == kVerbRun && command.type == kTypeHint) {
    // A scripted hint at a named object; a region probe only learns of it.
    if (mode == 4) return 1;
    if (gScenePanel) gScenePanel->StopHintEffects();
    int entry = GetObjectIndex(command.par1);
    if (entry < 0) entry = GetTriangleIndex(command.par1);
    if (entry >= 0) ShowHintAtObject(entry, nullptr, 0);
    else if (FirstCommandNote(L"hint " + command.par1)) LOG_WARNING(L"Scene %s: Run Hint: no object %s", SceneName().c_str(), command.par1.c_str());
    return 1;
  }
  // The delay is drawn: the scene's interpreter must not draw it again.
  return CBaseBack::ExecuteActionStep(command, mode, 0);
}

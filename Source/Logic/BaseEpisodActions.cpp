// The episode's action runner: its own actions from the player's action table, which reach
// every scene of the episode as well, their conditional variants and Ref counter, the
// recursion guard, the condition tests on the episode's scenes and the progress store, the
// forwarders of object commands to a named scene, and the episode's timed-command queue.
#include <algorithm>
#include <cstddef>

#include "Levels/ActionRun.h"
#include "Levels/BaseLevel.h"
#include "Levels/SceneServices.h"
#include "Levels/TimedCommands.h"
#include "Logic/BaseEpisod.h"
#include "Logic/EpisodLog.h"
#include "Text/WideText.h"
#include "Profiles/UserInfo.h"

namespace {

using action_run::AnyMatches;
using action_run::CRunning;
using action_run::Silent;

// The stored record of an episode action; null when the data does not hold it.
SActionInfo* FindEpisodAction(const std::wstring& name) {
  SActionInfo* action = nullptr;
  if (!gCurrentUser.mGameProgress.mActionTable.FindAction(name, &action)) return nullptr;
  return action;
}

// A frame runs at most this many rounds of timed commands that came due within it, and at
// most this many of them in all; a command that keeps re-queuing itself with no delay (or
// several copies of itself) goes on in the next frame.
constexpr int kMaxTimedRoundsPerFrame = 64;
constexpr size_t kMaxTimedRunsPerFrame = 1024;

// Object tests of a condition: the row's type is outside the row (the condition holds for
// both verbs).
constexpr int kOutsideRow = -1;

}  // namespace

bool CBaseEpisod::IsActionRunning(const std::wstring& name) {
  return std::find(mActionStack.begin(), mActionStack.end(), name) != mActionStack.end();
}

int CBaseEpisod::OnAction(const std::wstring& name, int mode) {
  (void)mode;
  if (name == L"a_OpenMap") gCurrentUser.mMapAvailable = 1;
  return 1;
}

int CBaseEpisod::AskBacks(const std::wstring& name, int mode, const SActionCommand* query, int mask, bool& answered) {
  answered = true;
  // A query run asks whether any scene holds a command like the query: a scene that does
  // not is no answer, so the order of the scenes does not decide it.
  const bool queryRun = query && mode == 1;
  // A copy: an action may change the episode's scene list.
  const std::vector<CBaseLevel*> backs = mBacks;
  for (CBaseLevel* back : backs) {
    if (!back) continue;
    const int r = back->RunActionQuery(name, mode, query, mask);
    if (queryRun) {
      if (r != 0) return 1;
    } else if (r == 0) {
      return 0;
    }
  }
  answered = false;
  return 1;
}

// The caller has refused a recursive run already (each with its own message line).
int CBaseEpisod::RunEpisodAction(const std::wstring& name, int mode, const SActionCommand* query, int mask,
                                 bool withBacks) {
  bool answered = false;
  SActionInfo* stored = FindEpisodAction(name);
  if (!stored) {
    if (withBacks) {
      const int r = AskBacks(name, mode, query, mask, answered);
      if (answered) return r;
    }
    // No command of the episode can match a query of an action it does not hold.
    if (query && mode == 1) return 0;
    CRunning running(mActionStack, name);
    return OnAction(name, mode);
  }
  // The run works on a copy: the commands may run other actions and may even replace the
  // action table. Only the Ref counter is written back, to the record found again.
  const SActionInfo action = *stored;
  int result = -1;
  if (action.Ref > 1) {
    const SActionCommand* refQuery = withBacks ? query : nullptr;
    const int refMask = withBacks ? mask : -1;
    for (size_t k = 0; k < action.ifs.size(); ++k) {
      if (RunRefIfBlock(action.ifs[k], action, CBaseBack::IfBlockName(name, k), result, mode, refQuery, refMask))
        break;
    }
    if (mode == 1) return (query && result != -1 && result != 1) ? 0 : 1;
    // A region probe carries out nothing, so it does not count.
    if (mode != 4) {
      if (SActionInfo* again = FindEpisodAction(name); again && again->Ref > 1) --again->Ref;
    }
    return 1;
  }
  if (withBacks) {
    const int r = AskBacks(name, mode, query, mask, answered);
    if (answered) return r;
  }
  for (size_t k = 0; k < action.ifs.size(); ++k) {
    if (RunIfBlock(action.ifs[k], action, CBaseBack::IfBlockName(name, k), result, mode, query, mask)) break;
  }
  if (mode == 1 && query && result != -1) return result == 1 ? 1 : 0;
  if (result == 0) return 0;
  if (result != -1) return 1;
  if (mode == 1 && query) return AnyMatches(action.commands, *query, mask) ? 1 : 0;
  if (mode != 1) {
    std::vector<SActionCommand> commands = action.commands;
    CRunning running(mActionStack, name);
    for (SActionCommand& c : commands) ExecuteCommand(c, mode, 1);
  }
  CRunning running(mActionStack, name);
  if (OnAction(name, mode) == 0) return 0;
  return action.Ret != 0 ? 1 : 0;
}

int CBaseEpisod::RunAction(const std::wstring& name, int mode, const SActionCommand* query, int mask) {
  if (!query && mode != 1 && IsActionRunning(name)) {
    if (!Silent(mode))
      EPISOD_LOG(Error, L"Recursive action. EpisodName = %s ActionName = %s", mName.c_str(), name.c_str());
    return 0;
  }
  return RunEpisodAction(name, mode, query, mask, true);
}

int CBaseEpisod::RunActionE(const std::wstring& name, int mode, const SActionCommand* query, int mask) {
  if (mode != 1 && RunActionE(name, 1, nullptr, -1) == 0) return 0;
  if (!query && mode != 1 && IsActionRunning(name)) {
    if (!Silent(mode))
      EPISOD_LOG(Error, L"Recursive action. EpisodName = %s ActionName = %s", mName.c_str(), name.c_str());
    return 0;
  }
  return RunEpisodAction(name, mode, query, mask, false);
}

CBaseLevel* CBaseEpisod::FindPlace(const std::wstring& back, const std::wstring& region, const wchar_t* what) {
  CBaseLevel* level = FindBack(back);
  const bool known = level && (region.empty() || level->FindLevelRegion(region));
  if (known) return level;
  // Hover queries ask every frame: one entry per place is enough.
  const std::wstring key = back + L"|" + region;
  if (std::find(mReportedPlaces.begin(), mReportedPlaces.end(), key) != mReportedPlaces.end()) return nullptr;
  mReportedPlaces.push_back(key);
  if (!level)
    EPISOD_LOG(Error, L"%s: no level %s in episod %s", what, back.c_str(), mName.c_str());
  else
    EPISOD_LOG(Error, L"%s: no region %s in level %s", what, region.c_str(), back.c_str());
  return nullptr;
}

int CBaseEpisod::RunBackAction(const std::wstring& back, const std::wstring& region, const std::wstring& action, int mode,
                               const SActionCommand* query, int mask) {
  if (back.empty()) return RunAction(action, mode, query, mask);
  CBaseLevel* level = FindPlace(back, region, L"RunBackAction");
  return level ? level->RunRegionAction(region, action, mode, query, mask) : 0;
}

int CBaseEpisod::RunBackActionE(const std::wstring& back, const std::wstring& region, const std::wstring& action,
                                int mode, const SActionCommand* query, int mask) {
  if (back.empty()) return RunActionE(action, mode, query, mask);
  CBaseLevel* level = FindPlace(back, region, L"RunBackActionE");
  return level ? level->RunOwnRegionAction(region, action, mode, query, mask) : 0;
}

int CBaseEpisod::RunCurrentBackAction(const std::wstring& name, int mode, const SActionCommand* query, int mask) {
  if (!mBack) return 1;
  return mBack->RunActionQuery(name, mode, query, mask) == 0 ? 0 : 1;
}

bool CBaseEpisod::HasAction(const std::wstring& name) {
  if (FindEpisodAction(name)) return true;
  for (CBaseLevel* back : mBacks) {
    if (back && back->HasAction(name)) return true;
  }
  return false;
}

bool CBaseEpisod::RunIfBlock(const SActionIf& block, const SActionInfo& action, const std::wstring& blockName,
                             int& result, int mode, const SActionCommand* query, int mask) {
  for (const SActionCondition& c : block.conditions) {
    if (!EvaluateCondition(c, action)) return false;
  }
  return RunAppliedBlock(block, blockName, result, mode, query, mask);
}

bool CBaseEpisod::RunRefIfBlock(const SActionIf& block, const SActionInfo& action, const std::wstring& blockName,
                                int& result, int mode, const SActionCommand* query, int mask) {
  for (const SActionCondition& c : block.conditions) {
    if (!EvaluateRefCondition(c, action)) return false;
  }
  return RunAppliedBlock(block, blockName, result, mode, query, mask);
}

bool CBaseEpisod::RunAppliedBlock(const SActionIf& block, const std::wstring& blockName, int& result, int mode,
                                  const SActionCommand* query, int mask) {
  result = block.Ret;
  if (IsActionRunning(blockName)) {
    if (!Silent(mode))
      EPISOD_LOG(Error, L"Recursive action. EpisodName = %s ActionName = %s", mName.c_str(),
                 blockName.c_str());
    return true;
  }
  if (mode != 1) {
    std::vector<SActionCommand> commands = block.commands;
    CRunning running(mActionStack, blockName);
    for (SActionCommand& c : commands) ExecuteCommand(c, mode, 1);
  } else if (query) {
    result = AnyMatches(block.commands, *query, mask) ? 1 : 0;
  }
  return true;
}

bool CBaseEpisod::EvaluateRefCondition(const SActionCondition& c, const SActionInfo& action) {
  if (c.verb == 12) return action.Ref == c.par_i1;
  if (c.verb == 13) return action.Ref != c.par_i1;
  return false;
}

bool CBaseEpisod::EvaluateCondition(const SActionCondition& c, const SActionInfo& action) {
  const int t = c.type;
  // An object of another scene: par2 the scene, par3 its region, par1 the object.
  auto objectTest = [&](bool (CBaseEpisod::*test)(const std::wstring&, const std::wstring&,
                                                  const std::wstring&)) -> int {
    // A scene or region the episode does not have is logged; its object counts as not
    // visible, so the "No" verbs hold, as in the scene's own evaluator.
    if (c.par2.empty() || !FindPlace(c.par2, c.par3, L"Action condition")) return 0;
    return (this->*test)(c.par2, c.par3, c.par1) ? 1 : 0;
  };
  auto positive = [&](int verb) -> int {
    switch (verb) {
      case 0:
        if (t == 0) return objectTest(&CBaseEpisod::IsTrianglePickable);
        if (t == 1) return objectTest(&CBaseEpisod::IsObjectVisible);
        if (t == 2) return IsSimpleVisible(c.par1, c.par2) ? 1 : 0;
        if (t == 3) return IsComplexVisible(c.par1, c.par2) ? 1 : 0;
        return kOutsideRow;
      case 1:
        if (t == 2) return IsSimpleOpen(c.par1, c.par2) ? 1 : 0;
        if (t == 3) return IsComplexOpen(c.par1, c.par2) ? 1 : 0;
        return kOutsideRow;
      case 2:
        if (t == 2) return IsSimpleDeleted(c.par1, c.par2) ? 1 : 0;
        if (t == 3) return IsComplexDeleted(c.par1, c.par2) ? 1 : 0;
        return kOutsideRow;
      case 3:
        if (t == 5) return gCurrentUser.HasCounter(c.par1) ? 1 : 0;
        return kOutsideRow;
      case 10:
        if (t == 1) return objectTest(&CBaseEpisod::IsObjectUpdating);
        return kOutsideRow;
      default:
        return kOutsideRow;
    }
  };
  switch (c.verb) {
    case 0: case 1: case 2: case 3: case 10: {
      const int r = positive(c.verb);
      return r == kOutsideRow || r == 1;
    }
    case 4: case 5: case 6: case 7: case 11: {
      const int r = positive(c.verb == 11 ? 10 : c.verb - 4);
      return r == kOutsideRow || r == 0;
    }
    case 8:
      if (t != 3) return true;
      return IsRestKusCount(c.par1, c.par2, c.par_i1);
    case 9:
      if (t != 5 || !gScenePanel) return true;
      if (c.par1.empty() || text::EqualsNoCase(c.par1, L"Empty")) return gScenePanel->IsCursorEmpty();
      return gScenePanel->IsCursorPredmet(c.par1);
    case 12: return action.Ref == c.par_i1;
    case 13: return action.Ref != c.par_i1;
    default: return true;
  }
}

// Scene forwarders and queries: the named scene's region form; nothing (false) for an
// empty name, and a log entry for a scene or region the episode does not have.

void CBaseEpisod::ApplyObjectUpdate(const std::wstring& back, const std::wstring& region, const std::wstring& name,
                                    int flag) {
  if (back.empty()) return;
  if (CBaseLevel* level = FindPlace(back, region, L"Update")) level->ApplyObjectUpdateInRegion(region, name, flag);
}

void CBaseEpisod::ApplyObjectRender2D(const std::wstring& back, const std::wstring& region, const std::wstring& name,
                                      int flag) {
  if (back.empty()) return;
  if (CBaseLevel* level = FindPlace(back, region, L"Render2D")) level->ApplyObjectRender2DInRegion(region, name, flag);
}

void CBaseEpisod::ApplyObjectTopRender(const std::wstring& back, const std::wstring& region, const std::wstring& name,
                                       int flag) {
  if (back.empty()) return;
  if (CBaseLevel* level = FindPlace(back, region, L"TopRender"))
    level->ApplyObjectTopRenderInRegion(region, name, flag);
}

void CBaseEpisod::ApplyObjectVisible(const std::wstring& back, const std::wstring& region, const std::wstring& name,
                                     int flag, const std::wstring& effect, int reload) {
  if (back.empty()) return;
  if (CBaseLevel* level = FindPlace(back, region, L"Visible"))
    level->ApplyObjectVisibleInRegion(region, name, flag, effect, reload);
}

void CBaseEpisod::ApplyTrianglePickable(const std::wstring& back, const std::wstring& region, const std::wstring& name,
                                        int flag) {
  if (back.empty()) return;
  if (CBaseLevel* level = FindPlace(back, region, L"Visible"))
    level->ApplyTrianglePickableInRegion(region, name, flag);
}

void CBaseEpisod::ApplyObjectsVisibleByMask(const std::wstring& back, const std::wstring& region,
                                            const std::wstring& prefix, int flag, const std::wstring& effect,
                                            int reload, int first, int last) {
  if (back.empty()) return;
  if (CBaseLevel* level = FindPlace(back, region, L"VisibleMask"))
    level->ApplyObjectsVisibleByMaskInRegion(region, prefix, flag, effect, reload, first, last);
}

void CBaseEpisod::ApplyTrianglesPickableByMask(const std::wstring& back, const std::wstring& region,
                                               const std::wstring& prefix, int flag, int first, int last) {
  if (back.empty()) return;
  if (CBaseLevel* level = FindPlace(back, region, L"VisibleMask"))
    level->ApplyTrianglesPickableByMaskInRegion(region, prefix, flag, first, last);
}

bool CBaseEpisod::IsObjectUpdating(const std::wstring& back, const std::wstring& region, const std::wstring& name) {
  if (back.empty()) return false;
  CBaseLevel* level = FindPlace(back, region, L"IsObjectUpdating");
  return level && level->IsObjectUpdatingInRegion(region, name);
}

bool CBaseEpisod::IsObjectVisible(const std::wstring& back, const std::wstring& region, const std::wstring& name) {
  if (back.empty()) return false;
  CBaseLevel* level = FindPlace(back, region, L"IsObjectVisible");
  return level && level->IsObjectVisibleInRegion(region, name);
}

bool CBaseEpisod::IsTrianglePickable(const std::wstring& back, const std::wstring& region, const std::wstring& name) {
  if (back.empty()) return false;
  CBaseLevel* level = FindPlace(back, region, L"IsTrianglePickable");
  return level && level->IsTrianglePickableInRegion(region, name);
}

void CBaseEpisod::DecreaseBegCounter(const std::wstring& back, const std::wstring& name) {
  if (back.empty()) return;
  if (CBaseLevel* level = FindPlace(back, L"", L"Beg")) level->DecreaseBegCounter(name);
}

void CBaseEpisod::DecreaseEndCounter(const std::wstring& back, const std::wstring& name) {
  if (back.empty()) return;
  if (CBaseLevel* level = FindPlace(back, L"", L"End")) level->DecreaseEndCounter(name);
}

// Timed commands: parked by the executor, counted down each frame and run when due (most
// overdue first), or all run at once by a flush.

void CBaseEpisod::UpdateTimedCommands(float dt) {
  if (timed_commands::RunDue(mTimedCommands, mTimedFlushes, dt, kMaxTimedRoundsPerFrame, kMaxTimedRunsPerFrame,
                             [this](SActionCommand& c) { ExecuteCommand(c, 0, 0); }))
    return;
  EPISOD_LOG(Warning, L"Timed commands of episod %s keep coming due; the rest waits for the next frame",
             mName.c_str());
}

void CBaseEpisod::FlushTimedCommands() {
  timed_commands::Flush(mTimedCommands, mTimedFlushes,
                        [this](SActionCommand& c, int mode) { ExecuteCommand(c, mode, 0); });
}

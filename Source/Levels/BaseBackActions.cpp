// The scene's action runner: the named actions of the player's action table with their
// conditional variants, the Ref counter, the recursion guard and the query runs.
#include "qvrlog/Log.h"
#include "Levels/ActionRun.h"
#include "Levels/BaseBack.h"
#include "Text/WideText.h"

namespace {

using action_run::AnyMatches;
using action_run::CRunning;
using action_run::Silent;

}  // namespace

// The unnamed third argument is ignored. With no query passed, mode 1 gives the answer of the
// block taken or of the action itself, not a command match.
int CBaseBack::RunAction(const std::wstring& name, int mode, int, int mask) {
  return RunOwnAction(name, mode, nullptr, mask);
}

int CBaseBack::RunActionQuery(const std::wstring& name, int mode, const SActionCommand* query, int mask) {
  return RunOwnAction(name, mode, query, mask);
}

// Default hook: answering 1 lets an action that is not in the table count as allowed. An override
// that answers 0 makes RunOwnAction return 0, which the hover and click chains read as a refusal.
int CBaseBack::OnAction(const std::wstring&, int) { return 1; }

bool CBaseBack::IsActionRunning(const std::wstring& name) const {
  for (const std::wstring& n : mRunningActions) {
    if (n == name) return true;
  }
  return false;
}

// The base scene has no table, so each lookup fails and RunOwnAction falls through to OnAction.
// The out pointer may be null, as HasAction passes it; otherwise it is cleared so that no old
// record is used.
bool CBaseBack::FindAction(const std::wstring&, SActionInfo** out) {
  if (out) *out = nullptr;
  return false;
}

bool CBaseBack::HasAction(const std::wstring& name) { return FindAction(name, nullptr); }

// Gives each block its own name for the recursion guard. Index 0 of "open" becomes "open_if1" and
// index 13 "open_if14"; from index 14 on, the blocks share "open_if15", so one of them running
// also blocks the others.
std::wstring CBaseBack::IfBlockName(const std::wstring& action, size_t block) {
  return action + L"_if" + std::to_wstring(block < 14 ? block + 1 : 15);
}

// Returns 1 to let the caller go on and 0 to stop it, or, for a query in mode 1, whether a command
// matched. The first block whose conditions hold replaces the action's own commands; those run
// only when no block gave a result.
int CBaseBack::RunOwnAction(const std::wstring& name, int mode, const SActionCommand* query, int mask) {
  // Queries and mode 1 pass this guard because they execute no commands, so an action can be
  // examined even while it runs.
  if (!query && mode != 1 && IsActionRunning(name)) {
    if (!Silent(mode))
      LOG_ERROR(L"Recursive action. BackName = %s ActionName = %s (Source/Levels/BaseBack)", SceneName().c_str(),
                name.c_str());
    return 0;
  }
  SActionInfo* action = nullptr;
  if (!FindAction(name, &action) || !action) {
    // For an unknown action a query has no commands to match and gives 0, while mode 4 gives 1
    // without calling OnAction.
    if (mode == 1 && query) return 0;
    if (mode == 4) return 1;
    CRunning running(mRunningActions, name);
    return OnAction(name, mode);
  }
  // -1 stands for "no block decided". A block whose own Ret is -1 therefore looks the same as no
  // block, and outside queries the action's own commands run after it.
  int result = -1;
  if (action->Ref > 1) {
    // While Ref is above 1 only the Ref blocks can run. With Ref 3, the first two executing runs
    // take this branch and lower it to 2 and then 1, whether or not a block held; the third takes
    // the ordinary path below.
    for (size_t k = 0; k < action->ifs.size(); ++k) {
      if (RunRefIfBlock(action->ifs[k], *action, IfBlockName(name, k), result, mode, query, mask)) break;
    }
    if (mode == 1) return (query && result == 1) ? 1 : 0;
    // Only runs that carry out commands count; a query or a region probe changes nothing.
    // The commands may have replaced the table: find the record again.
    if ((mode == 0 || mode == 2 || mode == 8) && FindAction(name, &action) && action && action->Ref > 1) --action->Ref;
    // Outside mode 1 the countdown answers 0 whatever the block's Ret was, so a click or hover
    // chain stops at this action until Ref reaches 1.
    return 0;
  }
  for (size_t k = 0; k < action->ifs.size(); ++k) {
    // The record lives in the action table; a block's commands may not change the table.
    if (RunIfBlock(action->ifs[k], *action, IfBlockName(name, k), result, mode, query, mask)) break;
  }
  if (mode == 1 && query && result != -1) return result == 1 ? 1 : 0;
  if (result == 0) return 0;
  if (result != -1) return 1;
  if (mode == 1 && query) return AnyMatches(action->commands, *query, mask) ? 1 : 0;
  // Read before the commands run: they may replace the table, and the record must not be touched
  // after that.
  const int ret = action->Ret;
  if (mode != 1) {
    // Copies: a command may run other actions that change the record's lists.
    std::vector<SActionCommand> commands = action->commands;
    CRunning running(mRunningActions, name);
    for (SActionCommand& c : commands) ExecuteActionStep(c, mode, 1);
  }
  // The guard taken for the commands ended with its scope, so the name is entered again to cover
  // OnAction. Mode 4 skips the hook, and a hook answering 0 overrides the action's Ret.
  CRunning running(mRunningActions, name);
  if (mode != 4 && OnAction(name, mode) == 0) return 0;
  return ret != 0 ? 1 : 0;
}

// A scene cannot resolve a region by itself, so the request climbs the parent chain until an
// override handles it. A scene without a parent answers 0.
int CBaseBack::RunRegionAction(const std::wstring& region, const std::wstring& name, int mode,
                               const SActionCommand* query, int mask) {
  return mParentBack ? mParentBack->RunRegionAction(region, name, mode, query, mask) : 0;
}

int CBaseBack::RunOwnRegionAction(const std::wstring& region, const std::wstring& name, int mode,
                                  const SActionCommand* query, int mask) {
  return mParentBack ? mParentBack->RunOwnRegionAction(region, name, mode, query, mask) : 0;
}

// Returns true when the block was taken, which ends the caller's search, and false when a
// condition failed. All conditions must hold, so a block with none is always taken.
bool CBaseBack::RunIfBlock(const SActionIf& block, SActionInfo& action, const std::wstring& blockName, int& result,
                           int mode, const SActionCommand* query, int mask) {
  for (const SActionCondition& c : block.conditions) {
    if (!EvaluateCondition(c, action)) return false;
  }
  // Set before the guard, so a block that is already running still hands its Ret to the caller
  // although its commands are not repeated.
  result = block.Ret;
  if (IsActionRunning(blockName)) {
    if (!Silent(mode))
      LOG_ERROR(L"Recursive action. BackName = %s ActionName = %s (Source/Levels/BaseBack)", SceneName().c_str(),
                blockName.c_str());
    return true;
  }
  if (mode != 1) {
    std::vector<SActionCommand> commands = block.commands;
    // Only the block's name is entered, not the action's. If a block's command calls the same
    // action again, the call passes the first guard in RunOwnAction and is stopped here, at the
    // block.
    CRunning running(mRunningActions, blockName);
    for (SActionCommand& c : commands) ExecuteActionStep(c, mode, 1);
  } else if (query) {
    result = AnyMatches(block.commands, *query, mask) ? 1 : 0;
  }
  return true;
}

// Twin of RunIfBlock for the countdown. It judges conditions by Ref alone and sets the result
// after the guard, so a recursing block leaves it at -1.
bool CBaseBack::RunRefIfBlock(const SActionIf& block, SActionInfo& action, const std::wstring& blockName, int& result,
                              int mode, const SActionCommand* query, int mask) {
  for (const SActionCondition& c : block.conditions) {
    if (!EvaluateRefCondition(c, action)) return false;
  }
  if (IsActionRunning(blockName)) {
    if (!Silent(mode))
      LOG_ERROR(L"Recursive action. BackName = %s ActionName = %s (Source/Levels/BaseBack)", SceneName().c_str(),
                blockName.c_str());
    return true;
  }
  result = block.Ret;
  if (mode != 1) {
    std::vector<SActionCommand> commands = block.commands;
    CRunning running(mRunningActions, blockName);
    for (SActionCommand& c : commands) ExecuteActionStep(c, mode, 1);
  } else if (query) {
    result = AnyMatches(block.commands, *query, mask) ? 1 : 0;
  }
  return true;
}

// Any verb other than 12 and 13 fails here, whereas EvaluateCondition lets unknown verbs hold. A
// block that mixes a Ref test with, say, a visibility test can therefore never be taken while Ref
// is above 1.
bool CBaseBack::EvaluateRefCondition(const SActionCondition& c, const SActionInfo& action) {
  if (c.verb == 12) return action.Ref == c.par_i1;
  if (c.verb == 13) return action.Ref != c.par_i1;
  return false;
}

bool CBaseBack::EvaluateCondition(const SActionCondition& c, const SActionInfo& action) {
  const int v = c.verb, t = c.type;
  CBaseEpisod* ep = mEpisod;
  // Picks where to look: par2 and par3 both empty means this scene, par3 alone a region of it, and
  // par2 set means the episode. Without an episode the last form is false, so its negated verb is
  // true.
  auto sceneTest = [&](auto here, auto inRegion, auto episod) -> bool {
    if (c.par2.empty()) return c.par3.empty() ? here() : inRegion();
    return ep ? episod() : false;
  };
  auto positive = [&](int base) -> int {  // -1: the type is outside the row: holds
    switch (base) {
      case 0:
        if (t == 0)
          return sceneTest([&] { return IsTrianglePickable(c.par1); },
                           [&] { return IsTrianglePickableInRegion(c.par3, c.par1); },
                           [&] { return ep->IsTrianglePickable(c.par2, c.par3, c.par1); });
        if (t == 1)
          return sceneTest([&] { return IsObjectVisible(c.par1); },
                           [&] { return IsObjectVisibleInRegion(c.par3, c.par1); },
                           [&] { return ep->IsObjectVisible(c.par2, c.par3, c.par1); });
        if (t == 2) return ep && ep->IsSimpleVisible(c.par1, c.par2);
        if (t == 3) return ep && ep->IsComplexVisible(c.par1, c.par2);
        return -1;
      case 1:
        if (t == 2) return ep && ep->IsSimpleOpen(c.par1, c.par2);
        if (t == 3) return ep && ep->IsComplexOpen(c.par1, c.par2);
        return -1;
      case 2:
        if (t == 2) return ep && ep->IsSimpleDeleted(c.par1, c.par2);
        if (t == 3) return ep && ep->IsComplexDeleted(c.par1, c.par2);
        return -1;
      case 3:
        if (t == 5) return gCurrentUser.HasCounter(c.par1);
        return -1;
      case 10:
        if (t == 1)
          return sceneTest([&] { return IsObjectUpdating(c.par1); },
                           [&] { return IsObjectUpdatingInRegion(c.par3, c.par1); },
                           [&] { return ep->IsObjectUpdating(c.par2, c.par3, c.par1); });
        return -1;
    }
    return -1;
  };
  switch (v) {
    case 0: case 1: case 2: case 3: case 10: {
      const int r = positive(v);
      return r != 0;
    }
    // Negated verbs reuse the positive rows: 4 to 7 map to 0 to 3, and 11 to 10. Verb 5 with type
    // 2 asks row 1 and holds when the simple item is not open. An unsupported type gives -1 and
    // holds in both forms, so it never blocks an action.
    case 4: case 5: case 6: case 7: case 11: {
      const int r = positive(v == 11 ? 10 : v - 4);
      return r == -1 ? true : r == 0;
    }
    case 8:
      if (t != 3) return true;
      return ep && ep->IsRestKusCount(c.par1, c.par2, c.par_i1);
    case 9:
      if (t != 5) return true;
      // Without a panel the cursor cannot be tested, and the condition holds. An empty par1 or
      // "Empty" in any letter case asks for an empty hand; other text names the item that must be
      // held.
      if (!gScenePanel) return true;
      if (c.par1.empty() || text::EqualsNoCase(c.par1, L"Empty")) return gScenePanel->IsCursorEmpty();
      return gScenePanel->IsCursorPredmet(c.par1);
    case 12: return action.Ref == c.par_i1;
    case 13: return action.Ref != c.par_i1;
    default: return true;
  }
}

// Small pieces the action runners of scenes, levels and episodes share: the run modes that
// play no sound, the first step of every command, the guard of the running-action stack, and
// the query match over commands.
#pragma once

#include <string>
#include <vector>

#include "Logic/ActionInfo.h"

namespace action_run {

// Modes 2 (a flush) and 8 (a repeat within one flush) run commands without their sound.
inline bool Silent(int mode) { return mode == 2 || mode == 8; }

// The first step of a command in the scene's interpreter and the episode's executor: a query
// (mode 1) runs nothing, a fresh command draws its delay, and one with a delay in modes 0 and 2
// waits in `timed` until it falls due. True when that settles the command (it answers 1).
inline bool SettledBeforeRun(SActionCommand& command, int mode, int fresh, std::vector<SActionCommand>& timed) {
  if (mode == 1) return true;
  if (fresh) command.StartDelay();
  if ((mode == 0 || mode == 2) && command.delay > 0.0f) {
    timed.push_back(command);
    return true;
  }
  return false;
}

// Pushes a name on the running-action stack for the guard's lifetime.
class CRunning {
 public:
  CRunning(std::vector<std::wstring>& stack, const std::wstring& name) : mStack(stack) { mStack.push_back(name); }
  ~CRunning() { mStack.pop_back(); }
  CRunning(const CRunning&) = delete;
  CRunning& operator=(const CRunning&) = delete;

 private:
  std::vector<std::wstring>& mStack;
};

// Whether any of the commands is like the query under the mask.
inline bool AnyMatches(const std::vector<SActionCommand>& commands, const SActionCommand& query, int mask) {
  for (const SActionCommand& c : commands) {
    if (c.Matches(query, mask)) return true;
  }
  return false;
}

}  // namespace action_run

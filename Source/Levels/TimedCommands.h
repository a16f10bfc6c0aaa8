// The queue of timed action commands that a scene and an episode each keep: commands
// parked with a delay, counted down each frame and run when due (most overdue first), or
// all run at once by a flush. The owner keeps the vector and a flush counter, which every
// flush (and a reset that drops the queue) bumps, so a walk under way sees it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "Levels/BackScriptTypes.h"
#include "Logic/ActionInfo.h"

namespace timed_commands {

// Runs what comes due within `dt`: commands a run queues are due `late` seconds earlier, so
// a run of zero delays follows within the same frame, up to `maxRounds` rounds and `maxRuns`
// runs. `run(command)` executes one. False when the frame's limit stopped commands that kept
// coming due (the rest waits, still due, for the next frame).
template <typename Run>
bool RunDue(std::vector<SActionCommand>& queue, const int& flushes, float dt, int maxRounds, size_t maxRuns,
            Run&& run) {
  size_t runs = 0;
  for (int round = 0; round < maxRounds; ++round) {
    if (queue.empty()) return true;
    std::vector<SActionCommand> due;
    for (size_t i = 0; i < queue.size();) {
      SActionCommand& c = queue[i];
      c.delay -= dt;
      if (c.delay > 0.0f) {
        ++i;
        continue;
      }
      auto at = std::upper_bound(due.begin(), due.end(), c.delay,
                                 [](float d, const SActionCommand& x) { return d < x.delay; });
      due.insert(at, c);
      queue.erase(queue.begin() + static_cast<long>(i));
    }
    if (due.empty()) return true;
    // The due commands wait at the front of the queue and are taken off one at a time, so a
    // flush started by one of them (a skip, a save, a scene change) runs the others too, and
    // a reset drops them with the rest. New commands are only ever appended, and a flush or
    // a reset bumps the counter, so until then the front is this walk's.
    size_t left = due.size();
    queue.insert(queue.begin(), due.begin(), due.end());
    bool appended = false;
    const int seen = flushes;
    while (left > 0 && !queue.empty()) {
      if (runs++ == maxRuns) return false;
      SActionCommand c = queue.front();
      queue.erase(queue.begin());
      --left;
      const size_t n = queue.size();
      const float late = c.delay;
      run(c);
      // A flush or a reset has dealt with everything that was queued, this walk's rest too.
      if (flushes != seen) return true;
      for (size_t k = n; k < queue.size(); ++k) {
        queue[k].delay += late;
        appended = true;
      }
    }
    if (!appended) return true;
    dt = 0.0f;
  }
  return false;
}

// Runs everything queued, most overdue first, without delays: silently (mode 2), and an
// action run a second time in the same flush in mode 8, so that a self-queuing action ends.
// `run(command, mode)` executes one.
template <typename Run>
void Flush(std::vector<SActionCommand>& queue, int& flushes, Run&& run) {
  ++flushes;
  std::vector<std::wstring> flushed;
  while (!queue.empty()) {
    float least = 10000.0f;
    int pick = -1;
    for (size_t i = 0; i < queue.size(); ++i) {
      if (queue[i].delay < least) {
        least = queue[i].delay;
        pick = static_cast<int>(i);
      }
    }
    if (pick < 0) break;
    SActionCommand c = queue[static_cast<size_t>(pick)];
    c.time = c.time2 = c.delay = 0.0f;
    queue.erase(queue.begin() + pick);
    int mode = 2;
    if (c.verb == kVerbRun && (c.type == kTypeAction || c.type == kTypeActionE)) {
      if (std::find(flushed.begin(), flushed.end(), c.par1) != flushed.end())
        mode = 8;
      else
        flushed.push_back(c.par1);
    }
    run(c, mode);
  }
  queue.clear();
}

}  // namespace timed_commands

// Delayed commands of a scene: parked by the interpreter, counted down each frame and run
// when due (most overdue first), or all run at once by a flush.
#include <algorithm>

#include "Engine/qvrcore/Log.h"
#include "Levels/BaseBack.h"

namespace {
// A frame runs at most this many rounds of commands that came due within it; a command
// that keeps re-queuing itself with no delay goes on in the next frame.
constexpr int kMaxRoundsPerFrame = 64;
}  // namespace

void CBaseBack::UpdateDelayedCommands(float dt) {
  for (int round = 0; round < kMaxRoundsPerFrame; ++round) {
    if (mDelayedCommands.empty()) return;
    std::vector<SActionCommand> due;
    for (size_t i = 0; i < mDelayedCommands.size();) {
      SActionCommand& c = mDelayedCommands[i];
      c.delay -= dt;
      if (c.delay > 0.0f) {
        ++i;
        continue;
      }
      auto at = std::upper_bound(due.begin(), due.end(), c.delay,
                                 [](float d, const SActionCommand& x) { return d < x.delay; });
      due.insert(at, c);
      mDelayedCommands.erase(mDelayedCommands.begin() + static_cast<long>(i));
    }
    if (due.empty()) return;
    // The due commands wait at the front of the queue and are taken off one at a time, so a
    // flush started by one of them (a skip, a save, a scene change) runs the others too,
    // and a reset drops them with the rest. New commands are only ever appended, and a
    // flush or a reset bumps the counter, so until then the front is this walk's.
    const size_t count = due.size();
    mDelayedCommands.insert(mDelayedCommands.begin(), due.begin(), due.end());
    due.clear();
    bool appended = false;
    const int flushes = mDelayedFlushes;
    for (size_t j = 0; j < count; ++j) {
      SActionCommand c = mDelayedCommands.front();
      mDelayedCommands.erase(mDelayedCommands.begin());
      const size_t n = mDelayedCommands.size();
      const float late = c.delay;
      ExecuteActionStep(c, 0, 0);
      // A flush or a reset has dealt with everything that was queued, this walk's rest too.
      if (mDelayedFlushes != flushes) return;
      for (size_t k = n; k < mDelayedCommands.size(); ++k) {
        mDelayedCommands[k].delay += late;
        appended = true;
      }
    }
    if (!appended) return;
    dt = 0.0f;
  }
  LOG_WARNING(L"Delayed commands of %s keep coming due; the rest waits for the next frame", SceneName().c_str());
}

void CBaseBack::FlushDelayedCommands() {
  ++mDelayedFlushes;
  std::vector<std::wstring> flushed;
  while (!mDelayedCommands.empty()) {
    float least = 10000.0f;
    int pick = -1;
    for (size_t i = 0; i < mDelayedCommands.size(); ++i) {
      if (mDelayedCommands[i].delay < least) {
        least = mDelayedCommands[i].delay;
        pick = static_cast<int>(i);
      }
    }
    if (pick < 0) break;
    SActionCommand c = mDelayedCommands[pick];
    c.time = c.time2 = c.delay = 0.0f;
    mDelayedCommands.erase(mDelayedCommands.begin() + pick);
    int mode = 2;
    if (c.verb == 4 && (c.type == kTypeAction || c.type == kTypeActionE)) {
      if (std::find(flushed.begin(), flushed.end(), c.par1) != flushed.end()) mode = 8;
      else flushed.push_back(c.par1);
    }
    ExecuteActionStep(c, mode, 0);
  }
  mDelayedCommands.clear();
}

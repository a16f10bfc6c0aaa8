// Delayed commands of a scene: parked by the interpreter, counted down each frame and run
// when due (most overdue first), or all run at once by a flush.
#include <limits>

#include "qvrlog/Log.h"
#include "Levels/BaseBack.h"
#include "Levels/TimedCommands.h"

namespace {
// A frame runs at most this many rounds of commands that came due within it; a command
// that keeps re-queuing itself with no delay goes on in the next frame.
constexpr int kMaxRoundsPerFrame = 64;
}  // namespace

void CBaseBack::UpdateDelayedCommands(float dt) {
  if (timed_commands::RunDue(mDelayedCommands, mDelayedFlushes, dt, kMaxRoundsPerFrame,
                             std::numeric_limits<size_t>::max(),
                             [this](SActionCommand& c) { ExecuteActionStep(c, 0, 0); }))
    return;
  LOG_WARNING(L"Delayed commands of %s keep coming due; the rest waits for the next frame", SceneName().c_str());
}

void CBaseBack::FlushDelayedCommands() {
  timed_commands::Flush(mDelayedCommands, mDelayedFlushes,
                        [this](SActionCommand& c, int mode) { ExecuteActionStep(c, mode, 0); });
}

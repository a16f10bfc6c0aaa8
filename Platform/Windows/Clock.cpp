/*
 * Answers time and sleep requests from a replaceable hook when one is set, and otherwise from the
 * steady clock and a real sleep of the calling thread.
 */
#include "Windows/Clock.h"

#include <chrono>
#include <thread>

namespace platform {
namespace {
// A function-local static is built on first use, so the hook is ready even for a caller that runs
// during static initialisation.
std::function<double()>& ClockHook() {
  static std::function<double()> hook;
  return hook;
}
std::function<void(uint32_t)>& SleepHook() {
  static std::function<void(uint32_t)> hook;
  return hook;
}
}  // namespace

double NowSeconds() {
  if (ClockHook()) return ClockHook()();
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SleepMs(uint32_t ms) {
  if (SleepHook()) {
    SleepHook()(ms);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void SetClockForTesting(std::function<double()> clock) { ClockHook() = std::move(clock); }
void SetSleepForTesting(std::function<void(uint32_t)> sleep) { SleepHook() = std::move(sleep); }

}  // namespace platform

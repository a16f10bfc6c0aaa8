#pragma once
// Monotonic clock and sleep, both replaceable so tests drive time themselves.
#include <cstdint>
#include <functional>

namespace platform {

double NowSeconds();
void SleepMs(uint32_t ms);

// Test hooks: an empty function restores the real clock or sleep.
void SetClockForTesting(std::function<double()> clock);
void SetSleepForTesting(std::function<void(uint32_t)> sleep);

}  // namespace platform

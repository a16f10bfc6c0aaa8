#include "qvrcore/Random.h"

#include <atomic>
#include <cstdint>

namespace qvrcore {
namespace {

// The LCG of Microsoft's C library, so a seeded run draws the numbers it would there.
std::atomic<uint32_t> gRandomState{1};

}  // namespace

void RandomSeed(unsigned seed) { gRandomState.store(seed, std::memory_order_relaxed); }

int Random15() {
  uint32_t state = gRandomState.load(std::memory_order_relaxed);
  uint32_t next;
  do {
    next = state * 214013u + 2531011u;
  } while (!gRandomState.compare_exchange_weak(state, next, std::memory_order_relaxed));
  return static_cast<int>((next >> 16) & 0x7FFF);
}

}  // namespace qvrcore

#include "Engine/qvrgame/PPValue.h"

#include <cstdint>

namespace qvrgame {

namespace {

// The classic 15-bit linear congruential generator, seeded as the C library is at start.
uint32_t gLcgState = 1;

int LocalRandom() {
  gLcgState = gLcgState * 214013u + 2531011u;
  return static_cast<int>((gLcgState >> 16) & 0x7fffu);
}

RandomSource gRandomSource = &LocalRandom;

}  // namespace

void SetPPRandomSource(RandomSource source) { gRandomSource = source ? source : &LocalRandom; }

int PPRandom() { return gRandomSource(); }

}  // namespace qvrgame

#pragma once
// The one random generator of the engine and the game: 15-bit values (0..32767) like the
// Windows C library's rand(), whose formulas the effects and scenes are written for.
// Seeded once from the time at start-up; tests seed it with a fixed value.
#include <cstddef>
#include <cstdint>

namespace qvrcore {

void RandomSeed(unsigned seed);
int Random15();

}  // namespace qvrcore

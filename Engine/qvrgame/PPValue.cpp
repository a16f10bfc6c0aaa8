/*
 * Holds the one random source behind PPRandom for the whole program; it is never null.
 */
#include "qvrgame/PPValue.h"

#include "qvrcore/Random.h"

namespace qvrgame {

namespace {
RandomSource gRandomSource = &qvrcore::Random15;
}  // namespace

void SetPPRandomSource(RandomSource source) { gRandomSource = source ? source : &qvrcore::Random15; }

int PPRandom() { return gRandomSource(); }

}  // namespace qvrgame

/*
 * Measures the seconds between calls by moving mLast to each new clock reading; a negative
 * difference is answered as 0.
 */
#include "qvrcore/Timer.h"

#include "Windows/Clock.h"

namespace qvrcore {

CTimer::CTimer() : mLast(platform::NowSeconds()) {}

void CTimer::Zero() { mLast = platform::NowSeconds(); }

float CTimer::GetElapsedTime() {
  const double now = platform::NowSeconds();
  const double dt = now - mLast;
  mLast = now;
  return dt > 0.0 ? static_cast<float>(dt) : 0.0f;
}

}  // namespace qvrcore

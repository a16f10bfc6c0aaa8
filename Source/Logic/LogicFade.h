#pragma once
// The black fade shared by the logic manager and the episode.
#include <cstdint>

// Moves the fade's alpha by `step` in its direction (above zero: in, below: out); at either
// end the fade stops (direction 0). Returns whether it still runs.
inline bool StepFade(float& alpha, int32_t& dir, float step) {
  if (dir == 0) return false;
  if (dir > 0) {
    alpha += step;
    if (alpha >= 1.0f) {
      alpha = 1.0f;
      dir = 0;
      return false;
    }
  } else {
    alpha -= step;
    if (alpha <= 0.0f) {
      alpha = 0.0f;
      dir = 0;
      return false;
    }
  }
  return true;
}

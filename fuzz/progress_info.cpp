// The load-time profile's reader: any bytes are either a usable profile (finite, never
// falling, ending above 0) or none.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ProgressTracker.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<float> values;
  if (!CProgressTracker::ParseProfile(data, size, values)) {
    if (!values.empty()) std::abort();
    return 0;
  }
  if (values.empty() || values.size() > CProgressTracker::kMaxValues || !(values.back() > 0.0f)) std::abort();
  for (size_t i = 0; i < values.size(); ++i)
    if (!std::isfinite(values[i]) || (i > 0 && values[i] < values[i - 1])) std::abort();
  return 0;
}

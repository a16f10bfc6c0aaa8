// Reads arbitrary bytes as the sound list.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "qvrgame/GameSoundSystem.h"

// Entries go into a fresh list that is never checked, so an input fails only by crashing the
// reader.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<qvrgame::SSoundListEntry> entries;
  qvrgame::ReadSoundList(bytes, L"fuzz.xml", entries);
  return 0;
}

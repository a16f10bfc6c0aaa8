// The profile reader on arbitrary bytes; whatever it accepts must write back and read
// again to the same profile.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Profiles/UserInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SUserInfo user;
  if (!user.ReadFromFile(data, size)) return 0;
  std::vector<uint8_t> bytes;
  if (!user.WriteToFile(bytes)) std::abort();
  SUserInfo again;
  if (!again.ReadFromFile(bytes.data(), bytes.size())) std::abort();
  std::vector<uint8_t> rewritten;
  again.WriteToFile(rewritten);
  if (rewritten != bytes) std::abort();
  return 0;
}

// The settings file's reader: any bytes parse, every lookup answers, and a set-and-serialise
// round trip reads back what was set.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Windows/PrivateProfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > platform::kMaxProfileFileBytes) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  platform::CPrivateProfile profile;
  profile.Parse(bytes);
  std::wstring value;
  for (const wchar_t* key : {L"Width", L"Height", L"FullScreen", L"PlayerName", L"SoundVolume"}) {
    if (profile.Get(L"Video", key, value) || profile.Get(L"Game", key, value)) {
      (void)platform::LeadingInt(value);
      (void)platform::LeadingDouble(value);
    }
  }
  profile.Set(L"Game", L"PlayerName", L"Fuzz");
  platform::CPrivateProfile again;
  again.Parse(profile.Serialise());
  if (!again.Get(L"game", L"playername", value) || value != L"Fuzz") std::abort();
  return 0;
}

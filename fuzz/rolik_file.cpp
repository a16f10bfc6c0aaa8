// Reads arbitrary bytes as a cut-scene description, then plays it: start, a few frames
// (subtitles come and go by their times), a skip, the unload, and a second play of the
// same player as the episode replays it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "qvrgame/GameCore.h"
#include "Xml/TinyXmlWide.h"
#include "Roliki/BaseRolik.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static qvrgame::CGameCore core;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  SetXmlFileReader([&bytes](std::wstring_view, std::string& out) {
    out = bytes;
    return true;
  });
  {
    CBaseRolik rolik(&core, L"Rolik_f", L"Rolik_f.xml");
    rolik.SetName(L"Rolik_f");
    for (int round = 0; round < 2; ++round) {
      if (rolik.LoadOwnXML(3) < 0) break;
      rolik.Start();
      for (int frame = 0; frame < 8 && !rolik.IsFinished(); ++frame) {
        rolik.Update(0.75f, nullptr);
        rolik.Render();
      }
      rolik.StopWithSounds(round == 0);
      rolik.Update(0.1f, nullptr);
      rolik.ReLoadTexts();
      rolik.UnLoad(3);
    }
    rolik.Release(0);
  }
  SetXmlFileReader({});
  return 0;
}

// Reads arbitrary bytes as a dialogue file, then plays it as the panel does: frames of the
// clock with its subtitles and fades, skips to each point, the player's stop, and a reload.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Xml/TinyXmlWide.h"
#include "Interface/DialogTimeline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  SetXmlFileReader([&bytes](std::wstring_view, std::string& out) {
    out = bytes;
    return true;
  });
  CDialogTimeline dialog;
  if (dialog.Load(L"Data\\Dialog\\fuzz.xml") == 1) {
    for (int frame = 0; frame < 12 && !dialog.IsFinished(); ++frame) {
      dialog.Update(0.75f, nullptr);
      (void)dialog.GetCurrentText();
      (void)dialog.GetTextFade();
      if (frame % 4 == 3) dialog.Skip();
    }
    dialog.ReloadTexts();
    dialog.StopSounds();
    dialog.Update(0.1f, nullptr);
    dialog.Load(L"Data\\Dialog\\fuzz.xml");
  }
  SetXmlFileReader({});
  return 0;
}

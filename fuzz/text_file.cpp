// Reads arbitrary bytes as a text file and looks a few keys up.
#include <cstddef>
#include <cstdint>
#include <string>

#include "qvrgame/InitInfo.h"
#include "qvrgame/TextManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  qvrgame::CTextManager texts;
  texts.AddGroupRoot(L"Common");
  if (texts.LoadFromBytes(bytes, L"fuzz.xml") >= 0) {
    qvrgame::SInitInfoKeyText key;
    key.SetGroup(L"Common");
    key.SetKey(L"title");
    (void)texts.GetText(key);
    (void)texts.GetText(L"title");
    (void)texts.GetText(L"", L"");
  }
  return 0;
}

// Reads arbitrary bytes as a render settings file through the XML layer's reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "qvrcore/RenderSettings.h"
#include "Xml/TinyXmlWide.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  SetXmlFileReader([&](std::wstring_view, std::string& out) {
    out = bytes;
    return true;
  });
  qvrcore::CRenderSettingsManager settings;
  settings.LoadSetingsFromXml(L"fuzz.xml", 1);
  for (size_t i = 0; i < settings.Count(); ++i) settings.GetState(static_cast<int>(i));
  SetXmlFileReader({});
  return 0;
}

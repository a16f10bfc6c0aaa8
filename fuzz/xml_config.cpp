// Parses arbitrary bytes as XML and reads the result as the game's configuration.
#include <cstddef>
#include <cstdint>
#include <string>

#include "AppConfig.h"
#include "Xml/TinyXmlWide.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  TiXmlDocument doc;
  ParseXmlBytes(doc, bytes);
  AppConfig config;
  config.LoadFromDocument(doc);
  config.FindLanguage(nullptr);
  return 0;
}

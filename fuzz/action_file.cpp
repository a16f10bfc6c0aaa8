// An episode file's Actions block on arbitrary bytes: parsed by the XML layer, then
// read into an action map as the episode loader does for the episode, scenes and regions.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Logic/ActionInfo.h"
#include "Xml/TinyXmlWide.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TiXmlDocument doc;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (!ParseXmlBytes(doc, bytes)) return 0;
  SActionMap actions;
  for (const TiXmlElement* e = FirstChildElement(&doc); e; e = IterateChildrenElement(&doc, e)) {
    LoadSadanieActions(e, actions, L"fuzz.xml", false);
    for (const TiXmlElement* back = FirstChildElementUpper(e, "Back"); back;
         back = IterateChildrenElementUpper(e, "Back", back))
      LoadSadanieActions(back, actions, L"fuzz.xml", true);
  }
  return 0;
}

#pragma once
// Small readers shared by the form, message box, dialogue and particle files.
#include <cstdint>
#include <string>

#include "Text/WideText.h"
#include "Xml/TinyXmlWide.h"

namespace qvrgame::guiread {

// An absent attribute keeps `out` and answers true.
inline bool ReadColour(const TiXmlElement* e, const char* name, uint32_t& out) {
  if (!HasAttributeUpper(e, name)) return true;
  return text::ParseHexColour(AttributeUtf8(e, name), out);
}

}  // namespace qvrgame::guiread

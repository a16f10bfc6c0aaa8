#pragma once
// Small readers shared by the form, message box and dialogue files.
#include <cstdint>
#include <string>

#include "Platform/Xml/TinyXmlWide.h"

namespace qvrgame::guiread {

// "AARRGGBB" (or fewer digits) in hex; false for anything else.
inline bool ParseColour(const std::wstring& text, uint32_t& out) {
  if (text.empty() || text.size() > 8) return false;
  uint32_t value = 0;
  for (wchar_t c : text) {
    int digit;
    if (c >= L'0' && c <= L'9') digit = c - L'0';
    else if (c >= L'a' && c <= L'f') digit = c - L'a' + 10;
    else if (c >= L'A' && c <= L'F') digit = c - L'A' + 10;
    else return false;
    value = value * 16 + static_cast<uint32_t>(digit);
  }
  out = value;
  return true;
}

// An absent attribute keeps `out` and answers true.
inline bool ReadColour(const TiXmlElement* e, const char* name, uint32_t& out) {
  if (!HasAttributeUpper(e, name)) return true;
  return ParseColour(AttributeUtf8(e, name), out);
}

}  // namespace qvrgame::guiread

#pragma once
// What every effect object of a scene's animation file shares: the load results, and the
// required-attribute and required-element reads with their log entries.
#include <tinyxml.h>

#include <string>

#include "Engine/qvrcore/Log.h"
#include "Platform/Xml/TinyXmlWide.h"

namespace effect {

// Load results: 0 on success, the Windows failure code on failure (a negative result makes
// the scene delete the object).
constexpr long kOk = 0;
constexpr long kFail = static_cast<long>(static_cast<int>(0x80004005u));  // E_FAIL

// A required attribute (looked up without regard to case) as wide text; when missing, logs
// "No find attribute " and the name as the class spells it, and answers false.
inline bool RequiredText(const TiXmlElement* element, const char* name, std::wstring& out,
                         const wchar_t* spelled = nullptr) {
  if (!HasAttributeUpper(element, name)) {
    if (spelled) {
      LOG_ERROR(L"No find attribute %s", spelled);
    } else {
      LOG_ERROR(L"No find attribute %S", name);
    }
    return false;
  }
  out = AttributeUtf8(element, name);
  return true;
}

// A required child element (without regard to case); when missing, logs "No find teg " and
// the name, and answers null.
inline TiXmlElement* RequiredChild(const TiXmlElement* element, const char* name) {
  TiXmlElement* child = FirstChildElementUpper(element, name);
  if (!child) LOG_ERROR(L"No find teg %S", name);
  return child;
}

}  // namespace effect

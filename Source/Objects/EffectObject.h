#pragma once
// What every effect object of a scene's animation file shares: the load results, and the
// required-attribute and required-element reads with their log entries.
#include <tinyxml.h>

#include <string>

#include "qvrgame/StaticObject3D.h"

#include "qvrlog/Log.h"
#include "Xml/TinyXmlWide.h"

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

// A child model of an effect, loaded from the model file; null (nothing kept) when it does
// not load (the load has logged why).
inline qvrgame::CStaticObject3D* LoadChildModel(qvrgame::CGameCore* core, const std::wstring& file,
                                                const std::wstring& name, unsigned long flags, unsigned long flags2) {
  auto* model = new qvrgame::CStaticObject3D(core);
  if (model->LoadModel(file.c_str(), name.c_str(), flags, flags2)) return model;
  delete model;
  return nullptr;
}

// The two-digit number of a numbered model, texture or frame ("Flame" and 3: "Flame03"); wider
// numbers keep all their digits.
inline std::wstring Numbered(const std::wstring& prefix, int number) {
  std::wstring digits = std::to_wstring(number < 0 ? -number : number);
  if (digits.size() < 2) digits.insert(0, 1, L'0');
  return prefix + (number < 0 ? L"-" : L"") + digits;
}

}  // namespace effect

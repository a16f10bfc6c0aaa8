#pragma once
// Reading an effect's numbers from a file that may be hostile: the file's name for the log
// entry, and the bounds a value must keep so that no loop or allocation grows with it.
#include <tinyxml.h>

#include <string>

#include "Objects/EffectObject.h"
#include "qvrlog/Log.h"
#include "Text/WideText.h"
#include "Xml/TinyXmlWide.h"

namespace effect {

// The animation file the element was read from ("" for text parsed in memory).
inline std::wstring FileOf(const TiXmlElement* element) {
  const TiXmlDocument* doc = element ? element->GetDocument() : nullptr;
  return doc && doc->Value() ? text::Utf8ToWide(doc->Value()) : std::wstring();
}

// A time that something waits for in a loop: a value that is not above `floor` would let the
// loop run for ever; it is logged (with the file and the attribute) and `fallback` used.
inline float ReadInterval(const TiXmlElement* element, const char* name, float fallback, float floor = 0.0f) {
  if (!HasAttributeUpper(element, name)) return fallback;
  const float value = AttributeFloat(element, name, fallback);
  if (value > floor) return value;
  LOG_WARNING(L"%s: %S = %g is too small; %g is used", FileOf(element).c_str(), name, static_cast<double>(value),
              static_cast<double>(fallback));
  return fallback;
}

// A count kept within [low, high]; a value outside is logged and clamped.
inline int ReadBoundedInt(const TiXmlElement* element, const char* name, int fallback, int low, int high) {
  if (!HasAttributeUpper(element, name)) return fallback;
  const int value = AttributeInt(element, name, fallback);
  if (value >= low && value <= high) return value;
  const int kept = value < low ? low : high;
  LOG_WARNING(L"%s: %S = %i is out of range; %i is used", FileOf(element).c_str(), name, value, kept);
  return kept;
}

// The start of a load that cannot go on without a render system.
inline long NeedRenderSystem(const qvrcore::CRenderSystem* render) {
  if (render) return kOk;
  LOG_ERROR(L"Null render system");
  return kFail;
}

// A channel of 0..1 as a byte: 255 at 1 or more, 0 at 0 or less, else rounded.
inline uint32_t ChannelByte(float value) {
  if (!(value > 0.0f)) return 0;
  if (value >= 1.0f) return 255;
  return static_cast<uint32_t>(value * 255.0f + 0.5f);
}

}  // namespace effect

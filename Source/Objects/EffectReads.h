#pragma once
// Property reads of the effects that take an animation file as hostile: a value out of its
// range is logged with the file's name and the attribute, and replaced (clamped, or the
// default), so that no value from a damaged file can make an effect allocate without bound,
// divide by zero where it loops, or stall.
#include <tinyxml.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "qvrlog/Log.h"
#include "Text/WideText.h"
#include "Xml/TinyXmlWide.h"

namespace effect {

// The file the element was read from (the document's name); "(memory)" when it has none.
inline std::wstring SourceName(const TiXmlElement* element) {
  const TiXmlDocument* doc = element ? element->GetDocument() : nullptr;
  if (!doc || !doc->Value() || !*doc->Value()) return L"(memory)";
  return text::Utf8ToWide(doc->Value());
}

// An integer attribute cut to lo..hi; a cut is logged. Absent: fallback, unlogged.
inline int ReadIntIn(const TiXmlElement* element, const char* name, int fallback, int lo, int hi) {
  if (!HasAttributeUpper(element, name)) return fallback;
  const int value = AttributeInt(element, name, fallback);
  if (value >= lo && value <= hi) return value;
  const int cut = std::clamp(value, lo, hi);
  LOG_WARNING(L"%S = %d out of range %d..%d in %s; %d is used", name, value, lo, hi,
              SourceName(element).c_str(), cut);
  return cut;
}

// A float attribute cut to lo..hi (a number that is not finite counts as absent); a cut is
// logged. Absent: fallback, unlogged.
inline float ReadFloatIn(const TiXmlElement* element, const char* name, float fallback, float lo, float hi) {
  if (!HasAttributeUpper(element, name)) return fallback;
  const float value = AttributeFloat(element, name, fallback);
  if (value >= lo && value <= hi) return value;
  const float cut = std::clamp(value, lo, hi);
  LOG_WARNING(L"%S = %g out of range %g..%g in %s; %g is used", name, static_cast<double>(value),
              static_cast<double>(lo), static_cast<double>(hi), SourceName(element).c_str(),
              static_cast<double>(cut));
  return cut;
}

// The range of every time, speed, strength and size of these effects: wide enough for any
// scene, narrow enough that sums and products of a few of them stay finite.
constexpr float kMaxMagnitude = 1.0e6f;

inline float ReadFloat(const TiXmlElement* element, const char* name, float fallback) {
  return ReadFloatIn(element, name, fallback, -kMaxMagnitude, kMaxMagnitude);
}
inline float ReadNonNegative(const TiXmlElement* element, const char* name, float fallback) {
  return ReadFloatIn(element, name, fallback, 0.0f, kMaxMagnitude);
}

// A time that something waits for in a loop: a value that is not above `floor` would let the
// loop run for ever; it is logged (with the file and the attribute) and `fallback` used.
inline float ReadInterval(const TiXmlElement* element, const char* name, float fallback, float floor = 0.0f) {
  if (!HasAttributeUpper(element, name)) return fallback;
  const float value = AttributeFloat(element, name, fallback);
  if (value > floor) return value;
  LOG_WARNING(L"%s: %S = %g is too small; %g is used", SourceName(element).c_str(), name, static_cast<double>(value),
              static_cast<double>(fallback));
  return fallback;
}

// A channel of 0..1 as a byte: 255 at 1 or more, 0 at 0 or less, else rounded.
inline uint32_t ChannelByte(float value) {
  if (!(value > 0.0f)) return 0;
  if (value >= 1.0f) return 255;
  return static_cast<uint32_t>(value * 255.0f + 0.5f);
}

}  // namespace effect

/*
 * Turns XML attributes into fixed-size text keys and font descriptions, and creates fonts from the
 * latter. Wide strings are stored through SetInitInfoText and come back through
 * InitInfoTextToWide, which keeps the UTF-16 conversion and the length limit in one place.
 * LoadFontFromXml runs the whole path: ReadFontInfoFromXml resets and fills a description, the
 * render system creates the font from it, and render settings, scale and intervals are applied
 * only once that has succeeded.
 */
#include "qvrgame/InitInfo.h"

#include <algorithm>
#include <iterator>

#include "qvrcore/Font.h"
#include "qvrcore/RenderSystem.h"
#include "Text/WideText.h"
#include "Xml/TinyXmlWide.h"

namespace qvrgame {

namespace {

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

void ReadTextAttribute(InitInfoText& field, const TiXmlElement* element, const char* name,
                       const InitInfoText& fallback) {
  // Presence decides, not content: an attribute that is there but empty does not fall back.
  if (HasAttributeUpper(element, name)) {
    SetInitInfoText(field, AttributeUtf8(element, name));
  } else {
    std::copy(std::begin(fallback), std::end(fallback), std::begin(field));
  }
}

}  // namespace

std::wstring InitInfoTextToWide(const InitInfoText& field) {
  size_t length = 0;
  while (length < kInitInfoTextUnits && field[length] != 0) ++length;
  return text::Utf16ToWide(std::u16string_view(field, length));
}

void SetInitInfoText(InitInfoText& field, std::wstring_view value) {
  const std::u16string units = text::WideToUtf16(value);
  size_t length = units.size();
  // Fifty surrogate pairs make 100 units: the cut to 99 would end on the high half of the last
  // pair, so the length drops to 98.
  if (length > kInitInfoTextUnits - 1) {
    length = kInitInfoTextUnits - 1;
    if (IsHighSurrogate(units[length - 1])) --length;
  }
  std::copy(units.begin(), units.begin() + static_cast<std::ptrdiff_t>(length), field);
  // Zeroing the whole tail supplies the terminator and removes what is left of a longer earlier
  // text, so records copied whole carry no leftovers.
  std::fill(field + length, field + kInitInfoTextUnits, u'\0');
}

// The text arrays have no initialisers of their own; setting all four here, even the empty one,
// defines them to the last unit.
void SInitInfoFont::Reset() {
  SetInitInfoText(Name, L"");
  SetInitInfoText(RenderName, L"RS_FONTRENDER");
  SetInitInfoText(RenderNameShadow, L"RS_FONTRENDER");
  SetInitInfoText(RenderNameEffect, L"RS_FONTRENDER");
  ScaleX = 1.0f;
  ScaleY = 1.0f;
  IntervalX = 1;
  IntervalY = 1;
  Width = 0;
  Height = 0;
  Bold = 1;
  MaxChar = 100;
  Dynamic = 0;
  Resource = 0;
  ScaleRaster = 1;
}

// Built by the constructor's Reset on the first call and shared by all callers after that.
const SInitInfoFont& GetDefInitFont() {
  static const SInitInfoFont font;
  return font;
}

void LoadTextKeyFromXml(SInitInfoKeyText& key, const TiXmlElement* element,
                        const wchar_t* defaultGroup) {
  // Zeroes only the first unit of each field, which is enough for both to read as empty when the
  // element is null.
  key.Clear();
  if (!element) return;
  std::wstring group = AttributeUtf8(element, "KeyText");
  if (group.empty() && defaultGroup) group = defaultGroup;
  key.SetGroup(group);
  key.SetKey(AttributeUtf8(element, "NameText"));
}

void ReadTextKeyAttribute(SInitInfoKeyText& key, const TiXmlElement* element,
                          const wchar_t* group, const char* attributeName) {
  key.Clear();
  if (!element) return;
  // A string view must not be built from a null pointer, so a null group becomes an empty view.
  key.SetGroup(group ? std::wstring_view(group) : std::wstring_view());
  if (attributeName) key.SetKey(AttributeUtf8(element, attributeName));
}

void ReadFontInfoFromXml(SInitInfoFont& info, const TiXmlElement* element) {
  info.Reset();
  if (!element) return;
  const SInitInfoFont& def = GetDefInitFont();
  if (HasAttributeUpper(element, "Name")) SetInitInfoText(info.Name, AttributeUtf8(element, "Name"));
  info.ScaleX = AttributeFloat(element, "ScaleX", def.ScaleX);
  info.ScaleY = AttributeFloat(element, "ScaleY", def.ScaleY);
  info.IntervalX = AttributeInt(element, "IntervalX", def.IntervalX);
  info.IntervalY = AttributeInt(element, "IntervalY", def.IntervalY);
  // Width and Height fall back to the value Reset has just given them, which is 0.
  info.Width = AttributeInt(element, "Width", info.Width);
  info.Height = AttributeInt(element, "Height", info.Height);
  info.Bold = AttributeInt(element, "Bold", def.Bold);
  const TiXmlAttribute* maxChar = FindUpper(element, "MaxChar");
  info.MaxChar = maxChar ? DwordValue(maxChar) : def.MaxChar;
  info.Dynamic = AttributeInt(element, "Dynamic", def.Dynamic);
  info.Resource = AttributeInt(element, "Resource", def.Resource);
  info.ScaleRaster = AttributeInt(element, "ScaleRaster", def.ScaleRaster);
  ReadTextAttribute(info.RenderName, element, "RenderName", def.RenderName);
  ReadTextAttribute(info.RenderNameShadow, element, "RenderNameShadow", def.RenderNameShadow);
  ReadTextAttribute(info.RenderNameEffect, element, "RenderNameEffect", def.RenderNameEffect);
}

int LoadFontFromXml(qvrcore::CFont* font, const TiXmlElement* element,
                    qvrcore::CRenderSystem* renderSystem, unsigned long flags) {
  if (!element) return 0;
  SInitInfoFont info;
  // Reset leaves Name empty, so an element without that attribute stops at the check below.
  ReadFontInfoFromXml(info, element);
  // A missing font has nowhere to receive the result.
  if (!renderSystem || !font || info.Name[0] == 0) return 0;
  const std::wstring name = info.GetName();
  // A negative result means failure, and the font then receives none of the settings that follow.
  if (renderSystem->CreateFontW(font, name.c_str(), info.Height, info.Bold, info.Dynamic,
                                info.Resource, info.MaxChar, flags) < 0) {
    return 0;
  }
  font->SetRenderSetingIDs(renderSystem->GetRenderSetingID(info.GetRenderName().c_str()),
                           renderSystem->GetRenderSetingID(info.GetRenderNameShadow().c_str()),
                           renderSystem->GetRenderSetingID(info.GetRenderNameEffect().c_str()));
  font->SetScale(info.ScaleX, info.ScaleY);
  font->SetInterval(info.IntervalX, info.IntervalY);
  font->SetScaleRaster(info.ScaleRaster);
  return 1;
}

}  // namespace qvrgame

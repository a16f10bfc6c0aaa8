#pragma once
// Text-key and font-description records that menus and the logic read from XML. Their
// names are fixed UTF-16 fields (100 code units, zero-terminated) because callers copy
// the records whole.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class TiXmlElement;

namespace qvrcore {
class CFont;
class CRenderSystem;
}  // namespace qvrcore

namespace qvrgame {

constexpr size_t kInitInfoTextUnits = 100;
using InitInfoText = char16_t[kInitInfoTextUnits];

// The text of a field up to its terminator (or the whole field when it has none).
std::wstring InitInfoTextToWide(const InitInfoText& field);
// Stores at most 99 code units and the terminator; a surrogate pair that would be split by
// the cut is dropped whole.
void SetInitInfoText(InitInfoText& field, std::wstring_view value);

// Names one text of the text manager.
struct SInitInfoKeyText {
  InitInfoText Group = {};
  InitInfoText Key = {};

  bool IsEmpty() const { return Group[0] == 0 && Key[0] == 0; }
  void Clear() { Group[0] = 0, Key[0] = 0; }
  std::wstring GetGroup() const { return InitInfoTextToWide(Group); }
  std::wstring GetKey() const { return InitInfoTextToWide(Key); }
  void SetGroup(std::wstring_view group) { SetInitInfoText(Group, group); }
  void SetKey(std::wstring_view key) { SetInitInfoText(Key, key); }
};

struct SInitInfoFont {
  InitInfoText Name;
  InitInfoText RenderName;
  InitInfoText RenderNameShadow;
  InitInfoText RenderNameEffect;
  float ScaleX;
  float ScaleY;
  int32_t IntervalX;
  int32_t IntervalY;
  int32_t Width;
  int32_t Height;
  int32_t Bold;
  uint32_t MaxChar;
  int32_t Dynamic;
  int32_t Resource;
  int32_t ScaleRaster;

  SInitInfoFont() { Reset(); }
  void Reset();

  std::wstring GetName() const { return InitInfoTextToWide(Name); }
  std::wstring GetRenderName() const { return InitInfoTextToWide(RenderName); }
  std::wstring GetRenderNameShadow() const { return InitInfoTextToWide(RenderNameShadow); }
  std::wstring GetRenderNameEffect() const { return InitInfoTextToWide(RenderNameEffect); }
};

// The engine's default font description.
const SInitInfoFont& GetDefInitFont();

// Group from "KeyText" (the default group when absent or empty), key from "NameText".
// Both fields are emptied first; a null element leaves them empty.
void LoadTextKeyFromXml(SInitInfoKeyText& key, const TiXmlElement* element,
                        const wchar_t* defaultGroup);
// Group as given, key from the named attribute. Both fields are emptied first; a null
// element leaves them empty.
void ReadTextKeyAttribute(SInitInfoKeyText& key, const TiXmlElement* element,
                          const wchar_t* group, const char* attributeName);

// Resets the description and reads the element's attributes into it. An absent "Name",
// "Width" or "Height" keeps its reset value; any other absent attribute takes the value
// of the default description.
void ReadFontInfoFromXml(SInitInfoFont& info, const TiXmlElement* element);
// Reads the description and creates the font from it. 1 on success, 0 without an element,
// a render system or a font name, or when the render system cannot create the font.
int LoadFontFromXml(qvrcore::CFont* font, const TiXmlElement* element,
                    qvrcore::CRenderSystem* renderSystem, unsigned long flags);

}  // namespace qvrgame

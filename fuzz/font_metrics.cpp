// Font resources from arbitrary bytes: XML is read as a metrics and as an effect file,
// anything else is opened as a TrueType face, measured and drawn into an atlas.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "qvrcore/Font.h"
#include "qvrcore/FontResources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto bytes = std::make_shared<std::string>(reinterpret_cast<const char*>(data), size);
  if (size > 0 && data[0] == '<') {
    qvrcore::SFontMetrik metrik;
    qvrcore::ReadFontMetrik(*bytes, L"fuzz.xml", metrik);
    qvrcore::SFontEffect effect;
    qvrcore::ReadFontEffect(*bytes, L"fuzz.xml", effect);
    return 0;
  }
  qvrcore::SFontFace face;
  face.mBytes = bytes;
  face.mFile = L"fuzz.ttf";
  face.mEffect.mOutline = size % 3;
  qvrcore::CFont font;
  std::string error;
  if (font.Create(nullptr, face, 12, true, 16, error) < 0) return 0;
  const wchar_t* text = L"Grüße, Привет\nAV\x4E2D?";
  (void)font.GetTextWidth(text);
  (void)font.GetTextHeight(text);
  font.Draw2DText2D(qvrmath::Rect2<float>(0, 0, 60, 40), 1.0f, text, 0, -1,
                    qvrcore::kTextWrap | qvrcore::kTextCenterX, 0xFFFFFFFFu, 7);
  return 0;
}

#pragma once
// One TrueType or OpenType face at one pixel size (SDL2_ttf on FreeType). The caller
// reads the file's bytes (through the engine's file system, so packs work) and hands them
// over; the face keeps them for its life. Sizes are pixels, y up from the baseline.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace text {

struct SGlyphMetrics {
  int minX = 0, maxX = 0;  // ink box, from the pen position
  int minY = 0, maxY = 0;  // ink box, up from the baseline
  int advance = 0;
};

// A glyph's coverage: width x height bytes, row by row, 0 clear to 255 covered. Its top-left
// corner sits at (left, top) from the pen position on the baseline, x right and y up.
struct SGlyphBitmap {
  int width = 0, height = 0;
  int left = 0, top = 0;
  std::vector<uint8_t> alpha;
};

class CTrueTypeFont {
 public:
  static constexpr size_t kMaxFontBytes = 64u << 20;
  static constexpr int kMaxPixelHeight = 512;
  static constexpr int kMaxOutline = 16;

  CTrueTypeFont();
  ~CTrueTypeFont();
  CTrueTypeFont(const CTrueTypeFont&) = delete;
  CTrueTypeFont& operator=(const CTrueTypeFont&) = delete;

  // Opens the face at the given pixel height (1..kMaxPixelHeight); a non-zero outline
  // makes every glyph the stroked outline of that width. False with a reason in error.
  bool Open(std::shared_ptr<const std::string> bytes, int pixelHeight, bool bold, int outline,
            std::string& error);
  void Close();
  bool IsOpen() const;

  bool HasGlyph(char32_t c) const;
  bool Metrics(char32_t c, SGlyphMetrics& metrics) const;
  // False when the face has no such glyph or it cannot be drawn; a glyph without ink
  // (a space) gives true and an empty bitmap.
  bool Render(char32_t c, SGlyphBitmap& bitmap) const;
  // Extra advance between two glyphs, in pixels (usually 0 or negative).
  int Kerning(char32_t previous, char32_t c) const;

  int Ascent() const;    // above the baseline, positive
  int Descent() const;   // below the baseline, negative
  int Height() const;    // ascent - descent
  int LineSkip() const;  // the face's recommended distance between baselines
  int PixelHeight() const { return mPixelHeight; }
  int Outline() const { return mOutline; }

 private:
  struct Impl;
  std::unique_ptr<Impl> mImpl;
  int mPixelHeight = 0;
  int mOutline = 0;
};

}  // namespace text

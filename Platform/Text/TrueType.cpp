/*
 * Opens a TrueType face from memory with SDL_ttf and gives metrics, kerning and 8-bit coverage
 * bitmaps for single characters. Open must succeed first; until then the queries answer false or
 * 0. Render builds on Metrics, and Metrics on HasGlyph, so a character the face lacks stops before
 * anything is drawn. Open and Close keep the library's count, the face and the font's bytes in
 * step.
 */
#include "Text/TrueType.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace text {

struct CTrueTypeFont::Impl {
  std::shared_ptr<const std::string> bytes;  // SDL_ttf reads the face from them lazily
  TTF_Font* font = nullptr;
  bool initialised = false;
};

CTrueTypeFont::CTrueTypeFont() : mImpl(std::make_unique<Impl>()) {}
CTrueTypeFont::~CTrueTypeFont() { Close(); }

// Closes the current face first, so a failed call leaves the object closed and not with its former
// font. The limits are checked before SDL_ttf is touched.
bool CTrueTypeFont::Open(std::shared_ptr<const std::string> bytes, int pixelHeight, bool bold,
                         int outline, std::string& error) {
  Close();
  if (!bytes || bytes->empty()) {
    error = "no font data";
    return false;
  }
  if (bytes->size() > kMaxFontBytes) {
    error = "font data too large";
    return false;
  }
  if (pixelHeight < 1 || pixelHeight > kMaxPixelHeight) {
    error = "pixel height out of range";
    return false;
  }
  if (outline < 0 || outline > kMaxOutline) {
    error = "outline out of range";
    return false;
  }
  // TTF_Init counts its callers; each open face holds one count.
  if (TTF_Init() != 0) {
    error = TTF_GetError();
    return false;
  }
  mImpl->initialised = true;
  // SDL reads the bytes in place without copying them, so they must outlive the face.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  if (!rw) {
    error = SDL_GetError();
    Close();
    return false;
  }
  // The 1 hands the stream over to SDL_ttf, which closes it even when opening fails; Close must
  // not free it.
  mImpl->font = TTF_OpenFontRW(rw, 1, pixelHeight);
  if (!mImpl->font) {
    error = TTF_GetError();
    Close();
    return false;
  }
  mImpl->bytes = std::move(bytes);
  TTF_SetFontKerning(mImpl->font, 1);
  TTF_SetFontHinting(mImpl->font, TTF_HINTING_LIGHT);
  if (bold) TTF_SetFontStyle(mImpl->font, TTF_STYLE_BOLD);
  if (outline > 0) TTF_SetFontOutline(mImpl->font, outline);
  mPixelHeight = pixelHeight;
  mOutline = outline;
  return true;
}

// The order matters: the face goes before the bytes it reads and before TTF_Quit. Each step is
// guarded, so it also works after a partly failed Open or when called twice.
void CTrueTypeFont::Close() {
  if (mImpl->font) TTF_CloseFont(mImpl->font);
  mImpl->font = nullptr;
  mImpl->bytes.reset();
  if (mImpl->initialised) TTF_Quit();
  mImpl->initialised = false;
  mPixelHeight = 0;
  mOutline = 0;
}

bool CTrueTypeFont::IsOpen() const { return mImpl->font != nullptr; }

bool CTrueTypeFont::HasGlyph(char32_t c) const {
  return mImpl->font && c <= 0x10FFFF && TTF_GlyphIsProvided32(mImpl->font, c) != 0;
}

bool CTrueTypeFont::Metrics(char32_t c, SGlyphMetrics& m) const {
  if (!HasGlyph(c)) return false;
  return TTF_GlyphMetrics32(mImpl->font, c, &m.minX, &m.maxX, &m.minY, &m.maxY, &m.advance) == 0;
}

// False means a missing glyph or a failure. A character without ink, such as a space, gives true
// with an empty bitmap.
bool CTrueTypeFont::Render(char32_t c, SGlyphBitmap& bitmap) const {
  bitmap = SGlyphBitmap();
  SGlyphMetrics m;
  if (!Metrics(c, m)) return false;
  if (m.maxX <= m.minX || m.maxY <= m.minY) return true;  // no ink
  SDL_Surface* surface = TTF_RenderGlyph32_Blended(mImpl->font, c, SDL_Color{255, 255, 255, 255});
  if (!surface) return false;
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_LockSurface(surface) != 0) {
    SDL_FreeSurface(surface);
    return false;
  }
  // SDL_ttf lays the glyph out as a one-letter line: the pen starts right of any ink that
  // reaches left of it, and the baseline sits at the ascent unless ink rises above it. With
  // an outline, the metrics and the ascent already hold the stroke, measured from a pen and
  // a baseline moved by its width; the bitmap's place is given from the plain pen.
  const int o = mOutline;
  // With minX = -2 the pen moves to 2 and the ink starts at column 0; with minX = 1 the pen stays
  // at 0 and the ink starts at column 1.
  const int penX = std::max(0, -m.minX);
  const int baseline = std::max(TTF_FontAscent(mImpl->font), m.maxY);
  bitmap.left = m.minX - o;
  bitmap.top = m.maxY - o;
  const int x0 = penX + m.minX;
  // An ascent of 20 and maxY = 15 put the first ink row at 5; with minY = -3 the box is 18 rows
  // high.
  const int y0 = baseline - m.maxY;
  // The box is cut to the surface, so the copy below cannot read past its right or bottom edge.
  const int w = std::min(m.maxX - m.minX, surface->w - x0);
  const int h = std::min(m.maxY - m.minY, surface->h - y0);
  if (x0 < 0 || y0 < 0 || w <= 0 || h <= 0) {
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    bitmap = SGlyphBitmap();
    return true;
  }
  bitmap.width = w;
  bitmap.height = h;
  bitmap.alpha.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
  for (int y = 0; y < h; ++y) {
    // Rows are stepped by the pitch, in bytes, because a surface row may be padded beyond its
    // pixels.
    const auto* row = reinterpret_cast<const uint32_t*>(pixels + static_cast<size_t>(y0 + y) * surface->pitch);
    // The text is drawn in white, so the shape lies in the alpha, the top byte of an ARGB8888
    // pixel.
    for (int x = 0; x < w; ++x)
      bitmap.alpha[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(row[x0 + x] >> 24);
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return true;
}

// Gives the pixels to add to the advance between the two characters, usually negative or 0.
int CTrueTypeFont::Kerning(char32_t previous, char32_t c) const {
  if (!mImpl->font || previous > 0x10FFFF || c > 0x10FFFF) return 0;
  return TTF_GetFontKerningSizeGlyphs32(mImpl->font, previous, c);
}

int CTrueTypeFont::Ascent() const { return mImpl->font ? TTF_FontAscent(mImpl->font) : 0; }
int CTrueTypeFont::Descent() const { return mImpl->font ? TTF_FontDescent(mImpl->font) : 0; }
int CTrueTypeFont::Height() const { return mImpl->font ? TTF_FontHeight(mImpl->font) : 0; }
int CTrueTypeFont::LineSkip() const { return mImpl->font ? TTF_FontLineSkip(mImpl->font) : 0; }

}  // namespace text

/*
 * Turns font resources into laid-out, textured text quads. CreateFontFromResources picks a face
 * and passes it to CFont::Create, which opens it at the raster size and makes an atlas.
 * Draw2DText2D then has Place break the text into lines, rasterise missing glyphs and record pen
 * positions, uploads the atlas, and calls Emit for each pass and atlas page. Glyph indices,
 * kerning and atlas places are filled on first use and hold until ForgetGlyphs, which also changes
 * the generation number that text caches are checked against.
 */
#include "qvrcore/Font.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

#include "qvrlog/Log.h"
#include "qvrcore/Texture.h"
#include "Text/TrueType.h"
#include "Text/WideText.h"

namespace qvrcore {
namespace {

constexpr int kMaxScaleRaster = 16;
constexpr int kMaxAtlasPages = 8;
constexpr int kDefaultPixelHeight = 16;
constexpr uint64_t kMaxMetrikBytes = 1u << 20;

// Scales the alpha already in the colour instead of replacing it: 0x80FFFFFF with alpha 0.5 gives
// 128 * 0.5 = 64, so 0x40FFFFFF.
uint32_t WithAlpha(uint32_t argb, float alpha) {
  const float a = std::clamp(alpha, 0.0f, 1.0f) * static_cast<float>(argb >> 24);
  return (static_cast<uint32_t>(std::lround(a)) << 24) | (argb & 0x00FFFFFFu);
}

bool IsBreakSpace(wchar_t c) { return c == L' ' || c == L'\t'; }

}  // namespace

CFont::CFont() = default;
CFont::~CFont() = default;

// Before Create this only stores the scale. On a created font it reopens the faces at the new
// size, which drops all glyphs and makes existing text caches stale.
void CFont::SetScaleRaster(int scale) {
  // At least 1, because the layout code divides by mScaleRaster.
  scale = std::clamp(scale, 1, kMaxScaleRaster);
  if (scale == mScaleRaster) return;
  mScaleRaster = scale;
  if (!mCreated) return;
  std::string error;
  if (OpenFaces(error) < 0) {
    // Logged before Release, which clears the face and with it the file name.
    LOG_ERROR(L"Font %s at raster scale %i: %S.", mFace.mFile.c_str(), scale, error.c_str());
    Release();
  }
}

// Takes over the device and the face. The font counts as created only after the faces have opened;
// on failure it is released again and `error` is left for the caller to log.
long CFont::Create(std::unique_ptr<IFontDevice> device, SFontFace face, int pixelHeight,
                   bool dynamic, uint32_t maxChar, std::string& error) {
  Release();
  mDevice = std::move(device);
  mFace = std::move(face);
  mPixelHeight = std::clamp(pixelHeight, 1, text::CTrueTypeFont::kMaxPixelHeight);
  (void)dynamic;  // every font makes its glyphs on first use
  if (OpenFaces(error) < 0) {
    Release();
    return -1;
  }
  // Room for maxChar characters in each pass without growing (bounded: the value is data).
  const size_t chars = std::clamp<size_t>(maxChar, 16, 4096);
  mVertices.reserve(chars * 4);
  mPlaced.reserve(chars);
  mLines.reserve(16);
  mLinePlaced.reserve(17);
  mCreated = true;
  return 0;
}

// Builds everything that depends on the raster size: the faces, the atlas and the replacement
// glyph. A failure may leave the font half open, so both callers answer it with Release.
long CFont::OpenFaces(std::string& error) {
  ForgetGlyphs();
  mAtlasFullLogged = false;
  mAtlas.reset();
  // Rasterised larger than it is drawn: height 16 at raster scale 2 opens a 32 pixel face, if the
  // limit allows, and the layout scales by mScaleX / 2 and mScaleY / 2 to bring it back.
  const int px = std::min(mPixelHeight * mScaleRaster, text::CTrueTypeFont::kMaxPixelHeight);
  mTrueType = std::make_unique<text::CTrueTypeFont>();
  if (!mTrueType->Open(mFace.mBytes, px, mFace.mSyntheticBold, 0, error)) {
    mTrueType.reset();
    return -1;
  }
  mOutlineType.reset();
  // The outline is a second face opened with an outline width. It is scaled like the glyphs, so
  // that it keeps its proportion to them, and stays absent when the effect has none.
  int outline = 0;
  if (mFace.mEffect.mOutline > 0) {
    outline = std::min(mFace.mEffect.mOutline * mScaleRaster, text::CTrueTypeFont::kMaxOutline);
    mOutlineType = std::make_unique<text::CTrueTypeFont>();
    if (!mOutlineType->Open(mFace.mBytes, px, mFace.mSyntheticBold, outline, error)) {
      mOutlineType.reset();
      mTrueType.reset();
      return -1;
    }
  }
  // About a hundred and fifty glyphs to a page.
  const int cell = mTrueType->Height() + 2 * outline + 2 * CFontAtlas::kPadding;
  mAtlas = std::make_unique<CFontAtlas>(mDevice.get(), cell * 12, kMaxAtlasPages);
  // Tried in order: the metrics' own choice, U+FFFD, then a question mark. With none of them in
  // the face mReplacement stays -1, and characters without a glyph are skipped.
  for (char32_t candidate : {mFace.mMetrik.mReplacement, char32_t(0xFFFD), char32_t('?')}) {
    if (candidate && mTrueType->HasGlyph(candidate)) {
      mReplacement = GlyphIndex(candidate);
      break;
    }
  }
  // Glyphs are measured and rasterised when a text first needs them: most fonts a form
  // makes draw a few words, and a font that draws nothing costs no atlas page.
  return 0;
}

// Returns the font to its state before Create but keeps the scales, intervals and setting ids. The
// atlas goes before the device because it was given a plain pointer to it.
void CFont::Release() {
  // The atlas textures belong to the render system, which frees them with the device.
  mAtlas.reset();
  mOutlineType.reset();
  mTrueType.reset();
  mDevice.reset();
  ForgetGlyphs();
  mFace = SFontFace();
  mPixelHeight = 0;
  mCreated = false;
}

// Drops everything indexed by glyph number together, since a number means nothing once mGlyphs is
// cleared. Needed whenever the faces or the atlas are replaced.
void CFont::ForgetGlyphs() {
  // One counter serves all fonts, so a text cache filled by one font cannot match the generation
  // of another.
  static std::atomic<uint64_t> next{0};
  mGeneration = ++next;  // what callers keep of the old glyphs is stale now
  mGlyphIndex.clear();
  mAsciiIndex.fill(kUnknownGlyph);
  mKerning.clear();
  mDenseKerning.clear();
  mGlyphs.clear();
  mGlyphCodes.clear();
  mReplacement = -1;
}

// Kerning between two glyph indices in raster pixels, asked of the face once per pair and then
// remembered. Both indices must be valid and not negative; the callers skip characters without a
// glyph first.
int CFont::KerningOf(int previous, int glyph) const {
  // Numbers are given in order of first use, so the glyphs a text meets early fall in the flat
  // table. It is allocated only when a pair is first asked for; pairs with a higher number go to
  // the map below.
  if (previous < kDenseGlyphs && glyph < kDenseGlyphs) {
    if (mDenseKerning.empty()) mDenseKerning.assign(kDenseGlyphs * kDenseGlyphs, kUnknownKerning);
    int16_t& known = mDenseKerning[static_cast<size_t>(previous * kDenseGlyphs + glyph)];
    if (known == kUnknownKerning) {
      const int k = mTrueType->Kerning(mGlyphCodes[static_cast<size_t>(previous)], mGlyphCodes[static_cast<size_t>(glyph)]);
      // Clamped to fit int16_t; the range starts one above INT16_MIN, so no measured value is ever
      // stored as INT16_MIN.
      known = static_cast<int16_t>(std::clamp(k, INT16_MIN + 1, static_cast<int>(INT16_MAX)));
    }
    return known;
  }
  // Both numbers packed into one key, the previous glyph in the high half: previous 1 and glyph 2
  // give 0x0000000100000002. The order matters, as kerning of a pair differs from that of its
  // reverse.
  const uint64_t key = static_cast<uint64_t>(static_cast<uint32_t>(previous)) << 32 | static_cast<uint32_t>(glyph);
  const auto found = mKerning.find(key);
  if (found != mKerning.end()) return found->second;
  const int k = mTrueType->Kerning(mGlyphCodes[static_cast<size_t>(previous)], mGlyphCodes[static_cast<size_t>(glyph)]);
  mKerning.emplace(key, k);
  return k;
}

// Index into mGlyphs for a character, or -1 when it takes no place in the line. Low codes are
// answered from an array without touching the map. A first request may append to mGlyphs, so
// references into it must not be held across this call.
int CFont::GlyphIndex(char32_t c) const {
  if (c < mAsciiIndex.size() && mAsciiIndex[c] != kUnknownGlyph) return mAsciiIndex[c];
  const int index = FindGlyphIndex(c);
  if (c < mAsciiIndex.size()) mAsciiIndex[c] = index;
  return index;
}

// Finds or creates the glyph entry with its advance only; the bitmap waits for MakeBitmap. The
// result is stored even when it is -1 or the replacement, so the face is asked once for each
// character.
int CFont::FindGlyphIndex(char32_t c) const {
  const auto found = mGlyphIndex.find(c);
  if (found != mGlyphIndex.end()) return found->second;
  int index = -1;
  if (!mTrueType || c == U'\n' || c == U'\r') {
    index = -1;
  } else if (c == U'\t') {
    // A tab shares the glyph of the space and so advances by one space, not to a tab stop.
    index = GlyphIndex(U' ');
  } else if (c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF) && mTrueType->HasGlyph(c)) {
    text::SGlyphMetrics m;
    mTrueType->Metrics(c, m);
    SGlyph glyph;
    glyph.advance = m.advance;
    mGlyphs.push_back(glyph);
    mGlyphCodes.push_back(c);
    index = static_cast<int>(mGlyphs.size() - 1);
  } else if (c >= 0x20) {
    index = mReplacement;
  }
  mGlyphIndex.emplace(c, index);
  return index;
}

// Rasterises the glyph or its outline into the atlas and records where it landed and its offset
// from the pen. Each of the two is tried only once.
void CFont::MakeBitmap(SGlyph& glyph, char32_t c, bool outline) {
  bool& made = outline ? glyph.outlineMade : glyph.made;
  if (made) return;
  // Set before the work, so an empty bitmap, such as a space, or a full atlas is not tried again
  // at every draw.
  made = true;
  const text::CTrueTypeFont* face = outline ? mOutlineType.get() : mTrueType.get();
  text::SGlyphBitmap bitmap;
  if (!face || !face->Render(c, bitmap) || bitmap.width == 0 || bitmap.height == 0) return;
  SAtlasPlace place;
  if (!mAtlas->Add(bitmap.width, bitmap.height, bitmap.alpha.data(), bitmap.width, place)) {
    if (!mAtlasFullLogged)
      LOG_WARNING(L"Font %s: no room for more glyphs (U+%04X and later are not drawn).",
                  mFace.mFile.c_str(), static_cast<unsigned>(c));
    // Warned of once until OpenFaces makes a new atlas; otherwise each further new glyph would add
    // a log line.
    mAtlasFullLogged = true;
    return;
  }
  if (outline) {
    glyph.outlinePlace = place;
    glyph.outlineLeft = bitmap.left;
    glyph.outlineTop = bitmap.top;
  } else {
    glyph.place = place;
    glyph.left = bitmap.left;
    glyph.top = bitmap.top;
  }
}

int CFont::GetAdvancePixels(wchar_t c) const {
  const int g = GlyphIndex(static_cast<char32_t>(c));
  return g < 0 ? 0 : mGlyphs[static_cast<size_t>(g)].advance;
}

// Height of one line in drawn units: a 32 pixel face at raster scale 2 with mScaleY 1 gives 16.
float CFont::GetMaxHChar() const {
  if (!mTrueType) return 0.0f;
  return static_cast<float>(mTrueType->Height()) * mScaleY / static_cast<float>(mScaleRaster);
}

// Distance from one line top to the next. The raster scale cancels out of the line gap: gap 2,
// raster scale 4 and mScaleY 1.5 give 8 * 0.375 = 3. The interval is added unscaled.
float CFont::GetLineStep() const {
  const float ky = mScaleY / static_cast<float>(mScaleRaster);
  return GetMaxHChar() + static_cast<float>(mIntervalY) +
         static_cast<float>(mFace.mMetrik.mLineGap * mScaleRaster) * ky;
}

// Width of the characters [begin, end). Interval and kerning are added between glyphs only, not
// before the first or after the last, and characters without a glyph are passed over as if absent.
// Place must sum in the same way, or aligned lines would shift.
float CFont::LineWidth(std::wstring_view text, size_t begin, size_t end) const {
  const float kx = mScaleX / static_cast<float>(mScaleRaster);
  float width = 0.0f;
  int previous = -1;
  for (size_t i = begin; i < end; ++i) {
    const int g = GlyphIndex(static_cast<char32_t>(text[i]));
    if (g < 0) continue;
    if (previous >= 0) {
      width += static_cast<float>(mIntervalX) +
               static_cast<float>(KerningOf(previous, g)) * kx;
    }
    width += static_cast<float>(mGlyphs[static_cast<size_t>(g)].advance) * kx;
    previous = g;
  }
  return width;
}

// Splits the text at newlines and, when maxWidth is positive, wraps each paragraph at spaces.
// Lines are ranges into `text`, so they are only good for that same text. An empty text gives no
// lines.
void CFont::BreakLines(std::wstring_view text, float maxWidth,
                       std::vector<STextLine>& lines) const {
  lines.clear();
  if (text.empty() || !mTrueType) return;
  const float kx = mScaleX / static_cast<float>(mScaleRaster);
  size_t paragraph = 0;
  while (true) {
    size_t paragraphEnd = text.find(L'\n', paragraph);
    if (paragraphEnd == std::wstring_view::npos) paragraphEnd = text.size();
    // An empty paragraph still gives a line of width 0, so blank lines keep their height.
    if (maxWidth <= 0.0f || paragraph == paragraphEnd) {
      lines.push_back({paragraph, paragraphEnd, LineWidth(text, paragraph, paragraphEnd)});
    } else {
      size_t start = paragraph;
      while (start < paragraphEnd) {
        float width = 0.0f;
        int previous = -1;
        // With glyphs 10 wide, no interval or kerning and maxWidth 50, "aaa bbb" notes the space
        // at 3 and overflows at 5, where the width would be 60. The line becomes [0, 3) and the
        // next starts at 4.
        size_t lastSpace = std::wstring_view::npos;
        size_t i = start;
        for (; i < paragraphEnd; ++i) {
          const int g = GlyphIndex(static_cast<char32_t>(text[i]));
          if (g < 0) continue;
          float next = width + static_cast<float>(mGlyphs[static_cast<size_t>(g)].advance) * kx;
          if (previous >= 0)
            next += static_cast<float>(mIntervalX) +
                    static_cast<float>(KerningOf(previous, g)) * kx;
          // Spaces never push a line over; they are dropped at the break.
          if (previous >= 0 && next > maxWidth && !IsBreakSpace(text[i])) break;
          // A space at the very start of a line is not a break point, so `resume` always lies
          // beyond `start`.
          if (IsBreakSpace(text[i]) && i > start) lastSpace = i;
          width = next;
          previous = g;
        }
        if (i >= paragraphEnd) {
          lines.push_back({start, paragraphEnd, LineWidth(text, start, paragraphEnd)});
          break;
        }
        size_t end = i, resume = i;
        // Without a space to break at, a long word is cut before the character that did not fit.
        // The overflow test needs a previous glyph, so at least one is taken and the loop moves
        // on.
        if (lastSpace != std::wstring_view::npos) end = lastSpace, resume = lastSpace + 1;
        while (end > start && IsBreakSpace(text[end - 1])) --end;
        lines.push_back({start, end, LineWidth(text, start, end)});
        start = resume;
        while (start < paragraphEnd && IsBreakSpace(text[start])) ++start;
      }
    }
    // A newline at the very end leaves one more, empty paragraph: "a\n" gives two lines, the count
    // GetTextHeight also arrives at.
    if (paragraphEnd >= text.size()) break;
    paragraph = paragraphEnd + 1;
  }
}

// Width of the widest line, with newlines as the only breaks.
float CFont::GetTextWidth(std::wstring_view text) const {
  std::vector<STextLine> lines;
  BreakLines(text, 0.0f, lines);
  float width = 0.0f;
  for (const STextLine& line : lines) width = std::max(width, line.width);
  return width;
}

// Counts newlines without any wrapping, so a text drawn with kTextWrap can be taller. The last
// line adds its character height and not a full step: "a\nb" is one step plus one height.
float CFont::GetTextHeight(std::wstring_view text) const {
  const size_t count = text.empty() ? 0 : 1 + static_cast<size_t>(std::count(text.begin(), text.end(), L'\n'));
  if (count == 0) return 0.0f;
  return static_cast<float>(count - 1) * GetLineStep() + GetMaxHChar();
}

// Fills mLines, mPlaced and mLinePlaced for the Emit calls that follow, and makes missing bitmaps
// on the way. Pens are relative to the line start, because alignment needs the finished line
// width.
void CFont::Place(std::wstring_view text, float maxWidth, bool outline) {
  const float kx = mScaleX / static_cast<float>(mScaleRaster);
  mPlaced.clear();
  mLinePlaced.clear();
  // Without wrapping each line's walk gives its width too; a wrapped text is broken first.
  const bool wrap = maxWidth > 0.0f;
  if (wrap) {
    BreakLines(text, maxWidth, mLines);
  } else {
    mLines.clear();
    if (text.empty()) return;
    size_t begin = 0;
    while (true) {
      const size_t found = text.find(L'\n', begin);
      const size_t end = found == std::wstring_view::npos ? text.size() : found;
      mLines.push_back({begin, end, 0.0f});
      if (found == std::wstring_view::npos) break;
      begin = found + 1;
    }
  }
  for (STextLine& line : mLines) {
    mLinePlaced.push_back(mPlaced.size());
    float pen = 0.0f;
    int previous = -1;
    for (size_t i = line.begin; i < line.end; ++i) {
      const int g = GlyphIndex(static_cast<char32_t>(text[i]));
      if (g < 0) continue;
      // The reference stays good for the rest of the step: only GlyphIndex can grow mGlyphs, and
      // it has already run.
      SGlyph& glyph = mGlyphs[static_cast<size_t>(g)];
      const char32_t code = mGlyphCodes[static_cast<size_t>(g)];
      MakeBitmap(glyph, code, false);
      if (outline) MakeBitmap(glyph, code, true);
      if (previous >= 0) pen += static_cast<float>(mIntervalX) + static_cast<float>(KerningOf(previous, g)) * kx;
      mPlaced.push_back({g, pen});
      pen += static_cast<float>(glyph.advance) * kx;
      previous = g;
    }
    // The final pen is the width LineWidth would find; a wrapped line already has it from
    // BreakLines.
    if (!wrap) line.width = pen;
  }
  // One entry past the last line, so the glyphs of line l are always mLinePlaced[l] up to
  // mLinePlaced[l + 1].
  mLinePlaced.push_back(mPlaced.size());
}

// Appends the quads of the laid-out lines that lie on one atlas page, since a draw call takes a
// single texture. The walk is repeated for other pages, with the same positions each time.
void CFont::Emit(float top, const qvrmath::Rect2<float>& rect, unsigned align, unsigned pass, int page,
                 uint32_t colour, float dx, float dy) {
  const float kx = mScaleX / static_cast<float>(mScaleRaster);
  const float ky = mScaleY / static_cast<float>(mScaleRaster);
  const float left = std::min(rect.left, rect.right), right = std::max(rect.left, rect.right);
  const float texel = 1.0f / static_cast<float>(mAtlas->PageSize());
  const bool outline = pass == kTextPassEffect;
  const float ascent = static_cast<float>(mTrueType->Ascent()) * ky;
  float lineTop = top;
  for (size_t l = 0; l < mLines.size(); ++l) {
    const STextLine& line = mLines[l];
    float x = left;
    if (align & kTextCenterX) x = (left + right - line.width) * 0.5f;
    else if (align & kTextRight) x = right - line.width;
    const float baseline = lineTop + ascent + dy;
    x += dx;
    for (size_t k = mLinePlaced[l]; k < mLinePlaced[l + 1]; ++k) {
      const SGlyph& glyph = mGlyphs[static_cast<size_t>(mPlaced[k].glyph)];
      const SAtlasPlace& place = outline ? glyph.outlinePlace : glyph.place;
      if (place.page != page) continue;
      const float x0 = x + mPlaced[k].pen + static_cast<float>(outline ? glyph.outlineLeft : glyph.left) * kx;
      // The glyph's top is measured upwards from the baseline while y grows downwards: baseline
      // 40, top 12 and ky 0.5 put the upper edge at 34.
      const float y0 = baseline - static_cast<float>(outline ? glyph.outlineTop : glyph.top) * ky;
      const float x1 = x0 + static_cast<float>(place.width) * kx;
      const float y1 = y0 + static_cast<float>(place.height) * ky;
      const float u0 = static_cast<float>(place.x) * texel, v0 = static_cast<float>(place.y) * texel;
      const float u1 = static_cast<float>(place.x + place.width) * texel;
      const float v1 = static_cast<float>(place.y + place.height) * texel;
      mVertices.push_back({x0, y0, 0.0f, colour, u0, v0});
      mVertices.push_back({x1, y0, 0.0f, colour, u1, v0});
      mVertices.push_back({x1, y1, 0.0f, colour, u1, v1});
      mVertices.push_back({x0, y1, 0.0f, colour, u0, v1});
    }
    lineTop += GetLineStep();
  }
}

// True when the cached quads are what a fresh layout would give. All inputs are compared exactly,
// and anything new that affects the layout or the draw must be added here and in KeepInCache. The
// generation covers the glyph places and the atlas textures the cache points to.
bool CFont::CacheHolds(const STextCache& c, std::wstring_view text, const qvrmath::Rect2<float>& rect, float alpha,
                       unsigned align, uint32_t colour, unsigned passes) const {
  return c.generation == mGeneration && c.alpha == alpha && c.align == align && c.colour == colour &&
         c.passes == passes && c.rect.left == rect.left && c.rect.top == rect.top && c.rect.right == rect.right &&
         c.rect.bottom == rect.bottom && c.scaleX == mScaleX && c.scaleY == mScaleY && c.intervalX == mIntervalX &&
         c.intervalY == mIntervalY && c.settings[0] == mRenderId && c.settings[1] == mShadowId &&
         c.settings[2] == mEffectId && c.text == text;
}

// Records the inputs and empties the output; Draw2DText2D adds the draws as it issues them.
void CFont::KeepInCache(STextCache& c, std::wstring_view text, const qvrmath::Rect2<float>& rect, float alpha,
                        unsigned align, uint32_t colour, unsigned passes) const {
  c.generation = mGeneration;
  c.text.assign(text);
  c.rect = rect;
  c.alpha = alpha;
  c.align = align;
  c.colour = colour;
  c.passes = passes;
  c.scaleX = mScaleX, c.scaleY = mScaleY;
  c.intervalX = mIntervalX, c.intervalY = mIntervalY;
  c.settings[0] = mRenderId, c.settings[1] = mShadowId, c.settings[2] = mEffectId;
  c.draws.clear();
  c.vertices.clear();
}

// Draws part of a text into a rectangle, replaying the cached quads when nothing has changed.
// Negative only when the font is not created; an empty text succeeds and draws nothing.
long CFont::Draw2DText2D(const qvrmath::Rect2<float>& rect, float alpha, std::wstring_view text,
                         int start, int length, unsigned align, uint32_t colour, unsigned passes,
                         STextCache* cache) {
  if (!mCreated || !mTrueType) return -1;
  // `from` is clamped first, so the subtraction below cannot wrap. Of 10 characters, start 7 and
  // length 5 leave 3; a negative length means up to the end.
  const size_t from = start < 0 ? 0 : std::min(static_cast<size_t>(start), text.size());
  const size_t count = length < 0 ? text.size() - from
                                  : std::min(static_cast<size_t>(length), text.size() - from);
  text = text.substr(from, count);
  if (cache && mDevice && CacheHolds(*cache, text, rect, alpha, align, colour, passes)) {
    for (const STextCache::SDraw& d : cache->draws)
      mDevice->DrawQuads(d.texture, d.setting, cache->vertices.data() + d.first, d.count);
    return 0;
  }
  if (cache) KeepInCache(*cache, text, rect, alpha, align, colour, passes);
  const float width = std::fabs(rect.right - rect.left);
  const bool effect = (passes & kTextPassEffect) && mOutlineType;
  // A wrapped text gets a width of at least 1, because Place takes 0 to mean no wrapping.
  Place(text, (align & kTextWrap) ? std::max(width, 1.0f) : 0.0f, effect);
  if (mLines.empty()) return 0;
  // Place may just have added bitmaps, which have to be in the textures before the quads are
  // drawn.
  mAtlas->Upload();
  if (!mDevice) return 0;

  const float top = std::min(rect.top, rect.bottom), bottom = std::max(rect.top, rect.bottom);
  // Three lines with step 20 and character height 16 make 56; centred between 0 and 100 the block
  // starts at 22. mLines is not empty here, so the subtraction cannot wrap.
  const float blockHeight = static_cast<float>(mLines.size() - 1) * GetLineStep() + GetMaxHChar();
  float y = top;
  if (align & kTextCenterY) y = (top + bottom - blockHeight) * 0.5f;
  else if (align & kTextBottom) y = bottom - blockHeight;

  const float kx = mScaleX / static_cast<float>(mScaleRaster);
  const float ky = mScaleY / static_cast<float>(mScaleRaster);
  // Shadow and outline fade with the text: alpha 0.5 and a colour alpha of 128 give about 0.25,
  // which then scales the alpha of their own colours.
  const float textAlpha = std::clamp(alpha, 0.0f, 1.0f) * static_cast<float>(colour >> 24) / 255.0f;
  // Shadow, outline, then the text itself, so that the later passes are drawn over the earlier
  // ones.
  for (const unsigned pass : {kTextPassShadow, kTextPassEffect, kTextPassNormal}) {
    if (!(passes & pass) || (pass == kTextPassEffect && !effect)) continue;
    uint32_t passColour = WithAlpha(colour, alpha);
    int setting = mRenderId;
    float dx = 0.0f, dy = 0.0f;
    if (pass == kTextPassShadow) {
      passColour = WithAlpha(mFace.mEffect.mShadowColour, textAlpha);
      setting = mShadowId;
      dx = static_cast<float>(mFace.mEffect.mShadowX * mScaleRaster) * kx;
      dy = static_cast<float>(mFace.mEffect.mShadowY * mScaleRaster) * ky;
    } else if (pass == kTextPassEffect) {
      passColour = WithAlpha(mFace.mEffect.mOutlineColour, textAlpha);
      setting = mEffectId;
    }
    for (int page = 0; page < mAtlas->PageCount(); ++page) {
      const CTexture* texture = mAtlas->PageTexture(page);
      if (!texture) continue;
      mVertices.clear();
      Emit(y, rect, align, pass, page, passColour, dx, dy);
      if (mVertices.empty()) continue;
      mDevice->DrawQuads(texture, setting, mVertices.data(), mVertices.size());
      if (cache) {
        // Stores an offset and not a pointer, since the vertex vector may move as later pages and
        // passes are appended.
        cache->draws.push_back({texture, setting, cache->vertices.size(), mVertices.size()});
        cache->vertices.insert(cache->vertices.end(), mVertices.begin(), mVertices.end());
      }
    }
  }
  return 0;
}

// Draws at a point, as a rectangle of no size. Wrapping is masked out because it would break the
// text to a width of 1.
long CFont::Draw2DText(float x, float y, float alpha, std::wstring_view text, unsigned align,
                       uint32_t colour, unsigned passes) {
  return Draw2DText2D(qvrmath::Rect2<float>(x, y, x, y), alpha, text, 0, -1,
                      align & ~static_cast<unsigned>(kTextWrap), colour, passes);
}

// Picks one of the font resources sharing a name and creates the font from it. The request is
// stored in the font before anything can fail and outlasts a failure, as Release does not clear
// those fields.
long CreateFontFromResources(const CFontResources& resources, CRenderSystem* renderSystem,
                             CFont* font, const wchar_t* name, int height, int bold, int dynamic,
                             int resource, uint32_t maxChar, unsigned long flags) {
  if (!font) return -1;
  font->Release();
  font->mName = name ? name : L"";
  font->mHeight = height;
  font->mBold = bold;
  font->mDynamic = dynamic;
  font->mResource = resource;
  font->mMaxChar = maxChar;
  if (font->mName.empty()) {
    LOG_ERROR(L"Create font: no font name.");
    return -1;
  }
  const std::vector<const SFontResource*> found = resources.Find(font->mName);
  if (found.empty()) {
    LOG_ERROR(L"Create font %s: no font resource of that name for language %s.",
              font->mName.c_str(), resources.GetLanguage().c_str());
    return -1;
  }
  const qvrfile::CFileSystem* files = resources.GetFileSystem();
  // Each candidate's metrics tell which face is the bold one.
  std::vector<SFontMetrik> metriks(found.size());
  // The metrics of all candidates are read even when `resource` names one, so a single unreadable
  // file fails the whole call.
  for (size_t i = 0; i < found.size(); ++i) {
    std::string bytes;
    if (!ReadFontResourceFile(files, found[i]->mFileMetrik, kMaxMetrikBytes, bytes)) {
      LOG_ERROR(L"Create font %s: no font metrics file %s.", font->mName.c_str(),
                found[i]->mFileMetrik.c_str());
      return -1;
    }
    if (!ReadFontMetrik(bytes, found[i]->mFileMetrik.c_str(), metriks[i])) return -1;
  }
  const bool wantBold = bold >= 600;
  size_t chosen = 0;
  // A positive number picks a sub-font directly. Zero or less picks the first whose boldness
  // matches the wanted weight, or the first of all if none does.
  if (resource > 0) {
    if (static_cast<size_t>(resource) < found.size()) {
      chosen = static_cast<size_t>(resource);
    } else {
      LOG_WARNING(L"Create font %s: no sub-font %i; the first is used.", font->mName.c_str(),
                  resource);
    }
  } else {
    for (size_t i = 0; i < found.size(); ++i) {
      if (metriks[i].mBold == wantBold) {
        chosen = i;
        break;
      }
    }
  }
  const SFontResource& res = *found[chosen];
  SFontFace face;
  face.mFile = res.mFileFont;
  face.mMetrik = metriks[chosen];
  // Bold is imitated only when it was asked for and the chosen face does not have it.
  face.mSyntheticBold = wantBold && !face.mMetrik.mBold;
  if (!res.mFileEffect.empty()) {
    std::string bytes;
    if (!ReadFontResourceFile(files, res.mFileEffect, kMaxMetrikBytes, bytes)) {
      LOG_ERROR(L"Create font %s: no font effect file %s.", font->mName.c_str(),
                res.mFileEffect.c_str());
      return -1;
    }
    if (!ReadFontEffect(bytes, res.mFileEffect.c_str(), face.mEffect)) return -1;
  }
  face.mBytes = resources.FaceBytes(res.mFileFont, text::CTrueTypeFont::kMaxFontBytes);
  if (!face.mBytes) {
    LOG_ERROR(L"Create font %s: no font file %s.", font->mName.c_str(), res.mFileFont.c_str());
    return -1;
  }
  // The sign of the height is dropped; 0 falls back to the height in the metrics and then to the
  // default.
  int pixels = std::abs(height);
  if (pixels == 0) pixels = face.mMetrik.mHeight;
  if (pixels == 0) {
    LOG_WARNING(L"Create font %s: no height given; %i pixels.", font->mName.c_str(),
                kDefaultPixelHeight);
    pixels = kDefaultPixelHeight;
  }
  if (pixels > text::CTrueTypeFont::kMaxPixelHeight) {
    LOG_WARNING(L"Create font %s: height %i cut to %i.", font->mName.c_str(), pixels,
                text::CTrueTypeFont::kMaxPixelHeight);
    pixels = text::CTrueTypeFont::kMaxPixelHeight;
  }
  std::string error;
  // `face` is moved from here, so the message below takes the file name from `res`.
  if (font->Create(MakeRenderFontDevice(renderSystem), std::move(face), pixels, dynamic != 0,
                   maxChar, error) < 0) {
    LOG_ERROR(L"Create font %s: bad font file %s (%S).", font->mName.c_str(), res.mFileFont.c_str(),
              error.c_str());
    return -1;
  }
  return 0;
}

}  // namespace qvrcore

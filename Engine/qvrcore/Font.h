#pragma once
#include <array>
#include <climits>
#include <cstdint>
// A font made by the render system from a registered font resource: a TrueType face at a
// pixel size, its glyphs packed into an atlas as they are first drawn, measured and drawn
// in the 2D interface space (x right, y down). Sizes in interface units are the face's
// pixels times ScaleX (ScaleY) divided by ScaleRaster; IntervalX units stand between
// neighbouring characters of a line and IntervalY units between lines.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "qvrcore/FontAtlas.h"
#include "qvrcore/FontResources.h"
#include "qvrmath/Rect2.h"

namespace text { class CTrueTypeFont; }
namespace qvrfile { class CFileSystem; }

namespace qvrcore {

// Placement of a text in its rectangle (bits): horizontal left (0), right or centred;
// vertical top (0), centred or bottom; kTextWrap breaks lines at the rectangle's width.
enum : unsigned {
  kTextLeft = 0,
  kTextRight = 1,
  kTextCenterX = 2,
  kTextCenterY = 4,
  kTextBottom = 8,
  kTextWrap = 16,
};
// Passes a draw makes (bits), drawn shadow first, then effect, then the text: the text
// with the normal render setting, the text moved by the shadow offset in the shadow colour
// with the shadow setting, the outline of the effect file with the effect setting.
enum : unsigned {
  kTextPassNormal = 1,
  kTextPassShadow = 2,
  kTextPassEffect = 4,
};

// One laid-out line: characters [begin, end) of the text and its width in units.
struct STextLine {
  size_t begin = 0, end = 0;
  float width = 0;
};

// What a caller that draws the same text every frame (a control) keeps so that the font
// hands the quads it made last time to the device again instead of laying the text out
// anew: the draw's inputs and its quads. Any change of an input, or of the font's glyphs
// (a new face or raster scale), lays the text out afresh.
struct STextCache {
  uint64_t generation = 0;  // the font's glyph generation; 0: nothing kept
  std::wstring text;
  qvrmath::Rect2<float> rect;
  float alpha = 0.0f;
  unsigned align = 0, passes = 0;
  uint32_t colour = 0;
  float scaleX = 0.0f, scaleY = 0.0f;
  int intervalX = 0, intervalY = 0;
  int settings[3] = {0, 0, 0};
  struct SDraw {
    const CTexture* texture;
    int setting;
    size_t first, count;
  };
  std::vector<SDraw> draws;
  std::vector<SVertexXYZDiffuseTex1> vertices;
};

// What a font is made from: the face's bytes, its metrics and effect files.
struct SFontFace {
  std::shared_ptr<const std::string> mBytes;
  std::wstring mFile;  // for log entries
  SFontMetrik mMetrik;
  SFontEffect mEffect;
  bool mSyntheticBold = false;  // bold asked for and the face is not bold itself
};

class CFont {
 public:
  CFont();
  ~CFont();
  CFont(const CFont&) = delete;
  CFont& operator=(const CFont&) = delete;

  void SetRenderSetingIDs(int normal, int shadow, int effect) {
    mRenderId = normal, mShadowId = shadow, mEffectId = effect;
    ++mSettingsGeneration;
  }
  void SetScale(float x, float y) { mScaleX = x, mScaleY = y, ++mSettingsGeneration; }
  void SetInterval(int x, int y) { mIntervalX = x, mIntervalY = y, ++mSettingsGeneration; }
  // Change when the glyphs are made again, and when the settings above change: a text's
  // quads drawn before are then not what a draw would make (a recorded panel).
  uint64_t GlyphGeneration() const { return mGeneration; }
  uint64_t SettingsGeneration() const { return mSettingsGeneration; }
  // Rasterises at this many times the pixel height (1 and more); the glyphs are made again.
  void SetScaleRaster(int scale);

  // Opens the face at pixelHeight pixels. The device may be null (measuring only).
  // Every glyph is made on its first use, whatever `dynamic` says (kept in mDynamic as
  // asked). maxChar characters are drawn without growing the vertex buffer. Negative on
  // failure, with the reason in error; the font is then empty.
  long Create(std::unique_ptr<IFontDevice> device, SFontFace face, int pixelHeight, bool dynamic,
              uint32_t maxChar, std::string& error);
  // Forgets the face and its glyphs; the description fields stay.
  void Release();
  bool IsCreated() const { return mCreated; }

  // The height of one line of text: the face's ascent plus descent, in units.
  float GetMaxHChar() const;
  // Distance between the tops of two lines.
  float GetLineStep() const;
  // Width of the widest line; height of all lines (one line at least for a non-empty text).
  float GetTextWidth(std::wstring_view text) const;
  float GetTextHeight(std::wstring_view text) const;
  // Breaks at each '\n' (a "\r\n" counts once) and, when maxWidth > 0, before a word that
  // would pass maxWidth; a word wider than maxWidth on its own is broken between letters.
  // The spaces at a wrap are left out of both lines. lines is cleared first.
  void BreakLines(std::wstring_view text, float maxWidth, std::vector<STextLine>& lines) const;

  // Draws characters [start, start + length) of text (length -1: to the end) placed in
  // rect by align, in colour (ARGB) with its alpha times alpha. Negative when the font
  // was not created. With a cache the same draw as last time reuses its quads.
  long Draw2DText2D(const qvrmath::Rect2<float>& rect, float alpha, std::wstring_view text,
                    int start = 0, int length = -1, unsigned align = kTextLeft,
                    uint32_t colour = 0xFFFFFFFFu, unsigned passes = kTextPassNormal,
                    STextCache* cache = nullptr);
  // The same with the block's top at y; x is its left edge, centre or right edge by align.
  long Draw2DText(float x, float y, float alpha, std::wstring_view text,
                  unsigned align = kTextLeft, uint32_t colour = 0xFFFFFFFFu,
                  unsigned passes = kTextPassNormal);

  const CFontAtlas* GetAtlas() const { return mAtlas.get(); }
  size_t GetGlyphCount() const { return mGlyphs.size(); }
  int GetPixelHeight() const { return mPixelHeight; }
  // The advance of one character in face pixels, after replacement (0 without a glyph).
  int GetAdvancePixels(wchar_t c) const;

  // The description the font was asked for (CRenderSystem::CreateFontW).
  std::wstring mName;
  int mHeight = 0;
  int mBold = 0;
  int mDynamic = 0;
  int mResource = 0;
  uint32_t mMaxChar = 0;
  int mRenderId = -1, mShadowId = -1, mEffectId = -1;
  float mScaleX = 1.0f, mScaleY = 1.0f;
  int mIntervalX = 1, mIntervalY = 1;
  int mScaleRaster = 1;
  bool mCreated = false;

 private:
  struct SGlyph {
    int advance = 0;  // pixels
    bool made = false, outlineMade = false;
    int left = 0, top = 0;  // bitmap corner from the pen, y up
    SAtlasPlace place;
    int outlineLeft = 0, outlineTop = 0;
    SAtlasPlace outlinePlace;
  };
  long OpenFaces(std::string& error);
  // Index of the glyph drawn for c (its replacement when the face lacks it); -1 for none.
  int GlyphIndex(char32_t c) const;
  int FindGlyphIndex(char32_t c) const;
  // The kerning between two glyphs (indices), asked of the face once per pair.
  int KerningOf(int previous, int glyph) const;
  void ForgetGlyphs();
  void MakeBitmap(SGlyph& glyph, char32_t c, bool outline);
  float LineWidth(std::wstring_view text, size_t begin, size_t end) const;
  // Lays the text out once for every pass and page: the lines (mLines) and each drawn
  // glyph with its pen position from its line's start (mPlaced, the lines' glyphs in
  // order), its bitmaps made.
  void Place(std::wstring_view text, float maxWidth, bool outline);
  void Emit(float top, const qvrmath::Rect2<float>& rect, unsigned align, unsigned pass, int page,
            uint32_t colour, float dx, float dy);
  bool CacheHolds(const STextCache& cache, std::wstring_view text, const qvrmath::Rect2<float>& rect, float alpha,
                  unsigned align, uint32_t colour, unsigned passes) const;
  void KeepInCache(STextCache& cache, std::wstring_view text, const qvrmath::Rect2<float>& rect, float alpha,
                   unsigned align, uint32_t colour, unsigned passes) const;

  std::unique_ptr<IFontDevice> mDevice;
  SFontFace mFace;
  int mPixelHeight = 0;  // at ScaleRaster 1
  std::unique_ptr<text::CTrueTypeFont> mTrueType;
  std::unique_ptr<text::CTrueTypeFont> mOutlineType;  // with the effect's outline
  std::unique_ptr<CFontAtlas> mAtlas;
  mutable std::unordered_map<char32_t, int> mGlyphIndex;
  // The same for the first 128 codes, without a lookup (kUnknownGlyph: not asked yet).
  static constexpr int kUnknownGlyph = -2;
  mutable std::array<int, 128> mAsciiIndex = MakeUnknownIndex();
  static constexpr std::array<int, 128> MakeUnknownIndex() {
    std::array<int, 128> a{};
    a.fill(kUnknownGlyph);
    return a;
  }
  mutable std::unordered_map<uint64_t, int> mKerning;  // (previous << 32 | glyph) -> pixels
  // The same for pairs of the first kDenseGlyphs glyphs, by previous * kDenseGlyphs + glyph
  // (kUnknownKerning: not asked yet); made on the first pair.
  static constexpr int kDenseGlyphs = 128;
  static constexpr int16_t kUnknownKerning = INT16_MIN;
  mutable std::vector<int16_t> mDenseKerning;
  mutable std::vector<SGlyph> mGlyphs;
  mutable std::vector<char32_t> mGlyphCodes;  // the code each glyph was made from
  int mReplacement = -1;
  uint64_t mGeneration = 0;  // a new value each time the glyphs are forgotten (unique across fonts)
  uint64_t mSettingsGeneration = 0;
  bool mAtlasFullLogged = false;
  std::vector<STextLine> mLines;
  struct SPlaced {
    int glyph;
    float pen;
  };
  std::vector<SPlaced> mPlaced;
  std::vector<size_t> mLinePlaced;  // each line's first entry of mPlaced, and the end
  std::vector<SVertexXYZDiffuseTex1> mVertices;
};

// What CRenderSystem::CreateFontW does: fills the description, finds the resources the
// name stands for in the current language, reads the font, metrics and effect files
// through the resources' file system and creates the font drawing through renderSystem.
// Negative with a log entry when nothing is registered under the name or a file is
// missing or bad. Bold from 600 up (Windows' weights) asks for a bold face: the family's
// sub-font whose metrics say Bold, else the face made bold. A non-zero resource picks a
// family's sub-font by its place (0 the first).
long CreateFontFromResources(const CFontResources& resources, CRenderSystem* renderSystem,
                             CFont* font, const wchar_t* name, int height, int bold, int dynamic,
                             int resource, uint32_t maxChar, unsigned long flags);

}  // namespace qvrcore

// Fonts: measurement, line breaks, drawing through the device, glyph fallback.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Text/TrueType.h"
#include "Text/WideText.h"
#include "text/FontTestSupport.h"

namespace {

using fonttest::CRecordingDevice;

class FontTest : public ::testing::Test {
 protected:
  // A DejaVu Sans font at 20 pixels; the effect gives a 2-pixel outline when asked for.
  void Make(bool outline = false, bool dynamic = true) {
    auto device = std::make_unique<CRecordingDevice>();
    // The font takes ownership of the device below, so the raw pointer has to be taken before the
    // move. A second Make in the same test points mDevice at a fresh recorder with empty lists and
    // zero counts.
    mDevice = device.get();
    qvrcore::SFontFace face;
    face.mBytes = fonttest::ReadBytes(fonttest::SampleFile(fonttest::kSans));
    face.mFile = L"DejaVuSans.ttf";
    face.mEffect.mOutline = outline ? 2 : 0;
    std::string error;
    ASSERT_EQ(mFont.Create(std::move(device), face, 20, dynamic, 100, error), 0) << error;
    // Three different IDs let a recorded draw be traced to its pass: the tests expect 7 for the
    // text, 8 for the shadow and 9 for the outline.
    mFont.SetRenderSetingIDs(7, 8, 9);
    std::string ignored;
    ASSERT_TRUE(mFace.Open(face.mBytes, 20, false, 0, ignored));
  }

  // Sum of advances and kerning (scaled) plus IntervalX between neighbours.
  float Expected(std::wstring_view line, float kx, int interval) {
    // The interval is added unscaled, and not before the first character. With advances 10 and 12,
    // kerning -2, kx 1.5 and interval 3, the result is 15 + 18 + 3 - 3 = 33.
    float width = 0;
    for (size_t i = 0; i < line.size(); ++i) {
      width += static_cast<float>(mFont.GetAdvancePixels(line[i])) * kx;
      if (i > 0) width += interval + static_cast<float>(mFace.Kerning(line[i - 1], line[i])) * kx;
    }
    return width;
  }

  qvrcore::CFont mFont;
  // Not owned: it points at the device handed to mFont, and is null until Make runs.
  CRecordingDevice* mDevice = nullptr;
  text::CTrueTypeFont mFace;  // the same face, for kerning
};

TEST_F(FontTest, WidthIsAdvancesPlusSpacing) {
  Make();
  for (const wchar_t* s : {L"AVATAR Wave", L"Привет", L"Grüße", L"x"}) {
    SCOPED_TRACE(testing::PrintToString(text::WideToUtf8(s)));
    mFont.SetScale(1.0f, 1.0f);
    mFont.SetInterval(1, 1);
    EXPECT_FLOAT_EQ(mFont.GetTextWidth(s), Expected(s, 1.0f, 1));
    // Horizontal and vertical values differ here, so a width computed with the wrong axis would
    // miss the expected value.
    mFont.SetScale(1.5f, 2.0f);
    mFont.SetInterval(3, 0);
    EXPECT_FLOAT_EQ(mFont.GetTextWidth(s), Expected(s, 1.5f, 3));
  }
  EXPECT_GT(mFont.GetAdvancePixels(L'П'), 0);
  EXPECT_GT(mFont.GetAdvancePixels(L'ü'), 0);
  EXPECT_EQ(mFont.GetTextWidth(L""), 0.0f);
  EXPECT_EQ(mFont.GetTextHeight(L""), 0.0f);
}

// The measures are taken before the raster scale changes and compared after it: glyphs rasterised
// at another size must still report in the font's own units. The width gets the larger tolerance
// because rounding adds up over five letters, while the line height is a single value.
TEST_F(FontTest, ScaleRasterKeepsTheSizeInUnits) {
  Make();
  const float width = mFont.GetTextWidth(L"Grüße");
  const float height = mFont.GetMaxHChar();
  EXPECT_EQ(height, static_cast<float>(mFace.Height()));
  mFont.SetScaleRaster(2);
  EXPECT_EQ(mFont.GetPixelHeight(), 20);
  EXPECT_NEAR(mFont.GetTextWidth(L"Grüße"), width, 3.0f);  // hinting differs a little
  EXPECT_NEAR(mFont.GetMaxHChar(), height, 1.0f);
}

TEST_F(FontTest, LineBreaks) {
  Make();
  mFont.SetInterval(1, 4);
  const float line = mFont.GetMaxHChar();
  EXPECT_FLOAT_EQ(mFont.GetTextHeight(L"one"), line);
  // The vertical interval goes between lines only: three lines have two gaps, so 2 * 4 = 8 units
  // are added.
  EXPECT_FLOAT_EQ(mFont.GetTextHeight(L"one\ntwo\nthree"), 3 * line + 2 * 4);
  EXPECT_FLOAT_EQ(mFont.GetTextWidth(L"one\nlonger line\r\ntwo"), mFont.GetTextWidth(L"longer line"));

  std::vector<qvrcore::STextLine> lines;
  mFont.BreakLines(L"a\r\n\nb", 0, lines);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].begin, lines[1].end);  // the empty line between
  EXPECT_FLOAT_EQ(lines[0].width, mFont.GetTextWidth(L"a"));  // '\r' takes no room

  // Wrapping: at spaces, every line within the width, nothing lost but the break spaces.
  const std::wstring text = L"The moor keeps its secrets under grey heather and old stones";
  // The limit is the exact width of the first four words. A line that just equals the limit must
  // still fit, and the next word must move to the second line.
  const float max = mFont.GetTextWidth(L"The moor keeps its");
  mFont.BreakLines(text, max, lines);
  ASSERT_GT(lines.size(), 2u);
  std::wstring joined;
  for (const auto& l : lines) {
    EXPECT_LE(l.width, max);
    EXPECT_NE(text[l.begin], L' ');
    EXPECT_NE(text[l.end - 1], L' ');
    // begin and end are offsets into the whole text, end exclusive. Each break drops one space, so
    // joining the pieces with single spaces must give the source back; a lost or repeated
    // character would show.
    joined += (joined.empty() ? L"" : L" ") + text.substr(l.begin, l.end - l.begin);
  }
  EXPECT_EQ(joined, text);
  EXPECT_EQ(text.substr(lines[0].begin, lines[0].end), L"The moor keeps its");

  // A word longer than the width is cut between letters; each piece holds one letter at least.
  mFont.BreakLines(L"Unterwasserwelt", mFont.GetTextWidth(L"Unt"), lines);
  // Fifteen letters at about three a line make roughly five pieces; the bound of four leaves room
  // for narrow letters.
  ASSERT_GE(lines.size(), 4u);
  for (const auto& l : lines) EXPECT_GT(l.end, l.begin);
  mFont.BreakLines(L"W", 1.0f, lines);
  // The letter is wider than the limit of one unit and still gets its line, since a piece without
  // a letter would make no progress through the text.
  ASSERT_EQ(lines.size(), 1u);
}

TEST_F(FontTest, MissingGlyphsUseTheReplacement) {
  Make();
  // Counted before the first lookup and compared at the end, so the replacement glyph must already
  // be in the count once the font is created, and lookups of missing characters must add no entry
  // of their own.
  const size_t before = mFont.GetGlyphCount();
  const int replacement = mFont.GetAdvancePixels(0xFFFD);
  ASSERT_GT(replacement, 0);
  EXPECT_EQ(mFont.GetAdvancePixels(L'中'), replacement);
  EXPECT_EQ(mFont.GetAdvancePixels(L'文'), replacement);
  EXPECT_EQ(mFont.GetAdvancePixels(0xD800), replacement);  // a lone surrogate
  // One past 0x10FFFF, the last Unicode code point.
  EXPECT_EQ(mFont.GetAdvancePixels(0x110000), replacement);
  EXPECT_EQ(mFont.GetGlyphCount(), before);  // one replacement glyph for all of them
  EXPECT_EQ(mFont.GetAdvancePixels(L'\x01'), 0);  // control characters take no room
}

TEST_F(FontTest, DrawsQuadsInItsRectangle) {
  Make();
  mFont.SetInterval(0, 0);
  const qvrmath::Rect2<float> rect(100, 50, 300, 150);
  ASSERT_EQ(mFont.Draw2DText2D(rect, 0.5f, L"Hi Ж", 0, -1, qvrcore::kTextLeft, 0xFF204080u), 0);
  ASSERT_EQ(mDevice->mDraws.size(), 1u);
  const fonttest::SDraw& d = mDevice->mDraws[0];
  EXPECT_EQ(d.setting, 7);
  ASSERT_EQ(d.vertices.size(), 3u * 4u);  // the space has no quad
  // Opacity changes the alpha alone: 255 * 0.5 = 127.5, rounded up to 128, which is 0x80. The
  // other three colour bytes stay as passed.
  EXPECT_EQ(d.vertices[0].colour, 0x80204080u);
  text::SGlyphMetrics h;
  ASSERT_TRUE(mFace.Metrics(L'H', h));
  // The quad starts at the pen position plus the glyph's left bearing. Vertically the baseline
  // lies Ascent below the top of the line, and as y grows downwards, the glyph's height above the
  // baseline, maxY, is subtracted.
  EXPECT_FLOAT_EQ(d.vertices[0].x, 100.0f + h.minX);
  EXPECT_FLOAT_EQ(d.vertices[0].y, 50.0f + mFace.Ascent() - h.maxY);
  for (size_t q = 0; q < d.vertices.size(); q += 4) {
    const auto* v = &d.vertices[q];
    EXPECT_EQ(v[0].y, v[1].y);  // TL, TR, BR, BL
    EXPECT_EQ(v[1].x, v[2].x);
    EXPECT_EQ(v[2].y, v[3].y);
    EXPECT_EQ(v[3].x, v[0].x);
    EXPECT_LT(v[0].x, v[1].x);
    EXPECT_LT(v[0].y, v[3].y);
    for (int i = 0; i < 4; ++i) {
      EXPECT_GE(v[i].u, 0.0f);
      EXPECT_LE(v[i].u, 1.0f);
      EXPECT_GE(v[i].v, 0.0f);
      EXPECT_LE(v[i].v, 1.0f);
    }
  }

  // Centred both ways, and a part of the text.
  struct SCase {
    unsigned align;
    float left, top;
  } cases[] = {
      {qvrcore::kTextCenterX | qvrcore::kTextCenterY, 0, 0},
      {qvrcore::kTextRight | qvrcore::kTextBottom, 0, 0},
  };
  const float w = mFont.GetTextWidth(L"Hi"), hgt = mFont.GetMaxHChar();
  // The rectangle is 200 wide and 100 high, and half the spare room goes before the text. A text
  // 30 wide would start at 100 + 85 = 185 when centred and at 300 - 30 = 270 when aligned right.
  cases[0].left = 100 + (200 - w) / 2, cases[0].top = 50 + (100 - hgt) / 2;
  cases[1].left = 300 - w, cases[1].top = 150 - hgt;
  for (const SCase& c : cases) {
    mDevice->mDraws.clear();
    // Start 1 and count 2 select "Hi", giving two quads. Alignment has to use the width of this
    // part and not of the whole string, or the left edge would be off.
    ASSERT_EQ(mFont.Draw2DText2D(rect, 1.0f, L"xHi Ж", 1, 2, c.align), 0);
    ASSERT_EQ(mDevice->mDraws.size(), 1u);
    ASSERT_EQ(mDevice->mDraws[0].vertices.size(), 8u);
    EXPECT_FLOAT_EQ(mDevice->mDraws[0].vertices[0].x, c.left + h.minX);
    EXPECT_FLOAT_EQ(mDevice->mDraws[0].vertices[0].y, c.top + mFace.Ascent() - h.maxY);
  }
  // Out-of-range parts draw what exists.
  mDevice->mDraws.clear();
  // A start past the end draws nothing and still succeeds. A start of -4 counts as 0, so the next
  // call draws one letter; the single recorded draw with four vertices belongs to that call.
  EXPECT_EQ(mFont.Draw2DText2D(rect, 1.0f, L"Hi", 5, 3), 0);
  EXPECT_EQ(mFont.Draw2DText2D(rect, 1.0f, L"Hi", -4, 1), 0);
  ASSERT_EQ(mDevice->mDraws.size(), 1u);
  EXPECT_EQ(mDevice->mDraws[0].vertices.size(), 4u);

  qvrcore::CFont empty;
  EXPECT_LT(empty.Draw2DText2D(rect, 1.0f, L"Hi"), 0);
}

TEST_F(FontTest, PassesDrawShadowEffectThenText) {
  Make(true);
  ASSERT_EQ(mFont.Draw2DText(10, 10, 1.0f, L"Ab", qvrcore::kTextLeft, 0xFFFFFFFFu,
                             qvrcore::kTextPassNormal | qvrcore::kTextPassShadow |
                                 qvrcore::kTextPassEffect),
            0);
  // The order matters because later draws cover earlier ones: the shadow goes first, then the
  // outline, and the text ends on top, whatever the order of the flags in the call.
  ASSERT_EQ(mDevice->mDraws.size(), 3u);
  EXPECT_EQ(mDevice->mDraws[0].setting, 8);
  EXPECT_EQ(mDevice->mDraws[1].setting, 9);
  EXPECT_EQ(mDevice->mDraws[2].setting, 7);
  const auto& shadow = mDevice->mDraws[0].vertices;
  const auto& outline = mDevice->mDraws[1].vertices;
  const auto& normal = mDevice->mDraws[2].vertices;
  // Make sets only the outline, so the shadow uses the effect's default values: black at half
  // opacity, shifted 2 units right and 2 down.
  EXPECT_EQ(shadow[0].colour, 0x80000000u);
  EXPECT_FLOAT_EQ(shadow[0].x, normal[0].x + 2);
  EXPECT_FLOAT_EQ(shadow[0].y, normal[0].y + 2);
  // The outline surrounds the glyph by its width.
  EXPECT_NEAR(outline[0].x, normal[0].x - 2, 1.0f);
  // Vertex 0 is the top left corner and vertex 2 the bottom right, so these two corners show the
  // growth on all four sides.
  EXPECT_NEAR(outline[2].x, normal[2].x + 2, 1.0f);
  EXPECT_NEAR(outline[0].y, normal[0].y - 2, 1.0f);
  EXPECT_NEAR(outline[2].y, normal[2].y + 2, 1.0f);

  // Without an outline the effect pass draws nothing.
  Make(false);
  ASSERT_EQ(mFont.Draw2DText(10, 10, 1.0f, L"Ab", 0, 0xFFFFFFFFu, 5), 0);
  ASSERT_EQ(mDevice->mDraws.size(), 1u);
  EXPECT_EQ(mDevice->mDraws[0].setting, 7);
}

// Follows a font from creation through measuring to its first draw. Measuring needs metrics alone,
// so atlas pages and device writes may appear only with the draw, whether the font is dynamic or
// not.
TEST_F(FontTest, GlyphsAreMadeOnFirstUse) {
  for (const bool dynamic : {true, false}) {
    SCOPED_TRACE(dynamic ? "dynamic" : "not dynamic");
    Make(true, dynamic);
    // Creating a font rasterises nothing: no page, no texture, no upload.
    EXPECT_EQ(mFont.GetAtlas()->PageCount(), 0);
    EXPECT_EQ(mDevice->mWrites, 0);
    EXPECT_LE(mFont.GetGlyphCount(), 1u);  // at most the replacement, measured only
    // Measuring makes no bitmap either.
    EXPECT_GT(mFont.GetTextWidth(L"Measure me"), 0.0f);
    EXPECT_EQ(mFont.GetAtlas()->PageCount(), 0);
    ASSERT_EQ(mFont.Draw2DText(10, 10, 1.0f, L"Ab", 0, 0xFFFFFFFFu, qvrcore::kTextPassNormal), 0);
    EXPECT_EQ(mFont.GetAtlas()->PageCount(), 1);
    EXPECT_GT(mDevice->mWrites, 0);
    // Both glyphs lie on the same page, so one draw carries their two quads.
    ASSERT_EQ(mDevice->mDraws.size(), 1u);
    EXPECT_EQ(mDevice->mDraws[0].vertices.size(), 8u);
  }
}

TEST_F(FontTest, SteadyDrawingAddsNothing) {
  Make(false, false);
  std::wstring all;
  // The three ranges hold 95, 224 and 96 characters, 415 in all. Spaces among them give no quad,
  // which is why the final check asks for more than 400 and not for an exact number.
  for (wchar_t c = 0x20; c < 0x7F; ++c) all += c;
  for (wchar_t c = 0xA0; c < 0x180; ++c) all += c;
  for (wchar_t c = 0x400; c < 0x460; ++c) all += c;
  const qvrmath::Rect2<float> rect(0, 0, 800, 600);
  ASSERT_EQ(mFont.Draw2DText2D(rect, 1.0f, all, 0, -1, qvrcore::kTextWrap), 0);
  // The first draw has made every glyph the text needs, so the counts taken here are the baseline
  // that the repeated frames must leave unchanged.
  const size_t glyphs = mFont.GetGlyphCount();
  const int writes = mDevice->mWrites;
  const int pages = mFont.GetAtlas()->PageCount();
  EXPECT_GT(writes, 0);
  for (int frame = 0; frame < 3; ++frame) {
    mDevice->mDraws.clear();
    ASSERT_EQ(mFont.Draw2DText2D(rect, 1.0f, all, 0, -1, qvrcore::kTextWrap), 0);
  }
  EXPECT_EQ(mFont.GetGlyphCount(), glyphs);
  EXPECT_EQ(mDevice->mWrites, writes);  // nothing uploaded again
  EXPECT_EQ(mFont.GetAtlas()->PageCount(), pages);
  size_t quads = 0;
  // Quads are summed because a text may be split over several draws. The list is cleared before
  // each frame, so this counts the last frame only.
  for (const auto& d : mDevice->mDraws) quads += d.vertices.size() / 4;
  EXPECT_GT(quads, 400u);
}

// A text drawn with a cache hands the same quads to the device as a fresh layout would, on
// every pass, and any change of what it depends on lays it out anew.
TEST_F(FontTest, AKeptTextIsDrawnAgainAsAFreshLayoutWouldDrawIt) {
  Make(true);
  const unsigned passes = qvrcore::kTextPassShadow | qvrcore::kTextPassEffect | qvrcore::kTextPassNormal;
  auto draw = [&](const qvrmath::Rect2<float>& rect, std::wstring_view text, uint32_t colour,
                  qvrcore::STextCache* cache) {
    mDevice->mDraws.clear();
    EXPECT_EQ(mFont.Draw2DText2D(rect, 0.75f, text, 0, -1, qvrcore::kTextCenterX, colour, passes, cache), 0);
    // Copied because the next call clears the recorder's list.
    std::vector<fonttest::SDraw> out = mDevice->mDraws;
    return out;
  };
  // Coordinates are compared without a tolerance: a kept layout must replay the very values that a
  // fresh one computes.
  auto same = [](const std::vector<fonttest::SDraw>& a, const std::vector<fonttest::SDraw>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i].texture != b[i].texture || a[i].setting != b[i].setting || a[i].vertices.size() != b[i].vertices.size())
        return false;
      for (size_t k = 0; k < a[i].vertices.size(); ++k) {
        const auto &p = a[i].vertices[k], &q = b[i].vertices[k];
        if (p.x != q.x || p.y != q.y || p.colour != q.colour || p.u != q.u || p.v != q.v) return false;
      }
    }
    return true;
  };
  qvrcore::STextCache cache;
  const qvrmath::Rect2<float> rect(10, 20, 210, 60);
  const auto first = draw(rect, L"Book (2)", 0xFF102030u, &cache);
  ASSERT_EQ(first.size(), 3u) << "shadow, outline and text";
  EXPECT_TRUE(same(draw(rect, L"Book (2)", 0xFF102030u, &cache), first)) << "kept";
  EXPECT_TRUE(same(draw(rect, L"Book (2)", 0xFF102030u, nullptr), first)) << "as laid out afresh";
  // Each row differs from the draw before it in just the named property, while the cache still
  // holds that earlier draw. A cache that failed to compare this property would replay the old
  // quads and differ from the fresh draw.
  struct SChange {
    const char* what;
    qvrmath::Rect2<float> rect;
    const wchar_t* text;
    uint32_t colour;
  } const changes[] = {
      {"text", rect, L"Cup", 0xFF102030u},
      {"rectangle", qvrmath::Rect2<float>(30, 20, 230, 60), L"Cup", 0xFF102030u},
      {"colour", qvrmath::Rect2<float>(30, 20, 230, 60), L"Cup", 0xFF405060u},
  };
  for (const SChange& c : changes) {
    SCOPED_TRACE(c.what);
    const auto kept = draw(c.rect, c.text, c.colour, &cache);
    EXPECT_TRUE(same(kept, draw(c.rect, c.text, c.colour, nullptr)));
    EXPECT_FALSE(same(kept, first));
  }
  // New glyphs (a raster scale) and a new scale: laid out again, as a fresh draw.
  mFont.SetScaleRaster(2);
  const qvrmath::Rect2<float> last(30, 20, 230, 60);
  // C++ does not fix which argument is drawn first. Either order works, as each call returns its
  // own copy and the call with a null cache is not given the kept layout.
  EXPECT_TRUE(same(draw(last, L"Cup", 0xFF405060u, &cache), draw(last, L"Cup", 0xFF405060u, nullptr)));
  mFont.SetScale(1.5f, 1.5f);
  EXPECT_TRUE(same(draw(last, L"Cup", 0xFF405060u, &cache), draw(last, L"Cup", 0xFF405060u, nullptr)));
}

}  // namespace

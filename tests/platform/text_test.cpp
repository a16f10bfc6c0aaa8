/*
 * Checks the conversions between wide text, UTF-8 and UTF-16, and the folding of case used to
 * compare names. Wide text holds one whole code point in each wchar_t, so pairs of surrogates
 * occur only on the UTF-16 side. Input that cannot be decoded turns into U+FFFD and the rest of
 * the text is still read. Folding maps one character to one character and must give the same
 * result under every process locale.
 */
#include "Text/WideText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwctype>
#include <string>

#include "support/TestLocale.h"

namespace {

// Built from a number as a string of one character, so that expected texts can be put together
// with +.
const std::wstring kReplacement(1, static_cast<wchar_t>(0xFFFD));

TEST(WideText, Utf8RoundTripsEveryEncodingLength) {
  // 1, 2, 3 and 4 byte sequences, including the edges of each length.
  const std::wstring wide = L"A\u007F\u0080\u00E9\u07FF\u0800\u0416\uFFFD\uFFFF\U00010000\U0001F600\U0010FFFF";
  const std::string utf8 = text::WideToUtf8(wide);
  // The bytes are compared before they are decoded again, since a mistake made the same way in
  // both directions would survive a round trip. U+FFFF is not a character but is a valid code
  // point, so it is encoded as it stands.
  EXPECT_EQ(utf8,
            "A\x7F\xC2\x80\xC3\xA9\xDF\xBF\xE0\xA0\x80\xD0\x96\xEF\xBF\xBD\xEF\xBF\xBF"
            "\xF0\x90\x80\x80\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF");
  EXPECT_EQ(text::Utf8ToWide(utf8), wide);
  EXPECT_EQ(text::Utf8ToWide(""), L"");
}

// The number of replacements matters. A sequence of full length with a forbidden value, such as ED
// A0 80 for a surrogate, gives one. A sequence that is cut short gives one for each of its bytes:
// E2 82 at the end gives two, F0 9F 98 gives three. The byte that interrupts a sequence is kept,
// as the z after E2 82 shows.
TEST(WideText, MalformedUtf8BecomesReplacementAndDecodingGoesOn) {
  struct Case {
    const char* label;
    std::string in;
    std::wstring want;
  };
  const std::wstring r = kReplacement;
  const Case cases[] = {
      {"stray continuation", "a\x80" "b", L"a" + r + L"b"},
      {"invalid lead byte", "\xFF\xFE", r + r},
      {"overlong NUL", std::string("\xC0\x80", 2), r},
      {"overlong slash", "\xE0\x80\xAF", r},
      {"encoded surrogate", "\xED\xA0\x80", r},
      {"above U+10FFFF", "\xF4\x90\x80\x80", r},
      {"truncated at end", "ab\xE2\x82", L"ab" + r + r},
      {"truncated 4-byte at end", "\xF0\x9F\x98", r + r + r},
      {"interrupted by ASCII", "\xE2\x82z", r + r + L"z"},
      {"lead byte alone", "\xC3", r},
  };
  for (const Case& c : cases) EXPECT_EQ(text::Utf8ToWide(c.in), c.want) << c.label;
}

// The first and last surrogate, the first value above U+10FFFF, and -1. Where wchar_t is signed,
// -1 would pass a check of the upper limit alone.
TEST(WideText, InvalidWideValuesBecomeReplacementInUtf8AndUtf16) {
  std::wstring bad;
  bad += static_cast<wchar_t>(0xD800);
  bad += static_cast<wchar_t>(0xDFFF);
  bad += static_cast<wchar_t>(0x110000);
  bad += static_cast<wchar_t>(-1);
  EXPECT_EQ(text::WideToUtf8(bad), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(text::WideToUtf16(bad), std::u16string(4, u'\uFFFD'));
}

TEST(WideText, Utf16SurrogatePairsAndLoneSurrogates) {
  const std::wstring wide = L"a\u00E9\U0001F600\U00010000\U0010FFFF";
  const std::u16string utf16 = text::WideToUtf16(wide);
  // U+1F600 less 0x10000 is 0xF600. Its upper ten bits are 0x3D and its lower ten 0x200, which
  // gives D83D and DE00.
  EXPECT_EQ(utf16, u"a\u00E9\xD83D\xDE00\xD800\xDC00\xDBFF\xDFFF");
  EXPECT_EQ(text::Utf16ToWide(utf16), wide);

  struct Case {
    const char* label;
    std::u16string in;
    std::wstring want;
  };
  const std::wstring r = kReplacement;
  // A high surrogate without its partner must not swallow the unit after it. In "two highs then
  // low" the first high is replaced and the second still forms U+1F600 with the low one.
  const Case cases[] = {
      {"lone high at end", u"a\xD83D", L"a" + r},
      {"lone low", u"\xDE00" "b", r + L"b"},
      {"high then non-surrogate", u"\xD83Dx", r + L"x"},
      {"two highs then low", u"\xD83D\xD83D\xDE00", r + L"\U0001F600"},
      {"reversed pair", u"\xDE00\xD83D", r + r},
  };
  for (const Case& c : cases) EXPECT_EQ(text::Utf16ToWide(c.in), c.want) << c.label;
}

TEST(WideText, FoldCharFoldsCapitalsOfTheSupportedScripts) {
  struct Case {
    wchar_t in;
    wchar_t want;
  };
  // Capitals map to their small letters, and everything else maps to itself. Most pairs lie a
  // fixed distance apart or next to each other, but U+0178 folds down to U+00FF, far from its own
  // block.
  const Case cases[] = {
      {L'A', L'a'}, {L'Z', L'z'}, {L'a', L'a'}, {L'@', L'@'}, {L'[', L'['}, {L'1', L'1'},
      {L'\u00C0', L'\u00E0'}, {L'\u00C9', L'\u00E9'}, {L'\u00DE', L'\u00FE'},
      {L'\u00D7', L'\u00D7'},  // multiplication sign is not a letter
      {L'\u00DF', L'\u00DF'}, {L'\u00FF', L'\u00FF'}, {L'\u0178', L'\u00FF'},
      {L'\u0100', L'\u0101'}, {L'\u0141', L'\u0142'}, {L'\u0160', L'\u0161'}, {L'\u017D', L'\u017E'},
      {L'\u0130', L'i'},  // dotted capital I is plain i, not dotless i
      {L'\u0131', L'\u0131'},
      {L'\u0391', L'\u03B1'}, {L'\u03A9', L'\u03C9'}, {L'\u0386', L'\u03AC'}, {L'\u038F', L'\u03CE'},
      {L'\u0410', L'\u0430'}, {L'\u042F', L'\u044F'}, {L'\u0401', L'\u0451'}, {L'\u0406', L'\u0456'},
      {L'\u0490', L'\u0491'}, {L'\u04D8', L'\u04D9'}, {L'\u04C1', L'\u04C2'},
      {L'\u0430', L'\u0430'}, {L'\u4E2D', L'\u4E2D'},
  };
  // Compared as numbers, so a failure prints code points whatever the console can show.
  for (const Case& c : cases)
    EXPECT_EQ(static_cast<int>(text::FoldChar(c.in)), static_cast<int>(c.want))
        << "U+" << std::hex << static_cast<int>(c.in);
}

TEST(WideText, CaseInsensitiveComparisons) {
  EXPECT_TRUE(text::EqualsNoCase(L"SaveDir", L"SAVEDIR"));
  EXPECT_TRUE(text::EqualsNoCase(L"\u00C9T\u00C9", L"\u00E9t\u00E9"));
  EXPECT_TRUE(text::EqualsNoCase(L"\u041F\u0420\u0418\u0412\u0415\u0422", L"\u043F\u0440\u0438\u0432\u0435\u0442"));
  EXPECT_FALSE(text::EqualsNoCase(L"abc", L"abd"));
  EXPECT_FALSE(text::EqualsNoCase(L"abc", L"ab"));
  // The dotted capital folds to plain i and the dotless small letter stays itself, so the two
  // never meet.
  EXPECT_FALSE(text::EqualsNoCase(L"\u0130", L"\u0131"));

  EXPECT_TRUE(text::EqualsNoCase(std::string("FileRender"), std::string("filerender")));
  // Narrow text is folded as UTF-8 characters, not as bytes: D0 A0 becomes D1 80, where even the
  // lead byte changes.
  EXPECT_TRUE(text::EqualsNoCase(std::string("\xD0\x9F\xD0\xA0"), std::string("\xD0\xBF\xD1\x80")));
  EXPECT_TRUE(text::EqualsNoCase(std::string("\xC3\x89t\xC3\xA9"), std::string("\xC3\xA9T\xC3\x89")));
  EXPECT_FALSE(text::EqualsNoCase(std::string("ab"), std::string("abc")));
  EXPECT_FALSE(text::EqualsNoCase(std::string("\xC3\xA9"), std::string("e")));

  EXPECT_EQ(text::CompareNoCase(L"Apple", L"apple"), 0);
  // The order is that of the folded text. By raw values B (66) would come before a (97).
  EXPECT_LT(text::CompareNoCase(L"apple", L"BANANA"), 0);
  EXPECT_GT(text::CompareNoCase(L"b", L"A"), 0);
  EXPECT_LT(text::CompareNoCase(L"ab", L"ABC"), 0);
  // Folded, U+042F becomes U+044F and sorts after U+0430. Unfolded it would sort before it.
  EXPECT_GT(text::CompareNoCase(L"\u042F", L"\u0430"), 0);
  EXPECT_EQ(text::CompareNoCase(L"", L""), 0);

  EXPECT_EQ(text::Fold(L"MiXeD \u0416"), L"mixed \u0436");
  // FoldAscii changes A to Z only and passes the two bytes of U+00C9 through untouched.
  EXPECT_EQ(text::FoldAscii("ABC\xC3\x89z"), "abc\xC3\x89z");
}

TEST(WideText, FoldingIgnoresTheProcessLocale) {
  CTestLocale locale;
  if (!locale.Use("tr_TR")) GTEST_SKIP() << "no Turkish locale can be made here";
  // Under tr_TR a locale-aware fold maps 'I' to dotless i.
  ASSERT_EQ(std::towlower(L'I'), L'\u0131') << "the locale is not the Turkish one";
  // Both results are taken while the Turkish locale is active and checked only after it has been
  // restored.
  const wchar_t folded = text::FoldChar(L'I');
  const bool equal = text::EqualsNoCase(L"FILE", L"file");
  locale.Restore();
  EXPECT_EQ(folded, L'i');
  EXPECT_TRUE(equal);
}

}  // namespace

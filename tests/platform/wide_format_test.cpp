/*
 * Checks a printf-style formatter for wide text that gives %s and %S their Windows meaning: %s
 * takes wide text and %S takes narrow UTF-8, on every platform. What it cannot interpret is copied
 * to the result as written. The output has no fixed limit, apart from a clamp on absurd widths,
 * and the decimal point does not follow the process locale.
 */
#include "Text/WideFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <climits>
#include <cstdint>
#include <string>

#include "support/TestLocale.h"

namespace {

// The result is formatted while the table is built, since each call passes arguments of other
// types and a loop could not.
struct Case {
  const char* label;
  std::wstring got;
  std::wstring want;
};

// Some results worth tracing: %hd keeps 16 bits, so 65537 - 65536 gives 1, and %hhu keeps 8, so
// 257 - 256 gives 1. A negative width passed through * means left alignment. 2.25 lies exactly
// halfway and rounds to the even digit, 2.2. An unknown conversion uses up no argument, so in
// "%-5k|%s" the x still reaches %s.
TEST(WideFormat, ConversionsFollowTheWindowsMeaning) {
  const wchar_t wide[] = L"Gr\u00fc\u00dfe \u041c\u0438\u0440";
  const char narrow[] = "Gr\xc3\xbc\xc3\x9f" "e";
  const Case cases[] = {
      {"%s is wide", text::FormatWide(L"[%s]", wide), L"[Gr\u00fc\u00dfe \u041c\u0438\u0440]"},
      {"%ls is wide", text::FormatWide(L"[%ls]", L"abc"), L"[abc]"},
      {"%S is narrow UTF-8", text::FormatWide(L"[%S]", narrow), L"[Gr\u00fc\u00dfe]"},
      {"%hs is narrow", text::FormatWide(L"[%hs]", "abc"), L"[abc]"},
      {"%lS is wide", text::FormatWide(L"[%lS]", L"abc"), L"[abc]"},
      {"%d", text::FormatWide(L"%d|%i", -42, 7), L"-42|7"},
      {"%5.2f", text::FormatWide(L"[%5.2f]", 3.14159), L"[ 3.14]"},
      {"%-8s", text::FormatWide(L"[%-8s]", L"ab"), L"[ab      ]"},
      {"%8s", text::FormatWide(L"[%8s]", L"ab"), L"[      ab]"},
      {"%.2s", text::FormatWide(L"[%.2s]", L"abcdef"), L"[ab]"},
      {"%x %X %#x %o", text::FormatWide(L"%x %X %#x %o", 255u, 255u, 16u, 8u), L"ff FF 0x10 10"},
      {"%c wide", text::FormatWide(L"%c%c", L'\u0416', L'z'), L"\u0416z"},
      {"%C narrow", text::FormatWide(L"%C", 'q'), L"q"},
      {"%%", text::FormatWide(L"100%% %d%%", 5), L"100% 5%"},
      {"%*d", text::FormatWide(L"[%*d]", 5, 42), L"[   42]"},
      {"%-*d", text::FormatWide(L"[%*d]", -5, 42), L"[42   ]"},
      {"%.*f", text::FormatWide(L"%.*f", 1, 2.25), L"2.2"},
      {"%05d %+d", text::FormatWide(L"%05d %+d", -42, 3), L"-0042 +3"},
      {"%u of -1", text::FormatWide(L"%u", UINT_MAX), L"4294967295"},
      {"%ld %lld", text::FormatWide(L"%ld %lld", -5L, LLONG_MIN), L"-5 -9223372036854775808"},
      {"%hd wraps", text::FormatWide(L"%hd %hhu", 65537, 257), L"1 1"},
      {"%zu", text::FormatWide(L"%zu", static_cast<size_t>(123456789012ull)), L"123456789012"},
      {"%e %g", text::FormatWide(L"%e %g", 1500.0, 0.0001), L"1.500000e+03 0.0001"},
      {"%Lf", text::FormatWide(L"%.1Lf", 2.5L), L"2.5"},
      {"null wide", text::FormatWide(L"[%s]", static_cast<const wchar_t*>(nullptr)), L"[(null)]"},
      {"null narrow", text::FormatWide(L"[%S]", static_cast<const char*>(nullptr)), L"[(null)]"},
      {"trailing %", text::FormatWide(L"50%"), L"50%"},
      {"trailing conversion", text::FormatWide(L"a %-5", 1), L"a %-5"},
      {"trailing length", text::FormatWide(L"a %ll"), L"a %ll"},
      {"unknown conversion", text::FormatWide(L"%y %d", 3), L"%y 3"},
      {"unknown with flags", text::FormatWide(L"%-5k|%s", L"x"), L"%-5k|x"},
      {"%n is not honoured", text::FormatWide(L"a%nb"), L"a%nb"},
      {"no conversions", text::FormatWide(L"plain text"), L"plain text"},
      {"empty", text::FormatWide(L""), L""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.label;
}

TEST(WideFormat, DataTextWithPercentSignsIsNotReinterpreted) {
  // Only the format is searched for conversions. Percent signs that arrive in an argument are
  // copied, even a doubled one.
  EXPECT_EQ(text::FormatWide(L"name=%s.", L"%s%d%n%%"), L"name=%s%d%n%%.");
  EXPECT_EQ(text::FormatWide(L"%S", "%s%n"), L"%s%n");
}

TEST(WideFormat, PrecisionBoundsAnUnterminatedText) {
  const wchar_t wide[3] = {L'a', L'b', L'c'};  // no terminator
  const char narrow[2] = {'x', 'y'};
  // The formatter may read no further than the precision, so it cannot measure the text first:
  // neither array has a terminator to stop at.
  EXPECT_EQ(text::FormatWide(L"%.3s|%.2S", wide, narrow), L"abc|xy");
}

TEST(WideFormat, MalformedNarrowTextBecomesReplacementCharacters) {
  // The literal is split because b is a hex digit and would otherwise join the escape before it.
  EXPECT_EQ(text::FormatWide(L"%S", "a\xff" "b"), L"a\uFFFDb");
}

TEST(WideFormat, LongOutputIsNotTruncated) {
  const std::wstring big(100000, L'x');
  const std::wstring out = text::FormatWide(L"<%s><%d><%s>", big.c_str(), 12345, big.c_str());
  EXPECT_EQ(out, L"<" + big + L"><12345><" + big + L">");
  EXPECT_EQ(text::FormatWide(L"%300d", 1).size(), 300u);
  // One digit, the point and 400 decimals make 402 characters.
  EXPECT_EQ(text::FormatWide(L"%.400f", 1.0).size(), 402u);
}

TEST(WideFormat, AbsurdWidthIsClampedInsteadOfExhaustingMemory) {
  // The width does not fit into 32 bits, so reading its digits must not overflow either. Padding
  // is cut down but the value is kept, which is why the last character is still 1.
  const std::wstring out = text::FormatWide(L"%99999999999d", 1);
  EXPECT_LE(out.size(), 2000000u);
  EXPECT_EQ(out.back(), L'1');
}

TEST(WideFormat, DecimalPointIgnoresTheProcessLocale) {
  CTestLocale locale;
  if (!locale.Use("de_DE")) GTEST_SKIP() << "no locale with a decimal comma can be made here";
  // Makes sure the comma is really in force. Otherwise the test would pass without having tried
  // anything.
  ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
  const std::wstring out = text::FormatWide(L"%.2f", 1.5);
  locale.Restore();
  EXPECT_EQ(out, L"1.50");
}

}  // namespace

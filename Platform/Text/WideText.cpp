/*
 * Converts text between UTF-8, UTF-16 and wide strings that hold one code point per element, and
 * folds and compares text without regard to case. DecodeUtf8 serves both Utf8ToWide and the UTF-8
 * overload of EqualsNoCase. FoldChar is the one case table behind Fold, both EqualsNoCase
 * overloads and CompareNoCase, so a change to it shifts them all together; FoldAscii stands apart.
 * Nothing is kept between calls.
 */
#include "Text/WideText.h"

namespace text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

void AppendUtf8(std::string& out, char32_t c) {
  // Replaced before the length is chosen, so the replacement is itself encoded below, as the three
  // bytes EF BF BD.
  if (c > 0x10FFFF || IsSurrogate(c)) c = kReplacement;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    // U+00E9 gives 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Decodes one UTF-8 sequence at s[i], advancing i; malformed input yields U+FFFD
// and consumes one byte so decoding always makes progress.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
  const unsigned char b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int extra;
  char32_t c;
  // The smallest code point that needs a sequence of this length; anything lower is an overlong
  // form.
  char32_t min;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1, c = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, c = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, c = b0 & 0x07, min = 0x10000;
  } else {
    ++i;
    return kReplacement;
  }
  // i + extra is the index of the last continuation byte. If the text ends before it, only the
  // lead byte is dropped: E2 41 gives U+FFFD and then 'A'.
  if (i + extra >= s.size()) {
    ++i;
    return kReplacement;
  }
  for (int k = 1; k <= extra; ++k) {
    const unsigned char b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    c = (c << 6) | (b & 0x3F);
  }
  // A well-shaped sequence is consumed whole even if its value is then refused: C0 AF gives c =
  // 0x2F, below min 0x80, and so a single U+FFFD for both bytes.
  i += extra + 1;
  if (c < min || c > 0x10FFFF || IsSurrogate(c)) return kReplacement;
  return c;
}

}  // namespace

std::wstring Utf8ToWide(std::string_view utf8) {
  std::wstring out;
  // Each decoded character uses up at least one byte, so the byte count is an upper bound.
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) out.push_back(static_cast<wchar_t>(DecodeUtf8(utf8, i)));
  return out;
}

std::string WideToUtf8(std::wstring_view wide) {
  std::string out;
  out.reserve(wide.size());
  for (wchar_t w : wide) AppendUtf8(out, static_cast<char32_t>(w));
  return out;
}

std::u16string WideToUtf16(std::wstring_view wide) {
  std::u16string out;
  out.reserve(wide.size());
  for (wchar_t w : wide) {
    char32_t c = static_cast<char32_t>(w);
    if (c > 0x10FFFF || IsSurrogate(c)) c = kReplacement;
    if (c >= 0x10000) {
      // U+1F600 leaves 0xF600: the upper ten bits, 0x3D, give D83D and the lower ten, 0x200, give
      // DE00.
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

std::wstring Utf16ToWide(std::u16string_view utf16) {
  std::wstring out;
  out.reserve(utf16.size());
  for (size_t i = 0; i < utf16.size(); ++i) {
    const char16_t u = utf16[i];
    // Only a high unit directly followed by a low one forms a pair. Otherwise one unit is
    // consumed, so the unit after a lone surrogate is still decoded on its own.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] <= 0xDFFF) {
      const char32_t c = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) +
                         (static_cast<char32_t>(utf16[i + 1]) - 0xDC00);
      out.push_back(static_cast<wchar_t>(c));
      ++i;
    } else if (IsSurrogate(u)) {
      out.push_back(static_cast<wchar_t>(kReplacement));
    } else {
      out.push_back(static_cast<wchar_t>(u));
    }
  }
  return out;
}

wchar_t FoldChar(wchar_t c) {
  const char32_t u = static_cast<char32_t>(c);
  if (u < 0x80) return (u >= 'A' && u <= 'Z') ? static_cast<wchar_t>(u + 32) : c;
  // Latin-1: À..Þ except ×.
  if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<wchar_t>(u + 32);
  // Latin Extended-A: pairs, upper case at the even (or odd) code point. The Turkish
  // dotted capital I lower-cases to a plain 'i', not to the dotless i beside it.
  if (u == 0x130) return L'i';
  // Upper case is even here, so setting the low bit folds 0x100 to 0x101 and leaves 0x101 alone.
  if ((u >= 0x100 && u <= 0x137) || (u >= 0x14A && u <= 0x177))
    return static_cast<wchar_t>(u | 1);
  // Here upper case is odd, so 0x139 goes to 0x13A and even values stay. 0x138 and 0x149 lie
  // outside these ranges and come back unchanged.
  if ((u >= 0x139 && u <= 0x148) || (u >= 0x179 && u <= 0x17E))
    return (u & 1) ? static_cast<wchar_t>(u + 1) : c;
  if (u == 0x178) return static_cast<wchar_t>(0xFF);
  // Greek capitals, and those with tonos.
  if (u >= 0x391 && u <= 0x3AB && u != 0x3A2) return static_cast<wchar_t>(u + 32);
  if (u == 0x386) return static_cast<wchar_t>(0x3AC);
  if (u >= 0x388 && u <= 0x38A) return static_cast<wchar_t>(u + 37);
  if (u == 0x38C) return static_cast<wchar_t>(0x3CC);
  if (u == 0x38E || u == 0x38F) return static_cast<wchar_t>(u + 63);
  // Cyrillic: Ѐ..Џ and А..Я, then the pairs of the extended letters (Ґ, Ғ, Қ, Ү, Ә ...).
  if (u >= 0x400 && u <= 0x40F) return static_cast<wchar_t>(u + 80);
  if (u >= 0x410 && u <= 0x42F) return static_cast<wchar_t>(u + 32);
  if ((u >= 0x460 && u <= 0x481) || (u >= 0x48A && u <= 0x4BF) || (u >= 0x4D0 && u <= 0x52F))
    return static_cast<wchar_t>(u | 1);
  // This letter's lower case sits at 0x4CF, after the pairs, which is why 0x4C1..0x4CE have their
  // upper case at odd code points.
  if (u == 0x4C0) return static_cast<wchar_t>(0x4CF);
  if (u >= 0x4C1 && u <= 0x4CE) return (u & 1) ? static_cast<wchar_t>(u + 1) : c;
  return c;
}

std::wstring Fold(std::wstring_view s) {
  std::wstring out(s);
  for (wchar_t& c : out) c = FoldChar(c);
  return out;
}

// Bytes from 0x80 up are left alone, so UTF-8 sequences survive and the length stays the same.
std::string FoldAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return out;
}

bool EqualsNoCase(std::wstring_view a, std::wstring_view b) {
  // FoldChar maps one character to one character, so texts of different length can't match.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldChar(a[i]) != FoldChar(b[i])) return false;
  return true;
}

// Each text has its own index and there is no size check, because the two cases of a letter may
// differ in bytes: U+0130 takes two and matches the one-byte 'i'. Malformed bytes compare as
// U+FFFD.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const char32_t ca = DecodeUtf8(a, i);
    const char32_t cb = DecodeUtf8(b, j);
    if (FoldChar(static_cast<wchar_t>(ca)) != FoldChar(static_cast<wchar_t>(cb))) return false;
  }
  return i == a.size() && j == b.size();
}

// Orders by folded code point, not by a language's alphabet; a text that is a prefix of the other
// comes first.
int CompareNoCase(std::wstring_view a, std::wstring_view b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    const wchar_t fa = FoldChar(a[i]);
    const wchar_t fb = FoldChar(b[i]);
    if (fa != fb) return fa < fb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool ParseHexColour(std::wstring_view text, uint32_t& out) {
  // Eight digits fill 32 bits exactly, so value can't overflow below.
  if (text.empty() || text.size() > 8) return false;
  uint32_t value = 0;
  for (wchar_t c : text) {
    uint32_t digit;
    if (c >= L'0' && c <= L'9')
      digit = static_cast<uint32_t>(c - L'0');
    else if (c >= L'a' && c <= L'f')
      digit = static_cast<uint32_t>(c - L'a' + 10);
    else if (c >= L'A' && c <= L'F')
      digit = static_cast<uint32_t>(c - L'A' + 10);
    else
      return false;
    value = value * 16 + digit;
  }
  // The digit count decides, not the value: "FF0000" gives 0xFFFF0000, while "00FF0000" keeps its
  // alpha of 0.
  out = text.size() == 6 ? (0xFF000000u | value) : value;
  return true;
}

}  // namespace text

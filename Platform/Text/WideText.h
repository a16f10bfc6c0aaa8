#pragma once
// Text conversions and the locale-independent case fold used everywhere.
// Strings are std::wstring in memory (wchar_t is 32 bits on Linux); UTF-8 comes
// from XML and the file system, UTF-16LE from binary files such as profiles.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace text {

// UTF-8 to wide. Malformed sequences become U+FFFD; never throws.
std::wstring Utf8ToWide(std::string_view utf8);
// Wide to UTF-8. Lone surrogates and values above U+10FFFF become U+FFFD.
std::string WideToUtf8(std::wstring_view wide);

// Wide to UTF-16 code units (code points above U+FFFF become surrogate pairs).
std::u16string WideToUtf16(std::wstring_view wide);
// UTF-16 code units to wide; a lone surrogate becomes U+FFFD.
std::wstring Utf16ToWide(std::u16string_view utf16);

// Folds one character for comparisons without regard to case. Independent of the
// process locale: ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic letters fold
// to lower case; everything else is returned unchanged.
wchar_t FoldChar(wchar_t c);
std::wstring Fold(std::wstring_view s);
std::string FoldAscii(std::string_view s);

bool EqualsNoCase(std::wstring_view a, std::wstring_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);  // UTF-8 aware
// Three-way compare of folded texts: <0, 0, >0.
int CompareNoCase(std::wstring_view a, std::wstring_view b);

// A colour written in hexadecimal in data files: "AARRGGBB", "RRGGBB" (opaque), or fewer
// digits read as the plain number. False (out untouched) for anything else.
bool ParseHexColour(std::wstring_view text, uint32_t& out);

}  // namespace text

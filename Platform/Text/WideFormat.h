#pragma once
// printf-style formatting of wide formats with the meaning the game's formats were
// written for: in a wide format %s and %ls take a wide string, %S and %hs a narrow
// (UTF-8) one. glibc reads a wide %s as narrow, so the log never hands a game format
// to vswprintf; it goes through here. Supported: flags, width, precision (also *),
// the length modifiers h hh l ll z j t L, and d i u x X o c C s S f F e E g G a A p %.
// A null string prints "(null)"; an unknown conversion is copied as it stands.
#include <cstdarg>
#include <string>

namespace text {

std::wstring FormatWideV(const wchar_t* format, va_list args);
std::wstring FormatWide(const wchar_t* format, ...);

}  // namespace text

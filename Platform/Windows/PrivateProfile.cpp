/*
 * Reads and writes INI-style settings by parsing the whole file into a list of lines, each keeping
 * its original text beside the section name or key and value found in it. Each read call loads the
 * file anew; each write call loads it, changes or adds lines and replaces the file atomically.
 * Because the text is written back from that list, comments, blank lines and unrecognised lines
 * survive an edit, though line ends become CR LF. Nothing is cached or locked between calls.
 */
#include "Windows/PrivateProfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <climits>
#include <cmath>
#include <cstdint>

#include "Text/WideText.h"
#include "Windows/AtomicFile.h"

namespace platform {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsBlankW(wchar_t c) { return c == L' ' || c == L'\t'; }

std::string_view TrimNarrow(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A line break inside a name or value would split its line in two at the next parse, so each
// becomes a space.
std::wstring NoLineBreaks(std::wstring_view s) {
  std::wstring out(s);
  for (wchar_t& c : out)
    if (c == L'\r' || c == L'\n') c = L' ';
  return out;
}

// A value that reading would change (blanks at an end are trimmed, one pair of enclosing
// quotes is removed) is written inside a pair of quotes, which reading takes off again.
std::wstring Quoted(std::wstring value) {
  const bool blankEnd = !value.empty() && (IsBlankW(value.front()) || IsBlankW(value.back()));
  const bool enclosed =
      value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') && value.back() == value.front();
  // For example, a value of "a" with its own quotes is stored as ""a"", and Get strips just the
  // outer pair.
  if (blankEnd || enclosed) value = L'"' + value + L'"';
  return value;
}

// The file's bytes; false when it exists but cannot be read or is too large (an absent
// file is an empty profile).
bool LoadProfile(const std::string& path, CPrivateProfile& profile) {
  if (path.empty()) return false;
  if (!FileExists(path)) {
    profile.Parse({});
    return true;
  }
  const int64_t size = FileSize(path);
  // Failing here matters most to the writers: they give up instead of replacing a file they could
  // not read with one that holds only the new keys.
  if (size < 0 || size > static_cast<int64_t>(kMaxProfileFileBytes)) return false;
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes, kMaxProfileFileBytes)) return false;
  profile.Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return true;
}

}  // namespace

void CPrivateProfile::Parse(std::string_view utf8) {
  mLines.clear();
  // Every leading byte-order mark goes: one left on the first line would hide a section
  // header that a later read (after the first mark is dropped on writing) would see.
  while (utf8.size() >= 3 && static_cast<unsigned char>(utf8[0]) == 0xEF &&
         static_cast<unsigned char>(utf8[1]) == 0xBB && static_cast<unsigned char>(utf8[2]) == 0xBF)
    utf8.remove_prefix(3);
  size_t start = 0;
  while (start < utf8.size()) {
    size_t end = utf8.find('\n', start);
    if (end == std::string_view::npos) end = utf8.size();
    std::string_view raw = utf8.substr(start, end - start);
    start = end + 1;
    // Both CR LF and bare LF line ends are accepted; the CR must not stay in the text, as
    // Serialise adds its own.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    SLine line;
    line.mText = std::string(raw);
    const std::string_view body = TrimNarrow(raw);
    if (!body.empty() && body.front() == '[') {
      std::string_view name = body.substr(1);
      const size_t close = name.find(']');
      // Text after the bracket is ignored, and without a closing bracket the rest of the line is
      // the name: "[ Video ] x" and "[Video" both give "Video".
      if (close != std::string_view::npos) name = name.substr(0, close);
      line.mKind = 1;
      line.mName = text::Utf8ToWide(TrimNarrow(name));
    } else if (!body.empty() && body.front() != ';') {
      const size_t equals = body.find('=');
      // The first equals sign splits the line, so "a=b=c" is key "a" with value "b=c". A line
      // without one keeps only its text and can never match a key.
      if (equals != std::string_view::npos) {
        line.mKind = 2;
        line.mName = text::Utf8ToWide(TrimNarrow(body.substr(0, equals)));
        line.mValue = text::Utf8ToWide(TrimNarrow(body.substr(equals + 1)));
      }
    }
    mLines.push_back(std::move(line));
  }
}

std::string CPrivateProfile::Serialise() const {
  std::string out;
  for (const SLine& line : mLines) {
    out += line.mText;
    out += "\r\n";
  }
  return out;
}

// The first header with the name wins. A later section of the same name is kept in the file, but
// neither Get nor Set looks into it.
int CPrivateProfile::FindSection(std::wstring_view section) const {
  for (size_t i = 0; i < mLines.size(); ++i)
    if (mLines[i].mKind == 1 && text::EqualsNoCase(mLines[i].mName, section)) return static_cast<int>(i);
  return -1;
}

bool CPrivateProfile::Get(std::wstring_view section, std::wstring_view key, std::wstring& value) const {
  const int header = FindSection(section);
  if (header < 0) return false;
  // The section ends at the next header of any name. Among duplicate keys the first counts, here
  // and in Set, so a value just written is the one read back.
  for (size_t i = static_cast<size_t>(header) + 1; i < mLines.size() && mLines[i].mKind != 1; ++i) {
    if (mLines[i].mKind != 2 || !text::EqualsNoCase(mLines[i].mName, key)) continue;
    value = mLines[i].mValue;
    // One pair of enclosing quotes is removed, as Windows does.
    if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    return true;
  }
  return false;
}

void CPrivateProfile::Set(std::wstring_view section, std::wstring_view key, std::wstring_view value) {
  const std::wstring cleanSection = NoLineBreaks(section);
  const std::wstring cleanKey = NoLineBreaks(key);
  const std::wstring cleanValue = Quoted(NoLineBreaks(value));
  auto keyLine = [&](const std::wstring& name) {
    SLine line;
    line.mKind = 2;
    line.mName = name;
    line.mValue = cleanValue;
    line.mText = text::WideToUtf8(name) + "=" + text::WideToUtf8(cleanValue);
    return line;
  };
  const int header = FindSection(cleanSection);
  if (header < 0) {
    // Puts one blank line before the new section, unless the file is empty or already ends in a
    // blank line.
    if (!mLines.empty() && !TrimNarrow(mLines.back().mText).empty()) mLines.push_back(SLine{});
    SLine head;
    head.mKind = 1;
    head.mName = cleanSection;
    head.mText = "[" + text::WideToUtf8(cleanSection) + "]";
    mLines.push_back(std::move(head));
    mLines.push_back(keyLine(cleanKey));
    return;
  }
  // Tracks the last non-blank line of the section, so a new key goes before the blank lines that
  // separate it from the next one. With "[a]", "x=1", "", "[b]" this ends at index 1 and the key
  // is inserted at index 2.
  size_t lastFilled = static_cast<size_t>(header);
  size_t i = static_cast<size_t>(header) + 1;
  for (; i < mLines.size() && mLines[i].mKind != 1; ++i) {
    if (mLines[i].mKind == 2 && text::EqualsNoCase(mLines[i].mName, cleanKey)) {
      // The line's text is rebuilt, so spacing around the old key and equals sign is lost.
      mLines[i] = keyLine(mLines[i].mName);  // the key keeps its spelling
      return;
    }
    if (!TrimNarrow(mLines[i].mText).empty()) lastFilled = i;
  }
  mLines.insert(mLines.begin() + static_cast<std::ptrdiff_t>(lastFilled + 1), keyLine(cleanKey));
}

int LeadingInt(std::wstring_view s) {
  size_t i = 0;
  while (i < s.size() && IsBlankW(s[i])) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == L'-' || s[i] == L'+')) negative = s[i++] == L'-';
  long long value = 0;
  for (; i < s.size() && s[i] >= L'0' && s[i] <= L'9'; ++i) {
    value = value * 10 + (s[i] - L'0');
    // Capping at each digit keeps the sum from overflowing however long the number is. The cap is
    // one above INT_MAX so that "-2147483648" still comes out exact, while "99999999999" ends as
    // 2147483647.
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  if (value < INT_MIN) value = INT_MIN;
  return static_cast<int>(value);
}

double LeadingDouble(std::wstring_view s) {
  // strtod_l in the C locale reads what _wtof reads, whatever the process locale says.
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  // Copies the leading ASCII part only, at most 512 characters. Parsing stops at the first
  // character that does not fit a number, so "1.5abc" gives 1.5 and text without a number gives 0.
  std::string narrow;
  for (size_t i = 0; i < s.size() && s[i] > 0 && s[i] < 0x80 && narrow.size() < 512; ++i)
    narrow.push_back(static_cast<char>(s[i]));
  if (!cLocale) return 0.0;
  return strtod_l(narrow.c_str(), nullptr, cLocale);
}

std::wstring FormatFixed6(double value) {
  // Room for the longest finite double: a sign, 309 digits, the point and 6 decimals make 317
  // characters.
  char buffer[512];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  if (result.ec != std::errc()) return L"0.000000";
  return std::wstring(buffer, result.ptr);
}

bool TouchFile(const std::string& path) {
  if (path.empty()) return false;
  // Opened without truncation, so an existing file keeps its contents and a missing one is created
  // empty.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

int GetPrivateProfileIntW(std::wstring_view section, std::wstring_view key, int defaultValue,
                          const std::string& path) {
  CPrivateProfile profile;
  std::wstring value;
  // An empty value counts as missing and gives the default, but text that does not start with a
  // number gives 0.
  if (!LoadProfile(path, profile) || !profile.Get(section, key, value) || value.empty()) return defaultValue;
  return LeadingInt(value);
}

std::wstring GetPrivateProfileStringW(std::wstring_view section, std::wstring_view key,
                                      std::wstring_view defaultValue, size_t bufferChars,
                                      const std::string& path) {
  CPrivateProfile profile;
  std::wstring value;
  if (!LoadProfile(path, profile) || !profile.Get(section, key, value)) value = std::wstring(defaultValue);
  // One character is set aside for the terminator a caller's buffer would need: a size of 10
  // returns at most 9 characters, and 0 or 1 returns none. The default is cut in the same way.
  const size_t limit = bufferChars ? bufferChars - 1 : 0;
  if (value.size() > limit) value.resize(limit);
  return value;
}

bool WritePrivateProfileStringW(std::wstring_view section, std::wstring_view key,
                                std::wstring_view value, const std::string& path) {
  CPrivateProfile profile;
  if (!LoadProfile(path, profile)) return false;
  profile.Set(section, key, value);
  const std::string bytes = profile.Serialise();
  return WriteFileAtomically(path, bytes.data(), bytes.size(), nullptr);
}

bool WritePrivateProfileStrings(std::wstring_view section,
                                const std::vector<std::pair<std::wstring, std::wstring>>& keys,
                                const std::string& path) {
  CPrivateProfile profile;
  if (!LoadProfile(path, profile)) return false;
  // All keys go into one load and one write, so the file on disk has either every change or none.
  // A key listed twice ends with its last value.
  for (const auto& [key, value] : keys) profile.Set(section, key, value);
  const std::string bytes = profile.Serialise();
  return WriteFileAtomically(path, bytes.data(), bytes.size(), nullptr);
}

}  // namespace platform

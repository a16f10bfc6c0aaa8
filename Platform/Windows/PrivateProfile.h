#pragma once
// Windows' private-profile files ("game.ini") with Windows' reading rules: sections and
// keys found without regard to case, the first of duplicates wins, values trimmed of
// blanks and of one pair of enclosing quotes, an integer read from the leading digits.
// Stored as UTF-8 (a leading byte-order mark is skipped); written through a temporary
// file that is renamed over the old one, so a crash never leaves half a file.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Files above this size are not read (every key reads as absent) and never rewritten.
constexpr size_t kMaxProfileFileBytes = 1u << 20;

// The parsed text of one profile file. Lines other than the ones set are kept as they were.
class CPrivateProfile {
 public:
  void Parse(std::string_view utf8);
  std::string Serialise() const;

  // The trimmed value of the first matching key of the first matching section.
  bool Get(std::wstring_view section, std::wstring_view key, std::wstring& value) const;
  // Replaces the first matching key's value, or appends the key to the first matching
  // section, or appends the section. Line breaks in section, key or value become blanks;
  // a value with a blank at an end or enclosed in quotes is written inside a pair of
  // quotes, so that Get gives it back as it was.
  void Set(std::wstring_view section, std::wstring_view key, std::wstring_view value);

 private:
  struct SLine {
    std::string mText;     // the line as read (without its line break)
    int mKind = 0;         // 0 other, 1 section header, 2 key
    std::wstring mName;    // section name or key
    std::wstring mValue;   // a key's trimmed value
  };
  // Index of the header of the first section named so, -1 when none.
  int FindSection(std::wstring_view section) const;
  std::vector<SLine> mLines;
};

// GetPrivateProfileIntW: the default when the key is absent or its value empty; else the
// leading integer of the value (blanks and one sign allowed first; 0 without digits),
// limited to the int range.
int GetPrivateProfileIntW(std::wstring_view section, std::wstring_view key, int defaultValue,
                          const std::string& path);
// GetPrivateProfileStringW with a buffer of bufferChars characters (its terminator
// included, so at most bufferChars - 1 characters come back); the default when the key
// is absent.
std::wstring GetPrivateProfileStringW(std::wstring_view section, std::wstring_view key,
                                      std::wstring_view defaultValue, size_t bufferChars,
                                      const std::string& path);
// True when the file now holds the value; false (the file untouched) when it could not
// be written or is too large to rewrite safely.
bool WritePrivateProfileStringW(std::wstring_view section, std::wstring_view key,
                                std::wstring_view value, const std::string& path);

// Several keys of one section in one write.
bool WritePrivateProfileStrings(std::wstring_view section,
                                const std::vector<std::pair<std::wstring, std::wstring>>& keys,
                                const std::string& path);

// The leading integer of a text, with GetPrivateProfileInt's rules.
int LeadingInt(std::wstring_view text);
// The leading decimal number of a text in the C locale whatever the process locale
// (blanks and a sign allowed first; 0 when there is none), like _wtof.
double LeadingDouble(std::wstring_view text);
// "%f" in the C locale: six decimals, '.' as the separator.
std::wstring FormatFixed6(double value);

// Creates the file empty when it does not exist (never truncates one that does).
bool TouchFile(const std::string& path);

}  // namespace platform

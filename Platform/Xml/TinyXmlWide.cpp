#include "Xml/TinyXmlWide.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "Text/WideText.h"
#include "Windows/PathResolve.h"

namespace {

// TinyXML parses nested elements recursively and checks each new attribute against the
// element's others, so hostile nesting would overflow the stack and a huge attribute
// list would take quadratic time. Game data stays far below both.
constexpr size_t kMaxXmlDepth = 512;
constexpr size_t kMaxXmlAttributes = 4096;

XmlFileReader gReader;

// Why this thread's last read failed.
struct SReadFailure {
  bool missing = true;
  std::string reason;
};
thread_local SReadFailure tReadFailure;

enum class ReadResult { Ok, Missing, Refused };

ReadResult ReadDiskFile(const std::string& path, std::string& bytes) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) SetXmlReadFailure(false, std::strerror(errno));
    return errno == ENOENT ? ReadResult::Missing : ReadResult::Refused;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    SetXmlReadFailure(false, "not a regular file");
    close(fd);
    return ReadResult::Refused;
  }
  if (static_cast<uint64_t>(info.st_size) > kMaxXmlFileBytes) {
    SetXmlReadFailure(false, std::to_string(info.st_size) + " bytes, more than " + std::to_string(kMaxXmlFileBytes));
    close(fd);
    return ReadResult::Refused;
  }
  bytes.resize(static_cast<size_t>(info.st_size));
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      SetXmlReadFailure(false, std::strerror(errno));
      close(fd);
      bytes.clear();
      return ReadResult::Refused;
    }
    if (n == 0) break;  // the file shrank while being read
    done += static_cast<size_t>(n);
  }
  close(fd);
  bytes.resize(done);
  return ReadResult::Ok;
}

bool DefaultReader(std::wstring_view path, std::string& bytes) {
  const std::string gamePath = text::WideToUtf8(path);
  // A cached listing can name a file removed since; the second pass reads the folders anew.
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::string onDisk;
    if (!platform::ResolveCaseInsensitive(gamePath, onDisk)) return false;
    switch (ReadDiskFile(onDisk, bytes)) {
      case ReadResult::Ok: return true;
      case ReadResult::Refused: return false;
      case ReadResult::Missing: platform::ClearPathCache(); break;
    }
  }
  return false;
}

size_t SkipPast(std::string_view s, size_t from, std::string_view end) {
  const size_t at = s.find(end, from);
  return at == std::string_view::npos ? s.size() : at + end.size();
}

// Whether c occurs at most limit times in s (stops counting past the limit).
bool AtMost(std::string_view s, char c, size_t limit) {
  const char* p = s.data();
  const char* const end = p + s.size();
  for (size_t seen = 0; (p = static_cast<const char*>(std::memchr(p, c, static_cast<size_t>(end - p)))); ++p) {
    if (++seen > limit) return false;
  }
  return true;
}

// Follows TinyXML's tokenising closely enough to bound from above the nesting its parser
// would reach: quoted values only after '=', comments, CDATA and <!...>, <?...?> skipped.
bool WithinParserLimits(std::string_view s) {
  // Depth only grows at a '<' and an element's attributes only at a '=': a document with
  // few of both is within the limits without following its structure.
  if (AtMost(s, '<', kMaxXmlDepth) && AtMost(s, '=', kMaxXmlAttributes)) return true;
  size_t depth = 0;
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    if (s[i] != '<') {
      i = s.find('<', i);
      if (i == std::string_view::npos) break;
    }
    const char next = i + 1 < n ? s[i + 1] : '\0';
    if (next == '!' && s.compare(i, 4, "<!--") == 0) {
      i = SkipPast(s, i + 4, "-->");
    } else if (next == '!' && s.compare(i, 9, "<![CDATA[") == 0) {
      i = SkipPast(s, i + 9, "]]>");
    } else if (next == '?' || next == '!') {
      i = SkipPast(s, i + 2, ">");
    } else if (next == '/') {
      if (depth > 0) --depth;
      i = SkipPast(s, i + 2, ">");
    } else {
      if (++depth > kMaxXmlDepth) return false;
      size_t attributes = 0;
      ++i;
      while (i < n && s[i] != '>') {
        if (s[i] == '=') {
          if (++attributes > kMaxXmlAttributes) return false;
          ++i;
          while (i < n && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
          if (i < n && (s[i] == '"' || s[i] == '\'')) {
            const size_t close = s.find(s[i], i + 1);
            i = close == std::string_view::npos ? n : close + 1;
          }
        } else if (s[i] == '/' && i + 1 < n && s[i + 1] == '>') {
          --depth;
          ++i;
          break;
        } else {
          ++i;
        }
      }
      ++i;  // past '>'
    }
  }
  return true;
}

// Parses bytes the caller gives up: line ends become '\n' in place, as TinyXML's own
// LoadFile makes them, and the buffer gains four NULs (TinyXML reads up to three bytes
// past a UTF-8 lead byte at the very end; the input holds no NUL, so it stops at the
// first of them).
bool ParseOwned(TiXmlDocument& doc, std::string& bytes, TiXmlEncoding encoding) {
  doc.Clear();
  doc.ClearError();
  if (std::memchr(bytes.data(), '\0', bytes.size())) {
    doc.SetError(TiXmlBase::TIXML_ERROR_EMBEDDED_NULL, nullptr, nullptr, encoding);
    return false;
  }
  if (!WithinParserLimits(bytes)) {
    doc.SetError(TiXmlBase::TIXML_ERROR_PARSING_ELEMENT, nullptr, nullptr, encoding);
    return false;
  }
  if (char* cr = static_cast<char*>(std::memchr(bytes.data(), '\r', bytes.size()))) {
    char* out = cr;
    const char* in = cr;
    const char* const end = bytes.data() + bytes.size();
    while (in < end) {
      if (*in != '\r') {
        *out++ = *in++;
        continue;
      }
      *out++ = '\n';
      ++in;
      if (in < end && *in == '\n') ++in;
    }
    bytes.resize(static_cast<size_t>(out - bytes.data()));
  }
  bytes.append(4, '\0');
  doc.Parse(bytes.c_str(), nullptr, encoding);
  if (doc.Error() && doc.TabSize() < 1) {
    // Parsed without positions for speed: the failure is parsed again with them, so
    // that the error still names its line and column.
    const int tabs = doc.TabSize();
    doc.Clear();
    doc.ClearError();
    doc.SetTabSize(4);
    doc.Parse(bytes.c_str(), nullptr, encoding);
    doc.SetTabSize(tabs);
  }
  return !doc.Error();
}

bool Parse(TiXmlDocument& doc, const std::string& bytes, TiXmlEncoding encoding) {
  std::string copy;
  copy.reserve(bytes.size() + 4);
  copy.assign(bytes);
  return ParseOwned(doc, copy, encoding);
}

// Element and attribute names are nearly always ASCII: compared so without decoding,
// and through the full fold only when either holds another byte.
bool NameEqualsNoCase(const char* a, const char* b) {
  if (std::strcmp(a, b) == 0) return true;  // the usual case: written as asked
  for (;; ++a, ++b) {
    const unsigned char ca = static_cast<unsigned char>(*a), cb = static_cast<unsigned char>(*b);
    if ((ca | cb) >= 0x80) break;
    if (ca == cb) {
      if (ca == 0) return true;
      continue;
    }
    const unsigned char la = (ca >= 'A' && ca <= 'Z') ? ca + 32 : ca;
    const unsigned char lb = (cb >= 'A' && cb <= 'Z') ? cb + 32 : cb;
    if (la != lb) return false;
  }
  return text::EqualsNoCase(std::string_view(a), std::string_view(b));
}

// Names and values are nearly always ASCII: widened byte for byte, and decoded only when
// one holds another byte.
std::wstring Widen(const char* utf8) {
  const char* end = utf8;
  unsigned char high = 0;
  for (; *end; ++end) high |= static_cast<unsigned char>(*end);
  if (high < 0x80) return std::wstring(utf8, end);
  return text::Utf8ToWide(std::string_view(utf8, static_cast<size_t>(end - utf8)));
}

bool IsChildOf(const TiXmlNode* child, const TiXmlNode* parent) {
  return child && child->Parent() == parent;
}

}  // namespace

void SetXmlFileReader(XmlFileReader reader) { gReader = std::move(reader); }

void SetXmlReadFailure(bool missing, std::string reason) {
  tReadFailure.missing = missing;
  tReadFailure.reason = std::move(reason);
}

std::wstring XmlFailure(const TiXmlDocument& doc) {
  std::string text = doc.Value();
  if (doc.ErrorId() == TiXmlBase::TIXML_ERROR_OPENING_FILE) {
    text += ": ";
    text += tReadFailure.missing ? "not found" : tReadFailure.reason.empty() ? "cannot be read" : tReadFailure.reason;
  } else if (doc.Error()) {
    text += ": ";
    std::string_view desc = doc.ErrorDesc() ? doc.ErrorDesc() : "malformed";
    while (!desc.empty() && desc.back() == '.') desc.remove_suffix(1);  // the caller ends the sentence
    text += desc;
    if (doc.ErrorRow() > 0)
      text += " (line " + std::to_string(doc.ErrorRow()) + ", column " + std::to_string(doc.ErrorCol()) + ")";
  }
  return text::Utf8ToWide(text);
}

bool XmlFileWasMissing(const TiXmlDocument& doc) {
  return doc.ErrorId() == TiXmlBase::TIXML_ERROR_OPENING_FILE && tReadFailure.missing;
}

bool ReadXmlFileBytes(std::wstring_view path, std::string& bytes) {
  bytes.clear();
  tReadFailure = SReadFailure{};
  if (path.empty()) return false;
  const bool ok = gReader ? gReader(path, bytes) : DefaultReader(path, bytes);
  if (!ok) bytes.clear();
  return ok;
}

bool LoadFileW(TiXmlDocument& doc, std::wstring_view path, TiXmlEncoding encoding) {
  // The data are UTF-8; "unknown" would make TinyXML read character references as
  // single Latin-1 bytes, which the UTF-8 conversion then could not take.
  if (encoding == TIXML_ENCODING_UNKNOWN) encoding = TIXML_ENCODING_UTF8;
  doc.SetValue(text::WideToUtf8(path));
  // The bytes go into the thread's buffer of the last file, so that loading file after
  // file (a scene and its companions, level after level) does not allocate and free a
  // large block each time; a very large one is not kept.
  constexpr size_t kKeptBytes = 1u << 20;
  thread_local std::string buffer;
  std::string bytes = std::move(buffer);  // a nested load gets a buffer of its own
  const bool read = ReadXmlFileBytes(path, bytes);
  const bool ok = read && ParseOwned(doc, bytes, encoding);
  if (!read) {
    doc.Clear();
    doc.ClearError();
    doc.SetError(TiXmlBase::TIXML_ERROR_OPENING_FILE, nullptr, nullptr, encoding);
  }
  bytes.clear();
  if (bytes.capacity() <= kKeptBytes) buffer = std::move(bytes);
  return ok;
}

bool ParseXmlBytes(TiXmlDocument& doc, const std::string& bytes) {
  return Parse(doc, bytes, TIXML_ENCODING_UTF8);
}

TiXmlElement* FirstChildElementUpper(const TiXmlNode* node, const char* name) {
  if (!node || !name) return nullptr;
  for (const TiXmlElement* child = node->FirstChildElement(); child;
       child = child->NextSiblingElement()) {
    if (NameEqualsNoCase(child->Value(), name))
      return const_cast<TiXmlElement*>(child);
  }
  return nullptr;
}

TiXmlElement* IterateChildrenElementUpper(const TiXmlNode* node, const char* name,
                                          const TiXmlNode* previous) {
  if (!previous) return FirstChildElementUpper(node, name);
  if (!name || !IsChildOf(previous, node)) return nullptr;
  for (const TiXmlElement* child = previous->NextSiblingElement(); child;
       child = child->NextSiblingElement()) {
    if (NameEqualsNoCase(child->Value(), name))
      return const_cast<TiXmlElement*>(child);
  }
  return nullptr;
}

const TiXmlAttribute* FindUpper(const TiXmlElement* element, const char* name) {
  if (!element || !name) return nullptr;
  for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next()) {
    if (NameEqualsNoCase(a->Name(), name)) return a;
  }
  return nullptr;
}

void FindUpperEach(const TiXmlElement* element, const char* const* names, const TiXmlAttribute** found,
                   size_t count) {
  std::fill(found, found + count, nullptr);
  if (!element) return;
  size_t left = count;
  for (const TiXmlAttribute* a = element->FirstAttribute(); a && left; a = a->Next()) {
    for (size_t i = 0; i < count; ++i) {
      if (found[i] || !names[i] || !NameEqualsNoCase(a->Name(), names[i])) continue;
      found[i] = a;
      --left;
    }
  }
}

const TiXmlAttribute* FindUpper(const TiXmlElement* element, const wchar_t* name) {
  if (!name) return nullptr;
  return FindUpper(element, text::WideToUtf8(name).c_str());
}

TiXmlElement* FirstChildElement(const TiXmlNode* node) {
  return node ? const_cast<TiXmlElement*>(node->FirstChildElement()) : nullptr;
}

TiXmlElement* FirstChildElement(const TiXmlNode* node, const wchar_t* name) {
  if (!node || !name) return nullptr;
  return const_cast<TiXmlElement*>(node->FirstChildElement(text::WideToUtf8(name).c_str()));
}

TiXmlElement* IterateChildrenElement(const TiXmlNode* node, const TiXmlNode* previous) {
  if (!previous) return FirstChildElement(node);
  if (!IsChildOf(previous, node)) return nullptr;
  return const_cast<TiXmlElement*>(previous->NextSiblingElement());
}

const TiXmlAttribute* Find(const TiXmlElement* element, const wchar_t* name) {
  if (!element || !name) return nullptr;
  const std::string utf8 = text::WideToUtf8(name);
  for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next()) {
    if (utf8 == a->Name()) return a;
  }
  return nullptr;
}

std::wstring ValueUtf8(const TiXmlAttribute* attribute) {
  return attribute ? Widen(attribute->Value()) : std::wstring();
}

std::wstring ValueUtf8(const TiXmlNode* node) {
  return node ? Widen(node->Value()) : std::wstring();
}

std::wstring GetTextUtf8(const TiXmlNode* node) {
  if (!node) return {};
  if (const TiXmlText* own = node->ToText()) return text::Utf8ToWide(own->Value());
  // Every direct text (and CDATA) child, so a comment inside the text loses nothing.
  std::string utf8;
  for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling()) {
    if (const TiXmlText* piece = child->ToText()) utf8 += piece->Value();
  }
  return text::Utf8ToWide(utf8);
}

uint32_t DwordValue(const TiXmlAttribute* attribute) {
  if (!attribute) return 0;
  // Decimal with an optional sign, wrapping as a cast from a signed value would; a value
  // beyond 64 bits saturates instead of being undefined.
  const long long value = std::strtoll(attribute->Value(), nullptr, 10);
  return static_cast<uint32_t>(static_cast<unsigned long long>(value));
}

bool HasAttributeUpper(const TiXmlElement* element, const char* name) {
  return FindUpper(element, name) != nullptr;
}

std::wstring AttributeUtf8(const TiXmlElement* element, const char* name,
                           std::wstring_view fallback) {
  const TiXmlAttribute* a = FindUpper(element, name);
  return a ? ValueUtf8(a) : std::wstring(fallback);
}

int AttributeInt(const TiXmlElement* element, const char* name, int fallback) {
  return IntValue(FindUpper(element, name), fallback);
}

int IntValue(const TiXmlAttribute* a, int fallback) {
  if (!a) return fallback;
  // atoi's reading, clamped to int instead of overflowing.
  const long long value = std::strtoll(a->Value(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

float AttributeFloat(const TiXmlElement* element, const char* name, float fallback) {
  const TiXmlAttribute* a = FindUpper(element, name);
  if (!a) return fallback;
  const double value = std::strtod(a->Value(), nullptr);
  if (!std::isfinite(value)) return fallback;
  if (value > FLT_MAX) return FLT_MAX;
  if (value < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(value);
}

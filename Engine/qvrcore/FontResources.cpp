/*
 * Keeps the list of registered fonts, resolves a font name to entries of that list for the current
 * language, and reads the files they name. Registration checks that the files exist but does not
 * open them for their contents. Face bytes are loaded on first request and then shared, while
 * metrics and effect XML is parsed by free functions that start from defaults and override them
 * attribute by attribute. File access goes through the file system when one is set, else through a
 * case-insensitive lookup on disk.
 */
#include "qvrcore/FontResources.h"

#include <cwchar>
#include <fstream>

#include "qvrlog/Log.h"
#include "qvrfile/FileSystem.h"
#include "Text/WideText.h"
#include "Windows/PathResolve.h"
#include "Xml/TinyXmlWide.h"

namespace qvrcore {
namespace {

bool Present(const wchar_t* value) { return value && *value; }

// The last component of a data name, and that without its extension.
std::wstring_view LastComponent(std::wstring_view name) {
  const size_t slash = name.find_last_of(L"\\/");
  return slash == std::wstring_view::npos ? name : name.substr(slash + 1);
}
// "fonts\Arial.ttf" gives "Arial" and "a.b.ttf" gives "a.b". A name whose only dot comes first,
// such as ".ttf", stays whole instead of becoming empty.
std::wstring_view Stem(std::wstring_view name) {
  const std::wstring_view last = LastComponent(name);
  const size_t dot = last.rfind(L'.');
  return dot == std::wstring_view::npos || dot == 0 ? last : last.substr(0, dot);
}

bool NamesFile(std::wstring_view name, std::wstring_view file) {
  return text::EqualsNoCase(name, file) || text::EqualsNoCase(name, LastComponent(file)) ||
         text::EqualsNoCase(name, Stem(file));
}

// The element returned belongs to doc, so doc must outlive its use. Null means the reason has
// already been logged.
const TiXmlElement* RootOf(TiXmlDocument& doc, const std::string& bytes, const char* rootName,
                           const wchar_t* fileName) {
  if (!ParseXmlBytes(doc, bytes)) {
    LOG_ERROR(L"Bad font file %s: %S (line %d).", fileName, doc.ErrorDesc(), doc.ErrorRow());
    return nullptr;
  }
  const TiXmlElement* root = FirstChildElementUpper(&doc, rootName);
  if (!root) LOG_ERROR(L"No %S element in font file %s.", rootName, fileName);
  return root;
}

// An integer attribute within [low, high]; outside it the default stays, with a warning.
void ReadBounded(const TiXmlElement* e, const char* name, int low, int high, int& value,
                 const wchar_t* fileName) {
  if (!HasAttributeUpper(e, name)) return;
  const std::wstring raw = AttributeUtf8(e, name);
  wchar_t* end = nullptr;
  // The end pointer must reach the terminator, so "12px" is refused. A number too long for the
  // type comes back as its largest or smallest value and then fails the range test, so the cast to
  // int below can't lose digits.
  const long long v = std::wcstoll(raw.c_str(), &end, 10);
  if (raw.empty() || !end || *end != 0 || v < low || v > high) {
    LOG_WARNING(L"Font file %s: %S=\"%s\" is not a whole number from %i to %i.", fileName, name,
                raw.c_str(), low, high);
    return;
  }
  value = static_cast<int>(v);
}

// An ARGB colour: eight hexadecimal digits, or six with an opaque alpha.
void ReadColour(const TiXmlElement* e, const char* name, uint32_t& value, const wchar_t* fileName) {
  if (!HasAttributeUpper(e, name)) return;
  const std::wstring raw = AttributeUtf8(e, name);
  // Parsed into a local so that a bad colour leaves the caller's default untouched.
  uint32_t v = 0;
  if ((raw.size() != 6 && raw.size() != 8) || !text::ParseHexColour(raw, v)) {
    LOG_WARNING(L"Font file %s: %S=\"%s\" is not an ARGB colour (AARRGGBB).", fileName, name,
                raw.c_str());
    return;
  }
  value = v;
}

}  // namespace

// Only unreadable XML or a missing root makes this fail. A bad attribute is logged and keeps its
// default, and the result is still true.
bool ReadFontMetrik(const std::string& bytes, const wchar_t* fileName, SFontMetrik& metrik) {
  metrik = SFontMetrik();
  if (!fileName) fileName = L"";
  TiXmlDocument doc;
  const TiXmlElement* root = RootOf(doc, bytes, "FontMetrik", fileName);
  if (!root) return false;
  ReadBounded(root, "Height", 0, SFontMetrik::kMaxHeight, metrik.mHeight, fileName);
  int bold = 0;
  ReadBounded(root, "Bold", 0, 1, bold, fileName);
  metrik.mBold = bold != 0;
  ReadBounded(root, "LineGap", -SFontMetrik::kMaxHeight, SFontMetrik::kMaxHeight, metrik.mLineGap,
              fileName);
  if (HasAttributeUpper(root, "Replacement")) {
    const std::wstring r = AttributeUtf8(root, "Replacement");
    // The size counts wchar_t units, so where those are 16 bits a character outside the basic
    // plane takes two and is refused. Codes below 0x20 are control characters with nothing to
    // draw. The unsigned cast makes a negative wchar_t fail the upper bound.
    if (r.size() == 1 && static_cast<uint32_t>(r[0]) >= 0x20 && static_cast<uint32_t>(r[0]) <= 0x10FFFF)
      metrik.mReplacement = static_cast<char32_t>(r[0]);
    else
      LOG_WARNING(L"Font file %s: Replacement is not one character.", fileName);
  }
  return true;
}

// Resets effect before parsing, so after a failure it holds the defaults and not values from an
// earlier file.
bool ReadFontEffect(const std::string& bytes, const wchar_t* fileName, SFontEffect& effect) {
  effect = SFontEffect();
  if (!fileName) fileName = L"";
  TiXmlDocument doc;
  const TiXmlElement* root = RootOf(doc, bytes, "FontEffect", fileName);
  if (!root) return false;
  ReadBounded(root, "Outline", 0, SFontEffect::kMaxOutline, effect.mOutline, fileName);
  ReadColour(root, "OutlineColour", effect.mOutlineColour, fileName);
  ReadBounded(root, "ShadowX", -SFontEffect::kMaxShadowOffset, SFontEffect::kMaxShadowOffset,
              effect.mShadowX, fileName);
  ReadBounded(root, "ShadowY", -SFontEffect::kMaxShadowOffset, SFontEffect::kMaxShadowOffset,
              effect.mShadowY, fileName);
  ReadColour(root, "ShadowColour", effect.mShadowColour, fileName);
  return true;
}

long CFontResources::AddResourceFont(const wchar_t* fileFont, const wchar_t* fileMetrik,
                                     const wchar_t* code) {
  return AddResourceFont(L"", fileFont, fileMetrik, code);
}

long CFontResources::AddResourceFont(const wchar_t* family, const wchar_t* fileFont,
                                     const wchar_t* fileMetrik, const wchar_t* code) {
  if (!Present(fileFont) || !Present(fileMetrik)) {
    LOG_ERROR(L"Font resource without font or metrics file (%s).", Present(fileFont) ? fileFont : L"");
    return -1;
  }
  // The empty string in third place is the effect file, which marks the resource as having none.
  return Add({family ? family : L"", fileFont, L"", fileMetrik, code ? code : L""});
}

long CFontResources::AddResourceFontEffect(const wchar_t* fileFont, const wchar_t* fileEffect,
                                           const wchar_t* fileMetrik, const wchar_t* code) {
  return AddResourceFontEffect(L"", fileFont, fileEffect, fileMetrik, code);
}

long CFontResources::AddResourceFontEffect(const wchar_t* family, const wchar_t* fileFont,
                                           const wchar_t* fileEffect, const wchar_t* fileMetrik,
                                           const wchar_t* code) {
  if (!Present(fileFont) || !Present(fileEffect) || !Present(fileMetrik)) {
    LOG_ERROR(L"Font resource without font, effect or metrics file (%s).",
              Present(fileFont) ? fileFont : L"");
    return -1;
  }
  return Add({family ? family : L"", fileFont, fileEffect, fileMetrik, code ? code : L""});
}

// Returns the resource's index in registration order. All its files are checked before anything is
// stored, so a missing one leaves the list as it was.
long CFontResources::Add(SFontResource font) {
  for (const std::wstring* file : {&font.mFileFont, &font.mFileEffect, &font.mFileMetrik}) {
    // Of the three only the effect file can be empty here, as the callers refuse empty font and
    // metrics names.
    if (file->empty()) continue;
    bool found;
    if (mFileSystem) {
      found = mFileSystem->FileExist(file->c_str(), nullptr, 0, qvrfile::kFileAnyType, 0) == 1;
    } else {
      std::string onDisk;
      found = platform::ResolveCaseInsensitive(text::WideToUtf8(*file), onDisk);
    }
    if (!found) {
      LOG_ERROR(L"No find font file %s.", file->c_str());
      return -1;
    }
  }
  // The same resource registered twice (a language repeating a global font) is kept once.
  for (size_t i = 0; i < mFonts.size(); ++i) {
    const SFontResource& old = mFonts[i];
    // The comparison is exact, including case, and includes the language: the same files under
    // "en" and "de" are two entries.
    if (old.mFamily == font.mFamily && old.mFileFont == font.mFileFont &&
        old.mFileEffect == font.mFileEffect && old.mFileMetrik == font.mFileMetrik &&
        old.mLanguage == font.mLanguage)
      return static_cast<long>(i);
  }
  // Growing the vector can move its elements, so pointers obtained from Find must not be kept
  // across a registration.
  mFonts.push_back(std::move(font));
  return static_cast<long>(mFonts.size() - 1);
}

bool ReadFontResourceFile(const qvrfile::CFileSystem* fileSystem, const std::wstring& name,
                          uint64_t maxBytes, std::string& bytes) {
  bytes.clear();
  if (name.empty()) return false;
  if (fileSystem) return fileSystem->ReadWholeFile(name, qvrfile::kFileAnyType, bytes, maxBytes);
  std::string onDisk;
  if (!platform::ResolveCaseInsensitive(text::WideToUtf8(name), onDisk)) return false;
  std::ifstream in(onDisk, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  // The size is checked against the limit before any memory is taken for it. A failed tellg gives
  // -1 and is refused, while an empty file succeeds with empty bytes.
  const std::streamoff size = in.tellg();
  if (size < 0 || static_cast<uint64_t>(size) > maxBytes) return false;
  in.seekg(0, std::ios::beg);
  bytes.resize(static_cast<size_t>(size));
  if (size > 0 && !in.read(bytes.data(), size)) {
    bytes.clear();
    return false;
  }
  return true;
}

// The cache key is the file name as spelled, so two spellings of one file are read separately.
// Fonts hold their own share of the bytes, which therefore outlive a clearing of the cache.
std::shared_ptr<const std::string> CFontResources::FaceBytes(const std::wstring& file,
                                                             uint64_t maxBytes) const {
  if (auto it = mFaceBytes.find(file); it != mFaceBytes.end()) {
    // A cached file over this caller's limit is refused without a new read, but stays cached for
    // callers with a higher one.
    if (it->second->size() <= maxBytes) return it->second;
    return nullptr;
  }
  auto bytes = std::make_shared<std::string>();
  if (!ReadFontResourceFile(mFileSystem, file, maxBytes, *bytes)) return nullptr;
  mFaceBytes.emplace(file, bytes);
  return bytes;
}

std::wstring CFontResources::GetLanguage() const {
  if (!mLanguage.empty()) return mLanguage;
  // Searches from the newest registration back: after "en", "de", "en" the answer is "de". It is
  // worked out on each call, so registering another language can change it.
  for (auto it = mFonts.rbegin(); it != mFonts.rend(); ++it)
    if (!it->mLanguage.empty() && it->mLanguage != L"en") return it->mLanguage;
  return L"en";
}

// The pointers refer to elements of mFonts and hold only until the list is next changed.
std::vector<const SFontResource*> CFontResources::Find(std::wstring_view name) const {
  std::vector<const SFontResource*> found;
  if (name.empty()) return found;
  // Gathers all matches for one code, or, with null, for the code of the first match. Codes are
  // compared exactly, unlike names.
  auto collect = [&](const std::wstring* code) {
    for (const SFontResource& font : mFonts) {
      if (code && font.mLanguage != *code) continue;
      // A font with a family is found by the family name alone, never by its file name.
      const bool match = font.mFamily.empty() ? NamesFile(name, font.mFileFont)
                                              : text::EqualsNoCase(name, font.mFamily);
      if (!match) continue;
      // Without a code, the first code that has the name is the one taken.
      if (!code && !found.empty() && found.front()->mLanguage != font.mLanguage) continue;
      found.push_back(&font);
    }
  };
  const std::wstring language = GetLanguage();
  const std::wstring global = L"en";
  collect(&language);
  // Each wider search runs only if the one before found nothing, so results never mix languages.
  // With "de" current, a name registered under "en" and "fr" gives the "en" entries. Resources
  // registered without a code are reached only by the last search, because GetLanguage never
  // answers with an empty string.
  if (found.empty() && language != global) collect(&global);
  if (found.empty()) collect(nullptr);
  return found;
}

}  // namespace qvrcore

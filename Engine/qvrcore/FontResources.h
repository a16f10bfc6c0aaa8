#pragma once
// The fonts the configuration registers: font file, optional effect file and metrics
// file per language code, optionally grouped under a family name; and the readers of the
// metrics and effect files (format in docs/formats.md, "Fonts").
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qvrfile { class CFileSystem; }

namespace qvrcore {

struct SFontResource {
  std::wstring mFamily;  // empty for a plain font
  std::wstring mFileFont;
  std::wstring mFileEffect;  // empty without an effect
  std::wstring mFileMetrik;
  std::wstring mLanguage;
};

// A font's metrics file: the face's own defaults.
struct SFontMetrik {
  static constexpr int kMaxHeight = 256;
  int mHeight = 0;             // pixel height used when the font description gives none
  bool mBold = false;          // the bold face of its family
  int mLineGap = 0;            // extra pixels between lines
  char32_t mReplacement = 0;   // drawn for characters the face lacks; 0: U+FFFD, then '?'
};

// A font's effect file: what the shadow and effect passes draw.
struct SFontEffect {
  static constexpr int kMaxOutline = 16;
  static constexpr int kMaxShadowOffset = 32;
  int mOutline = 0;                    // stroke width in pixels; 0 draws no effect pass
  uint32_t mOutlineColour = 0xFF000000u;  // ARGB
  int mShadowX = 2, mShadowY = 2;      // pixels, x right and y down
  uint32_t mShadowColour = 0x80000000u;   // ARGB
};

// Both read XML bytes; false with a log entry naming the file when the bytes are not such
// a file. Out-of-range values are logged and give way to the default.
bool ReadFontMetrik(const std::string& bytes, const wchar_t* fileName, SFontMetrik& metrik);
bool ReadFontEffect(const std::string& bytes, const wchar_t* fileName, SFontEffect& effect);

// Reads a resource's file through the file system (any type's search paths), or from the
// disk relative to the current folder without one. False when missing or over maxBytes.
bool ReadFontResourceFile(const qvrfile::CFileSystem* fileSystem, const std::wstring& name,
                          uint64_t maxBytes, std::string& bytes);

class CFontResources {
 public:
  explicit CFontResources(const qvrfile::CFileSystem* fileSystem = nullptr)
      : mFileSystem(fileSystem) {}
  void SetFileSystem(const qvrfile::CFileSystem* fileSystem) {
    mFileSystem = fileSystem;
    mFaceBytes.clear();
  }
  const qvrfile::CFileSystem* GetFileSystem() const { return mFileSystem; }
  // A registered font file's bytes, read once and shared by every font made from it until
  // the resources are cleared; null when missing or over maxBytes (not remembered, so a
  // later call reads again).
  std::shared_ptr<const std::string> FaceBytes(const std::wstring& file, uint64_t maxBytes) const;

  // Negative when a named file cannot be found.
  long AddResourceFont(const wchar_t* fileFont, const wchar_t* fileMetrik, const wchar_t* code);
  long AddResourceFont(const wchar_t* family, const wchar_t* fileFont, const wchar_t* fileMetrik,
                       const wchar_t* code);
  long AddResourceFontEffect(const wchar_t* fileFont, const wchar_t* fileEffect,
                             const wchar_t* fileMetrik, const wchar_t* code);
  long AddResourceFontEffect(const wchar_t* family, const wchar_t* fileFont,
                             const wchar_t* fileEffect, const wchar_t* fileMetrik,
                             const wchar_t* code);
  const std::vector<SFontResource>& All() const { return mFonts; }
  void Clear() { mFonts.clear(), mLanguage.clear(), mFaceBytes.clear(); }

  // The language code fonts are made for. Until one is set it is the last code registered
  // other than the global "en" (the configuration registers one language's fonts after
  // the global ones), else "en".
  void SetLanguage(std::wstring_view code) {
    mLanguage = code;
    mFaceBytes.clear();  // a file name may stand for another language's file now
  }
  std::wstring GetLanguage() const;

  // The resources a font name stands for, in registration order: a family's sub-fonts
  // (family names without regard to case), or the plain font whose file is that name (the
  // whole name, its last component, or that without its extension; without regard to
  // case). Taken from the current language, else "en", else the first code that has it.
  std::vector<const SFontResource*> Find(std::wstring_view name) const;

 private:
  long Add(SFontResource font);
  const qvrfile::CFileSystem* mFileSystem;
  std::vector<SFontResource> mFonts;
  std::wstring mLanguage;
  mutable std::map<std::wstring, std::shared_ptr<const std::string>> mFaceBytes;
};

}  // namespace qvrcore

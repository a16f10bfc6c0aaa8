#pragma once
// The fonts the configuration registers: font file, optional effect file and metrics
// file per language code, optionally grouped under a family name.
#include <string>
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

class CFontResources {
 public:
  explicit CFontResources(const qvrfile::CFileSystem* fileSystem = nullptr)
      : mFileSystem(fileSystem) {}
  void SetFileSystem(const qvrfile::CFileSystem* fileSystem) { mFileSystem = fileSystem; }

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
  void Clear() { mFonts.clear(); }

 private:
  long Add(SFontResource font);
  const qvrfile::CFileSystem* mFileSystem;
  std::vector<SFontResource> mFonts;
};

}  // namespace qvrcore

#include "Engine/qvrcore/FontResources.h"

#include "Engine/qvrcore/Log.h"
#include "Engine/qvrfile/FileSystem.h"
#include "Platform/Text/WideText.h"
#include "Platform/Windows/PathResolve.h"

namespace qvrcore {
namespace {

bool Present(const wchar_t* value) { return value && *value; }

}  // namespace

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

long CFontResources::Add(SFontResource font) {
  for (const std::wstring* file : {&font.mFileFont, &font.mFileEffect, &font.mFileMetrik}) {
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
    if (old.mFamily == font.mFamily && old.mFileFont == font.mFileFont &&
        old.mFileEffect == font.mFileEffect && old.mFileMetrik == font.mFileMetrik &&
        old.mLanguage == font.mLanguage)
      return static_cast<long>(i);
  }
  mFonts.push_back(std::move(font));
  return static_cast<long>(mFonts.size() - 1);
}

}  // namespace qvrcore

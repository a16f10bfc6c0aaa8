#pragma once
// The game's fixed configuration, read once at start-up from "DataLoc\config.xml": the
// per-user save folder, file-system packs and search paths, render-settings files,
// fonts, texts, the strategy-guide link, logo timings and per-language additions. It
// then sets up the file system, the render settings and fonts, and the text manager.
// The file is never written.
#include <map>
#include <string>
#include <vector>

class TiXmlDocument;
class TiXmlElement;
namespace qvrfile { class CFileSystem; }
namespace qvrcore {
class CRenderSettingsManager;
class CFontResources;
}  // namespace qvrcore
namespace qvrgame { class CTextManager; }

struct SSubFontInfo {
  std::wstring mFileFont;
  std::wstring mFileEffect;
  std::wstring mFileMetrik;
};

// A family when mFontName is not empty and it has sub-fonts; otherwise a plain font.
struct SFontInfo {
  std::wstring mFileFont;
  std::wstring mFileEffect;
  std::wstring mFileMetrik;
  std::wstring mFontName;
  std::vector<SSubFontInfo> mSubFonts;

  bool IsFamily() const { return !mFontName.empty() && !mSubFonts.empty(); }
};

struct SLanguageConfig {
  std::vector<std::wstring> mTexturePaths;
  std::vector<std::wstring> mModelPaths;
  std::vector<std::wstring> mSoundPaths;
  std::vector<std::wstring> mVideoPaths;
  std::vector<std::wstring> mDataFiles;
  std::vector<SFontInfo> mFonts;
  std::vector<std::wstring> mTextFiles;
  std::vector<std::wstring> mTextRoots;
};

class AppConfig {
 public:
  AppConfig();

  // Resets every field, then reads the file; false (defaults kept) when the file is
  // missing, malformed or has no "Config" element.
  bool LoadFromXml(const wchar_t* path);
  // The same reading of a document already parsed.
  bool LoadFromDocument(const TiXmlDocument& doc);

  // language may be null: the default language's record then applies, if there is one.
  bool InitFileSystem(qvrfile::CFileSystem* fileSystem, const wchar_t* language) const;
  bool InitRenderSettings(qvrcore::CRenderSettingsManager* settings,
                          qvrcore::CFontResources* fonts, const wchar_t* language) const;
  bool InitTextManager(qvrgame::CTextManager* textManager, const wchar_t* language) const;

  // The language record used for a language name (null when only the global settings apply).
  const SLanguageConfig* FindLanguage(const wchar_t* language) const;

  const std::wstring& GetSaveDir() const { return mSaveDir; }
  const std::wstring& GetGuideUrl() const { return mGuideUrl; }
  bool IsGuideUrlEmpty() const { return mGuideUrl.empty(); }
  float GetTimePlus() const { return mTimePlus; }
  float GetTimeVisible() const { return mTimeVisible; }
  float GetTimeMinus() const { return mTimeMinus; }
  int GetSkip() const { return mSkip; }

  // Read access to the rest of the record.
  const std::wstring& GetDefaultLanguage() const { return mDefaultLanguage; }
  const std::vector<std::wstring>& GetTexturePaths() const { return mTexturePaths; }
  const std::vector<std::wstring>& GetModelPaths() const { return mModelPaths; }
  const std::vector<std::wstring>& GetSoundPaths() const { return mSoundPaths; }
  const std::vector<std::wstring>& GetVideoPaths() const { return mVideoPaths; }
  const std::vector<std::wstring>& GetXmlPaths() const { return mXmlPaths; }
  const std::vector<std::wstring>& GetAnimationPaths() const { return mAnimationPaths; }
  const std::vector<std::wstring>& GetDataFiles() const { return mDataFiles; }
  const std::vector<std::wstring>& GetRenderSettingsFiles() const { return mRenderSettingsFiles; }
  const std::vector<SFontInfo>& GetFonts() const { return mFonts; }
  const std::vector<std::wstring>& GetTextFiles() const { return mTextFiles; }
  const std::vector<std::wstring>& GetTextRoots() const { return mTextRoots; }
  const std::map<std::wstring, SLanguageConfig>& GetLanguages() const { return mLanguages; }

 private:
  void Reset();
  const std::pair<const std::wstring, SLanguageConfig>* ChooseLanguage(const wchar_t* language) const;

  std::wstring mSaveDir;
  std::wstring mDefaultLanguage;
  std::vector<std::wstring> mTexturePaths;
  std::vector<std::wstring> mModelPaths;
  std::vector<std::wstring> mSoundPaths;
  std::vector<std::wstring> mVideoPaths;
  std::vector<std::wstring> mXmlPaths;
  std::vector<std::wstring> mAnimationPaths;
  std::vector<std::wstring> mDataFiles;
  std::vector<std::wstring> mRenderSettingsFiles;
  std::vector<SFontInfo> mFonts;
  std::vector<std::wstring> mTextFiles;
  std::vector<std::wstring> mTextRoots;
  std::wstring mGuideUrl;
  float mTimePlus;
  float mTimeVisible;
  float mTimeMinus;
  int mSkip;
  std::map<std::wstring, SLanguageConfig> mLanguages;  // exact, case-sensitive names
};

extern AppConfig gConfigApp;

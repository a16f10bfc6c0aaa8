/*
 * Turns the parsed configuration document into the fields of gConfigApp and later hands those
 * fields to the engine's subsystems. Loading starts from Reset, so a failed load leaves the
 * defaults and not a mixture of two files. The three Init methods are const and work from what was
 * loaded, so a load has to come before them. Each applies the global settings and then the record
 * picked by ChooseLanguage. Faulty entries inside a usable document are mostly logged and skipped,
 * while a missing Config element ends the load.
 */
#include "AppConfig.h"

#include "qvrcore/FontResources.h"
#include "qvrlog/Log.h"
#include "qvrcore/RenderSettings.h"
#include "qvrfile/FileSystem.h"
#include "qvrgame/TextManager.h"
#include "Xml/TinyXmlWide.h"

// Constructed during static initialisation with the defaults from Reset, so the getters give
// usable values even before a file is loaded.
AppConfig gConfigApp;

namespace {

// These apply when the Logo element or one of its time attributes is absent, and when a time is
// negative.
constexpr float kDefaultTimePlus = 0.5f;
constexpr float kDefaultTimeVisible = 2.0f;
constexpr float kDefaultTimeMinus = 0.5f;

// The attribute's value of each child of that name, in file order.
void ReadValues(const TiXmlElement* parent, const char* child, const char* attribute,
                std::vector<std::wstring>& into) {
  // The previous match is passed back in to find the next one, and null asks for the first.
  for (const TiXmlElement* e = IterateChildrenElementUpper(parent, child, nullptr); e;
       e = IterateChildrenElementUpper(parent, child, e)) {
    // A child without the attribute is passed over silently. An attribute that is present but
    // empty still adds an empty string, and repeated values are kept.
    if (const TiXmlAttribute* a = FindUpper(e, attribute)) into.push_back(ValueUtf8(a));
  }
}

// Goes two levels down: the first child named kind holds the list, and each Path child in it gives
// one entry through its Value attribute. A second element of the same kind is not read.
void ReadPathList(const TiXmlElement* paths, const char* kind, std::vector<std::wstring>& into) {
  ReadValues(FirstChildElementUpper(paths, kind), "Path", "Value", into);
}

// Tries the element as a family first and falls back to a plain font. A family needs a FontName
// and at least one usable SubFont: with three SubFonts of which one lacks FileMetrik, the family
// is kept with two. If none is usable, the element's own file attributes decide.
void ReadFont(const TiXmlElement* element, std::vector<SFontInfo>& into) {
  SFontInfo font;
  const std::wstring name = AttributeUtf8(element, "FontName");
  if (!name.empty()) {
    for (const TiXmlElement* e = IterateChildrenElementUpper(element, "SubFont", nullptr); e;
         e = IterateChildrenElementUpper(element, "SubFont", e)) {
      // Tests presence, not content, so an empty attribute passes. FileEffect is optional, and its
      // emptiness later makes AddFont register the font without an effect.
      if (!HasAttributeUpper(e, "FileFont") || !HasAttributeUpper(e, "FileMetrik")) {
        LOG_WARNING(L"ConfigApp: font %s: a SubFont without FileFont or FileMetrik is skipped.",
                    name.c_str());
        continue;
      }
      SSubFontInfo sub;
      sub.mFileFont = AttributeUtf8(e, "FileFont");
      sub.mFileEffect = AttributeUtf8(e, "FileEffect");
      sub.mFileMetrik = AttributeUtf8(e, "FileMetrik");
      font.mSubFonts.push_back(std::move(sub));
    }
    if (!font.mSubFonts.empty()) {
      // The name is stored only on this path, so IsFamily is true for what is pushed here and
      // false for a plain font.
      font.mFontName = name;
      into.push_back(std::move(font));
      return;
    }
  }
  // A plain font: the family name, if any, is dropped.
  if (!HasAttributeUpper(element, "FileFont") || !HasAttributeUpper(element, "FileMetrik")) {
    LOG_WARNING(L"ConfigApp: a Font without FileFont or FileMetrik is skipped (%s).",
                name.c_str());
    return;
  }
  font.mFileFont = AttributeUtf8(element, "FileFont");
  font.mFileEffect = AttributeUtf8(element, "FileEffect");
  font.mFileMetrik = AttributeUtf8(element, "FileMetrik");
  into.push_back(std::move(font));
}

// File order is kept, and it is also the order in which InitRenderSettings registers the fonts.
void ReadFonts(const TiXmlElement* fonts, std::vector<SFontInfo>& into) {
  for (const TiXmlElement* e = IterateChildrenElementUpper(fonts, "Font", nullptr); e;
       e = IterateChildrenElementUpper(fonts, "Font", e))
    ReadFont(e, into);
}

// Serves both the global Text element and the one inside a Language, which differ only in the
// vectors they fill.
void ReadText(const TiXmlElement* textElement, std::vector<std::wstring>& files,
              std::vector<std::wstring>& roots) {
  ReadValues(textElement, "File", "Name", files);
  ReadValues(textElement, "AddRoot", "Name", roots);
}

// Zero is accepted; a negative value gives way to fallback. For example, -1 for TimeVisible leaves
// 2.0.
float ReadLogoTime(const TiXmlElement* logo, const char* name, float fallback) {
  const float value = AttributeFloat(logo, name, fallback);
  if (value < 0.0f) {
    // The name is a narrow string, hence %S here where wide strings are logged with %s.
    LOG_WARNING(L"ConfigApp: negative logo time %S; default kept.", name);
    return fallback;
  }
  return value;
}

// Mirrors the global reading for one Language element. Xml and Animations paths have no
// per-language counterpart, so those kinds come from the global lists alone.
void ReadLanguage(const TiXmlElement* element, SLanguageConfig& language) {
  const TiXmlElement* paths = FirstChildElementUpper(element, "Path");
  ReadPathList(paths, "Textures", language.mTexturePaths);
  ReadPathList(paths, "Models", language.mModelPaths);
  ReadPathList(paths, "Sounds", language.mSoundPaths);
  ReadPathList(paths, "Videos", language.mVideoPaths);
  ReadValues(FirstChildElementUpper(element, "Data"), "File", "Name", language.mDataFiles);
  ReadFonts(FirstChildElementUpper(element, "Fonts"), language.mFonts);
  ReadText(FirstChildElementUpper(element, "Text"), language.mTextFiles, language.mTextRoots);
}

// Registers one font under a language code and returns 0, or -1 at the first refusal. Sub-fonts of
// a family that were added before the refusal are not taken back.
long AddFont(qvrcore::CFontResources& fonts, const SFontInfo& font, const wchar_t* code) {
  if (font.IsFamily()) {
    for (const SSubFontInfo& sub : font.mSubFonts) {
      // The effect file selects the call: with one the effect variant is used, without one the
      // plain variant, so both kinds may occur within one family.
      if (!sub.mFileEffect.empty()) {
        if (fonts.AddResourceFontEffect(font.mFontName.c_str(), sub.mFileFont.c_str(),
                                        sub.mFileEffect.c_str(), sub.mFileMetrik.c_str(),
                                        code) < 0) {
          LOG_ERROR(L"No add ResourceFontEffect %s.", sub.mFileFont.c_str());
          return -1;
        }
      } else if (fonts.AddResourceFont(font.mFontName.c_str(), sub.mFileFont.c_str(),
                                       sub.mFileMetrik.c_str(), code) < 0) {
        LOG_ERROR(L"No add ResourceFont %s.", sub.mFileFont.c_str());
        return -1;
      }
    }
    return 0;
  }
  if (!font.mFileEffect.empty()) {
    if (fonts.AddResourceFontEffect(font.mFileFont.c_str(), font.mFileEffect.c_str(),
                                    font.mFileMetrik.c_str(), code) < 0) {
      LOG_ERROR(L"No add ResourceFontEffect %s.", font.mFileFont.c_str());
      return -1;
    }
  } else if (fonts.AddResourceFont(font.mFileFont.c_str(), font.mFileMetrik.c_str(), code) < 0) {
    LOG_ERROR(L"No add ResourceFont %s.", font.mFileFont.c_str());
    return -1;
  }
  return 0;
}

// A pack that cannot be inserted is logged and the rest are still tried, so one absent pack does
// not stop the start-up.
void InsertPacks(qvrfile::CFileSystem& fileSystem, const std::vector<std::wstring>& packs) {
  for (const std::wstring& pack : packs) {
    if (fileSystem.InsertPack(pack.c_str()) < 0)
      LOG_ERROR(L"ConfigApp: no insert pack %s.", pack.c_str());
  }
}

void InsertPaths(qvrfile::CFileSystem& fileSystem, const std::vector<std::wstring>& paths,
                 unsigned long language, unsigned long type) {
  for (const std::wstring& path : paths) {
    if (fileSystem.InsertPath(path.c_str(), language, type) < 0)
      LOG_ERROR(L"ConfigApp: no insert path %s.", path.c_str());
  }
}

}  // namespace

AppConfig::AppConfig() { Reset(); }

// A field added to the class needs a line here, otherwise a second load would keep or append to
// the values of the first.
void AppConfig::Reset() {
  mSaveDir.clear();
  mDefaultLanguage.clear();
  mTexturePaths.clear();
  mModelPaths.clear();
  mSoundPaths.clear();
  mVideoPaths.clear();
  mXmlPaths.clear();
  mAnimationPaths.clear();
  mDataFiles.clear();
  mRenderSettingsFiles.clear();
  mFonts.clear();
  mTextFiles.clear();
  mTextRoots.clear();
  mGuideUrl.clear();
  mTimePlus = kDefaultTimePlus;
  mTimeVisible = kDefaultTimeVisible;
  mTimeMinus = kDefaultTimeMinus;
  mSkip = 0;
  mLanguages.clear();
}

bool AppConfig::LoadFromXml(const wchar_t* path) {
  // LoadFromDocument resets as well, but the two early returns below never reach it.
  Reset();
  if (!path || !*path) {
    LOG_ERROR(L"ConfigApp: no file name.");
    return false;
  }
  TiXmlDocument doc;
  if (!LoadFileW(doc, path)) {
    LOG_ERROR(L"ConfigApp: no load file %s.", XmlFailure(doc).c_str());
    return false;
  }
  return LoadFromDocument(doc);
}

bool AppConfig::LoadFromDocument(const TiXmlDocument& doc) {
  // Needed here too because this method can be called directly with a document parsed elsewhere.
  Reset();
  if (doc.Error()) {
    LOG_ERROR(L"ConfigApp: bad document %S: %S.", doc.Value(), doc.ErrorDesc());
    return false;
  }
  const TiXmlElement* config = FirstChildElementUpper(&doc, "Config");
  if (!config) {
    LOG_ERROR(L"ConfigApp: no Config element in %S.", doc.Value());
    return false;
  }

  // Passing the current value as the fallback keeps the default when the element exists without
  // its attribute.
  if (const TiXmlElement* e = FirstChildElementUpper(config, "SaveDir"))
    mSaveDir = AttributeUtf8(e, "Value", mSaveDir);
  if (const TiXmlElement* e = FirstChildElementUpper(config, "DefaultLanguage"))
    mDefaultLanguage = AttributeUtf8(e, "Name", mDefaultLanguage);

  const TiXmlElement* paths = FirstChildElementUpper(config, "Path");
  ReadPathList(paths, "Textures", mTexturePaths);
  ReadPathList(paths, "Models", mModelPaths);
  ReadPathList(paths, "Sounds", mSoundPaths);
  ReadPathList(paths, "Videos", mVideoPaths);
  ReadPathList(paths, "Xml", mXmlPaths);
  ReadPathList(paths, "Animations", mAnimationPaths);

  // The element name belongs to the file format and is matched as spelled here, letter case aside.
  // Just the first File in it is read, so the list ends up with no entry or one.
  if (const TiXmlElement* render = FirstChildElementUpper(config, "RenderSetings")) {
    const TiXmlElement* file = FirstChildElementUpper(render, "File");
    if (const TiXmlAttribute* name = FindUpper(file, "Name"))
      mRenderSettingsFiles.push_back(ValueUtf8(name));
  }

  ReadValues(FirstChildElementUpper(config, "Data"), "File", "Name", mDataFiles);

  if (const TiXmlElement* fonts = FirstChildElementUpper(config, "Fonts")) {
    ReadFonts(fonts, mFonts);
    // The element is handed straight to qvrgame and nothing of it is kept in this object, so
    // loading a configuration also has an effect outside AppConfig.
    if (const TiXmlElement* init = FirstChildElementUpper(fonts, "DefaultInit"))
      qvrgame::LoadDefaultInitFont(init);
  }

  if (const TiXmlElement* textElement = FirstChildElementUpper(config, "Text")) {
    ReadText(textElement, mTextFiles, mTextRoots);
    if (const TiXmlElement* init = FirstChildElementUpper(textElement, "DefaultInit"))
      qvrgame::LoadDefaultInitText(init);
  }

  if (const TiXmlElement* guide = FirstChildElementUpper(config, "Guide"))
    mGuideUrl = AttributeUtf8(guide, "URL", mGuideUrl);

  if (const TiXmlElement* logo = FirstChildElementUpper(config, "Logo")) {
    mTimePlus = ReadLogoTime(logo, "TimePlus", mTimePlus);
    mTimeVisible = ReadLogoTime(logo, "TimeVisible", mTimeVisible);
    mTimeMinus = ReadLogoTime(logo, "TimeMinus", mTimeMinus);
    // Unlike the three times, this value is taken without a range check.
    mSkip = AttributeInt(logo, "Skip", mSkip);
  }

  const TiXmlElement* languages = FirstChildElementUpper(config, "Languages");
  for (const TiXmlElement* e = IterateChildrenElementUpper(languages, "Language", nullptr); e;
       e = IterateChildrenElementUpper(languages, "Language", e)) {
    const TiXmlAttribute* name = FindUpper(e, "name");
    if (!name) {
      LOG_WARNING(L"ConfigApp: a Language without name is skipped.");
      continue;
    }
    const std::wstring key = ValueUtf8(name);
    // Element and attribute names ignore case, but the language name is an exact key: "en" and
    // "EN" make two records, while a second "en" is dropped whole and not merged.
    if (mLanguages.count(key)) {
      LOG_WARNING(L"ConfigApp: language %s repeated; the first is kept.", key.c_str());
      continue;
    }
    // Indexing creates the record before it is filled, so a Language element with nothing in it
    // still counts as a known language and can be chosen.
    ReadLanguage(e, mLanguages[key]);
  }
  return true;
}

// Returns the map entry and not just the record, because InitRenderSettings needs the name as its
// font code. If "fr" is asked for but absent and the default is "en", the result is the "en"
// entry, name included. The pointer refers into mLanguages and is invalid after the next load.
const std::pair<const std::wstring, SLanguageConfig>* AppConfig::ChooseLanguage(
    const wchar_t* language) const {
  if (language) {
    const auto it = mLanguages.find(language);
    if (it != mLanguages.end()) return &*it;
  }
  const auto it = mLanguages.find(mDefaultLanguage);
  return it == mLanguages.end() ? nullptr : &*it;
}

const SLanguageConfig* AppConfig::FindLanguage(const wchar_t* language) const {
  const auto* chosen = ChooseLanguage(language);
  return chosen ? &chosen->second : nullptr;
}

// Packs and paths that fail are logged without changing the result; false means a null file
// system. The global entries go in first with language argument 0, then those of the chosen record
// with 1.
bool AppConfig::InitFileSystem(qvrfile::CFileSystem* fileSystem, const wchar_t* language) const {
  if (!fileSystem) return false;
  InsertPacks(*fileSystem, mDataFiles);
  InsertPaths(*fileSystem, mModelPaths, 0, qvrfile::kFileModel);
  InsertPaths(*fileSystem, mTexturePaths, 0, qvrfile::kFileTexture);
  InsertPaths(*fileSystem, mSoundPaths, 0, qvrfile::kFileSound);
  InsertPaths(*fileSystem, mXmlPaths, 0, qvrfile::kFileXml);
  InsertPaths(*fileSystem, mVideoPaths, 0, qvrfile::kFileVideo);
  InsertPaths(*fileSystem, mAnimationPaths, 0, qvrfile::kFileAnimation);
  if (const SLanguageConfig* lang = FindLanguage(language)) {
    InsertPacks(*fileSystem, lang->mDataFiles);
    InsertPaths(*fileSystem, lang->mModelPaths, 1, qvrfile::kFileModel);
    InsertPaths(*fileSystem, lang->mTexturePaths, 1, qvrfile::kFileTexture);
    InsertPaths(*fileSystem, lang->mSoundPaths, 1, qvrfile::kFileSound);
    InsertPaths(*fileSystem, lang->mVideoPaths, 1, qvrfile::kFileVideo);
  }
  return true;
}

// Stricter than InitFileSystem: the first settings file or font that fails ends the set-up with
// false, and what was loaded before it stays loaded.
bool AppConfig::InitRenderSettings(qvrcore::CRenderSettingsManager* settings,
                                   qvrcore::CFontResources* fonts, const wchar_t* language) const {
  if (!settings || !fonts) return false;
  for (const std::wstring& file : mRenderSettingsFiles) {
    if (settings->LoadSetingsFromXml(file.c_str(), 1) < 0) {
      LOG_ERROR(L"Init render setings. File %s", file.c_str());
      return false;
    }
  }
  // Global fonts are registered under "en" whichever language is chosen; the fonts of the record
  // below carry that record's own name.
  for (const SFontInfo& font : mFonts) {
    if (AddFont(*fonts, font, L"en") < 0) return false;
  }
  if (const auto* chosen = ChooseLanguage(language)) {
    for (const SFontInfo& font : chosen->second.mFonts) {
      if (AddFont(*fonts, font, chosen->first.c_str()) < 0) return false;
    }
  }
  return true;
}

bool AppConfig::InitTextManager(qvrgame::CTextManager* textManager,
                                const wchar_t* language) const {
  if (!textManager) return false;
  // Roots accumulate, global ones and then the language's, and all are added before any text file
  // is loaded. Empty names are left out.
  for (const std::wstring& root : mTextRoots) {
    if (!root.empty()) textManager->AddGroupRoot(root.c_str());
  }
  const SLanguageConfig* lang = FindLanguage(language);
  if (lang) {
    for (const std::wstring& root : lang->mTextRoots) {
      if (!root.empty()) textManager->AddGroupRoot(root.c_str());
    }
  }
  // Files do not accumulate: the chosen record's list replaces the global one, even when it is
  // empty. Both operands are const lvalues of the same type, so the loop runs over the original
  // vector without a copy.
  for (const std::wstring& file : lang ? lang->mTextFiles : mTextFiles) {
    if (textManager->Load(file.c_str()) < 0) LOG_ERROR(L"Load text from file %s", file.c_str());
  }
  return true;
}

/*
 * Loads an AppConfig from a fixture XML file or from inline XML, checks what its getters return,
 * then passes it to the render settings, font, text and file system managers and checks what they
 * received. Loading only fills the AppConfig, and the files it names are first opened by the Init
 * calls, so a load can succeed where a later Init fails. The tests depend on two process-wide
 * things that the fixture sets up and restores: the current folder and the main log. Many failures
 * are recognised by their log entry, so the log is read back as text.
 */
#include "AppConfig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "qvrcore/FontResources.h"
#include "qvrlog/Log.h"
#include "qvrcore/RenderSettings.h"
#include "qvrfile/FileSystem.h"
#include "qvrgame/InitInfo.h"
#include "qvrgame/TextManager.h"
#include "Text/WideText.h"
#include "Xml/TinyXmlWide.h"

namespace qvrcore {
// Lives in the type's own namespace so that argument-dependent lookup finds it from inside the
// GoogleTest comparisons and matchers. All five fields take part, so a font registered under the
// wrong language or effect counts as different.
bool operator==(const SFontResource& a, const SFontResource& b) {
  return a.mFamily == b.mFamily && a.mFileFont == b.mFileFont && a.mFileEffect == b.mFileEffect &&
         a.mFileMetrik == b.mFileMetrik && a.mLanguage == b.mLanguage;
}
// GoogleTest finds this by argument-dependent lookup when a comparison fails. Without it the
// message would show the raw bytes of the struct instead of its fields.
void PrintTo(const SFontResource& f, std::ostream* os) {
  *os << text::WideToUtf8(L"{" + f.mFamily + L", " + f.mFileFont + L", " + f.mFileEffect + L", " +
                          f.mFileMetrik + L", " + f.mLanguage + L"}");
}
}  // namespace qvrcore

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using Strings = std::vector<std::wstring>;

// Runs in the fixture folder (the configuration names its files relative to it) with the
// main log in a temporary folder, so entries can be read back.
class AppConfigTest : public ::testing::Test {
 protected:
  // The old folder is saved first because TearDown runs even when the ASSERT here fails, and it
  // needs a valid path to return to. The random suffix keeps test processes running side by side
  // out of each other's logs.
  void SetUp() override {
    mOld = fs::current_path();
    mLogFolder = fs::temp_directory_path() / ("app_config_test_" + std::to_string(std::random_device{}()));
    fs::create_directories(mLogFolder);
    ASSERT_TRUE(qvrcore::InitDebugSystem(mLogFolder.wstring()));
    fs::current_path(BRACKENMOOR_TEST_DATA "/config");
  }
  // The order matters on Windows, which refuses to delete a file that is still open: the log is
  // shut down before its folder is removed.
  void TearDown() override {
    fs::current_path(mOld);
    qvrcore::ReleaseDebugSystem();
    fs::remove_all(mLogFolder);
  }
  // Reads the whole file again on each call, so the result holds everything logged since SetUp,
  // including entries from earlier steps of the same test. A check for a substring therefore needs
  // a text that no earlier step could have logged. A file that cannot be opened gives an empty
  // string.
  std::string Log() const {
    std::ifstream in(mLogFolder / "log.html", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Loads a configuration written inline (for the cases the fixture cannot also hold).
  static bool LoadText(AppConfig& config, const std::string& xml) {
    TiXmlDocument doc;
    // The outcome of parsing is not looked at here. Malformed text still reaches LoadFromDocument,
    // and its false result is what the callers test.
    ParseXmlBytes(doc, xml);
    return config.LoadFromDocument(doc);
  }
  static void ExpectDefaults(const AppConfig& c) {
    EXPECT_EQ(c.GetSaveDir(), L"");
    EXPECT_EQ(c.GetDefaultLanguage(), L"");
    EXPECT_THAT(c.GetTexturePaths(), IsEmpty());
    EXPECT_THAT(c.GetModelPaths(), IsEmpty());
    EXPECT_THAT(c.GetDataFiles(), IsEmpty());
    EXPECT_THAT(c.GetRenderSettingsFiles(), IsEmpty());
    EXPECT_THAT(c.GetFonts(), IsEmpty());
    EXPECT_THAT(c.GetTextFiles(), IsEmpty());
    EXPECT_THAT(c.GetTextRoots(), IsEmpty());
    EXPECT_TRUE(c.GetLanguages().empty());
    EXPECT_TRUE(c.IsGuideUrlEmpty());
    // Exact comparison works for these times because 0.5 and 2.0 have exact binary float forms; a
    // default such as 0.1 would need an f suffix or a tolerance.
    EXPECT_EQ(c.GetTimePlus(), 0.5f);
    EXPECT_EQ(c.GetTimeVisible(), 2.0f);
    EXPECT_EQ(c.GetTimeMinus(), 0.5f);
    EXPECT_EQ(c.GetSkip(), 0);
  }

  // mOld is the working folder to return to. mLogFolder also serves as scratch space for text
  // files written by a test, since TearDown deletes it with all its contents.
  fs::path mOld, mLogFolder;
  AppConfig mConfig;
};

TEST_F(AppConfigTest, ReadsEveryFieldWhateverTheCaseOfItsNames) {
  ASSERT_TRUE(mConfig.LoadFromXml(L"CONFIG.xml"));
  const AppConfig& c = mConfig;
  EXPECT_EQ(c.GetSaveDir(), L"Brackenmoor Säves");
  // The value is kept as written and is not matched to the "French" record at load time. The
  // difference in case decides what FindLanguage returns for a null name.
  EXPECT_EQ(c.GetDefaultLanguage(), L"french");
  EXPECT_EQ(c.GetTexturePaths(), (Strings{L"Data\\Textures", L"Data\\Textures\\Extra"}));
  EXPECT_EQ(c.GetModelPaths(), Strings{L"Data\\Models"});
  EXPECT_EQ(c.GetSoundPaths(), Strings{L"Data\\Sounds"});
  EXPECT_EQ(c.GetVideoPaths(), Strings{L"Data\\Video"});
  EXPECT_EQ(c.GetXmlPaths(), Strings{L"Data\\Xml"});
  EXPECT_EQ(c.GetAnimationPaths(), Strings{L"Data\\Anim"});
  EXPECT_EQ(c.GetRenderSettingsFiles(), Strings{L"render\\interface.XML"});  // the first File only
  EXPECT_EQ(c.GetDataFiles(), (Strings{L"base.pak", L"extra.pak"}));
  EXPECT_EQ(c.GetTextFiles(), (Strings{L"text\\global.xml", L"text\\missing.xml"}));
  // The empty root stays in this list; it is InitTextManager that leaves it out when it fills the
  // text manager.
  EXPECT_EQ(c.GetTextRoots(), (Strings{L"menu", L""}));
  EXPECT_EQ(c.GetGuideUrl(), L"https://example.org/guide");
  EXPECT_FALSE(c.IsGuideUrlEmpty());
  EXPECT_EQ(c.GetTimePlus(), 0.25f);
  EXPECT_EQ(c.GetTimeVisible(), 3.0f);
  EXPECT_EQ(c.GetTimeMinus(), 0.75f);
  EXPECT_EQ(c.GetSkip(), 1);
  // These two maps are reached through free functions, not through the AppConfig, so loading a
  // configuration also changes state shared by the whole process. The keys are looked up in lower
  // case.
  EXPECT_EQ(qvrgame::GetDefaultInitFont().at(L"filefont"), L"fonts\\main.ttf");
  EXPECT_EQ(qvrgame::GetDefaultInitText().at(L"loading"), L"Lädt…");

  // "Broken" is dropped; "Fallback" becomes a plain font without its name.
  const std::vector<SFontInfo>& fonts = c.GetFonts();
  // An ASSERT, because the lines below index the vector and would read past its end if the count
  // were short.
  ASSERT_EQ(fonts.size(), 3u);
  EXPECT_TRUE(fonts[0].IsFamily());
  EXPECT_EQ(fonts[0].mFontName, L"Menu");
  ASSERT_EQ(fonts[0].mSubFonts.size(), 2u);
  EXPECT_EQ(fonts[0].mSubFonts[0].mFileEffect, L"fonts\\glow.fx");
  EXPECT_EQ(fonts[0].mSubFonts[1].mFileFont, L"fonts\\bold.ttf");
  EXPECT_EQ(fonts[0].mSubFonts[1].mFileEffect, L"");
  EXPECT_EQ(fonts[0].mSubFonts[1].mFileMetrik, L"fonts\\bold.fnt");
  EXPECT_FALSE(fonts[1].IsFamily());
  EXPECT_EQ(fonts[1].mFontName, L"");
  EXPECT_EQ(fonts[1].mFileFont, L"fonts\\bold.ttf");
  EXPECT_EQ(fonts[2].mFileEffect, L"fonts\\glow.fx");

  // The first "English" is kept, the nameless "Language" is skipped.
  ASSERT_EQ(c.GetLanguages().size(), 2u);
  const SLanguageConfig& english = c.GetLanguages().at(L"English");
  EXPECT_EQ(english.mDataFiles, Strings{L"en.pak"});
  EXPECT_EQ(english.mTexturePaths, Strings{L"DataLoc\\En\\Textures"});
  EXPECT_EQ(english.mModelPaths, Strings{L"DataLoc\\En\\Models"});
  EXPECT_EQ(english.mTextFiles, Strings{L"text\\en.xml"});
  EXPECT_EQ(english.mTextRoots, Strings{L"en"});
  ASSERT_EQ(english.mFonts.size(), 1u);
  EXPECT_EQ(english.mFonts[0].mFileFont, L"fonts\\en.ttf");
  EXPECT_THAT(Log(), HasSubstr("language English repeated"));
}

TEST_F(AppConfigTest, TheLanguageRecordIsTheNamedOneOrTheExactDefault) {
  ASSERT_TRUE(mConfig.LoadFromXml(L"config.xml"));
  // FindLanguage is checked by address: it must return the record held inside the configuration,
  // not an equal copy. These pointers hold only while mConfig is not loaded again.
  const SLanguageConfig* english = &mConfig.GetLanguages().at(L"English");
  const SLanguageConfig* french = &mConfig.GetLanguages().at(L"French");
  struct Case {
    const wchar_t* name;
    const SLanguageConfig* want;
  };
  // DefaultLanguage is "french": no record has that exact name, so without a named
  // language only the global settings apply.
  const Case cases[] = {
      {nullptr, nullptr}, {L"English", english}, {L"French", french},
      {L"english", nullptr}, {L"German", nullptr}, {L"", nullptr},
  };
  // Names match by exact case, so "english" finds nothing although "English" exists. The null name
  // gets its own label because a wide string cannot be built from a null pointer.
  for (const Case& c : cases)
    EXPECT_EQ(mConfig.FindLanguage(c.name), c.want) << (c.name ? text::WideToUtf8(c.name) : "null");

  // Here the default matches a record exactly, so it serves both for a null name and for an
  // unknown one such as "Klingon". A name that has its own record still wins over the default.
  AppConfig exact;
  ASSERT_TRUE(LoadText(exact, "<Config><DefaultLanguage Name='English'/><Languages>"
                              "<Language name='English'/><Language name='French'/></Languages></Config>"));
  EXPECT_EQ(exact.FindLanguage(nullptr), &exact.GetLanguages().at(L"English"));
  EXPECT_EQ(exact.FindLanguage(L"Klingon"), &exact.GetLanguages().at(L"English"));
  EXPECT_EQ(exact.FindLanguage(L"French"), &exact.GetLanguages().at(L"French"));
}

TEST_F(AppConfigTest, RenderSettingsAndFontsAreRegisteredByTheFamilyRules) {
  ASSERT_TRUE(mConfig.LoadFromXml(L"config.xml"));
  using qvrcore::SFontResource;
  // The order is part of the check: family sub-fonts first, carrying the family name, then the
  // plain fonts with an empty one. Global fonts are registered with the language "en".
  const SFontResource global[] = {
      // The family's second sub-font has no effect: it goes through AddResourceFont.
      {L"Menu", L"fonts\\main.ttf", L"fonts\\glow.fx", L"fonts\\main.fnt", L"en"},
      {L"Menu", L"fonts\\bold.ttf", L"", L"fonts\\bold.fnt", L"en"},
      {L"", L"fonts\\bold.ttf", L"", L"fonts\\bold.fnt", L"en"},
      {L"", L"fonts\\main.ttf", L"fonts\\glow.fx", L"fonts\\main.fnt", L"en"},
  };
  {
    qvrcore::CRenderSettingsManager settings;
    qvrcore::CFontResources fonts;
    ASSERT_TRUE(mConfig.InitRenderSettings(&settings, &fonts, nullptr));
    EXPECT_THAT(fonts.All(), ::testing::ElementsAreArray(global));
    EXPECT_EQ(settings.Count(), 3u);
    // Ids run from 0 to Count() - 1 and an unknown name gives -1. Unlike the element names in the
    // configuration, these names are case-sensitive.
    EXPECT_EQ(settings.GetRenderSetingID(L"Interface"), 0);
    EXPECT_EQ(settings.GetRenderSetingID(L"InterfaceAdd"), 1);
    EXPECT_EQ(settings.GetRenderSetingID(L"Shadow"), 2);
    EXPECT_EQ(settings.GetRenderSetingID(L"interface"), -1);
  }
  {
    qvrcore::CRenderSettingsManager settings;
    qvrcore::CFontResources fonts;
    ASSERT_TRUE(mConfig.InitRenderSettings(&settings, &fonts, L"English"));
    // The four global fonts plus one from the language. The language's font comes last and carries
    // the record's name, "English", where the global ones carry "en".
    ASSERT_EQ(fonts.All().size(), 5u);
    EXPECT_EQ(fonts.All()[4], (SFontResource{L"", L"fonts\\en.ttf", L"", L"fonts\\en.fnt", L"English"}));
  }
  {
    // French names a font file that is not there.
    qvrcore::CRenderSettingsManager settings;
    qvrcore::CFontResources fonts;
    // A missing font file makes the whole call fail, whereas a missing text file or pack is only
    // logged.
    EXPECT_FALSE(mConfig.InitRenderSettings(&settings, &fonts, L"French"));
    EXPECT_THAT(Log(), HasSubstr("No add ResourceFont fonts\\fr-missing.ttf."));
  }
  qvrcore::CRenderSettingsManager settings;
  qvrcore::CFontResources fonts;
  // Both managers are required, while a null language is valid and means that no language was
  // named.
  EXPECT_FALSE(mConfig.InitRenderSettings(nullptr, &fonts, nullptr));
  EXPECT_FALSE(mConfig.InitRenderSettings(&settings, nullptr, nullptr));
}

TEST_F(AppConfigTest, RenderSettingsAndFontFailuresStopWithTheirLogEntry) {
  struct Case {
    const char* label;
    std::string xml;
    const char* logged;
  };
  const Case cases[] = {
      {"missing settings file", "<Config><RenderSetings><File Name='render\\absent.xml'/></RenderSetings></Config>",
       "Init render setings. File render\\absent.xml"},
      {"settings file with another root", "<Config><RenderSetings><File Name='config.xml'/></RenderSetings></Config>",
       "Init render setings. File config.xml"},
      {"missing effect file", "<Config><Fonts><Font FileFont='fonts\\main.ttf' FileEffect='fonts\\none.fx'"
                              " FileMetrik='fonts\\main.fnt'/></Fonts></Config>",
       "No add ResourceFontEffect fonts\\main.ttf."},
      {"missing family sub-font", "<Config><Fonts><Font FontName='F'><SubFont FileFont='fonts\\none.ttf'"
                                  " FileMetrik='fonts\\main.fnt'/></Font></Fonts></Config>",
       "No add ResourceFont fonts\\none.ttf."},
  };
  // Each round gets its own configuration and managers, but the log keeps growing. The expected
  // entries all differ, so none can be satisfied by an earlier round.
  for (const Case& c : cases) {
    AppConfig config;
    // Loading must succeed even though the named files are absent or unsuitable, which places the
    // failure in InitRenderSettings.
    ASSERT_TRUE(LoadText(config, c.xml)) << c.label;
    qvrcore::CRenderSettingsManager settings;
    qvrcore::CFontResources fonts;
    EXPECT_FALSE(config.InitRenderSettings(&settings, &fonts, nullptr)) << c.label;
    EXPECT_THAT(Log(), HasSubstr(c.logged)) << c.label;
  }
  // Comes from the second case, where config.xml itself is named as a settings file: it can be
  // read and parsed, but it lacks the element that is looked for.
  EXPECT_THAT(Log(), HasSubstr("No RenderSetings element in file config.xml."));
}

TEST_F(AppConfigTest, TextsComeFromTheGlobalFilesOrTheLanguagesOwn) {
  ASSERT_TRUE(mConfig.LoadFromXml(L"config.xml"));
  {
    qvrgame::CTextManager texts;
    // The missing file is logged and the next one still follows.
    EXPECT_TRUE(mConfig.InitTextManager(&texts, nullptr));
    EXPECT_EQ(texts.GroupRoots(), Strings{L"menu"});
    EXPECT_EQ(texts.LoadedFiles(), Strings{L"text\\global.xml"});
    EXPECT_THAT(Log(), HasSubstr("Load text from file text\\missing.xml"));
    EXPECT_THAT(Log(), Not(HasSubstr("Load text from file text\\global.xml")));
    EXPECT_EQ(texts.GetText(L"play"), L"Play");  // the root group before "other"
    EXPECT_EQ(texts.GetText(L"quit"), L"Quit");
    EXPECT_EQ(texts.GetText(L"window_app_name"), L"Brackenmoor");
    EXPECT_EQ(texts.GetText(L"no_such_key"), L"");
    // A key record names its group; an empty group means any.
    struct KeyCase {
      const wchar_t* group;
      const wchar_t* key;
      const wchar_t* want;
    };
    // A named group is searched alone: "quit" in "menu" gives an empty string, although the same
    // key is found when the group is empty.
    for (const KeyCase& k : {KeyCase{L"other", L"play", L"Other play"}, {L"menu", L"play", L"Play"},
                             {L"menu", L"quit", L""}, {L"nope", L"play", L""}, {L"", L"quit", L"Quit"}}) {
      qvrgame::SInitInfoKeyText key;
      key.SetGroup(k.group);
      key.SetKey(k.key);
      EXPECT_EQ(texts.GetText(key), k.want) << text::WideToUtf8(k.group) << "/" << text::WideToUtf8(k.key);
    }
  }
  {
    qvrgame::CTextManager texts;
    EXPECT_TRUE(mConfig.InitTextManager(&texts, L"English"));
    // Roots add up, but files do not: the language's root follows the global one, while its text
    // file replaces the global files. That is why "quit", found in the global texts above, is
    // empty here.
    EXPECT_EQ(texts.GroupRoots(), (Strings{L"menu", L"en"}));
    EXPECT_EQ(texts.LoadedFiles(), Strings{L"text\\en.xml"});
    // Covers several scripts, an ampersand, which XML has to escape, and an emoji outside the
    // basic plane, which takes two units where wchar_t is 16 bits wide.
    EXPECT_EQ(texts.GetText(L"greeting"), L"Grüße, Ёжик & 日本 😀");
    EXPECT_EQ(texts.GetText(L"quit"), L"");
  }
  EXPECT_FALSE(mConfig.InitTextManager(nullptr, nullptr));
}

TEST_F(AppConfigTest, TheFileSystemGetsTheGlobalAndTheChosenLanguagesPaths) {
  ASSERT_TRUE(mConfig.LoadFromXml(L"config.xml"));
  EXPECT_FALSE(mConfig.InitFileSystem(nullptr, nullptr));
  struct Case {
    const wchar_t* language;
    int langFound;
  };
  // The language's paths are added to the global ones: global.png is found in both rounds,
  // lang.png only with English. Asking for global.png as a model gives 0, because each file type
  // is searched in its own paths.
  for (const Case& c : {Case{nullptr, 0}, Case{L"English", 1}}) {
    qvrfile::CFileSystem files;
    ASSERT_GE(files.Init(), 0);
    EXPECT_TRUE(mConfig.InitFileSystem(&files, c.language));
    EXPECT_EQ(files.FileExist(L"global.png", nullptr, 0, qvrfile::kFileTexture, 0), 1);
    EXPECT_EQ(files.FileExist(L"global.png", nullptr, 0, qvrfile::kFileModel, 0), 0);
    EXPECT_EQ(files.FileExist(L"lang.png", nullptr, 0, qvrfile::kFileTexture, 0), c.langFound);
    files.Release();
  }
  // The packs named are not there: logged, and set-up goes on.
  EXPECT_THAT(Log(), HasSubstr("base.pak"));
}

TEST_F(AppConfigTest, AFileThatCannotBeReadLeavesEveryDefault) {
  ASSERT_TRUE(mConfig.LoadFromXml(L"config.xml"));
  EXPECT_FALSE(mConfig.LoadFromXml(L"DataLoc\\config.xml"));  // also forgets the earlier file
  ExpectDefaults(mConfig);
  EXPECT_THAT(Log(), HasSubstr("DataLoc\\config.xml"));

  struct Case {
    const char* label;
    std::string xml;
    bool ok;
  };
  const Case cases[] = {
      {"malformed", "<Config><SaveDir Value='x'></Config>", false},
      {"no Config root", "<Configuration><SaveDir Value='x'/></Configuration>", false},
      {"empty Config", "<Config/>", true},
      {"elements without attributes", "<Config><SaveDir/><Guide/><Logo/><Path><Textures><Path/></Textures></Path>"
                                      "<Data><File/></Data><Text><File/><AddRoot/></Text><Fonts><Font/></Fonts></Config>",
       true},
      {"negative and unreadable logo times", "<Config><Logo TimePlus='-1' TimeVisible='nan' TimeMinus='x'/></Config>",
       true},
  };
  for (const Case& c : cases) {
    AppConfig config;
    EXPECT_EQ(LoadText(config, c.xml), c.ok) << c.label;
    // Traces the three values: -1 is negative and "nan" is not a number, so both keep their
    // defaults, while "x" reads as 0, which is accepted and replaces the default 0.5.
    if (std::string(c.label) == "negative and unreadable logo times") {
      EXPECT_EQ(config.GetTimePlus(), 0.5f);
      EXPECT_EQ(config.GetTimeVisible(), 2.0f);
      EXPECT_EQ(config.GetTimeMinus(), 0.0f);  // atof's reading of "x"
    } else {
      ExpectDefaults(config);
    }
  }
  // With defaults there is nothing to set up, and that succeeds.
  qvrcore::CRenderSettingsManager settings;
  qvrcore::CFontResources fonts;
  qvrgame::CTextManager texts;
  // mConfig is still in the state left by the failed load above, so its lists are empty and
  // nothing can be registered.
  EXPECT_TRUE(mConfig.InitRenderSettings(&settings, &fonts, nullptr));
  EXPECT_TRUE(mConfig.InitTextManager(&texts, nullptr));
  EXPECT_THAT(fonts.All(), IsEmpty());
  EXPECT_THAT(texts.LoadedFiles(), IsEmpty());
}

TEST_F(AppConfigTest, TextFilesThatAreMissingOrMalformedLoadNothing) {
  const fs::path folder = mLogFolder / "texts";
  fs::create_directories(folder);
  // The stream is a temporary, so the file is flushed and closed at the end of that statement,
  // before Load opens it. The full path is returned because the current folder is the fixture
  // folder.
  auto write = [&](const char* name, const std::string& xml) {
    std::ofstream(folder / name, std::ios::binary) << xml;
    return (folder / name).wstring();
  };
  struct Case {
    const char* label;
    std::wstring file;
    long want;
  };
  const Case cases[] = {
      {"missing", (folder / "none.xml").wstring(), -1},
      {"malformed", write("bad.xml", "<Texts><Group Name='g'><Text Key='k'>v</Text></Texts>"), -1},
      {"another root", write("root.xml", "<Strings><Group Name='g'><Text Key='k'>v</Text></Group></Strings>"), -1},
      {"entries without names", write("partial.xml", "<texts><group><text key='a'>A</text></group>"
                                     "<GROUP NAME='g'><TEXT>no key</TEXT><TEXT KEY='k'>v</TEXT>"
                                     "<TEXT KEY='e'/></GROUP></texts>"), 2},
  };
  // Load returns the number of texts taken, or -1 when the file is refused. In partial.xml the
  // nameless group and the text without a key are skipped, while "k" and the empty "e" count,
  // which gives 2. The refused files that exist also contain "k", so an empty result shows that
  // nothing was kept from them.
  for (const Case& c : cases) {
    qvrgame::CTextManager texts;
    EXPECT_EQ(texts.Load(c.file.c_str()), c.want) << c.label;
    EXPECT_EQ(texts.GetText(L"k"), c.want < 0 ? L"" : L"v") << c.label;
    EXPECT_EQ(texts.GetText(L"a"), L"") << c.label;
    EXPECT_EQ(texts.LoadedFiles().size(), c.want < 0 ? 0u : 1u) << c.label;
    if (c.want < 0) {
      EXPECT_THAT(Log(), HasSubstr(text::WideToUtf8(c.file))) << c.label;
    }
  }
}

}  // namespace

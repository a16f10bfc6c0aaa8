// "game.ini": Windows' private-profile rules, the "Video" section round trip and what a
// run writes back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "AppSetting.h"
#include "FakeDisplayHost.h"
#include "Game.h"
#include "GameApp.h"
#include "Text/WideText.h"
#include "Windows/PrivateProfile.h"
#include "support/TestLocale.h"

namespace {

namespace fs = std::filesystem;

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mFolder = fs::temp_directory_path() /
              ("brackenmoor-ini-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(mFolder);
    fs::create_directories(mFolder);
    gUserFolder = text::Utf8ToWide(mFolder.string());
    gIniName = L"game.ini";
    ResetIniTracking();
    mScope = std::make_unique<SHostScope>(mHost);
  }
  void TearDown() override {
    mScope.reset();
    gUserFolder.clear();
    gIniName.clear();
    ResetIniTracking();
    fs::remove_all(mFolder);
  }
  fs::path IniFile() const { return mFolder / "game.ini"; }
  void WriteIni(const std::string& text) { std::ofstream(IniFile(), std::ios::binary) << text; }
  std::string ReadIni() const {
    std::ifstream in(IniFile(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path mFolder;
  CFakeDisplayHost mHost;
  std::unique_ptr<SHostScope> mScope;
};

TEST(PrivateProfileTest, WindowsReadingRules) {
  platform::CPrivateProfile profile;
  profile.Parse(
      "\xEF\xBB\xBF; settings\r\n"
      "orphan=1\r\n"
      "  [ video ]  \r\n"
      "WIDTH = 1024 \r\n"
      "width=640\r\n"
      "Name=\"  quoted  \"\r\n"
      "Half='x\r\n"
      "[Video]\r\n"
      "Height=768\r\n");
  std::wstring value;
  ASSERT_TRUE(profile.Get(L"VIDEO", L"width", value));
  EXPECT_EQ(value, L"1024");  // case-blind, trimmed, the first of two wins
  ASSERT_TRUE(profile.Get(L"video", L"name", value));
  EXPECT_EQ(value, L"  quoted  ");  // one pair of quotes removed, the inside kept
  ASSERT_TRUE(profile.Get(L"video", L"half", value));
  EXPECT_EQ(value, L"'x");
  EXPECT_FALSE(profile.Get(L"video", L"height", value));  // the second [Video] is never reached
  EXPECT_FALSE(profile.Get(L"", L"orphan", value));
  EXPECT_FALSE(profile.Get(L"video", L"; settings", value));

  const struct {
    const wchar_t* text;
    int value;
  } ints[] = {{L"42", 42},       {L"  -17px", -17},        {L"+8", 8}, {L"abc", 0},
              {L"12.9", 12},     {L"99999999999", INT_MAX}, {L"-99999999999", INT_MIN}, {L"- 3", 0}};
  for (const auto& c : ints) EXPECT_EQ(platform::LeadingInt(c.text), c.value) << text::WideToUtf8(c.text);
}

TEST(PrivateProfileTest, RepeatedByteOrderMarksDoNotHideTheFirstSection) {
  // Found by the fuzzer: with the second mark left on the first line, a set went to a new
  // section, and reading the written file back found the old one first.
  platform::CPrivateProfile profile;
  profile.Parse("\xEF\xBB\xBF\xEF\xBB\xBF[Game]\r\nx=1\r\n");
  std::wstring value;
  ASSERT_TRUE(profile.Get(L"game", L"x", value));
  profile.Set(L"Game", L"PlayerName", L"Ann");
  platform::CPrivateProfile again;
  again.Parse(profile.Serialise());
  ASSERT_TRUE(again.Get(L"game", L"playername", value));
  EXPECT_EQ(value, L"Ann");
}

TEST(PrivateProfileTest, SetKeepsOtherLinesAndAppendsWhereWindowsDoes) {
  platform::CPrivateProfile profile;
  profile.Parse("; keep me\n[Video]\nWidth=1\n\n[Game]\nx=2\n");
  profile.Set(L"video", L"WIDTH", L"1280");
  profile.Set(L"Video", L"Height", L"960");
  profile.Set(L"New", L"Key", L"a\nb");
  EXPECT_EQ(profile.Serialise(),
            "; keep me\r\n[Video]\r\nWidth=1280\r\nHeight=960\r\n\r\n[Game]\r\nx=2\r\n\r\n[New]\r\nKey=a b\r\n");
}

TEST_F(SettingsFileTest, FirstStartReadsDefaultsAndNeverTheRefreshRate) {
  ReadVideoSettings();
  EXPECT_TRUE(fs::exists(IniFile()));  // made empty when its path is made
  EXPECT_EQ(gVideoSettings.FullScreen, 1);
  EXPECT_EQ(gVideoSettings.Width, 1920);  // the desktop
  EXPECT_EQ(gVideoSettings.Height, 1080);
  EXPECT_EQ(gVideoSettings.Wide, 0);
  EXPECT_EQ(gVideoSettings.Antialising, 0);
  EXPECT_EQ(gVideoSettings.mLeading, 1);
  EXPECT_EQ(gVideoSettings.Format, 22);

  WriteIni("[video]\nfullscreen=0\nWidth=1024\nheight=768x\nRefreshRate=144\nWide=1\nAntialising=2\n");
  ReadVideoSettings();
  EXPECT_EQ(gVideoSettings.FullScreen, 0);
  EXPECT_EQ(gVideoSettings.Width, 1024);
  EXPECT_EQ(gVideoSettings.Height, 768);
  EXPECT_EQ(gVideoSettings.RefreshRate, 0);
  EXPECT_EQ(gVideoSettings.Wide, 1);
  EXPECT_EQ(gVideoSettings.Antialising, 2);

  gVideoSettings.RefreshRate = 60;
  SetConfig();
  EXPECT_EQ(ReadIni(),
            "[video]\r\nfullscreen=0\r\nWidth=1024\r\nheight=768\r\nRefreshRate=60\r\nWide=1\r\nAntialising=2\r\n");
}

TEST_F(SettingsFileTest, SetConfigBeforeTheSectionWasReadKeepsTheFile) {
  WriteIni("[Video]\nWidth=1600\n");
  gVideoSettings = qvrcore::SDevInitParams{};
  SetConfig();  // e.g. a start that failed before reading the settings
  EXPECT_EQ(ReadIni(), "[Video]\nWidth=1600\n");
}

TEST_F(SettingsFileTest, GameSectionRoundTrip) {
  EXPECT_EQ(ReadIniFloat(L"Game", L"SoundVolume", 1.0f), 1.0f);
  EXPECT_EQ(ReadIniString(L"Game", L"PlayerName", L""), L"");
  EXPECT_TRUE(WriteIniFloat(L"Game", L"SoundVolume", 0.25f));
  EXPECT_TRUE(WriteIniString(L"Game", L"PlayerName", L"Zoë Ørsted-Фёдорова"));
  EXPECT_TRUE(WriteIniInt(L"Game", L"Count", -3));
  EXPECT_EQ(ReadIni(), "[Game]\r\nSoundVolume=0.250000\r\nPlayerName=Zo\xC3\xAB \xC3\x98rsted-\xD0\xA4\xD1\x91\xD0\xB4\xD0\xBE"
                       "\xD1\x80\xD0\xBE\xD0\xB2\xD0\xB0\r\nCount=-3\r\n");
  EXPECT_EQ(ReadIniFloat(L"game", L"soundvolume", 1.0f), 0.25f);
  EXPECT_EQ(ReadIniString(L"GAME", L"PLAYERNAME", L""), L"Zoë Ørsted-Фёдорова");
  EXPECT_EQ(ReadIniInt(L"Game", L"Count", 0), -3);

  // An empty float is the default; a text is read up to its first non-number; a value
  // that is no finite number is the default.
  WriteIni("[Game]\nMusikVolume=\nEffectVolume= 0.5abc\nSoundVolume=nan\nX=1e999\n");
  EXPECT_EQ(ReadIniFloat(L"Game", L"MusikVolume", 1.0f), 1.0f);
  EXPECT_EQ(ReadIniFloat(L"Game", L"EffectVolume", 1.0f), 0.5f);
  EXPECT_EQ(ReadIniFloat(L"Game", L"SoundVolume", 1.0f), 1.0f);
  EXPECT_EQ(ReadIniFloat(L"Game", L"X", 0.75f), 0.75f);
}

TEST_F(SettingsFileTest, StringsAreCutToTheBuffer) {
  const std::wstring name(250, L'ж');
  EXPECT_TRUE(WriteIniString(L"Game", L"PlayerName", name.c_str()));
  const std::wstring back = ReadIniString(L"Game", L"PlayerName", L"");
  EXPECT_EQ(back, name.substr(0, 199));  // 200 characters with the terminator
  EXPECT_EQ(ReadIniString(L"Game", L"Missing", name.c_str()).size(), 199u);
}

TEST_F(SettingsFileTest, FloatsIgnoreTheProcessLocale) {
  CTestLocale locale;
  if (!locale.Use("de_DE")) GTEST_SKIP() << "no locale with a decimal comma can be made here";
  ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
  EXPECT_TRUE(WriteIniFloat(L"Game", L"SoundVolume", 0.5f));
  const float back = ReadIniFloat(L"Game", L"SoundVolume", 1.0f);
  locale.Restore();
  EXPECT_EQ(ReadIni(), "[Game]\r\nSoundVolume=0.500000\r\n");
  EXPECT_EQ(back, 0.5f);
}

TEST_F(SettingsFileTest, WritesAreWholeAndTrackWhatThisRunTouched) {
  EXPECT_FALSE(WasIniKeyReadOrSet(L"Game", L"PlayerName"));
  ReadIniString(L"Game", L"PlayerName", L"");
  EXPECT_TRUE(WasIniKeyReadOrSet(L"game", L"playername"));
  EXPECT_FALSE(WasIniKeyReadOrSet(L"Game", L"SoundVolume"));
  WriteIniFloat(L"Game", L"SoundVolume", 1.0f);
  EXPECT_TRUE(WasIniKeyReadOrSet(L"Game", L"SoundVolume"));
  // Only the settings file is left: the write went through a temporary file.
  int files = 0;
  for (const auto& entry : fs::directory_iterator(mFolder)) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST_F(SettingsFileTest, AnUnwritableOrOversizedFileKeepsItsContent) {
  std::string big(platform::kMaxProfileFileBytes + 10, ';');
  WriteIni(big);
  EXPECT_FALSE(WriteIniInt(L"Video", L"Width", 5));
  EXPECT_EQ(ReadIni().size(), big.size());
  EXPECT_EQ(ReadIniInt(L"Video", L"Width", 7), 7);

  gIniName.clear();  // no settings file at all: defaults, nothing written
  EXPECT_EQ(ReadIniInt(L"Video", L"Width", 9), 9);
  EXPECT_FALSE(WriteIniInt(L"Video", L"Width", 5));
}

}  // namespace

// The game's release writes the volumes and the player's name only when this run read or set
// them: a start that ended before reading them keeps what the player had.
TEST_F(SettingsFileTest, TheReleaseKeepsSettingsThisRunNeverRead) {
  WriteIni("[Game]\r\nSoundVolume=0.250000\r\nMusikVolume=0.500000\r\nPlayerName=Ann\r\n");
  gSoundVolume = gMusicVolume = gEffectVolume = 1.0f;
  ASSERT_TRUE(Game().Release());
  const std::string untouched = ReadIni();
  EXPECT_NE(untouched.find("SoundVolume=0.250000"), std::string::npos) << untouched;
  EXPECT_NE(untouched.find("MusikVolume=0.500000"), std::string::npos) << untouched;
  EXPECT_EQ(untouched.find("EffectVolume"), std::string::npos) << untouched;
  EXPECT_NE(untouched.find("PlayerName=Ann"), std::string::npos) << untouched;

  // Read (as the start reads them) and changed: written back.
  gSoundVolume = ReadIniFloat(L"Game", L"SoundVolume", 1.0f);
  EXPECT_FLOAT_EQ(gSoundVolume, 0.25f);
  gSoundVolume = 0.75f;
  ASSERT_TRUE(Game().Release());
  const std::string written = ReadIni();
  EXPECT_NE(written.find("SoundVolume=0.750000"), std::string::npos) << written;
  EXPECT_NE(written.find("MusikVolume=0.500000"), std::string::npos) << "never read, kept: " << written;
}

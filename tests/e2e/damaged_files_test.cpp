// The sample with one file damaged at a time (cut in half, its start garbled, emptied), for
// each kind of reader: the game starts or stops with a message, the moor and the cottage
// are entered when it started, and a log entry names the damaged file. A watchdog ends the
// program when a case hangs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Text/WideText.h"
#include "ScenePlay.h"
#include "support/GameHarness.h"
#include "support/SampleFolder.h"
#include "support/Watchdog.h"
#include "support/Files.h"

namespace {

namespace fs = std::filesystem;

using testsupport::ReadFile;

std::string Folded(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

struct SDamage {
  const char* name;
  std::string (*apply)(const std::string&);
};

const SDamage kDamages[] = {
    {"cut in half", [](const std::string& b) { return b.substr(0, b.size() / 2); }},
    {"garbled", [](const std::string& b) {
       std::string out = b;
       for (size_t i = 0; i < std::min<size_t>(out.size(), 64); ++i) out[i] = static_cast<char>(out[i] ^ 0x5A);
       return out;
     }},
    {"empty", [](const std::string&) { return std::string(); }},
};

// One file of each kind of reader the start and the two scenes use.
const char* const kFiles[] = {
    "Data/Level/Levels.xml", "Data/Regions/Regions.xml", "Data/MiniGame/MiniGames.xml",
    "Data/Roliki/Roliki.xml", "Data/Logic/Steps.xml", "Data/Logic/predmets.xml", "Data/Logic/hog_predmets.xml",
    "Data/Logic/logic.xml", "Data/Level/Back_Moor.xml", "Data/Regions/Back_Moor_reg_1.xml",
    "Data/Level/Back_Moor_anim.xml", "Data/Level/Back_Moor_path.xml", "Data/Level/Back_Cottage_anim.xml",
    "Data/Animation/cottage_cat.xml", "Data/Anim/cottage_moth.xml", "Data/Models/Back_Moor.qvrm",
    "Data/Models/Back_Moor.qvrt", "Data/Textures/moor_back.png", "Data/Textures/load_mask.png",
    "DataLoc/Logo/Logo001.tga", "Data/Cursors/Cursors.xml", "Data/Cursors/cur_def.png", "Data/Regions/FormRegion.xml",
    "Data/Interface/LoadProgress.xml", "Data/Particles/Emiters.xml", "DataLoc/Texts/en/Texts.xml",
    "Data/Fonts/Text.xml", "Data/Fonts/DejaVuSans.ttf", "Data/Settings/BaseSetings.xml",
    "DataLoc/Sounds/Sounds.xml", "DataLoc/Sounds/MainMenu.ogg", "mmg.xml",
};

class DamagedFiles : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    const std::string file = GetParam();
    std::string tag = file;
    std::replace_if(tag.begin(), tag.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    mRoot = fs::temp_directory_path() / ("brackenmoor-damaged-" + tag + "-" + std::to_string(getpid()));
    fs::remove_all(mRoot);
    fs::create_directories(mRoot);
    testsupport::CopySampleFolder(mRoot / "game");
  }
  void TearDown() override { fs::remove_all(mRoot); }
  fs::path mRoot;
};

TEST_P(DamagedFiles, TheFileIsNamedAndNothingHangs) {
  const fs::path file = mRoot / "game" / GetParam();
  ASSERT_TRUE(fs::exists(file)) << "the sample's generated files are needed";
  const std::string whole = ReadFile(file);
  const std::string base = Folded(file.filename().string());
  testsupport::CWatchdog watchdog(std::chrono::seconds(120));
  for (const SDamage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    watchdog.Arm(std::string(GetParam()) + " " + damage.name);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << damage.apply(whole);
    const fs::path home = mRoot / ("home-" + std::string(damage.name));
    {
      CGameHarness game(mRoot / "game", home);
      if (game.Start()) {
        e2e::CScenePlay::EnsureParticlePresets();
        for (const wchar_t* scene : {L"Data\\Level\\Back_Moor.xml", L"Data\\Level\\Back_Cottage.xml"}) {
          e2e::CScenePlay play(scene);
          if (play.LoadBack() == 1 && play.Enter(1) == 1) {
            for (int i = 0; i < 3 && game.Frames(1); ++i) play.Frame(1.0f / 60.0f);
            play.Leave();
          }
        }
        game.CloseWindow();
      }
      game.Finish();
    }
    const fs::path logs = home / "MervaleEntertainment" / "Brackenmoor";
    // A warning or an error names it (informational entries name files as they load).
    std::istringstream rows(Folded(ReadFile(logs / "log.html") + ReadFile(logs / "soundlog.html")));
    bool named = false;
    std::string all, row;
    while (std::getline(rows, row)) {
      const bool bad = row.find("class=\"error\"") != std::string::npos || row.find("class=\"warning\"") != std::string::npos;
      if (bad) all += row + "\n";
      named = named || (bad && row.find(base) != std::string::npos);
    }
    EXPECT_TRUE(named) << "no warning or error names " << GetParam() << "\n" << all;
    watchdog.Disarm();
  }
}

INSTANTIATE_TEST_SUITE_P(Sample, DamagedFiles, ::testing::ValuesIn(kFiles), [](const auto& test) {
  std::string name = test.param;
  std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
});

}  // namespace

// A scene file of the fifth hall that lacks an object its game binds: the missing name is
// logged, the game plays on without that piece and can still be skipped. Each case loads a
// copy of the sample's scene file, with one object taken out, from a folder of its own.
#include "Hall5Fixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "Text/WideText.h"

namespace hall5test {
namespace {

namespace fs = std::filesystem;

// A game of the hall as the cases drive it: its start action, every zone clicked, its skip,
// the frames the skip takes and the action that ends it.
struct SGame {
  std::function<std::unique_ptr<CBaseBack>()> make;
  const wchar_t* start;
  const wchar_t* skip;
  int frames;
  const wchar_t* done;
};

template <class T>
std::function<std::unique_ptr<CBaseBack>()> Maker() {
  return [] { return std::make_unique<CRecorded<T>>(); };
}

const SGame kNardi{Maker<CRegion_10_1nardi>(), L"a_run_nardi_game_b10", L"a_skip_nardi_game_b10", 3, L"a_win_nardi_game_b10"};
const SGame kPuzzle{Maker<CLevel_Puzzles_100>(), L"a_start_minigame_b15mg3", L"a_skip", 60, L"a_final_effect_b15mg3"};
const SGame kStreams{Maker<CLevel_32_MG21>(), L"a_start_mgplay_b3221", L"a_skip", 70, L"a_mg32_21_win"};

struct SMissingCase {
  const char* name;
  const char* folder;  // under the sample's Data
  const wchar_t* file;
  const char* object;  // the NameModel or TriangleModel taken out
  const SGame& game;
};

const SMissingCase kCases[] = {
    {"a piece's drawing", "Regions", L"Back_10_reg_1.xml", "S_Bel_02_right", kNardi},
    {"a piece's zone", "Regions", L"Back_10_reg_1.xml", "T_Cern_03_left", kNardi},
    {"a point", "Regions", L"Back_10_reg_1.xml", "T_Fish_12", kNardi},
    {"the light", "Regions", L"Back_10_reg_1.xml", "A_Svet", kNardi},
    {"a piece", "Level", L"MG_Puzzles_100.xml", "Puzzle_07", kPuzzle},
    {"a piece's zone", "Level", L"MG_Puzzles_100.xml", "Puzzle_20_T", kPuzzle},
    {"the first piece", "Level", L"MG_Puzzles_100.xml", "Puzzle_01", kPuzzle},
    {"a lever's zone", "Level", L"Back_32_MG21.xml", "TM_Klyuch2P1", kStreams},
    {"an open lever's zone", "Level", L"Back_32_MG21.xml", "TM_Klyuch3P5", kStreams},
    {"the placeholder", "Level", L"Back_32_MG21.xml", "Model_Name", kStreams},
};

// The sample game folder linked file by file into a folder of its own, with each case's
// scene copy beside the sample's scenes as "Missing_<n>.xml"; the game runs on it.
class MissingObjectsTest : public Hall5Fixture {
 public:
  static void SetUpTestSuite() {
    // In the build tree, so that the sample's files can be hard links (the game's file
    // system does not follow symbolic links out of its folder).
    sFolder = fs::path(BRACKENMOOR_BINARY_DIR) / "tests" / ("hall5_missing_" + std::to_string(::getpid()));
    fs::remove_all(sFolder);
    fs::create_directories(sFolder);
    const fs::path sample = BRACKENMOOR_SAMPLE_DIR;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(sample)) {
      const fs::path to = sFolder / fs::relative(e.path(), sample);
      if (e.is_directory()) fs::create_directories(to);
      else fs::create_hard_link(e.path(), to);
    }
    for (size_t n = 0; n < std::size(kCases); ++n) WriteCopy(kCases[n], n);
    sGame = new CGameHarness(sFolder);
    ASSERT_TRUE(sGame->Start()) << sGame->Log();
  }
  static void TearDownTestSuite() {
    concretetest::ConcreteFixture::TearDownTestSuite();
    fs::remove_all(sFolder);
  }

 protected:
  // The sample's scene file without the attribute naming the case's object.
  static void WriteCopy(const SMissingCase& c, size_t n) {
    const fs::path from = fs::path(BRACKENMOOR_SAMPLE_DIR) / "Data" / c.folder / text::WideToUtf8(c.file);
    std::ifstream in(from);
    std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* attribute : {"NameModel=\"", "TriangleModel=\""}) {
      const std::string needle = std::string(attribute) + c.object + "\"";
      const size_t at = xml.find(needle);
      if (at != std::string::npos) xml.erase(at, needle.size());
    }
    EXPECT_EQ(xml.find(std::string("\"") + c.object + "\""), std::string::npos) << "taken out";
    std::ofstream(sFolder / "Data" / c.folder / CopyName(n)) << xml;
  }
  static std::string CopyName(size_t n) { return "Missing_" + std::to_string(n) + ".xml"; }

  static inline fs::path sFolder;
};

TEST_F(MissingObjectsTest, TheNameIsLoggedAndTheGameCanStillBeSkipped) {
  for (size_t n = 0; n < std::size(kCases); ++n) {
    const SMissingCase& c = kCases[n];
    SCOPED_TRACE(std::string(c.name) + " (" + c.object + ")");
    std::unique_ptr<CBaseBack> scene = c.game.make();
    scene->SetName(c.file);
    const std::wstring path = L"Data\\" + text::Utf8ToWide(c.folder) + L"\\" + text::Utf8ToWide(CopyName(n));
    ASSERT_EQ(scene->LoadBack(path), 1) << sGame->Log();
    ASSERT_EQ(scene->Load(1), 1);
    scene->ResetObjects();
    scene->RunAction(L"a_back_start", 0, 0, -1);
    EXPECT_NE(sGame->Log().find(c.object), std::string::npos) << "the missing name is in the log";
    scene->RunAction(c.game.start, 0, 0, -1);
    for (const SBackObject& e : scene->Objects()) {
      if (e.mPickMesh) ClickAt(*scene, e.mPickMesh->GetPosition3D());
    }
    scene->RunAction(c.game.skip, 0, 0, -1);
    Frames(*scene, c.game.frames);
    EXPECT_EQ(dynamic_cast<concretetest::IRunRecord&>(*scene).Runs(c.game.done), 1);
  }
}

}  // namespace
}  // namespace hall5test

// A puzzle's scene file lacking an object the puzzle binds: the name is logged, the puzzle
// runs without that piece, and its skip still ends the game. Each case is a copy of the
// sample's scene with one entry taken out, loaded from the game folder.
#include "Hall9Fixture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/SampleFolder.h"

namespace hall9test {
namespace {

namespace fs = std::filesystem;

class MissingObjectsTest : public Hall9Fixture {};

struct SMissingCase {
  const char* scene;   // the sample's scene file
  const char* entry;   // the line of the entry taken out contains this
  const char* logged;  // the name the log must give
  std::function<std::unique_ptr<CBaseLevel>()> make;
  const wchar_t* start;                   // the game's own start action
  std::function<void(CBaseLevel&)> play;  // a few moves on what is left
  std::function<bool(CBaseLevel&)> over;  // the game takes no more input
};

TEST_F(MissingObjectsTest, ALackingObjectIsLoggedAndTheGameCanStillBeSkipped) {
  const auto makeChips = [] { return std::make_unique<CRecorded<CLevel_50_MG>>(); };
  const auto playChips = [](CBaseLevel& l) {
    auto& path = dynamic_cast<CLevel_50_MG&>(l);
    for (int n : {24, 23, 22}) {
      if (path.Node(n - 1).mPickZone) ClickChip(path, n);
    }
  };
  const auto chipsOver = [](CBaseLevel& l) { return dynamic_cast<CLevel_50_MG&>(l).IsActive() == 0; };
  const auto makeMaze = [] { return std::make_unique<CRecorded<CLevel_36_MG>>(); };
  const auto playMaze = [](CBaseLevel& l) {
    auto& maze = dynamic_cast<CLevel_36_MG&>(l);
    for (int b : {2, 2, 1}) {
      if (maze.Button(b - 1).mPick) PressArrow(maze, b);
    }
  };
  const auto mazeOver = [](CBaseLevel& l) { return dynamic_cast<CLevel_36_MG&>(l).GetGameState() == CLevel_36_MG::kWon; };
  const SMissingCase cases[] = {
      {"Back_50_MG.xml", "\"T_Knopka_23\"", "T_Knopka_23", makeChips, L"a_start_B50MG", playChips, chipsOver},
      {"Back_50_MG.xml", "\"S_Sel_24\"", "S_Sel_24", makeChips, L"a_start_B50MG", playChips, chipsOver},
      {"Back_50_MG.xml", "\"S_Strelka_03\"", "S_Strelka_03", makeChips, L"a_start_B50MG", playChips, chipsOver},
      {"Back_50_MG.xml", "\"S_StrelkaUp_02\"", "S_StrelkaUp_02", makeChips, L"a_start_B50MG", playChips, chipsOver},
      {"Back_36_MG.xml", "\"S_Shar\"", "S_Shar", makeMaze, L"B36_MG_start", playMaze, mazeOver},
      {"Back_36_MG.xml", "\"T_ButtonPush_02\"", "T_ButtonPush_02", makeMaze, L"B36_MG_start", playMaze, mazeOver},
      {"Back_36_MG.xml", "\"T_Orientir03\"", "T_Orientir03", makeMaze, L"B36_MG_start", playMaze, mazeOver},
      {"Back_36_MG.xml", "\"S_Idikator1_02\"", "S_Idikator1_02", makeMaze, L"B36_MG_start", playMaze, mazeOver},
      {"Back_36_MG.xml", "\"S_OverlayZasvet\"", "S_OverlayZasvet", makeMaze, L"B36_MG_start", playMaze, mazeOver},
  };
  const fs::path folder = fs::path(testsupport::SampleFolder()) / "Data" / "Level";
  for (const SMissingCase& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " without " + c.logged);
    gCurrentUser.mFinishedMiniGames.clear();
    std::ifstream in(folder / c.scene);
    std::string kept, line;
    int dropped = 0;
    while (std::getline(in, line)) {
      if (line.find(c.entry) != std::string::npos && line.find("<Object") != std::string::npos) {
        ++dropped;
        continue;
      }
      kept += line + "\n";
    }
    ASSERT_EQ(dropped, 1);
    const std::string copy = std::string("hall9_missing_") + c.scene;
    std::ofstream(folder / copy) << kept;
    const size_t logBefore = sGame->Log().size();
    auto scene = StartScene(c.make(), std::wstring(copy.begin(), copy.end()).c_str());
    fs::remove(folder / copy);
    EXPECT_NE(sGame->Log().find(c.logged, logBefore), std::string::npos) << "the missing name is logged";
    scene->RunAction(c.start, 0, 0, -1);
    c.play(*scene);
    Frames(*scene, 10);
    scene->RunAction(L"a_skip", 0, 0, -1);
    EXPECT_TRUE(StepUntil(*scene, concretetest::kDt, 600, [&] { return c.over(*scene); }));
    EXPECT_EQ(gCurrentUser.mFinishedMiniGames.size(), 1u);
    for (int i = 0; i < 3; ++i) scene->RenderElement(i);
  }
}

}  // namespace
}  // namespace hall9test

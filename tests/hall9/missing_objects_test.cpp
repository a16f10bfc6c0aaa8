// A puzzle's scene file lacking an object the puzzle binds: the name is logged, the puzzle
// runs without that piece, and its skip still ends the game. Each case is a copy of the
// sample's scene with one entry taken out.
#include "Hall9Fixture.h"

#include <functional>
#include <string>

#include "concrete/MissingObjects.h"

namespace hall9test {
namespace {

using MissingObjectsTest = concretetest::MissingObjects<Hall9Fixture>;

struct SMissingCase {
  const char* scene;   // the sample's scene file
  const char* entry;   // a name of the entry taken out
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
      {"Back_50_MG.xml", "T_Knopka_23", "T_Knopka_23", makeChips, L"a_start_B50MG", playChips, chipsOver},
      {"Back_50_MG.xml", "S_Sel_24", "S_Sel_24", makeChips, L"a_start_B50MG", playChips, chipsOver},
      {"Back_50_MG.xml", "S_Strelka_03", "S_Strelka_03", makeChips, L"a_start_B50MG", playChips, chipsOver},
      {"Back_50_MG.xml", "S_StrelkaUp_02", "S_StrelkaUp_02", makeChips, L"a_start_B50MG", playChips, chipsOver},
      {"Back_36_MG.xml", "S_Shar", "S_Shar", makeMaze, L"B36_MG_start", playMaze, mazeOver},
      {"Back_36_MG.xml", "T_ButtonPush_02", "T_ButtonPush_02", makeMaze, L"B36_MG_start", playMaze, mazeOver},
      {"Back_36_MG.xml", "T_Orientir03", "T_Orientir03", makeMaze, L"B36_MG_start", playMaze, mazeOver},
      {"Back_36_MG.xml", "S_Idikator1_02", "S_Idikator1_02", makeMaze, L"B36_MG_start", playMaze, mazeOver},
      {"Back_36_MG.xml", "S_OverlayZasvet", "S_OverlayZasvet", makeMaze, L"B36_MG_start", playMaze, mazeOver},
  };
  for (const SMissingCase& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " without " + c.logged);
    gCurrentUser.mFinishedMiniGames.clear();
    auto scene = StartLacking(c.make(), {c.scene, c.entry});
    EXPECT_TRUE(Logged(c.logged)) << "the missing name is logged";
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

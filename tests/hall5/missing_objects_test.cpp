// A scene file of the fifth hall that lacks an object its game binds: the missing name is
// logged, the game plays on without that piece and can still be skipped. Each case loads a
// copy of the sample's scene file with the attribute naming the object taken out.
#include "Hall5Fixture.h"

#include <functional>

#include "concrete/MissingObjects.h"

namespace hall5test {
namespace {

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
  const char* file;
  const char* object;  // the NameModel or TriangleModel taken out
  const SGame& game;
};

const SMissingCase kCases[] = {
    {"a piece's drawing", "Back_10_reg_1.xml", "S_Bel_02_right", kNardi},
    {"a piece's zone", "Back_10_reg_1.xml", "T_Cern_03_left", kNardi},
    {"a point", "Back_10_reg_1.xml", "T_Fish_12", kNardi},
    {"the light", "Back_10_reg_1.xml", "A_Svet", kNardi},
    {"a piece", "MG_Puzzles_100.xml", "Puzzle_07", kPuzzle},
    {"a piece's zone", "MG_Puzzles_100.xml", "Puzzle_20_T", kPuzzle},
    {"the first piece", "MG_Puzzles_100.xml", "Puzzle_01", kPuzzle},
    {"a lever's zone", "Back_32_MG21.xml", "TM_Klyuch2P1", kStreams},
    {"an open lever's zone", "Back_32_MG21.xml", "TM_Klyuch3P5", kStreams},
    {"the placeholder", "Back_32_MG21.xml", "Model_Name", kStreams},
};

using MissingObjectsTest = concretetest::MissingObjects<Hall5Fixture>;

TEST_F(MissingObjectsTest, TheNameIsLoggedAndTheGameCanStillBeSkipped) {
  for (const SMissingCase& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + " (" + c.object + ")");
    auto scene = StartLacking(c.game.make(), {c.file, c.object, concretetest::ETakeOut::kAttribute});
    EXPECT_TRUE(Logged(c.object)) << "the missing name is in the log";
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

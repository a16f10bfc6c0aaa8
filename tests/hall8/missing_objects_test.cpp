// A puzzle's scene file lacking an object the puzzle binds: the name is logged, the puzzle
// runs without that piece, and its skip still ends the game. Each case is a copy of the
// sample's scene with one entry taken out.
#include "Hall8Fixture.h"

#include <functional>
#include <string>

#include "concrete/MissingObjects.h"

namespace hall8test {
namespace {

using MissingObjectsTest = concretetest::MissingObjects<Hall8Fixture>;

struct SMissingCase {
  const char* scene;   // the sample's scene file
  const char* entry;   // a name of the entry taken out
  const char* logged;  // the name the log must give
  std::function<std::unique_ptr<CBaseLevel>()> make;
  const wchar_t* start;  // the game's own start action
  const wchar_t* skip;   // the action that skips it
  std::function<bool(CBaseLevel&)> skipped;  // the skip has come to its end
  const wchar_t* id;     // recorded by the skip
};

TEST_F(MissingObjectsTest, ALackingObjectIsLoggedAndTheGameCanStillBeSkipped) {
  const auto makeBoard = [] { return std::make_unique<CRecorded<CLevel_38_MG22>>(); };
  const auto boardStopped = [](CBaseLevel& l) { return dynamic_cast<CLevel_38_MG22&>(l).IsActive() == 0; };
  const auto makeStatue = [] { return std::make_unique<CRecorded<CLevel_55_MG>>(); };
  const auto statueDone = [](CBaseLevel& l) { return dynamic_cast<CLevel_55_MG&>(l).IsSkipping() == 0; };
  const auto makeGears = [] { return std::make_unique<CRecorded<CLevel_52_MG>>(); };
  const auto gearsDone = [](CBaseLevel& l) { return dynamic_cast<CLevel_52_MG&>(l).IsWon() == 1; };
  const SMissingCase cases[] = {
      {"Back_38_MG22.xml", "S_Fis_Blue_01", "S_Fis_Blue_01", makeBoard, L"a_start_mg_b38mg22", L"a_Back_38_MG22_skip2",
       boardStopped, L"B38_MG22"},
      {"Back_38_MG22.xml", "T_Pole_09", "T_Pole_09", makeBoard, L"a_start_mg_b38mg22", L"a_Back_38_MG22_skip2",
       boardStopped, L"B38_MG22"},
      {"Back_38_MG22.xml", "T_Fis_Green_02", "T_Fis_Green_02", makeBoard, L"a_start_mg_b38mg22",
       L"a_Back_38_MG22_skip2", boardStopped, L"B38_MG22"},
      {"Back_55_MG.xml", "S_KusokKol2_01", "S_KusokKol2_01", makeStatue, L"a_start_mg_b55mg", L"a_skip", statueDone,
       L"B55_MG"},
      {"Back_55_MG.xml", "T_KusokPost_03", "T_KusokPost_03", makeStatue, L"a_start_mg_b55mg", L"a_skip", statueDone,
       L"B55_MG"},
      {"Back_55_MG.xml", "S_TenjPost3_02", "S_TenjPost3_02", makeStatue, L"a_start_mg_b55mg", L"a_skip", statueDone,
       L"B55_MG"},
      {"Back_52_MG.xml", "S_ShesternyaVisit_03", "S_ShesternyaVisit_03", makeGears, L"a_B52_MG_start_game", L"a_skip",
       gearsDone, L"B52_MG"},
      {"Back_52_MG.xml", "T_Os_01", "T_Os_01", makeGears, L"a_B52_MG_start_game", L"a_skip", gearsDone, L"B52_MG"},
      {"Back_52_MG.xml", "T_ShesternyaVzat_05", "T_ShesternyaVzat_05", makeGears, L"a_B52_MG_start_game", L"a_skip",
       gearsDone, L"B52_MG"},
      {"Back_52_MG.xml", "S_meblya", "S_meblya", makeGears, L"a_B52_MG_start_game", L"a_skip", gearsDone, L"B52_MG"},
  };
  for (const SMissingCase& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " without " + c.logged);
    gCurrentUser.mFinishedMiniGames.clear();
    auto scene = StartLacking(c.make(), {c.scene, c.entry});
    EXPECT_TRUE(Logged(c.logged)) << "the missing name is logged";
    scene->RunAction(c.start, 0, 0, -1);
    // Clicks all over the board with the piece missing.
    for (float x = -400.0f; x <= 400.0f; x += 80.0f) {
      for (float z = -320.0f; z <= 400.0f; z += 80.0f) {
        PointAt({x, 0.0f, z});
        Frame(*scene, true);
      }
    }
    Frames(*scene, 30);
    scene->RunAction(c.skip, 0, 0, -1);
    EXPECT_TRUE(StepUntil(*scene, kDt, 600, [&] { return c.skipped(*scene); }));
    EXPECT_TRUE(gCurrentUser.HasFinishedMiniGame(c.id));
  }
}

}  // namespace
}  // namespace hall8test

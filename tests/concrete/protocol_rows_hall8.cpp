// The eighth hall's puzzles in the finish-once and skip protocol test.
#include "ConcreteFixture.h"
#include "ProtocolRows.h"
#include "hall8/Hall8Fixture.h"

namespace concretetest {
namespace {

std::string BoardState(CBaseBack& level) {
  auto& board = dynamic_cast<CLevel_38_MG22&>(level);
  std::string s = std::to_string(board.IsActive()) + "/" + std::to_string(board.Selected()) + "/" + std::to_string(board.HomeCount());
  // Written by field, so pieces that change places show as changed colours; an exchange of two
  // pieces of the same colour leaves this part of the string as it was.
  for (int f = 0; f < CLevel_38_MG22::kFields; ++f) s += " " + std::to_string(board.ColourAt(f));
  return s;
}

std::string StatueState(CBaseBack& level) {
  auto& statue = dynamic_cast<CLevel_55_MG&>(level);
  std::string s = std::to_string(statue.IsRunning()) + "/" + std::to_string(statue.IsSolved()) + "/" +
                  std::to_string(statue.IsSkipping()) + "/" + std::to_string(statue.Selected());
  for (int p = 0; p < CLevel_55_MG::kPlaces; ++p) s += " " + std::to_string(statue.PartAt(p));
  return s;
}

std::string GearsState(CBaseBack& level) {
  auto& gears = dynamic_cast<CLevel_52_MG&>(level);
  std::string s = std::to_string(gears.IsActive()) + "/" + std::to_string(gears.IsWon()) + "/" + std::to_string(gears.IsSkipping()) +
                  "/" + std::to_string(gears.IsHeld()) + "/" + std::to_string(gears.HandleTaken());
  // Axles are read up to the number of gears, so the scene must have at least as many axles as
  // gears.
  for (int a = 0; a < gears.GearCount(); ++a) s += " " + std::to_string(gears.Axle(a).mGear) + ":" + std::to_string(gears.Axle(a).mRoom);
  return s;
}

// The board's skip action stands twice in its row: in the list, where it is queried, and in the
// last field, which the tests run as the skip. The statue's row lists its completion action too,
// so AQueryChangesNothing also checks that querying it does not count as a run.
const ProtocolRows kRows({
    // The board's skip is its own action: the panel's "a_skip" reaches it through the scripts.
    {"CLevel_38_MG22", L"Back_38_MG22.xml", &typeid(CLevel_38_MG22), L"B38_MG22", L"a_Back_38_MG22_complete",
     {L"a_back_start", L"a_start_mg_b38mg22", L"a_Back_38_MG22_skip2"},
     [] { return std::make_unique<CRecorded<CLevel_38_MG22>>(); },
     [](CBaseBack& level) {
       auto& board = dynamic_cast<CLevel_38_MG22&>(level);
       board.RunAction(L"a_start_mg_b38mg22", 0, 0, -1);
       // Has to bring the win as far as its completion action by itself, as no frame is stepped
       // here and the replayed win is counted at once.
       hall8test::Hall8Fixture::SolveBoard(board);
     },
     BoardState, L"a_Back_38_MG22_skip2"},
    {"CLevel_55_MG", L"Back_55_MG.xml", &typeid(CLevel_55_MG), L"B55_MG", L"a_Back_55_MG_complete",
     {L"a_back_start", L"a_start_mg_b55mg", L"a_skip", L"a_Back_55_MG_complete"},
     [] { return std::make_unique<CRecorded<CLevel_55_MG>>(); },
     [](CBaseBack& level) {
       auto& statue = dynamic_cast<CLevel_55_MG&>(level);
       statue.RunAction(L"a_start_mg_b55mg", 0, 0, -1);
       hall8test::Hall8Fixture::SolveStatue(statue);
     },
     StatueState},
    {"CLevel_52_MG", L"Back_52_MG.xml", &typeid(CLevel_52_MG), L"B52_MG", L"a_Back_52_MG_complete",
     {L"a_back_start", L"a_B52_MG_start_game", L"a_skip", L"del_push_B52Detal", L"del_mouse_B52MGRuchka"},
     [] { return std::make_unique<CRecorded<CLevel_52_MG>>(); },
     [](CBaseBack& level) {
       auto& gears = dynamic_cast<CLevel_52_MG&>(level);
       gears.RunAction(L"a_B52_MG_start_game", 0, 0, -1);
       hall8test::Hall8Fixture::SolveGears(gears);
       // The first win could do without this frame, as the test steps 30 more before it counts,
       // but the replayed win would be counted too early.
       ConcreteFixture::Frame(gears);  // the win is reported in the frame after
     },
     GearsState},
});

}  // namespace
}  // namespace concretetest

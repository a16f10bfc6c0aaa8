// The eighth hall's puzzles in the finish-once and skip protocol test.
#include "ConcreteFixture.h"
#include "ProtocolRows.h"
#include "hall8/Hall8Fixture.h"

namespace concretetest {
namespace {

std::string BoardState(CBaseBack& level) {
  auto& board = dynamic_cast<CLevel_38_MG22&>(level);
  std::string s = std::to_string(board.IsActive()) + "/" + std::to_string(board.Selected()) + "/" + std::to_string(board.HomeCount());
  for (int f = 0; f < CLevel_38_MG22::kFields; ++f) s += " " + std::to_string(board.ColourAt(f));
  return s;
}

const ProtocolRows kRows({
    // The board's skip is its own action: the panel's "a_skip" reaches it through the scripts.
    {"CLevel_38_MG22", L"Back_38_MG22.xml", &typeid(CLevel_38_MG22), L"B38_MG22", L"a_Back_38_MG22_complete",
     {L"a_back_start", L"a_start_mg_b38mg22", L"a_Back_38_MG22_skip2"},
     [] { return std::make_unique<CRecorded<CLevel_38_MG22>>(); },
     [](CBaseBack& level) {
       auto& board = dynamic_cast<CLevel_38_MG22&>(level);
       board.RunAction(L"a_start_mg_b38mg22", 0, 0, -1);
       hall8test::Hall8Fixture::SolveBoard(board);
     },
     BoardState, L"a_Back_38_MG22_skip2"},
});

}  // namespace
}  // namespace concretetest

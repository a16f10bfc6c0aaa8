// The ninth hall's puzzles in the finish-once and skip protocol test.
#include "ConcreteFixture.h"
#include "ProtocolRows.h"
#include "hall9/Hall9Fixture.h"

namespace concretetest {
namespace {

std::string ChipPathState(CBaseBack& level) {
  auto& path = dynamic_cast<CLevel_50_MG&>(level);
  std::string s = std::to_string(path.IsActive()) + "/" + std::to_string(path.GetCount()) + "/" + std::to_string(path.GetCurrent());
  for (int i = 0; i < CLevel_50_MG::kChips; ++i) s += std::to_string(path.Node(i).mPressed);
  for (int k = 0; k < 4; ++k) s += " " + std::to_string(path.Arrow(k).mOn) + std::to_string(path.Marker(k).mOn);
  return s;
}

const ProtocolRows kRows({
    // The chip path's skip only stops it: its scene's scripts go on from "a_skip".
    {"CLevel_50_MG", L"Back_50_MG.xml", &typeid(CLevel_50_MG), L"B50_MG", L"a_Back_50_MG_complete",
     {L"a_back_start", L"a_start_B50MG", L"a_skip"},
     [] { return std::make_unique<CRecorded<CLevel_50_MG>>(); },
     [](CBaseBack& level) {
       auto& path = dynamic_cast<CLevel_50_MG&>(level);
       path.RunAction(L"a_start_B50MG", 0, 0, -1);
       hall9test::Hall9Fixture::SolveChipPath(path);
     },
     ChipPathState},
});

}  // namespace
}  // namespace concretetest

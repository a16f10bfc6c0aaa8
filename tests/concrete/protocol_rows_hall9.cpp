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

std::string MazeState(CBaseBack& level) {
  auto& maze = dynamic_cast<CLevel_36_MG&>(level);
  const auto& p = maze.Program();
  std::string s = std::to_string(maze.GetGameState()) + "/" + std::to_string(maze.Ball().mMode) + "/" +
                  std::to_string(maze.Ball().mCurrent) + "/" + std::to_string(p.mRun) + "/" + std::to_string(p.mEntry) + "/" +
                  std::to_string(p.mPoint) + " " + std::to_string(maze.Ball().mPosition.x) + "," + std::to_string(maze.Ball().mPosition.z);
  for (int j = 0; j < CLevel_36_MG::kSlots; ++j) s += " " + std::to_string(p.mState[j]);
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
    // The ball maze's skip rolls the ball to the end, where the win is reported.
    {"CLevel_36_MG", L"Back_36_MG.xml", &typeid(CLevel_36_MG), L"B36_MG", L"B36_MG_complite",
     {L"a_back_start", L"B36_MG_start", L"a_skip"},
     [] { return std::make_unique<CRecorded<CLevel_36_MG>>(); },
     [](CBaseBack& level) {
       auto& maze = dynamic_cast<CLevel_36_MG&>(level);
       maze.RunAction(L"B36_MG_start", 0, 0, -1);
       hall9test::Hall9Fixture::SolveMaze(maze);
     },
     MazeState},
});

}  // namespace
}  // namespace concretetest

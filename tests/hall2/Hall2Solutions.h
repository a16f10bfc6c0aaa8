#pragma once
// The winning moves of the second hall's games, played on a started scene with injected
// input; shared by the games' own tests and the protocol rows (tests/concrete).
#include <vector>

#include "Hall2Fixture.h"
#include "Levels/Level_10_MG.h"

namespace hall2test {

// Coloured chips: the places whose chip is clicked, each slide let finish, from the start
// arrangement to the solution.
inline const std::vector<int> kChipsGridSolution = {7,  6,  5,  4, 0,  1,  5,  6, 2,  1,  5,  4,  8,  9,
                                                    10, 11, 7,  6, 10, 14, 13, 12, 8,  9,  10, 14, 13, 9,
                                                    5,  4,  8,  12, 13, 9, 10, 14, 15, 11, 7,  16};
inline void SolveChipsGrid(CLevel_10_MG& chips) {
  chips.RunAction(L"b10_mg_start", 0, 0, -1);
  for (int n : kChipsGridSolution) {
    Hall2Fixture::Click(chips, CLevel_10_MG::PlacePosition(n));
    Hall2Fixture::FramesUntil(chips, [&] { return !chips.AnyChipSlides(); }, 20);
  }
}

}  // namespace hall2test

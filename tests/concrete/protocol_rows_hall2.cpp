// The protocol rows of the second hall's games.
#include "ConcreteFixture.h"
#include "ProtocolRows.h"

#include <typeinfo>

#include "hall2/Hall2Solutions.h"
#include "Levels/Level_10_MG.h"

namespace concretetest {
namespace {

std::string ChipsGridState(CBaseBack& level) {
  auto& chips = dynamic_cast<CLevel_10_MG&>(level);
  std::string s = std::to_string(chips.GetState()) + "/" + std::to_string(chips.IsLocked());
  for (int k = 0; k < CLevel_10_MG::kChips; ++k) {
    const auto p = chips.Chip(k).mModel->GetPosition3D();
    s += " " + std::to_string(chips.Chip(k).mPlace) + ":" + std::to_string(p.x) + "," + std::to_string(p.z);
  }
  return s;
}

const ProtocolRows kRows({
    {"CLevel_10_MG", L"Back_10_MG.xml", &typeid(CLevel_10_MG), L"B10_MG", L"a_Back_10_MG_complete",
     {L"a_back_start", L"b10_mg_start", L"a_skip"},
     [] { return std::make_unique<CRecorded<CLevel_10_MG>>(); },
     [](CBaseBack& level) { hall2test::SolveChipsGrid(dynamic_cast<CLevel_10_MG&>(level)); },
     ChipsGridState},
});

}  // namespace
}  // namespace concretetest

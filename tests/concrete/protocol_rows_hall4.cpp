// The fourth hall's puzzles in the finish-once and skip protocol test.
#include "ConcreteFixture.h"
#include "ProtocolRows.h"
#include "hall4/Hall4Fixture.h"

namespace concretetest {
namespace {

std::string CubesState(CBaseBack& level) {
  auto& cubes = dynamic_cast<CLevel_39_MG24&>(level);
  std::string s = std::to_string(cubes.GetMode()) + "/" + std::to_string(cubes.TurningButton());
  for (int p = 0; p < CLevel_39_MG24::kPlaces; ++p) {
    const auto at = cubes.Cube(cubes.CubeAt(p)).mModel->GetPosition3D();
    s += " " + std::to_string(cubes.CubeAt(p)) + ":" + std::to_string(at.x) + "," + std::to_string(at.z);
  }
  return s;
}

const ProtocolRows kRows({
    {"CLevel_39_MG24", L"Back_39_MG24.xml", &typeid(CLevel_39_MG24), L"B39_MG24", L"B39_MG24_completed",
     {L"a_back_start", L"B39_MG24_start", L"a_skip"},
     [] { return std::make_unique<CRecorded<CLevel_39_MG24>>(); },
     [](CBaseBack& level) {
       auto& cubes = dynamic_cast<CLevel_39_MG24&>(level);
       cubes.RunAction(L"B39_MG24_start", 0, 0, -1);
       hall4test::Hall4Fixture::SolveCubes(cubes);
       hall4test::Hall4Fixture::StepUntil(cubes, kDt, 120, [&] { return cubes.GetMode() == CLevel_39_MG24::kDone; });
     },
     CubesState},
});

}  // namespace
}  // namespace concretetest

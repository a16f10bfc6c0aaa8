// The fourth hall's puzzles in the finish-once and skip protocol test.
#include "ConcreteFixture.h"
#include "ProtocolRows.h"
#include "hall4/Hall4Fixture.h"

namespace concretetest {
namespace {

// Snapshot for AQueryChangesNothing, which compares the string before and after the queries: a
// value left out here could change unnoticed. The cast to a reference throws std::bad_cast if the
// row is given another scene class.
std::string CubesState(CBaseBack& level) {
  auto& cubes = dynamic_cast<CLevel_39_MG24&>(level);
  std::string s = std::to_string(cubes.GetMode()) + "/" + std::to_string(cubes.TurningButton());
  // Goes by place, not by cube, so a swap of two cubes changes the numbers even if the coordinates
  // at the places read the same as before. With cube 4 at place 0 the list begins with " 4:".
  for (int p = 0; p < CLevel_39_MG24::kPlaces; ++p) {
    const auto at = cubes.Cube(cubes.CubeAt(p)).mModel->GetPosition3D();
    s += " " + std::to_string(cubes.CubeAt(p)) + ":" + std::to_string(at.x) + "," + std::to_string(at.z);
  }
  return s;
}

std::string RingState(CBaseBack& level) {
  auto& ring = dynamic_cast<CLevel_44MG4&>(level);
  std::string s = std::to_string(ring.IsActive()) + "/" + std::to_string(ring.GetState()) + "/" +
                  std::to_string(ring.IsAutoSolving()) + "/" + std::to_string(ring.IsSolved());
  for (int k = 0; k < ring.DiskCount(); ++k) s += " " + std::to_string(ring.Disk(k).mNumber);
  return s;
}

std::string TwinState(CBaseBack& level) {
  auto& twin = dynamic_cast<CLevel_47_MG&>(level);
  std::string s = std::to_string(twin.IsDone()) + "/" + std::to_string(twin.MoveCode());
  for (int i = 0; i < twin.SegmentCount(); ++i) {
    for (const auto* seg : {&twin.Big(i), &twin.Small(i)}) {
      // A segment may have no model; it then adds nothing to the string, since there is no
      // position to read.
      if (!seg->mModel) continue;
      const auto at = seg->mModel->GetPosition3D();
      s += " " + std::to_string(at.x) + "," + std::to_string(at.z);
    }
  }
  return s;
}

// The initialisers go by position, so a string moved to another place still compiles but changes
// its role: the fourth is the recorded id, the fifth the completion action whose runs are counted.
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
    {"CLevel_44MG4", L"Back_44MG4.xml", &typeid(CLevel_44MG4), L"B44_MG4", L"a_Back_44MG4_complete",
     {L"a_back_start", L"a_open_MG_b44mg", L"a_skip"},
     [] { return std::make_unique<CRecorded<CLevel_44MG4>>(); },
     [](CBaseBack& level) {
       auto& ring = dynamic_cast<CLevel_44MG4&>(level);
       ring.RunAction(L"a_open_MG_b44mg", 0, 0, -1);
       hall4test::Hall4Fixture::SolveRing(ring);
       // AWinIsReportedOnce counts the second win right after this function returns, with no
       // frames of its own in between, so the reporting frame has to be stepped here.
       hall4test::Hall4Fixture::Step(ring, kDt);  // the win is reported in the frame after
     },
     RingState},
    // The twin rings' fixed scramble takes a long search to undo by hand: the win row plays
    // the game on a start whose small ring is one twelfth on.
    {"CLevel_47_MG", L"Back_47_MG.xml", &typeid(CLevel_47_MG), L"B47_MG", L"a_Back_47_MG_complete",
     {L"a_back_start", L"a_skip"},
     [] { return std::make_unique<hall4test::CTwinNearlySolved>(); },
     [](CBaseBack& level) {
       auto& twin = dynamic_cast<CLevel_47_MG&>(level);
       // The -30 takes back the start's one twelfth of a turn: 360 / 12 = 30. No start action is
       // run before it.
       hall4test::Hall4Fixture::DragTwin(twin, hall4test::Hall4Fixture::TwinPlace(false, 3), -30.0f);
     },
     TwinState},
});

}  // namespace
}  // namespace concretetest

// The seventh hall's games in the finish-once and skip protocol test.
#include "ConcreteFixture.h"
#include "ProtocolRows.h"
#include "hall7/Hall7Fixture.h"

namespace concretetest {
namespace {

std::string RakeState(CBaseBack& level) {
  auto& rake = dynamic_cast<CLevel_38_MG&>(level);
  std::string s = std::to_string(rake.IsDone()) + "/" + std::to_string(rake.SpotsFree());
  for (int k = 0; k < CLevel_38_MG::kPieces; ++k) {
    const SRakePiece& p = rake.Piece(k);
    s += " " + std::to_string(p.mPosition.x) + "," + std::to_string(p.mPosition.z) + ":" + std::to_string(p.mImpulse.z);
  }
  return s;
}

// The raked yard records no id; its report is "a_b38_can_find", which the skip brings about
// too (the covering test stops, so the spots count as free in the next frame).
const ProtocolRows kRows({
    {"CLevel_38_MG", L"Back_38_MG.xml", &typeid(CLevel_38_MG), nullptr, L"a_b38_can_find",
     {L"a_back_start", L"a_skip"},
     [] { return std::make_unique<CRecorded<CLevel_38_MG>>(); },
     [](CBaseBack& level) { EXPECT_TRUE(hall7test::Hall7Fixture::Rake(dynamic_cast<CRecorded<CLevel_38_MG>&>(level))); },
     RakeState},
});

}  // namespace
}  // namespace concretetest

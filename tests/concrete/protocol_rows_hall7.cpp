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

std::string PileState(CBaseBack& level) {
  auto& pile = dynamic_cast<CLevel_36_Hog&>(level);
  std::string s = std::to_string(pile.IsFinished()) + "/" + std::to_string(pile.IsSkipping()) + "/" +
                  std::to_string(pile.IsCompleting()) + "/" + std::to_string(pile.Collected());
  for (int k = 0; k < CLevel_36_Hog::kChips; ++k) s += " " + std::to_string(pile.Chip(k).mState);
  for (int r = 0; r < CLevel_36_Hog::kObjects; ++r) {
    const CLevel_36_Hog::SPileObject& o = pile.Object(r);
    s += " " + std::to_string(o.mPosition.x) + "," + std::to_string(o.mPosition.z) + ":" + std::to_string(o.mImpulse.x);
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
    // The pile records "B36_HOG" and reports half a second after its twelfth chip, or after
    // a skip once every chip has reached the tray; it plays from its start.
    {"CLevel_36_Hog", L"Back_36_Hog.xml", &typeid(CLevel_36_Hog), L"B36_HOG", L"a_Back_36Hog_complete",
     {L"a_back_start", L"a_skip", L"a_del_fihki_b36"},
     [] { return std::make_unique<CRecorded<CLevel_36_Hog>>(); },
     [](CBaseBack& level) {
       auto& pile = dynamic_cast<CRecorded<CLevel_36_Hog>&>(level);
       const int before = pile.Runs(L"a_Back_36Hog_complete");
       EXPECT_TRUE(hall7test::Hall7Fixture::CollectAll(pile));
       for (int f = 0; f < 120 && pile.Runs(L"a_Back_36Hog_complete") == before; ++f) ConcreteFixture::Frame(pile);
     },
     PileState},
});

}  // namespace
}  // namespace concretetest

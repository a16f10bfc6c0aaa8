// The protocol rows of the tenth hall's scripted scenes. None is a game: none records a
// finished id and none has a skip of its own. The moving mouth's completion is its own
// motion, run once a wait; the levels' is the data's exit ("mc_TExit"), which their rules
// leave alone: the rows show that a query and the unknown skip change nothing in them.
#include "ConcreteFixture.h"
#include "ProtocolRows.h"

#include "hall10/Hall10Fixture.h"

namespace concretetest {
namespace {

std::string EyesState(CBaseBack& scene) {
  auto& eyes = dynamic_cast<CLevel_33&>(scene);
  return std::to_string(eyes.DownFollows()) + std::to_string(eyes.UpFollows()) + " " + std::to_string(eyes.Rest().x) +
         "," + std::to_string(eyes.Rest().z);
}

std::string MouthState(CBaseBack& scene) { return std::to_string(dynamic_cast<CRegion_10_1&>(scene).TimeLeft()); }

std::string PiecesState(CBaseBack& scene) {
  auto& night = dynamic_cast<CLevel_56&>(scene);
  std::string s;
  for (int k = 0; k < CLevel_56::kLines; ++k) {
    const CLevel_56::SPiece& p = night.Piece(k);
    s += std::to_string(p.mRest) + ":" + std::to_string(p.mForward) + ":" + std::to_string(p.mLine.GetPosition().x) + " ";
  }
  return s;
}

std::string NoState(CBaseBack&) { return ""; }

// The player's way out, as the data runs it.
void Leave(CBaseBack& scene) { scene.RunAction(L"mc_TExit", 0, 0, -1); }

template <class T>
std::function<std::unique_ptr<CBaseBack>()> Maker() {
  return [] { return std::make_unique<CRecorded<T>>(); };
}

const ProtocolRows kRows({
    {"CLevel_33", L"Back_33.xml", &typeid(CLevel_33), nullptr, L"mc_TExit",
     {L"a_back_start", L"a_golova_be_up_b33"}, Maker<CLevel_33>(), Leave, EyesState},
    {"CRegion_10_1", L"Back_10_1_reg_1.xml", &typeid(CRegion_10_1), nullptr, L"B10_1_motion_mouth",
     {L"a_back_start", L"a_back_start"}, Maker<CRegion_10_1>(),
     [](CBaseBack& scene) {
       auto& rec = dynamic_cast<IRunRecord&>(scene);
       const int before = rec.Runs(L"B10_1_motion_mouth");
       for (int f = 0; f < 400 && rec.Runs(L"B10_1_motion_mouth") == before; ++f) ConcreteFixture::Frame(scene);
     },
     MouthState},
    {"CLevel_56", L"Back_56.xml", &typeid(CLevel_56), nullptr, L"mc_TExit", {L"a_back_start", L"a_back_start"},
     Maker<CLevel_56>(), Leave, PiecesState},
    {"CLevel_37", L"Back_37.xml", &typeid(CLevel_37), nullptr, L"mc_TExit", {L"a_back_start", L"a_back_start"},
     Maker<CLevel_37>(), Leave, NoState},
    {"CLevel_51", L"Back_51.xml", &typeid(CLevel_51), nullptr, L"mc_TExit", {L"a_back_start", L"a_back_start"},
     Maker<CLevel_51>(), Leave, NoState},
    {"CLevel_10MG3", L"Back_10MG3.xml", &typeid(CLevel_10MG3), nullptr, L"mc_TExit", {L"a_back_start", L"a_back_start"},
     Maker<CLevel_10MG3>(), Leave, NoState},
});

}  // namespace
}  // namespace concretetest

// The protocol rows of the second hall's games.
#include "ConcreteFixture.h"
#include "ProtocolRows.h"

#include <typeinfo>

#include "hall2/Hall2Solutions.h"
#include "Levels/Level_10_MG.h"
#include "Levels/Level_22MG11.h"
#include "Levels/Level_23MG16.h"
#include "Levels/Level_5.h"
#include "Levels/Level_3_MG3.h"
#include "Regions/Region_12_2.h"
#include "Regions/Region_24_1.h"

namespace concretetest {
namespace {

// Supplies the protocol test with seven scenes, five levels and two regions, each paired with a
// snapshot function and a solver from Hall2Solutions.h. The snapshots turn flags, counters and
// positions into one string, so the test can compare the state before and after a query without
// knowing the class. Control reaches them through the std::function members of each row, with the
// scene passed as CBaseBack& and cast back to its class. The wins here run no action themselves,
// so bringing a scene from its start to its win is left wholly to the solver.
std::string ChipsGridState(CBaseBack& level) {
  auto& chips = dynamic_cast<CLevel_10_MG&>(level);
  std::string s = std::to_string(chips.GetState()) + "/" + std::to_string(chips.IsLocked());
  for (int k = 0; k < CLevel_10_MG::kChips; ++k) {
    const auto p = chips.Chip(k).mModel->GetPosition3D();
    s += " " + std::to_string(chips.Chip(k).mPlace) + ":" + std::to_string(p.x) + "," + std::to_string(p.z);
  }
  return s;
}

std::string RingsState(CBaseBack& level) {
  auto& rings = dynamic_cast<CLevel_22MG11&>(level);
  std::string s = std::to_string(rings.IsActive()) + "/" + std::to_string(rings.IsReplaying()) + "/" +
                  std::to_string(rings.GetLockedCount());
  // Each ring gives a pair, its movable flag and its misalignment, so a ring that turns and a ring
  // that merely becomes locked both alter the string.
  for (int k = 0; k < CLevel_22MG11::kRings; ++k)
    s += " " + std::to_string(rings.Ring(k).mMovable) + ":" + std::to_string(rings.Misalignment(k));
  return s;
}

std::string CandlesState(CBaseBack& level) {
  auto& candles = dynamic_cast<CLevel_23MG16&>(level);
  std::string s = std::to_string(candles.IsPlaying()) + "/" + std::to_string(candles.IsReplaying()) + "/" +
                  std::to_string(candles.IsBlowing()) + "/" + std::to_string(candles.Candlestick().mState) + "/" +
                  std::to_string(candles.Order().Entered().size());
  // Candles are numbered from 1, so the loop starts at 1 and includes kCandles, unlike the
  // zero-based loops of the other snapshots.
  for (int k = 1; k <= CLevel_23MG16::kCandles; ++k) s += std::to_string(candles.Candle(k).mLit);
  return s;
}

// Prints the pulled flag and the object's height z for each rope, so motion shows even while the
// flag stays the same. Every rope must have its object, which is dereferenced untested.
std::string RopesState(CBaseBack& level) {
  auto& ropes = dynamic_cast<CLevel_5&>(level);
  std::string s = std::to_string(ropes.IsActive()) + "/" + std::to_string(ropes.IsFinishing()) + "/" +
                  std::to_string(ropes.GetStep());
  for (int i = 0; i < CLevel_5::kRopes; ++i)
    s += " " + std::to_string(ropes.Rope(i).mPulled) + ":" + std::to_string(ropes.Rope(i).mObject->GetPosition3D().z);
  return s;
}

std::string ButtonsState(CBaseBack& region) {
  auto& lock = dynamic_cast<CRegion_12_2&>(region);
  std::string s = std::to_string(lock.IsActive()) + "/" + std::to_string(lock.CanWin()) + "/" +
                  std::to_string(lock.GetStep()) + "/" + std::to_string(lock.IsReturning());
  // The flags are joined without spaces. Their fixed order tells the buttons apart as long as each
  // flag prints as a single digit.
  for (int i = 0; i < CRegion_12_2::kButtons; ++i) s += std::to_string(lock.Button(i).mPressed);
  return s;
}

std::string BricksState(CBaseBack& region) {
  auto& lock = dynamic_cast<CRegion_24_1&>(region);
  std::string s = std::to_string(lock.IsActive()) + "/" + std::to_string(lock.CanWin()) + "/" +
                  std::to_string(lock.IsSolved());
  for (int i = 0; i < CRegion_24_1::kBricks; ++i) s += std::to_string(lock.Brick(i).mPushed);
  return s;
}

// Combines the two snake angles with the chips. The angles come from a static function that is
// given each snake, so the calls name the class rather than the scene.
std::string SnakesState(CBaseBack& level) {
  auto& snakes = dynamic_cast<CLevel_3_MG3&>(level);
  std::string s = std::to_string(snakes.IsActive()) + "/" + std::to_string(CLevel_3_MG3::SnakeAngle(snakes.Straight())) +
                  "/" + std::to_string(CLevel_3_MG3::SnakeAngle(snakes.Curved()));
  for (int p = 0; p < CLevel_3_MG3::kPlaces; ++p) {
    // The index p is used twice, for chip p here and for place p below, so there must be at least
    // kPlaces chips, each with a model. The two halves of an entry may concern different chips: if
    // place 0 holds the chip with id 3, the entry reads "3:" followed by the x of chip 0.
    const auto at = snakes.Chip(p).mModel->GetPosition3D();
    // An empty place has a null mChip and prints -1 instead of reading an id through it.
    s += " " + std::to_string(snakes.Place(p).mChip ? snakes.Place(p).mChip->mId : -1) + ":" + std::to_string(at.x);
  }
  return s;
}

// The two region rows go one field further than the others and name their own skip action, which
// replaces the default "a_skip"; the same string also stands in their action lists. In the candle
// row the action names say 23_MG6 while the id says B23_MG16, so neither can be derived from the
// other. Three rows have a null id, as their classes record no finished game.
const ProtocolRows kRows({
    {"CLevel_10_MG", L"Back_10_MG.xml", &typeid(CLevel_10_MG), L"B10_MG", L"a_Back_10_MG_complete",
     {L"a_back_start", L"b10_mg_start", L"a_skip"},
     [] { return std::make_unique<CRecorded<CLevel_10_MG>>(); },
     [](CBaseBack& level) { hall2test::SolveChipsGrid(dynamic_cast<CLevel_10_MG&>(level)); },
     ChipsGridState},
    {"CLevel_22MG11", L"Back_22MG11.xml", &typeid(CLevel_22MG11), L"B22_MG11", L"a_Back_22MG11_complete",
     {L"a_back_start", L"a_start_minigame_b22mg11", L"a_skip"},
     [] { return std::make_unique<CRecorded<CLevel_22MG11>>(); },
     [](CBaseBack& level) { hall2test::SolveRings(dynamic_cast<CLevel_22MG11&>(level)); },
     RingsState},
    {"CLevel_23MG16", L"Back_23MG16.xml", &typeid(CLevel_23MG16), L"B23_MG16", L"a_Back_23_MG6_complete",
     {L"a_back_start", L"a_Back_23_MG6_start", L"a_prestart_blow_b23", L"a_Back_23_MG6_stop", L"a_skip"},
     [] { return std::make_unique<CRecorded<CLevel_23MG16>>(); },
     [](CBaseBack& level) { hall2test::SolveCandles(dynamic_cast<CLevel_23MG16&>(level)); },
     CandlesState},
    {"CLevel_5", L"Back_5.xml", &typeid(CLevel_5), nullptr, L"a_win_mg_kanat_b5",
     {L"a_back_start", L"a_run_minigame_b5", L"a_skip"},
     [] { return std::make_unique<CRecorded<CLevel_5>>(); },
     [](CBaseBack& level) { hall2test::SolveRopes(dynamic_cast<CLevel_5&>(level)); },
     RopesState},
    {"CRegion_12_2", L"Back_12_reg_2.xml", &typeid(CRegion_12_2), nullptr, L"a_win_game_b12r2",
     {L"a_back_start", L"a_run_minigame_b12_reg2", L"a_skip_buttons_b12_reg2"},
     [] { return std::make_unique<CRecorded<CRegion_12_2>>(); },
     [](CBaseBack& region) { hall2test::SolveButtons(dynamic_cast<CRegion_12_2&>(region)); }, ButtonsState,
     L"a_skip_buttons_b12_reg2"},
    {"CRegion_24_1", L"Back_24_reg_1.xml", &typeid(CRegion_24_1), nullptr, L"a_win_game_b24r1",
     {L"a_back_start", L"a_run_minigame_b24r1", L"a_skip_buttons_b24r1"},
     [] { return std::make_unique<CRecorded<CRegion_24_1>>(); },
     [](CBaseBack& region) { hall2test::SolveBricks(dynamic_cast<CRegion_24_1&>(region)); }, BricksState,
     L"a_skip_buttons_b24r1"},
    {"CLevel_3_MG3", L"Back_3_MG3.xml", &typeid(CLevel_3_MG3), L"B3_MG3", L"a_Back_3_MG3_complete",
     {L"a_back_start", L"a_start_mg_b3mg", L"a_skip"},
     [] { return std::make_unique<CRecorded<CLevel_3_MG3>>(); },
     [](CBaseBack& level) { hall2test::SolveSnakes(dynamic_cast<CLevel_3_MG3&>(level)); }, SnakesState},
});

}  // namespace
}  // namespace concretetest

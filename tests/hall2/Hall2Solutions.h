#pragma once
// The winning moves of the second hall's games, played on a started scene with injected
// input; shared by the games' own tests and the protocol rows (tests/concrete).
#include <vector>

#include "Hall2Fixture.h"
#include <algorithm>
#include <cmath>

#include "Levels/Level_10_MG.h"
#include "Levels/Level_22MG11.h"
#include "Levels/Level_23MG16.h"
#include "Levels/Level_5.h"
#include "Levels/Level_3_MG3.h"
#include "Regions/Region_12_2.h"
#include "Regions/Region_24_1.h"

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

// Nested rings: a drag along ring k's middle circle, turning it by `angle` (radians,
// counter-clockwise on screen), from the point of the circle at `from`.
inline constexpr float kRingMiddle[CLevel_22MG11::kRings] = {300, 240, 180, 120, 50};
inline qvrmath::Vec3<float> RingPoint(int k, float at) {
  const qvrmath::Vec3<float> c = CLevel_22MG11::Centre();
  return {c.x + kRingMiddle[k] * std::cos(at), 0.0f, c.z + kRingMiddle[k] * std::sin(at)};
}
inline void DragRing(CLevel_22MG11& rings, int k, float angle, float from = 0.3f) {
  Hall2Fixture::PointAt(RingPoint(k, from));
  Hall2Fixture::Frame(rings);
  Hall2Fixture::Press(rings);
  const int steps = static_cast<int>(std::ceil(std::fabs(angle) / 0.05f));
  for (int i = 1; i <= steps; ++i) {
    Hall2Fixture::PointAt(RingPoint(k, from + angle * i / steps));
    Hall2Fixture::Frame(rings);
  }
  Hall2Fixture::Release(rings);
}
// Each ring turned back by its scramble, from the outermost in.
inline constexpr float kRingScramble[CLevel_22MG11::kRings] = {2.0f, 2.5f, 1.5f, 1.9f, 0.8f};
inline void SolveRings(CLevel_22MG11& rings) {
  rings.RunAction(L"a_start_minigame_b22mg11", 0, 0, -1);
  for (int k = 0; k < CLevel_22MG11::kRings; ++k) DragRing(rings, k, -kRingScramble[k]);
  Hall2Fixture::Frames(rings, 2);
}

// Candles: the pointer where the carried candlestick's fire reaches a candle's flame.
inline qvrmath::Vec3<float> CandlePointer(const CLevel_23MG16& candles, int k) {
  const qvrmath::Vec3<float> flame = candles.FlamePoint(k), offset = candles.Candlestick().mOffset;
  return {flame.x - offset.x, 0.0f, flame.z - offset.z};
}
inline void TakeCandlestick(CLevel_23MG16& candles) {
  Hall2Fixture::Click(candles, candles.Candlestick().mHome);
}
// The candlestick taken and every candle touched in the order.
inline void SolveCandles(CLevel_23MG16& candles) {
  candles.RunAction(L"a_Back_23_MG6_start", 0, 0, -1);
  TakeCandlestick(candles);
  for (int k : CLevel_23MG16::kOrder) Hall2Fixture::Click(candles, CandlePointer(candles, k));
}

// Ropes: a click on rope i (list order) where its grip hangs at rest, the pull let land.
inline void PullRope(CLevel_5& ropes, int i) {
  const qvrmath::Vec3<float> rest = ropes.Rope(i).mRest;
  Hall2Fixture::Click(ropes, {rest.x, 0.0f, rest.z - 120.0f});
  Hall2Fixture::FramesUntil(ropes, [&] { return !ropes.IsRopeMoving() && !ropes.IsReturning(); }, 120);
}
inline void SolveRopes(CLevel_5& ropes) {
  ropes.RunAction(L"a_run_minigame_b5", 0, 0, -1);
  for (int i : CLevel_5::kOrder) PullRope(ropes, i);
}

// The locks: where button i and brick i lie in their regions (the regions' own space).
inline qvrmath::Vec3<float> ButtonPoint(int i) {
  return {-240.0f + 180.0f * static_cast<float>(i % 3), 110.0f, i < 3 ? 70.0f : -110.0f};
}
inline qvrmath::Vec3<float> BrickPoint(int i) {
  return {-240.0f + 160.0f * static_cast<float>(i % 4), 110.0f, i < 4 ? 70.0f : -90.0f};
}
// The story's leave for a lock: both its flags 1, read when the region starts.
inline void AllowLock(CBaseBack& lock, const wchar_t* note, const wchar_t* lockFlag) {
  gCurrentUser.mGameProgress.SetValue(L"find", note, 1);
  gCurrentUser.mGameProgress.SetValue(L"find", lockFlag, 1);
  lock.RunAction(L"a_back_start", 0, 0, -1);
}
inline void SolveButtons(CRegion_12_2& lock) {
  AllowLock(lock, L"test_zapiska_mg_b12", L"test_dont_win_game_b12r2");
  for (int i : CRegion_12_2::kOrder) Hall2Fixture::Click(lock, ButtonPoint(i));
}
inline void SolveBricks(CRegion_24_1& lock) {
  AllowLock(lock, L"test_zapiska_mg_b24r1", L"test_dont_win_game_b24r1");
  for (int k = 0; k < 4; ++k) Hall2Fixture::Click(lock, BrickPoint(CRegion_24_1::kOrder[k]));
  Hall2Fixture::Frame(lock);
}

// Snakes: a snake dragged round by its body to lie at step k (its first end on place k + 9),
// let go and settled; then a click on the chip of a place at its end, the chips let travel.
inline float SnakeStepAngle(int k) {
  float a = -static_cast<float>(k) * CStickySpinObj::kPi / 6.0f;
  if (a <= -CStickySpinObj::kPi) a += CStickySpinObj::kTwoPi;
  return a;
}
inline void TurnSnake(CLevel_3_MG3& scene, bool curved, int k) {
  CLevel_3_MG3::CSnake& snake = curved ? scene.Curved() : scene.Straight();
  const float from = CLevel_3_MG3::SnakeAngle(snake);
  // Aimed a touch inside -pi..pi: the snap compares angles as plain numbers, so a snake let
  // go just past half a turn would take the far side of the circle for the nearer.
  const float target = SnakeStepAngle(k);
  float turn = target - (target > 0.0f ? 0.03f : (target < 0.0f ? -0.03f : 0.0f)) - from;
  while (turn > CStickySpinObj::kPi) turn -= CStickySpinObj::kTwoPi;
  while (turn < -CStickySpinObj::kPi) turn += CStickySpinObj::kTwoPi;
  const float r = curved ? 40.0f : 130.0f;
  const qvrmath::Vec3<float> c = CLevel_3_MG3::Centre();
  auto at = [&](float a) {
    const float body = a + CStickySpinObj::kPi / 2.0f;
    return qvrmath::Vec3<float>{c.x + r * std::cos(body), 0.0f, c.z + r * std::sin(body)};
  };
  Hall2Fixture::PointAt(at(from));
  Hall2Fixture::Frame(scene);
  Hall2Fixture::Press(scene);
  const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(turn) / 0.08f)));
  for (int i = 1; i <= steps; ++i) {
    Hall2Fixture::PointAt(at(from + turn * static_cast<float>(i) / static_cast<float>(steps)));
    Hall2Fixture::Frame(scene);
  }
  Hall2Fixture::Release(scene);
  Hall2Fixture::FramesUntil(scene, [&] { return snake.IsIdle(); }, 60);
  Hall2Fixture::Frame(scene);  // the resting frame turns the path
}
inline void ClickSnakeChip(CLevel_3_MG3& scene, int place) {
  Hall2Fixture::Click(scene, scene.PlacePosition(place));
  Hall2Fixture::FramesUntil(scene, [&] { return CLevel_3_MG3::gSnakeMoving == 0; }, 120);
}
struct SSnakeMove {
  bool curved;
  int step;
  int click;  // the place whose chip is clicked, -1: only turned
};
// Each swap of the scramble undone: the straight snake swaps opposite places, the curved
// one places four apart; places 5 and 7 change through place 11.
inline const std::vector<SSnakeMove> kSnakesSolution = {
    {false, 3, 0}, {false, 5, 2}, {false, 7, 4}, {true, 4, 1},  {true, 6, 3},  {true, 3, -1},
    {false, 8, 5}, {false, 1, -1}, {true, 2, 11}, {true, 3, -1}, {false, 8, 5},
};
inline void PlaySnakes(CLevel_3_MG3& scene, const std::vector<SSnakeMove>& moves) {
  for (const SSnakeMove& m : moves) {
    TurnSnake(scene, m.curved, m.step);
    if (m.click >= 0) ClickSnakeChip(scene, m.click);
  }
  Hall2Fixture::Frames(scene, 2);
}
inline void SolveSnakes(CLevel_3_MG3& scene) {
  scene.RunAction(L"a_start_mg_b3mg", 0, 0, -1);
  PlaySnakes(scene, kSnakesSolution);
}

}  // namespace hall2test

#pragma once
// The winning moves of the second hall's games, played on a started scene with injected
// input; shared by the games' own tests and the protocol rows (tests/concrete).
#include <vector>

#include "Hall2Fixture.h"
#include <cmath>

#include "Levels/Level_10_MG.h"
#include "Levels/Level_22MG11.h"
#include "Levels/Level_23MG16.h"
#include "Levels/Level_5.h"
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

}  // namespace hall2test

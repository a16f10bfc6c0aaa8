#pragma once
// The fourth hall's puzzles on their sample scenes: the concrete-scene fixture with frames
// of any length and a press seen by the scene in its own frame.
#include "concrete/ConcreteFixture.h"

#include <cmath>

#include "Levels/Level_39_MG24.h"
#include "Levels/Level_44MG4.h"

namespace hall4test {

using concretetest::CRecorded;

class Hall4Fixture : public concretetest::ConcreteFixture {
 public:
  // One frame of dt seconds; `press`: the left button goes down in it.
  static void Step(CBaseLevel& scene, float dt, bool press = false) {
    qvrcore::CInputSystem* in = gInputSystem;
    if (press) in->InputWindowProc(nullptr, WM_LBUTTONDOWN, 0, 0);
    in->Update();
    scene.UpdateGame(dt, gMouseCursor);
    if (press) in->InputWindowProc(nullptr, WM_LBUTTONUP, 0, 0);
  }
  // Frames of dt until the condition holds; false when it does not within `limit` frames.
  template <class Condition>
  static bool StepUntil(CBaseLevel& scene, float dt, int limit, Condition condition) {
    for (int i = 0; i < limit && !condition(); ++i) Step(scene, dt);
    return condition();
  }

  std::unique_ptr<CRecorded<CLevel_39_MG24>> StartCubes() {
    return StartScene(std::make_unique<CRecorded<CLevel_39_MG24>>(), L"Back_39_MG24.xml");
  }
  // The cube grid's button b pressed (the pointer on it, the button going down).
  static void PressButton(CLevel_39_MG24& cubes, int b) {
    PointAt(cubes.Button(b).mNormal->GetPosition3D());
    Step(cubes, concretetest::kDt, true);
  }
  // The presses that undo the start's scramble, each turn let end before the next.
  static constexpr int kCubeSolution[] = {0, 1, 4, 7, 3, 8, 5};
  static void SolveCubes(CLevel_39_MG24& cubes) {
    for (int b : kCubeSolution) {
      PressButton(cubes, b);
      StepUntil(cubes, concretetest::kDt, 60, [&] { return cubes.TurningButton() == CLevel_39_MG24::kNone; });
    }
  }

  std::unique_ptr<CRecorded<CLevel_44MG4>> StartRing() {
    return StartScene(std::make_unique<CRecorded<CLevel_44MG4>>(), L"Back_44MG4.xml");
  }
  // The middle of the ring's place k (from 0): radius 300, clockwise from the top.
  static qvrmath::Vec3<float> RingPlace(int k) {
    const float a = 1.5707964f - static_cast<float>(k) * CLevel_44MG4::kStep;
    return {300.0f * std::cos(a), 0.0f, 300.0f * std::sin(a)};
  }
  static void ClickRingPlace(CLevel_44MG4& ring, int k) {
    PointAt(RingPlace(k));
    Step(ring, concretetest::kDt, true);
  }
  // Each misplaced disk sent home by one swap, chosen with clicks; each swap let settle.
  static int SolveRing(CLevel_44MG4& ring) {
    int swaps = 0;
    for (int guard = 0; guard < 20; ++guard) {
      int j = 0;
      while (j < CLevel_44MG4::kPlaces && ring.Disk(j).mNumber == j + 1) ++j;
      if (j == CLevel_44MG4::kPlaces) break;
      ClickRingPlace(ring, j);
      ClickRingPlace(ring, ring.Disk(j).mNumber - 1);
      ++swaps;
      StepUntil(ring, concretetest::kDt, 300, [&] { return ring.GetState() == CLevel_44MG4::kIdle; });
    }
    return swaps;
  }
};

}  // namespace hall4test

#pragma once
// The fourth hall's puzzles on their sample scenes: the concrete-scene fixture with frames
// of any length and a press seen by the scene in its own frame.
#include "concrete/ConcreteFixture.h"

#include <cmath>

#include "Levels/Level_39_MG24.h"
#include "Levels/Level_44MG4.h"
#include "Levels/Level_47_MG.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"

namespace hall4test {

using concretetest::CRecorded;

// The twin rings on a start whose only disorder is one move away: the whole small ring a
// twelfth on, or the big segment of the right window slid out to the channel's end.
class CTwinNearlySolved : public CRecorded<CLevel_47_MG> {
 public:
  explicit CTwinNearlySolved(bool turned = true) : mTurned(turned) {}
  void ScrambleSegments() override {
    if (SegmentCount() == 0) return;
    if (mTurned) {
      for (int i = 0; i < SegmentCount(); ++i) MutableSmall(i).Rotate(3.14159265f / 6.0f);
      return;
    }
    Fishka& big = MutableBig(0);
    if (!big.mModel || !big.mPickMesh) return;
    big.mModel->AddPositionX3D(145.0f);
    big.mPickMesh->AddPositionX3D(145.0f);
    big.mOutOfRing = 1;
  }

 private:
  bool mTurned;
};

class Hall4Fixture : public concretetest::ConcreteFixture {
 public:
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

  std::unique_ptr<CRecorded<CLevel_47_MG>> StartTwin() {
    return StartScene(std::make_unique<CRecorded<CLevel_47_MG>>(), L"Back_47_MG.xml");
  }
  // The twin rings' place k (from 0, 30 k degrees counter-clockwise from the right) on the
  // small (radius 165) or the big ring (230), or `along` further out along the channel.
  static qvrmath::Vec3<float> TwinPlace(bool big, int k, float along = 0.0f) {
    const float a = static_cast<float>(k) * 3.14159265f / 6.0f;
    const float r = big ? 230.0f : 165.0f;
    const float x = CLevel_47_MG::kAxisX + r * std::cos(a), z = CLevel_47_MG::kAxisZ + r * std::sin(a);
    return {x + (std::cos(a) < 0.0f ? -along : along), 0.0f, z};
  }
  // A click, then frames until the slide it started has ended.
  static void ClickTwin(CLevel_47_MG& twin, const qvrmath::Vec3<float>& at) {
    PointAt(at);
    Step(twin, concretetest::kDt, true);
    StepUntil(twin, concretetest::kDt, 60, [&] { return twin.SlideIdle() && !twin.IsSnapping(); });
  }
  // The button pressed at `from`'s ring place and held while the pointer goes `degrees` round
  // the axis in steps of at most five degrees, then let go; frames until the snap has ended.
  static void DragTwin(CLevel_47_MG& twin, const qvrmath::Vec3<float>& from, float degrees) {
    qvrcore::CInputSystem* in = gInputSystem;
    const float dx = from.x - CLevel_47_MG::kAxisX, dz = from.z - CLevel_47_MG::kAxisZ;
    const float r = std::sqrt(dx * dx + dz * dz), a0 = std::atan2(dz, dx);
    PointAt(from);
    in->InputWindowProc(nullptr, WM_LBUTTONDOWN, 0, 0);
    const int steps = static_cast<int>(std::ceil(std::fabs(degrees) / 5.0f)) + 1;
    for (int i = 0; i <= steps; ++i) {
      const float a = a0 + degrees * 3.14159265f / 180.0f * static_cast<float>(i) / static_cast<float>(steps);
      PointAt({CLevel_47_MG::kAxisX + r * std::cos(a), 0.0f, CLevel_47_MG::kAxisZ + r * std::sin(a)});
      in->Update();
      twin.UpdateGame(concretetest::kDt, gMouseCursor);
    }
    in->InputWindowProc(nullptr, WM_LBUTTONUP, 0, 0);
    StepUntil(twin, concretetest::kDt, 60, [&] { return !twin.IsSnapping() && !twin.BigHeld() && !twin.SmallHeld(); });
  }
};

}  // namespace hall4test

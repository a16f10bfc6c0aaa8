#pragma once
// The first hall's games on their sample scenes: ConcreteFixture with drags (the left
// button pressed over a point, the pointer moved while held, then let go).
#include "concrete/ConcreteFixture.h"

#include "Levels/Level_25_MG13.h"

namespace hall1test {

using concretetest::CRecorded;

class Hall1Fixture : public concretetest::ConcreteFixture {
 public:
  // One frame with the left button going down (over the pointer's point).
  static void PressFrame(CBaseBack& scene) {
    gInputSystem->InputWindowProc(nullptr, WM_LBUTTONDOWN, 0, 0);
    Frame(scene);
  }
  static void ReleaseFrame(CBaseBack& scene) {
    gInputSystem->InputWindowProc(nullptr, WM_LBUTTONUP, 0, 0);
    Frame(scene);
  }

  std::unique_ptr<CRecorded<CLevel_25_MG13>> StartRing() {
    return StartScene(std::make_unique<CRecorded<CLevel_25_MG13>>(), L"Back_25_MG13.xml");
  }

  // The ring's moves: a track shifted towards its previous (-1) or next (+1) places.
  struct SShift {
    int track;  // CLevel_25_MG13::kRing or kLine
    int towards;
  };
  // A drag of 20 units on a chip of the track, away from the junction, in the direction
  // that shifts it; held until the chips have arrived, then let go.
  static void ShiftByDrag(CLevel_25_MG13& ring, SShift shift);
  // The shortest way from the start arrangement to the open lock.
  static const std::vector<SShift>& RingSolution();
  // A drag from the chip's place along (dx, dz), held until every chip has arrived.
  static void DragChip(CLevel_25_MG13& ring, int chip, float dx, float dz);
  // The place of chip id on a track, -1 when none.
  static int PlaceOf(const CLevel_25_MG13& ring, const CLevel_25_MG13::STrack& track, int chip);
};

}  // namespace hall1test

/*
 * Turns a wanted shift of a track into pointer input for the tests. A shift picks a chip on the
 * track, works out a 20-unit drag along the line to a neighbouring place, and plays it as press,
 * move, wait and release frames. The solution list supplies such shifts in playing order.
 */
#include "Hall1Fixture.h"

#include <cmath>

namespace hall1test {

using Ring = CLevel_25_MG13;

int Hall1Fixture::PlaceOf(const Ring& ring, const Ring::STrack& track, int chip) {
  for (int i = 0; i < static_cast<int>(track.mPlaces.size()); ++i) {
    if (ring.ChipOn(track, i) == chip) return i;
  }
  return -1;
}

void Hall1Fixture::DragChip(Ring& ring, int chip, float dx, float dz) {
  const Ring::SChip& c = ring.Chip(chip);
  PointAt({c.mX, 0.0f, c.mZ});
  PressFrame(ring);
  PointAt({c.mX + dx, 0.0f, c.mZ + dz});
  Frame(ring);
  // The button stays down while the chips travel; the cap of 60 frames ends the wait even if they
  // never settle.
  for (int i = 0; i < 60 && ring.AnyChipMoves(); ++i) Frame(ring);
  ReleaseFrame(ring);
}

void Hall1Fixture::ShiftByDrag(Ring& ring, SShift shift) {
  const Ring::STrack& track = shift.track == Ring::kRing ? ring.Ring() : ring.Line();
  const int n = static_cast<int>(track.mPlaces.size());
  const int junction = shift.track == Ring::kRing ? 0 : 4;
  for (int i = 0; i < n; ++i) {
    const int chip = ring.ChipOn(track, i);
    // The junction is place 0 of the ring and place 4 of the line, so its chip is used only when
    // no other is found.
    if (chip < 0 || i == junction) continue;
    const bool ringTrack = shift.track == Ring::kRing;
    const Ring::SPlace& here = *track.mPlaces[i];
    // Along the way to the previous place, where there is one, else the next.
    const Ring::SPlace* previous = ringTrack ? track.mPlaces[(i + n - 1) % n].get() : i > 0 ? track.mPlaces[i - 1].get() : nullptr;
    const Ring::SPlace& along = previous ? *previous : *track.mPlaces[i + 1];
    const float x = along.mX - here.mX, z = along.mZ - here.mZ;
    const bool alongPrevious = previous != nullptr;
    // Place 0 of the line has no previous place, so a shift of -1 there gives -1 and drags away
    // from place 1.
    const float sense = (shift.towards < 0) == alongPrevious ? 1.0f : -1.0f;
    const float length = std::sqrt(x * x + z * z);
    DragChip(ring, chip, sense * 20.0f * x / length, sense * 20.0f * z / length);
    return;
  }
  // Only the junction's chip on the track: drag it towards the neighbour that decides.
  const Ring::SPlace& from = *track.mPlaces[junction];
  // Place 14 precedes place 0 only on a ring of 15 places.
  const Ring::SPlace& to = shift.track == Ring::kRing ? *ring.Ring().mPlaces[shift.towards < 0 ? 14 : 1]
                                                      : *ring.Line().mPlaces[shift.towards < 0 ? 3 : 5];
  const float x = to.mX - from.mX, z = to.mZ - from.mZ, length = std::sqrt(x * x + z * z);
  DragChip(ring, ring.ChipOn(track, junction), 20.0f * x / length, 20.0f * z / length);
}

const std::vector<Hall1Fixture::SShift>& Hall1Fixture::RingSolution() {
  static const std::vector<SShift> moves = {
      {Ring::kLine, -1}, {Ring::kLine, -1}, {Ring::kLine, -1}, {Ring::kLine, -1}, {Ring::kRing, -1},
      {Ring::kLine, 1},  {Ring::kLine, 1},  {Ring::kLine, 1},  {Ring::kLine, 1},  {Ring::kRing, 1},
      {Ring::kLine, -1}, {Ring::kRing, -1}, {Ring::kLine, -1}, {Ring::kLine, -1}, {Ring::kLine, -1},
  };
  return moves;
}

}  // namespace hall1test

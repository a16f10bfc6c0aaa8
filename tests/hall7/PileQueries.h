#pragma once
// What a player of the pile of objects sees, asked of the scene's pick zones: the top-most
// loose object under a point, and a point of a chip that no object covers. Shared by the
// pile's own tests and the seventh hall's end-to-end test.
#include "qvrgame/TriangleObject3D.h"
#include "qvrmath/Vec3.h"
#include "Levels/Level_36_Hog.h"

namespace pilequery {

using Vec = qvrmath::Vec3<float>;

// The record of the top-most loose object under the point (object 01 lies on top), -1
// for none.
inline int TopObjectAt(const CLevel_36_Hog& pile, const Vec& at) {
  for (int r = CLevel_36_Hog::kObjects - 1; r >= 0; --r) {
    float depth = 0.0f;
    auto* pick = pile.Object(r).mPick;
    if (pick && pick->PickOrthoPointY(at, depth)) return r;
  }
  return -1;
}

// A point of chip k's pick zone that no loose object covers; false when there is none.
inline bool FreePointOf(const CLevel_36_Hog& pile, int k, Vec* at) {
  auto* pick = pile.Chip(k).mPick;
  if (!pick) return false;
  const Vec c = pick->GetPosition3D();
  for (float dz = -16.0f; dz <= 16.0f; dz += 4.0f) {
    for (float dx = -16.0f; dx <= 16.0f; dx += 4.0f) {
      const Vec p{c.x + dx, c.y, c.z + dz};
      float depth = 0.0f;
      if (!pick->PickOrthoPointY(p, depth) || TopObjectAt(pile, p) >= 0) continue;
      *at = p;
      return true;
    }
  }
  return false;
}

// The way to flick the top object over chip k's middle off it: away from the chip, a
// sideways way when the object lies right on it (`turn` picks the side).
inline Vec AwayFromChip(const CLevel_36_Hog& pile, int k, int turn) {
  const Vec c = pile.Chip(k).mPick->GetPosition3D();
  const Vec o = pile.Object(TopObjectAt(pile, c)).mPosition;
  Vec away{o.x - c.x, 0.0f, o.z - c.z};
  if (away.LengthSquared() < 1.0f) away = {turn % 2 ? 1.0f : -1.0f, 0.0f, 0.3f};
  away.Normalize();
  return away;
}

}  // namespace pilequery

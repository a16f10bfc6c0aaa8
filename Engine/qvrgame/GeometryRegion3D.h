#pragma once
// A region of 3D space given by its outline points (the glow area of a scene object):
// the outline in the X-Z plane of the scene, counter-clockwise, with the bounds of all
// its points.
#include <algorithm>
#include <vector>

#include "qvrmath/Vec3.h"

namespace qvrgame {

struct CGeometryRegion3D {
  std::vector<qvrmath::Vec3<float>> mPoints;
  qvrmath::Vec3<float> mMin, mMax;

  bool Empty() const { return mPoints.empty(); }
  // True when (x, z) lies inside the outline or on its edge.
  bool Contains(float x, float z) const {
    const size_t n = mPoints.size();
    if (n < 3) return false;
    if (x < mMin.x || x > mMax.x || z < mMin.z || z > mMax.z) return false;
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      const auto& a = mPoints[i];
      const auto& b = mPoints[j];
      // On the edge counts as inside.
      const float cross = (b.x - a.x) * (z - a.z) - (b.z - a.z) * (x - a.x);
      if (cross == 0.0f && x >= std::min(a.x, b.x) && x <= std::max(a.x, b.x) && z >= std::min(a.z, b.z) &&
          z <= std::max(a.z, b.z))
        return true;
      if ((a.z > z) != (b.z > z) && x < (b.x - a.x) * (z - a.z) / (b.z - a.z) + a.x) inside = !inside;
    }
    return inside;
  }
};

}  // namespace qvrgame

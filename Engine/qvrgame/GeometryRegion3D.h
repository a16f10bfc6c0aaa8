#pragma once
// A region of 3D space given by its outline points (the glow area of a scene object).
#include <vector>

#include "Engine/qvrmath/Vec3.h"

namespace qvrgame {

struct CGeometryRegion3D {
  std::vector<qvrmath::Vec3<float>> mPoints;
};

}  // namespace qvrgame

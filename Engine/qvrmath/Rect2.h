#pragma once
// Axis-aligned rectangle: four edges, the width and height derived from them, and two
// scale factors.
#include <cmath>

namespace qvrmath {

template <typename T>
struct Rect2 {
  T left = 0;
  T top = 0;
  T right = 0;
  T bottom = 0;
  T width = 0;
  T height = 0;
  T scaleX = 1;
  T scaleY = 1;

  constexpr Rect2() = default;
  Rect2(T l, T t, T r, T b)
      : left(l), top(t), right(r), bottom(b), width(std::fabs(r - l)), height(std::fabs(b - t)) {}
  Rect2(const Rect2&) = default;

  // Width and height always follow the copied edges, whatever the source held.
  Rect2& operator=(const Rect2& o) {
    left = o.left;
    top = o.top;
    right = o.right;
    bottom = o.bottom;
    scaleX = o.scaleX;
    scaleY = o.scaleY;
    width = std::fabs(right - left);
    height = std::fabs(bottom - top);
    return *this;
  }
};

}  // namespace qvrmath

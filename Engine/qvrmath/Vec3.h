#pragma once
// Three-component vector. The zero and unit-length tests are exact on purpose: the game
// relies on Length() returning the squared sum untouched when it is exactly 1.
#include <cmath>

namespace qvrmath {

template <typename T>
struct Vec3 {
  T x = 0;
  T y = 0;
  T z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(T ax, T ay, T az) : x(ax), y(ay), z(az) {}

  bool IsZero() const { return x == T(0) && y == T(0) && z == T(0); }
  T LengthSquared() const { return x * x + y * y + z * z; }
  T Length() const {
    const T s = LengthSquared();
    return s == T(1) ? s : static_cast<T>(std::sqrt(s));
  }
  void Normalize() {
    if (IsZero()) return;
    const T len = Length();
    x /= len;
    y /= len;
    z /= len;
  }

  // Turned about the vertical axis by `angle` radians (x towards z); exactly 0 leaves it as it is.
  Vec3 RotateY(T angle) const {
    if (angle == T(0)) return *this;
    const T c = static_cast<T>(std::cos(angle));
    const T s = static_cast<T>(std::sin(angle));
    return Vec3(x * c - z * s, y, z * c + x * s);
  }

  bool operator==(const Vec3&) const = default;
};

template <typename T>
Vec3<T> Vec3Cross(const Vec3<T>& a, const Vec3<T>& b) {
  return Vec3<T>(a.y * b.z - a.z * b.y, b.x * a.z - b.z * a.x, a.x * b.y - a.y * b.x);
}

}  // namespace qvrmath

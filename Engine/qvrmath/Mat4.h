#pragma once
// 4x4 matrix, row-major: element (r, c) at index 4r + c. Vectors are rows and multiply
// from the left (v * M), as in Direct3D. A default matrix is all zeros, not the identity.
#include <cmath>

namespace qvrmath {

template <typename T>
struct Mat4 {
  T m[16];

  Mat4() : m{} {}
  Mat4(T m00, T m01, T m02, T m03, T m10, T m11, T m12, T m13, T m20, T m21, T m22, T m23,
       T m30, T m31, T m32, T m33)
      : m{m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33} {}

  T& operator()(int r, int c) { return m[4 * r + c]; }
  const T& operator()(int r, int c) const { return m[4 * r + c]; }

  bool operator==(const Mat4&) const = default;

  // this = this * o; o may be this.
  Mat4& operator*=(const Mat4& o);
};

template <typename T>
void Mat4Identity(Mat4<T>& dst) {
  dst = Mat4<T>();
  dst.m[0] = dst.m[5] = dst.m[10] = dst.m[15] = T(1);
}

template <typename T = float>
Mat4<T> Mat4Identity() {
  Mat4<T> r;
  Mat4Identity(r);
  return r;
}

template <typename T>
Mat4<T> Mat4RotationY(T angle) {
  const T c = static_cast<T>(std::cos(angle));
  const T s = static_cast<T>(std::sin(angle));
  return Mat4<T>(c, 0, s, 0,  //
                 0, 1, 0, 0,  //
                 -s, 0, c, 0,  //
                 0, 0, 0, 1);
}

// dst = a * b written element by element: dst must be neither a nor b.
template <typename T>
void Mat4MultiplyTo(Mat4<T>& dst, const Mat4<T>& a, const Mat4<T>& b) {
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      dst(i, j) = a(i, 0) * b(0, j) + a(i, 1) * b(1, j) + a(i, 2) * b(2, j) + a(i, 3) * b(3, j);
    }
  }
}

template <typename T>
Mat4<T> Mat4Multiply(const Mat4<T>& a, const Mat4<T>& b) {
  Mat4<T> p;
  Mat4MultiplyTo(p, a, b);
  return p;
}

template <typename T>
Mat4<T>& Mat4<T>::operator*=(const Mat4<T>& o) {
  const Mat4<T> product = Mat4Multiply(*this, o);
  *this = product;
  return *this;
}

// Determinant of the 3x3 matrix left when row r and column c are removed.
template <typename T>
T Mat4Minor(const Mat4<T>& a, int r, int c) {
  int rows[3], cols[3];
  for (int i = 0, n = 0; i < 4; ++i) {
    if (i != r) rows[n++] = i;
  }
  for (int i = 0, n = 0; i < 4; ++i) {
    if (i != c) cols[n++] = i;
  }
  auto e = [&](int i, int j) { return a(rows[i], cols[j]); };
  return e(0, 0) * (e(1, 1) * e(2, 2) - e(1, 2) * e(2, 1)) -
         e(0, 1) * (e(1, 0) * e(2, 2) - e(1, 2) * e(2, 0)) +
         e(0, 2) * (e(1, 0) * e(2, 1) - e(1, 1) * e(2, 0));
}

// Expansion along the first column.
template <typename T>
T Mat4Determinant(const Mat4<T>& a) {
  return a(0, 0) * Mat4Minor(a, 0, 0) - a(1, 0) * Mat4Minor(a, 1, 0) +
         a(2, 0) * Mat4Minor(a, 2, 0) - a(3, 0) * Mat4Minor(a, 3, 0);
}

// dst = the inverse of a: the adjugate divided by det. A det of 0 asks for it to be
// computed; a determinant that is exactly 0 gives the identity. There is deliberately no
// tolerance: a nearly singular matrix is inverted. dst may be a.
template <typename T>
Mat4<T>& Mat4Inverse(Mat4<T>& dst, const Mat4<T>& a, T det) {
  Mat4<T> inv;
  if (det == T(0)) det = Mat4Determinant(a);
  if (det == T(0)) {
    Mat4Identity(inv);
  } else {
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 4; ++j) {
        const T cofactor = ((i + j) % 2 == 0) ? Mat4Minor(a, j, i) : -Mat4Minor(a, j, i);
        inv(i, j) = cofactor / det;
      }
    }
  }
  dst = inv;
  return dst;
}

// Row vector, for transforming by a matrix from the left.
template <typename T>
struct Vec4 {
  T x = 0, y = 0, z = 0, w = 0;
  bool operator==(const Vec4&) const = default;
};

// v * m: result j = sum over i of v_i * m(i, j).
template <typename T>
Vec4<T> Vec4Transform(const Vec4<T>& v, const Mat4<T>& m) {
  return Vec4<T>{v.x * m(0, 0) + v.y * m(1, 0) + v.z * m(2, 0) + v.w * m(3, 0),
                 v.x * m(0, 1) + v.y * m(1, 1) + v.z * m(2, 1) + v.w * m(3, 1),
                 v.x * m(0, 2) + v.y * m(1, 2) + v.z * m(2, 2) + v.w * m(3, 2),
                 v.x * m(0, 3) + v.y * m(1, 3) + v.z * m(2, 3) + v.w * m(3, 3)};
}

}  // namespace qvrmath

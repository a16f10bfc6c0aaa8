/*
 * Pins down the arithmetic of the vector, matrix and rectangle types, comparing directly where a
 * result should come out exact and with a tolerance where rounding is expected. The matrix tests
 * share one invertible sample and check the functions against the definition of the product,
 * against each other and against the identity. Degenerate input, such as zero vectors, singular
 * matrices and flipped rectangles, is covered next to the ordinary cases, as is a destination that
 * is also the source.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "qvrmath/Mat4.h"
#include "qvrmath/Rect2.h"
#include "qvrmath/Vec3.h"

namespace {

using qvrmath::Mat4;
using qvrmath::Rect2;
using qvrmath::Vec3;
using qvrmath::Vec4;

TEST(Vec3Test, LengthIsExactAtUnitAndSqrtOtherwise) {
  struct Case {
    Vec3<float> v;
    float length;
  };
  const Case cases[] = {
      {{0.6f, 0.8f, 0.0f}, 1.0f},  // squared sum rounds to exactly 1.0f
      {{3.0f, 4.0f, 0.0f}, 5.0f},
      {{0.0f, 0.0f, 0.0f}, 0.0f},
      {{1.0f, 2.0f, 2.0f}, 3.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.v.Length(), c.length) << c.v.x << "," << c.v.y << "," << c.v.z;
  }
  // The squared sum is returned untouched, so it equals LengthSquared bit for bit.
  const Vec3<float> unit(0.6f, 0.8f, 0.0f);
  // Asserted first because the next check means nothing unless the rounded sum really is 1.
  ASSERT_EQ(unit.LengthSquared(), 1.0f);
  EXPECT_EQ(unit.Length(), unit.LengthSquared());
}

TEST(Vec3Test, IsZeroIsExact) {
  EXPECT_TRUE(Vec3<float>().IsZero());
  EXPECT_TRUE(Vec3<float>(-0.0f, 0.0f, -0.0f).IsZero());
  // The square of 1e-30 underflows to 0 in a float, so a zero test built on LengthSquared would
  // wrongly answer true here.
  EXPECT_FALSE(Vec3<float>(0.0f, 1e-30f, 0.0f).IsZero());
}

TEST(Vec3Test, Normalize) {
  struct Case {
    Vec3<float> in, out;
  };
  // The zero vector must stay zero; dividing it by its length would give NaN. For (3, 0, 4) the
  // length is 5, hence 0.6 and 0.8.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{0, 0, 2}, {0, 0, 1}},
      {{3, 0, 4}, {0.6f, 0.0f, 0.8f}},
      {{0.6f, 0.8f, 0}, {0.6f, 0.8f, 0}},  // length exactly 1: divided by 1, unchanged
  };
  for (const Case& c : cases) {
    Vec3<float> v = c.in;
    v.Normalize();
    EXPECT_EQ(v, c.out) << c.in.x << "," << c.in.y << "," << c.in.z;
  }
  // A tiny non-zero vector is still normalised, not treated as zero.
  Vec3<float> tiny(0.0f, 0.0f, 1e-15f);
  // The squared length is about 1e-30, small but still representable in a float, so the division
  // brings z back to 1.
  tiny.Normalize();
  EXPECT_FLOAT_EQ(tiny.z, 1.0f);
}

TEST(Vec3Test, CrossFollowsRightHandedAxes) {
  const Vec3<float> x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  EXPECT_EQ(Vec3Cross(x, y), z);
  EXPECT_EQ(Vec3Cross(y, z), x);
  EXPECT_EQ(Vec3Cross(z, x), y);
  // Worked out: (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3).
  EXPECT_EQ(Vec3Cross(Vec3<float>(1, 2, 3), Vec3<float>(4, 5, 6)), Vec3<float>(-3, 6, -3));
}

// The sample is not symmetric, so a mix-up of rows and columns shows, and its determinant is -165,
// so it can be inverted.
Mat4<float> Sample() {
  return Mat4<float>(2, 0, 1, 3,  //
                     1, 3, 0, 2,  //
                     0, 1, 4, 1,  //
                     5, 2, 1, 1);
}

TEST(Mat4Test, LayoutDefaultAndIdentity) {
  const Mat4<float> zero;
  for (float e : zero.m) EXPECT_EQ(e, 0.0f);
  const Mat4<float> s = Sample();
  // Storage runs row by row: element (row, column) sits at row * 4 + column, so (3, 0) is index
  // 12.
  EXPECT_EQ(s.m[2], 1.0f);   // (0, 2)
  EXPECT_EQ(s.m[4], 1.0f);   // (1, 0)
  EXPECT_EQ(s(3, 0), 5.0f);  // index 12
  EXPECT_EQ(s.m[12], 5.0f);
  const Mat4<float> id = qvrmath::Mat4Identity();
  // The diagonal of a 4 by 4 matrix falls on indices 0, 5, 10 and 15, the multiples of 5.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(id.m[i], (i % 5 == 0) ? 1.0f : 0.0f) << i;
  Mat4<float> filled = s;
  qvrmath::Mat4Identity(filled);
  EXPECT_EQ(filled, id);
}

TEST(Mat4Test, RowVectorTimesQuarterTurnAboutY) {
  const Mat4<float> r = qvrmath::Mat4RotationY(std::numbers::pi_v<float> / 2.0f);
  const Vec4<float> v = qvrmath::Vec4Transform(Vec4<float>{1, 0, 0, 1}, r);
  // The float nearest to half of pi has a cosine that is not quite 0, hence the tolerance on x
  // alone.
  EXPECT_NEAR(v.x, 0.0f, 1e-7f);
  EXPECT_EQ(v.y, 0.0f);
  EXPECT_FLOAT_EQ(v.z, 1.0f);
  EXPECT_EQ(v.w, 1.0f);
}

TEST(Mat4Test, MultiplyMultiplyToAndInPlaceAgree) {
  const Mat4<float> a = Sample();
  const Mat4<float> b = qvrmath::Mat4RotationY(0.3f);
  // Expected product by the definition p(i, j) = sum_k a(i, k) * b(k, j).
  Mat4<float> expected;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      expected(i, j) = a(i, 0) * b(0, j) + a(i, 1) * b(1, j) + a(i, 2) * b(2, j) + a(i, 3) * b(3, j);

  EXPECT_EQ(qvrmath::Mat4Multiply(a, b), expected);
  Mat4<float> dst;
  qvrmath::Mat4MultiplyTo(dst, a, b);
  EXPECT_EQ(dst, expected);
  Mat4<float> inPlace = a;
  // The right operand is applied on the right, so this gives a * b and not b * a.
  inPlace *= b;
  EXPECT_EQ(inPlace, expected);
  // Order matters: a * b is not b * a for these.
  EXPECT_NE(qvrmath::Mat4Multiply(b, a), expected);

  // Squaring in place reads the old value throughout.
  Mat4<float> square = a;
  square *= square;
  EXPECT_EQ(square, qvrmath::Mat4Multiply(a, a));
}

void ExpectNearIdentity(const Mat4<float>& p, float tolerance) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      EXPECT_NEAR(p(i, j), i == j ? 1.0f : 0.0f, tolerance) << i << "," << j;
}

TEST(Mat4Test, InverseOfSingularIsIdentity) {
  // The destination starts as a non-identity matrix, so the check passes only if the call really
  // writes the identity. The 0 passed as determinant asks the function to compute it.
  Mat4<float> dst = Sample();
  qvrmath::Mat4Inverse(dst, Mat4<float>(), 0.0f);
  EXPECT_EQ(dst, qvrmath::Mat4Identity());
  // Two equal rows: determinant exactly 0.
  const Mat4<float> twin(1, 2, 3, 4, 1, 2, 3, 4, 0, 1, 0, 0, 0, 0, 1, 0);
  EXPECT_EQ(qvrmath::Mat4Determinant(twin), 0.0f);
  qvrmath::Mat4Inverse(dst, twin, 0.0f);
  EXPECT_EQ(dst, qvrmath::Mat4Identity());
}

TEST(Mat4Test, InverseIsAdjugateOverDeterminantHoweverSmall) {
  const Mat4<float> a = Sample();
  EXPECT_FLOAT_EQ(qvrmath::Mat4Determinant(a), -165.0f);
  Mat4<float> inv;
  qvrmath::Mat4Inverse(inv, a, 0.0f);
  ExpectNearIdentity(qvrmath::Mat4Multiply(a, inv), 1e-5f);

  // Scaled down so that the determinant is about 1.7e-22: no tolerance makes it singular.
  Mat4<float> tiny;
  // Scaling the elements by 1e-6 scales a 4 by 4 determinant by 1e-24, which takes -165 to about
  // -1.65e-22.
  for (int i = 0; i < 16; ++i) tiny.m[i] = a.m[i] * 1e-6f;
  const float det = qvrmath::Mat4Determinant(tiny);
  ASSERT_NE(det, 0.0f);
  ASSERT_LT(std::fabs(det), 1e-20f);
  qvrmath::Mat4Inverse(inv, tiny, 0.0f);
  // The identity is the answer for a singular matrix, so getting it here would mean that the small
  // determinant had been taken for 0.
  EXPECT_NE(inv, qvrmath::Mat4Identity());
  ExpectNearIdentity(qvrmath::Mat4Multiply(tiny, inv), 1e-4f);
}

TEST(Mat4Test, InverseUsesTheDeterminantGiven) {
  const Mat4<float> a = Sample();
  Mat4<float> computed, given;
  qvrmath::Mat4Inverse(computed, a, 0.0f);
  qvrmath::Mat4Inverse(given, a, -165.0f * 2.0f);  // a caller's (here deliberately doubled) det
  // A non-zero determinant is used as given and not recomputed: dividing by twice the true value
  // halves each element, and doubling restores it.
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(given.m[i] * 2.0f, computed.m[i]) << i;
}

TEST(Mat4Test, InverseIntoItsOwnSource) {
  Mat4<float> a = Sample();
  Mat4<float> separate;
  qvrmath::Mat4Inverse(separate, a, 0.0f);
  // Source and destination are one object here, so the inverse must not read elements it has
  // already overwritten.
  qvrmath::Mat4Inverse(a, a, 0.0f);
  EXPECT_EQ(a, separate);
}

TEST(Rect2Test, ConstructorAndAssignmentDeriveSize) {
  const Rect2<float> def;
  EXPECT_EQ(def.width, 0.0f);
  EXPECT_EQ(def.scaleX, 1.0f);
  EXPECT_EQ(def.scaleY, 1.0f);

  const Rect2<float> flipped(30.0f, 50.0f, 10.0f, 20.0f);  // right < left, bottom < top
  // Sizes are absolute differences: |10 - 30| = 20 and |20 - 50| = 30, although the edges stay in
  // the order given.
  EXPECT_EQ(flipped.width, 20.0f);
  EXPECT_EQ(flipped.height, 30.0f);
  EXPECT_EQ(flipped.scaleX, 1.0f);

  Rect2<float> source(1.0f, 2.0f, 5.0f, 10.0f);
  source.scaleX = 2.0f;
  source.scaleY = 3.0f;
  source.width = 99.0f;  // stale size: assignment recomputes it from the edges
  source.height = -7.0f;
  Rect2<float> copy;
  copy = source;
  EXPECT_EQ(copy.left, 1.0f);
  EXPECT_EQ(copy.top, 2.0f);
  EXPECT_EQ(copy.right, 5.0f);
  EXPECT_EQ(copy.bottom, 10.0f);
  EXPECT_EQ(copy.width, 4.0f);
  EXPECT_EQ(copy.height, 8.0f);
  // Unlike the size, the scale cannot be derived from the edges, so assignment carries it over.
  EXPECT_EQ(copy.scaleX, 2.0f);
  EXPECT_EQ(copy.scaleY, 3.0f);
}

}  // namespace

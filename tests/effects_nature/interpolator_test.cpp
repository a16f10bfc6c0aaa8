// The point interpolator: forward and backward along a line, one segment a frame at most,
// the turn-round at the ends, pausing, a line of one point, and loading a point model.
#include <gtest/gtest.h>

#include "NatureFixture.h"
#include "Objects/MultiPointsInterpolator.h"

namespace fxnature {
namespace {

using V = qvrmath::Vec3<float>;

// The checks are non-fatal and report this function's lines, so a caller that loops should add a
// SCOPED_TRACE to show which pass failed.
void ExpectAt(const MultiPointsInterpolator& m, V p) {
  EXPECT_FLOAT_EQ(m.GetPosition().x, p.x);
  EXPECT_FLOAT_EQ(m.GetPosition().y, p.y);
  EXPECT_FLOAT_EQ(m.GetPosition().z, p.z);
}

// SetPoints alone leaves the interpolator at the first point and stopped; a test has to call
// PlayForward or PlayBackward before Update moves it.
MultiPointsInterpolator Line(std::vector<V> points) {
  MultiPointsInterpolator m;
  m.SetPoints(points);
  return m;
}

TEST(Interpolator, ForwardToTheEndAndBackwardToTheStart) {
  auto m = Line({{0, 0, 0}, {10, 0, 20}, {30, 0, 20}});
  EXPECT_EQ(m.mState, MultiPointsInterpolator::kAtStart);
  m.PlayForward();
  // mT runs from 0 to 1 over each segment, whatever its length, and at the default speed that
  // takes one second. Half a second is thus half of the first segment: (5, 0, 10).
  m.Update(0.5f);
  ExpectAt(m, {5, 0, 10});
  m.Update(0.5f);  // the first segment's end: on into the second
  EXPECT_EQ(m.mIndex, 1);
  EXPECT_EQ(m.mState, MultiPointsInterpolator::kForward);
  m.Update(0.25f);
  ExpectAt(m, {15, 0, 20});
  // 0.25 + 0.8 = 1.05 passes the end. The excess is dropped and mT cleared, so the position is the
  // last point itself and not one beyond it.
  m.Update(0.8f);  // past the last point: stops on it exactly
  EXPECT_EQ(m.mState, MultiPointsInterpolator::kAtEnd);
  EXPECT_EQ(m.mT, 0.0f);
  ExpectAt(m, {30, 0, 20});
  m.Update(1.0f);
  ExpectAt(m, {30, 0, 20});  // at an end nothing moves

  m.SetToEnd();
  m.PlayBackward();
  m.Update(0.5f);
  ExpectAt(m, {20, 0, 20});
  // This step finishes the second segment, and the next one the whole first segment.
  m.Update(0.5f);
  m.Update(1.0f);
  EXPECT_EQ(m.mState, MultiPointsInterpolator::kAtStart);
  ExpectAt(m, {0, 0, 0});
}

TEST(Interpolator, ABigStepAdvancesOneSegmentAFrame) {
  auto m = Line({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
  // One second at 2.5 makes mT 2.5. One segment is taken off, leaving index 1 and mT 1.5; as that
  // is still over 1, the next Update moves on even with a step of 0.
  m.SetSpeed(2.5f);
  m.PlayForward();
  m.Update(1.0f);
  EXPECT_EQ(m.mIndex, 1) << "one segment, whatever the step";
  EXPECT_FLOAT_EQ(m.mT, 1.5f);
  m.Update(0.0f);
  EXPECT_EQ(m.mIndex, 2);
}

TEST(Interpolator, PingPongTurnsRoundAtBothEnds) {
  auto m = Line({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
  m.mPingPong = 1;
  m.PlayForward();
  m.Update(1.0f);
  m.Update(1.0f);
  EXPECT_EQ(m.mState, MultiPointsInterpolator::kBackward) << "turns instead of stopping";
  // Going backward mIndex is the point being left, so the run back starts at the last point, index
  // 2, and heads for index 1.
  EXPECT_EQ(m.mIndex, 2);
  ExpectAt(m, {20, 0, 0});
  m.Update(0.5f);
  ExpectAt(m, {15, 0, 0});
  m.Update(0.5f);
  m.Update(1.0f);
  EXPECT_EQ(m.mState, MultiPointsInterpolator::kForward);
  EXPECT_EQ(m.mIndex, 0);
  ExpectAt(m, {0, 0, 0});
}

TEST(Interpolator, PauseHoldsAndResumeGoesOnFromTheSamePlace) {
  auto m = Line({{0, 0, 0}, {10, 0, 0}});
  m.PlayForward();
  m.Update(0.3f);
  m.Pause();
  m.Update(0.5f);
  EXPECT_FLOAT_EQ(m.mT, 0.3f);
  ExpectAt(m, {3, 0, 0});
  // Resume keeps mT: 0.3 + 0.2 = 0.5, halfway along. A restart would give (2, 0, 0).
  m.Resume();
  m.Update(0.2f);
  ExpectAt(m, {5, 0, 0});
}

TEST(Interpolator, ShortLinesNeverReadPastTheirPoints) {
  // With no points mIndex is -1, which must never be used to index the list, even when played and
  // updated.
  MultiPointsInterpolator empty;
  EXPECT_EQ(empty.Reset(), 0);
  EXPECT_EQ(empty.mIndex, -1);
  EXPECT_EQ(empty.SetToStart(), 0);
  empty.PlayForward();
  empty.Update(1.0f);
  ExpectAt(empty, {0, 0, 0});

  for (int backward = 0; backward < 2; ++backward) {
    SCOPED_TRACE(backward);
    // One point makes no segment, so there is no next point to blend with in either direction.
    // Ping-pong with several updates checks that turning round does not step off it either.
    auto one = Line({{7, 1, -3}});
    if (backward) {
      one.SetToEnd();
      one.PlayBackward();
    } else {
      one.PlayForward();
    }
    one.mPingPong = 1;
    for (int i = 0; i < 4; ++i) one.Update(0.7f);
    ExpectAt(one, {7, 1, -3});
    EXPECT_EQ(one.mIndex, 0);
  }

  // Started from the wrong end: the run ends where it is.
  auto two = Line({{0, 0, 0}, {10, 0, 0}});
  two.SetToEnd();
  two.PlayForward();
  two.Update(1.0f);
  EXPECT_EQ(two.mState, MultiPointsInterpolator::kAtEnd);
  ExpectAt(two, {10, 0, 0});
  two.SetToStart();
  two.PlayBackward();
  two.Update(1.0f);
  EXPECT_EQ(two.mState, MultiPointsInterpolator::kAtStart);
  ExpectAt(two, {0, 0, 0});
}

class InterpolatorFile : public NatureFixture {};

TEST_F(InterpolatorFile, LoadsThePointsUnderTheModelsTransformAndKeepsThemOnFailure) {
  // The transform's last row moves the model by 100 on X, so the first point (0, 0, 0) is loaded
  // as (100, 0, 0).
  WriteModels("lines.QVRP", {"<Model Name=\"Line\" Transform=\"1 0 0 0  0 1 0 0  0 0 1 0  100 0 0 1\">"
                             "<Points Count=\"2\">0 0 0  10 0 0</Points></Model>"});
  MultiPointsInterpolator m;
  ASSERT_EQ(m.LoadPoints(L"lines.QVRP", L"Line", Core()), 1);
  ASSERT_EQ(m.mPoints.size(), 2u);
  ExpectAt(m, {100, 0, 0});
  // A speed set by hand shows that the failed load below leaves the settings as well as the points
  // untouched.
  m.SetSpeed(3);
  EXPECT_EQ(m.LoadPoints(L"lines.QVRP", L"NoSuchLine", Core()), 0);
  EXPECT_EQ(m.mPoints.size(), 2u) << "the list keeps what it had";
  EXPECT_EQ(m.mSpeed, 3.0f);
  EXPECT_EQ(Count("Loading NoSuchLine from lines.QVRP"), 1);
}

}  // namespace
}  // namespace fxnature

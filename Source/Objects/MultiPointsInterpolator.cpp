/*
 * Keeps a place on a list of points as mIndex, the point being left, and mT, the part of the
 * segment already covered. The play calls choose a direction in mState, Update moves mT and mIndex
 * and writes mCurrent, and at an end it stops or, with mPingPong, turns round. Speed, pause and
 * ping-pong are lost whenever points are set, because SetPoints ends in Reset.
 */
#include "Objects/MultiPointsInterpolator.h"

#include "qvrlog/Log.h"
#include "qvrgame/PointObject3D.h"

namespace {

qvrmath::Vec3<float> Lerp(const qvrmath::Vec3<float>& a, const qvrmath::Vec3<float>& b, float t) {
  return {a.x * (1.0f - t) + b.x * t, a.y * (1.0f - t) + b.y * t, a.z * (1.0f - t) + b.z * t};
}

}  // namespace

MultiPointsInterpolator::MultiPointsInterpolator() { Reset(); }

int MultiPointsInterpolator::LoadPoints(const std::wstring& file, const std::wstring& model,
                                        qvrgame::CGameCore* core) {
  auto points = std::make_unique<qvrgame::CPointObject3D>(core);
  if (!points->LoadModel(file.c_str(), model.c_str(), 9, 0)) {
    LOG_ERROR(L"Loading %s from %s", model.c_str(), file.c_str());
    return 0;
  }
  std::vector<qvrmath::Vec3<float>> list;
  const qvrcore::CMeshPoint* mesh = points->GetMeshPoint();
  list.reserve(mesh->GetCountPoint());
  for (size_t i = 0; i < mesh->GetCountPoint(); ++i) list.push_back(mesh->GetPoint(i, true));
  SetPoints(list);
  return 1;
}

void MultiPointsInterpolator::SetPoints(const std::vector<qvrmath::Vec3<float>>& points) {
  mPoints = points;
  Reset();
}

int MultiPointsInterpolator::Reset() {
  mT = 0;
  // Without points mIndex stays -1 and mCurrent keeps its last value.
  mIndex = -1;
  mState = kAtStart;
  mPaused = 0;
  mPingPong = 0;
  mSpeed = 1.0f;
  if (!mPoints.empty()) {
    mIndex = 0;
    mCurrent = mPoints.front();
  }
  return static_cast<int>(mPoints.size());
}

// Unlike Reset, this leaves speed, pause and ping-pong alone.
int MultiPointsInterpolator::SetToStart() {
  if (mPoints.empty()) return 0;
  mT = 0;
  mState = kAtStart;
  mIndex = 0;
  mCurrent = mPoints.front();
  return static_cast<int>(mPoints.size());
}

void MultiPointsInterpolator::SetToEnd() {
  mT = 0;
  mState = kAtEnd;
  if (mPoints.empty()) return;
  mIndex = static_cast<int>(mPoints.size()) - 1;
  mCurrent = mPoints.back();
}

void MultiPointsInterpolator::PlayForward() {
  mPaused = 0;
  mState = kForward;
}

// mIndex and mT are not touched; SetToEnd puts mIndex on the last point, where a backward run over
// the whole line begins.
void MultiPointsInterpolator::PlayBackward() {
  mPaused = 0;
  mState = kBackward;
}

void MultiPointsInterpolator::Update(float dt) {
  if (mPoints.empty() || mPaused || (mState != kForward && mState != kBackward)) return;
  const int n = static_cast<int>(mPoints.size());
  auto valid = [n](int i) { return i >= 0 && i < n; };
  // A line of one point has no segment: the point stays where it is, at its end.
  if (n == 1) {
    mT = 0;
    mCurrent = mPoints[0];
    mState = mState == kForward ? kAtEnd : kAtStart;
    return;
  }
  mT += dt * mSpeed;
  if (mState == kForward) {
    if (valid(mIndex) && valid(mIndex + 1)) mCurrent = Lerp(mPoints[mIndex], mPoints[mIndex + 1], mT);
    if (mT < 1.0f) return;
    // The remainder carries over: mT 0.9 with dt 0.1 and speed 2 makes 1.1, so the next segment
    // starts at 0.1.
    mT -= 1.0f;
    // With 4 points the last forward segment has mIndex 2: from 1 the index steps on (3 < 4), from
    // 2 the end is reached.
    if (mIndex + 2 < n) {
      ++mIndex;
      return;
    }
    mState = kAtEnd;
    mT = 0;
    // The Lerp above may have gone past the last point, so that point is set exactly.
    if (valid(mIndex + 1)) mCurrent = mPoints[mIndex + 1];
    if (mPingPong) {
      mState = kBackward;
      // Backward segments run from mIndex to mIndex - 1, hence the start at the last point.
      mIndex = n - 1;
    }
    return;
  }
  if (valid(mIndex) && valid(mIndex - 1)) mCurrent = Lerp(mPoints[mIndex], mPoints[mIndex - 1], mT);
  if (mT < 1.0f) return;
  mT -= 1.0f;
  if (mIndex - 2 >= 0) {
    --mIndex;
    return;
  }
  mT = 0;
  mState = kAtStart;
  if (valid(mIndex - 1)) mCurrent = mPoints[mIndex - 1];
  if (mPingPong) {
    mState = kForward;
    mIndex = 0;
  }
}

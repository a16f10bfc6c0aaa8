#pragma once
// A point moving along a polyline of a point model (".QVRP"), linearly from point to point
// at a speed in segments per second, forward or backward, stopping or turning round at the
// ends. A plain value class: a scene owns one per line, starts and pauses it from its rules,
// advances it each frame and reads the position.
#include <string>
#include <vector>

#include "qvrmath/Vec3.h"

namespace qvrgame {
class CGameCore;
}

class MultiPointsInterpolator {
 public:
  enum EState { kAtStart = 0, kAtEnd = 1, kForward = 2, kBackward = 3 };

  MultiPointsInterpolator();

  // The points of the model; 0 (logged, the list kept) when it does not load.
  int LoadPoints(const std::wstring& file, const std::wstring& model, qvrgame::CGameCore* core);
  // The points themselves (what LoadPoints reads), then Reset.
  void SetPoints(const std::vector<qvrmath::Vec3<float>>& points);
  // Everything back to the first point, paused off, no ping-pong, speed 1; the point count.
  int Reset();
  // To the first point (state 0); the point count (0 without points, changing nothing else).
  int SetToStart();
  // To the last point (state 1).
  void SetToEnd();
  void PlayForward();
  void PlayBackward();
  void Pause() { mPaused = 1; }
  void Resume() { mPaused = 0; }
  void SetSpeed(float speed) { mSpeed = speed; }
  void Update(float dt);
  qvrmath::Vec3<float> GetPosition() const { return mCurrent; }

  std::vector<qvrmath::Vec3<float>> mPoints;
  qvrmath::Vec3<float> mCurrent;
  int mPaused = 0;
  int mPingPong = 0;
  int mState = kAtStart;
  float mT = 0;
  float mSpeed = 1.0f;
  int mIndex = -1;
};

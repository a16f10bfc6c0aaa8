#pragma once
// Falling rain as streaks (animation file Type "RAIN"): drops spawned at a fixed interval at
// random places along a line, their side speed swinging with a ten-second wind cycle, moved
// and drawn by a point-sprite system.
#include <string>

#include "Objects/EffectObject.h"
#include "Objects/Points.h"

class CRORain : public CEffectObject {
 public:
  EFFECT_OBJECT_CONTRACT(CRORain);


  void UpdateTempMatrix() override;

  PointsSystem* GetPoints() const { return mPoints.get(); }
  const SPointsSystemParams& GetParams() const { return mParams; }
  float GetSpawnClock() const { return mSpawnClock; }
  float GetWindPhase() const { return mWindPhase; }
  float GetInterval() const { return mInterval; }

 private:
  void MakePoints();

  std::unique_ptr<PointsSystem> mPoints;
  float mSpawnClock = 0;
  float mWindPhase = 0;
  SPointsSystemParams mParams;
  float mInterval = 0.1f;
  float mVzMin = 800, mVzMax = 1200;
  float mVxMin = 50, mVxMax = 200;
  float mSize = 32;
  float mDropAlpha = 0.15f;
  float mXmin = -650, mXmax = 650;
};

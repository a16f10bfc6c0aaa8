#pragma once
// Falling rain as streaks (animation file Type "RAIN"): drops spawned at a fixed interval at
// random places along a line, their side speed swinging with a ten-second wind cycle, moved
// and drawn by a point-sprite system.
#include <string>

#include "Engine/qvrgame/GeometryObject.h"
#include "Objects/Points.h"

class CRORain : public qvrgame::CBaseGeometryObject {
 public:
  explicit CRORain(qvrgame::CGameCore* core);
  ~CRORain() override;
  using qvrgame::CBaseGeometryObject::Load;

  int Load(unsigned long flags) override;
  long Load(TiXmlElement* element, const wchar_t* modelFile, unsigned long flags, unsigned long flags2) override;
  long Render() override;
  long Update(float dt, qvrgame::CMouseCursor* cursor) override;
  long Release(int flags) override;
  int UnLoad(unsigned long flags) override;
  void SetAlpha(float alpha) override { mAlpha = alpha; }
  void UpdateTempMatrix() override;

  PointsSystem* GetPoints() const { return mPoints; }
  const SPointsSystemParams& GetParams() const { return mParams; }
  float GetSpawnClock() const { return mSpawnClock; }
  float GetWindPhase() const { return mWindPhase; }
  float GetInterval() const { return mInterval; }

 private:
  void MakePoints();

  qvrgame::CGameCore* mCore;
  PointsSystem* mPoints = nullptr;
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

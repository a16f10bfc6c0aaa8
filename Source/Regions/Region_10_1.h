#pragma once
// The moving mouth of "Back_10_1_reg_1.xml": a close-up with no game that, at random
// intervals of 1.5 to 5.5 s while it is open, runs its own scripted action
// "B10_1_motion_mouth", which moves the mouth in the region's data.
#include <string>

#include "Levels/BaseRegion.h"

class CRegion_10_1 : public CBaseRegion {
 public:
  static constexpr float kMinWait = 1.5f;
  static constexpr float kWaitRange = 4.0f;

  explicit CRegion_10_1(qvrgame::CGameCore* core = nullptr);
  ~CRegion_10_1() override;

  int OnAction(const std::wstring& name, int mode) override;
  int UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;

  // Read access for tests.
  float TimeLeft() const { return mTimeLeft; }

 private:
  static float DrawWait();

  float mTimeLeft = 0.0f;
};

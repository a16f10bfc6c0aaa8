#include "Regions/Region_10_1.h"

#include <cstdlib>

#include "Levels/ConcreteScene.h"
#include "Text/WideText.h"

CRegion_10_1::CRegion_10_1(qvrgame::CGameCore* core) : CBaseRegion(core) {}

CRegion_10_1::~CRegion_10_1() = default;

// RAND_MAX, not a fixed 32767: the run time's range differs between systems, and the wait
// must stay within 1.5..5.5 s on every one.
float CRegion_10_1::DrawWait() {
  const float r = static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX);
  return kMinWait + kWaitRange * r;
}

int CRegion_10_1::OnAction(const std::wstring& name, int mode) {
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) mTimeLeft = DrawWait();
  return 1;
}

// One motion a frame at most: a long frame runs it once and draws a fresh wait.
int CRegion_10_1::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  mTimeLeft -= dt;
  if (mTimeLeft <= 0.0f) {
    mTimeLeft = DrawWait();
    RunAction(L"B10_1_motion_mouth", 0, 0, -1);
  }
  return CBaseRegion::UpdateGame(dt, cursor);
}

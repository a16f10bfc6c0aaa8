#include "Levels/Level_16.h"

#include <cstdlib>

#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "Levels/ConcreteScene.h"
#include "Text/WideText.h"

namespace {

constexpr wchar_t kLeftArrow[] = L"S_StrelkaL_";
constexpr wchar_t kRightArrow[] = L"S_StrelkaR_";

}  // namespace

void CLevel_16::SBar::Reset() { *this = SBar{}; }

void CLevel_16::SBar::Bind(qvrgame::CStaticObject3D* object) {
  mObject = object;
  if (mObject) mBaseZ = mObject->GetPosition3D().z;
}

void CLevel_16::SBar::SlideTo(float z) {
  if (!mObject) return;
  mTo = z;
  mFrom = mObject->GetPosition3D().z;
  mT = 0.0001f;
}

// RAND_MAX, not a fixed 32767: the run time's range differs between systems, and the bar
// must stay within 120 below its base on every one.
void CLevel_16::SBar::Jiggle() {
  if (!mObject) return;
  const float r = static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX);
  SlideTo(mBaseZ - r * 120.0f);
}

void CLevel_16::SBar::Lower() {
  mSpeed = 0.75f;
  SlideTo(kLoweredZ);
}

void CLevel_16::SBar::Update(float dt) {
  if (mT <= 0.0f || !mObject) return;
  mT += mSpeed * dt;
  float z = mFrom + mT * (mTo - mFrom);
  if (mT >= 1.0f) {
    mT = 0.0f;
    z = mTo;
  }
  mObject->SetPositionZ3D(z);
}

void CLevel_16::SDial::Reset() { *this = SDial{}; }

bool CLevel_16::SDial::Click(CBaseBack& scene, qvrgame::CMouseCursor* cursor) {
  if (!cursor || !concrete::PickHit(mPick, cursor->GetPosition3D(1))) return false;
  cursor->SetCursor(L"cur_click", 0);
  if (!concrete::LeftButton(scene, 1)) return false;
  mCount = (mCount + 1) % kPositions;
  return true;
}

CLevel_16::CLevel_16(qvrgame::CGameCore* core) : CBaseLevel(core) {}

// The bars and dials point into the scene's table, which the base releases.
CLevel_16::~CLevel_16() = default;

// Arrow count + 1 shown, the one before it hidden (arrow 8 before arrow 1).
void CLevel_16::ShowArrow(const wchar_t* prefix, int count) {
  ApplyObjectVisible(concrete::NumberedName(prefix, count == 0 ? kPositions : count), 0, L"", 0);
  ApplyObjectVisible(concrete::NumberedName(prefix, count + 1), 1, L"", 0);
}

void CLevel_16::StartScene() {
  mActive = 0;
  mCanWin = 0;
  for (int i = 0; i < kBars; ++i) {
    mBars[i].Reset();
    const wchar_t* family = i < kBars / 2 ? L"S_PolKopja1_" : L"S_PolKopja2_";
    mBars[i].Bind(GetStaticObject(concrete::NumberedName(family, i % (kBars / 2) + 1)));
  }
  mLeftDial.Reset();
  mRightDial.Reset();
  mLeftDial.mPick = GetTriangleObject(L"TM_B16LClick");
  mRightDial.mPick = GetTriangleObject(L"TM_B16RClick");
  // The dials start again at 0 on every start, so their arrows do too: an arrow left
  // showing from an earlier visit would stay lit beside the new one. An arrow the scene
  // lacks is logged by the lookup and left out.
  for (const wchar_t* prefix : {kLeftArrow, kRightArrow}) {
    for (int n = 1; n <= kPositions; ++n) {
      const std::wstring arrow = concrete::NumberedName(prefix, n);
      if (GetStaticObject(arrow) && IsObjectVisible(arrow) != (n == 1)) ApplyObjectVisible(arrow, n == 1 ? 1 : 0, L"", 0);
    }
  }
  if (concrete::ProgressFlag(L"B16KrutilkiActive") == 1) mActive = 1;
  if (concrete::ProgressFlag(L"B16KrutilkiCanWin") == 1) mCanWin = 1;
}

void CLevel_16::LowerBars() {
  for (SBar& bar : mBars) bar.Lower();
  mLeftDial.mPick = nullptr;
  mRightDial.mPick = nullptr;
}

int CLevel_16::OnAction(const std::wstring& name, int mode) {
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) {
    StartScene();
  } else if (text::EqualsNoCase(name, L"a_skip")) {
    LowerBars();
  } else if (text::EqualsNoCase(name, L"a_activate_rotate_b16")) {
    mActive = 1;
  }
  return 1;
}

void CLevel_16::CheckDials() {
  if (mLeftDial.mCount == kLeftOpen && mRightDial.mCount == kRightOpen && mCanWin) {
    LowerBars();
    RunAction(L"a_Back_16_complete", 0, 0, -1);
    return;
  }
  for (SBar& bar : mBars) bar.Jiggle();
}

void CLevel_16::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  if (mActive) {
    for (SBar& bar : mBars) bar.Update(dt);
    const wchar_t* turned = nullptr;
    SDial* dial = nullptr;
    if (mLeftDial.Click(*this, cursor)) {
      turned = kLeftArrow, dial = &mLeftDial;
    } else if (mRightDial.Click(*this, cursor)) {
      turned = kRightArrow, dial = &mRightDial;
    }
    if (dial) {
      concrete::PlaySceneSound(*this, L"16_Povorachivaem_strelku");
      ShowArrow(turned, dial->mCount);
      CheckDials();
    }
  }
  CBaseLevel::UpdateGame(dt, cursor);
}

void CLevel_16::RenderElement(int index) { concrete::RenderElementHideModelName(*this, index); }

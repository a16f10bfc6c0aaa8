#include "Levels/Level_11_MG.h"

#include <cmath>

#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "AppSetting.h"
#include "Levels/ConcreteScene.h"
#include "Text/WideText.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kStep = 0.1f * kPi;  // a released disc settles on a multiple of this
constexpr float kStill = 2.0f;       // cursor moves up to this turn nothing

struct SDiscData {
  const wchar_t* model;
  const wchar_t* pick;
  float start, solution;
};
constexpr SDiscData kDiscData[CLevel_11_MG::kDiscs] = {
    {L"S_KrygBlue", L"T_KrygBlue", -1.2566371f, -5.969026f},
    {L"S_KrygGreen", L"T_KrygGreen", -4.08407f, -2.1991148f},
    {L"S_KrygRed", L"T_KrygRed", -5.6548667f, -3.7699115f},
};

float Length(const qvrmath::Vec3<float>& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

// The angle of a vector in the X-Z plane, brought into 0..2 pi.
float Angle(const qvrmath::Vec3<float>& v) {
  float a = std::atan2(v.z, v.x);
  if (a < 0.0f) a += kTwoPi;
  return a;
}

// The multiple of a tenth of a half-turn nearest to the angle, searched from 0 outwards
// (the positive candidate first, kept only when strictly nearer), up to 1.9 pi either way.
float NearestStep(float angle) {
  float best = 0.0f;
  for (int k = 1; k <= 19; ++k) {
    for (float candidate : {k * kStep, -k * kStep}) {
      if (std::fabs(candidate - angle) < std::fabs(best - angle)) best = candidate;
    }
  }
  return best;
}

}  // namespace

CLevel_11_MG::CLevel_11_MG(qvrgame::CGameCore* core) : CBaseLevel(core) {}

CLevel_11_MG::~CLevel_11_MG() = default;

bool CLevel_11_MG::InPlace(const SDisc& disc) {
  return !disc.mDragging && std::fabs(disc.mCurrent - disc.mSolution) < 0.001f;
}

void CLevel_11_MG::Turn(SDisc& disc, float delta) {
  if (disc.mModel) disc.mModel->RotateAxisY(delta);
  if (disc.mPickMesh) disc.mPickMesh->RotateAxisY(delta);
}

void CLevel_11_MG::SetAngle(SDisc& disc, float angle) {
  if (disc.mModel) disc.mModel->SetAngleY(angle);
  if (disc.mPickMesh) disc.mPickMesh->SetAngleY(angle);
}

void CLevel_11_MG::StartScene() {
  for (int k = 0; k < kDiscs; ++k) {
    SDisc& disc = mDiscs[k];
    disc = SDisc{};
    disc.mModel = GetStaticObject(kDiscData[k].model);
    disc.mPickMesh = GetTriangleObject(kDiscData[k].pick);
    disc.mSolution = kDiscData[k].solution;
    // The models keep their angle between starts: every start turns them from 0.
    SetAngle(disc, 0.0f);
    Turn(disc, kDiscData[k].start);
    disc.mCurrent = kDiscData[k].start;
  }
  mMayRotate = mMayFinish = 0;
  mHeld = -1;
}

int CLevel_11_MG::OnAction(const std::wstring& name, int mode) {
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) {
    StartScene();
  } else if (text::EqualsNoCase(name, L"a_can_rotate_b11mg")) {
    mMayRotate = 1;
  } else if (text::EqualsNoCase(name, L"a_can_finish_b11mg")) {
    mMayFinish = 1;
  } else if (text::EqualsNoCase(name, L"a_skip")) {
    // A disc held at the skip is let go first: while one is held no other disc would be
    // updated, and a held disc is never in place, so the win would never come.
    mHeld = -1;
    for (SDisc& disc : mDiscs) {
      disc.mDragging = 0;
      disc.mPickMesh = nullptr;
      disc.mSettleTarget = disc.mSolution;
      disc.mSettling = 1;
      disc.mSettleProgress = 0.0f;
      disc.mSettleSpeed = kSkipSettleSpeed;
    }
  }
  return 1;
}

void CLevel_11_MG::LetGo(SDisc& disc) {
  concrete::PlaySceneSound(*this, L"11_Otpuskaem_disk");
  disc.mDragging = 0;
  disc.mSettling = 1;
  disc.mSettleProgress = 0.0f;
  if (disc.mCurrent > 0.0f) disc.mCurrent -= kTwoPi;
  disc.mSettleTarget = NearestStep(disc.mCurrent);
}

int CLevel_11_MG::UpdateDisc(SDisc& disc, float dt, qvrgame::CMouseCursor* cursor) {
  if (disc.mSettling) {
    disc.mSettleProgress += disc.mSettleSpeed * dt;
    if (disc.mSettleProgress >= 1.0f) {
      SetAngle(disc, disc.mSettleTarget);
      disc.mSettling = 0;
      disc.mCurrent = disc.mSettleTarget;
      disc.mSettleProgress = 0.0f;
    } else {
      SetAngle(disc, disc.mCurrent + (disc.mSettleTarget - disc.mCurrent) * disc.mSettleProgress);
    }
  }
  const qvrmath::Vec3<float> point = cursor->GetPosition3D(1);
  if (!disc.mDragging) {
    if (concrete::PickHit(disc.mPickMesh, point) && concrete::LeftButton(*this, 2)) {
      concrete::PlaySceneSound(*this, L"11_Beremsya_za_disk");
      disc.mDragging = 1;
      disc.mLastDrag = {point.x - disc.mCentre.x, 0.0f, point.z - disc.mCentre.z};
      disc.mRadius = Length(disc.mLastDrag);
      if (disc.mSettling) {
        // Taken while settling: it stops where it is and follows the mouse from there.
        disc.mCurrent += (disc.mSettleTarget - disc.mCurrent) * disc.mSettleProgress;
        disc.mSettling = 0;
        disc.mSettleProgress = 0.0f;
      }
      return 0;
    }
    return 1;
  }
  if (!disc.mPickMesh) return 1;
  if (concrete::LeftButton(*this, 4) || !concrete::LeftButton(*this, 2)) {
    LetGo(disc);
    return 1;
  }
  const qvrmath::Vec3<float> v{point.x - disc.mCentre.x, 0.0f, point.z - disc.mCentre.z};
  const qvrmath::Vec3<float> step{v.x - disc.mLastDrag.x, 0.0f, v.z - disc.mLastDrag.z};
  auto onRim = [&](const qvrmath::Vec3<float>& along, bool round) {
    const float length = Length(along);
    if (length <= 0.0f) return;
    float x = disc.mCentre.x + along.x / length * disc.mRadius, z = disc.mCentre.z + along.z / length * disc.mRadius;
    if (round) x = RoundFloat(x), z = RoundFloat(z);
    cursor->SetPosition3D({x, 0.0f, z});
  };
  if (Length(step) <= kStill) {
    onRim(disc.mLastDrag, false);
    return 1;
  }
  onRim(v, true);
  const float a1 = Angle(disc.mLastDrag), a2 = Angle(v);
  float delta = a2 - a1;
  // Across the zero line the short way round.
  if (a2 > 1.5f * kPi && a1 < 0.5f * kPi) {
    delta = -((a1 + kTwoPi) - a2);
  } else if (a1 > 1.5f * kPi && a2 < 0.5f * kPi) {
    delta = (a2 + kTwoPi) - a1;
  }
  disc.mLastDrag = v;
  disc.mCurrent += delta;
  Turn(disc, delta);
  if (disc.mCurrent > kTwoPi) {
    disc.mCurrent -= kTwoPi;
  } else if (disc.mCurrent < -kTwoPi) {
    disc.mCurrent += kTwoPi;
  }
  return 1;
}

void CLevel_11_MG::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  if (mMayRotate && cursor) {
    if (mHeld < 0) {
      int inPlace = 0;
      for (int k = 0; k < kDiscs; ++k) {
        SDisc& disc = mDiscs[k];
        if (UpdateDisc(disc, dt, cursor) == 0) RunAction(L"a_text_mg_b11_mg", 0, 0, -1);
        if (disc.mDragging) {
          mHeld = k;
          break;
        }
        inPlace += InPlace(disc);
      }
      if (inPlace == kDiscs && mMayFinish) {
        concrete::PlaySceneSound(*this, L"11_Tri_diska_vystavleny");
        RunAction(L"a_Back_11_MG_complete", 0, 0, -1);
        mMayRotate = 0;
      }
    } else {
      SDisc& disc = mDiscs[mHeld];
      UpdateDisc(disc, dt, cursor);
      if (!disc.mDragging) mHeld = -1;
    }
  }
  CBaseLevel::UpdateGame(dt, cursor);
}

void CLevel_11_MG::RenderElement(int index) { concrete::RenderElementHideModelName(*this, index); }

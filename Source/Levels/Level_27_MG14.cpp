/*
 * Runs a puzzle of three plates that are dragged along X and ease onto a grid when let go.
 * StartScene binds the plates, takes the X of each model as its target and then pushes them off.
 * UpdateGame first advances the eases and tests for the solved layout, then handles a grab or
 * drag, so a plate let go in one frame starts to ease in the next. A skip only starts eases toward
 * the targets; the completion action still comes from UpdateGame, once mCanWin is set.
 */
#include "Levels/Level_27_MG14.h"

#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "Levels/ConcreteScene.h"
#include "Text/WideText.h"

namespace {

// Where the start pushes each plate, in grid steps from its solved place.
constexpr float kStartSteps[CLevel_27_MG14::kPlates] = {-8.0f, 3.0f, 6.0f};

}  // namespace

void CLevel_27_MG14::SPlate::Reset() { *this = SPlate{}; }

bool CLevel_27_MG14::SPlate::IsHovered(const qvrmath::Vec3<float>& point) const {
  return concrete::PickHit(mPick, point);
}

// Without a model this gives 0 and mTargetX stays 0 too, so a missing plate counts as solved and
// does not block the completion.
float CLevel_27_MG14::SPlate::X() const { return mModel ? mModel->GetPosition3D().x : 0.0f; }

void CLevel_27_MG14::SPlate::SetX(float x) {
  if (mModel) mModel->SetPositionX3D(x);
  if (mPick) mPick->SetPositionX3D(x);
}

void CLevel_27_MG14::SPlate::SnapToGrid() {
  mFromX = X();
  // Zero means that no snap is under way, so the start value has to lie above it.
  mT = 0.0001f;
  // Walks the stops from mMinX and takes the first within half a step, 16.5 units. From -100 the
  // stops -202, -169 and -136 are too far, and -103 is chosen; halfway between two stops the lower
  // one wins.
  float x = mMinX;
  while (x < mMaxX && !((x - mFromX) * (x - mFromX) <= (mStep / 2) * (mStep / 2))) x += mStep;
  if (x > mMaxX) x = mMaxX;
  mToX = x;
}

void CLevel_27_MG14::SPlate::SnapToTarget() {
  mT = 0.001f;
  mFromX = X();
  mPick = nullptr;
  mToX = mTargetX;
}

bool CLevel_27_MG14::SPlate::UpdateSnap(float dt) {
  if (mT == 0.0f) return false;
  mT += 4.0f * dt;
  if (mT < 1.0f) {
    SetX(mFromX + mT * (mToX - mFromX));
    return false;
  }
  SetX(mToX);
  mT = 0.0f;
  return IsAtTarget();
}

bool CLevel_27_MG14::SPlate::IsAtTarget() const {
  const float d = X() - mTargetX;
  // With a step of 33 the squared distance may reach 1089 / 600, so a plate counts as home within
  // about 1.35 units.
  return d * d <= mStep * mStep / 600.0f;
}

CLevel_27_MG14::CLevel_27_MG14(qvrgame::CGameCore* core) : CBaseLevel(core) {}

// The plates point into the scene's table, which the base releases.
CLevel_27_MG14::~CLevel_27_MG14() = default;

void CLevel_27_MG14::StartScene() {
  for (int i = 0; i < kPlates; ++i) {
    SPlate& plate = mPlates[i];
    plate.Reset();
    plate.mModel = GetStaticObject(concrete::NumberedName(L"S_Plastina_", i + 1));
    plate.mPick = GetTriangleObject(concrete::NumberedName(L"T_Plastina_", i + 1));
    if (plate.mModel) plate.mTargetX = plate.X();
  }
  for (int i = 0; i < kPlates; ++i) mPlates[i].SetX(mPlates[i].mTargetX + kStartSteps[i] * mPlates[i].mStep);
  mDragged = -1;
  mActive = 1;
  mCanWin = 0;
  SetObjectCustomRender(L"Model_Name", 1);
}

int CLevel_27_MG14::OnAction(const std::wstring& name, int mode) {
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) {
    StartScene();
  } else if (text::EqualsNoCase(name, L"a_skip")) {
    for (SPlate& plate : mPlates) plate.SnapToTarget();
    // A plate held when the skip comes is let go: it eases home with the others.
    if (mDragged >= 0 && mDragged < kPlates) mDragged = -1;
  } else if (text::EqualsNoCase(name, L"a_starto_27_mg_14")) {
    mCanWin = 1;
  }
  return 1;
}

void CLevel_27_MG14::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  if (mActive) {
    bool snapping = false, solved = true;
    for (int i = 0; i < kPlates; ++i) {
      SPlate& plate = mPlates[i];
      if (plate.UpdateSnap(dt) && mCanWin) RunAction(concrete::NumberedName(L"a_flash_b27mg14_", i + 1), 0, 0, -1);
      snapping = snapping || plate.mT != 0.0f;
      solved = solved && plate.IsAtTarget();
    }
    if (!snapping && solved && mCanWin) {
      RunAction(L"a_Back_27_MG14_complete", 0, 0, -1);
      mActive = 0;
      mDragged = 3;
    }
    const qvrmath::Vec3<float> point = cursor ? cursor->GetPosition3D(1) : qvrmath::Vec3<float>{};
    if (mActive && mDragged == -1 && cursor && concrete::LeftButton(*this, 1)) {
      for (int i = 0; i < kPlates; ++i) {
        SPlate& plate = mPlates[i];
        if (!plate.IsHovered(point)) continue;
        concrete::PlaySceneSound(*this, L"27_Beremsya_za_reiku");
        if (!mCanWin) RunAction(L"a_ya_ne_znayu_chto_delat_b27mg14", 0, 0, -1);
        const qvrmath::Vec3<float> p = plate.mModel ? plate.mModel->GetPosition3D() : point;
        // Keeping the offset stops the plate from jumping to the cursor: grabbed at -100 with the
        // plate at -103, it is -3.
        mGrabOffset = {p.x - point.x, p.y - point.y, p.z - point.z};
        mDragged = i;
        break;
      }
    } else if (mActive && mDragged >= 0 && mDragged < kPlates && cursor) {
      SPlate& plate = mPlates[mDragged];
      float x = point.x + mGrabOffset.x;
      const float limit = x > plate.mMaxX ? plate.mMaxX : x < plate.mMinX ? plate.mMinX : x;
      // At an end of the range the cursor is pulled back too, with that offset to 194 + 3 = 197,
      // so a move the other way takes effect at once.
      if (limit != x) {
        cursor->SetPosition3D({limit - mGrabOffset.x, point.y, point.z});
        x = limit;
      }
      plate.SetX(x);
      if (concrete::LeftButton(*this, 4)) {
        concrete::PlaySceneSound(*this, L"27_Otpuskaem_reiku");
        plate.SnapToGrid();
        mDragged = -1;
      }
    }
  }
  CBaseLevel::UpdateGame(dt, cursor);
}

void CLevel_27_MG14::RenderElement(int index) { concrete::RenderElementHideModelName(*this, index); }

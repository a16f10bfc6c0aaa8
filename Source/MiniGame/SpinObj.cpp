/*
 * Turns a model by the pointer's angle about it. Update tests the hover, starts a grab, applies
 * the drag, ends the grab and then moves the glow, in that order. The static flags are shared by
 * all spin objects, so while one is grabbed no other can start a grab.
 */
#include "MiniGame/SpinObj.h"

#include <algorithm>
#include <cmath>

#include "qvrcore/InputSystem.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"

namespace {
constexpr float kZOffset = 50.0f;
constexpr float kGlowIn = 12.0f;
constexpr float kGlowOut = 8.0f;
}  // namespace

CSpinObj::CSpinObj(qvrgame::CGameCore* core) : mGameCore(core) { CSpinObj::Reset(); }

CSpinObj::~CSpinObj() = default;

void CSpinObj::Reset() {
  mGlow = 0.0f;
  mGrabbed = 0;
  mHovered = 0;
}

// The engine's own turn about Y leaves the direction as it was; writing the direction
// keeps the drawn turn and GetAngle the same angle.
void CSpinObj::WriteDirection(float a) {
  const qvrmath::Vec3<float> d{std::cos(a), 0.0f, std::sin(a)};
  if (mModel) mModel->SetDirection3D(d);
  if (mRotatePick && mPickMesh) mPickMesh->SetDirection3D(d);
}

void CSpinObj::SetAngle(float a) { WriteDirection(a); }

float CSpinObj::GetAngle() {
  if (!mModel) return 0.0f;
  const qvrmath::Vec3<float> d = mModel->GetDirection3D();
  return std::atan2(d.z, d.x);
}

bool CSpinObj::LeftButton(int state) const {
  qvrcore::CInputSystem* input = mGameCore ? mGameCore->GetInput() : nullptr;
  return input && input->IsButton(0, state);
}

void CSpinObj::DragPoints(qvrgame::CMouseCursor* cursor, qvrmath::Vec3<float>& model,
                          qvrmath::Vec3<float>& point) const {
  model = mModel->GetPosition3D();
  model.y = 0.0f;
  point = cursor->GetPosition3D(1);
  point.y = 0.0f;
  if (mZOffset) point.z -= kZOffset;
}

void CSpinObj::Update(float dt, qvrgame::CMouseCursor* cursor) {
  mHovered = 0;
  float depth = 0.0f;
  if (cursor && mPickMesh && mPickMesh->PickOrthoPointY(cursor->GetPosition3D(1), depth)) {
    bool take = true;
    if (!gSpinObjHovered) {
      // While some object is dragged, an unclaimed hover is not taken, so passing over others does
      // not light them up.
      if (gSpinObjGrabbed) take = false;
      else gSpinObjHovered = mHovered = 1;
    }
    if (take && !gSpinObjGrabbed && LeftButton(1)) {
      mGrabbed = gSpinObjGrabbed = 1;
      if (mModel) {
        qvrmath::Vec3<float> p, c;
        DragPoints(cursor, p, c);
        // The radius and angle at the grab are the drag's reference: the radius stays fixed, the
        // angle is renewed each Update.
        mGrabRadius = std::hypot(c.x - p.x, c.z - p.z);
        mLastAngle = std::atan2(c.z - p.z, c.x - p.x);
      }
    }
  }
  if (cursor && mGrabbed && mModel) {
    qvrmath::Vec3<float> p, c;
    DragPoints(cursor, p, c);
    const float length = std::hypot(c.x - p.x, c.z - p.z);
    // A pointer on the pivot itself keeps the last direction.
    const qvrmath::Vec3<float> d = length > 0.0f ? qvrmath::Vec3<float>{(c.x - p.x) / length, 0.0f, (c.z - p.z) / length}
                                                 : qvrmath::Vec3<float>{std::cos(mLastAngle), 0.0f, std::sin(mLastAngle)};
    cursor->SetPosition3D({p.x + d.x * mGrabRadius, 0.0f, p.z + d.z * mGrabRadius});
    // DragPoints subtracts the offset from Z, so it is added back here; otherwise the pointer
    // would slip by 50 each Update.
    if (mZOffset) {
      qvrmath::Vec3<float> back = cursor->GetPosition3D(1);
      back.z += kZOffset;
      cursor->SetPosition3D(back);
    }
    const float a = std::atan2(d.z, d.x);
    mCurrentAngle = a;
    mLastTurn = a - mLastAngle;
    mLastAngle = a;
    // Only the change of angle is added, so the model does not jump to the pointer: grabbed at 0.5
    // with the model at 2.0, a move to 0.7 turns it to 2.2.
    WriteDirection(GetAngle() + mLastTurn);
  }
  if (mGrabbed && LeftButton(4)) mGrabbed = gSpinObjGrabbed = 0;
  // From 0, full glow takes 1/12 of a unit of dt, and fading out takes 1/8. A grabbed object fades
  // even while hovered.
  mGlow = std::clamp(mGlow + (mHovered && !mGrabbed ? kGlowIn : -kGlowOut) * dt, 0.0f, 1.0f);
}

void CSpinObj::Render() {
  if (!mModel) return;
  mModel->Render();
  mModel->RenderAsOverlay(mGlow);
}

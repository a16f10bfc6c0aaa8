/*
 * Keeps the separate parts of an object's placement and combines them into one matrix on demand.
 * Changing a part marks the result dirty, and GetTempMatrix calls the virtual UpdateTempMatrix
 * only while that mark is set. Until then mTempMatrix itself still holds the old placement.
 */
#include "qvrgame/GeometryObject.h"

#include <cmath>

#include "qvrgame/GameCore.h"

namespace qvrgame {

CBaseGeometryObject::CBaseGeometryObject(CGameCore* core) : CBaseObject(core) {
  if (core) mRenderSystem = core->GetRender();
  qvrmath::Mat4Identity(mWorld);
  qvrmath::Mat4Identity(mLocation);
  qvrmath::Mat4Identity(mTempMatrix);
}

long CBaseGeometryObject::Release(int flags) {
  mPosition = {};
  mDirection = {0, 0, 1};
  mUp = {0, 1, 0};
  mScale = {1, 1, 1};
  mAngleY = 0;
  qvrmath::Mat4Identity(mWorld);
  qvrmath::Mat4Identity(mLocation);
  Moved();
  return CBaseObject::Release(flags);
}

void CBaseGeometryObject::SetDirection3D(const qvrmath::Vec3<float>& d) {
  mDirection = d;
  // A direction of (0, 0, 1) gives angle 0 and (1, 0, 0) gives -pi/2; a vertical or zero direction
  // keeps the previous angle.
  if (d.x != 0.0f || d.z != 0.0f) mAngleY = std::atan2(-d.x, d.z);
  Moved();
}

void CBaseGeometryObject::SetLocationMatrix3D(const qvrmath::Mat4<float>& m) {
  mLocation = m;
  mPosition = {m(3, 0), m(3, 1), m(3, 2)};
  // Left in place, the translation would count twice, since UpdateTempMatrix adds mPosition after
  // applying mLocation.
  mLocation(3, 0) = mLocation(3, 1) = mLocation(3, 2) = 0.0f;
  Moved();
}

void CBaseGeometryObject::UpdateTempMatrix() {
  qvrmath::Mat4<float> m = qvrmath::Mat4Identity<float>();
  m(0, 0) = mScale.x, m(1, 1) = mScale.y, m(2, 2) = mScale.z;
  if (mAngleY != 0.0f) m = qvrmath::Mat4Multiply(m, qvrmath::Mat4RotationY(mAngleY));
  m = qvrmath::Mat4Multiply(m, mLocation);
  m(3, 0) += mPosition.x, m(3, 1) += mPosition.y, m(3, 2) += mPosition.z;
  mTempMatrix = qvrmath::Mat4Multiply(m, mWorld);
  mDirty = false;
}

const qvrmath::Mat4<float>& CBaseGeometryObject::GetTempMatrix() {
  if (mDirty) UpdateTempMatrix();
  return mTempMatrix;
}

}  // namespace qvrgame

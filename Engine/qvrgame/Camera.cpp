/*
 * Turns the camera's settings into view and projection matrices, and converts between interface
 * and scene positions. Setters only mark the camera dirty; the next matrix getter calls Update,
 * which rebuilds both matrices and clears the mark. The position conversions use only a width and
 * height, never the matrices.
 */
#include "qvrgame/Camera.h"

#include <cmath>

#include "qvrcore/RenderSystem.h"
#include "qvrgame/GameCore.h"

namespace qvrgame {
namespace {

using V = qvrmath::Vec3<float>;

float Dot(const V& a, const V& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

long CCamera::Update(float dt) {
  (void)dt;
  // Direct3D's LookAtLH.
  V z = mDirection;
  z.Normalize();
  if (z.IsZero()) z = {0, -1, 0};
  V x = qvrmath::Vec3Cross(mUp, z);
  x.Normalize();
  if (x.IsZero()) x = {1, 0, 0};  // up along the view: keep X to the right
  const V y = qvrmath::Vec3Cross(z, x);
  // Translation sits in the last row. With the default vectors it is (0, 0, 1010), so a point at Y
  // 0 has view depth 1010 and one at Y 10 has 1000.
  mView = qvrmath::Mat4<float>(x.x, y.x, z.x, 0,  //
                               x.y, y.y, z.y, 0,  //
                               x.z, y.z, z.z, 0,  //
                               -Dot(x, mPosition), -Dot(y, mPosition), -Dot(z, mPosition), 1);
  const float depth = mFar - mNear;
  const float q = depth != 0.0f ? mFar / depth : 1.0f;
  mProjection = qvrmath::Mat4<float>();
  if (mType == 1) {
    // OrthoLH over the given size, widened by the wide factors.
    const float w = mOrthoW * mWideX, h = mOrthoH * mWideY;
    mProjection(0, 0) = w != 0.0f ? 2.0f / w : 1.0f;
    mProjection(1, 1) = h != 0.0f ? 2.0f / h : 1.0f;
    mProjection(2, 2) = depth != 0.0f ? 1.0f / depth : 1.0f;
    // Depth runs from 0 at the near plane to 1 at the far plane.
    mProjection(3, 2) = depth != 0.0f ? -mNear / depth : 0.0f;
    mProjection(3, 3) = 1.0f;
  } else {
    // PerspectiveFovLH with separate horizontal and vertical fields of view.
    const float tx = std::tan(0.5f * mFovX * mWideX), ty = std::tan(0.5f * mFovY * mWideY);
    mProjection(0, 0) = tx != 0.0f ? 1.0f / tx : 1.0f;
    mProjection(1, 1) = ty != 0.0f ? 1.0f / ty : 1.0f;
    mProjection(2, 2) = q;
    // Copies view depth into w, so the perspective divide shrinks distant points.
    mProjection(2, 3) = 1.0f;
    mProjection(3, 2) = -mNear * q;
  }
  mDirty = false;
  return 0;
}

const qvrmath::Mat4<float>& CCamera::GetViewMatrix() {
  if (mDirty) Update(0);
  return mView;
}

const qvrmath::Mat4<float>& CCamera::GetProjectionMatrix(int flag) {
  (void)flag;
  if (mDirty) Update(0);
  return mProjection;
}

qvrmath::Vec3<float> CCamera::OrthoScreenToWorld(float width, float height, qvrmath::Vec3<float>& position,
                                                 int flag) {
  (void)flag;
  // In 1280 x 960, (0, 0) becomes (-640, 0, 480) and (640, 480) becomes the origin.
  position = {position.x - 0.5f * width, 0.0f, 0.5f * height - position.y};
  return position;
}

qvrmath::Vec3<float> CCamera::OrthoScreenToWorld(qvrmath::Vec3<float>& position, int flag) {
  // Used when there is no core or render system to ask.
  float w = 1280.0f, h = 960.0f;
  if (mGameCore && mGameCore->GetRender()) {
    w = mGameCore->GetRender()->Get2DWidth();
    h = mGameCore->GetRender()->Get2DHeight();
  }
  return OrthoScreenToWorld(w, h, position, flag);
}

qvrmath::Vec3<float> CCamera::OrthoWorldToScreen(float width, float height, const qvrmath::Vec3<float>& world) {
  // The scene point's Y is dropped, so converting back always gives Y 0.
  return {world.x + 0.5f * width, 0.5f * height - world.z, 0.0f};
}

}  // namespace qvrgame

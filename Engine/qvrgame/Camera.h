#pragma once
// The camera: a perspective (type 0) or orthographic (type 1) view of the scene, with
// Direct3D's left-handed matrices. The scene's own space is orthographic: X right, Z up
// on the screen, Y the depth (greater Y nearer), one interface unit a unit, origin at the
// screen's centre; OrthoScreenToWorld turns an interface position into it.
#include "qvrmath/Mat4.h"
#include "qvrmath/Vec3.h"

namespace qvrgame {

class CGameCore;

class CCamera {
 public:
  explicit CCamera(CGameCore* core = nullptr) : mGameCore(core) {}

  void SetProjectionType(int type) { mType = type, mDirty = true; }
  int GetProjectionType() const { return mType; }
  void SetFov(float fovX, float fovY) { mFovX = fovX, mFovY = fovY, mDirty = true; }
  void SetWideKoef(float x, float y) { mWideX = x, mWideY = y, mDirty = true; }
  void SetNearPlane(float z) { mNear = z, mDirty = true; }
  void SetFarPlane(float z) { mFar = z, mDirty = true; }
  // The size the orthographic projection shows (type 1).
  void SetOrthoSize(float width, float height) { mOrthoW = width, mOrthoH = height, mDirty = true; }
  void SetPosition(const qvrmath::Vec3<float>& p) { mPosition = p, mDirty = true; }
  void SetDirection(const qvrmath::Vec3<float>& d) { mDirection = d, mDirty = true; }
  void SetUp(const qvrmath::Vec3<float>& u) { mUp = u, mDirty = true; }
  qvrmath::Vec3<float> GetPosition() const { return mPosition; }
  qvrmath::Vec3<float> GetDirection() const { return mDirection; }
  qvrmath::Vec3<float> GetUp() const { return mUp; }

  // Rebuilds the matrices; dt is accepted for cameras that move.
  long Update(float dt);
  const qvrmath::Mat4<float>& GetViewMatrix();
  // The projection; the flag is accepted as the game passes it.
  const qvrmath::Mat4<float>& GetProjectionMatrix(int flag = 1);

  // An interface position (x right, y down, from the top-left corner of a width x height
  // interface) becomes the scene point under it: X = x - width / 2, Z = height / 2 - y,
  // Y 0. The position is changed in place and returned.
  qvrmath::Vec3<float> OrthoScreenToWorld(float width, float height, qvrmath::Vec3<float>& position, int flag);
  // The same with the render system's 2D size.
  qvrmath::Vec3<float> OrthoScreenToWorld(qvrmath::Vec3<float>& position, int flag);
  // The inverse: a scene point to its interface position.
  static qvrmath::Vec3<float> OrthoWorldToScreen(float width, float height, const qvrmath::Vec3<float>& world);

 private:
  CGameCore* mGameCore;
  int mType = 0;
  float mFovX = 1.0f, mFovY = 0.8f, mWideX = 1.0f, mWideY = 1.0f, mNear = 0.1f, mFar = 1110.0f;
  float mOrthoW = 1280.0f, mOrthoH = 960.0f;
  qvrmath::Vec3<float> mPosition{0, 1010, 0}, mDirection{0, -1, 0}, mUp{0, 0, 1};
  qvrmath::Mat4<float> mView = qvrmath::Mat4Identity<float>(), mProjection = qvrmath::Mat4Identity<float>();
  bool mDirty = true;
};

}  // namespace qvrgame

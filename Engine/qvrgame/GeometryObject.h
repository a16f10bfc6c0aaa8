#pragma once
// A scene object with a place: position, direction, scale, and the matrices it is drawn
// with. The combined matrix (mTempMatrix) is
//   scale * rotation about Y * location * translation(position) * world
// where location is the model's stored transform without its translation (which becomes
// the position when the model is placed, LoadTransformForMesh) and world the parent's
// matrix (a scene's zoom, a form's place).
#include <cstring>

#include "qvrgame/BaseObject.h"
#include "qvrmath/Mat4.h"
#include "qvrmath/Vec3.h"

namespace qvrcore {
class CRenderSystem;
}

namespace qvrgame {

class CBaseGeometryObject : public CBaseObject {
 public:
  explicit CBaseGeometryObject(CGameCore* core);
  using CBaseObject::Load;

  long Release(int flags) override;

  void SetPosition3D(const qvrmath::Vec3<float>& p) { mPosition = p; Moved(); }
  qvrmath::Vec3<float> GetPosition3D() const { return mPosition; }
  void SetPositionX3D(float v) { mPosition.x = v; Moved(); }
  void SetPositionY3D(float v) { mPosition.y = v; Moved(); }
  void SetPositionZ3D(float v) { mPosition.z = v; Moved(); }
  void AddPositionX3D(float d) { mPosition.x += d; Moved(); }
  void AddPositionY3D(float d) { mPosition.y += d; Moved(); }
  void AddPositionZ3D(float d) { mPosition.z += d; Moved(); }
  // The direction the object's up axis (Z) turns to, in the X-Z plane.
  void SetDirection3D(const qvrmath::Vec3<float>& d);
  qvrmath::Vec3<float> GetDirection3D() const { return mDirection; }
  // The object's depth axis as an animation poses it; kept for the callers that read it
  // (the combined matrix turns the object about Y only, from its direction).
  void SetUp3D(const qvrmath::Vec3<float>& u) { mUp = u; }
  qvrmath::Vec3<float> GetUp3D() const { return mUp; }
  void RotateAxisY(float angle) { mAngleY += angle; Moved(); }
  void SetAngleY(float angle) { mAngleY = angle; Moved(); }
  float GetAngleY() const { return mAngleY; }
  void SetScale(float x, float y, float z) { mScale = {x, y, z}; Moved(); }
  void SetScaleX(float v) { mScale.x = v; Moved(); }
  void SetScaleY(float v) { mScale.y = v; Moved(); }
  void SetScaleZ(float v) { mScale.z = v; Moved(); }
  qvrmath::Vec3<float> GetScale() const { return mScale; }

  // The same matrix again leaves the draw as it was (a scene sets its zoom on every entry).
  void SetWorldMatrix3D(const qvrmath::Mat4<float>& m) {
    if (std::memcmp(mWorld.m, m.m, sizeof mWorld.m) != 0) mDrawRevision.Bump();
    mWorld = m;
    mDirty = true;
  }
  const qvrmath::Mat4<float>& GetWorldMatrix3D() const { return mWorld; }
  void SetLocationMatrix3D(const qvrmath::Mat4<float>& m);
  const qvrmath::Mat4<float>& GetLocationMatrix3D() const { return mLocation; }
  // Recomputes mTempMatrix from the parts above. Effects that place children override it:
  // the base first, then each child's parent transform.
  virtual void UpdateTempMatrix();
  const qvrmath::Mat4<float>& GetTempMatrix();

  virtual void SetRender2D(int on) {
    mRender2D = on != 0;
    mDrawRevision.Bump();
  }
  int GetRender2D() const { return mRender2D ? 1 : 0; }

 protected:
  // The place changed: the combined matrix is made again when next asked for.
  void Moved() {
    mDirty = true;
    mDrawRevision.Bump();
  }
  // The core's render system, taken at construction; null without a core (classes that
  // construct with none set it from the core they keep) and then nothing loads or draws.
  qvrcore::CRenderSystem* mRenderSystem = nullptr;
  qvrmath::Vec3<float> mPosition;
  qvrmath::Vec3<float> mDirection{0, 0, 1};
  qvrmath::Vec3<float> mUp{0, 1, 0};
  qvrmath::Vec3<float> mScale{1, 1, 1};
  float mAngleY = 0;
  qvrmath::Mat4<float> mWorld, mLocation, mTempMatrix;
  bool mRender2D = false;
  bool mDirty = true;
};

}  // namespace qvrgame

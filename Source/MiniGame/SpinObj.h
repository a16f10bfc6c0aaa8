#pragma once
// A scene model that turns about the vertical axis while the player drags it with the left
// button: its direction follows the direction from the model to the pointer, and the
// pointer is held on the circle on which the drag began. It glows while hovered. Only one
// spin object is hovered and only one dragged at a time: scenes clear the shared flags when
// they start (ResetGrab) and the hover flag once a frame before they update their spin
// objects (ResetHover). The model and pick mesh belong to the scene.
#include "qvrmath/Vec3.h"

namespace qvrgame {
class CGameCore;
class CMouseCursor;
class CBaseGeometryObject;
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qvrgame

class CSpinObj {
 public:
  explicit CSpinObj(qvrgame::CGameCore* core);
  virtual ~CSpinObj();

  virtual void SetGameCore(qvrgame::CGameCore* core) { mGameCore = core; }
  virtual void Reset();
  // The pointer point is taken 50 units lower (Z) than the pointer.
  virtual void SetZOffset(int on) { mZOffset = on; }
  // Writes the direction (cos a, 0, sin a); the pick mesh's too when it turns along.
  virtual void SetAngle(float a);
  // The model's direction angle, atan2(z, x); 0 without a model.
  virtual float GetAngle();
  virtual void SetModel(qvrgame::CStaticObject3D* model) { mModel = model; }
  virtual void SetPickObject(qvrgame::CTriangleObject3D* mesh) { mPickMesh = mesh; }
  virtual void SetRotatePick(int on) { mRotatePick = on; }
  virtual int GetRotatePick() { return mRotatePick; }
  // Stored only: the turn is about the model's own position.
  virtual void SetPivot(float x, float y, float z) { mPivot = {x, y, z}; }
  virtual void Update(float dt, qvrgame::CMouseCursor* cursor);
  virtual void Render();

  static void ResetGrab() { gSpinObjGrabbed = gSpinObjHovered = 0; }
  static void ResetHover() { gSpinObjHovered = 0; }

  int IsHovered() const { return mHovered; }
  float GetGlow() const { return mGlow; }
  float GetCurrentAngle() const { return mCurrentAngle; }
  float GetLastTurn() const { return mLastTurn; }

  static inline int gSpinObjGrabbed = 0;
  static inline int gSpinObjHovered = 0;

 protected:
  // Writes the direction of angle a into the model (and the turning pick mesh).
  void WriteDirection(float a);
  bool LeftButton(int state) const;
  // The model's position and the pointer's point, both at height 0 (the pointer lowered
  // by the Z offset).
  void DragPoints(qvrgame::CMouseCursor* cursor, qvrmath::Vec3<float>& model, qvrmath::Vec3<float>& point) const;

  qvrgame::CGameCore* mGameCore = nullptr;
  qvrgame::CStaticObject3D* mModel = nullptr;       // not owned
  qvrgame::CTriangleObject3D* mPickMesh = nullptr;  // not owned
  int mGrabbed = 0;
  int mHovered = 0;
  int mZOffset = 0;
  int mRotatePick = 0;
  float mGrabRadius = 0.0f;
  float mGlow = 0.0f;
  qvrmath::Vec3<float> mPivot{};
  float mLastAngle = 0.0f;
  float mCurrentAngle = 0.0f;
  float mLastTurn = 0.0f;
};

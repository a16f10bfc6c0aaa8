#pragma once
// A flock of leaves drifting across the screen (animation file Type "LISTOPAD"): each leaf
// enters from the edge its motion comes from, crosses in a straight line while it swings
// like a pendulum and turns, and starts again at an edge once across. Up to ten leaf models;
// each leaf draws one of them, chosen at random, moved, turned and scaled for it.
#include <memory>

#include "Objects/EffectObject.h"
#include "qvrmath/Mat4.h"
#include "qvrmath/Vec3.h"

namespace qvrgame {
class CStaticObject3D;
}

class CROListopad : public CEffectObject {
 public:
  EFFECT_OBJECT_CONTRACT(CROListopad);

  static constexpr int kMaxModels = 10;
  // More leaves than a screen can show; a larger "Num" is logged and cut to it.
  static constexpr int kMaxLeaves = 2000;

  struct SLeaf {
    qvrgame::CStaticObject3D* mModel = nullptr;  // one of the effect's models
    int mModelIndex = 0;                         // its place in the effect's list
    qvrmath::Vec3<float> mStart, mVelocity, mPosition;
    float mRadius = 0, mSwing = 0, mTurn = 0, mRate = 0;
    float mTime = 0, mAngle = 0, mLifetime = 0, mScale = 0;
  };


  void UpdateTempMatrix() override;

  // A leaf's orientation: the turn about Y by its angle; with a tilt factor (Rot3D), a tilt
  // about X by that factor times the angle.
  static qvrmath::Mat4<float> Orientation(float angle, float rot3D);
  // The matrix a leaf's model makes of its place (CBaseGeometryObject::UpdateTempMatrix:
  // scale, Orientation(angle, rot3D) as its location, the position, its parent's world), bit
  // for bit, made from the products that are not zero by construction; a null parent is the
  // identity. False, with the model's own to use, for a value that is not finite. A model
  // turned about Y is the caller's to leave to its own matrix.
  static bool LeafMatrix(float angle, float rot3D, float scale, const qvrmath::Vec3<float>& position,
                         const qvrmath::Mat4<float>* parent, qvrmath::Mat4<float>& out);

  int GetModelCount() const { return mModelCount; }
  int GetLeafCount() const { return mModelCount > 0 ? mNum : 0; }
  const SLeaf& GetLeaf(int i) const { return mLeaves[i]; }
  qvrmath::Vec3<float> GetVelocityA() const { return mVelocityA; }
  qvrmath::Vec3<float> GetVelocityB() const { return mVelocityB; }

 protected:
  long BeginLoad() override;

 private:
  void ResetLeaf(SLeaf& leaf, bool randomTime);
  // The leaf's model given the leaf's place, as its own matrix would make it.
  void PlaceModel(const SLeaf& leaf, const qvrmath::Vec3<float>& offset) const;

  int mModelCount = 0;
  float mScaleBase = 0.7f, mAddScale = 0.3f;
  float mMargin = 50.0f;
  float mR = 100.0f, mAddR = 10.0f;
  float mRazmah = 0.9f;
  float mRot3D = 0;
  qvrmath::Vec3<float> mVelocityA, mVelocityB;
  int mNum = 100;
  std::unique_ptr<qvrgame::CStaticObject3D> mModels[kMaxModels];
  std::unique_ptr<SLeaf[]> mLeaves;
  float mObjectAlpha = 1.0f;
  float mLeafAlpha = 1.0f;
};

#pragma once
// A figure (frame models, or one model with cycling textures) or another scene object
// carried along a path of points at a steady pace, turned and scaled on its way, resting
// between runs (animation file Type "MOVE_SPLINE").
#include <memory>
#include <string>
#include <vector>

#include "qvrcore/Texture.h"
#include "Objects/EffectObject.h"
#include "Levels/AnimFactory.h"

namespace qvrgame {
class CPointObject3D;
class CStaticObject3D;
}  // namespace qvrgame

class CROMoveSpline : public CEffectObject, public IModelNameLister {
 public:
  static constexpr int kMaxFrames = 40;
  enum EState { kStopped = 0, kRunOnce = 1, kRunning = 2 };

  EFFECT_OBJECT_CONTRACT(CROMoveSpline);

  // 0, or 1 when the path did not load (the mover then stays where it is).
  void LoadTransformForMesh() override;
  // Mode 1, or any mode without Infinity, stops the mover where it is.
  void Stop(int mode) override;
  void UpdateTempMatrix() override;
  void GetModelNames(std::vector<std::wstring>& names) override;

  // Mode 2 runs on from where the figure is; any other mode starts again at the first
  // point. Either way it runs to the next end of the path or rest, and stops there.
  void Start(int mode);
  // Carries this scene object instead of its own figure (null: its own again).
  void SetTargetObject(qvrgame::CBaseGeometryObject* object);
  // Back at the first point, heading for the second, no rest pending.
  void Restart();

  int GetState() const { return mState; }
  int GetDirection() const { return mDirection; }
  int GetPointIndex() const { return mPointIndex; }
  float GetProgress() const { return mProgress; }
  const qvrmath::Vec3<float>& GetPosition() const { return mPos; }
  const qvrmath::Vec3<float>& GetHeading() const { return mHeading; }
  // The up vector given to the figure: (0, UpKoef, 0), negated while running backwards.
  const qvrmath::Vec3<float>& GetUp() const { return mUp; }
  float GetScaleNow() const { return mScaleNow; }
  bool IsResting() const { return !mLoop && mRestClock < mRest; }
  int GetFrameIndex() const { return mFrameIndex; }
  int GetFrameCount() const { return mFrameCount; }
  qvrgame::CStaticObject3D* GetFrame(int i) const { return i >= 0 && i < kMaxFrames ? mFrames[i].get() : nullptr; }
  qvrgame::CBaseGeometryObject* GetTargetObject() const { return mTarget; }
  bool HasPath() const { return mPath != nullptr; }
  const qvrcore::CTexture& GetFrameTexture(int i) const { return mTextures[i]; }

 private:
  size_t PointCount() const;
  qvrmath::Vec3<float> Point(int i) const;
  qvrmath::Vec3<float> NextPoint() const;
  void PickDirection();
  void DrawRest();
  void Place();
  // The figure's scale at that height of the path.
  float ScaleAt(float y) const;
  // Scale, place, heading and up onto the current frame and the carried object.
  void PoseFigure(bool scale);
  void DrawFrame(qvrgame::CStaticObject3D* frame);
  void DrawTarget();
  qvrgame::CStaticObject3D* CurrentFrame() const;

  std::unique_ptr<qvrgame::CPointObject3D> mPath;
  std::unique_ptr<qvrgame::CStaticObject3D> mFrames[kMaxFrames];
  qvrgame::CBaseGeometryObject* mTarget = nullptr;
  int mFrameCount = 1;
  float mTimeAnim = 1.0f;
  float mTimeMove = 0.2f;
  int mLoop = 0;
  int mRand = 1;
  float mMaxScale = 1.0f, mMinScale = 1.0f;
  float mTimeStop1 = 1.0f, mTimeStop2 = 1.0f;
  int mSmoothDir = 0;
  int mUpKoef = 1;
  std::wstring mModelFile, mModelName;
  std::wstring mPathFile, mPathName;
  float mFramePhase = 0;
  float mFrameRate = 1.0f;
  int mFrameIndex = 0;
  float mProgress = 0;
  int mPointIndex = 0;
  float mPace = 1.0f;
  int mDirection = 1;
  qvrmath::Vec3<float> mPos;
  qvrmath::Vec3<float> mPrevHeading{0, 0, 1}, mHeading{0, 0, 1};
  float mPrevLength = -1.0f, mLength = -1.0f;
  float mRest = 0, mRestClock = 0;
  float mTopY = 0, mBottomY = 0;
  int mSettingId = -1;
  int mEndless = 1;
  qvrcore::CTexture mTextures[kMaxFrames];
  int mTextureMode = 0;
  int mZEnable = 0;
  int mState = kRunning;
  float mFigureAlpha = 1.0f;
  qvrmath::Vec3<float> mUp{0, 1, 0};
  float mScaleNow = 1.0f;
};

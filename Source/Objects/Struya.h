#pragma once
// A stream or jet (animation file Type "STRUYA"): one mesh whose texture flows along it in
// layers. It grows in length, widens, runs steadily, and at its end thins out and fades.
// Scenes switch it with SetState and ask IsStopped; the scene's start stops it.
#include <vector>

#include "Objects/EffectObject.h"
#include "qvrmath/Mat4.h"

class CStruya : public CMeshEffect {
 public:
  MESH_EFFECT_CONTRACT(CStruya);

  enum EState { kOff = -1, kGrowing = 0, kWidening = 1, kSteady = 2, kEnding = 3 };
  // More flowing layers than a stream needs; further "Struya" children are logged and left out.
  static constexpr int kMaxLayers = 16;

  struct SLayer {
    float mOffsetV = 0;
    float mSpeed = 0;
    qvrmath::Mat4<float> mTexture;
  };


  virtual void SetState(int hold, int state, int force);
  virtual bool IsStopped() const { return mState == kOff; }

  void LoadTransformForMesh() override;
  // The steady run no longer holds; keep 0 puts the stream off at once.
  void Stop(int keep) override;
  void UpdateTempMatrix() override;

  int GetState() const { return mState; }
  int GetHold() const { return mHold; }
  float GetLength() const { return mLength; }
  float GetWidth() const { return mWidth; }
  float GetFade() const { return mFade; }
  float GetSteadyClock() const { return mSteadyClock; }
  const std::vector<SLayer>& GetLayers() const { return mLayers; }
  const qvrmath::Mat4<float>& GetCurrentMatrix() const { return mCurrent; }

 private:
  void Apply();
  void Off();
  // The mesh's transform with its X axis scaled by the width and its Z axis by the length,
  // placed by the object.
  qvrmath::Mat4<float> ScaledMatrix() const;

  float mSteadyClock = 0;
  float mTimeBegin = 0, mTimeEnd = 0, mTimeScale = 0, mTime = 0;
  qvrcore::SD3DMaterial mMaterial;
  int mSetting = -1;
  float mLength = 1.0f;
  float mWidth = 1.0f;
  int mState = kOff;
  int mHold = 0;
  float mFade = 0;
  qvrmath::Mat4<float> mCurrent, mBase;
  std::vector<SLayer> mLayers;
  float mStreamAlpha = 1.0f;
};

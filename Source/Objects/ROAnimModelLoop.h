#pragma once
// A row of numbered frame models played as a loop, one frame drawn at a time, with an
// optional pause after each cycle (animation file Type "ANIM_MODEL_LOOP", and the diary's
// glints).
#include <memory>
#include <string>
#include <vector>

#include "Objects/EffectObject.h"
#include "Levels/AnimFactory.h"

namespace qvrgame {
class CStaticObject3D;
}

class CROAnimModelLoop : public CEffectObject, public IModelNameLister {
 public:
  static constexpr int kMaxFrames = 60;
  enum EState { kPaused = 0, kPlaying = 1, kStopped = 2 };

  EFFECT_OBJECT_CONTRACT(CROAnimModelLoop);

  void LoadTransformForMesh() override;
  // Mode 1, or any mode on a loop that is not endless, stops it; the cycle starts over.
  void Stop(int mode) override;
  void Pause() override;
  void UpdateTempMatrix() override;
  void GetModelNames(std::vector<std::wstring>& names) override;

  // Plays on from the current phase, backwards when backward is non-zero.
  void Play(int backward);

  int GetState() const { return mState; }
  int GetDirection() const { return mDirection; }
  float GetPhase() const { return mPhase; }
  float GetPauseLength() const { return mPause; }
  int GetFrameCount() const { return mFrameCount; }
  // The frame model of slot i (null when it failed to load or is out of range).
  qvrgame::CStaticObject3D* GetFrame(int i) const { return i >= 0 && i < kMaxFrames ? mFrames[i].get() : nullptr; }
  // The slot Render draws at the current phase; -1 while nothing is drawn.
  int CurrentFrameIndex() const;

 private:
  void DrawPause();

  std::unique_ptr<qvrgame::CStaticObject3D> mFrames[kMaxFrames];
  float mPause = 0;
  float mPauseMin = 0, mPauseMax = 0;
  int mFrameCount = 0;
  int mRenderPaused = 0;
  float mSpeed = 1.0f;
  float mPhase = 0;
  float mOverlayAlpha = 1.0f;
  int mState = kPlaying;
  int mDirection = 1;
  int mEndless = 1;
  int mOverlay = 0;
};

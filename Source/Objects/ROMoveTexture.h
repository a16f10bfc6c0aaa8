#pragma once
// One model with its texture sliding across it at a constant speed, wrapping (animation
// file Type "MOVE_TEXTURE"): running water, drifting mist.
#include <memory>

#include "Objects/EffectObject.h"

// The model is drawn relative to the effect, which sits where the model file places it.
class CROMoveTexture : public CModelEffect {
 public:
  enum EState { kPaused = 0, kPlaying = 1, kStopped = 2 };

  MODEL_EFFECT_CONTRACT(CROMoveTexture);

  long Render() override;
  void SetAlpha(float alpha) override;
  // Mode 1, or any mode without Infinity, stops the scrolling where it is.
  void Stop(int mode) override;
  void Pause() override;

  // Offsets back to 0 and scrolling on, the other way when backward is non-zero.
  void Play(int backward);

  int GetState() const { return mState; }
  int GetDirection() const { return mDirection; }
  float GetOffsetU() const { return mOffsetU; }
  float GetOffsetV() const { return mOffsetV; }

 private:
  float mSpeedU = 0, mSpeedV = 0;
  float mStartU = 0, mStartV = 0;
  float mOffsetU = 0, mOffsetV = 0;
  float mModelAlpha = 1.0f;
  int mEndless = 1;
  int mOverlayPasses = 0;
  int mState = kPlaying;
  int mDirection = 1;
};

#pragma once
// One model whose first sub-mesh cycles through numbered textures (animation file Type
// "ANIM_TEXTURE_LOOP").
#include <memory>
#include <string>

#include "qvrcore/Texture.h"
#include "Objects/EffectObject.h"

// The model keeps the place its file gives it; its frame textures come and go with bit 2 of
// the load flags.
class CROAnimTextureLoop : public CModelEffect {
 public:
  static constexpr int kMaxFrames = 32;
  enum EState { kPaused = 0, kPlaying = 1, kStopped = 2 };

  MODEL_EFFECT_CONTRACT(CROAnimTextureLoop);

  int Load(unsigned long flags) override;
  int UnLoad(unsigned long flags) override;
  long Release(int flags) override;
  void SetAlpha(float alpha) override;
  // Mode 1, or any mode on a loop that is not endless, stops it; the cycle starts over.
  void Stop(int mode) override;
  void Pause() override;

  int GetState() const { return mState; }
  float GetPhase() const { return mPhase; }
  int GetFrameCount() const { return mFrameCount; }
  const qvrcore::CTexture& GetFrameTexture(int i) const { return mTextures[i]; }
  // The texture Update sets at the current phase; -1 without frames.
  int CurrentFrameIndex() const;

 private:
  qvrcore::CTexture mTextures[kMaxFrames];
  float mSpeed = 1.0f;
  float mPhase = 0;
  int mFrameCount = 0;
  uint32_t mColour = 0xFFFFFFFFu;
  int mDirection = 1;
  int mState = kPlaying;
  int mEndless = 1;
  std::wstring mNamePrefix, mNameSuffix;
};

#pragma once
// One model, a beam of light, whose opacity wanders: it drifts linearly to a new random
// opacity over a random time, again and again; a second, independent value drives an
// overlay pass of the same model, so the beam can glow (animation file Type "LUCHI").
#include "Objects/EffectObject.h"

// The model keeps the place its file gives it.
class CROLuchi : public CModelEffect {
 public:
  MODEL_EFFECT_CONTRACT(CROLuchi);

  long Render() override;
  void SetAlpha(float alpha) override;

  // The overlay's drift time when neither "Time1" nor "Time1Overlay" (or "Time2" nor
  // "Time2Overlay") gives it.
  static constexpr float kDefaultOverlayTime1 = 1.0f;
  static constexpr float kDefaultOverlayTime2 = 2.0f;

  // A value drifting from where it is to a random target over a random time, endlessly;
  // it starts at 0.
  struct SDrift {
    float mTime1 = 0, mTime2 = 0, mValue1 = 0, mValue2 = 0;
    float mFrom = 0, mTo = 0, mLength = 0, mElapsed = 0, mValue = 0;
    bool mStarted = false;
    void Advance(float dt);

   private:
    void Next();
  };

  float GetBeamAlpha() const { return mBeamAlpha; }
  float GetOverlayAlpha() const { return mOverlayAlpha; }
  const SDrift& GetAlphaTrack() const { return mAlphaTrack; }
  const SDrift& GetOverlayTrack() const { return mOverlayTrack; }

 private:
  float mTime1 = 1.0f, mTime2 = 2.0f;
  float mAlpha1 = 0.1f, mAlpha2 = 0.7f;
  float mBeamAlpha = 1.0f;
  float mTime1Overlay = kDefaultOverlayTime1, mTime2Overlay = kDefaultOverlayTime2;
  float mAlpha1Overlay = 0, mAlpha2Overlay = 0;
  float mOverlayAlpha = 0;
  float mObjectAlpha = 1.0f;
  int mOverlay = 0;
  SDrift mAlphaTrack, mOverlayTrack;
};

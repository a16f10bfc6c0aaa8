#pragma once
// Records of a scene's item effects and scripted commands: glints, highlights, alpha
// fades and the scene's "Run Pause" delays.
#include <string>

struct SBackGlint {
  int mEntry = -1;
  int mMode = 0;   // 0 or 1: timing only
  int mState = 0;  // 0 idle, 1 waiting to fire, 2 firing
  float mTimer = 0.0f;
  int mEmitter = -1;
};

struct SBackHighlight {
  int mState = 0;  // 0 hidden, 1 fading in, 2 lit, -1 fading out, -2 fading out to go
  float mPhase = 0.0f;
  float mPulsePhase = 0.0f;
  float mFade = 0.0f;
  float mPulse = 0.0f;
  int mKey = -1;    // the item's entry
  int mEntry = -1;  // the entry drawn (the selection object)
  int mHover = 0;
  float mSpare = 0.0f;
  int mPulseCount = 0;
  float mAlphaFactor = 1.0f;
  float mDirection = 1.0f;
};

struct SBackAlphaFade {
  int mEntry = -1;
  int mDirection = 0;  // 0 in, 1 out
  float mValue = 0.0f;
  float mElapsed = 0.0f;
  float mDuration = 1.0f;
  int mActive = 1;
};

struct SBackDelayedAction {
  std::wstring mAction;
  float mDelay = 0.0f;
};

// Object-type codes of action commands that the scene interpreter dispatches on.
enum : int {
  kTypeObjTri = 0, kTypeObj = 1, kTypeSimple = 2, kTypeComplex = 3, kTypeMiniGame = 4, kTypeDialog = 5,
  kTypeEnd = 7, kTypePredmet = 9, kTypePause = 10, kTypeCameraMove = 11, kTypeAction = 13, kTypeActionE = 14,
  kTypeBeg = 16, kTypePath = 17, kTypeParticle = 18, kTypeRolik = 21, kTypeSetType = 23, kTypeSetPredmet = 24,
  kTypeTopText = 25, kTypeSound = 27, kTypeGamePanel = 31, kTypePage = 34, kTypeMapLevel = 35, kTypeMusic = 36,
  kTypeKusok = 38, kTypeBackMainMenu = 45,
  // Effect objects and sounds.
  kTypeMoveTexture = 19, kTypeAnimModelLoop = 20, kTypeAnimation = 22, kTypeAmbientSound = 26, kTypeMusik = 28,
  kTypeVideoObj = 29, kTypeMaxAnim = 30, kTypeParticleEffect = 32, kTypeAnimationList = 33, kTypeMorf = 37,
  kTypeAmbientSoundGroup = 39, kTypeTruncateAlpha = 40, kTypeFrameAnim = 41, kTypeMoveSpline = 42,
  kTypeGlobalAmbientSound = 43,
};

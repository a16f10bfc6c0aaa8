#pragma once
// Records of a scene's item effects and scripted commands: glints, highlights, alpha
// fades and the scene's "Run Pause" delays.
#include <string>

#include "Logic/ActionInfo.h"  // the action vocabulary the scene dispatches on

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

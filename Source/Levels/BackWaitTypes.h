#pragma once
// Records of a scene's wait queue, camera zoom and sound lists.
#include <string>

#include "qvrmath/Vec3.h"

// A zoom command waiting under wait code 2.
struct SBackZoomRecord {
  std::wstring mKind;    // "start" or "end"
  std::wstring mAction;  // run when the wait ends
  std::wstring mObject;  // empty: zoom onto mPoint
  qvrmath::Vec3<float> mPoint;
  float mZoomScale = 2.0f;
  float mFrameScale = 2.0f;
  float mSpeed = 1.0f;
  int mFrameHidden = 0;  // 0 shows the zoom frame
};

// An item kept invisible while the camera is zoomed in.
struct SBackCameraItem {
  std::wstring mKind;  // "simple", "complex" or "object"
  std::wstring mCategory;
  std::wstring mName;
};

// A sound played now and then: name + "_01" .. "_NN" at a random interval.
struct SBackRandomAmbient {
  std::wstring mName;
  int mVariants = 0;
  float mMinInterval = 0.0f;
  float mMaxInterval = 0.0f;
  float mInterval = 0.0f;
  float mElapsed = 0.0f;
  float mVolume = 1.0f;
};

// The volume the scene asks for one of the episode's global ambient sounds.
struct SBackGlobalAmbient {
  std::wstring mName;
  float mValue = 0.0f;
};

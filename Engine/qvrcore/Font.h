#pragma once
// A font made by the render system from a registered font resource.
#include <cstdint>
#include <string>

namespace qvrcore {

class CFont {
 public:
  void SetRenderSetingIDs(int normal, int shadow, int effect) {
    mRenderId = normal, mShadowId = shadow, mEffectId = effect;
  }
  void SetScale(float x, float y) { mScaleX = x, mScaleY = y; }
  void SetInterval(int x, int y) { mIntervalX = x, mIntervalY = y; }
  void SetScaleRaster(int scale) { mScaleRaster = scale; }

  std::wstring mName;
  int mHeight = 0;
  int mBold = 0;
  int mDynamic = 0;
  int mResource = 0;
  uint32_t mMaxChar = 0;
  int mRenderId = -1, mShadowId = -1, mEffectId = -1;
  float mScaleX = 1.0f, mScaleY = 1.0f;
  int mIntervalX = 1, mIntervalY = 1;
  int mScaleRaster = 1;
  bool mCreated = false;
};

}  // namespace qvrcore

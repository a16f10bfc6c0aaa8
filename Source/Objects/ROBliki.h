#pragma once
// Glints flashing at random points of a point set (animation file Type "ROBLIKI"): at a
// steady rate a random point gets a square sprite that fades in and out over a fixed life,
// larger higher up the set when the file asks. Texture and size come from a scene model,
// which itself is not drawn; all glints share one vertex buffer drawn with one call.
#include <memory>
#include <vector>

#include "qvrcore/Texture.h"
#include "Objects/EffectObject.h"

namespace qvrcore {
class CMeshPoint;
class CVertexBuffer;
}  // namespace qvrcore

struct SBlikGlint {
  float x = 0, y = 0, z = 0;
  float age = 0;
};

// The model keeps the place its file gives it.
class CROBliki : public CModelEffect {
 public:
  // Most glints at once.
  static constexpr int kMaxCapacity = 8192;

  MODEL_EFFECT_CONTRACT(CROBliki);

  int Load(unsigned long flags) override;
  long Render() override;
  long Release(int flags) override;
  void SetAlpha(float alpha) override;

  int GetCount() const { return mCount; }
  int GetCapacity() const { return mCapacity; }
  float GetSpawnInterval() const { return mSpawnInterval; }
  float GetHalfSize() const { return mHalfSize; }
  const SBlikGlint& GetGlint(int i) const { return *mGlints[i]; }
  const qvrcore::CVertexBuffer* GetBuffer() const { return mBuffer; }
  const qvrcore::CTexture& GetTexture() const { return mTexture; }

 private:
  void FillBuffer();

  std::unique_ptr<qvrcore::CMeshPoint> mPointMesh;
  std::vector<SBlikGlint> mStore;
  std::vector<SBlikGlint*> mGlints;
  int mDeclaration = -1, mRenderSetting = -1;
  void* mLocked = nullptr;
  qvrcore::CVertexBuffer* mBuffer = nullptr;
  qvrcore::CTexture mTexture;
  int mCount = 0;
  int mCapacity = 10;
  float mLife = 0.3f;
  float mVisibleShare = 0.5f;
  float mSpawnInterval = 0;
  float mHalfSize = 0;
  float mGlintAlpha = 0.25f;
  float mMinScale = 1.0f, mMaxScale = 1.0f;
  float mTopY = 0, mBottomY = 0;
  float mSpawnClock = 0;
};

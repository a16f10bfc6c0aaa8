#pragma once
// Drifting clouds over a region of the scene (animation file Type "OBLAKA"): each cloud a
// random cluster of textured quads carried by the wind across an emitter box taken from a
// scene model; a cloud that leaves the box on the side it moves towards is dropped and new
// ones come at random intervals. All particles share one vertex buffer, drawn cloud by
// cloud with each cloud's own matrix.
#include <vector>

#include "qvrcore/RenderSystem.h"
#include "qvrcore/Texture.h"
#include "Objects/EffectObject.h"

namespace qvrcore {
class CVertexBuffer;
}

struct SCloudParticle {
  qvrmath::Vec3<float> offset, up, side;
  float scaleX = 1, scaleY = 1;
  float spin = 0;
  float alpha = 1;
  float u0 = 0;
};

struct SCloud {
  int spins = 0;
  std::vector<SCloudParticle> particles;
  qvrmath::Vec3<float> position, velocity;
  qvrmath::Mat4<float> world = qvrmath::Mat4Identity<float>();
  qvrmath::Mat4<float> local = qvrmath::Mat4Identity<float>();
  float bounds[6] = {1000, 1000, 1000, -1000, -1000, -1000};
};

struct SRange {
  float min = 0, max = 0;
  int random = 0;
  float Pick() const;
};

class COblaka : public CEffectObject {
 public:
  // Most clouds and most particles of a cloud: the buffer holds their product.
  static constexpr int kMaxClouds = 256;
  static constexpr int kMaxParticles = 256;

  EFFECT_OBJECT_CONTRACT(COblaka);


  float GetAlpha() override { return mAlpha; }
  void UpdateTempMatrix() override;

  virtual int UpdateCloud(SCloud& cloud, float dt, int firstVertex, bool rewrite);
  virtual int InitCloud(SCloud& cloud, int firstVertex);
  virtual void CreateClouds();

  const std::vector<SCloud>& GetClouds() const { return mClouds; }
  const qvrcore::CVertexBuffer* GetBuffer() const { return mBuffer; }
  float GetDelay() const { return mDelay; }

 private:
  long BeginLoad() override;
  bool LockBuffer();
  void UnlockBuffer();
  void WriteParticle(const SCloudParticle& p, qvrcore::SVertexXYZDiffuseTex1* v, bool full) const;
  qvrmath::Vec3<float> WindVelocity() const;
  void Reset();

  int mDeclaration = -1, mRenderSetting = -1;
  void* mLocked = nullptr;
  qvrcore::CVertexBuffer* mBuffer = nullptr;
  qvrmath::Vec3<float> mEmitter;
  qvrmath::Vec3<float> mWindDir;
  SRange mSila;
  std::vector<SCloud> mClouds;
  std::vector<std::vector<SCloudParticle>> mSpare;  // particle lists of clouds gone, for new ones
  qvrcore::CTexture mTexture;
  float mFrameCount = 0, mFrameWidth = 0;
  int mMaxClouds = 0, mMaxParticles = 0;
  float mCloudW = 0, mCloudH = 0;
  float mPartW = 0, mPartH = 0;
  float mBoxLeft = 0, mBoxTop = 0, mBoxRight = 0, mBoxBottom = 0, mBoxW = 0, mBoxH = 0;
  SRange mScaleX{1, 1, 0}, mScaleY{1, 1, 0}, mAlphaRange, mSpinRange;
  SRange mDelayRange;
  float mTimer = 0, mDelay = 0;
  float mBegRotate = 0;
  int mBeginCount = 0;
};

#pragma once
// A mesh whose texture steps through numbered picture files at a fixed interval, looping
// forever (animation file Type "ANIMTEXTURE3D"): "<BaseTexture>01<ExtTexture>" onwards.
#include <vector>

#include "qvrcore/Texture.h"
#include "Objects/EffectObject.h"

class CAnimTexture3D : public CMeshEffect {
 public:
  static constexpr int kMaxFrames = 99;

  MESH_EFFECT_CONTRACT(CAnimTexture3D);

  // The frame pictures come and go with bit 2 of the load flags, before the mesh.
  int Load(unsigned long flags) override;
  int UnLoad(unsigned long flags) override;

  int GetFrame() const { return mFrame; }
  int GetFrameCount() const { return mFrameCount; }
  float GetTime() const { return mTime; }
  float GetDeltaTime() const { return mDeltaTime; }
  const qvrcore::CTexture* GetFrameTexture(int i) const {
    return i >= 0 && i < static_cast<int>(mTextures.size()) ? &mTextures[static_cast<size_t>(i)] : nullptr;
  }
  qvrcore::CMesh* GetMesh() { return &mMesh; }

 private:
  std::vector<qvrcore::CTexture> mTextures;
  float mTime = 0;
  float mDeltaTime = 0;
  int mFrame = 0;
  int mFrameCount = 0;
};

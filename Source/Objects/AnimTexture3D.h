#pragma once
// A mesh whose texture steps through numbered picture files at a fixed interval, looping
// forever (animation file Type "ANIMTEXTURE3D"): "<BaseTexture>01<ExtTexture>" onwards.
#include <vector>

#include "qvrcore/Mesh.h"
#include "qvrcore/Texture.h"
#include "qvrgame/GeometryObject.h"

class CAnimTexture3D : public qvrgame::CBaseGeometryObject {
 public:
  static constexpr int kMaxFrames = 99;

  explicit CAnimTexture3D(qvrgame::CGameCore* core);
  ~CAnimTexture3D() override;
  using qvrgame::CBaseGeometryObject::Load;

  int Load(unsigned long flags) override;
  long Load(TiXmlElement* element, const wchar_t* modelFile, unsigned long flags, unsigned long flags2) override;
  long Render() override;
  long Update(float dt, qvrgame::CMouseCursor* cursor) override;
  long Release(int flags) override;
  int UnLoad(unsigned long flags) override;
  void SetAlpha(float alpha) override;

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
  qvrcore::CMesh mMesh;
};

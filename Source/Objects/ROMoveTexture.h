#pragma once
// One model with its texture sliding across it at a constant speed, wrapping (animation
// file Type "MOVE_TEXTURE"): running water, drifting mist.
#include "qvrgame/GeometryObject.h"

namespace qvrgame {
class CStaticObject3D;
}

class CROMoveTexture : public qvrgame::CBaseGeometryObject {
 public:
  enum EState { kPaused = 0, kPlaying = 1, kStopped = 2 };

  explicit CROMoveTexture(qvrgame::CGameCore* core);
  ~CROMoveTexture() override;
  using qvrgame::CBaseGeometryObject::Load;

  int Load(unsigned long flags) override;
  long Load(TiXmlElement* element, const wchar_t* modelFile, unsigned long flags, unsigned long flags2) override;
  long Render() override;
  long Update(float dt, qvrgame::CMouseCursor* cursor) override;
  long Release(int flags) override;
  int UnLoad(unsigned long flags) override;
  void LoadTransformForMesh() override;
  void SetAlpha(float alpha) override;
  // Mode 1, or any mode without Infinity, stops the scrolling where it is.
  void Stop(int mode) override;
  void Pause() override;
  void UpdateTempMatrix() override;

  // Offsets back to 0 and scrolling on, the other way when backward is non-zero.
  void Play(int backward);

  int GetState() const { return mState; }
  int GetDirection() const { return mDirection; }
  float GetOffsetU() const { return mOffsetU; }
  float GetOffsetV() const { return mOffsetV; }
  qvrgame::CStaticObject3D* GetModel() const { return mModel; }

 private:
  qvrgame::CStaticObject3D* mModel = nullptr;
  float mSpeedU = 0, mSpeedV = 0;
  float mStartU = 0, mStartV = 0;
  float mOffsetU = 0, mOffsetV = 0;
  float mModelAlpha = 1.0f;
  int mEndless = 1;
  int mOverlayPasses = 0;
  int mState = kPlaying;
  int mDirection = 1;
};

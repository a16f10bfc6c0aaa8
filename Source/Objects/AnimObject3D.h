#pragma once
// A scene model played as an engine model animation (animation file Type "ANIMATION3D"):
// one clip of a registered animation description, played once, looped or cross-faded as
// its Properties say, and started and stopped by the scene's scripts.
#include <memory>
#include <string>

#include "Objects/EffectObject.h"
#include "qvrgame/ModelAnimation3D.h"

class CAnimObject3D : public CEffectObject {
 public:
  EFFECT_OBJECT_CONTRACT(CAnimObject3D);

  void LoadTransformForMesh() override;
  float GetAlpha() override;
  // Mode 1 stops it; mode 0 stops only a clip that is not looped; other modes nothing.
  void Stop(int mode) override;
  void UpdateTempMatrix() override;
  void SetRender2D(int on) override;

  long RenderAsOverlay(float alpha);
  // As the Properties set it (Infinity, Blend).
  void Play();
  void PlayOnce();
  void PlayLoop();
  void PlayBlend();
  void PlayBlendLoop();
  void SetRenderSeting(const wchar_t* name, int id);
  // The animation's state; E_STATE_ANIMATION_STOP without one.
  qvrgame::E_STATE_ANIMATION IsState() const;

  qvrgame::CModelAnimation3D* GetAnimation() const { return mAnimation.get(); }
  int GetInfinity() const { return mInfinity; }
  int GetBlend() const { return mBlend; }
  const std::wstring& GetNameAnim() const { return mNameAnim; }

 private:
  long BeginLoad() override;
  int mInfinity = 1;
  int mBlend = 0;
  std::wstring mNameAnim;
  // The model's whole stored transform (the base's location matrix keeps it without
  // its translation), applied again by LoadTransformForMesh.
  qvrmath::Mat4<float> mLocation;
  std::unique_ptr<qvrgame::CModelAnimation3D> mAnimation;
};

#pragma once
// The scene's light, handed to the render system as light 0.
#include <string>

#include "qvrcore/RenderSystem.h"

namespace qvrgame {

class CGameCore;

class CGameLight {
 public:
  explicit CGameLight(CGameCore* core = nullptr) : mGameCore(core) {}
  void SetName(const wchar_t* name) { mName = name ? name : L""; }
  const std::wstring& GetName() const { return mName; }
  void SetType(int type) { mLight.Type = type; }
  void SetDiffuse(float r, float g, float b, float a) { mLight.Diffuse = {r, g, b, a}; }
  void SetAmbient(float r, float g, float b, float a) { mLight.Ambient = {r, g, b, a}; }
  void SetSpecular(float r, float g, float b, float a) { mLight.Specular = {r, g, b, a}; }
  void SetDirection(const qvrmath::Vec3<float>& d) { mLight.Direction = d; }
  void SetPosition(const qvrmath::Vec3<float>& p) { mLight.Position = p; }
  void SetRange(float range) { mLight.Range = range; }
  void SetAttenuation(float a0, float a1, float a2) {
    mLight.Attenuation0 = a0, mLight.Attenuation1 = a1, mLight.Attenuation2 = a2;
  }
  // Hands the light to the render system and switches it on or off; negative without one.
  long Enable(bool on);
  bool IsEnabled() const { return mEnabled; }
  const qvrcore::SLight& GetLight() const { return mLight; }

 private:
  CGameCore* mGameCore;
  std::wstring mName;
  qvrcore::SLight mLight;
  bool mEnabled = false;
};

}  // namespace qvrgame

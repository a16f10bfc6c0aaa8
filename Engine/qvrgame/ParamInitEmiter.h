#pragma once
// The parameters of one particle emitter, filled by a scene on the stack and handed to
// the particle system, which copies what it needs.
#include <cstdint>
#include <string>
#include <vector>

#include "qvrcore/Texture.h"
#include "qvrgame/GeometryRegion3D.h"
#include "qvrmath/Rect2.h"
#include "qvrmath/Vec3.h"

namespace qvrgame {

class CBaseParamInitEmiter {
 public:
  CBaseParamInitEmiter() = default;
  CBaseParamInitEmiter(const CBaseParamInitEmiter&) = default;
  CBaseParamInitEmiter& operator=(const CBaseParamInitEmiter&) = default;

  // Back to the constructor's values, except that the texture name, the region, the
  // texture and the area are kept and the type name is left empty.
  virtual void Reset() {
    mRenderSettingName.clear();
    for (std::wstring& text : mTexts) text.clear();
    mTypeName.clear();
    mParticleName.clear();
    mPoints.clear();
    mPoints2.clear();
    mParamA = -1;
    mParamB = 0;
    mPosition = qvrmath::Vec3<float>();
    for (int i = 0; i < 6; ++i) mFloatParams[i] = kDefaultFloatParams[i];
    for (int i = 0; i < 6; ++i) mIntParams[i] = kDefaultIntParams[i];
  }
  virtual void AddPoint(const qvrmath::Vec3<float>& point) { mPoints.push_back(point); }
  virtual void AddPoint2(const qvrmath::Vec3<float>& point) { mPoints2.push_back(point); }
  virtual void ClearPoints() { mPoints.clear(); }
  virtual void ClearPoints2() { mPoints2.clear(); }
  virtual ~CBaseParamInitEmiter() = default;

  static constexpr float kDefaultFloatParams[6] = {0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f};
  static constexpr int32_t kDefaultIntParams[6] = {0, -1, 0, 0, 1, 0};

  // Declaration order is the record's field order.
  std::vector<qvrmath::Vec3<float>> mPoints;   // first point list
  std::vector<qvrmath::Vec3<float>> mPoints2;  // second point list
  CGeometryRegion3D mRegion;                   // selection glow: the glowing object's region
  // The ten texts: [0] render setting, [1..8] unused by the game, [9] texture file.
  std::wstring mRenderSettingName;  // "MT_PARTICLE_GAME", "MT_PARTICLE_OVERLAY"
  std::wstring mTexts[8];
  std::wstring mTextureName;  // "A_ZonaBlesk.tga", "E_part_01.tga"
  int32_t mParamA = -1;
  qvrcore::CTexture mTexture;
  int32_t mParamB = 0;  // 8 for the selection glow
  std::wstring mTypeName = L"TBaseEmiter";
  std::wstring mParticleName;      // "part_find_sel", "pm_fv_part1"
  qvrmath::Vec3<float> mPosition;  // emitter position
  float mFloatParams[6] = {0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f};
  qvrmath::Rect2<float> mArea;  // emission rectangle
  // [0]: 1 for the found sparkle, 5 for the selection glow; [4]: 2 for the found sparkle.
  int32_t mIntParams[6] = {0, -1, 0, 0, 1, 0};
};

}  // namespace qvrgame

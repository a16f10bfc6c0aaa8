#pragma once
// A fire in three layers (animation file Type "FIRE_PART"): the procedural fire, a stream
// of rising animated sparks and a soft glow, the last two drawn as point sprites. Points are
// born at fixed intervals around the foot of the fire; their size, colour and frame are
// fixed functions of their age.
#include <string>

#include "Objects/EffectObject.h"
#include "Objects/Points.h"

class CFire;

class CFirePart : public CEffectObject {
 public:
  static constexpr int kSparkCapacity = 200;
  static constexpr int kGlowCapacity = 50;

  EFFECT_OBJECT_CONTRACT(CFirePart);


  void LoadTransformForMesh() override;
  void UpdateTempMatrix() override;

  // The five functions of a point's life fraction L.
  static float SparkSize(float L);
  static uint32_t SparkColour(float L);
  static int32_t SparkFrame(float L);
  static float GlowSize(float L);
  static uint32_t GlowColour(float L);
  // The emission clocks and the current scale that every fire of the program shares.
  static void ResetSharedClocks();
  static float SparkClock();
  static float GlowClock();

  CFire* GetFire() const { return mFire.get(); }
  PointsSystem* GetSparks() const { return mSparks.get(); }
  PointsSystem* GetGlow() const { return mGlow.get(); }
  qvrmath::Vec3<float> GetEmitter() const { return mEmitter; }
  float GetSparkDTime() const { return mSpark.dTime; }
  float GetGlowDTime() const { return mGlowEmission.dTime; }

 private:
  struct SEmission {
    float dx, dz, dvx, dvz, dTime;
  };
  // Points of one layer for the time on its clock; no more than the layer holds at once.
  void Emit(PointsSystem& points, float& clock, const SEmission& e, bool sparks);
  // A layer's record: its size and life, the force and drag, its picture.
  SPointsSystemParams LayerParams(int capacity, float life, int frames, const std::wstring& texture) const;
  // A new layer from the record; none when it cannot be made.
  static void ReadEmission(const TiXmlElement* element, SEmission& e, std::wstring& texture, float defaultDTime);

  std::unique_ptr<CFire> mFire;
  std::unique_ptr<PointsSystem> mGlow;
  std::unique_ptr<PointsSystem> mSparks;
  SPointsSystemParams mSparkParams;
  qvrmath::Vec3<float> mForce{0, 0, 20};
  float mKs = 0.01f;
  std::wstring mSparkTexture = L"FX_part_fire_x32_2.tga", mGlowTexture = L"spot_part.tga";
  SEmission mSpark{20, 10, 5, 20, 0.1f};
  SEmission mGlowEmission{12, 0, 20, 50, 0.15f};
  qvrmath::Vec3<float> mEmitter{0, 0, 0};
  float mScale = 1.0f;
};

#pragma once
// The candles of "Back_23MG16.xml": twelve candles and a burning candlestick. The player
// takes the candlestick (a click on it), touches the candles with its fire (a click with the
// fire near a candle) and must light them in one fixed order; a wrong candle lights, and half
// a second later a gust of wind blows every candle out. A right click sends the candlestick
// home. The skip lets the candlestick fly from candle to candle in the order by itself.
//
// Candle k (1-12): lit glow "A_B23MGOverNiza_%.2d", flame "S_EffectSvechka_%.2d" (a particle
// effect). The candlestick: pick mesh "TM_B23MGSvechPod", resting model "S_B23MGSvechPod" with
// its flame "S_EffectSvechka_13" and glow "A_B23MGOverNiza_13", carried model
// "S_B23PodsvechnikNaKursor" with its flame "O_OgonSvechi_01" and glow "A_B23MGOverNiza_14".
// The wind is "A_EffectVeter" (drawn as its entry). The scene draws the candles and the candlestick at the entry
// "S_EffectSvechka_13" and updates their flames itself.
#include <string>

#include "qvrmath/Vec3.h"
#include "Levels/BaseLevel.h"
#include "MiniGame/Memory.h"

namespace qvrgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qvrgame
namespace ParticleEngine {
class CParticleEffect;
}

class CLevel_23MG16 : public CBaseLevel {
 public:
  static constexpr int kCandles = 12;
  static constexpr float kReach = 50.0f;  // how near the fire must come to a candle's flame

  enum EState { kResting = 0, kCarried = 1, kFlying = 2, kArrived = 3 };

  struct SCandle {
    qvrgame::CStaticObject3D* mLitModel = nullptr;  // not owned
    ParticleEngine::CParticleEffect* mFire = nullptr;
    float mBlowDelay = 0.0f;
    float mBlowTimer = 0.0f;
    int mLit = 0;
  };
  struct SFlicker {
    float mMin = 0.4f, mMax = 0.9f, mTarget = 0.0f, mCurrent = 0.0f;
  };
  struct SCandlestick {
    int mState = kResting;
    qvrgame::CTriangleObject3D* mPickMesh = nullptr;
    qvrgame::CStaticObject3D* mRestingModel = nullptr;
    qvrgame::CStaticObject3D* mCarriedModel = nullptr;
    qvrgame::CStaticObject3D* mCarriedGlow = nullptr;
    ParticleEngine::CParticleEffect* mCarriedFire = nullptr;
    ParticleEngine::CParticleEffect* mRestingFire = nullptr;
    qvrgame::CStaticObject3D* mRestingGlow = nullptr;
    qvrmath::Vec3<float> mHome{};
    qvrmath::Vec3<float> mTarget{}, mStart{};
    float mProgress = 0.0f;
    float mBow = 1.2f;
    SFlicker mFlicker;
    float mSpeed = 3.0f;
    qvrmath::Vec3<float> mOffset{-60.0f, 0.0f, 90.0f};
  };

  explicit CLevel_23MG16(qvrgame::CGameCore* core = nullptr);
  ~CLevel_23MG16() override;

  int OnAction(const std::wstring& name, int mode) override;
  void UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;
  long UpdateWhileFadingIn(float dt) override;
  void RenderElement(int index) override;

  // The order the candles must be lit in (1-12).
  static const int kOrder[kCandles];

  // Read access for tests.
  int IsPlaying() const { return mPlaying; }
  int IsReplaying() const { return mReplaying; }
  int IsBlowing() const { return mBlowing; }
  float GetTimer() const { return mTimer; }
  float GetWindTimer() const { return mWindTimer; }
  const SCandle& Candle(int k) const { return mCandles[k - 1]; }
  const SCandlestick& Candlestick() const { return mStick; }
  const CMemory& Order() const { return mOrder; }
  // Where candle k's flame burns.
  qvrmath::Vec3<float> FlamePoint(int k) const;

 private:
  ParticleEngine::CParticleEffect* Effect(const std::wstring& name);
  void StartScene();
  void Light(int k, bool quiet);
  void Wind();
  void UpdateBlowOut(float dt);
  void Place(const qvrmath::Vec3<float>& p);
  void FlyTo(const qvrmath::Vec3<float>& t);
  void FlyHome() { FlyTo(mStick.mHome); }
  void UpdateCandlestick(float dt, qvrgame::CMouseCursor* cursor);
  void Finish();
  void PlayStep(float dt, qvrgame::CMouseCursor* cursor);
  void ReplayStep(float dt, qvrgame::CMouseCursor* cursor);

  SCandle mCandles[kCandles];
  SCandlestick mStick;
  CMemory mOrder;
  ParticleEngine::CParticleEffect* mWind = nullptr;
  int mPlaying = 0;
  int mReplaying = 0;
  int mBlowing = 0;
  float mTimer = 0.0f;
  float mReplayDelay = 0.0f;
  float mWindTimer = 0.0f;
};

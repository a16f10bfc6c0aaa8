#pragma once
// The flying pieces of "Back_56.xml", a scripted location whose only rules are ambient life:
// three glowing particle pieces fly along three lines ("Line01".."Line03" of
// "Data\ModelsCE\Level\Back_56.QVRP"), each from one end to the other, then rest 5 to 35 s
// and fly again, in a random direction at a random speed (15 to 20 of the line's segments a
// second). The pieces are drawn in place of the entry "A_EffectLetuchayaFishka". No win, no
// skip; everything else is the scene data's.
#include <memory>
#include <string>

#include "qvrmath/Vec3.h"
#include "Levels/BaseLevel.h"
#include "Objects/MultiPointsInterpolator.h"

namespace ParticleEngine {
class CParticleEffect;
}

class CLevel_56 : public CBaseLevel {
 public:
  static constexpr int kLines = 3;
  static constexpr float kRightBound = 640.0f;
  static constexpr float kLeftBound = -640.0f;
  static constexpr float kMinSpeed = 15.0f;
  static constexpr float kSpeedRange = 5.0f;
  static constexpr float kMinRest = 5.0f;
  static constexpr float kRestRange = 30.0f;

  struct SPiece {
    std::unique_ptr<ParticleEngine::CParticleEffect> mEffect;
    MultiPointsInterpolator mLine;
    float mRest = 0.0f;  // seconds until it may fly; at or below 0 it flies
    int mForward = 1;    // 1 towards the line's last point, 0 towards its first
  };

  explicit CLevel_56(qvrgame::CGameCore* core = nullptr);
  ~CLevel_56() override;

  using CBaseLevel::Load;
  int Load(unsigned long flags) override;
  int UnLoad(unsigned long flags) override;
  int OnAction(const std::wstring& name, int mode) override;
  void UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;
  void RenderElement(int index) override;

  // Read access for tests.
  const SPiece& Piece(int k) const { return mPieces[k]; }
  SPiece& Piece(int k) { return mPieces[k]; }

 private:
  void StartScene();
  void UpdatePiece(SPiece& piece, float dt);
  // The next flight of an arrived piece: direction, speed and rest drawn anew, the piece put
  // at the end it starts from, paused until its rest is over.
  void NewFlight(SPiece& piece);
  static bool Arrived(const SPiece& piece);

  SPiece mPieces[kLines];
  qvrmath::Vec3<float> mPosition{};  // the last piece's position, scratch
};

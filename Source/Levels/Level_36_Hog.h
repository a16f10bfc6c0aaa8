#pragma once
// The pile of objects on the water, "Back_36_Hog.xml": 62 loose objects ("S_Predmet_01".."62"
// with the pick zones "T_Predmet_01".."62"; 01 lies on top) float over 12 chips
// ("S_Fishka_01".."12", "T_Fishka_01".."12"). The player flicks the objects aside: a flicked
// object slides, slows down, carries up to seven neighbours along and, once it leaves the
// play window, rebounds from the boundary curve "P_H36spline" of "P_H36spline.QVRP". A chip
// that lies free is clicked and flies to the corner; all 12 collected, the scene records
// "B36_HOG" and, half a second later, runs "a_Back_36Hog_complete". "a_skip" sends every
// chip to the corner and completes the same way. Bubbles ("A_puziri_effect_01".."26") rise
// about every press, and a ripple ("Data\Particles\D3_H36_krugi") spreads where a press hits
// the water ("T_PuziriGranica"). The ripple and the flying chips are drawn at the entry
// "A_PuhLetaet_01".
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Levels/BaseLevel.h"
#include "MiniGame/FlickPieces.h"

namespace ParticleEngine {
class CParticleEffect;
}

class CLevel_36_Hog : public CBaseLevel {
 public:
  static constexpr int kObjects = 62;
  static constexpr int kChips = 12;
  static constexpr int kBubbles = 26;

  // One loose object: the shared flick record (push, velocity, position, its objects, held,
  // grab point, reach).
  struct SPileObject : flick::SFlickPiece {};

  enum EChipState { kWaiting = 1, kFlying = 3, kSkipFlying = 4, kArrived = 5, kClicked = 6 };
  struct SChip {
    int mState = kWaiting;
    qvrgame::CStaticObject3D* mModel = nullptr;  // not owned
    qvrgame::CTriangleObject3D* mPick = nullptr;  // not owned
    float mFlight = 0.0f;  // 0..1
    flick::Vec mStart;
    flick::Vec mTarget;
  };

  explicit CLevel_36_Hog(qvrgame::CGameCore* core = nullptr);
  ~CLevel_36_Hog() override;

  using CBaseLevel::Load;
  using CBaseLevel::UnLoad;
  int Load(unsigned long flags) override;
  int UnLoad(unsigned long flags) override;
  int OnAction(const std::wstring& name, int mode) override;
  void UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;
  void RenderElement(int index) override;

  // Read access for tests.
  const SPileObject& Object(int record) const { return mObjects[record]; }
  SPileObject& MutableObject(int record) { return mObjects[record]; }
  const SChip& Chip(int k) const { return mChips[k]; }
  const std::vector<flick::Vec>& Curve() const { return mCurve; }
  int Collected() const { return mCollected; }
  int IsFinished() const { return mFinished; }
  int IsSkipping() const { return mSkipping; }
  int IsCompleting() const { return mCompleting; }
  int NeighbourCount() const { return mNeighbours; }
  const ParticleEngine::CParticleEffect* Ripple() const { return mRipple.get(); }
  ParticleEngine::CParticleEffect* Bubble(int b) const { return mBubbles[b]; }
  // The record bound to the object numbered n (1..62).
  static int RecordOf(int n) { return kObjects - n; }

 private:
  void StartScene();
  void Skip();
  void Step(SPileObject& object, float h);
  void Bounce(SPileObject& object);
  void Flick(SPileObject& object, qvrgame::CMouseCursor* cursor);
  void StartBubbles(const flick::Vec& at);
  void ClickChips(qvrgame::CMouseCursor* cursor);
  void StartFlight(SChip& chip, int state);
  void AdvanceFlights(float dt);
  void ShowChips();

  std::array<SPileObject, kObjects> mObjects;
  std::vector<SPileObject*> mObjectList;  // the records in order, for the neighbour push
  std::array<SChip, kChips> mChips;
  std::array<ParticleEngine::CParticleEffect*, kBubbles> mBubbles{};  // not owned
  std::unique_ptr<ParticleEngine::CParticleEffect> mRipple;
  std::vector<flick::Vec> mCurve;  // the boundary curve's points
  qvrgame::CTriangleObject3D* mWater = nullptr;  // not owned
  int mCollected = 0;
  int mHeldChip = -1;
  int mFinished = 0;
  int mSkipping = 0;
  int mCompleting = 0;
  float mTimer = 0.0f;  // the completion delay, seconds x 2
  int mDragging = 0;
  int mOver = 0;
  int mNeighbours = 0;
  float mAccumulator = 0.0f;
};

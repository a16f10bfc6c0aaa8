#pragma once
// The chip ring and lock of "Back_25_MG13.xml": eighteen chips on two tracks of places, a
// closed ring of 15 and an open line of 9 that meet at one junction (ring place 0 and line
// place 4). A chip dragged a little way along its track shifts every chip of that track by
// one place; four places at the line's end belong to a lock, and the game is won when they
// hold chips 17, 16, 15 and 14. The chips are "S_Tarelka_01".."18" with the pick meshes
// "T_Tarelka_01".."18"; the lock's code wheels, gears and chains move with each correct
// landing, and its bolt "S_Zasov" bumps, and slides open at the win.
#include <memory>
#include <string>
#include <vector>

#include "qvrmath/Mat4.h"
#include "Levels/BaseLevel.h"

namespace qvrgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qvrgame

class CLevel_25_MG13 : public CBaseLevel {
 public:
  static constexpr int kChips = 18;
  static constexpr int kRingPlaces = 15;
  static constexpr int kLinePlaces = 9;
  static constexpr int kLockPlaces = 4;
  enum ETrack { kRing = 0, kLine = 1 };

  struct SPlace;
  struct SChip {
    int mId = -1;
    qvrgame::CStaticObject3D* mModel = nullptr;       // not owned
    qvrgame::CTriangleObject3D* mPickMesh = nullptr;  // not owned
    float mProgress = 0.0f;  // 0 idle, else the move's progress 0..1
    float mStartX = 0, mStartZ = 0, mX = 0, mZ = 0, mTargetX = 0, mTargetZ = 0, mControlX = 0, mControlZ = 0;
    SPlace* mDestination = nullptr;
    bool mHovered = false, mGrabbed = false;
    int mMotion = -1;  // the track kind of its place: an arc on the ring, straight on the line
  };
  struct SPlace {
    int mIndex = 0;
    float mX = 0, mZ = 0;
    SChip* mChip = nullptr;
    int mTrack = -1;
    qvrgame::CStaticObject3D* mCodeWheel = nullptr;  // lock places only
    float mLockProgress = 0.0f;
    qvrmath::Mat4<float> mChainMatrix1 = qvrmath::Mat4Identity<float>();
    qvrmath::Mat4<float> mChainMatrix2 = qvrmath::Mat4Identity<float>();
    qvrgame::CStaticObject3D* mGear = nullptr;
    qvrgame::CStaticObject3D* mChain1 = nullptr;
    qvrgame::CStaticObject3D* mChain2 = nullptr;
  };
  struct STrack {
    int mKind = kRing;
    std::vector<std::unique_ptr<SPlace>> mPlaces;
    qvrgame::CStaticObject3D* mRope = nullptr;
    float mShift = 0.0f;  // >0 towards the previous place, <0 towards the next, 0 idle
    qvrmath::Mat4<float> mRopeMatrix = qvrmath::Mat4Identity<float>();
  };

  explicit CLevel_25_MG13(qvrgame::CGameCore* core = nullptr);
  ~CLevel_25_MG13() override;

  int OnAction(const std::wstring& name, int mode) override;
  void UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;
  void RenderElement(int index) override;

  // Read access for tests.
  int IsActive() const { return mActive; }
  int IsWon() const { return mWon; }
  const SChip& Chip(int k) const { return mChips[k]; }
  const STrack& Ring() const { return mRing; }
  const STrack& Line() const { return mLine; }
  // The chip on a place of a track, -1 when free.
  int ChipOn(const STrack& track, int place) const;
  float BoltProgress() const { return mBoltProgress; }
  float BoltAmplitude() const { return mBoltAmplitude; }
  float BoltStartX() const { return mBoltStartX; }
  bool AnyChipMoves() const;

 private:
  void StartScene();
  void ResetTrack(STrack& track);
  void BindLock();
  void Attach(SPlace& place, SChip* chip);
  void MoveTo(SChip& chip, SPlace& place);
  // Shifts a track by one place: towards the previous places (towards == -1) or the next.
  void Shift(STrack& track, int towards);
  void UpdateTrack(STrack& track, float dt);
  void UpdateChip(SChip& chip, float dt, qvrgame::CMouseCursor* cursor);
  void UpdateDrag(qvrgame::CMouseCursor* cursor);
  void UpdateBolt(float dt);
  bool LockSolved() const;
  void ClearGrab();
  void RenderWithMatrix(qvrgame::CStaticObject3D* model, const qvrmath::Mat4<float>& matrix);

  STrack mRing, mLine;
  SChip mChips[kChips];
  int mActive = 0;
  int mLandings = 0;  // correct lock landings this frame
  qvrgame::CStaticObject3D* mBolt = nullptr;
  float mBoltStartX = 0.0f, mBoltProgress = 0.0f, mBoltAmplitude = 0.0f;
  // Shared by the chips: one hovered a frame, one grabbed at a time.
  bool mHoverClaimed = false, mGrabHeld = false;
  int mGrabbedId = -1;
  float mGrabX = 0, mGrabZ = 0, mGrabOffsetX = 0, mGrabOffsetZ = 0;
  int mWon = 0;
};

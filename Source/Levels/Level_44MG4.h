#pragma once
// The disk ring of "Back_44MG4.xml": sixteen disks on a ring of sixteen places, a sixteenth
// of a turn apart, in a scrambled order. The player picks two disks; they lift, travel along
// the ring to each other's place and settle; the ring is solved when every disk stands on
// its own place. Objects: the disks "S_Kus_01".."16" with the pick meshes "T_Kusok_01".."16"
// and the selection rings "S_Sel_01".."16", all turning about the ring's centre (their shared
// origin), and the backdrop "S_Back", at which the scene draws them (while the game is active, and
// while a skip solves it).
//
// The skip ("a_skip") sends each misplaced disk home by one swap at three times the speed.
#include <string>
#include <vector>

#include "Levels/BaseLevel.h"

namespace qvrgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qvrgame

class CLevel_44MG4 : public CBaseLevel {
 public:
  static constexpr int kPlaces = 16;
  static constexpr float kStep = 3.14159265f / 8.0f;  // one place along the ring
  static constexpr float kLiftSpeed = 30.0f;
  static constexpr float kSinkSpeed = 50.0f;
  static constexpr float kLiftTop = 10.0f;
  enum EState { kSettling = -1, kIdle = 0, kOneChosen = 1, kRising = 2, kTurning = 3 };

  struct SRingDisk {
    // These four travel with the disk when two records swap.
    qvrgame::CStaticObject3D* mModel = nullptr;       // not owned
    qvrgame::CTriangleObject3D* mPickMesh = nullptr;  // not owned
    qvrgame::CStaticObject3D* mSelection = nullptr;   // not owned
    int mNumber = 0;  // 1..16: the disk's own place plus one
    // These stay with the place.
    int mSelected = 0;
    float mLift = 0.0f;
  };

  explicit CLevel_44MG4(qvrgame::CGameCore* core = nullptr);
  ~CLevel_44MG4() override;

  int OnAction(const std::wstring& name, int mode) override;
  void UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;
  void RenderElement(int index) override;

  // A swap between the chosen places by dt's share of its turn; a negative dt swaps at once.
  virtual void AnimateSwap(float dt);
  virtual void Scramble();
  virtual bool CheckWin();
  virtual void AnimateLift(float dt);

  // Read access for tests.
  int GetState() const { return mState; }
  int IsActive() const { return mActive; }
  int IsSolved() const { return mSolved; }
  int IsAutoSolving() const { return mAutoSolve; }
  int FirstChoice() const { return mFirst; }
  int SecondChoice() const { return mSecond; }
  float SwapProgress() const { return mProgress; }
  const SRingDisk& Disk(int place) const { return mDisks[place]; }
  int DiskCount() const { return static_cast<int>(mDisks.size()); }
  // The turn a swap from place a to place b (both from 1) gives a's disk, in -pi..pi.
  static float SwapAngle(int a, int b);

 private:
  void StartScene();
  void TurnObjects(SRingDisk& disk, float angle);
  void ExchangeRecords(SRingDisk& a, SRingDisk& b);
  void UpdateAutoSolve(float dt);
  void UpdateClicks(qvrgame::CMouseCursor* cursor);
  bool ValidChoice(int choice) const { return choice >= 1 && choice <= static_cast<int>(mDisks.size()); }

  std::vector<SRingDisk> mDisks;
  qvrgame::CStaticObject3D* mBack = nullptr;  // "S_Back", not owned
  float mProgress = 0.0f;  // radians turned in the running swap
  int mState = kIdle;
  int mFirst = 0;   // place + 1, 0 for none
  int mSecond = 0;  // place + 1, 0 for none
  int mSolved = 0;
  int mAutoSolve = 0;
  int mActive = 0;
  int mSwapSoundArmed = 1;
  int mReported = 0;  // the win has been reported
};

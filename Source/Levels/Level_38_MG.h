#pragma once
// The raking pieces of "Back_38_MG.xml": 48 small pieces ("S_Predmet1".."48" with the pick
// meshes "T_Predmet1".."48") lie in a fenced yard over six hidden item spots. The player
// flicks them away with the mouse; they slide with friction, carry their neighbours along
// and rebound from the fence (the closed point path "P_Graniza" of "Back_38_MG.QVRP"). As
// soon as no piece covers a spot the scene runs "a_b38_can_find" (and "a_b38_can_not_find"
// when one covers them again). "a_skip" shoots the middle pieces off to the fence. Solved
// earlier (the progress flag "B38MGRazgrebComplete"), the pieces lie aside and stay still.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Levels/BaseLevel.h"
#include "MiniGame/FlickPieces.h"

namespace qvrgame {
class CPointObject3D;
}

struct SRakePiece : flick::SFlickPiece {
  int mBounce = 1;  // 1 rebounds from the fence, 0 stops there
};

class CLevel_38_MG : public CBaseLevel {
 public:
  static constexpr int kPieces = 48;
  static constexpr int kSpots = 6;

  explicit CLevel_38_MG(qvrgame::CGameCore* core = nullptr);
  ~CLevel_38_MG() override;

  using CBaseLevel::Load;
  using CBaseLevel::UnLoad;
  int Load(unsigned long flags) override;
  int UnLoad(unsigned long flags) override;
  int OnAction(const std::wstring& name, int mode) override;
  void UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;
  void RenderElement(int index) override;

  // Read access for tests.
  const SRakePiece& Piece(int k) const { return mPieces[k]; }
  SRakePiece& MutablePiece(int k) { return mPieces[k]; }
  const std::vector<flick::Vec>& Fence() const { return mFence; }
  const std::vector<flick::Vec>& Spots() const { return mSpots; }
  int IsCompleted() const { return mCompleted; }
  int IsDone() const { return mDone; }
  int SpotsFree() const { return mSpotsFree; }
  int IsHeld() const { return mHeld; }

 private:
  void StartScene();
  void StepPiece(SRakePiece& piece);
  void TouchFence(SRakePiece& piece);
  void Drag(SRakePiece& piece, qvrgame::CMouseCursor* cursor);
  bool Covers(const SRakePiece& piece) const;
  void PlayPush();

  std::array<SRakePiece, kPieces> mPieces;
  std::vector<SRakePiece*> mPieceList;  // the records in order, for the neighbour push
  std::vector<flick::Vec> mSpots;
  std::vector<flick::Vec> mFence;
  std::unique_ptr<qvrgame::CPointObject3D> mPointObject;  // lives only while loading
  int mCompleted = 0;
  float mAccumulator = 0.0f;
  int mHeld = 0;
  int mDone = 0;
  int mSpotsFree = 1;
  int mSpotsFreeBefore = 0;
  int mPushCount = 0;
};

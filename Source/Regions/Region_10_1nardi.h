#pragma once
// The board of eight pieces of the close-up "Back_10_reg_1.xml": a nardi board of 24 points
// (pick meshes "T_Fish_01".."24") with four white pieces ("S_Bel_01".."04") and four black
// ones ("S_Cern_01".."04"). Each piece has a carry model (its own name), a left and a right
// drawing ("S_Bel_01_left", "S_Bel_01_right": even points show the left one, odd points the
// right) and their pick meshes ("T_Bel_01_left", "T_Bel_01_right"). The left button lifts a
// piece and puts it down on any free point; the right button sends a carried piece back to
// its point over a second. Every piece on one of its goal points solves the board
// ("a_win_nardi_game_b10"). The scripts start ("a_run_nardi_game_b10" or the flag
// "start_nardi_game_b10"), skip ("a_skip_nardi_game_b10"), pause and resume it.
#include <string>

#include "qvrmath/Vec3.h"
#include "Levels/BaseRegion.h"

namespace qvrgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qvrgame

class CRegion_10_1nardi : public CBaseRegion {
 public:
  static constexpr int kPieces = 8;
  static constexpr int kPoints = 24;
  static constexpr int kNone = -1;

  struct SPiece {
    qvrgame::CStaticObject3D* mCarry = nullptr;     // not owned
    qvrgame::CStaticObject3D* mLeft = nullptr;      // not owned
    qvrgame::CStaticObject3D* mRight = nullptr;     // not owned
    qvrgame::CTriangleObject3D* mLeftPick = nullptr;   // not owned
    qvrgame::CTriangleObject3D* mRightPick = nullptr;  // not owned
    int mIndex = 0;
    int mPoint = 0;
    int mGoalA = kNone;
    int mGoalB = kNone;
    int mDone = 0;
    int mCarried = 0;
    int mRightShown = 0;
    int mLeftShown = 0;
    bool Valid() const { return mCarry && mLeft && mRight && mLeftPick && mRightPick; }
  };

  struct SPoint {
    qvrgame::CTriangleObject3D* mPick = nullptr;  // not owned
    int mIndex = 0;
    int mOccupied = 0;
    int mSide = 0;  // 0: a piece shows its left drawing here, 1 its right one
  };

  explicit CRegion_10_1nardi(qvrgame::CGameCore* core = nullptr);
  ~CRegion_10_1nardi() override;

  int OnAction(const std::wstring& name, int mode) override;
  int UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;
  void RenderElement(int index) override;
  void RenderTop() override;

  // Read access for tests.
  int IsActive() const { return mActive; }
  int IsPaused() const { return mPaused; }
  int IsSkipPending() const { return mSkipPending; }
  int IsWinPending() const { return mWinPending; }
  int IsCarrying() const { return mCarrying; }
  int IsFlyingBack() const { return mFlyingBack; }
  int DoneCount() const { return mDoneCount; }
  int IsShown() const { return mShown; }
  const SPiece& Piece(int i) const { return mPieces[i]; }
  const SPoint& Point(int i) const { return mPoints[i]; }
  // The scene point of point p (its pick mesh's place; the origin without one).
  qvrmath::Vec3<float> PointPosition(int p) const;

 private:
  void StartScene();
  void PlacePiece(SPiece& piece, int point);
  void UpdatePiece(SPiece& piece, const qvrmath::Vec3<float>& at, qvrgame::CMouseCursor* cursor);
  void PutDown(SPiece& piece, const qvrmath::Vec3<float>& at);

  SPiece mPieces[kPieces];
  SPoint mPoints[kPoints];
  int mActive = 0;
  int mSkipPending = 0;
  int mWinPending = 0;
  int mPaused = 0;
  int mCarrying = 0;
  int mLiftedThisFrame = 0;
  int mFlyingBack = 0;
  qvrmath::Vec3<float> mCarryOffset{0.0f, 0.0f, -50.0f};
  qvrmath::Vec3<float> mFlightStart{};
  qvrmath::Vec3<float> mFlightEnd{};
  int mDoneCount = 0;
  float mFlightProgress = 0.0f;
  int mFlyingPiece = kNone;
  // The pieces are drawn on the board from the game's start until the next start, so a won or
  // skipped board stays in view while the scripts close it.
  int mShown = 0;
  // The board is solved (by play or by the skip): a later skip changes nothing, so the win is
  // reported once.
  int mSolved = 0;
};

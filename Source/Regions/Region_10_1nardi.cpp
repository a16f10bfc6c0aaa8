/*
 * Runs a board puzzle in which eight pieces are lifted and put on free points until each rests on
 * one of its goals. StartScene builds the points and pieces from kPieceRows, and OnAction sets
 * flags that UpdateGame acts on in later frames. UpdateGame counts finished pieces, moves a piece
 * flying back and calls UpdatePiece for lifting, carrying and putting down. The render methods
 * draw from the same piece flags: resting pieces at the anchor object's turn, a carried one on
 * top.
 */
#include "Regions/Region_10_1nardi.h"

#include "qvrcore/InputSystem.h"
#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "Levels/ConcreteScene.h"
#include "Text/WideText.h"

namespace {

constexpr wchar_t kAnchor[] = L"A_Svet";

struct SPieceRow {
  const wchar_t* name;
  // A goalB of -1 equals no point index, so that piece has a single goal. Skipping puts each piece
  // on goalA, so that column must not repeat a point. Pairs such as 11/14 and 14/11 let two pieces
  // finish in either arrangement.
  int start, goalA, goalB;
};
// The pieces in index order: where each starts and the points it may end on.
constexpr SPieceRow kPieceRows[CRegion_10_1nardi::kPieces] = {
    {L"S_Bel_01", 0, 11, 14}, {L"S_Cern_01", 1, 0, 23},  {L"S_Cern_02", 8, 3, -1},  {L"S_Bel_02", 9, 22, -1},
    {L"S_Cern_03", 12, 23, 0}, {L"S_Bel_03", 13, 14, 11}, {L"S_Bel_04", 22, 13, -1}, {L"S_Cern_04", 23, 6, -1},
};

// The model and its pick shape move together, so the clickable area stays where the piece is
// drawn.
void MoveTo(qvrgame::CStaticObject3D* model, qvrgame::CTriangleObject3D* pick, const qvrmath::Vec3<float>& at) {
  if (model) model->SetPosition3D(at);
  if (pick) pick->SetPosition3D(at);
}

}  // namespace

CRegion_10_1nardi::CRegion_10_1nardi(qvrgame::CGameCore* core) : CBaseRegion(core) {}

// The pieces and points point into the scene's table, which the base releases.
CRegion_10_1nardi::~CRegion_10_1nardi() = default;

qvrmath::Vec3<float> CRegion_10_1nardi::PointPosition(int p) const {
  if (p < 0 || p >= kPoints || !mPoints[p].mPick) return {};
  return mPoints[p].mPick->GetPosition3D();
}

// Odd points show the right-hand model and even ones the left-hand: 11 shows right, 22 shows left.
// Only the shown one is moved. The index is not checked here, and mOccupied is left to the caller.
void CRegion_10_1nardi::PlacePiece(SPiece& piece, int point) {
  piece.mPoint = point;
  piece.mRightShown = mPoints[point].mSide == 1;
  piece.mLeftShown = !piece.mRightShown;
  const qvrmath::Vec3<float> at = PointPosition(point);
  if (piece.mRightShown) MoveTo(piece.mRight, piece.mRightPick, at);
  else MoveTo(piece.mLeft, piece.mLeftPick, at);
}

void CRegion_10_1nardi::StartScene() {
  mActive = mSkipPending = mWinPending = mPaused = mCarrying = mLiftedThisFrame = mFlyingBack = 0;
  mShown = mSolved = 0;
  mDoneCount = 0;
  mFlightProgress = 0.0f;
  mFlyingPiece = kNone;
  mCarryOffset = {0.0f, 0.0f, -50.0f};
  // The pieces are drawn with the light over the board; a scene without it is logged by the
  // lookup.
  if (GetStaticObject(kAnchor)) SetObjectCustomRender(kAnchor, 1);
  // The points come first because PlacePiece below reads their side and position. Object names
  // count from 1, so point 0 looks up number 1.
  for (int p = 0; p < kPoints; ++p) {
    mPoints[p] = SPoint{};
    mPoints[p].mPick = GetTriangleObject(concrete::NumberedName(L"T_Fish_", p + 1));
    mPoints[p].mIndex = p;
    mPoints[p].mSide = p % 2;
  }
  for (int i = 0; i < kPieces; ++i) {
    const std::wstring name = kPieceRows[i].name;
    SPiece& piece = mPieces[i];
    piece = SPiece{};
    piece.mCarry = GetStaticObject(name);
    piece.mLeft = GetStaticObject(name + L"_left");
    piece.mRight = GetStaticObject(name + L"_right");
    // "S_Bel_01" becomes "T_Bel_01", to which the side is added.
    const std::wstring pick = L"T_" + name.substr(2);
    piece.mLeftPick = GetTriangleObject(pick + L"_left");
    piece.mRightPick = GetTriangleObject(pick + L"_right");
    piece.mIndex = i;
    piece.mGoalA = kPieceRows[i].goalA;
    piece.mGoalB = kPieceRows[i].goalB;
    mPoints[kPieceRows[i].start].mOccupied = 1;
    PlacePiece(piece, kPieceRows[i].start);
  }
  // If the progress flag says the game was already started, it resumes without waiting for the run
  // action.
  if (concrete::ProgressFlag(L"start_nardi_game_b10") == 1) mActive = mShown = 1;
}

int CRegion_10_1nardi::OnAction(const std::wstring& name, int mode) {
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) StartScene();
  if (text::EqualsNoCase(name, L"a_run_nardi_game_b10")) mActive = mShown = 1;
  // Only requests the skip. Clearing mActive is part of the request, since UpdateGame carries it
  // out only while the game is inactive and not paused.
  if (text::EqualsNoCase(name, L"a_skip_nardi_game_b10") && !mSolved) {
    mActive = 0;
    mSkipPending = 1;
  }
  if (text::EqualsNoCase(name, L"a_pause_nardi_game_b10")) mPaused = 1;
  if (text::EqualsNoCase(name, L"a_unpause_nardi_game_b10")) mPaused = 0;
  return 1;
}

void CRegion_10_1nardi::PutDown(SPiece& piece, const qvrmath::Vec3<float>& at) {
  for (SPoint& point : mPoints) {
    // A lift frees the piece's own point in the same frame, so without the mLiftedThisFrame test
    // the press that lifted it could put it straight back. In later frames that point is a valid
    // place to put it down.
    if (mLiftedThisFrame || point.mOccupied || !concrete::PickHit(point.mPick, at) || !concrete::LeftButton(*this, 1)) continue;
    concrete::PlaySceneSound(*this, L"10_Stavim_nardy");
    mCarrying = 0;
    piece.mCarried = 0;
    point.mOccupied = 1;
    PlacePiece(piece, point.mIndex);
    return;
  }
}

void CRegion_10_1nardi::UpdatePiece(SPiece& piece, const qvrmath::Vec3<float>& at, qvrgame::CMouseCursor* cursor) {
  // Noticed on the update after the piece was put down. The mark stays until StartScene, and a
  // finished piece can no longer be lifted.
  if (piece.mPoint == piece.mGoalA || piece.mPoint == piece.mGoalB) piece.mDone = 1;
  qvrcore::CInputSystem* input = concrete::SceneInput(*this);
  // Cancels the carry: the piece flies back to mPoint, which still names the point it was lifted
  // from.
  if (mCarrying && !mFlyingBack && piece.mCarried && input && input->IsButton(1, 1)) {
    concrete::PlaySceneSound(*this, L"I_Popadanie_obekta");
    mFlyingBack = 1;
    mFlightStart = piece.mCarry->GetPosition3D();
    mFlightEnd = PointPosition(piece.mPoint);
    mFlyingPiece = piece.mIndex;
  }
  if (!piece.mDone && !mCarrying && !mFlyingBack) {
    const bool overLeft = piece.mLeftShown && concrete::PickHit(piece.mLeftPick, at);
    const bool overRight = piece.mRightShown && concrete::PickHit(piece.mRightPick, at);
    if (overLeft || overRight) {
      cursor->SetCursor(L"cur_vzat", 0);
      if (concrete::LeftButton(*this, 1)) {
        concrete::PlaySceneSound(*this, L"10_Berem_nardy");
        mCarrying = 1;
        piece.mCarried = 1;
        mLiftedThisFrame = 1;
        // Frees the point, but mPoint is kept as the way home for a cancelled carry.
        mPoints[piece.mPoint].mOccupied = 0;
      }
    }
  }
  // Also runs in the frame of the lift, so the carry model is at the cursor before it is first
  // drawn.
  if (mCarrying && !mFlyingBack && piece.mCarried) {
    piece.mCarry->SetPosition3D({at.x + mCarryOffset.x, at.y + mCarryOffset.y, at.z + mCarryOffset.z});
    PutDown(piece, at);
  }
}

int CRegion_10_1nardi::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  // Runs one update after the win was noted, so the action comes after the board has reached its
  // final state.
  if (mWinPending) {
    RunAction(L"a_win_nardi_game_b10", 0, 0, -1);
    mWinPending = 0;
  }
  if (mSkipPending) {
    if (!mWinPending && !mPaused && !mActive) {
      // Every piece is set on its first goal point, and stays drawn there.
      mCarrying = mFlyingBack = 0;
      mFlyingPiece = kNone;
      for (SPiece& piece : mPieces) {
        if (!piece.Valid()) continue;
        piece.mCarry->SetPosition3D(PointPosition(piece.mGoalA));
        piece.mCarried = 0;
        PlacePiece(piece, piece.mGoalA);
        piece.mDone = 1;
      }
      mShown = mSolved = 1;
      mWinPending = 1;
      mSkipPending = 0;
    }
    // While a skip is pending or has just been carried out, the puzzle takes no input this frame;
    // only the base is updated.
    return CBaseRegion::UpdateGame(dt, cursor);
  }
  if (!mWinPending && !mPaused && mActive && cursor) {
    const qvrmath::Vec3<float> at = cursor->GetPosition3D(1);
    mLiftedThisFrame = 0;
    mDoneCount = 0;
    // Counted before the pieces are updated, so a piece marked done in this frame is counted in
    // the next.
    for (const SPiece& piece : mPieces) mDoneCount += piece.Valid() && piece.mDone;
    if (mDoneCount == kPieces) {
      mWinPending = mSolved = 1;
      mActive = 0;
    }
    if (mFlyingBack && mFlyingPiece != kNone) {
      SPiece& piece = mPieces[mFlyingPiece];
      // Progress grows by dt until it reaches 1. With dt at 0.25 the piece is placed at 0, 0.25,
      // 0.5 and 0.75, and the fifth frame sets it exactly on the end point.
      if (mFlightProgress < 1.0f) {
        piece.mCarry->SetPosition3D(concrete::Between(mFlightStart, mFlightEnd, mFlightProgress));
        mFlightProgress += dt;
      } else {
        piece.mCarry->SetPosition3D(mFlightEnd);
        piece.mCarried = 0;
        // The point was freed by the lift and is taken again. The resting model never left it, so
        // clearing mCarried is enough to show it there.
        mPoints[piece.mPoint].mOccupied = 1;
        mFlightProgress = 0.0f;
        mFlyingPiece = kNone;
        mFlyingBack = 0;
        mCarrying = 0;
      }
    }
    // Tested again because the count above may just have ended the game.
    if (mActive) {
      for (SPiece& piece : mPieces) {
        if (piece.Valid()) UpdatePiece(piece, at, cursor);
      }
    }
  }
  return CBaseRegion::UpdateGame(dt, cursor);
}

void CRegion_10_1nardi::RenderElement(int index) {
  // Drawn just before the anchor's own element. mShown outlives mActive, so the pieces stay
  // visible once the puzzle is solved.
  if (mShown && concrete::IsEntry(*this, index, kAnchor)) {
    for (const SPiece& piece : mPieces) {
      if (!piece.Valid() || piece.mCarried) continue;
      if (piece.mRightShown) piece.mRight->Render();
      if (piece.mLeftShown) piece.mLeft->Render();
    }
  }
  CBaseRegion::RenderElement(index);
}

void CRegion_10_1nardi::RenderTop() {
  // A piece flying back still counts as carried, so it is drawn here until it lands.
  for (const SPiece& piece : mPieces) {
    if (piece.Valid() && piece.mCarried) piece.mCarry->Render();
  }
  CBaseRegion::RenderTop();
}

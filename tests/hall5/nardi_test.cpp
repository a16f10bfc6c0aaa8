// The nardi board of the fifth hall on its sample close-up: the pieces lifted and put down
// with the left button, sent back with the right one, solved and skipped.
#include "Hall5Fixture.h"

namespace hall5test {
namespace {

class NardiTest : public Hall5Fixture {
 protected:
  std::unique_ptr<CRecorded<CRegion_10_1nardi>> StartPlaying() {
    auto board = StartNardi();
    board->RunAction(L"a_run_nardi_game_b10", 0, 0, -1);
    return board;
  }
};

TEST_F(NardiTest, TheWinningMovesSolveTheBoardOnce) {
  auto board = StartPlaying();
  for (int i = 0; i < CRegion_10_1nardi::kPieces; ++i) ASSERT_TRUE(board->Piece(i).Valid()) << i;
  SolveNardi(*board);
  Frames(*board, 5);
  EXPECT_EQ(board->DoneCount(), CRegion_10_1nardi::kPieces);
  EXPECT_EQ(board->Runs(L"a_win_nardi_game_b10"), 1);
  EXPECT_FALSE(board->IsActive());
  EXPECT_TRUE(board->IsShown()) << "the solved board stays in view";
  EXPECT_TRUE(gCurrentUser.mFinishedMiniGames.empty()) << "the board records no id";
  Frames(*board, 30);
  EXPECT_EQ(board->Runs(L"a_win_nardi_game_b10"), 1);
}

TEST_F(NardiTest, APieceIsCarriedFromItsPointAndPutDownOnlyOnAFreePoint) {
  auto board = StartPlaying();
  // The press that lifts the piece does not put it down on its own point, now free.
  PointAt(board->PointPosition(0));
  Down(*board);
  EXPECT_TRUE(board->IsCarrying());
  EXPECT_TRUE(board->Piece(0).mCarried);
  EXPECT_FALSE(board->Point(0).mOccupied);
  Up(*board);
  // An occupied point refuses it; a free one takes it and shows the drawing of its side.
  ClickAt(*board, board->PointPosition(1));
  EXPECT_TRUE(board->Piece(0).mCarried);
  ClickAt(*board, board->PointPosition(5));
  EXPECT_FALSE(board->IsCarrying());
  EXPECT_EQ(board->Piece(0).mPoint, 5);
  EXPECT_TRUE(board->Point(5).mOccupied);
  EXPECT_TRUE(board->Piece(0).mRightShown) << "an odd point shows the right drawing";
  EXPECT_FALSE(board->Piece(0).mLeftShown);
  const auto at = board->Piece(0).mRightPick->GetPosition3D();
  EXPECT_EQ(at.x, board->PointPosition(5).x);
  EXPECT_EQ(at.z, board->PointPosition(5).z);
}

TEST_F(NardiTest, ARightClickSendsTheCarriedPieceBackOverASecond) {
  auto board = StartPlaying();
  ClickAt(*board, board->PointPosition(0));
  PointAt(board->PointPosition(4));
  RightClick(*board);
  EXPECT_TRUE(board->IsFlyingBack());
  Frames(*board, 50);
  EXPECT_TRUE(board->Piece(0).mCarried) << "still on its way";
  EXPECT_FALSE(board->Point(0).mOccupied);
  Frames(*board, 15);
  EXPECT_FALSE(board->IsFlyingBack());
  EXPECT_FALSE(board->Piece(0).mCarried);
  EXPECT_TRUE(board->Point(0).mOccupied);
  const auto carry = board->Piece(0).mCarry->GetPosition3D();
  EXPECT_EQ(carry.x, board->PointPosition(0).x);
  EXPECT_EQ(carry.z, board->PointPosition(0).z);
  // The point holds it again: a click lifts it once more.
  ClickAt(*board, board->PointPosition(0));
  EXPECT_TRUE(board->Piece(0).mCarried);
}

TEST_F(NardiTest, APieceOnAGoalIsDoneNextFrameAndStaysThere) {
  auto board = StartPlaying();
  ClickAt(*board, board->PointPosition(0));
  PointAt(board->PointPosition(14));  // the first white piece's second goal
  Down(*board);
  EXPECT_FALSE(board->Piece(0).mDone);
  Up(*board);
  EXPECT_TRUE(board->Piece(0).mDone);
  ClickAt(*board, board->PointPosition(14));
  EXPECT_FALSE(board->IsCarrying()) << "a piece that is done cannot be lifted";
}

TEST_F(NardiTest, NothingIsTakenOrDrawnBeforeTheGameStarts) {
  auto board = StartNardi();
  EXPECT_FALSE(board->IsShown());
  ClickAt(*board, board->PointPosition(0));
  EXPECT_FALSE(board->IsCarrying());
  // The start flag makes it playable as it starts.
  gCurrentUser.mGameProgress.SetValue(L"find", L"start_nardi_game_b10", 1);
  board->RunAction(L"a_back_start", 0, 0, -1);
  EXPECT_TRUE(board->IsActive());
  ClickAt(*board, board->PointPosition(0));
  EXPECT_TRUE(board->IsCarrying());
}

TEST_F(NardiTest, ASkipWhilePausedWaitsThenSetsEveryPieceOnItsFirstGoal) {
  auto board = StartPlaying();
  ClickAt(*board, board->PointPosition(0));  // a piece in the hand
  board->RunAction(L"a_pause_nardi_game_b10", 0, 0, -1);
  board->RunAction(L"a_skip_nardi_game_b10", 0, 0, -1);
  Frames(*board, 20);
  EXPECT_TRUE(board->IsSkipPending());
  EXPECT_EQ(board->Runs(L"a_win_nardi_game_b10"), 0);
  board->RunAction(L"a_unpause_nardi_game_b10", 0, 0, -1);
  Frame(*board);
  EXPECT_EQ(board->Runs(L"a_win_nardi_game_b10"), 0) << "the win follows a frame later";
  for (int i = 0; i < CRegion_10_1nardi::kPieces; ++i) {
    const CRegion_10_1nardi::SPiece& piece = board->Piece(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(piece.mPoint, piece.mGoalA);
    EXPECT_FALSE(piece.mCarried);
    EXPECT_EQ(piece.mCarry->GetPosition3D().x, board->PointPosition(piece.mGoalA).x);
  }
  Frame(*board);
  EXPECT_EQ(board->Runs(L"a_win_nardi_game_b10"), 1);
  Frames(*board, 30);
  EXPECT_EQ(board->Runs(L"a_win_nardi_game_b10"), 1);
}

}  // namespace
}  // namespace hall5test

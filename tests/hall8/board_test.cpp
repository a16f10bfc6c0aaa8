// The four-colour chip board on its sample scene: its winning moves played with clicks, the
// slide rules (as far as the fields are empty, round the empty centre, never over a chip),
// selection on the button's release, and its own skip action.
#include "Hall8Fixture.h"

#include <cmath>

namespace hall8test {
namespace {

class BoardTest : public Hall8Fixture {};

TEST_F(BoardTest, TheWinningMovesFillEachArmWithItsColourAndReportOnce) {
  auto board = StartBoard();
  EXPECT_EQ(board->HomeCount(), 1) << "the violet chip on field 11 starts home";
  EXPECT_EQ(board->IsActive(), 0);
  ClickField(*board, 13);
  EXPECT_EQ(board->Selected(), CLevel_38_MG22::kNone) << "nothing answers before the start";
  board->RunAction(L"a_start_mg_b38mg22", 0, 0, -1);
  SolveBoard(*board);
  EXPECT_EQ(board->HomeCount(), CLevel_38_MG22::kChips);
  for (int g = 0; g < 4; ++g) {
    for (int f = 4 * g + 1; f <= 4 * g + 3; ++f) EXPECT_EQ(board->ColourAt(f), g) << "field " << f;
  }
  for (int f : {0, 4, 8, 12, CLevel_38_MG22::kCentre}) EXPECT_EQ(board->ColourAt(f), -1);
  // Each chip stands on its field's place.
  for (int f = 0; f < CLevel_38_MG22::kFields; ++f) {
    const CLevel_38_MG22::SBoardChip* chip = board->Field(f).mChip;
    if (!chip) continue;
    EXPECT_FLOAT_EQ(chip->mModel->GetPosition3D().x, board->Field(f).mPosition.x);
    EXPECT_FLOAT_EQ(chip->mPickMesh->GetPosition3D().z, board->Field(f).mPosition.z);
  }
  Frames(*board, 10);
  EXPECT_EQ(board->Runs(L"a_Back_38_MG22_complete"), 1);
  EXPECT_TRUE(gCurrentUser.HasFinishedMiniGame(L"B38_MG22"));
  EXPECT_EQ(board->IsActive(), 0);
}

TEST_F(BoardTest, AChipSlidesOverEmptyFieldsButNeverOverAChip) {
  auto board = StartBoard();
  // The start: fields 0, 4, 8, 12 and the centre are empty.
  struct SCase {
    int from, to;
    bool can;
    const char* why;
  };
  const SCase cases[] = {
      {1, 0, true, "inwards along its arm"},
      {2, 0, false, "field 1 holds a chip"},
      {1, 1, false, "its own field"},
      {1, 5, false, "the target holds a chip"},
      {1, 16, true, "into the empty centre"},
      {1, 4, true, "across the centre into another arm"},
      {5, 12, true, "across the centre, several empty fields"},
      {6, 4, false, "field 5 is in the way"},
      {10, 8, false, "field 9 is in the way"},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(board->CanMove(c.from, c.to), c.can) << c.from << " -> " << c.to << ": " << c.why;
  }
  // With a chip on the centre, the arms' inner fields are reached from it, and no chip of
  // an arm passes it.
  board->RunAction(L"a_start_mg_b38mg22", 0, 0, -1);
  MoveChip(*board, 1, CLevel_38_MG22::kCentre);
  ASSERT_NE(board->ColourAt(CLevel_38_MG22::kCentre), -1);
  EXPECT_TRUE(board->CanMove(CLevel_38_MG22::kCentre, 4));
  EXPECT_TRUE(board->CanMove(CLevel_38_MG22::kCentre, 1));
  EXPECT_FALSE(board->CanMove(CLevel_38_MG22::kCentre, 9)) << "field 8 is empty, 9 holds a chip";
  EXPECT_FALSE(board->CanMove(5, 12)) << "the centre is taken";
  EXPECT_FALSE(board->CanMove(2, CLevel_38_MG22::kCentre));
}

TEST_F(BoardTest, SelectingIsOnTheReleaseAndOnlyForAChipThatCanMove) {
  auto board = StartBoard();
  board->RunAction(L"a_start_mg_b38mg22", 0, 0, -1);
  // Field 14's chip has chips on both sides: it cannot be chosen.
  ClickField(*board, 14);
  EXPECT_EQ(board->Selected(), CLevel_38_MG22::kNone);
  EXPECT_EQ(board->Field(14).mMovable, 0);
  // A press alone chooses nothing; the release does.
  PointAt(board->Field(1).mPosition);
  Step(*board, kDt, true);
  EXPECT_EQ(board->Selected(), CLevel_38_MG22::kNone);
  Step(*board, kDt);
  EXPECT_EQ(board->Selected(), 1);
  // A click on another movable chip moves the choice; on the chosen one lets it go.
  ClickField(*board, 5);
  EXPECT_EQ(board->Selected(), 5);
  ClickField(*board, 5);
  EXPECT_EQ(board->Selected(), CLevel_38_MG22::kNone);
  // A click on a field the chosen chip cannot reach starts nothing: field 2's chip is
  // blocked by the one moved to field 0.
  MoveChip(*board, 1, 0);
  ClickField(*board, 2);
  ASSERT_EQ(board->Selected(), 2);
  ClickField(*board, 4);
  EXPECT_FALSE(BoardMoving(*board));
  EXPECT_EQ(board->Target(), CLevel_38_MG22::kNone);
  // The chosen chip pulses.
  Frames(*board, 8);
  EXPECT_GT(board->Field(2).mChip->mGlow, 0.0f);
}

TEST_F(BoardTest, AMoveBetweenArmsRunsThroughTheCentreInAThirdOfASecond) {
  auto board = StartBoard();
  board->RunAction(L"a_start_mg_b38mg22", 0, 0, -1);
  const CLevel_38_MG22::SBoardChip* chip = board->Field(1).mChip;
  ClickField(*board, 1);
  ClickField(*board, 4);
  EXPECT_EQ(board->Target(), 4);
  // Half-way, at the centre.
  Frames(*board, 10);
  const auto centre = board->Field(CLevel_38_MG22::kCentre).mPosition;
  EXPECT_NEAR(chip->mModel->GetPosition3D().x, centre.x, 3.0f);
  EXPECT_NEAR(chip->mModel->GetPosition3D().z, centre.z, 3.0f);
  // No other move starts while it slides.
  ClickField(*board, 5);
  ClickField(*board, 12);
  Frames(*board, 9);
  EXPECT_EQ(board->Field(4).mChip, chip);
  EXPECT_EQ(board->Field(1).mChip, nullptr);
  EXPECT_NE(board->Field(5).mChip, nullptr);
  EXPECT_EQ(board->Field(12).mChip, nullptr);
  EXPECT_EQ(board->Selected(), CLevel_38_MG22::kNone);
}

TEST_F(BoardTest, ThePanelsSkipIsNotTheBoardsOwn) {
  auto board = StartBoard();
  board->RunAction(L"a_start_mg_b38mg22", 0, 0, -1);
  board->RunAction(L"a_skip", 0, 0, -1);
  EXPECT_EQ(board->IsActive(), 1);
  EXPECT_FALSE(gCurrentUser.HasFinishedMiniGame(L"B38_MG22"));
  // Its own skip action is compared exactly.
  board->RunAction(L"A_BACK_38_MG22_SKIP2", 0, 0, -1);
  EXPECT_EQ(board->IsActive(), 1);
  board->RunAction(L"a_Back_38_MG22_skip2", 0, 0, -1);
  EXPECT_EQ(board->IsActive(), 0);
  EXPECT_TRUE(gCurrentUser.HasFinishedMiniGame(L"B38_MG22"));
  ClickField(*board, 1);
  EXPECT_EQ(board->Selected(), CLevel_38_MG22::kNone) << "a skipped board takes no input";
  EXPECT_EQ(board->Runs(L"a_Back_38_MG22_complete"), 0);
}

TEST_F(BoardTest, TheActiveFlagStartsTheBoardAtOnce) {
  gCurrentUser.mGameProgress.SetValue(L"find", L"B38MG22_ActiveNow", 1);
  auto board = StartBoard();
  EXPECT_EQ(board->IsActive(), 1);
}

}  // namespace
}  // namespace hall8test

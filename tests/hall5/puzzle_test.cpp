// The picture puzzle of the fifth hall on its sample scene: pieces picked and swapped with
// clicks until the picture is whole, the skip, and the choice of the picture.
#include "Hall5Fixture.h"

#include "qvrcore/Mesh.h"
#include "qvrcore/Texture.h"

namespace hall5test {
namespace {

class PuzzleTest : public Hall5Fixture {
 protected:
  std::unique_ptr<CRecorded<CLevel_Puzzles_100>> StartPlaying() {
    auto puzzle = StartPuzzle();
    puzzle->RunAction(L"a_start_minigame_b15mg3", 0, 0, -1);
    return puzzle;
  }
  static qvrmath::Vec3<float> At(const CLevel_Puzzles_100& puzzle, int i) { return puzzle.Piece(i).mModel->GetPosition3D(); }
};

TEST_F(PuzzleTest, TheStartScramblesEveryPieceAndTheSwapsBringThemHome) {
  auto puzzle = StartPlaying();
  ASSERT_EQ(puzzle->PieceTotal(), CLevel_Puzzles_100::kPieces);
  for (int i = 0; i < CLevel_Puzzles_100::kPieces; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(At(*puzzle, i) == puzzle->Piece(i).mHome) << "no piece starts at home";
  }
  SolvePuzzle(*puzzle);
  EXPECT_EQ(puzzle->HomeCount(), CLevel_Puzzles_100::kPieces);
  Frames(*puzzle, 3);
  EXPECT_EQ(puzzle->Runs(L"a_final_effect_b15mg3"), 1);
  EXPECT_FALSE(puzzle->IsActive());
  Frames(*puzzle, 30);
  EXPECT_EQ(puzzle->Runs(L"a_final_effect_b15mg3"), 1);
  EXPECT_TRUE(gCurrentUser.mFinishedMiniGames.empty()) << "the puzzle records no id";
}

TEST_F(PuzzleTest, ClicksSelectSwapAndDeselect) {
  auto puzzle = StartPlaying();
  // A release on the selected piece itself deselects it without a swap.
  ClickAt(*puzzle, At(*puzzle, 0));
  EXPECT_EQ(puzzle->Selected(), 0);
  ClickAt(*puzzle, At(*puzzle, 0));
  EXPECT_EQ(puzzle->Selected(), CLevel_Puzzles_100::kNone);
  EXPECT_FALSE(AnyFlying(*puzzle));
  // The right button drops a selection.
  ClickAt(*puzzle, At(*puzzle, 1));
  PointAt({2000.0f, 0.0f, 2000.0f});
  RightClick(*puzzle);
  EXPECT_EQ(puzzle->Selected(), CLevel_Puzzles_100::kNone);
  // A swap that puts both pieces home counts two, and brings them to the front.
  SwapPieces(*puzzle, 0, 3);
  EXPECT_EQ(puzzle->HomeCount(), 2);
  EXPECT_EQ(puzzle->DrawOrder(CLevel_Puzzles_100::kPieces - 1), 0);
  EXPECT_EQ(puzzle->DrawOrder(CLevel_Puzzles_100::kPieces - 2), 3);
  EXPECT_FALSE(puzzle->Piece(0).mLoose);
  // A swap that puts neither home moves both and counts nothing.
  const auto a = At(*puzzle, 1), b = At(*puzzle, 2);
  SwapPieces(*puzzle, 1, 2);
  EXPECT_TRUE(At(*puzzle, 1) == b);
  EXPECT_TRUE(At(*puzzle, 2) == a);
  EXPECT_EQ(puzzle->HomeCount(), 2);
}

TEST_F(PuzzleTest, APieceAtHomeNeitherSelectsNorClearsTheSelection) {
  auto puzzle = StartPlaying();
  SwapPieces(*puzzle, 0, 3);
  ClickAt(*puzzle, At(*puzzle, 5));
  ASSERT_EQ(puzzle->Selected(), 5);
  ClickAt(*puzzle, At(*puzzle, 0));
  EXPECT_EQ(puzzle->Selected(), 5);
  EXPECT_FALSE(AnyFlying(*puzzle));
  EXPECT_TRUE(At(*puzzle, 0) == puzzle->Piece(0).mHome);
}

TEST_F(PuzzleTest, ASkipCompletesThePictureStartedOrNot) {
  for (bool started : {false, true}) {
    SCOPED_TRACE(started ? "started, two pieces home" : "never started");
    auto puzzle = started ? StartPlaying() : StartPuzzle();
    if (started) SwapPieces(*puzzle, 0, 3);
    puzzle->RunAction(L"a_skip", 0, 0, -1);
    EXPECT_EQ(puzzle->HomeCount(), 0) << "the count starts again";
    SettlePuzzle(*puzzle);
    EXPECT_EQ(puzzle->HomeCount(), CLevel_Puzzles_100::kPieces) << "every piece counts once";
    for (int i = 0; i < CLevel_Puzzles_100::kPieces; ++i) EXPECT_TRUE(At(*puzzle, i) == puzzle->Piece(i).mHome) << i;
    Frames(*puzzle, 3);
    EXPECT_EQ(puzzle->Runs(L"a_final_effect_b15mg3"), 1);
  }
}

// The picture comes from the quest flags MG_Puzzles_Picture_N; one that is not there falls
// back to the first, with a log entry.
TEST_F(PuzzleTest, ThePictureIsChosenByTheQuestFlags) {
  struct SCase {
    const wchar_t* flag;
    int picture;
  };
  const SCase cases[] = {{nullptr, 1}, {L"MG_Puzzles_Picture_2", 2}, {L"MG_Puzzles_Picture_7", 1}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.picture);
    gCurrentUser = SUserInfo{};
    if (c.flag) gCurrentUser.mGameProgress.SetValue(L"find", c.flag, 1);
    auto puzzle = StartPuzzle();
    EXPECT_EQ(puzzle->PictureNumber(), c.picture);
    qvrcore::CTexture texture;
    puzzle->Piece(9).mModel->GetMesh()->GetTexture(0, 0, &texture);
    EXPECT_EQ(texture.mWidth, 770) << "the photograph is on the pieces";
  }
  EXPECT_NE(sGame->Log().find("MG_Puzzles_7.jpg"), std::string::npos);
}

}  // namespace
}  // namespace hall5test

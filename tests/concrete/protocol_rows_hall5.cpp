// The finish-once and skip rows of the fifth hall's games: the nardi board (skipped by its
// own action), the picture puzzle (no id) and the levers and streams ("B32_MG21").
#include "ConcreteFixture.h"
#include "ProtocolRows.h"

#include "hall5/Hall5Fixture.h"

namespace concretetest {
namespace {

using hall5test::Hall5Fixture;

// The flags are written without separators, which is enough because the string is only compared
// with another from this same function and is not read back.
std::string NardiState(CBaseBack& scene) {
  auto& board = dynamic_cast<CRegion_10_1nardi&>(scene);
  std::string s = std::to_string(board.IsActive()) + std::to_string(board.IsPaused()) + std::to_string(board.IsSkipPending()) +
                  std::to_string(board.IsWinPending()) + std::to_string(board.IsCarrying()) + std::to_string(board.IsShown());
  for (int i = 0; i < CRegion_10_1nardi::kPieces; ++i) {
    const CRegion_10_1nardi::SPiece& piece = board.Piece(i);
    // A piece on point 7 that is done but not carried gives " 7d"; one that is carried but not
    // done gives " 7c".
    s += " " + std::to_string(piece.mPoint) + (piece.mDone ? "d" : "") + (piece.mCarried ? "c" : "");
  }
  return s;
}

std::string PuzzleState(CBaseBack& scene) {
  auto& puzzle = dynamic_cast<CLevel_Puzzles_100&>(scene);
  std::string s = std::to_string(puzzle.IsActive()) + "/" + std::to_string(puzzle.HomeCount()) + "/" +
                  std::to_string(puzzle.Selected());
  for (int i = 0; i < CLevel_Puzzles_100::kPieces; ++i) {
    const auto at = puzzle.Piece(i).mModel->GetPosition3D();
    // The f tells a piece in flight from one that rests at the same coordinates.
    s += " " + std::to_string(at.x) + "," + std::to_string(at.z) + (puzzle.Piece(i).mFlying ? "f" : "");
  }
  return s;
}

std::string StreamsState(CBaseBack& scene) {
  auto& board = dynamic_cast<CLevel_32_MG21&>(scene);
  // The timer is part of the snapshot, so a query that let the board's time run on would show even
  // with every flag unchanged.
  std::string s = std::to_string(board.IsPlaying()) + std::to_string(board.IsSkipShowing()) + std::to_string(board.IsPaused()) +
                  std::to_string(board.IsWinWaiting()) + std::to_string(board.IsLeverMoving()) + " " + std::to_string(board.Timer());
  for (int k = 0; k < CLevel_32_MG21::kStreams; ++k) s += std::to_string(board.Stream(k).mFlowing);
  for (int n = 0; n < CLevel_32_MG21::kTaps; ++n) s += std::to_string(board.Tap(n).mOpen);
  return s;
}

// Two rows give nullptr as the id, and for them the tests leave out the id counts. The nardi row
// also fills the field after the state function, which names the action the tests send as the
// skip.
const ProtocolRows kRows({
    {"CRegion_10_1nardi", L"Back_10_reg_1.xml", &typeid(CRegion_10_1nardi), nullptr, L"a_win_nardi_game_b10",
     {L"a_back_start", L"a_run_nardi_game_b10", L"a_pause_nardi_game_b10", L"a_unpause_nardi_game_b10",
      L"a_skip_nardi_game_b10"},
     [] { return std::make_unique<CRecorded<CRegion_10_1nardi>>(); },
     [](CBaseBack& scene) {
       auto& board = dynamic_cast<CRegion_10_1nardi&>(scene);
       // The second argument 0 carries the action out; AQueryChangesNothing passes 1 there for a
       // mere query.
       board.RunAction(L"a_run_nardi_game_b10", 0, 0, -1);
       Hall5Fixture::SolveNardi(board);
       ConcreteFixture::Frames(board, 3);  // done, counted, reported
     },
     NardiState, L"a_skip_nardi_game_b10"},
    {"CLevel_Puzzles_100", L"MG_Puzzles_100.xml", &typeid(CLevel_Puzzles_100), nullptr, L"a_final_effect_b15mg3",
     {L"a_back_start", L"a_start_minigame_b15mg3", L"a_skip"},
     [] { return std::make_unique<CRecorded<CLevel_Puzzles_100>>(); },
     [](CBaseBack& scene) {
       auto& puzzle = dynamic_cast<CLevel_Puzzles_100&>(scene);
       puzzle.RunAction(L"a_start_minigame_b15mg3", 0, 0, -1);
       Hall5Fixture::SolvePuzzle(puzzle);
       ConcreteFixture::Frame(puzzle);
     },
     PuzzleState},
    {"CLevel_32_MG21", L"Back_32_MG21.xml", &typeid(CLevel_32_MG21), L"B32_MG21", L"a_mg32_21_win",
     {L"a_back_start", L"a_start_mgplay_b3221", L"a_pause_mgplay_b3221", L"a_unpause_mgplay_b3221", L"a_skip"},
     [] { return std::make_unique<CRecorded<CLevel_32_MG21>>(); },
     [](CBaseBack& scene) {
       auto& board = dynamic_cast<CLevel_32_MG21&>(scene);
       board.RunAction(L"a_start_mgplay_b3221", 0, 0, -1);
       Hall5Fixture::SolveStreams(board);
       // The whole wait has to pass inside this function. After the first win the test steps only
       // 30 frames more, fewer than these 62, and after the second it steps none before it counts.
       ConcreteFixture::Frames(board, 62);  // the win's second of waiting
     },
     StreamsState},
});

}  // namespace
}  // namespace concretetest

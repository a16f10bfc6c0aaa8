#pragma once
// The fifth hall's games on their sample scenes (ConcreteFixture): the mouse buttons' edges as
// frames of their own, so a game sees a press and a release in separate frames as a player's
// click gives them, and the winning moves of each game.
#include "concrete/ConcreteFixture.h"

#include <initializer_list>

#include "Levels/Level_32_MG21.h"
#include "Levels/Level_Puzzles_100.h"
#include "Regions/Region_10_1nardi.h"

namespace hall5test {

using concretetest::CRecorded;
using concretetest::kDt;

class Hall5Fixture : public concretetest::ConcreteFixture {
 public:
  // One frame with a button (0 left, 1 right) going down or up at its start.
  static void Edge(CBaseBack& scene, UINT message) {
    gInputSystem->InputWindowProc(nullptr, message, 0, 0);
    Frame(scene);
  }
  static void Down(CBaseBack& scene) { Edge(scene, WM_LBUTTONDOWN); }
  static void Up(CBaseBack& scene) { Edge(scene, WM_LBUTTONUP); }
  static void RightClick(CBaseBack& scene) {
    Edge(scene, WM_RBUTTONDOWN);
    Edge(scene, WM_RBUTTONUP);
  }
  // A click at the scene point: a press frame and a release frame.
  static void ClickAt(CBaseBack& scene, const qvrmath::Vec3<float>& at) {
    PointAt(at);
    Down(scene);
    Up(scene);
  }

  // The nardi board.
  std::unique_ptr<CRecorded<CRegion_10_1nardi>> StartNardi() {
    return StartScene(std::make_unique<CRecorded<CRegion_10_1nardi>>(), L"Back_10_reg_1.xml");
  }
  // Piece i lifted from its point and put down on point p.
  static void MovePiece(CRegion_10_1nardi& board, int i, int p) {
    ClickAt(board, board.PointPosition(board.Piece(i).mPoint));
    ClickAt(board, board.PointPosition(p));
  }
  // The moves that solve the board from its start, each a piece and the point it goes to:
  // the white piece on point 0 leaves first, so the black one beside it can go there.
  static constexpr int kNardiSolution[][2] = {{0, 11}, {1, 0}, {7, 6}, {4, 23}, {2, 3}, {5, 14}, {6, 13}, {3, 22}};
  static void SolveNardi(CRegion_10_1nardi& board) {
    for (const auto& move : kNardiSolution) MovePiece(board, move[0], move[1]);
  }

  // The picture puzzle.
  std::unique_ptr<CRecorded<CLevel_Puzzles_100>> StartPuzzle() {
    return StartScene(std::make_unique<CRecorded<CLevel_Puzzles_100>>(), L"MG_Puzzles_100.xml");
  }
  static bool AnyFlying(const CLevel_Puzzles_100& puzzle) {
    for (int i = 0; i < CLevel_Puzzles_100::kPieces; ++i) {
      if (puzzle.Piece(i).mFlying) return true;
    }
    return false;
  }
  static void SettlePuzzle(CLevel_Puzzles_100& puzzle) {
    for (int n = 0; n < 120 && AnyFlying(puzzle); ++n) Frame(puzzle);
  }
  // Pieces a and b clicked in turn (where they stand), and their flights let end.
  static void SwapPieces(CLevel_Puzzles_100& puzzle, int a, int b) {
    ClickAt(puzzle, puzzle.Piece(a).mModel->GetPosition3D());
    ClickAt(puzzle, puzzle.Piece(b).mModel->GetPosition3D());
    SettlePuzzle(puzzle);
  }
  // The start's fourteen exchanges undone, one swap each.
  static constexpr int kPuzzlePairs[][2] = {{0, 3},   {1, 5},   {2, 22},  {6, 11},  {7, 13},  {8, 12},  {9, 10},
                                            {14, 20}, {15, 24}, {17, 23}, {19, 4},  {16, 27}, {18, 25}, {21, 26}};
  static void SolvePuzzle(CLevel_Puzzles_100& puzzle) {
    for (const auto& pair : kPuzzlePairs) SwapPieces(puzzle, pair[0], pair[1]);
  }

  // The levers and streams.
  std::unique_ptr<CRecorded<CLevel_32_MG21>> StartStreams() {
    return StartScene(std::make_unique<CRecorded<CLevel_32_MG21>>(), L"Back_32_MG21.xml");
  }
  // Tap n's lever (from 0) clicked, then the lever's move let end (or the board is solved).
  static void MoveLever(CLevel_32_MG21& board, int n) {
    const CLevel_32_MG21::STapRecord& tap = board.Tap(n);
    PointAt((tap.mClosed ? tap.mPickClosed : tap.mPickOpen)->GetPosition3D());
    Down(board);
    Up(board);
    for (int i = 0; i < 60 && board.IsLeverMoving() && board.IsPlaying(); ++i) Frame(board);
  }
  static constexpr int kLeverSolution[] = {1, 4, 6, 7, 9, 11, 12};
  static void SolveStreams(CLevel_32_MG21& board, std::initializer_list<int> order = {1, 4, 6, 7, 9, 11, 12}) {
    for (int n : order) MoveLever(board, n);
  }
};

}  // namespace hall5test

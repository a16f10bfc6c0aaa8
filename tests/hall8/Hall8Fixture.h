#pragma once
// The eighth hall's puzzles on their sample scenes: the concrete-scene fixture with frames of
// any length, a press seen by the scene in its own frame, and each puzzle's winning moves.
#include "concrete/ConcreteFixture.h"

#include <utility>

#include "Levels/Level_38_MG22.h"
#include "Levels/Level_52_MG.h"
#include "Levels/Level_55_MG.h"

namespace hall8test {

using concretetest::CRecorded;
using concretetest::kDt;

class Hall8Fixture : public concretetest::ConcreteFixture {
 public:
  // The chip board.
  std::unique_ptr<CRecorded<CLevel_38_MG22>> StartBoard() {
    return StartScene(std::make_unique<CRecorded<CLevel_38_MG22>>(), L"Back_38_MG22.xml");
  }
  // A click (the button let go) on field f.
  static void ClickField(CLevel_38_MG22& board, int f) {
    PointAt(board.Field(f).mPosition);
    Frame(board, true);
  }
  static bool BoardMoving(const CLevel_38_MG22& board) {
    for (int i = 0; i < CLevel_38_MG22::kChips; ++i) {
      if (board.Chip(i).mProgress > 0.0f) return true;
    }
    return false;
  }
  // A chip moved from field `from` to field `to` with two clicks, the slide let end.
  static void MoveChip(CLevel_38_MG22& board, int from, int to) {
    ClickField(board, from);
    ClickField(board, to);
    for (int i = 0; i < 60 && BoardMoving(board); ++i) Frame(board);
    Frame(board);
  }
  // A shortest solution from the start placement (field from, field to).
  static constexpr std::pair<int, int> kBoardSolution[] = {
      {13, 0}, {9, 13}, {5, 9},  {6, 12},  {7, 8},  {0, 7},  {1, 6},  {2, 5},  {3, 4},  {12, 3}, {13, 2},
      {14, 1}, {15, 0}, {8, 15}, {9, 14}, {10, 13}, {0, 10}, {4, 12}, {5, 0}, {6, 9},  {0, 6},  {12, 5}};
  static void SolveBoard(CLevel_38_MG22& board) {
    for (const auto& [from, to] : kBoardSolution) MoveChip(board, from, to);
  }

  // The statue columns.
  std::unique_ptr<CRecorded<CLevel_55_MG>> StartStatue() {
    return StartScene(std::make_unique<CRecorded<CLevel_55_MG>>(), L"Back_55_MG.xml");
  }
  static void ClickStatuePlace(CLevel_55_MG& statue, int p) {
    PointAt(statue.Place(p).mPosition);
    Frame(statue, true);
  }
  // The place of column c's top part, -1 when the column is empty.
  static int TopPlace(const CLevel_55_MG& statue, int c) {
    for (int r = 0; r < CLevel_55_MG::kRows; ++r) {
      if (statue.PartAt(c * CLevel_55_MG::kRows + r) != CLevel_55_MG::kNone) return c * CLevel_55_MG::kRows + r;
    }
    return CLevel_55_MG::kNone;
  }
  // Column a's top part sent onto column b with two clicks, its hop let end.
  static void MovePart(CLevel_55_MG& statue, int a, int b) {
    ClickStatuePlace(statue, TopPlace(statue, a));
    ClickStatuePlace(statue, b * CLevel_55_MG::kRows + statue.FreeRow(b));
    for (int i = 0; i < 60 && statue.AnyFlying(); ++i) Frame(statue);
    Frame(statue);
  }
  // A shortest solution from the start arrangement (column from, column to; 3 the post).
  static constexpr std::pair<int, int> kStatueSolution[] = {{0, 1}, {2, 0}, {3, 2}, {0, 3}, {0, 3}, {0, 3},
                                                            {2, 0}, {2, 0}, {2, 0}, {1, 2}, {1, 2}, {0, 2},
                                                            {1, 0}, {2, 1}, {3, 1}, {3, 2}, {3, 1}};
  static void SolveStatue(CLevel_55_MG& statue) {
    for (const auto& [a, b] : kStatueSolution) MovePart(statue, a, b);
  }

  // The gear wall.
  std::unique_ptr<CRecorded<CLevel_52_MG>> StartGears() {
    return StartScene(std::make_unique<CRecorded<CLevel_52_MG>>(), L"Back_52_MG.xml");
  }
  static qvrmath::Vec3<float> TablePlace(const CLevel_52_MG& gears, int g) { return gears.Gear(g).mPickMesh->GetPosition3D(); }
  // The button pressed at `from`, held while the pointer goes to `to` in ten frames, let go
  // there; then frames until a fly-back has ended.
  static void Drag(CLevel_52_MG& gears, const qvrmath::Vec3<float>& from, const qvrmath::Vec3<float>& to) {
    qvrcore::CInputSystem* in = gInputSystem;
    PointAt(from);
    in->InputWindowProc(nullptr, WM_LBUTTONDOWN, 0, 0);
    in->Update();
    gears.UpdateGame(kDt, gMouseCursor);
    for (int i = 1; i <= 10; ++i) {
      const float t = static_cast<float>(i) / 10.0f;
      PointAt({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t});
      in->Update();
      gears.UpdateGame(kDt, gMouseCursor);
    }
    in->InputWindowProc(nullptr, WM_LBUTTONUP, 0, 0);
    in->Update();
    gears.UpdateGame(kDt, gMouseCursor);
    StepUntil(gears, kDt, 60, [&] { return !gears.IsReturning(); });
  }
  // Gear g (from 0) dragged from the table onto axle a (from 0).
  static void HangGear(CLevel_52_MG& gears, int g, int a) { Drag(gears, TablePlace(gears, g), gears.AxlePosition(a)); }
  // An order in which the rooms let each gear onto its axle of the solution.
  static constexpr std::pair<int, int> kGearSolution[] = {{0, 5}, {1, 1}, {2, 6}, {3, 2}, {4, 4}, {6, 7}, {7, 3}};
  static void SolveGears(CLevel_52_MG& gears) {
    Frame(gears);  // the frame that takes the start's click
    for (const auto& [g, a] : kGearSolution) HangGear(gears, g, a);
  }
};

}  // namespace hall8test

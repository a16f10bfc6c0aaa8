#pragma once
// The ninth hall's puzzles on their sample scenes: the concrete-scene fixture with frames of
// any length, and each puzzle's winning moves as a table played by one driver.
#include "concrete/ConcreteFixture.h"

#include <vector>

#include "Levels/Level_36_MG.h"
#include "Levels/Level_50_MG.h"
#include "qvrgame/TriangleObject3D.h"

namespace hall9test {

using concretetest::CRecorded;

class Hall9Fixture : public concretetest::ConcreteFixture {
 public:
  // One frame of dt seconds; `press` the left button goes down in it, `release` up.
  static void Step(CBaseLevel& scene, float dt, bool press = false, bool release = false) {
    qvrcore::CInputSystem* in = gInputSystem;
    if (press) in->InputWindowProc(nullptr, WM_LBUTTONDOWN, 0, 0);
    if (release) in->InputWindowProc(nullptr, WM_LBUTTONUP, 0, 0);
    in->Update();
    scene.UpdateGame(dt, gMouseCursor);
  }

  std::unique_ptr<CRecorded<CLevel_50_MG>> StartChipPath() {
    return StartScene(std::make_unique<CRecorded<CLevel_50_MG>>(), L"Back_50_MG.xml");
  }
  // A click (press and release) on chip n (1..24).
  static void ClickChip(CLevel_50_MG& path, int n) {
    PointAt(path.Node(n - 1).mPickZone->GetPosition3D());
    Frame(path, true);
  }
  // The one order that solves the board, by chip number.
  static constexpr int kChipSolution[] = {24, 23, 22, 21, 20, 15, 11, 12, 16, 17, 18, 19,
                                          14, 13, 9,  10, 5,  4,  3,  8,  7,  6,  1,  2};
  static void SolveChipPath(CLevel_50_MG& path) {
    for (int n : kChipSolution) ClickChip(path, n);
  }

  std::unique_ptr<CRecorded<CLevel_36_MG>> StartMaze() {
    return StartScene(std::make_unique<CRecorded<CLevel_36_MG>>(), L"Back_36_MG.xml");
  }
  // The ball maze's arrow button b (1 up, 2 right, 3 down, 4 left) pressed and let go.
  static void PressArrow(CLevel_36_MG& maze, int b) {
    PointAt(maze.Button(b - 1).mPick->GetPosition3D());
    Step(maze, concretetest::kDt);
    Step(maze, concretetest::kDt, true);
    Step(maze, concretetest::kDt, false, true);
  }
  // Directions (0 up, 1 right, 2 down, 3 left) entered as a program, each by its button.
  static void Enter(CLevel_36_MG& maze, const std::vector<int>& moves) {
    for (int d : moves) PressArrow(maze, d + 1);
  }
  // Frames until the maze waits for moves again with the ball at rest (or is won).
  static bool UntilEntering(CLevel_36_MG& maze, int limit = 1200) {
    return StepUntil(maze, concretetest::kDt, limit, [&] {
      const auto& p = maze.Program();
      return maze.GetGameState() == CLevel_36_MG::kWon ||
             (p.mRun == CLevel_36_MG::kEntering && p.mBlinkCount == 0 && maze.Ball().mMode == CLevel_36_MG::kDriven &&
              p.mState[p.mEntry < CLevel_36_MG::kSlots ? p.mEntry : 0] == CLevel_36_MG::kEmpty);
    });
  }
  // The sample's path in two programs of ten moves.
  static inline const std::vector<int> kMazeBlocks[2] = {{1, 0, 1, 2, 1, 0, 1, 2, 1, 0}, {3, 0, 3, 2, 3, 0, 1, 0, 3, 0}};
  static void SolveMaze(CLevel_36_MG& maze) {
    for (const auto& block : kMazeBlocks) {
      Enter(maze, block);
      UntilEntering(maze);
    }
  }
};

}  // namespace hall9test

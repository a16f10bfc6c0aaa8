#pragma once
// The sixth hall's puzzles on their sample scenes: the concrete-scene fixture with frames of
// any length and presses of either button seen by the scene in its own frame.
#include "concrete/ConcreteFixture.h"

#include "Levels/Level_30_MG20.h"
#include "Levels/Level_40_MG25.h"
#include "Levels/Level_9_MG.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"

namespace hall6test {

using concretetest::CRecorded;
using concretetest::kDt;

class Hall6Fixture : public concretetest::ConcreteFixture {
 public:
  enum EPress { kNoPress, kLeft, kRight };
  // One frame of dt seconds; a press of the left or the right button goes down in it.
  static void Step(CBaseLevel& scene, float dt = kDt, EPress press = kNoPress) {
    qvrcore::CInputSystem* in = gInputSystem;
    if (press == kLeft) in->InputWindowProc(nullptr, WM_LBUTTONDOWN, 0, 0);
    if (press == kRight) in->InputWindowProc(nullptr, WM_RBUTTONDOWN, 0, 0);
    in->Update();
    scene.UpdateGame(dt, gMouseCursor);
    if (press == kLeft) in->InputWindowProc(nullptr, WM_LBUTTONUP, 0, 0);
    if (press == kRight) in->InputWindowProc(nullptr, WM_RBUTTONUP, 0, 0);
  }
  static void ClickAt(CBaseLevel& scene, const qvrmath::Vec3<float>& at, EPress press = kLeft) {
    PointAt(at);
    Step(scene, kDt, press);
  }
  // Frames of dt until the condition holds; false when it does not within `limit` frames.
  template <class Condition>
  static bool StepUntil(CBaseLevel& scene, int limit, Condition condition, float dt = kDt) {
    for (int i = 0; i < limit && !condition(); ++i) Step(scene, dt);
    return condition();
  }

  // The tile boards: the story opens "B9_MG_is_active" before the scene starts, and the
  // scene's entry starts the game ("b9_mg_start").
  static void OpenBoardsFlag() { gCurrentUser.mGameProgress.SetValue(L"find", L"B9_MG_is_active", 1); }
  std::unique_ptr<CRecorded<CLevel_9_MG>> StartBoards() {
    OpenBoardsFlag();
    auto boards = StartScene(std::make_unique<CRecorded<CLevel_9_MG>>(), L"Back_9_MG.xml");
    boards->RunAction(L"b9_mg_start", 0, 0, -1);
    return boards;
  }
  static const CLevel_9_MG::SPazl::SPart& Tile(const CLevel_9_MG& boards, int k, int i) { return *boards.Board(k).mParts[i]; }
  static void ClickTile(CLevel_9_MG& boards, int k, int i) { ClickAt(boards, Tile(boards, k, i).GetPosition()); }
  static bool BoardsSettled(const CLevel_9_MG& boards) {
    for (int k = 0; k < CLevel_9_MG::kBoards; ++k) {
      if (boards.Board(k).Moving()) return false;
    }
    return true;
  }
  // Board k mended with clicks: the first tile away from home and the tile on its place,
  // each swap let land before the next.
  static void MendBoard(CLevel_9_MG& boards, int k) {
    for (int guard = 0; guard < 20; ++guard) {
      const auto& parts = boards.Board(k).mParts;
      int i = 0;
      while (i < CLevel_9_MG::kTiles && parts[i]->mCurrent == parts[i]->mHome) ++i;
      if (i == CLevel_9_MG::kTiles) return;
      int j = 0;
      while (parts[j]->mCurrent != parts[i]->mHome) ++j;
      ClickTile(boards, k, i);
      ClickTile(boards, k, j);
      StepUntil(boards, 120, [&] { return BoardsSettled(boards); });
    }
  }
  // Button b (from 0) pressed, its swap let land.
  static void PressBoardButton(CLevel_9_MG& boards, int b) {
    ClickAt(boards, boards.Button(b).mModel->GetPosition3D());
    StepUntil(boards, 120, [&] { return BoardsSettled(boards); });
  }
  // The presses that take the start's boards home: places (0 2), (1 3), (0 1), (2 3).
  static constexpr int kBoardButtons[] = {2, 0, 3, 1};
  static void SolveBoards(CLevel_9_MG& boards) {
    for (int k = 0; k < CLevel_9_MG::kBoards; ++k) MendBoard(boards, k);
    for (int b : kBoardButtons) PressBoardButton(boards, b);
    Step(boards);
  }

  // The mosaic: the story opens "B30MGActiveNow" before the scene starts, so it is shown and
  // played at once.
  static void OpenMosaicFlag() { gCurrentUser.mGameProgress.SetValue(L"find", L"B30MGActiveNow", 1); }
  std::unique_ptr<CRecorded<CLevel_30_MG20>> StartMosaic() {
    OpenMosaicFlag();
    return StartScene(std::make_unique<CRecorded<CLevel_30_MG20>>(), L"Back_30_MG20.xml");
  }
  static void ClickHeap(CLevel_30_MG20& mosaic, int colour, EPress press = kLeft) {
    ClickAt(mosaic, mosaic.Heap(colour).mPick->GetPosition3D(), press);
  }
  static void ClickCell(CLevel_30_MG20& mosaic, int i) { ClickAt(mosaic, mosaic.Cell(i).mPick->GetPosition3D()); }
  // Each colour taken from its heap and laid on every cell that needs it.
  static void LayColour(CLevel_30_MG20& mosaic, int colour) {
    ClickHeap(mosaic, colour);
    for (int i = 0; i < CLevel_30_MG20::kCells; ++i) {
      if (mosaic.Cell(i).mExpected == colour) ClickCell(mosaic, i);
    }
  }
  static void SolveMosaic(CLevel_30_MG20& mosaic) {
    for (int c = 0; c < CLevel_30_MG20::kColours; ++c) LayColour(mosaic, c);
  }

  // The part fitting: the story opens "B40D_MG25_in_work" before the scene starts, so it is
  // played at once.
  static void OpenPartsFlag() { gCurrentUser.mGameProgress.SetValue(L"find", L"B40D_MG25_in_work", 1); }
  std::unique_ptr<CRecorded<CLevel_40_MG25>> StartParts() {
    OpenPartsFlag();
    return StartScene(std::make_unique<CRecorded<CLevel_40_MG25>>(), L"Back_40_MG25.xml");
  }
  static void TakePart(CLevel_40_MG25& parts, int place) { ClickAt(parts, parts.Board().mTake[place]->GetPosition3D()); }
  static void ClickFit(CLevel_40_MG25& parts, int place) { ClickAt(parts, parts.Board().mFit[place]->GetPosition3D()); }
  static bool NoFlight(const CLevel_40_MG25& parts) {
    for (int i = 0; i < CLevel_40_MG25::kPlaces; ++i) {
      if (parts.Board().mFlight[i] != CLevel_40_MG25::kNoFlight) return false;
    }
    return true;
  }
  // The places (from 0) in an order their dependencies allow: 4, 5 to 9, 2, 1, 3, 10, 11.
  static constexpr int kFitOrder[] = {3, 4, 5, 6, 7, 8, 1, 0, 2, 9, 10};
  static void FitPart(CLevel_40_MG25& parts, int place) {
    TakePart(parts, place);
    ClickFit(parts, place);
    StepUntil(parts, 120, [&] { return NoFlight(parts); });
  }
  static void SolveParts(CLevel_40_MG25& parts) {
    for (int place : kFitOrder) FitPart(parts, place);
    Step(parts);
  }
};

}  // namespace hall6test

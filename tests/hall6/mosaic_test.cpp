// The colour mosaic on the sample's scene: the start, a win laid with clicks, the effects of
// the colours, wrong pieces overwritten, the flight back, the drop, the pause, the restart
// button, and the skip, which leaves the completion to the scene's scripts.
#include "Hall6Fixture.h"

#include <algorithm>
#include <array>

#include "ParticleEngine/ParticleEffect.h"

namespace hall6test {
namespace {

using M = CLevel_30_MG20;

class MosaicTest : public Hall6Fixture {
 protected:
  // A cell (from 0) that needs colour c, the n-th one.
  static int CellFor(const M& mosaic, int c, int n = 0) {
    for (int i = 0; i < M::kCells; ++i) {
      if (mosaic.Cell(i).mExpected == c && n-- == 0) return i;
    }
    return -1;
  }
  // An effect is burning when it has live particles a moment after it was started (the
  // scene's frame updates it; here it is updated alone).
  static bool Burning(M& mosaic, int c) {
    for (int i = 0; i < 10; ++i) mosaic.Effect(c)->Update(kDt, nullptr);
    return mosaic.Effect(c)->GetLiveCount() > 0;
  }
  static int IdCount() {
    return static_cast<int>(std::count(gCurrentUser.mFinishedMiniGames.begin(), gCurrentUser.mFinishedMiniGames.end(), L"B30_MG20"));
  }
};

TEST_F(MosaicTest, StartsEmptyWithFullHeaps) {
  auto mosaic = StartMosaic();
  int needs[M::kColours] = {};
  for (int i = 0; i < M::kCells; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(mosaic->Cell(i).mPick, nullptr) << sGame->Log();
    ASSERT_EQ(mosaic->Cell(i).mModels.size(), static_cast<size_t>(M::kColours));
    for (const auto& [colour, model] : mosaic->Cell(i).mModels) EXPECT_NE(model, nullptr) << colour;
    EXPECT_EQ(mosaic->Cell(i).mPlaced, -1);
    ++needs[mosaic->Cell(i).mExpected];
  }
  for (int c = 0; c < M::kColours; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(mosaic->Heap(c).mCount, needs[c]) << "a heap holds what its cells need";
    EXPECT_EQ(mosaic->Heap(c).mAmount, 4.0f);
    ASSERT_NE(mosaic->Effect(c), nullptr);
    EXPECT_FALSE(Burning(*mosaic, c));
    for (auto* stage : mosaic->Heap(c).mStageModels) EXPECT_NE(stage, nullptr);
  }
  EXPECT_EQ(mosaic->IsActive(), 1);
  EXPECT_EQ(mosaic->IsShown(), 1);

  // Without the story's flag the mosaic is hidden and still until its script shows it.
  gCurrentUser.mGameProgress.SetValue(L"find", L"B30MGActiveNow", 0);
  mosaic->RunAction(L"a_back_start", 0, 0, -1);
  EXPECT_EQ(mosaic->IsActive(), 0);
  EXPECT_EQ(mosaic->IsShown(), 0);
  ClickHeap(*mosaic, M::kRed);
  EXPECT_EQ(mosaic->Held(), -1);
  mosaic->RunAction(L"a_hide_all_b30mg20", 0, 0, -1);
  ClickHeap(*mosaic, M::kRed);
  EXPECT_EQ(mosaic->Held(), M::kRed);
  mosaic->RunAction(L"a_stop_render_ex_b30mg20", 0, 0, -1);
  EXPECT_EQ(mosaic->IsShown(), 0);
}

TEST_F(MosaicTest, EveryScaleLaidInItsColourCompletes) {
  auto mosaic = StartMosaic();
  for (int c = 0; c < M::kColours; ++c) {
    SCOPED_TRACE(c);
    ClickHeap(*mosaic, c);
    EXPECT_EQ(mosaic->Held(), c);
    const int count = mosaic->Heap(c).mCount;
    for (int n = 0; n < count; ++n) {
      EXPECT_EQ(mosaic->Held(), c) << "the colour stays in hand until its heap is empty";
      ClickCell(*mosaic, CellFor(*mosaic, c, n));
    }
    EXPECT_EQ(mosaic->Held(), -1);
    EXPECT_LE(mosaic->Heap(c).mAmount, 0.0f);
    EXPECT_TRUE(Burning(*mosaic, c)) << "a colour laid right sparkles";
    EXPECT_EQ(mosaic->Runs(L"a_Back_30_MG20_complete"), c + 1 == M::kColours ? 1 : 0);
  }
  EXPECT_TRUE(mosaic->CheckWin());
  EXPECT_EQ(mosaic->IsActive(), 0);
  EXPECT_EQ(IdCount(), 1);
}

TEST_F(MosaicTest, WrongPiecesGoBackToTheirHeaps) {
  auto mosaic = StartMosaic();
  // The three orange pieces laid on red cells: the heap is empty, but no effect starts.
  ClickHeap(*mosaic, M::kOrange);
  for (int n = 0; n < 3; ++n) ClickCell(*mosaic, CellFor(*mosaic, M::kRed, n));
  EXPECT_EQ(mosaic->Held(), -1);
  EXPECT_FALSE(Burning(*mosaic, M::kOrange));
  EXPECT_FALSE(mosaic->Heap(M::kOrange).Click(*mosaic, gMouseCursor) != -1) << "an empty heap gives nothing";
  // Red laid over them: each orange piece goes back to its heap.
  ClickHeap(*mosaic, M::kRed);
  for (int n = 0; n < 3; ++n) ClickCell(*mosaic, CellFor(*mosaic, M::kRed, n));
  EXPECT_EQ(mosaic->Heap(M::kOrange).mCount, 3);
  EXPECT_EQ(mosaic->Heap(M::kRed).mCount, 14);
  EXPECT_EQ(mosaic->Held(), M::kRed);
  ClickHeap(*mosaic, M::kRed);
  EXPECT_EQ(mosaic->Held(), -1) << "a click on its own heap drops the colour";

  // Orange laid right sparkles; a red piece over one of its cells stops it, though the
  // orange heap then holds one piece again.
  ClickHeap(*mosaic, M::kOrange);
  for (int n = 0; n < 3; ++n) ClickCell(*mosaic, CellFor(*mosaic, M::kOrange, n));
  ASSERT_TRUE(Burning(*mosaic, M::kOrange));
  ClickHeap(*mosaic, M::kRed);
  ClickCell(*mosaic, CellFor(*mosaic, M::kOrange));
  EXPECT_EQ(mosaic->Effect(M::kOrange)->GetLiveCount(), 0);
  EXPECT_FALSE(Burning(*mosaic, M::kOrange));
  EXPECT_EQ(mosaic->Heap(M::kOrange).mCount, 1);
}

TEST_F(MosaicTest, NoInputWhileAPieceFliesBackOrTheMosaicIsPaused) {
  auto mosaic = StartMosaic();
  ClickHeap(*mosaic, M::kYellow);
  ClickAt(*mosaic, {0, 0, 0}, kRight);
  EXPECT_GT(mosaic->FlyProgress(), 0.0f);
  const int cell = CellFor(*mosaic, M::kYellow);
  ClickCell(*mosaic, cell);
  EXPECT_EQ(mosaic->Cell(cell).mPlaced, -1) << "no cell is laid while the piece flies";
  ASSERT_TRUE(StepUntil(*mosaic, 30, [&] { return mosaic->Held() == -1; }));
  EXPECT_NEAR(mosaic->FlyProgress(), 0.0f, 0.0f);
  // The flight lasts a third of a second: 20 frames of 1/60 s after its first.
  ClickHeap(*mosaic, M::kYellow);
  ClickAt(*mosaic, {0, 0, 0}, kRight);
  EXPECT_FALSE(StepUntil(*mosaic, 18, [&] { return mosaic->Held() == -1; }));
  EXPECT_TRUE(StepUntil(*mosaic, 3, [&] { return mosaic->Held() == -1; }));

  // Paused by its script while a colour is held: the colour flies back, nothing is taken.
  ClickHeap(*mosaic, M::kBlue);
  mosaic->RunAction(L"a_pause_update_mg_b30mg20", 0, 0, -1);
  ASSERT_TRUE(StepUntil(*mosaic, 30, [&] { return mosaic->Held() == -1; }));
  ClickHeap(*mosaic, M::kBlue);
  EXPECT_EQ(mosaic->Held(), -1);
  mosaic->RunAction(L"a_resume_update_mg_b30mg20", 0, 0, -1);
  ClickHeap(*mosaic, M::kBlue);
  EXPECT_EQ(mosaic->Held(), M::kBlue);
}

// Every heap emptied with some scales wrong: nothing completes, and nothing can be taken;
// the restart button lays the mosaic out afresh (the colour in hand stays) and it is won.
TEST_F(MosaicTest, TheRestartButtonLaysTheMosaicAfresh) {
  auto mosaic = StartMosaic();
  // A red and a yellow scale changed over, every other laid right.
  const int red = CellFor(*mosaic, M::kRed), yellow = CellFor(*mosaic, M::kYellow);
  for (auto [colour, skipped, instead] : {std::array<int, 3>{M::kRed, red, yellow}, std::array<int, 3>{M::kYellow, yellow, red}}) {
    ClickHeap(*mosaic, colour);
    for (int i = 0; i < M::kCells; ++i) {
      if (mosaic->Cell(i).mExpected == colour && i != skipped) ClickCell(*mosaic, i);
    }
    ClickCell(*mosaic, instead);
  }
  for (int c : {M::kOrange, M::kBlue, M::kViolet}) LayColour(*mosaic, c);
  EXPECT_EQ(mosaic->Held(), -1);
  for (int c = 0; c < M::kColours; ++c) EXPECT_LE(mosaic->Heap(c).mAmount, 0.0f) << c;
  EXPECT_FALSE(mosaic->CheckWin());
  EXPECT_EQ(mosaic->Runs(L"a_Back_30_MG20_complete"), 0);

  qvrgame::CTriangleObject3D* button = mosaic->GetTriangleObject(L"TM_B30MG20ButtonRestart");
  ASSERT_NE(button, nullptr);
  PointAt(button->GetPosition3D());
  Step(*mosaic, kDt, kLeft);
  Frames(*mosaic, 2);
  for (int i = 0; i < M::kCells; ++i) EXPECT_EQ(mosaic->Cell(i).mPlaced, -1) << i;
  for (int c = 0; c < M::kColours; ++c) EXPECT_EQ(mosaic->Heap(c).mAmount, 4.0f) << c;
  SolveMosaic(*mosaic);
  EXPECT_EQ(mosaic->Runs(L"a_Back_30_MG20_complete"), 1);
}

TEST_F(MosaicTest, TheSkipLaysTheMosaicAndLeavesTheEndToTheScripts) {
  auto mosaic = StartMosaic();
  ClickHeap(*mosaic, M::kViolet);
  mosaic->RunAction(L"a_skip", 0, 0, -1);
  Frames(*mosaic, 5);
  EXPECT_TRUE(mosaic->CheckWin());
  EXPECT_EQ(mosaic->IsActive(), 0);
  EXPECT_EQ(mosaic->Held(), -1) << "nothing stays in hand over the laid mosaic";
  EXPECT_EQ(IdCount(), 1);
  EXPECT_EQ(mosaic->Runs(L"a_Back_30_MG20_complete"), 0);
}

}  // namespace
}  // namespace hall6test

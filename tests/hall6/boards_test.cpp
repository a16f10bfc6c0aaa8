// The four tile boards on the sample's scene: the fixed start, a win played with clicks on
// the tiles and the buttons, the clicks that must do nothing, and the skip, which solves any
// arrangement of the boards at double speed and ends once.
#include "Hall6Fixture.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace hall6test {
namespace {

using M = CLevel_9_MG;

class BoardsTest : public Hall6Fixture {
 protected:
  // Every tile stands on the place it records, within the place its board records.
  static void ExpectTilesOnTheirPlaces(const M& boards) {
    for (int k = 0; k < M::kBoards; ++k) {
      const auto& board = boards.Board(k);
      const auto middle = M::PlacePosition(board.mCurrentSlot);
      EXPECT_NEAR(board.GetPosition().x, middle.x, 0.01f) << k;
      EXPECT_NEAR(board.GetPosition().z, middle.z, 0.01f) << k;
      for (int i = 0; i < M::kTiles; ++i) {
        SCOPED_TRACE(std::to_string(k) + "/" + std::to_string(i));
        const int p = Tile(boards, k, i).mCurrent;
        const auto at = Tile(boards, k, i).GetPosition();
        EXPECT_NEAR(at.x, middle.x + 76.0f * static_cast<float>(p % 3 - 1), 0.01f);
        EXPECT_NEAR(at.z, middle.z + 76.0f * static_cast<float>(1 - p / 3), 0.01f);
      }
    }
  }
  static int Held(const M& boards) {
    int n = 0;
    for (int k = 0; k < M::kBoards; ++k) {
      for (int i = 0; i < M::kTiles; ++i) n += Tile(boards, k, i).mHeld;
    }
    return n;
  }
  static int IdCount() { return static_cast<int>(std::count(gCurrentUser.mFinishedMiniGames.begin(), gCurrentUser.mFinishedMiniGames.end(), L"B9_MG")); }
};

TEST_F(BoardsTest, StartsWithEveryTileAndBoardAway) {
  auto boards = StartBoards();
  constexpr int kStartPlace[M::kTiles] = {5, 8, 7, 4, 3, 0, 2, 6, 1};
  for (int k = 0; k < M::kBoards; ++k) {
    ASSERT_EQ(boards->Board(k).mParts.size(), static_cast<size_t>(M::kTiles));
    EXPECT_EQ(boards->Board(k).mCurrentSlot, 3 - k);
    for (int i = 0; i < M::kTiles; ++i) {
      ASSERT_NE(Tile(*boards, k, i).mModel, nullptr) << sGame->Log();
      ASSERT_NE(Tile(*boards, k, i).mPick, nullptr);
      EXPECT_EQ(Tile(*boards, k, i).mCurrent, kStartPlace[i]);
    }
  }
  for (int b = 0; b < M::kBoards; ++b) ASSERT_NE(boards->Button(b).mPick, nullptr);
  ExpectTilesOnTheirPlaces(*boards);
  EXPECT_EQ(boards->GetState(), M::kPlaying);
  EXPECT_EQ(boards->Objects()[boards->GetObjectIndex(L"B_4_sel")].mCustomRender, 1);
  EXPECT_TRUE(gCurrentUser.mFinishedMiniGames.empty());

  // Without the story's flag the scene counts as done and takes no click.
  gCurrentUser.mGameProgress.SetValue(L"find", L"B9_MG_is_active", 0);
  boards->RunAction(L"a_back_start", 0, 0, -1);
  EXPECT_EQ(boards->GetState(), M::kDone);
  EXPECT_EQ(IdCount(), 1);
  for (int k = 0; k < M::kBoards; ++k) EXPECT_EQ(boards->Board(k).mCurrentSlot, k) << "shown as the file lays it out";
}

TEST_F(BoardsTest, MendedBoardsInTheirPlacesWin) {
  auto boards = StartBoards();
  MendBoard(*boards, 0);
  EXPECT_EQ(boards->Board(0).mState, M::kDone);
  EXPECT_EQ(IdCount(), 1) << "recorded with the first whole board";
  for (int k = 1; k < M::kBoards; ++k) MendBoard(*boards, k);
  Frames(*boards, 5);
  EXPECT_EQ(boards->GetState(), M::kPlaying) << "whole boards on the wrong places do not win";
  EXPECT_EQ(boards->Runs(L"B9_MG_final_effect"), 0);
  for (int i = 0; i < 4; ++i) {
    PressBoardButton(*boards, kBoardButtons[i]);
    EXPECT_EQ(boards->Runs(L"B9_MG_push_button_" + std::to_wstring(kBoardButtons[i] + 1)), 1);
  }
  Frames(*boards, 5);
  EXPECT_EQ(boards->GetState(), M::kDone);
  EXPECT_EQ(boards->Runs(L"B9_MG_final_effect"), 1);
  EXPECT_EQ(IdCount(), 1);
  ExpectTilesOnTheirPlaces(*boards);
  EXPECT_EQ(Held(*boards), 0);
}

TEST_F(BoardsTest, ClicksThatChangeNothing) {
  auto boards = StartBoards();
  const int k = boards->BoardOn(0);
  // A tile clicked twice is let go again; so is a selected tile on a right click.
  for (EPress second : {kLeft, kRight}) {
    ClickTile(*boards, k, 1);
    EXPECT_EQ(boards->Board(k).mSelected, 1);
    EXPECT_EQ(Tile(*boards, k, 1).mHeld, 1);
    if (second == kLeft) ClickTile(*boards, k, 1);
    else ClickAt(*boards, {0, 0, 0}, kRight);
    EXPECT_EQ(boards->Board(k).mSelected, -1);
    EXPECT_EQ(Tile(*boards, k, 1).mHeld, 0);
    EXPECT_FALSE(boards->Board(k).AnyPartMoving());
  }
  // Tile 0 swapped home with the tile on its place; clicked again, it stays unselected.
  ClickTile(*boards, k, 0);
  ClickTile(*boards, k, 5);
  StepUntil(*boards, 120, [&] { return BoardsSettled(*boards); });
  ASSERT_EQ(Tile(*boards, k, 0).mCurrent, 0);
  ClickTile(*boards, k, 0);
  EXPECT_EQ(boards->Board(k).mSelected, -1);
  EXPECT_EQ(Tile(*boards, k, 0).mHeld, 0);

  // A button while boards fly, and a button whose board is mid-repair, swap nothing.
  const std::array<int, 4> before = {boards->BoardOn(0), boards->BoardOn(1), boards->BoardOn(2), boards->BoardOn(3)};
  ClickAt(*boards, boards->Button(2).mModel->GetPosition3D());  // places 0 and 2
  ASSERT_TRUE(boards->AnyBoardMoving());
  ClickAt(*boards, boards->Button(1).mModel->GetPosition3D());  // places 2 and 3
  StepUntil(*boards, 120, [&] { return BoardsSettled(*boards); });
  EXPECT_EQ(boards->Runs(L"B9_MG_push_button_3"), 1);
  EXPECT_EQ(boards->Runs(L"B9_MG_push_button_2"), 0);
  EXPECT_EQ(boards->BoardOn(0), before[2]);
  EXPECT_EQ(boards->BoardOn(2), before[0]);
  EXPECT_EQ(boards->BoardOn(3), before[3]);
  const int mid = boards->BoardOn(1);
  ClickTile(*boards, mid, 1);
  ClickTile(*boards, mid, 2);
  ASSERT_TRUE(boards->Board(mid).AnyPartMoving());
  ClickAt(*boards, boards->Button(3).mModel->GetPosition3D());  // places 0 and 1
  EXPECT_FALSE(boards->AnyBoardMoving());
  EXPECT_EQ(boards->Runs(L"B9_MG_push_button_4"), 0);
  StepUntil(*boards, 120, [&] { return BoardsSettled(*boards); });
  ExpectTilesOnTheirPlaces(*boards);
}

// The skip from each of the 24 arrangements of the boards (the first with a swap in flight
// and a tile selected): every tile and board goes home, the end runs once, nothing stays lit.
TEST_F(BoardsTest, TheSkipSolvesAnyArrangementOnce) {
  std::array<int, 4> order{};
  std::iota(order.begin(), order.end(), 0);
  bool first = true;
  do {
    SCOPED_TRACE(std::to_string(order[0]) + std::to_string(order[1]) + std::to_string(order[2]) + std::to_string(order[3]));
    gCurrentUser.mFinishedMiniGames.clear();
    auto boards = StartBoards();
    for (int p = 0; p < M::kBoards; ++p) boards->SwapSlotsInstant(p, boards->Board(order[p]).mCurrentSlot);
    for (int p = 0; p < M::kBoards; ++p) ASSERT_EQ(boards->BoardOn(p), order[p]);
    if (first) {
      ClickTile(*boards, 2, 0);
      ClickTile(*boards, 2, 5);
      ClickTile(*boards, 1, 3);
    }
    boards->RunAction(L"a_skip", 0, 0, -1);
    EXPECT_EQ(IdCount(), 1);
    if (first) {
      // Double speed: a tile swap of the skip covers 2 x 1.5 of its way a second.
      ASSERT_TRUE(StepUntil(*boards, 60, [&] { return boards->Board(0).AnyPartMoving(); }));
      const auto& moving = *std::find_if(boards->Board(0).mParts.begin(), boards->Board(0).mParts.end(), [](const auto& p) { return !p->mIdle; });
      const float t = moving->mT;
      Step(*boards);
      EXPECT_NEAR(moving->mT - t, 2.0f * M::kSwapSpeed * kDt, 1e-5f);
    }
    ASSERT_TRUE(StepUntil(*boards, 3000, [&] { return boards->GetState() == M::kDone; }));
    Frames(*boards, 5);
    EXPECT_EQ(boards->Runs(L"B9_MG_final_effect"), 1);
    for (int k = 0; k < M::kBoards; ++k) {
      EXPECT_EQ(boards->Board(k).mCurrentSlot, k);
      for (int i = 0; i < M::kTiles; ++i) EXPECT_EQ(Tile(*boards, k, i).mCurrent, i);
    }
    ExpectTilesOnTheirPlaces(*boards);
    EXPECT_EQ(Held(*boards), 0) << "a tile landing after the skip cleared it stays unselected";
    boards->RunAction(L"a_skip", 0, 0, -1);
    Frames(*boards, 5);
    EXPECT_EQ(boards->Runs(L"B9_MG_final_effect"), 1) << "a skip after the end";
    first = false;
  } while (std::next_permutation(order.begin(), order.end()));
}

}  // namespace
}  // namespace hall6test

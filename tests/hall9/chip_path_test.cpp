// The chip path on the sample's scene: its fixed board, the one order that solves it, the
// presses that reset it or are ignored, the markers about the last chip, and the bob of the
// arrows and markers, which follows the frames and stays near the objects' places.
#include "Hall9Fixture.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace hall9test {
namespace {

using M = CLevel_50_MG;

class ChipPathTest : public Hall9Fixture {
 protected:
  static int OnArrow(const M& path) {
    int on = -1, count = 0;
    for (int k = 0; k < M::kKinds; ++k) {
      if (path.Arrow(k).mOn) on = k, ++count;
    }
    return count == 1 ? on : -2;
  }
  static int PressedCount(const M& path) {
    int n = 0;
    for (int i = 0; i < M::kChips; ++i) n += path.Node(i).mPressed;
    return n;
  }
};

TEST_F(ChipPathTest, TheBoardIsSymmetricAndTheOneOrderFollowsItsCycle) {
  for (int i = 0; i < M::kChips; ++i) {
    SCOPED_TRACE(i + 1);
    for (int d = 0; d < 4; ++d) {
      const int n = M::NeighbourOf(i, d);
      if (n >= 0) {
        EXPECT_EQ(M::NeighbourOf(n, 3 - d), i) << "the neighbour sees this chip back";
      }
    }
  }
  // The solution: each chip next to the one before and of the next kind, starting at kind 0.
  int previous = -1;
  for (int n : kChipSolution) {
    SCOPED_TRACE(n);
    const int i = n - 1;
    if (previous < 0) {
      EXPECT_EQ(M::KindOf(i), 0);
    } else {
      EXPECT_EQ(M::KindOf(i), (M::KindOf(previous) + 1) % 4);
      bool adjacent = false;
      for (int d = 0; d < 4; ++d) adjacent = adjacent || M::NeighbourOf(i, d) == previous;
      EXPECT_TRUE(adjacent);
    }
    previous = i;
  }
}

TEST_F(ChipPathTest, WaitsForItsStartAndWinsOnceWithTheSolution) {
  auto path = StartChipPath();
  for (int i = 0; i < M::kChips; ++i) {
    ASSERT_NE(path->Node(i).mPickZone, nullptr) << sGame->Log();
    ASSERT_NE(path->Node(i).mPressedPicture, nullptr);
    EXPECT_EQ(path->Node(i).mPressedPicture->GetAlpha(), 0.0f);
  }
  EXPECT_EQ(path->IsActive(), 0);
  EXPECT_EQ(path->Objects()[path->GetObjectIndex(L"A_PuhLetaet_01")].mCustomRender, 1);
  ClickChip(*path, 24);
  EXPECT_EQ(path->GetCount(), 0) << "no press before the start";
  path->RunAction(L"a_start_B50MG", 0, 0, -1);
  EXPECT_EQ(OnArrow(*path), 0);

  for (size_t k = 0; k < std::size(kChipSolution); ++k) {
    SCOPED_TRACE(kChipSolution[k]);
    ClickChip(*path, kChipSolution[k]);
    if (k + 1 < std::size(kChipSolution)) {
      EXPECT_EQ(path->GetCount(), static_cast<int>(k) + 1);
      EXPECT_EQ(path->GetCurrent(), kChipSolution[k] - 1);
      // The arrow shows the kind the next chip needs.
      EXPECT_EQ(OnArrow(*path), (M::KindOf(kChipSolution[k] - 1) + 1) % 4);
      if (k > 0) {
        EXPECT_EQ(path->Node(kChipSolution[k] - 1).mPrevious, kChipSolution[k - 1] - 1);
      }
      EXPECT_EQ(path->Runs(L"a_Back_50_MG_complete"), 0);
    }
  }
  EXPECT_EQ(path->IsActive(), 0);
  EXPECT_EQ(path->Runs(L"a_Back_50_MG_complete"), 1);
  EXPECT_EQ(gCurrentUser.mFinishedMiniGames, std::vector<std::wstring>{L"B50_MG"});
  Frames(*path, 10);
  EXPECT_EQ(path->Runs(L"a_Back_50_MG_complete"), 1);

  // A later entry resets the board; the flag starts the game at once.
  gCurrentUser.mGameProgress.SetValue(L"find", L"B50MG_ActiveNow", 1);
  path->RunAction(L"a_back_start", 0, 0, -1);
  EXPECT_EQ(path->IsActive(), 1);
  EXPECT_EQ(PressedCount(*path), 0);
  EXPECT_EQ(path->Node(1).mPressedPicture->GetAlpha(), 0.0f);
}

// Presses that break the rules, from the start: a wrong one resets the board (the arrows
// ask for a sun again), others are ignored.
TEST_F(ChipPathTest, AWrongPressResetsTheBoardAndOthersAreIgnored) {
  struct {
    const char* what;
    std::vector<int> presses;
    int count;    // chips pressed afterwards
    int current;  // the last chip's number, 0 for none
  } const cases[] = {
      {"a first press on a moon, a leaf or a flame", {1, 2, 4}, 0, 0},
      {"a leaf of the right kind but not next to the moon", {24, 23, 3}, 0, 0},
      {"a neighbour of the wrong kind", {24, 19}, 0, 0},
      {"a neighbour of the right kind", {24, 23, 18}, 3, 18},
      {"an already pressed chip", {24, 23, 24}, 2, 23},
      {"a start again after a reset", {24, 19, 14}, 1, 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto path = StartChipPath();
    path->RunAction(L"a_start_B50MG", 0, 0, -1);
    for (int n : c.presses) ClickChip(*path, n);
    EXPECT_EQ(path->GetCount(), c.count);
    EXPECT_EQ(PressedCount(*path), c.count);
    EXPECT_EQ(path->GetCurrent(), c.current - 1);
    EXPECT_EQ(OnArrow(*path), c.current ? (M::KindOf(c.current - 1) + 1) % 4 : 0);
  }
}

// Only a chip that may be pressed offers the click cursor: a sun at first, then any chip not
// yet pressed.
TEST_F(ChipPathTest, OnlyAPressableChipOffersAClick) {
  auto path = StartChipPath();
  path->RunAction(L"a_start_B50MG", 0, 0, -1);
  const auto cursorOver = [&](int n) {
    gMouseCursor->SetCursor(L"cur_def", 0);
    PointAt(path->Node(n - 1).mPickZone->GetPosition3D());
    Frame(*path);
    return std::wstring(gMouseCursor->GetCursorName()) == L"cur_click";
  };
  EXPECT_FALSE(cursorOver(1));
  EXPECT_TRUE(cursorOver(5));
  ClickChip(*path, 24);
  EXPECT_TRUE(cursorOver(1)) << "a wrong chip may be pressed: it resets the board";
  EXPECT_FALSE(cursorOver(24)) << "a pressed chip";
}

// The markers stand about the last chip, lit towards its free neighbours; its pictures fade
// in over half a second, and out again after a reset.
TEST_F(ChipPathTest, MarkersShowTheLastChipsFreeNeighbours) {
  auto path = StartChipPath();
  path->RunAction(L"a_start_B50MG", 0, 0, -1);
  ClickChip(*path, 24);
  const auto at = path->Node(23).mPickZone->GetPosition3D();
  const int lit24[4] = {1, 1, 0, 0};  // above 19, left 23, no right, no below
  for (int d = 0; d < 4; ++d) {
    SCOPED_TRACE(d);
    EXPECT_EQ(path->Marker(d).mOn, lit24[d]);
    EXPECT_NEAR(path->Marker(d).mRest.x, at.x + path->Marker(d).mOffset.x, 1e-3f);
    EXPECT_NEAR(path->Marker(d).mRest.z, at.z + path->Marker(d).mOffset.z, 1e-3f);
  }
  EXPECT_NEAR(path->Marker(M::kRight).mOffset.x, 64.0f, 1e-3f) << "measured from chip 1 at binding";
  ClickChip(*path, 23);
  const int lit23[4] = {1, 1, 0, 0};  // above 18, left 22, right 24 pressed
  for (int d = 0; d < 4; ++d) EXPECT_EQ(path->Marker(d).mOn, lit23[d]) << d;
  Frames(*path, 30);
  EXPECT_FLOAT_EQ(path->Node(23).mPressedPicture->GetAlpha(), 1.0f);
  EXPECT_FLOAT_EQ(path->Node(23).mGlow->GetAlpha(), 1.0f);
  ClickChip(*path, 1);  // a wrong press
  EXPECT_EQ(path->Marker(M::kAbove).mOn, 0);
  Frames(*path, 14);
  const float fading = path->Node(23).mPressedPicture->GetAlpha();
  EXPECT_GT(fading, 0.0f);
  EXPECT_LT(fading, 1.0f);
  Frames(*path, 20);
  EXPECT_EQ(path->Node(23).mPressedPicture->GetAlpha(), 0.0f);
}

// The bob adds the shared value to each object every frame, so it follows the number of
// frames; its movement starts again with each swing and never drifts away.
TEST_F(ChipPathTest, TheBobFollowsTheFramesAndStaysNearItsPlace) {
  auto path = StartChipPath();
  path->RunAction(L"a_start_B50MG", 0, 0, -1);
  const float dt = concretetest::kDt;
  const auto rest = path->Arrow(0).mRest;
  Frame(*path);
  Frame(*path);
  // Arrow 0 took the first and the fifth growth of the shared value, which starts a swing at -1.
  EXPECT_NEAR(path->Arrow(0).mObject->GetPosition3D().x - rest.x, (-1 + dt) + (-1 + 5 * dt), 1e-4f);
  float low = 0.0f, high = 0.0f;
  for (int i = 0; i < 60 * 120; ++i) {
    Frame(*path);
    const float x = path->Arrow(0).mObject->GetPosition3D().x - rest.x;
    low = std::min(low, x);
    high = std::max(high, x);
  }
  EXPECT_LT(low, -5.0f) << "it swings";
  EXPECT_GT(low, -12.0f);
  EXPECT_LT(high, 1.0f) << "no drift over two minutes";
  EXPECT_EQ(path->Arrow(0).mObject->GetPosition3D().z, rest.z);
}

}  // namespace
}  // namespace hall9test

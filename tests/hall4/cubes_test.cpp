// The cube grid on the sample's scene: the start arrangement and the flags that decide the
// mode, turns by injected presses, the win in the frame the last turn ends, and the skip's
// animation, which ends at any frame time.
#include "Hall4Fixture.h"

#include <algorithm>
#include <array>

#include "Text/WideText.h"

namespace hall4test {
namespace {

using M = CLevel_39_MG24;

class CubesTest : public Hall4Fixture {
 protected:
  // Every cube record stands on exactly one place, at that place's home position.
  static void ExpectGridConsistent(const M& cubes) {
    std::array<int, M::kPlaces> seen{};
    for (int p = 0; p < M::kPlaces; ++p) {
      SCOPED_TRACE(p);
      const int k = cubes.CubeAt(p);
      ++seen[k];
      EXPECT_EQ(cubes.Cube(k).mModel->GetPosition3D(), cubes.Home(p));
    }
    for (int n : seen) EXPECT_EQ(n, 1);
  }
  static void ExpectSolvedAndWhole(const M& cubes) {
    for (int p = 0; p < M::kPlaces; ++p) {
      EXPECT_EQ(cubes.Cube(cubes.CubeAt(p)).mKind, p % 3) << p;
      EXPECT_EQ(cubes.Cube(p).mModel->GetScale().x, 1.0f) << p;
    }
    ExpectGridConsistent(cubes);
  }
};

TEST_F(CubesTest, StartsScrambledAndWaitsForItsStart) {
  auto cubes = StartCubes();
  for (int k = 0; k < M::kPlaces; ++k) ASSERT_NE(cubes->Cube(k).mModel, nullptr) << sGame->Log();
  for (int b = 0; b < M::kButtons; ++b) {
    SCOPED_TRACE(b);
    ASSERT_NE(cubes->Button(b).mPickMesh, nullptr);
    ASSERT_NE(cubes->Button(b).mNormal, nullptr);
    // Button b's model (numbered from the right) stands where its pick mesh does.
    float depth = 0;
    EXPECT_TRUE(cubes->Button(b).mPickMesh->PickOrthoPointY(cubes->Button(b).mNormal->GetPosition3D(), depth));
  }
  // The scramble's result, worked out by hand from its backward turns.
  const int start[M::kPlaces] = {12, 0, 1, 15, 4, 3, 14, 6, 2, 8, 11, 5, 13, 7, 16, 9, 10, 17};
  for (int p = 0; p < M::kPlaces; ++p) EXPECT_EQ(cubes->CubeAt(p), start[p]) << p;
  ExpectGridConsistent(*cubes);
  EXPECT_FALSE(cubes->IsSolved());
  EXPECT_EQ(cubes->GetMode(), M::kWaiting);
  EXPECT_EQ(cubes->Objects()[cubes->GetObjectIndex(L"S_Kusok_01")].mCustomRender, 1);
  PressButton(*cubes, 0);
  EXPECT_EQ(cubes->TurningButton(), M::kNone) << "no turn before the start";
  cubes->RunAction(L"B39_MG24_start", 0, 0, -1);
  EXPECT_EQ(cubes->GetMode(), M::kPlay);

  struct {
    const wchar_t* flag;
    int value;
    uint8_t mode;
  } const flags[] = {
      {L"B39_MG24_in_work", 1, M::kPlay},
      {L"B39_MG24_in_work", 3, M::kWaiting},
      {L"B39_MG24_not_complite", 1, M::kWaiting},
      {L"B39_MG24_not_complite", 3, M::kDone},
  };
  for (const auto& f : flags) {
    SCOPED_TRACE(text::WideToUtf8(f.flag) + "=" + std::to_string(f.value));
    gCurrentUser.mGameProgress = SGameProgress{};
    gCurrentUser.mGameProgress.SetValue(L"find", f.flag, f.value);
    cubes->RunAction(L"a_back_start", 0, 0, -1);
    EXPECT_EQ(cubes->GetMode(), f.mode);
    // A grid solved on an earlier visit is shown solved, not scrambled.
    EXPECT_EQ(cubes->IsSolved(), f.mode == M::kDone);
    ExpectGridConsistent(*cubes);
  }
}

TEST_F(CubesTest, APressTurnsItsFourCubesInHalfASecondAndIgnoresPressesMeanwhile) {
  auto cubes = StartCubes();
  cubes->RunAction(L"B39_MG24_start", 0, 0, -1);
  const std::array<int, 4> places = M::TurnPlaces(6);  // 7, 8, 14, 13
  EXPECT_EQ(places, (std::array<int, 4>{7, 8, 14, 13}));
  int before[4];
  for (int k = 0; k < 4; ++k) before[k] = cubes->CubeAt(places[k]);
  PressButton(*cubes, 6);
  ASSERT_EQ(cubes->TurningButton(), 6);
  EXPECT_EQ(cubes->Button(6).mLook, 2);
  // Halfway each cube is halfway to the place before it in turn order.
  Frames(*cubes, 14);
  const auto mid = cubes->Cube(before[1]).mModel->GetPosition3D();
  const auto a = cubes->Home(places[1]), b = cubes->Home(places[0]);
  EXPECT_NEAR(mid.x, (a.x + b.x) / 2, 5.0f);
  // A press on another button mid-turn does nothing.
  PressButton(*cubes, 0);
  EXPECT_EQ(cubes->TurningButton(), 6);
  EXPECT_NE(cubes->Button(0).mLook, 2) << "not pressed";
  Frames(*cubes, 14);
  EXPECT_EQ(cubes->TurningButton(), M::kNone);
  EXPECT_EQ(cubes->Button(6).mLook, 0);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(cubes->CubeAt(places[k]), before[(k + 1) % 4]) << k;
  ExpectGridConsistent(*cubes);
  // The next press after the turn starts the next turn.
  PressButton(*cubes, 0);
  EXPECT_EQ(cubes->TurningButton(), 0);
}

TEST_F(CubesTest, TheSolutionWinsInTheFrameOfTheLastTurnAndFinishesOnce) {
  auto cubes = StartCubes();
  cubes->RunAction(L"B39_MG24_start", 0, 0, -1);
  for (size_t i = 0; i + 1 < std::size(kCubeSolution); ++i) {
    PressButton(*cubes, kCubeSolution[i]);
    ASSERT_TRUE(StepUntil(*cubes, concretetest::kDt, 60, [&] { return cubes->TurningButton() == M::kNone; }));
    EXPECT_EQ(cubes->GetMode(), M::kPlay);
  }
  PressButton(*cubes, kCubeSolution[std::size(kCubeSolution) - 1]);
  while (cubes->TurningButton() != M::kNone) {
    EXPECT_EQ(cubes->GetMode(), M::kPlay);
    Frame(*cubes);
  }
  EXPECT_EQ(cubes->GetMode(), M::kFlash) << "in the frame the turn ended";
  ExpectSolvedAndWhole(*cubes);
  // The flash rises and falls in 2/3 s, then the game is done.
  Frames(*cubes, 20);
  EXPECT_NEAR(cubes->GlowAlpha(), 1.0f, 0.06f);
  EXPECT_TRUE(StepUntil(*cubes, concretetest::kDt, 30, [&] { return cubes->GetMode() == M::kDone; }));
  EXPECT_EQ(cubes->Runs(L"B39_MG24_completed"), 1);
  EXPECT_EQ(gCurrentUser.mFinishedMiniGames, std::vector<std::wstring>{L"B39_MG24"});
  PressButton(*cubes, 0);
  Frames(*cubes, 40);
  EXPECT_EQ(cubes->TurningButton(), M::kNone);
  EXPECT_EQ(cubes->Runs(L"B39_MG24_completed"), 1);
}

// The skip shrinks the cubes away, orders the grid and grows it back. Its speeds change
// with time, and the growth keeps a least speed: it ends at every frame time, short or
// long, within the time it takes at 60 frames a second (about 0.65 s) or one frame more.
TEST_F(CubesTest, TheSkipEndsAtAnyFrameTime) {
  for (float dt : {0.0001f, 0.001f, 1.0f / 240.0f, 1.0f / 60.0f, 0.1f, 0.5f, 3.0f}) {
    SCOPED_TRACE(dt);
    gCurrentUser = SUserInfo{};
    auto cubes = StartCubes();
    cubes->RunAction(L"B39_MG24_start", 0, 0, -1);
    cubes->RunAction(L"a_skip", 0, 0, -1);
    EXPECT_EQ(cubes->GetMode(), M::kSkipping);
    const int limit = static_cast<int>(1.5f / dt) + 8;
    bool shrunk = false;
    ASSERT_TRUE(StepUntil(*cubes, dt, limit, [&] {
      shrunk = shrunk || cubes->SkipPhase() >= 2;
      return cubes->GetMode() != M::kSkipping;
    })) << "the skip never ended";
    EXPECT_TRUE(shrunk);
    EXPECT_EQ(cubes->GetMode(), M::kFlash);
    ExpectSolvedAndWhole(*cubes);
    ASSERT_TRUE(StepUntil(*cubes, dt, static_cast<int>(1.0f / dt) + 2, [&] { return cubes->GetMode() == M::kDone; }));
    EXPECT_EQ(cubes->Runs(L"B39_MG24_completed"), 1);
    EXPECT_EQ(gCurrentUser.mFinishedMiniGames, std::vector<std::wstring>{L"B39_MG24"});
  }
}

// A skip during a turn waits for it: the turn ends, then the skip's animation runs; a
// turn that solved the grid goes to the flash instead, without the animation.
TEST_F(CubesTest, ASkipDuringATurnWaitsForIt) {
  for (bool lastTurn : {false, true}) {
    SCOPED_TRACE(lastTurn ? "the solving turn" : "a turn");
    gCurrentUser = SUserInfo{};
    auto cubes = StartCubes();
    cubes->RunAction(L"B39_MG24_start", 0, 0, -1);
    if (lastTurn) {
      for (size_t i = 0; i + 1 < std::size(kCubeSolution); ++i) {
        PressButton(*cubes, kCubeSolution[i]);
        StepUntil(*cubes, concretetest::kDt, 60, [&] { return cubes->TurningButton() == M::kNone; });
      }
    }
    PressButton(*cubes, lastTurn ? kCubeSolution[std::size(kCubeSolution) - 1] : 2);
    Frames(*cubes, 5);
    cubes->RunAction(L"a_skip", 0, 0, -1);
    EXPECT_TRUE(cubes->SkipPending());
    EXPECT_EQ(gCurrentUser.mFinishedMiniGames, std::vector<std::wstring>{L"B39_MG24"});
    EXPECT_EQ(cubes->GetMode(), M::kPlay);
    ASSERT_TRUE(StepUntil(*cubes, concretetest::kDt, 60, [&] { return cubes->TurningButton() == M::kNone; }));
    EXPECT_EQ(cubes->GetMode(), lastTurn ? M::kFlash : M::kSkipping);
    EXPECT_FALSE(cubes->SkipPending());
    ExpectGridConsistent(*cubes);
    ASSERT_TRUE(StepUntil(*cubes, concretetest::kDt, 200, [&] { return cubes->GetMode() == M::kDone; }));
    ExpectSolvedAndWhole(*cubes);
    EXPECT_EQ(cubes->Runs(L"B39_MG24_completed"), 1);
  }
}

}  // namespace
}  // namespace hall4test

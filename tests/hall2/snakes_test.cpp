// The snakes of the second hall (Back_3_MG3.xml): the start, snakes turned by injected drags
// and chips sent along them by clicks until every chip is home, the snap that keeps the
// snakes' ends apart, clicks that do nothing, the skip, and a path too short to carry chips.
#include "Hall2Fixture.h"
#include "Hall2Solutions.h"

#include "Levels/Level_3_MG3.h"

namespace hall2test {
namespace {

using Snakes = CRecorded<CLevel_3_MG3>;

class SnakesTest : public Hall2Fixture {
 protected:
  std::unique_ptr<Snakes> Start(bool play = true) {
    auto scene = StartScene(std::make_unique<Snakes>(), L"Back_3_MG3.xml");
    if (play) scene->RunAction(L"a_start_mg_b3mg", 0, 0, -1);
    Frame(*scene);  // the snakes' first resting frame: their ends
    return scene;
  }
  static int ChipOn(const CLevel_3_MG3& scene, int place) {
    return scene.Place(place).mChip ? scene.Place(place).mChip->mId : -1;
  }
};

TEST_F(SnakesTest, StartsScrambledWithTheSnakesAtTheirAngles) {
  auto scene = Start();
  const int layout[12] = {6, 9, 8, 11, 10, 7, 0, 5, 2, 1, 4, 3};
  for (int p = 0; p < 12; ++p) EXPECT_EQ(ChipOn(*scene, p), layout[p]) << p;
  EXPECT_NEAR(CLevel_3_MG3::SnakeAngle(scene->Straight()), -CStickySpinObj::kPi / 6.0f, 1e-5f);
  EXPECT_NEAR(CLevel_3_MG3::SnakeAngle(scene->Curved()), 0.0f, 1e-5f);
  EXPECT_EQ(scene->Straight().mPlaceA, 10);
  EXPECT_EQ(scene->Straight().mPlaceB, 4);
  EXPECT_EQ(scene->Curved().mPlaceA, 9);
  EXPECT_EQ(scene->Curved().mPlaceB, 5);
  EXPECT_GE(scene->Straight().mPointCount, 2) << "the paths loaded";
  EXPECT_GE(scene->Curved().mPointCount, 2);
}

TEST_F(SnakesTest, TheSnakesCarryEveryChipHomeAndTheWinIsReportedOnce) {
  auto scene = Start();
  for (size_t i = 0; i < kSnakesSolution.size(); ++i) {
    SCOPED_TRACE(i);
    const SSnakeMove& m = kSnakesSolution[i];
    TurnSnake(*scene, m.curved, m.step);
    CLevel_3_MG3::CSnake& snake = m.curved ? scene->Curved() : scene->Straight();
    float off = CLevel_3_MG3::SnakeAngle(snake) - SnakeStepAngle(m.step);
    if (off > CStickySpinObj::kPi) off -= CStickySpinObj::kTwoPi;
    if (off < -CStickySpinObj::kPi) off += CStickySpinObj::kTwoPi;
    ASSERT_NEAR(off, 0.0f, 1e-4f) << "snapped where dragged";
    if (m.click < 0) continue;
    const int other = snake.mPlaceA == m.click ? snake.mPlaceB : snake.mPlaceA;
    const int a = ChipOn(*scene, m.click), b = ChipOn(*scene, other);
    ClickSnakeChip(*scene, m.click);
    EXPECT_EQ(ChipOn(*scene, m.click), b) << "the two chips changed places";
    EXPECT_EQ(ChipOn(*scene, other), a);
    const auto at = scene->Chip(a).mModel->GetPosition3D();
    EXPECT_NEAR(at.x, scene->PlacePosition(other).x, 0.5f);
    EXPECT_NEAR(at.z, scene->PlacePosition(other).z, 0.5f);
  }
  Frames(*scene, 3);
  for (int p = 0; p < 12; ++p) EXPECT_EQ(ChipOn(*scene, p), p);
  EXPECT_EQ(scene->Runs(L"a_Back_3_MG3_complete"), 1);
  EXPECT_TRUE(gCurrentUser.HasFinishedMiniGame(L"B3_MG3"));
  EXPECT_EQ(scene->IsActive(), 0);
}

TEST_F(SnakesTest, ASnakeLetGoOnTheOtherSnakesEndSnapsToTheNearestFreeAngle) {
  auto scene = Start();
  // The straight snake at step 0 would put its first end on place 9, the curved snake's end.
  TurnSnake(*scene, false, 0);
  const float a = CLevel_3_MG3::SnakeAngle(scene->Straight());
  EXPECT_NEAR(std::fabs(a), CStickySpinObj::kPi / 6.0f, 1e-4f) << "one step off, either way";
  EXPECT_NE(scene->Straight().mPlaceA, 9);
  EXPECT_NE(scene->Straight().mPlaceB, 5);
}

TEST_F(SnakesTest, AClickOnAChipAtNoEndOrOnASnakeThatMovesDoesNothing) {
  auto scene = Start();
  const int before = ChipOn(*scene, 0);
  ClickSnakeChip(*scene, 0);  // place 0 is at no end
  EXPECT_EQ(ChipOn(*scene, 0), before);
  EXPECT_EQ(scene->Straight().mMoving + scene->Curved().mMoving, 0);
  // While the snake snaps, a click on its end sends nothing.
  PointAt({CLevel_3_MG3::Centre().x + 130.0f * std::cos(CStickySpinObj::kPi / 3.0f), 0.0f,
           CLevel_3_MG3::Centre().z + 130.0f * std::sin(CStickySpinObj::kPi / 3.0f)});
  Frame(*scene);
  Press(*scene);
  Release(*scene);
  ASSERT_TRUE(scene->Straight().IsSnapping() || scene->Straight().IsIdle());
  if (scene->Straight().IsSnapping()) {
    Click(*scene, scene->PlacePosition(scene->Straight().mPlaceA));
    EXPECT_EQ(scene->Straight().mMoving, 0);
  }
  // Before the start, nothing reacts.
  auto idle = Start(false);
  ClickSnakeChip(*idle, 10);
  EXPECT_EQ(ChipOn(*idle, 10), 4);
}

TEST_F(SnakesTest, TheSkipShowsEveryChipOnItsShadowWithoutTheCompletion) {
  auto scene = Start();
  scene->RunAction(L"a_skip", 0, 0, -1);
  for (int i = 0; i < 12; ++i) {
    const auto chip = scene->Chip(i).mModel->GetPosition3D(), shadow = scene->Place(i).mShadow->GetPosition3D();
    EXPECT_FLOAT_EQ(chip.x, shadow.x) << i;
    EXPECT_FLOAT_EQ(chip.z, shadow.z) << i;
  }
  EXPECT_TRUE(gCurrentUser.HasFinishedMiniGame(L"B3_MG3"));
  Frames(*scene, 30);
  EXPECT_EQ(scene->Runs(L"a_Back_3_MG3_complete"), 0);
}

// A path of one point cannot carry chips: it is refused when it loads, logged, and a click
// on that snake's end sends nothing instead of reading past the path.
TEST_F(SnakesTest, APathOfFewerThanTwoPointsIsRefusedWhenItLoads) {
  CLevel_3_MG3::CSnake snake;
  EXPECT_FALSE(snake.LoadSpline(L"Back_3_MG3_zmeyaKurz.QVRP", L"P_zmeyaKurz", gGameCore));
  EXPECT_EQ(snake.mPointCount, 0);
  EXPECT_TRUE(snake.mPath.empty());
  EXPECT_NE(sGame->Log().find("P_zmeyaKurz"), std::string::npos);
  EXPECT_FALSE(snake.LoadSpline(L"Missing.QVRP", L"P_none", gGameCore));
  EXPECT_NE(sGame->Log().find("Error Load Spline in Back_3_MG3"), std::string::npos);

  auto scene = Start();
  scene->Straight().mPath.resize(1);
  scene->Straight().mLoadedPath.resize(1);
  scene->Straight().mPointCount = 1;
  const int a = ChipOn(*scene, 10);
  ClickSnakeChip(*scene, 10);
  EXPECT_EQ(scene->Straight().mMoving, 0);
  EXPECT_EQ(ChipOn(*scene, 10), a);
}

}  // namespace
}  // namespace hall2test

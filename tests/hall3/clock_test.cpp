// The clock on the sample's scene: its hour positions, a drag and its snap, grabs before
// the story allows the clock, the win, the skip before the hands can turn, and the
// placed hands' shadows.
#include "Hall3Fixture.h"

#include "qvrgame/StaticObject3D.h"

namespace hall3test {
namespace {

constexpr float kPi = 3.14159265f;

class ClockTest : public Hall3Fixture {
 protected:
  void SetUp() override {
    Hall3Fixture::SetUp();
    gCurrentUser.mGameProgress.SetValue(L"find", L"B1CanRotate", 1);
  }
};

TEST_F(ClockTest, HandsStartAtTwelveWithTwelveHoursTwoOfThemTheTargets) {
  auto clock = StartClock();
  for (CLevel_1_1::CClockArrow* hand : {&clock->Angel(), &clock->Heart()}) {
    ASSERT_NE(hand->GetModel(), nullptr) << sGame->Log();
    ASSERT_NE(hand->GetPick(), nullptr);
    ASSERT_EQ(hand->StickyAngles().size(), 12u);
    EXPECT_EQ(hand->StickyAngles()[0], -CStickySpinObj::kPi);
    EXPECT_NEAR(hand->GetAngle() - hand->GetAngleOffset(), 0.0f, 1e-6f) << "at twelve";
    EXPECT_FALSE(hand->IsAtTarget());
  }
  // The winning angles are exactly hours 8 and 4.
  EXPECT_EQ(clock->Angel().StickyAngles()[8], clock->Angel().GetTarget());
  EXPECT_EQ(clock->Heart().StickyAngles()[4], clock->Heart().GetTarget());
  EXPECT_NEAR(clock->Angel().GetTarget(), kPi / 3, 1e-6f);
  EXPECT_EQ(clock->IsActive(), 1);
  EXPECT_EQ(CLevel_1_1::gClockCanWin, 0);
  EXPECT_EQ(clock->Objects()[clock->GetObjectIndex(L"S_Back")].mCustomRender, 1);

  // The flags the story sets.
  for (const wchar_t* flag : {L"B1CanWinArrows", L"isAngelPlase_B1", L"isHeartPlase_B1"})
    gCurrentUser.mGameProgress.SetValue(L"find", flag, 1);
  clock->RunAction(L"a_back_start", 0, 0, -1);
  EXPECT_EQ(CLevel_1_1::gClockCanWin, 1);
  EXPECT_EQ(clock->IsAngelPlaced(), 1);
  EXPECT_EQ(clock->IsHeartPlaced(), 1);
}

// A hand let go between hours snaps to the nearer one in a third of a second with the
// cosine ease; before the story allows the clock every grab asks for its text, and the
// clock never reports solved, also with both hands on their hours.
TEST_F(ClockTest, ADraggedHandSnapsToTheNearerHour) {
  auto clock = StartClock();
  CLevel_1_1::CClockArrow& angel = clock->Angel();
  // Up past the Heart hand's tip, then round to 1.3 hours anticlockwise: it snaps to one.
  const qvrmath::Vec3<float> c = angel.GetModel()->GetPosition3D();
  PointAt(OnDial(c, 0.0f, 200.0f));
  Down(*clock);
  ASSERT_TRUE(angel.IsGrabbed());
  EXPECT_FALSE(clock->Heart().IsGrabbed());
  EXPECT_EQ(clock->Runs(L"a_show_text_b1_1mg_no"), 1);
  for (int i = 1; i <= 10; ++i) {
    PointAt(OnDial(c, 1.3f * kPi / 6 * i / 10, 200.0f));
    Frame(*clock);
  }
  EXPECT_NEAR(angel.GetAngle() - angel.GetAngleOffset(), 1.3f * kPi / 6, 1e-3f);
  Up(*clock);
  EXPECT_FALSE(angel.IsGrabbed());
  EXPECT_EQ(angel.GetSnapTarget(), angel.StickyAngles()[7]);
  Frames(*clock, 9);
  EXPECT_NEAR(angel.GetCurrentAngle(), (1.3f * kPi / 6 + kPi / 6) / 2, 0.02f) << "halfway, eased";
  Frames(*clock, 10);
  EXPECT_TRUE(angel.IsSnapDone());
  EXPECT_EQ(angel.GetCurrentAngle(), angel.StickyAngles()[7]);

  DragHand(*clock, angel, kPi / 6, kPi / 3, 200.0f);
  DragHand(*clock, clock->Heart(), 0.0f, -kPi / 3, 100.0f);
  EXPECT_TRUE(angel.IsAtTarget());
  EXPECT_TRUE(clock->Heart().IsAtTarget());
  EXPECT_EQ(clock->Runs(L"a_show_text_b1_1mg_no"), 3) << "every grab";
  Frames(*clock, 10);
  EXPECT_EQ(clock->Runs(L"a_final_clock_minigame_b1_1"), 0);
  EXPECT_EQ(clock->IsActive(), 1);
}

// Allowed, the clock is solved when both hands rest on their hours: the test waits for
// the snap, and the win comes once.
TEST_F(ClockTest, SolvedWhenBothHandsRestOnTheirHours) {
  gCurrentUser.mGameProgress.SetValue(L"find", L"B1CanWinArrows", 1);
  auto clock = StartClock();
  DragHand(*clock, clock->Heart(), 0.0f, -kPi / 3, 100.0f);
  EXPECT_EQ(clock->Runs(L"a_final_clock_minigame_b1_1"), 0);
  // The Angel hand dragged to ten: not solved before its snap ends.
  const qvrmath::Vec3<float> c = clock->Angel().GetModel()->GetPosition3D();
  PointAt(OnDial(c, 0.0f, 200.0f));
  Down(*clock);
  for (int i = 1; i <= 12; ++i) {
    PointAt(OnDial(c, 1.9f * kPi / 6 * i / 12, 200.0f));
    Frame(*clock);
  }
  Up(*clock);
  Frames(*clock, 18);
  EXPECT_EQ(clock->Runs(L"a_final_clock_minigame_b1_1"), 0);
  Frames(*clock, 2);
  EXPECT_EQ(clock->Runs(L"a_final_clock_minigame_b1_1"), 1);
  EXPECT_EQ(clock->IsActive(), 0);
  EXPECT_EQ(clock->Runs(L"a_show_text_b1_1mg_no"), 0);
  Frames(*clock, 30);
  EXPECT_EQ(clock->Runs(L"a_final_clock_minigame_b1_1"), 1);
}

// The skip while the hands cannot turn only sets the snaps; they run, and solve the
// clock, once the hands are turnable.
TEST_F(ClockTest, ASkipBeforeTheHandsTurnWaitsForThem) {
  gCurrentUser.mGameProgress.SetValue(L"find", L"B1CanRotate", 0);
  gCurrentUser.mGameProgress.SetValue(L"find", L"B1CanWinArrows", 1);
  auto clock = StartClock();
  clock->RunAction(L"a_skip", 0, 0, -1);
  Frames(*clock, 40);
  EXPECT_FALSE(clock->Angel().IsSnapDone());
  EXPECT_EQ(clock->Runs(L"a_final_clock_minigame_b1_1"), 0);
  clock->RunAction(L"a_can_rotate_arrows_b1_1", 0, 0, -1);
  Frames(*clock, 21);
  EXPECT_EQ(clock->Angel().GetCurrentAngle(), clock->Angel().GetTarget());
  EXPECT_EQ(clock->Heart().GetCurrentAngle(), clock->Heart().GetTarget());
  EXPECT_EQ(clock->Runs(L"a_final_clock_minigame_b1_1"), 1);
}

}  // namespace
}  // namespace hall3test

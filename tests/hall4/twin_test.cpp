// The twin rings on their sample scene: the start's scramble, the slides along the channel,
// ring turns that snap to a twelfth and leave slid-out segments where they are, the win
// by a turn and by a slide, and a later visit that starts done.
#include <cmath>

#include "Hall4Fixture.h"

namespace hall4test {
namespace {

class TwinTest : public Hall4Fixture {};

constexpr float kPi = 3.14159265f;

// The segment of a ring whose model stands at the point (within a unit), or -1.
int SegmentAt(const CLevel_47_MG& twin, bool big, const qvrmath::Vec3<float>& at) {
  for (int i = 0; i < twin.SegmentCount(); ++i) {
    const auto* model = (big ? twin.Big(i) : twin.Small(i)).mModel;
    if (!model) continue;
    const auto p = model->GetPosition3D();
    if (std::fabs(p.x - at.x) < 1.0f && std::fabs(p.z - at.z) < 1.0f) return i;
  }
  return -1;
}

TEST_F(TwinTest, TheStartExchangesTheScrambledSegmentsAndLeavesTheRestHome) {
  auto twin = StartTwin();
  ASSERT_EQ(twin->SegmentCount(), CLevel_47_MG::kSegments);
  // Big pairs change places; small 3 and 4 trade by a twelfth, 0 and 8 by two thirds.
  const int bigAt[12] = {9, 7, 5, 6, 10, 2, 3, 1, 8, 0, 4, 11};
  const int smallAt[12] = {8, 1, 2, 4, 3, 5, 6, 7, 0, 9, 10, 11};
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(SegmentAt(*twin, true, TwinPlace(true, k)), bigAt[k]) << "big place " << k;
    EXPECT_EQ(SegmentAt(*twin, false, TwinPlace(false, k)), smallAt[k]) << "small place " << k;
    EXPECT_NEAR(twin->Small(k).mHomeAngle, std::remainder(k * kPi / 6.0f, 2 * kPi), 1e-4f);
  }
  EXPECT_FALSE(twin->CheckWin());
}

TEST_F(TwinTest, ClicksInTheChannelSlideSegmentsOutAndBack) {
  struct SClick {
    bool big;
    int place;
    float along;     // the click this far out along the channel from the ring place
    int code;        // the move the click makes
    float bigAlong;  // afterwards: where the big and the small segment of the place stand
    float smallAlong;
  };
  struct SCase {
    const char* what;
    int place;  // 0 the right window, 6 the left
    std::vector<SClick> clicks;
  };
  const SCase cases[] = {
      {"a big segment out to the far end and back", 0,
       {{true, 0, 0, 11, 145, 0}, {true, 0, 145, 16, 0, 0}}},
      {"a small segment pushes the big one out; it comes back alone, then the big one", 0,
       {{false, 0, 0, 12, 145, 145}, {false, 0, 145, 14, 145, 0}, {true, 0, 145, 16, 0, 0}}},
      {"the same on the left", 6,
       {{false, 6, 0, 2, 145, 145}, {false, 6, 145, 4, 145, 0}, {true, 6, 145, 6, 0, 0}}},
      {"the big segment out on the left, then the small one to the far end and back", 6,
       {{true, 6, 0, 1, 145, 0}, {false, 6, 0, 3, 145, 145}, {false, 6, 145, 4, 145, 0}, {true, 6, 145, 6, 0, 0}}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto twin = StartTwin();
    const int big = SegmentAt(*twin, true, TwinPlace(true, c.place));
    const int small = SegmentAt(*twin, false, TwinPlace(false, c.place));
    ASSERT_GE(big, 0);
    ASSERT_GE(small, 0);
    for (const SClick& k : c.clicks) {
      PointAt(TwinPlace(k.big, k.place, k.along));
      Step(*twin, concretetest::kDt, true);
      EXPECT_EQ(twin->MoveCode(), k.code);
      StepUntil(*twin, concretetest::kDt, 60, [&] { return twin->SlideIdle() != 0; });
      EXPECT_EQ(twin->MoveCode(), 0);
      EXPECT_EQ(SegmentAt(*twin, true, TwinPlace(true, c.place, k.bigAlong)), big);
      EXPECT_EQ(SegmentAt(*twin, false, TwinPlace(false, c.place, k.smallAlong)), small);
      EXPECT_EQ(twin->Big(big).mOutOfRing, k.bigAlong != 0 ? 1 : 0);
      EXPECT_EQ(twin->Small(small).mOutOfRing, k.smallAlong != 0 ? 1 : 0);
    }
  }
}

TEST_F(TwinTest, AClickOutsideTheWindowsOnlyTurnsAndASlidOutSegmentStaysPut) {
  auto twin = StartTwin();
  const int out = SegmentAt(*twin, false, TwinPlace(false, 0));
  const int bigOut = SegmentAt(*twin, true, TwinPlace(true, 0));
  ClickTwin(*twin, TwinPlace(false, 0));  // small and big of the right window slide out
  ASSERT_EQ(twin->Small(out).mOutOfRing, 1);
  // A click on place 2 (outside both windows) starts a turn of the small ring, nothing slides.
  PointAt(TwinPlace(false, 2));
  Step(*twin, concretetest::kDt, true);
  EXPECT_EQ(twin->MoveCode(), CLevel_47_MG::kTurnSmall);
  EXPECT_EQ(twin->SlideIdle(), 1);
  const int at2 = SegmentAt(*twin, false, TwinPlace(false, 2));
  const int bigAt2 = SegmentAt(*twin, true, TwinPlace(true, 2));
  // Dragged by 37 degrees, the ring snaps to one twelfth.
  DragTwin(*twin, TwinPlace(false, 2), 37.0f);
  EXPECT_EQ(SegmentAt(*twin, false, TwinPlace(false, 3)), at2);
  EXPECT_EQ(SegmentAt(*twin, true, TwinPlace(true, 2)), bigAt2) << "the big ring stays";
  EXPECT_EQ(SegmentAt(*twin, false, TwinPlace(false, 0, 145)), out) << "the slid-out segment stays";
  EXPECT_EQ(SegmentAt(*twin, false, TwinPlace(false, 1)), -1) << "the gap turned on with the ring";
  // Back by a little less than half a twelfth: the snap brings it back to place 3.
  DragTwin(*twin, TwinPlace(false, 3), -12.0f);
  EXPECT_EQ(SegmentAt(*twin, false, TwinPlace(false, 3)), at2);
  // The gap turned home again, the segment slides back into its ring.
  DragTwin(*twin, TwinPlace(false, 3), -30.0f);
  ClickTwin(*twin, TwinPlace(false, 0, 145));
  EXPECT_EQ(SegmentAt(*twin, false, TwinPlace(false, 0)), out);
  EXPECT_EQ(twin->Small(out).mOutOfRing, 0);
  EXPECT_EQ(twin->Big(bigOut).mOutOfRing, 1);
  EXPECT_EQ(twin->IsDone(), 0);
}

TEST_F(TwinTest, SnapAnglesGoToTheNearestTwelfthAndHalfStepsAwayFromZero) {
  const float t = kPi / 6.0f;
  const struct {
    float dragged, snapped;
  } cases[] = {{0.0f, 0.0f}, {0.1f, 0.0f}, {0.4f, t}, {t, t}, {t / 2, t}, {-t / 2, -t}, {-0.1f, 0.0f},
               {-0.4f, -t}, {-t, -t}, {2 * t + 0.05f, 2 * t}, {-5 * t - 0.3f, -6 * t}};
  for (const auto& c : cases) {
    EXPECT_NEAR(c.dragged + CLevel_47_MG::SnapAngle(c.dragged), c.snapped, 1e-5f) << c.dragged;
  }
}

TEST_F(TwinTest, TheLastTurnOrSlideWinsOnceAndLaterVisitsStartDone) {
  for (bool turned : {true, false}) {
    SCOPED_TRACE(turned ? "by a turn" : "by a slide");
    gCurrentUser.mFinishedMiniGames.clear();
    auto twin = StartScene(std::make_unique<CTwinNearlySolved>(turned), L"Back_47_MG.xml");
    ASSERT_FALSE(twin->CheckWin());
    if (turned) {
      DragTwin(*twin, TwinPlace(false, 3), -28.0f);
    } else {
      ClickTwin(*twin, TwinPlace(true, 0, 145));
    }
    EXPECT_EQ(twin->IsDone(), 1);
    Frames(*twin, 5);
    EXPECT_EQ(twin->Runs(L"a_Back_47_MG_complete"), 1);
    ASSERT_EQ(gCurrentUser.mFinishedMiniGames.size(), 1u);
    EXPECT_EQ(gCurrentUser.mFinishedMiniGames[0], L"B47_MG");
  }
  // The data's flag: the game starts done and a click moves nothing.
  gCurrentUser.mGameProgress.SetValue(L"find", L"B47FakeMiniGameComplete", 1);
  auto twin = StartTwin();
  EXPECT_EQ(twin->IsDone(), 1);
  const int big = SegmentAt(*twin, true, TwinPlace(true, 0));
  ClickTwin(*twin, TwinPlace(true, 0));
  EXPECT_EQ(SegmentAt(*twin, true, TwinPlace(true, 0)), big);
  EXPECT_EQ(twin->Runs(L"a_Back_47_MG_complete"), 0);
}

}  // namespace
}  // namespace hall4test

// The pile of objects on the water on its sample scene: flicks (which object a press takes,
// when a press flicks, how hard, how many neighbours go along), the rebound at the rim, the
// chips collected by hand and the completion half a second after the twelfth, the skip, and
// a pile already done.
#include "Hall7Fixture.h"

#include <cmath>

#include "ParticleEngine/ParticleEffect.h"
#include "Levels/ConcreteScene.h"
#include "Profiles/UserInfo.h"

namespace hall7test {
namespace {

class PileTest : public Hall7Fixture {
 protected:
  static constexpr const wchar_t* kComplete = L"a_Back_36Hog_complete";
  static int IdCount() {
    int n = 0;
    for (const std::wstring& id : gCurrentUser.mFinishedMiniGames) n += id == L"B36_HOG";
    return n;
  }
  static bool InTray(const CLevel_36_Hog::SChip& chip) {
    const Vec p = chip.mModel->GetPosition3D();
    return p.x >= -480.0f && p.x <= -440.0f && p.z >= -4.0f && p.z <= 36.0f;
  }
  // A point over loose object `n` (1..62) where no object of a lower number lies on it.
  static bool TopPointOf(const CLevel_36_Hog& pile, int n, Vec* at) {
    const int record = CLevel_36_Hog::RecordOf(n);
    const Vec c = pile.Object(record).mPosition;
    for (float dz = -12.0f; dz <= 12.0f; dz += 3.0f) {
      for (float dx = -24.0f; dx <= 24.0f; dx += 3.0f) {
        const Vec p{c.x + dx, c.y, c.z + dz};
        if (TopObjectAt(pile, p) != record) continue;
        *at = p;
        return true;
      }
    }
    return false;
  }
};

TEST_F(PileTest, APressFlicksTheTopObjectOnlyOnceMovedPastFiveUnitsAndAtMostSoHard) {
  struct SCase {
    float dz;       // the pointer's move after the press
    float push;     // the flicked object's push in z, 0 for no flick
  };
  const SCase cases[] = {{4.9f, 0.0f}, {6.0f, 1200.0f}, {100.0f, 2500.0f}, {-100.0f, -2500.0f}};
  for (const SCase& c : cases) {
    SCOPED_TRACE("a move of " + std::to_string(c.dz));
    auto pile = StartPile();
    // Where the chip 06 lies several objects overlap: the press takes the top-most.
    const Vec at = pile->Chip(5).mPick->GetPosition3D();
    const int top = TopObjectAt(*pile, at);
    ASSERT_GE(top, 0);
    int under = 0;
    for (int r = 0; r < top; ++r) under += concrete::PickHit(pile->Object(r).mPick, at);
    EXPECT_GT(under, 0) << "the sample heaps several objects over a chip";
    PointAt(at);
    Down(*pile);
    PointAt({at.x, at.y, at.z + c.dz});
    Frame(*pile);
    const CLevel_36_Hog::SPileObject& flicked = pile->Object(top);
    EXPECT_FLOAT_EQ(flicked.mImpulse.z, c.push);
    EXPECT_FLOAT_EQ(flicked.mImpulse.x, 0.0f);
    int pushed = 0;
    for (int r = 0; r < CLevel_36_Hog::kObjects; ++r) {
      const float z = pile->Object(r).mImpulse.z;
      if (r == top || z == 0.0f) continue;
      ++pushed;
      // A neighbour takes 0.1 to 0.45 of the flick, and lies within its reach.
      EXPECT_GE(std::fabs(z), 0.1f * std::fabs(c.push) - 0.5f);
      EXPECT_LE(std::fabs(z), 0.45f * std::fabs(c.push) + 0.5f);
      EXPECT_LE(flick::GroundDistance2(pile->Object(r).mPosition, flicked.mPosition), flick::kNeighbourReach);
    }
    EXPECT_EQ(pushed, pile->NeighbourCount());
    EXPECT_LE(pushed, 7);
    if (c.push == 0.0f) { EXPECT_EQ(pushed, 0); }
    Up(*pile);
    // The press let go: a further move flicks nothing.
    const float before = flicked.mImpulse.z;
    PointAt({at.x + 50.0f, at.y, at.z});
    Frame(*pile);
    EXPECT_LE(std::fabs(pile->Object(top).mImpulse.z), std::fabs(before));
  }
}

TEST_F(PileTest, AChipUnderAnObjectCannotBeClicked) {
  auto pile = StartPile();
  for (int k = 0; k < CLevel_36_Hog::kChips; ++k) {
    SCOPED_TRACE(k);
    Vec free;
    EXPECT_FALSE(FreePointOf(*pile, k, &free)) << "the sample's heap covers every chip";
    const Vec at = pile->Chip(k).mPick->GetPosition3D();
    Click(*pile, at);
    EXPECT_EQ(pile->Chip(k).mState, CLevel_36_Hog::kWaiting);
  }
  EXPECT_EQ(pile->Collected(), 0);
}

TEST_F(PileTest, AnObjectInsideThePlayWindowSlidesOnAndOneThatLeavesItTurnsBackAtTheRim) {
  struct SCase {
    Vec start;
    Vec push;
    bool turns;
  };
  // In the middle the slide ends long before the window's edge; near the left edge it
  // crosses the window and meets the rim.
  const SCase cases[] = {{{0, 2, 130}, {-2500, 0, 0}, false},
                         {{-340, 2, 130}, {-2500, 0, 0}, true},
                         {{340, 2, 130}, {2500, 0, 0}, true},
                         {{0, 2, 250}, {0, 0, 2500}, true}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.start.x) + "," + std::to_string(c.start.z));
    auto pile = StartPile();
    ASSERT_FALSE(pile->Curve().empty());
    CLevel_36_Hog::SPileObject& o = pile->MutableObject(CLevel_36_Hog::RecordOf(40));
    o.mPosition = c.start;
    flick::Place(o);
    o.mImpulse = c.push;
    bool turned = false;
    float farthest = 0.0f;
    for (int f = 0; f < 240; ++f) {
      Frame(*pile);
      const Vec d{o.mPosition.x - c.start.x, 0.0f, o.mPosition.z - c.start.z};
      farthest = std::max(farthest, std::sqrt(d.LengthSquared()));
      turned = turned || o.mVelocity.x * c.push.x + o.mVelocity.z * c.push.z < 0.0f;
    }
    EXPECT_EQ(turned, c.turns);
    EXPECT_GT(farthest, 40.0f) << "the push moved it";
    // Never past the rim (X -430..425, Z -70..320) by more than half its size.
    EXPECT_GT(o.mPosition.x, -480.0f);
    EXPECT_LT(o.mPosition.x, 475.0f);
    EXPECT_LT(o.mPosition.z, 360.0f);
    EXPECT_EQ(o.mVelocity.LengthSquared(), 0.0f) << "it comes to rest";
  }
}

TEST_F(PileTest, TheChipsCollectedByHandCompleteThePileHalfASecondAfterTheTwelfth) {
  auto pile = StartPile();
  for (int k = 0; k < CLevel_36_Hog::kChips; ++k) {
    EXPECT_EQ(pile->Chip(k).mState, CLevel_36_Hog::kWaiting);
  }
  ASSERT_TRUE(CollectAll(*pile));
  EXPECT_EQ(pile->Collected(), 12);
  EXPECT_EQ(pile->Runs(kComplete), 0);
  EXPECT_EQ(IdCount(), 0);
  int frames = 0;
  while (pile->Runs(kComplete) == 0 && frames < 120) {
    Frame(*pile);
    ++frames;
  }
  // The twelfth click's frame ended with Up: one frame to see the count, thirty of the delay.
  EXPECT_GE(frames, 29);
  EXPECT_LE(frames, 33);
  EXPECT_EQ(IdCount(), 1);
  EXPECT_EQ(pile->IsFinished(), 1);
  for (int k = 0; k < CLevel_36_Hog::kChips; ++k) {
    EXPECT_EQ(pile->Chip(k).mState, CLevel_36_Hog::kArrived);
    EXPECT_TRUE(InTray(pile->Chip(k))) << k;
    EXPECT_EQ(pile->Chip(k).mModel->GetVisible(), 1);
  }
  Frames(*pile, 120);
  EXPECT_EQ(pile->Runs(kComplete), 1);
  // Done: a skip only keeps the id, once.
  pile->RunAction(L"a_skip", 0, 0, -1);
  Frames(*pile, 120);
  EXPECT_EQ(pile->Runs(kComplete), 1);
  EXPECT_EQ(IdCount(), 1);
}

TEST_F(PileTest, ASkipSendsEveryChipToTheTrayAndCompletesOnceAfterTheDelay) {
  auto pile = StartPile();
  Vec at;
  const int first = 3;
  ASSERT_TRUE(Uncover(*pile, first, &at));
  Click(*pile, at);  // one chip already on its way
  ASSERT_EQ(pile->Chip(first).mState, CLevel_36_Hog::kFlying);
  pile->RunAction(L"a_skip", 0, 0, -1);
  EXPECT_EQ(IdCount(), 1);
  EXPECT_EQ(pile->IsSkipping(), 1);
  // Input stops: a flick does nothing.
  const int record = TopObjectAt(*pile, pile->Chip(0).mPick->GetPosition3D());
  Flick(*pile, pile->Chip(0).mPick->GetPosition3D(), {0, 0, 20});
  if (record >= 0) { EXPECT_EQ(pile->Object(record).mImpulse.LengthSquared(), 0.0f); }
  int frames = 3;
  while (pile->IsSkipping() && frames < 120) {
    Frame(*pile);
    ++frames;
  }
  EXPECT_LE(frames, 32) << "every flight takes half a second";
  for (int k = 0; k < CLevel_36_Hog::kChips; ++k) EXPECT_TRUE(InTray(pile->Chip(k))) << k;
  EXPECT_EQ(pile->Runs(kComplete), 0) << "reported once, when the delay ends";
  Frames(*pile, 32);
  EXPECT_EQ(pile->Runs(kComplete), 1);
  Frames(*pile, 120);
  EXPECT_EQ(pile->Runs(kComplete), 1);
  EXPECT_EQ(IdCount(), 1);
}

TEST_F(PileTest, APileDoneBeforeStartsFinishedAndItsChipsCanBeHidden) {
  gCurrentUser.mGameProgress.SetValue(L"find", L"B36HogCompleted", 1);
  auto pile = StartPile();
  EXPECT_EQ(pile->IsFinished(), 1);
  // Nothing moves: the chips stay covered and the objects still.
  for (int k = 0; k < CLevel_36_Hog::kChips; ++k) {
    Click(*pile, pile->Chip(k).mPick->GetPosition3D());
    EXPECT_EQ(pile->Chip(k).mState, CLevel_36_Hog::kWaiting);
  }
  Vec top;
  ASSERT_TRUE(TopPointOf(*pile, 1, &top));
  Flick(*pile, top, {0, 0, 20});
  EXPECT_EQ(pile->Object(CLevel_36_Hog::RecordOf(1)).mImpulse.LengthSquared(), 0.0f);
  pile->RunAction(L"a_skip", 0, 0, -1);
  Frames(*pile, 120);
  EXPECT_EQ(pile->Runs(kComplete), 0);
  EXPECT_EQ(IdCount(), 1);

  pile->RunAction(L"a_del_fihki_b36", 0, 0, -1);
  for (int c = 0; c < CLevel_36_Hog::kChips; ++c) EXPECT_EQ(pile->Chip(c).mModel->GetVisible(), 0);
}

TEST_F(PileTest, APressOnTheWaterSpreadsARippleAboveItAndStartsTheBubblesNearby) {
  auto pile = StartPile();
  ASSERT_NE(pile->Ripple(), nullptr);
  // The scene's entries run in the level's update, not in its rules: the bubbles are
  // advanced here, first past the burst they start with when loaded.
  const auto advanceBubbles = [&](float seconds) {
    for (int b = 0; b < CLevel_36_Hog::kBubbles; ++b) {
      for (float t = 0.0f; t < seconds; t += kDt) {
        if (pile->Bubble(b)) pile->Bubble(b)->Update(kDt, nullptr);
      }
    }
  };
  advanceBubbles(3.0f);
  // Open water: no object on it, and the point 40 above it still on the water.
  Vec at{0, 2, 0};
  bool found = false;
  for (float z = -30.0f; z < 240.0f && !found; z += 10.0f) {
    for (float x = -390.0f; x < 390.0f && !found; x += 10.0f) {
      at = {x, 2, z};
      found = TopObjectAt(*pile, at) < 0 && concrete::PickHit(pile->GetTriangleObject(L"T_PuziriGranica"), {x, 2, z + 40.0f});
    }
  }
  ASSERT_TRUE(found);
  Click(*pile, at);
  Frame(*pile);
  advanceBubbles(0.1f);
  const Vec r = pile->Ripple()->GetPosition3D();
  EXPECT_FLOAT_EQ(r.x, at.x);
  EXPECT_FLOAT_EQ(r.z, at.z + 40.0f);
  EXPECT_GT(pile->Ripple()->GetLiveCount(), 0);
  int live = 0, far = 0;
  for (int b = 0; b < CLevel_36_Hog::kBubbles; ++b) {
    const auto* bubble = pile->Bubble(b);
    ASSERT_NE(bubble, nullptr);
    const bool near = flick::GroundDistance2(bubble->GetPosition3D(), at) <= 50000.0f;
    if (bubble->GetLiveCount() > 0) ++(near ? live : far);
  }
  EXPECT_GT(live, 0);
  EXPECT_LE(live, 10);
  EXPECT_EQ(far, 0);
}

}  // namespace
}  // namespace hall7test

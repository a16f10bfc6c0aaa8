/*
 * Checks the player that moves a value through a list of timed tracks. BuildKeys adds a play
 * state, the caller puts a frame time in that state's mStep, Advance uses it up and moves through
 * the segments, and GetValue blends between the current segment's two end values. Durations and
 * values may be constant, moving or random, and random ones draw from a generator that the tests
 * replace with a fixed list. Most times are sums of powers of two, which floats hold exactly, so
 * results are compared for equality.
 */
#include <gtest/gtest.h>

#include <vector>

#include "qvrgame/PPValue.h"

namespace {

using qvrgame::CPPValue;
using Mover = qvrgame::CPPMoveSystemTimeOld<CPPValue<float>, float>;

// Sets only the low ends. With speed and randomness left at zero both halves are constant, so the
// track has exactly this duration and value.
CPPValue<float> Track(float duration, float value, int enabled = 1) {
  CPPValue<float> t;
  t.mDuration.mLow = duration;
  t.mValue.mLow = value;
  t.mEnabled = enabled;
  return t;
}

// A generator that replays a fixed list, then repeats its last value.
std::vector<int> gDraws;
// Counts calls, including those past the end of the list, so a test can check how many numbers
// were drawn.
size_t gDrawn = 0;
int FixedRandom() {
  const int v = gDraws.empty() ? 0 : gDraws[gDrawn < gDraws.size() ? gDrawn : gDraws.size() - 1];
  ++gDrawn;
  return v;
}

// Holds one mover and puts the default generator back after each test. The random source is
// global, so FixedRandom would otherwise stay in place for the tests that follow.
class InterpolatorTest : public ::testing::Test {
 protected:
  void TearDown() override { qvrgame::SetPPRandomSource(nullptr); }

  void UseDraws(std::vector<int> draws) {
    gDraws = std::move(draws);
    gDrawn = 0;
    qvrgame::SetPPRandomSource(&FixedRandom);
  }

  // Tracks of the given durations with values 10, 20, 30..., one play state built.
  void Build(const std::vector<float>& durations, int repeats) {
    // Adds to the tracks already there; a test that builds a second time assigns a new Mover
    // first.
    for (size_t i = 0; i < durations.size(); ++i) {
      mover.mTracks.push_back(Track(durations[i], 10.0f * static_cast<float>(i + 1)));
    }
    // The count has to be set before BuildKeys, which copies it into the new state's mRepeatsLeft.
    mover.mRepeatCount = repeats;
    mover.BuildKeys();
  }

  // Plays one frame of the first state. Advance takes the time from mStep, so setting it is part
  // of every step.
  int Step(float dt) {
    mover.mStates[0].mStep = dt;
    return mover.Advance(0);
  }

  Mover mover;
};

TEST(PPValueTest, ConstructorReservesAndResets) {
  const CPPValue<float> v;
  for (const qvrgame::SPPKeyHalf<float>* half : {&v.mDuration, &v.mValue}) {
    EXPECT_TRUE(half->mKeys.empty());
    EXPECT_GE(half->mKeys.capacity(), 10u);
    EXPECT_EQ(half->mLow, 0.0f);
    EXPECT_EQ(half->mHigh, 0.0f);
    EXPECT_EQ(half->mSpeed, 0.0f);
    EXPECT_EQ(half->mRandom, 0);
    EXPECT_EQ(half->mReset, 1);
  }
}

TEST_F(InterpolatorTest, BuildKeysAddsAStateAndPerStateKeysOnlyWhereNeeded) {
  CPPValue<float> constant = Track(2.0f, 5.0f);
  CPPValue<float> moving = Track(1.0f, 0.0f);
  moving.mValue.mSpeed = 0.5f;
  moving.mDuration.mRandom = 1;
  mover.mTracks = {constant, moving};
  mover.mRepeatCount = 3;
  // Each call adds one play state, so two calls give two states that play the same tracks
  // independently.
  mover.BuildKeys();
  mover.BuildKeys();

  ASSERT_EQ(mover.mStates.size(), 2u);
  const Mover::PlayState& s = mover.mStates[1];
  EXPECT_EQ(s.mTime, 0.0f);
  EXPECT_EQ(s.mSegmentEnd, 0.0f);
  EXPECT_EQ(s.mEndValue, 0.0f);
  EXPECT_EQ(s.mTrack, 0);
  EXPECT_EQ(s.mRepeatsLeft, 3);

  // The constant halves keep one key; the random and moving ones gain one per state.
  EXPECT_EQ(mover.mTracks[0].mDuration.mKeys, std::vector<float>{2.0f});
  EXPECT_EQ(mover.mTracks[0].mValue.mKeys, std::vector<float>{5.0f});
  EXPECT_EQ(mover.mTracks[1].mDuration.mKeys, (std::vector<float>{1.0f, 1.0f}));
  // The moving half keeps a phase for each state, and both start at 0.
  EXPECT_EQ(mover.mTracks[1].mValue.mPhases, (std::vector<float>{0.0f, 0.0f}));
}

TEST_F(InterpolatorTest, GetValue) {
  mover.mTracks = {Track(1.0f, 0.0f), Track(1.0f, 0.0f, /*enabled=*/0)};
  mover.BuildKeys();
  // The blend is linear: at time 1.5 in the segment from 1 to 3 a quarter has passed, which gives
  // 2 + 0.25 * 2 = 2.5. A segment without positive length has nothing to divide by and gives its
  // end value.
  struct Case {
    const char* what;
    int track;
    float time, start, end;
    float expected;
  };
  // Segment values 2 -> 4 throughout.
  const Case cases[] = {
      {"middle", 0, 1.5f, 1.0f, 3.0f, 2.5f},
      {"before the start clamps to start", 0, 0.5f, 1.0f, 3.0f, 2.0f},
      {"past the end clamps to end", 0, 9.0f, 1.0f, 3.0f, 4.0f},
      {"zero-length segment gives end", 0, 0.0f, 1.0f, 1.0f, 4.0f},
      {"reversed segment gives end", 0, 0.0f, 3.0f, 1.0f, 4.0f},
      {"disabled track gives start", 1, 1.5f, 1.0f, 3.0f, 2.0f},
      {"played past the last track gives end", 2, 1.5f, 1.0f, 3.0f, 4.0f},
  };
  for (const Case& c : cases) {
    // The state is filled by hand so that GetValue is tested without relying on Advance.
    Mover::PlayState& s = mover.mStates[0];
    s.mTrack = c.track;
    s.mTime = c.time;
    s.mSegmentStart = c.start;
    s.mSegmentEnd = c.end;
    s.mStartValue = 2.0f;
    s.mEndValue = 4.0f;
    EXPECT_EQ(mover.GetValue(0), c.expected) << c.what;
  }
  // There is one state, so both -1 and 1 are out of range and read as 0.
  EXPECT_EQ(mover.GetValue(-1), 0.0f);
  EXPECT_EQ(mover.GetValue(1), 0.0f);
  Mover empty;
  empty.BuildKeys();
  EXPECT_EQ(empty.GetValue(0), 0.0f);
}

TEST_F(InterpolatorTest, AdvanceResults) {
  Mover empty;
  empty.BuildKeys();
  empty.mStates[0].mStep = 1.0f;
  // The state exists here but there are no tracks, which is reported like a bad index.
  EXPECT_EQ(empty.Advance(0), qvrgame::kPPAdvanceBadIndex);

  Build({1.0f, 1.0f}, -1);
  EXPECT_EQ(mover.Advance(-1), qvrgame::kPPAdvanceBadIndex);
  EXPECT_EQ(mover.Advance(1), qvrgame::kPPAdvanceBadIndex);
  EXPECT_EQ(Step(0.0f), qvrgame::kPPAdvanceSameSegment);
  EXPECT_EQ(Step(-1.0f), qvrgame::kPPAdvanceSameSegment);
  EXPECT_EQ(mover.mStates[0].mTime, 0.0f);

  // The first step leaves the empty starting segment for the next track's.
  EXPECT_EQ(Step(0.25f), qvrgame::kPPAdvanceNewSegment);
  // A new state starts in track 0 with a segment from 0 to 0, so the first positive step already
  // leaves it. Play therefore begins in track 1, blending from 0 to 20, and track 0 gets its turn
  // after the first wrap.
  EXPECT_EQ(mover.mStates[0].mTrack, 1);
  EXPECT_EQ(mover.mStates[0].mSegmentEnd, 1.0f);
  EXPECT_EQ(mover.mStates[0].mEndValue, 20.0f);
  // Within the segment.
  EXPECT_EQ(Step(0.25f), qvrgame::kPPAdvanceSameSegment);
  EXPECT_EQ(mover.mStates[0].mTime, 0.5f);
  EXPECT_EQ(mover.mStates[0].mStep, 0.0f);
  EXPECT_EQ(mover.GetValue(0), 10.0f);  // 0 -> 20, halfway

  // An index equal to the number of tracks is also how a finished state looks, and it cannot be
  // advanced.
  mover.mStates[0].mTrack = 2;
  EXPECT_EQ(Step(0.25f), qvrgame::kPPAdvanceBadTrack);
}

TEST_F(InterpolatorTest, CrossingBoundariesMovesTimeByTheWholeStep) {
  Build({0.25f, 0.5f, 0.125f}, -1);
  // This step ends in track 1, whose segment runs from 0 to 0.5.
  ASSERT_EQ(Step(0.125f), 1);
  const Mover::PlayState& s = mover.mStates[0];
  ASSERT_EQ(s.mTime, 0.125f);

  // Crosses 0.5 (into track 2), 0.625 (wrap to track 0) and 0.875 (into track 1).
  EXPECT_EQ(Step(1.0f), 1);
  EXPECT_EQ(s.mTime, 1.125f);
  EXPECT_EQ(s.mStep, 0.0f);
  EXPECT_EQ(s.mTrack, 1);
  EXPECT_EQ(s.mSegmentStart, 0.875f);
  EXPECT_EQ(s.mSegmentEnd, 1.375f);
  EXPECT_EQ(s.mStartValue, 10.0f);
  EXPECT_EQ(s.mEndValue, 20.0f);
  // Time 1.125 is halfway from 0.875 to 1.375, so the value is halfway from 10 to 20.
  EXPECT_EQ(mover.GetValue(0), 15.0f);

  // Landing exactly on a boundary crosses it.
  EXPECT_EQ(Step(0.25f), 1);
  EXPECT_EQ(s.mTime, 1.375f);
  EXPECT_EQ(s.mTrack, 2);

  // Frame by frame, the time is the sum of the frame times.
  float expected = s.mTime;
  for (int frame = 0; frame < 40; ++frame) {
    Step(0.0625f);
    expected += 0.0625f;
    ASSERT_EQ(s.mTime, expected) << frame;
  }
}

TEST_F(InterpolatorTest, Repeats) {
  struct Case {
    int repeats;
    float step;
    int result;
    float time;
    int repeatsLeft;
  };
  // Two tracks of 1 s; the first crossing (at 0) enters track 1, wraps at 1, 3, 5...
  const Case cases[] = {
      {0, 10.0f, -1, 1.0f, 0},  {1, 10.0f, -1, 3.0f, 0}, {2, 10.0f, -1, 5.0f, 0},
      {5, 4.0f, 1, 4.0f, 3},    {-1, 10.0f, 1, 10.0f, -1},
  };
  for (const Case& c : cases) {
    // Starts again with no tracks and no states, because Build appends.
    mover = Mover();
    Build({1.0f, 1.0f}, c.repeats);
    // With one repeat, track 1 ends at 1, the wrap uses up the repeat, tracks 0 and 1 play until
    // 3, and there the state finishes with the rest of the 10 s unused. With five repeats, 4 s
    // pass the wraps at 1 and 3, which leaves three. A count of -1 never runs down.
    EXPECT_EQ(Step(c.step), c.result) << c.repeats;
    EXPECT_EQ(mover.mStates[0].mTime, c.time) << c.repeats;
    EXPECT_EQ(mover.mStates[0].mRepeatsLeft, c.repeatsLeft) << c.repeats;
    if (c.result == -1) {
      // Finished: held at the last value, and further steps are refused.
      EXPECT_EQ(mover.GetValue(0), 20.0f) << c.repeats;
      EXPECT_EQ(Step(1.0f), qvrgame::kPPAdvanceBadTrack) << c.repeats;
    }
  }
}

TEST_F(InterpolatorTest, MoreThanTenWrapsInOneCallStop) {
  // Zero-length tracks never use up the step: the wrap limit ends the call.
  Build({0.0f, 0.0f}, -1);
  // The call reports a new segment as usual, and the unused step is thrown away, so the next frame
  // does not begin with a backlog.
  EXPECT_EQ(Step(1.0f), 1);
  EXPECT_EQ(mover.mStates[0].mStep, 0.0f);
  EXPECT_EQ(mover.mStates[0].mTime, 0.0f);

  // A huge frame on a short loop stops after the eleventh wrap.
  mover = Mover();
  Build({0.125f}, -1);
  // With a single track even the first crossing, at time 0, is a wrap. The next ones come every
  // 0.125 s, so the eleventh is at 10 * 0.125 = 1.25, where time stops; the other 98.75 s are
  // dropped.
  EXPECT_EQ(Step(100.0f), 1);
  EXPECT_EQ(mover.mStates[0].mStep, 0.0f);
  EXPECT_EQ(mover.mStates[0].mTime, 1.25f);
  EXPECT_EQ(mover.mStates[0].mSegmentEnd, 1.375f);
}

TEST_F(InterpolatorTest, RandomKeysDrawDurationThenValue) {
  CPPValue<float> t = Track(1.0f, 0.0f);
  t.mDuration.mHigh = 3.0f;
  t.mDuration.mRandom = 1;
  t.mValue.mHigh = 10.0f;
  t.mValue.mRandom = 1;
  mover.mTracks = {t};
  mover.mRepeatCount = -1;
  mover.BuildKeys();
  mover.BuildKeys();
  // Each new segment takes two numbers, the duration's first. The pair 32767, 0 gives the longest
  // duration and the lowest value; taken the other way round it would give duration 1 and value
  // 10.
  UseDraws({32767, 0, 0, 32767, 16384, 8192});

  ASSERT_EQ(Step(0.5f), 1);
  const Mover::PlayState& s = mover.mStates[0];
  EXPECT_EQ(s.mSegmentEnd, 3.0f);  // 1 + 2 * 32767/32767
  EXPECT_EQ(s.mEndValue, 0.0f);
  // Time reaches 3.5 and crosses the end at 3. The next pair, 0 and 32767, gives duration 1 and
  // value 10, so the segment runs from 3 to 4.
  ASSERT_EQ(Step(3.0f), 1);
  EXPECT_EQ(s.mSegmentStart, 3.0f);
  EXPECT_EQ(s.mSegmentEnd, 4.0f);
  EXPECT_EQ(s.mStartValue, 0.0f);
  EXPECT_EQ(s.mEndValue, 10.0f);
  EXPECT_EQ(gDrawn, 4u);

  // The second play state draws into its own key slot.
  mover.mStates[1].mStep = 0.5f;
  ASSERT_EQ(mover.Advance(1), 1);
  EXPECT_FLOAT_EQ(mover.mTracks[0].mDuration.mKeys[1], 1.0f + 2.0f * 16384.0f / 32767.0f);
  EXPECT_FLOAT_EQ(mover.mTracks[0].mValue.mKeys[1], 10.0f * 8192.0f / 32767.0f);
  // Slot 0 still holds the first state's latest duration, so the second state's draw has not
  // touched it.
  EXPECT_EQ(mover.mTracks[0].mDuration.mKeys[0], 1.0f);
  EXPECT_EQ(mover.mStates[1].mEndValue, mover.mTracks[0].mValue.mKeys[1]);
}

TEST(PPKeyHalfTest, KeySequences) {
  struct Case {
    const char* what;
    float speed;
    int random, reset;
    std::vector<float> keys;
  };
  // low 1, high 5.
  const Case cases[] = {
      {"constant", 0.0f, 0, 0, {1, 1, 1, 1, 1}},
      {"moving offset", 0.5f, 0, 0, {1, 1.5f, 2, 2.5f, 3}},
      {"moving blend wraps past 1", 0.5f, 1, 0, {1, 3, 5, 1, 3}},
      {"reset holds the first phase", 0.5f, 1, 1, {1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    // The first key uses phase 0 and the phase then grows by the speed. Without mRandom it is
    // added to the low value; with it, it blends from low to high, so phase 0.5 gives 1 + 0.5 * 4
    // = 3. Phase 1 still gives the high value, 5; the step past it starts again at 0, not at 0.5.
    qvrgame::SPPKeyHalf<float> half;
    half.mLow = 1.0f;
    half.mHigh = 5.0f;
    half.mSpeed = c.speed;
    half.mRandom = c.random;
    half.mReset = c.reset;
    half.BuildKey();
    std::vector<float> got;
    for (size_t i = 0; i < c.keys.size(); ++i) {
      half.GenerateKey(0);
      got.push_back(half.KeyValue(0));
    }
    EXPECT_EQ(got, c.keys) << c.what;
  }

  // A half that was never built keeps its values and reads its low value.
  qvrgame::SPPKeyHalf<float> bare;
  bare.mLow = 2.0f;
  bare.mSpeed = 1.0f;
  // Without BuildKey there is no slot to write to, so generating does nothing, even for a negative
  // index, and the speed has no effect.
  bare.GenerateKey(0);
  bare.GenerateKey(-3);
  EXPECT_TRUE(bare.mKeys.empty());
  EXPECT_EQ(bare.KeyValue(0), 2.0f);
  EXPECT_EQ(bare.KeyValue(5), 2.0f);
}

TEST(PPRandomTest, DefaultGeneratorHasFifteenBits) {
  // A null source selects the built-in generator.
  qvrgame::SetPPRandomSource(nullptr);
  bool high = false;
  for (int i = 0; i < 1000; ++i) {
    const int v = qvrgame::PPRandom();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 32767);
    // A value above 16383 needs the highest of the 15 bits. One in 1000 draws is enough, and an
    // even generator gives about 500.
    high = high || v > 16383;
  }
  EXPECT_TRUE(high);
}

}  // namespace

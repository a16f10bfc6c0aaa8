// The candles of the second hall (Back_23MG16.xml): the candlestick taken and the candles lit
// in their order with injected clicks, a wrong candle and the wind, the release that takes
// the candlestick, the right click that sends it home, the opening gust and the skip.
#include <algorithm>

#include "Hall2Fixture.h"
#include "Hall2Solutions.h"

#include "qvrgame/TriangleObject3D.h"
#include "Levels/Level_23MG16.h"

namespace hall2test {
namespace {

using Candles = CRecorded<CLevel_23MG16>;

class CandlesTest : public Hall2Fixture {
 protected:
  std::unique_ptr<Candles> Start(bool play = true) {
    auto candles = StartScene(std::make_unique<Candles>(), L"Back_23MG16.xml");
    if (play) candles->RunAction(L"a_Back_23_MG6_start", 0, 0, -1);
    return candles;
  }
  static int LitCount(const CLevel_23MG16& candles) {
    int n = 0;
    for (int k = 1; k <= CLevel_23MG16::kCandles; ++k) n += candles.Candle(k).mLit;
    return n;
  }
};

TEST_F(CandlesTest, TheCandlesLitInTheirOrderWinAndTheCandlestickGoesHome) {
  auto candles = Start();
  ASSERT_NE(candles->Candle(7).mFire, nullptr) << "the flames are particle effects";
  TakeCandlestick(*candles);
  ASSERT_EQ(candles->Candlestick().mState, CLevel_23MG16::kCarried);
  for (int i = 0; i < CLevel_23MG16::kCandles; ++i) {
    const int k = CLevel_23MG16::kOrder[i];
    SCOPED_TRACE(k);
    Click(*candles, CandlePointer(*candles, k));
    EXPECT_EQ(candles->Candle(k).mLit, 1);
    EXPECT_EQ(LitCount(*candles), i + 1);
  }
  EXPECT_EQ(candles->Runs(L"a_Back_23_MG6_complete"), 1);
  EXPECT_TRUE(gCurrentUser.HasFinishedMiniGame(L"B23_MG16"));
  EXPECT_EQ(candles->Candlestick().mState, CLevel_23MG16::kFlying);
  EXPECT_EQ(candles->Candlestick().mPickMesh, nullptr) << "it cannot be taken again";
  ASSERT_TRUE(FramesUntil(*candles, [&] { return candles->Candlestick().mState == CLevel_23MG16::kResting; }, 30));
  Frames(*candles, 60);
  EXPECT_EQ(LitCount(*candles), CLevel_23MG16::kCandles) << "no wind after the win";
}

// The glows' flicker draws its targets from the 15-bit generator: read as rand() / 32767 on a
// C library with a 31-bit rand() it left the range at the first new target.
TEST_F(CandlesTest, TheGlowsFlickerWithinTheirRange) {
  auto candles = Start();
  const auto& flicker = candles->Candlestick().mFlicker;
  float low = 1e9f, high = -1e9f;
  for (int i = 0; i < 600; ++i) {
    Frames(*candles, 1);
    if (i < 60) continue;  // it rises from 0 to its range first
    low = std::min(low, flicker.mCurrent);
    high = std::max(high, flicker.mCurrent);
  }
  EXPECT_GE(low, flicker.mMin - 0.06f);
  EXPECT_LE(high, flicker.mMax + 0.06f);
  EXPECT_GT(high - low, 0.1f) << "it flickers";
}

TEST_F(CandlesTest, AWrongCandleLightsThenTheWindBlowsEveryCandleOut) {
  auto candles = Start();
  TakeCandlestick(*candles);
  Click(*candles, CandlePointer(*candles, 7));
  Click(*candles, CandlePointer(*candles, 8));
  Click(*candles, CandlePointer(*candles, 1));  // 9 was next
  EXPECT_EQ(candles->Candle(1).mLit, 1) << "the wrong candle lights";
  EXPECT_TRUE(candles->Order().Entered().empty()) << "the order starts again";
  Frames(*candles, 28);
  EXPECT_EQ(candles->GetWindTimer(), 0.0f) << "not before half a second";
  Frames(*candles, 3);
  EXPECT_GT(candles->GetWindTimer(), 0.0f);
  Frames(*candles, 40);  // the longest delay of a candle is 0.6 s
  EXPECT_EQ(LitCount(*candles), 0);
  // Until the wind has blown two seconds, no candle can be lit.
  Click(*candles, CandlePointer(*candles, 7));
  EXPECT_EQ(candles->Candle(7).mLit, 0);
  ASSERT_TRUE(FramesUntil(*candles, [&] { return candles->GetWindTimer() == 0.0f; }, 120));
  Click(*candles, CandlePointer(*candles, 7));
  EXPECT_EQ(candles->Candle(7).mLit, 1);
  EXPECT_EQ(candles->Order().Entered().size(), 1u);
}

TEST_F(CandlesTest, TheReleaseThatTakesTheCandlestickLightsNothing) {
  auto candles = Start();
  // The candlestick moved so that, taken, its fire is at candle 7 at once.
  const qvrmath::Vec3<float> at = CandlePointer(*candles, 7);
  candles->GetTriangleObject(L"TM_B23MGSvechPod")->SetPosition3D(at);
  Click(*candles, at);
  ASSERT_EQ(candles->Candlestick().mState, CLevel_23MG16::kCarried);
  EXPECT_EQ(LitCount(*candles), 0);
  Click(*candles, at);  // the next click lights it
  EXPECT_EQ(candles->Candle(7).mLit, 1);
}

TEST_F(CandlesTest, ARightClickSendsTheCandlestickHomeInAThirdOfASecond) {
  auto candles = Start();
  TakeCandlestick(*candles);
  PointAt(CandlePointer(*candles, 3));
  Frames(*candles, 5);
  RightClick(*candles, CandlePointer(*candles, 3));
  ASSERT_EQ(candles->Candlestick().mState, CLevel_23MG16::kFlying);
  Frames(*candles, 18);
  EXPECT_EQ(candles->Candlestick().mState, CLevel_23MG16::kFlying);
  Frames(*candles, 3);
  EXPECT_EQ(candles->Candlestick().mState, CLevel_23MG16::kResting);
  EXPECT_EQ(LitCount(*candles), 0);
}

TEST_F(CandlesTest, TheOpeningGustBlowsOutTheBurningCandlesAndStartsTheGame) {
  auto candles = Start(false);
  candles->RunAction(L"a_prestart_blow_b23", 0, 0, -1);
  EXPECT_EQ(LitCount(*candles), CLevel_23MG16::kCandles);
  EXPECT_EQ(candles->IsPlaying(), 0);
  Frames(*candles, 119);
  EXPECT_EQ(LitCount(*candles), 0);
  EXPECT_EQ(candles->IsPlaying(), 0);
  Frames(*candles, 2);
  EXPECT_EQ(candles->IsPlaying(), 1) << "two seconds after the gust";
}

// The skip from the states a player can be in: each ends with every candle lit in the order
// by the candlestick itself and one completion.
TEST_F(CandlesTest, TheSkipLightsEveryCandleItselfFromAnyState) {
  struct SCase {
    const char* name;
    std::function<void(Candles&)> before;
  };
  const SCase cases[] = {
      {"not started", [](Candles&) {}},
      {"candlestick resting", [](Candles& c) { c.RunAction(L"a_Back_23_MG6_start", 0, 0, -1); }},
      {"carried, two candles lit",
       [](Candles& c) {
         c.RunAction(L"a_Back_23_MG6_start", 0, 0, -1);
         TakeCandlestick(c);
         Click(c, CandlePointer(c, 7));
         Click(c, CandlePointer(c, 8));
       }},
  };
  for (const SCase& test : cases) {
    SCOPED_TRACE(test.name);
    gCurrentUser.mFinishedMiniGames.clear();
    auto candles = Start(false);
    test.before(*candles);
    candles->RunAction(L"a_skip", 0, 0, -1);
    EXPECT_TRUE(gCurrentUser.HasFinishedMiniGame(L"B23_MG16"));
    ASSERT_TRUE(FramesUntil(*candles, [&] { return candles->Runs(L"a_Back_23_MG6_complete") > 0; }, 60 * 20));
    EXPECT_EQ(LitCount(*candles), CLevel_23MG16::kCandles);
    Frames(*candles, 60);
    EXPECT_EQ(candles->Runs(L"a_Back_23_MG6_complete"), 1);
    EXPECT_EQ(candles->Candlestick().mState, CLevel_23MG16::kResting);
  }
}

}  // namespace
}  // namespace hall2test

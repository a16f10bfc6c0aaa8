// The magnet on the sample's scene: its start, taking and putting it down, the lower
// limit, the things that stick, the coin's report once its landing has played, and the skip.
#include "Hall1Fixture.h"

#include "AppSetting.h"
#include "qvrcore/InputSystem.h"
#include "qvrgame/StaticObject3D.h"

namespace hall1test {
namespace {

using Magnet = CLevel_4_MG;

class MagnetTest : public Hall1Fixture {
 protected:
  static void RightPressFrame(CBaseBack& scene) {
    gInputSystem->InputWindowProc(nullptr, WM_RBUTTONDOWN, 0, 0);
    Frame(scene);
    gInputSystem->InputWindowProc(nullptr, WM_RBUTTONUP, 0, 0);
    Frame(scene);
  }
  static qvrmath::Vec3<float> MagnetAt(const Magnet& magnet) { return magnet.Magnet().mModel->GetPosition3D(); }
};

TEST_F(MagnetTest, TakenWithTheLeftButtonPutDownOnlyWithTheRightOnceStarted) {
  auto magnet = StartMagnet();
  ASSERT_NE(magnet->Magnet().mModel, nullptr) << sGame->Log();
  ASSERT_EQ(magnet->Things().size(), 3u);
  for (const Magnet::SThing& thing : magnet->Things()) EXPECT_NE(thing.mPickMesh, nullptr);
  EXPECT_EQ(magnet->LooseLeft(), 3);
  EXPECT_EQ(magnet->IsActive(), 0);
  CarryMagnet(*magnet, {{0.0f, 0.0f, 0.0f}});
  EXPECT_EQ(magnet->Dragged(), 0) << "not started: the magnet stays";

  // Active by the flag alone (state 0): taken, it can no longer be put down.
  gCurrentUser.mGameProgress.SetValue(L"find", L"b4_mg1_magnit_viden", 1);
  magnet->RunAction(L"a_back_start", 0, 0, -1);
  EXPECT_EQ(magnet->IsActive(), 1);
  EXPECT_EQ(magnet->State(), Magnet::kWaiting);
  CarryMagnet(*magnet, {{-100.0f, 0.0f, 0.0f}});
  EXPECT_EQ(magnet->Dragged(), 1);
  RightPressFrame(*magnet);
  EXPECT_EQ(magnet->Dragged(), 1);

  // Started: the left button's release keeps it, a right press puts it down where it is.
  magnet->RunAction(L"b4_mg1_start", 0, 0, -1);
  EXPECT_EQ(magnet->State(), Magnet::kStarted);
  CarryMagnet(*magnet, {{-60.0f, 0.0f, -40.0f}});
  EXPECT_EQ(magnet->Dragged(), 1) << "the left button went up: still carried";
  RightPressFrame(*magnet);
  EXPECT_EQ(magnet->Dragged(), 0);
  const qvrmath::Vec3<float> left = MagnetAt(*magnet);
  PointAt({200.0f, 0.0f, 100.0f});
  Frames(*magnet, 5);
  EXPECT_EQ(MagnetAt(*magnet), left);
}

TEST_F(MagnetTest, TheMagnetStaysAboveTheLowerLimit) {
  const float height = gInterfaceHeight;
  for (const auto& [interface, limit] : {std::pair{768.0f, -104.0f}, std::pair{960.0f, -200.0f}, std::pair{1200.0f, -200.0f}}) {
    SCOPED_TRACE(interface);
    gInterfaceHeight = interface;
    auto magnet = StartMagnet();
    magnet->RunAction(L"b4_mg1_start", 0, 0, -1);
    CarryMagnet(*magnet, {{-200.0f, 0.0f, -400.0f}});
    EXPECT_FLOAT_EQ(Magnet::LowerLimit(), limit);
    EXPECT_FLOAT_EQ(MagnetAt(*magnet).z, limit);
    EXPECT_FLOAT_EQ(MagnetAt(*magnet).x, -200.0f);
  }
  gInterfaceHeight = height;
}

// Passed over, each thing sticks (and rides along); the coin reports once, after its
// landing has played for 0.2 s of carried frames.
TEST_F(MagnetTest, ThingsStickAndTheCoinReportsOnce) {
  auto magnet = StartMagnet();
  magnet->RunAction(L"b4_mg1_start", 0, 0, -1);
  const auto& things = magnet->Things();
  CarryMagnet(*magnet, {things[0].mPickMesh->GetPosition3D(), things[2].mPickMesh->GetPosition3D()});
  EXPECT_EQ(things[0].mStuck, 1);
  EXPECT_EQ(things[2].mStuck, 1);
  EXPECT_EQ(things[1].mStuck, 0);
  EXPECT_EQ(magnet->LooseLeft(), 1);
  EXPECT_EQ(things[0].mModel->GetPosition3D(), MagnetAt(*magnet)) << "rides on the magnet";
  EXPECT_EQ(magnet->Objects()[magnet->GetObjectIndex(L"S_Prujina")].mVisible, 0) << "drawn by the scene now";

  const qvrmath::Vec3<float> coin = CoinPlace(*magnet);
  CarryMagnet(*magnet, {{coin.x - 40.0f, 0.0f, coin.z}});
  ASSERT_EQ(magnet->Coin().mStuck, 0);
  PointAt(coin);
  Frame(*magnet);
  ASSERT_EQ(magnet->Coin().mStuck, 1);
  Frames(*magnet, 10);
  EXPECT_EQ(magnet->Runs(L"b4_kluch_finding"), 0) << "still landing";
  Frames(*magnet, 3);
  EXPECT_EQ(magnet->Runs(L"b4_kluch_finding"), 1);
  EXPECT_EQ(magnet->State(), Magnet::kCoinTaken);
  Frames(*magnet, 30);
  EXPECT_EQ(magnet->Runs(L"b4_kluch_finding"), 1);
  magnet->RunAction(L"b4_mg1_find_quest", 0, 0, -1);
  EXPECT_EQ(magnet->Coin().mDrawn, 0);
}

// The skip flies the magnet to the coin; the coin sticks a third of a second later, and
// only while the game is active: a skip before the start waits for it.
TEST_F(MagnetTest, TheSkipFliesTheMagnetToTheCoin) {
  for (bool started : {true, false}) {
    SCOPED_TRACE(started);
    auto magnet = StartMagnet();
    if (started) magnet->RunAction(L"b4_mg1_start", 0, 0, -1);
    magnet->RunAction(L"a_skip", 0, 0, -1);
    EXPECT_EQ(magnet->State(), Magnet::kSkipFlight);
    Frames(*magnet, 30);
    if (!started) {
      EXPECT_EQ(magnet->Coin().mStuck, 0) << "waits for the start";
      magnet->RunAction(L"b4_mg1_start", 0, 0, -1);
      magnet->RunAction(L"a_skip", 0, 0, -1);
      Frames(*magnet, 30);
    }
    EXPECT_EQ(MagnetAt(*magnet), CoinPlace(*magnet));
    EXPECT_EQ(magnet->Coin().mStuck, 1);
    Frames(*magnet, 15);
    EXPECT_EQ(magnet->Runs(L"b4_kluch_finding"), 1);
  }
}

}  // namespace
}  // namespace hall1test

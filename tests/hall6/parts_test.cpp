// The part fitting on the sample's scene: the start and the places the story's flags
// rebuild, a win played by carrying each part to its place, the parts that go home, and the
// skip, which sends every part left to its place and reports each once.
#include "Hall6Fixture.h"

#include "Levels/ConcreteScene.h"

namespace hall6test {
namespace {

using M = CLevel_40_MG25;

class PartsTest : public Hall6Fixture {
 protected:
  static int Accepting(const M& parts) {
    int mask = 0;
    for (int i = 0; i < M::kPlaces; ++i) mask |= (parts.Board().mState[i] == M::kAccepts) << i;
    return mask;
  }
  static bool AtHome(const M& parts, int place) {
    return parts.Board().mLoose[place]->GetPosition3D() == parts.Board().mHome[place];
  }
  static std::wstring Used(int place) { return concrete::NumberedName(L"B40_MG25_used_part_", place + 1); }
};

TEST_F(PartsTest, StartsWithTheBasePlaceOpenAndRebuildsFilledPlaces) {
  auto parts = StartParts();
  for (int i = 0; i < M::kPlaces; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(parts->Board().mLoose[i], nullptr) << sGame->Log();
    ASSERT_NE(parts->Board().mFitted[i], nullptr);
    ASSERT_NE(parts->Board().mTake[i], nullptr);
    ASSERT_NE(parts->Board().mFit[i], nullptr);
    EXPECT_EQ(parts->Board().mExtra[i] != nullptr, i >= 3 && i <= 6) << "pins on places 4 to 7";
  }
  EXPECT_EQ(parts->IsStarted(), 1);
  EXPECT_EQ(Accepting(*parts), 1 << 3);

  // Places 4 and 6 filled on an earlier visit: filled again, and what they open accepts.
  for (int place : {4, 6}) {
    gCurrentUser.mGameProgress.SetValue(L"find", concrete::NumberedName(L"B40_MG25_apply_part_", place), 3);
  }
  gCurrentUser.mGameProgress.SetValue(L"find", L"B40D_MG25_in_work", 0);
  parts->RunAction(L"a_back_start", 0, 0, -1);
  EXPECT_EQ(parts->IsStarted(), 0) << "waits for its start";
  EXPECT_EQ(parts->Board().mState[3], M::kFilled);
  EXPECT_EQ(parts->Board().mState[5], M::kFilled);
  EXPECT_EQ(Accepting(*parts), (1 << 1) | (1 << 4) | (1 << 6) | (1 << 7) | (1 << 8));
  TakePart(*parts, 4);
  EXPECT_EQ(parts->Board().mHeld, M::kNone);
  parts->RunAction(L"B40_MG_25_start", 0, 0, -1);
  TakePart(*parts, 4);
  EXPECT_EQ(parts->Board().mHeld, 4);
}

TEST_F(PartsTest, EachPartCarriedToItsPlaceInOrderCompletes) {
  auto parts = StartParts();
  for (int n = 0; n < M::kPlaces; ++n) {
    const int place = kFitOrder[n];
    SCOPED_TRACE(place);
    ASSERT_EQ(parts->Board().mState[place], M::kAccepts);
    FitPart(*parts, place);
    EXPECT_EQ(parts->Board().mState[place], M::kFilled);
    EXPECT_EQ(parts->Board().mLoose[place]->GetPosition3D(), parts->Board().mFitted[place]->GetPosition3D());
    EXPECT_EQ(parts->Runs(Used(place)), 1);
    EXPECT_EQ(parts->Runs(L"B40_MG25_complete"), n + 1 == M::kPlaces ? 1 : 0);
  }
  Frames(*parts, 5);
  EXPECT_EQ(parts->Runs(L"B40_MG25_complete"), 1);
}

// A part goes home, landing exactly there: from a locked place's fit zone, from a click on
// nothing, from a right click anywhere (also at once, where it was taken: a flight of no
// length ends in a frame of no time).
TEST_F(PartsTest, APartSentAwayFliesHome) {
  auto parts = StartParts();
  struct SCase {
    const char* name;
    int place;
    qvrmath::Vec3<float> at;  // where the pointer clicks with the part in hand
    EPress press;
    float dt;
  };
  const M::SPartBoard& board = parts->Board();
  const SCase cases[] = {
      {"a locked place's fit zone", 4, board.mFit[4]->GetPosition3D(), kLeft, kDt},
      {"another place's fit zone", 4, board.mFit[3]->GetPosition3D(), kLeft, kDt},
      {"a right click", 3, {-300, 0, 300}, kRight, kDt},
      {"a right click where it was taken", 3, board.mTake[3]->GetPosition3D(), kRight, 0.0f},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    TakePart(*parts, c.place);
    ASSERT_EQ(board.mHeld, c.place);
    // The part follows the pointer there, then the button goes down.
    PointAt(c.at);
    Step(*parts, c.dt);
    Step(*parts, c.dt, c.press);
    EXPECT_EQ(board.mHeld, M::kNone);
    if (c.dt > 0.0f) {
      EXPECT_EQ(board.mFlight[c.place], M::kFlyingHome);
      EXPECT_TRUE(StepUntil(*parts, 60, [&] { return NoFlight(*parts); }));
    }
    EXPECT_TRUE(NoFlight(*parts));
    EXPECT_TRUE(AtHome(*parts, c.place));
    EXPECT_NE(board.mState[c.place], M::kFilled);
  }
  EXPECT_EQ(parts->Runs(Used(3)) + parts->Runs(Used(4)), 0);
  // A part on its way home is not taken up again before it lands.
  TakePart(*parts, 3);
  PointAt({0, 0, -200});
  Step(*parts);
  Step(*parts, kDt, kRight);
  TakePart(*parts, 3);
  EXPECT_EQ(board.mHeld, M::kNone);
}

TEST_F(PartsTest, TheSkipSendsEveryPartLeftToItsPlaceAndReportsEachOnce) {
  auto parts = StartParts();
  FitPart(*parts, 3);
  TakePart(*parts, 4);
  parts->RunAction(L"a_skip", 0, 0, -1);
  parts->RunAction(L"a_skip", 0, 0, -1);
  EXPECT_EQ(parts->Board().mHeld, M::kNone) << "the part in hand is let go";
  Step(*parts);
  for (int i = 0; i < M::kPlaces; ++i) EXPECT_EQ(parts->Runs(Used(i)), 1) << i;
  ASSERT_TRUE(StepUntil(*parts, 120, [&] { return parts->Runs(L"B40_MG25_complete") == 1; }));
  for (int i = 0; i < M::kPlaces; ++i) {
    EXPECT_EQ(parts->Board().mState[i], M::kFilled) << i;
    EXPECT_EQ(parts->Board().mLoose[i]->GetPosition3D(), parts->Board().mFitted[i]->GetPosition3D()) << i;
  }
  Frames(*parts, 5);
  for (int i = 0; i < M::kPlaces; ++i) EXPECT_EQ(parts->Runs(Used(i)), 1) << i;
  EXPECT_EQ(parts->Runs(L"B40_MG25_complete"), 1);

  // Not started, a skip waits for the start before its parts fly.
  gCurrentUser.mGameProgress.SetValue(L"find", L"B40D_MG25_in_work", 0);
  auto waiting = StartScene(std::make_unique<CRecorded<CLevel_40_MG25>>(), L"Back_40_MG25.xml");
  waiting->RunAction(L"a_skip", 0, 0, -1);
  Frames(*waiting, 60);
  EXPECT_EQ(waiting->Runs(L"B40_MG25_complete"), 0);
  waiting->RunAction(L"B40_MG_25_start", 0, 0, -1);
  EXPECT_TRUE(StepUntil(*waiting, 120, [&] { return waiting->Runs(L"B40_MG25_complete") == 1; }));
}

}  // namespace
}  // namespace hall6test

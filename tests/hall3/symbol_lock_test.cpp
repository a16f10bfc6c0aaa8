// The symbol lock of the chest's close-up on the sample's region: the right try after the
// start, wrong tries and tries before the start, a lit symbol pressed again, and the skip.
#include "Hall3Fixture.h"

namespace hall3test {
namespace {

class SymbolLockTest : public Hall3Fixture {
 protected:
  static int LitCount(const CRegion_40_1& lock) {
    int n = 0;
    for (int i = 0; i < CRegion_40_1::kSymbols; ++i) n += lock.Symbols().mLit[i];
    return n;
  }
};

TEST_F(SymbolLockTest, TheCodeOpensTheStartedLock) {
  auto lock = StartSymbols();
  for (int i = 0; i < CRegion_40_1::kSymbols; ++i) {
    ASSERT_NE(lock->Symbols().mButtons[i], nullptr) << sGame->Log();
    ASSERT_NE(lock->Symbols().mGlows[i], nullptr);
    ASSERT_NE(lock->Symbols().mPicks[i], nullptr);
  }
  EXPECT_EQ(lock->Objects()[lock->GetObjectIndex(L"S_Mebel")].mCustomRender, 1);
  lock->RunAction(L"B40_R1_start_MG", 0, 0, -1);
  PressSymbols(*lock, {0, 3, 4, 1});
  EXPECT_EQ(lock->Entered(), 4);
  EXPECT_EQ(LitCount(*lock), 4);
  EXPECT_EQ(lock->Runs(L"B40_R1_show_on_back_select_04"), 1);
  PressSymbols(*lock, {2});
  EXPECT_EQ(lock->IsSolved(), 1);
  EXPECT_EQ(lock->Runs(L"B40_R1_final_effect"), 1);
  EXPECT_EQ(lock->Runs(L"B40_R1_show_on_back_select_03"), 0) << "not once solved";
  EXPECT_EQ(lock->Runs(L"B40_R1_put_hint"), 0);
  // Solved, it takes no more clicks.
  PressSymbols(*lock, {0});
  EXPECT_EQ(lock->Runs(L"B40_R1_final_effect"), 1);

  // A later visit after the story marked it done starts solved.
  gCurrentUser.mGameProgress.SetValue(L"find", L"B40_R1_game_in_work", 3);
  lock->RunAction(L"a_back_start", 0, 0, -1);
  EXPECT_EQ(lock->IsSolved(), 1);
}

// Any other try of five, and the right one before the start, puts every symbol out; a lit
// symbol cannot be pressed twice in one try.
TEST_F(SymbolLockTest, WrongTriesAndTriesBeforeTheStartReset) {
  const struct {
    const char* name;
    bool started;
    std::vector<int> symbols;
  } kTries[] = {
      {"two swapped", true, {0, 4, 3, 1, 2}},
      {"all in a row", true, {0, 1, 2, 3, 4}},
      {"the code before the start", false, {0, 3, 4, 1, 2}},
  };
  for (const auto& t : kTries) {
    SCOPED_TRACE(t.name);
    auto lock = StartSymbols();
    if (t.started) lock->RunAction(L"B40_R1_start_MG", 0, 0, -1);
    for (int b : t.symbols) PressSymbols(*lock, {b});
    EXPECT_EQ(lock->IsSolved(), 0);
    EXPECT_EQ(lock->Entered(), 0);
    EXPECT_EQ(LitCount(*lock), 0);
    EXPECT_EQ(lock->Runs(L"B40_R1_reset_on_back_select"), 1);
    EXPECT_EQ(lock->Runs(L"B40_R1_put_hint"), t.started ? 0 : 5);
  }
  auto lock = StartSymbols();
  lock->RunAction(L"B40_R1_start_MG", 0, 0, -1);
  PressSymbols(*lock, {0, 0, 0});
  EXPECT_EQ(lock->Entered(), 1) << "a lit symbol is not pressed again";
  PressSymbols(*lock, {3, 4, 1, 2});
  EXPECT_EQ(lock->IsSolved(), 1);
}

// The skip lights every symbol and opens the lock, also with nothing pressed; a lock that
// was never started (not open in the hall) takes no skip meant for another game.
TEST_F(SymbolLockTest, TheSkipOpensTheLockItIsMeantFor) {
  auto lock = StartSymbols();
  lock->RunAction(L"a_skip", 0, 0, -1);
  EXPECT_EQ(LitCount(*lock), CRegion_40_1::kSymbols);
  EXPECT_EQ(lock->IsSolved(), 1);
  EXPECT_EQ(lock->IsStarted(), 0);
  EXPECT_EQ(lock->Runs(L"B40_R1_final_effect"), 1);
  lock->RunAction(L"a_skip", 0, 0, -1);
  EXPECT_EQ(lock->Runs(L"B40_R1_final_effect"), 1) << "an open lock is not reported again";

  CRecorded<CRegion_40_1> idle;
  idle.RunAction(L"a_skip", 0, 0, -1);
  EXPECT_EQ(idle.IsSolved(), 0);
  EXPECT_EQ(idle.Runs(L"B40_R1_final_effect"), 0);
}

}  // namespace
}  // namespace hall3test

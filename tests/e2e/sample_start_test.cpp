// The game library started on the sample game folder and driven frame by frame.
#include <gtest/gtest.h>

#include "support/GameHarness.h"

namespace {

// Start-up and shutdown are judged by the text the game logs, so rewording one of these messages
// in the game breaks this test.
TEST(SampleGame, StartsRunsAndClosesInOrder) {
  CGameHarness game;
  ASSERT_TRUE(game.Start()) << game.Log();
  EXPECT_TRUE(game.Frames(120));
  // A missing step is reported by its own text, and the remaining steps are still checked.
  for (const char* step : {"WinMain. Beg.", "Init. OK.", "Init window [OK].", "Init render [OK].",
                           "Init input [OK].", "Init sound [OK].", "Init video [OK].", "Game init [OK].",
                           "Start game [OK]."})
    EXPECT_NE(game.Log().find(step), std::string::npos) << step;
  EXPECT_TRUE(game.CloseWindow());
  game.Finish();
  // Taken after Finish, so the messages of closing down can be looked for too.
  const std::string log = game.Log();
  EXPECT_NE(log.find("Release No Window Beg."), std::string::npos);
  EXPECT_NE(log.find("WinApp. OK."), std::string::npos);
  EXPECT_EQ(game.ErrorEntries(), 0) << log;
}

}  // namespace

// A skip that comes while a game's win is on its way, or after it, reports nothing more: each
// game of the hall solved by play, skipped at once and again later, reports its win once.
#include "Hall5Fixture.h"

#include <functional>

namespace hall5test {
namespace {

struct SGame {
  const char* name;
  std::function<std::unique_ptr<CBaseBack>(Hall5Fixture&)> start;  // started and playing
  std::function<void(CBaseBack&)> solve;                           // the winning moves
  const wchar_t* skip;
  const wchar_t* win;
};

class SkipAfterWinTest : public Hall5Fixture {};

TEST_F(SkipAfterWinTest, TheWinIsReportedOnce) {
  const SGame games[] = {
      {"nardi",
       [](Hall5Fixture& f) -> std::unique_ptr<CBaseBack> {
         auto board = f.StartNardi();
         board->RunAction(L"a_run_nardi_game_b10", 0, 0, -1);
         return board;
       },
       [](CBaseBack& s) { SolveNardi(dynamic_cast<CRegion_10_1nardi&>(s)); }, L"a_skip_nardi_game_b10",
       L"a_win_nardi_game_b10"},
      {"puzzle",
       [](Hall5Fixture& f) -> std::unique_ptr<CBaseBack> {
         auto puzzle = f.StartPuzzle();
         puzzle->RunAction(L"a_start_minigame_b15mg3", 0, 0, -1);
         return puzzle;
       },
       [](CBaseBack& s) { SolvePuzzle(dynamic_cast<CLevel_Puzzles_100&>(s)); }, L"a_skip", L"a_final_effect_b15mg3"},
      // Its win waits a second after the last stream stops: the first skip comes in that wait.
      {"streams",
       [](Hall5Fixture& f) -> std::unique_ptr<CBaseBack> {
         auto board = f.StartStreams();
         board->RunAction(L"a_start_mgplay_b3221", 0, 0, -1);
         return board;
       },
       [](CBaseBack& s) { SolveStreams(dynamic_cast<CLevel_32_MG21&>(s)); }, L"a_skip", L"a_mg32_21_win"},
  };
  for (const SGame& game : games) {
    SCOPED_TRACE(game.name);
    auto scene = game.start(*this);
    auto& runs = dynamic_cast<concretetest::IRunRecord&>(*scene);
    game.solve(*scene);
    scene->RunAction(game.skip, 0, 0, -1);
    Frames(*scene, 90);
    EXPECT_EQ(runs.Runs(game.win), 1);
    scene->RunAction(game.skip, 0, 0, -1);
    Frames(*scene, 90);
    EXPECT_EQ(runs.Runs(game.win), 1) << "a skip after the win";
  }
}

}  // namespace
}  // namespace hall5test

// The sixth hall's puzzles in the finish-once and skip protocol test.
#include "ConcreteFixture.h"
#include "ProtocolRows.h"
#include "hall6/Hall6Fixture.h"

namespace concretetest {
namespace {

using hall6test::Hall6Fixture;

std::string BoardsState(CBaseBack& level) {
  auto& boards = dynamic_cast<CLevel_9_MG&>(level);
  std::string s = std::to_string(boards.GetState());
  for (int k = 0; k < CLevel_9_MG::kBoards; ++k) {
    const auto& board = boards.Board(k);
    s += " " + std::to_string(board.mCurrentSlot) + "/" + std::to_string(board.mState) + "/" + std::to_string(board.mSelected);
    // Both values are written, so a part that is picked up without a change of mCurrent still
    // shows.
    for (const auto& part : board.mParts) s += "," + std::to_string(part->mCurrent) + ":" + std::to_string(part->mHeld);
  }
  return s;
}

std::string MosaicState(CBaseBack& level) {
  auto& mosaic = dynamic_cast<CLevel_30_MG20&>(level);
  std::string s = std::to_string(mosaic.IsActive()) + "/" + std::to_string(mosaic.IsShown()) + "/" +
                  std::to_string(mosaic.IsPaused()) + "/" + std::to_string(mosaic.Held()) + "/" + std::to_string(mosaic.FlyProgress());
  // Each colour's heap gives its count and its amount, so a change in one shows even while the
  // other stands still.
  for (int c = 0; c < CLevel_30_MG20::kColours; ++c) s += " " + std::to_string(mosaic.Heap(c).mCount) + ":" + std::to_string(mosaic.Heap(c).mAmount);
  for (int i = 0; i < CLevel_30_MG20::kCells; ++i) s += "," + std::to_string(mosaic.Cell(i).mPlaced);
  return s;
}

std::string PartsState(CBaseBack& level) {
  auto& parts = dynamic_cast<CLevel_40_MG25&>(level);
  const auto& board = parts.Board();
  std::string s = std::to_string(parts.IsStarted()) + "/" + std::to_string(board.mHeld) + "/" + std::to_string(board.mComplete);
  for (int i = 0; i < CLevel_40_MG25::kPlaces; ++i) {
    // The three arrays run in parallel: index i means the same place in each of them.
    s += " " + std::to_string(board.mState[i]) + std::to_string(board.mFlight[i]) + std::to_string(board.mReport[i]);
  }
  return s;
}

// The second action of a row is the one the skip test runs to start the game, so the order inside
// the inner braces matters. In the mosaic's row a_hide_all_b30mg20 has that part, and its win
// begins with the same action.
const ProtocolRows kRows({
    // The story opens the boards' flag before the scene starts (without it the scene counts
    // as done).
    {"CLevel_9_MG", L"Back_9_MG.xml", &typeid(CLevel_9_MG), L"B9_MG", L"B9_MG_final_effect",
     {L"a_back_start", L"b9_mg_start", L"a_skip"},
     [] {
       // The row's make function runs before StartScene is entered, since its result is the
       // argument, so the flag is open in time. Opening it here also does so anew for each scene
       // made, and the row depends on no earlier test.
       Hall6Fixture::OpenBoardsFlag();
       return std::make_unique<CRecorded<CLevel_9_MG>>();
     },
     [](CBaseBack& level) {
       auto& boards = dynamic_cast<CLevel_9_MG&>(level);
       boards.RunAction(L"b9_mg_start", 0, 0, -1);
       // No frame is stepped after this: SolveBoards has to return with the completion action
       // already run, or the count taken straight after the replayed win would be one short.
       Hall6Fixture::SolveBoards(boards);
     },
     BoardsState},
    // The mosaic's skip lays it and leaves the completion to the scene's scripted "a_skip".
    {"CLevel_30_MG20", L"Back_30_MG20.xml", &typeid(CLevel_30_MG20), L"B30_MG20", L"a_Back_30_MG20_complete",
     {L"a_back_start", L"a_hide_all_b30mg20", L"a_skip", L"a_stop_render_ex_b30mg20", L"a_pause_update_mg_b30mg20",
      L"a_resume_update_mg_b30mg20"},
     [] { return std::make_unique<CRecorded<CLevel_30_MG20>>(); },
     [](CBaseBack& level) {
       auto& mosaic = dynamic_cast<CLevel_30_MG20&>(level);
       mosaic.RunAction(L"a_hide_all_b30mg20", 0, 0, -1);
       Hall6Fixture::SolveMosaic(mosaic);
     },
     MosaicState},
    // The part fitting records no id; its skip flies every part home and completes.
    {"CLevel_40_MG25", L"Back_40_MG25.xml", &typeid(CLevel_40_MG25), nullptr, L"B40_MG25_complete",
     {L"a_back_start", L"B40_MG_25_start", L"a_skip"},
     [] { return std::make_unique<CRecorded<CLevel_40_MG25>>(); },
     [](CBaseBack& level) {
       auto& parts = dynamic_cast<CLevel_40_MG25&>(level);
       // This name has an underscore between MG and 25 that the completion action
       // B40_MG25_complete lacks, so the two share no common prefix to build on.
       parts.RunAction(L"B40_MG_25_start", 0, 0, -1);
       Hall6Fixture::SolveParts(parts);
     },
     PartsState},
});

}  // namespace
}  // namespace concretetest

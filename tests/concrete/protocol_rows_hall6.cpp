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
    for (const auto& part : board.mParts) s += "," + std::to_string(part->mCurrent) + ":" + std::to_string(part->mHeld);
  }
  return s;
}

const ProtocolRows kRows({
    // The story opens the boards' flag before the scene starts (without it the scene counts
    // as done).
    {"CLevel_9_MG", L"Back_9_MG.xml", &typeid(CLevel_9_MG), L"B9_MG", L"B9_MG_final_effect",
     {L"a_back_start", L"b9_mg_start", L"a_skip"},
     [] {
       Hall6Fixture::OpenBoardsFlag();
       return std::make_unique<CRecorded<CLevel_9_MG>>();
     },
     [](CBaseBack& level) {
       auto& boards = dynamic_cast<CLevel_9_MG&>(level);
       boards.RunAction(L"b9_mg_start", 0, 0, -1);
       Hall6Fixture::SolveBoards(boards);
     },
     BoardsState},
});

}  // namespace
}  // namespace concretetest

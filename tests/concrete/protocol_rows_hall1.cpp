// The protocol rows of the first hall's games.
#include "ConcreteFixture.h"
#include "ProtocolRows.h"

#include "hall1/Hall1Fixture.h"

namespace concretetest {
namespace {

// Gives the shared protocol test what it needs to drive five games: a maker for the recorded
// class, a win that plays the game through, and a text snapshot of its state. The win and state
// functions take a CBaseBack& and cast it by reference, so a scene of another class throws
// std::bad_cast rather than being misread. Constructing kRows during static initialization adds
// the rows to the shared list. Two equal snapshots mean that nothing printed in them has changed.
std::string RingState(CBaseBack& level) {
  auto& ring = dynamic_cast<CLevel_25_MG13&>(level);
  std::string s = std::to_string(ring.IsActive()) + "/" + std::to_string(ring.IsWon());
  // The list holds pointers, so neither track is copied, and one loop covers both. The ring's
  // places are printed first and the line's after them, which lets a chip that changes track show
  // up.
  for (const auto* track : {&ring.Ring(), &ring.Line()}) {
    for (int i = 0; i < static_cast<int>(track->mPlaces.size()); ++i) s += " " + std::to_string(ring.ChipOn(*track, i));
  }
  return s;
}

std::string DiscsState(CBaseBack& level) {
  auto& discs = dynamic_cast<CLevel_11_MG&>(level);
  std::string s = std::to_string(discs.MayRotate()) + "/" + std::to_string(discs.MayFinish()) + "/" +
                  std::to_string(discs.HeldDisc());
  // The space keeps neighbouring numbers apart: without it, discs at 1 and 12 would read the same
  // as discs at 11 and 2.
  for (int k = 0; k < CLevel_11_MG::kDiscs; ++k) s += " " + std::to_string(discs.Disc(k).mCurrent);
  return s;
}

std::string BooksState(CBaseBack& level) {
  auto& books = dynamic_cast<CLevel_10_MG2&>(level);
  std::string s = std::to_string(books.IsActive()) + "/" + std::to_string(books.IsSolved()) + "/" +
                  std::to_string(books.IsLocked());
  for (int k = 0; k < CLevel_10_MG2::kBooks; ++k) {
    // Both values are printed, so a change of mProgress shows even while mPosition stays the same.
    s += " " + std::to_string(books.Book(k).mPosition) + ":" + std::to_string(books.Book(k).mProgress);
  }
  return s;
}

// Includes both skip values next to the notes, so a change in either is seen even when no note's
// mZ has moved.
std::string PipesState(CBaseBack& level) {
  auto& pipes = dynamic_cast<CLevel_14_MG&>(level);
  std::string s = std::to_string(pipes.IsActive()) + "/" + std::to_string(pipes.LeverPlaying()) + "/" +
                  std::to_string(pipes.IsBlocked()) + "/" + std::to_string(pipes.SkipSlide()) + "/" +
                  std::to_string(pipes.SkipAfterMelody());
  for (int k = 0; k < CLevel_14_MG::kNotes; ++k) s += " " + std::to_string(pipes.Note(k).mZ);
  return s;
}

std::string MagnetState(CBaseBack& level) {
  auto& magnet = dynamic_cast<CLevel_4_MG&>(level);
  // Needs the magnet's model to be loaded, since it is dereferenced without a test. Only x and z
  // go into the snapshot; a change of y alone would not show.
  const auto at = magnet.Magnet().mModel->GetPosition3D();
  std::string s = std::to_string(magnet.IsActive()) + "/" + std::to_string(magnet.State()) + "/" +
                  std::to_string(magnet.Dragged()) + "/" + std::to_string(magnet.LooseLeft()) + " " +
                  std::to_string(at.x) + "," + std::to_string(at.z) + " coin " + std::to_string(magnet.Coin().mStuck) +
                  std::to_string(magnet.Coin().mDrawn);
  return s;
}

// The object is there for its constructor, which moves the rows into AllProtocolRows(). Fields are
// filled by position, and these rows stop at state, so skip stays "a_skip" and skipCompletes stays
// 0.
const ProtocolRows kRows({
    {"CLevel_25_MG13", L"Back_25_MG13.xml", &typeid(CLevel_25_MG13), L"B25_MG13", L"a_Back_25_MG13_complete",
     {L"a_back_start", L"a_start_game_b25mg13", L"a_skip"},
     [] { return std::make_unique<CRecorded<CLevel_25_MG13>>(); },
     [](CBaseBack& level) {
       auto& ring = dynamic_cast<CLevel_25_MG13&>(level);
       ring.RunAction(L"a_start_game_b25mg13", 0, 0, -1);
       // The shifts depend on their order: each starts from the arrangement the one before it
       // left.
       for (const auto& shift : hall1test::Hall1Fixture::RingSolution()) hall1test::Hall1Fixture::ShiftByDrag(ring, shift);
     },
     RingState},
    {"CLevel_11_MG", L"Back_11_MG.xml", &typeid(CLevel_11_MG), nullptr, L"a_Back_11_MG_complete",
     {L"a_back_start", L"a_can_rotate_b11mg", L"a_can_finish_b11mg", L"a_skip"},
     [] { return std::make_unique<CRecorded<CLevel_11_MG>>(); },
     [](CBaseBack& level) {
       level.RunAction(L"a_can_rotate_b11mg", 0, 0, -1);
       level.RunAction(L"a_can_finish_b11mg", 0, 0, -1);
       hall1test::Hall1Fixture::SolveDiscs(dynamic_cast<CLevel_11_MG&>(level));
     },
     DiscsState},
    {"CLevel_10_MG2", L"Back_10_MG2.xml", &typeid(CLevel_10_MG2), L"B10_MG2", L"a_Back_10_MG2_complete",
     {L"a_back_start", L"a_start_b10mg2", L"a_skip"},
     [] { return std::make_unique<CRecorded<CLevel_10_MG2>>(); },
     [](CBaseBack& level) {
       level.RunAction(L"a_start_b10mg2", 0, 0, -1);
       hall1test::Hall1Fixture::SolveBooks(dynamic_cast<CLevel_10_MG2&>(level));
     },
     BooksState},
    {"CLevel_14_MG", L"Back_14_MG.xml", &typeid(CLevel_14_MG), L"B14_MG", L"a_Back_14_MG_complete",
     {L"a_back_start", L"a_start_minigame_b14mg", L"del_mouse_B11MG9Ruchag", L"a_richag_cpp", L"a_skip"},
     [] { return std::make_unique<CRecorded<CLevel_14_MG>>(); },
     [](CBaseBack& level) {
       level.RunAction(L"a_start_minigame_b14mg", 0, 0, -1);
       hall1test::Hall1Fixture::SolvePipes(dynamic_cast<CLevel_14_MG&>(level));
     },
     PipesState},
    {"CLevel_4_MG", L"Back_4_MG.xml", &typeid(CLevel_4_MG), nullptr, L"b4_kluch_finding",
     {L"a_back_start", L"b4_mg1_start", L"b4_mg1_find_quest", L"a_skip"},
     [] { return std::make_unique<CRecorded<CLevel_4_MG>>(); },
     [](CBaseBack& level) {
       level.RunAction(L"b4_mg1_start", 0, 0, -1);
       hall1test::Hall1Fixture::FetchCoin(dynamic_cast<CLevel_4_MG&>(level));
     },
     MagnetState},
});

}  // namespace
}  // namespace concretetest

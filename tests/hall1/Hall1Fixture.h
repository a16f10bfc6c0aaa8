#pragma once
// The first hall's games on their sample scenes: ConcreteFixture with drags (the left
// button pressed over a point, the pointer moved while held, then let go).
#include "concrete/ConcreteFixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Levels/Level_10_MG2.h"
#include "Levels/Level_11_MG.h"
#include "Levels/Level_14_MG.h"
#include "Levels/Level_4_MG.h"
#include "Levels/Level_25_MG13.h"

namespace hall1test {

using concretetest::CRecorded;

class Hall1Fixture : public concretetest::ConcreteFixture {
 public:
  // One frame with the left button going down (over the pointer's point).
  static void PressFrame(CBaseBack& scene) {
    gInputSystem->InputWindowProc(nullptr, WM_LBUTTONDOWN, 0, 0);
    Frame(scene);
  }
  static void ReleaseFrame(CBaseBack& scene) {
    gInputSystem->InputWindowProc(nullptr, WM_LBUTTONUP, 0, 0);
    Frame(scene);
  }

  std::unique_ptr<CRecorded<CLevel_25_MG13>> StartRing() {
    return StartScene(std::make_unique<CRecorded<CLevel_25_MG13>>(), L"Back_25_MG13.xml");
  }

  std::unique_ptr<CRecorded<CLevel_11_MG>> StartDiscs() {
    return StartScene(std::make_unique<CRecorded<CLevel_11_MG>>(), L"Back_11_MG.xml");
  }
  // A disc's grip: the radius (about the centre (0, 49)) at which a press takes disc k.
  static constexpr float kDiscGrip[CLevel_11_MG::kDiscs] = {60.0f, 165.0f, 255.0f};
  static qvrmath::Vec3<float> OnDisc(int k, float angle) {
    return {kDiscGrip[k] * std::cos(angle), 0.0f, 49.0f + kDiscGrip[k] * std::sin(angle)};
  }
  // Disc k taken at the angle `from` and dragged round by `turn` in steps of at most
  // 0.05 pi, then let go (released: false keeps it held).
  static void TurnDisc(CBaseBack& discs, int k, float from, float turn, bool release = true) {
    PointAt(OnDisc(k, from));
    PressFrame(discs);
    const int steps = static_cast<int>(std::ceil(std::fabs(turn) / (0.05f * 3.14159265f)));
    for (int i = 1; i <= steps; ++i) {
      PointAt(OnDisc(k, from + turn * static_cast<float>(i) / static_cast<float>(steps)));
      Frame(discs);
    }
    if (release) ReleaseFrame(discs);
  }
  // Every disc turned from its start to its own angle; a quarter second to settle each.
  static void SolveDiscs(CLevel_11_MG& discs) {
    constexpr float kPi = 3.14159265f;
    const float turns[CLevel_11_MG::kDiscs] = {-1.5f * kPi, 0.6f * kPi, 0.6f * kPi};
    for (int k = 0; k < CLevel_11_MG::kDiscs; ++k) {
      TurnDisc(discs, k, 0.0f, turns[k]);
      Frames(discs, 20);
    }
  }

  std::unique_ptr<CRecorded<CLevel_10_MG2>> StartBooks() {
    return StartScene(std::make_unique<CRecorded<CLevel_10_MG2>>(), L"Back_10_MG2.xml");
  }
  static qvrmath::Vec3<float> BookPoint(const CLevel_10_MG2& books, int number) {
    const CLevel_10_MG2::SBook& book = books.Book(CLevel_10_MG2::BookIndex(number));
    return book.mPickMesh->GetPosition3D();
  }
  // The left button pressed on the book, the pointer moved by dz along Z (0: a click), let go;
  // then the frames until no book moves.
  static void PushBook(CLevel_10_MG2& books, int number, float dz) {
    StartBookMove(books, number, dz);
    for (int i = 0; i < 90 && books.AnyBookMoves(); ++i) Frame(books);
  }
  // The same without waiting: the move has just started.
  static void StartBookMove(CLevel_10_MG2& books, int number, float dz) {
    const qvrmath::Vec3<float> at = BookPoint(books, number);
    PointAt(at);
    PressFrame(books);
    PointAt({at.x, 0.0f, at.z + dz});
    Frame(books);
    ReleaseFrame(books);
  }
  // Books 5 and 12 pulled out (17), books 1, 7 and 11 pushed in (19).
  static void SolveBooks(CLevel_10_MG2& books) {
    for (int n : {5, 12}) PushBook(books, n, 30.0f);
    for (int n : {1, 7, 11}) PushBook(books, n, -30.0f);
  }

  // The pipes, the notes scrambled as the sample's story starts them.
  std::unique_ptr<CRecorded<CLevel_14_MG>> StartPipes(bool scrambled = true) {
    gCurrentUser.mGameProgress.SetValue(L"find", L"B14MGIncomplete", scrambled ? 1 : 0);
    auto pipes = StartScene(std::make_unique<CRecorded<CLevel_14_MG>>(), L"Back_14_MG.xml");
    pipes->RunAction(L"a_start_minigame_b14mg", 0, 0, -1);
    return pipes;
  }
  // Note k taken, dragged along Z to z (in steps of 20 units), let go and left to settle.
  static void DragNoteTo(CLevel_14_MG& pipes, int k, float z) {
    const qvrmath::Vec3<float> start = pipes.Note(k).mPickMesh->GetPosition3D();
    PointAt(start);
    PressFrame(pipes);
    const float dz = z - start.z;
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(dz) / 20.0f)));
    for (int i = 1; i <= steps; ++i) {
      PointAt({start.x, 0.0f, start.z + dz * static_cast<float>(i) / static_cast<float>(steps)});
      Frame(pipes);
    }
    ReleaseFrame(pipes);
    Frames(pipes, 40);
  }
  static constexpr int kPipeSolution[CLevel_14_MG::kNotes] = {1, 4, 2, 5, 2, 3};
  // Every note dragged to its own height, then the lever played.
  static void SolvePipes(CLevel_14_MG& pipes) {
    for (int k = 0; k < CLevel_14_MG::kNotes; ++k) DragNoteTo(pipes, k, pipes.Height(kPipeSolution[k]));
    pipes.RunAction(L"a_richag_cpp", 0, 0, -1);
    Frames(pipes, 2);
  }

  std::unique_ptr<CRecorded<CLevel_4_MG>> StartMagnet() {
    return StartScene(std::make_unique<CRecorded<CLevel_4_MG>>(), L"Back_4_MG.xml");
  }
  // The magnet taken (a left press on it), then carried to each point in steps of at most
  // 20 units, a frame a step.
  static void CarryMagnet(CLevel_4_MG& magnet, std::initializer_list<qvrmath::Vec3<float>> points) {
    qvrmath::Vec3<float> at = magnet.Magnet().mPickMesh->GetPosition3D();
    PointAt(at);
    PressFrame(magnet);
    ReleaseFrame(magnet);
    for (const qvrmath::Vec3<float>& to : points) {
      const float dx = to.x - at.x, dz = to.z - at.z;
      const int steps = std::max(1, static_cast<int>(std::ceil(std::sqrt(dx * dx + dz * dz) / 20.0f)));
      for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        PointAt({at.x + dx * t, 0.0f, at.z + dz * t});
        Frame(magnet);
      }
      at = to;
    }
  }
  static qvrmath::Vec3<float> CoinPlace(const CLevel_4_MG& magnet) { return magnet.Coin().mPickMesh->GetPosition3D(); }
  // The magnet carried straight to the coin and held there a while.
  static void FetchCoin(CLevel_4_MG& magnet) {
    CarryMagnet(magnet, {CoinPlace(magnet)});
    Frames(magnet, 20);
  }

  // The ring's moves: a track shifted towards its previous (-1) or next (+1) places.
  struct SShift {
    int track;  // CLevel_25_MG13::kRing or kLine
    int towards;
  };
  // A drag of 20 units on a chip of the track, away from the junction, in the direction
  // that shifts it; held until the chips have arrived, then let go.
  static void ShiftByDrag(CLevel_25_MG13& ring, SShift shift);
  // The shortest way from the start arrangement to the open lock.
  static const std::vector<SShift>& RingSolution();
  // A drag from the chip's place along (dx, dz), held until every chip has arrived.
  static void DragChip(CLevel_25_MG13& ring, int chip, float dx, float dz);
  // The place of chip id on a track, -1 when none.
  static int PlaceOf(const CLevel_25_MG13& ring, const CLevel_25_MG13::STrack& track, int chip);
};



using Ring = CLevel_25_MG13;

inline int Hall1Fixture::PlaceOf(const Ring& ring, const Ring::STrack& track, int chip) {
  for (int i = 0; i < static_cast<int>(track.mPlaces.size()); ++i) {
    if (ring.ChipOn(track, i) == chip) return i;
  }
  return -1;
}

inline void Hall1Fixture::DragChip(Ring& ring, int chip, float dx, float dz) {
  const Ring::SChip& c = ring.Chip(chip);
  PointAt({c.mX, 0.0f, c.mZ});
  PressFrame(ring);
  PointAt({c.mX + dx, 0.0f, c.mZ + dz});
  Frame(ring);
  for (int i = 0; i < 60 && ring.AnyChipMoves(); ++i) Frame(ring);
  ReleaseFrame(ring);
}

inline void Hall1Fixture::ShiftByDrag(Ring& ring, SShift shift) {
  const Ring::STrack& track = shift.track == Ring::kRing ? ring.Ring() : ring.Line();
  const int n = static_cast<int>(track.mPlaces.size());
  const int junction = shift.track == Ring::kRing ? 0 : 4;
  for (int i = 0; i < n; ++i) {
    const int chip = ring.ChipOn(track, i);
    if (chip < 0 || i == junction) continue;
    const bool ringTrack = shift.track == Ring::kRing;
    const Ring::SPlace& here = *track.mPlaces[i];
    // Along the way to the previous place, where there is one, else the next.
    const Ring::SPlace* previous = ringTrack ? track.mPlaces[(i + n - 1) % n].get() : i > 0 ? track.mPlaces[i - 1].get() : nullptr;
    const Ring::SPlace& along = previous ? *previous : *track.mPlaces[i + 1];
    const float x = along.mX - here.mX, z = along.mZ - here.mZ;
    const bool alongPrevious = previous != nullptr;
    const float sense = (shift.towards < 0) == alongPrevious ? 1.0f : -1.0f;
    const float length = std::sqrt(x * x + z * z);
    DragChip(ring, chip, sense * 20.0f * x / length, sense * 20.0f * z / length);
    return;
  }
  // Only the junction's chip on the track: drag it towards the neighbour that decides.
  const Ring::SPlace& from = *track.mPlaces[junction];
  const Ring::SPlace& to = shift.track == Ring::kRing ? *ring.Ring().mPlaces[shift.towards < 0 ? 14 : 1]
                                                      : *ring.Line().mPlaces[shift.towards < 0 ? 3 : 5];
  const float x = to.mX - from.mX, z = to.mZ - from.mZ, length = std::sqrt(x * x + z * z);
  DragChip(ring, ring.ChipOn(track, junction), 20.0f * x / length, 20.0f * z / length);
}

inline const std::vector<Hall1Fixture::SShift>& Hall1Fixture::RingSolution() {
  static const std::vector<SShift> moves = {
      {Ring::kLine, -1}, {Ring::kLine, -1}, {Ring::kLine, -1}, {Ring::kLine, -1}, {Ring::kRing, -1},
      {Ring::kLine, 1},  {Ring::kLine, 1},  {Ring::kLine, 1},  {Ring::kLine, 1},  {Ring::kRing, 1},
      {Ring::kLine, -1}, {Ring::kRing, -1}, {Ring::kLine, -1}, {Ring::kLine, -1}, {Ring::kLine, -1},
  };
  return moves;
}

}  // namespace hall1test

// The chip ring and lock on the sample's scene: the start arrangement, the shifts a drag
// gives (along a track, at the junction, blocked at the line's ends), the lock's landings
// and bolt, the win in play and the skip.
#include "Hall1Fixture.h"

#include "qvrgame/StaticObject3D.h"

namespace hall1test {
namespace {

using Ring = CLevel_25_MG13;

class RingTest : public Hall1Fixture {
 protected:
  static std::vector<int> Chips(const Ring& ring, const Ring::STrack& track) {
    std::vector<int> chips;
    for (int i = 0; i < static_cast<int>(track.mPlaces.size()); ++i) chips.push_back(ring.ChipOn(track, i));
    return chips;
  }
  // Every chip stands on exactly one place, where its model is.
  static void ExpectEveryChipPlacedOnce(const Ring& ring) {
    for (int k = 0; k < Ring::kChips; ++k) {
      SCOPED_TRACE(k);
      const int onRing = PlaceOf(ring, ring.Ring(), k), onLine = PlaceOf(ring, ring.Line(), k);
      ASSERT_TRUE((onRing >= 0) != (onLine >= 0));
      const Ring::SPlace& p = onRing >= 0 ? *ring.Ring().mPlaces[onRing] : *ring.Line().mPlaces[onLine];
      ASSERT_NE(ring.Chip(k).mModel, nullptr);
      EXPECT_EQ(ring.Chip(k).mModel->GetPosition3D(), (qvrmath::Vec3<float>{p.mX, 200.0f, p.mZ}));
    }
  }
  void StartActive(Ring& ring) { ring.RunAction(L"a_start_game_b25mg13", 0, 0, -1); }
};

const std::vector<int> kStartLine = {-1, -1, -1, -1, 16, 5, 15, 14, 17};
const std::vector<int> kStartRing = {-1, 8, 9, 10, 11, 12, 13, 7, 6, 4, 3, 0, 1, 2, -1};
const std::vector<int> kLineWithoutJunction = {-1, -1, -1, -1, -1, 5, 15, 14, 17};

TEST_F(RingTest, StartsInItsArrangementAndWaitsForItsStart) {
  auto ring = StartRing();
  EXPECT_EQ(Chips(*ring, ring->Line()), kStartLine);
  EXPECT_EQ(Chips(*ring, ring->Ring()), kStartRing);
  ExpectEveryChipPlacedOnce(*ring);
  for (int k = 0; k < Ring::kChips; ++k) EXPECT_NE(ring->Chip(k).mPickMesh, nullptr) << k;
  // The chips are drawn at their anchor only.
  EXPECT_EQ(ring->Objects()[ring->GetObjectIndex(L"S_Tarelka_15")].mCustomRender, 1);
  EXPECT_EQ(ring->Objects()[ring->GetObjectIndex(L"S_Tarelka_01")].mVisible, 0);
  EXPECT_EQ(ring->Objects()[ring->GetObjectIndex(L"S_Cep_01")].mCustomRender, 1);

  EXPECT_EQ(ring->IsActive(), 0);
  DragChip(*ring, 8, -20.0f, 0.0f);
  EXPECT_EQ(Chips(*ring, ring->Ring()), kStartRing) << "not started: a drag moves nothing";

  // The flag the scripts keep (push, 3) makes it active as it starts; 1 does not.
  gCurrentUser.mGameProgress.SetValue(L"push", L"B25Zmey", 1);
  ring->RunAction(L"a_back_start", 0, 0, -1);
  EXPECT_EQ(ring->IsActive(), 0);
  gCurrentUser.mGameProgress.SetValue(L"push", L"B25Zmey", 3);
  ring->RunAction(L"a_back_start", 0, 0, -1);
  EXPECT_EQ(ring->IsActive(), 1);
}

// One drag, one shift of the whole track, whichever way along it the drag goes; a short
// drag shifts nothing.
TEST_F(RingTest, ADragShiftsItsTrackByOnePlace) {
  struct SCase {
    const char* what;
    int chip;
    float dx, dz;
    std::vector<int> line, ring;
  };
  const SCase cases[] = {
      {"short drag", 9, -10.0f, 0.0f, kStartLine, kStartRing},
      // Chip 9 on ring place 2: its previous place (1) lies up and right. The junction's
      // chip (16, on line place 4) joins the ring as it shifts.
      {"ring towards previous", 9, 14.0f, 14.0f, kLineWithoutJunction, {8, 9, 10, 11, 12, 13, 7, 6, 4, 3, 0, 1, 2, -1, 16}},
      {"ring towards next", 9, -14.0f, -14.0f, kLineWithoutJunction, {-1, 16, 8, 9, 10, 11, 12, 13, 7, 6, 4, 3, 0, 1, 2}},
      // Chip 5 on line place 5: its previous place (4) lies down and right.
      {"line towards previous", 5, 17.0f, -10.0f, {-1, -1, -1, 16, 5, 15, 14, 17, -1}, kStartRing},
      // Towards the next place the line's end is taken: nothing moves.
      {"line blocked at its end", 5, -17.0f, 10.0f, kStartLine, kStartRing},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto ring = StartRing();
    StartActive(*ring);
    DragChip(*ring, c.chip, c.dx, c.dz);
    EXPECT_EQ(Chips(*ring, ring->Line()), c.line);
    EXPECT_EQ(Chips(*ring, ring->Ring()), c.ring);
    ExpectEveryChipPlacedOnce(*ring);
  }
}

// At the junction a ring shift takes the line's chip into the ring first, and a drag of
// the junction's chip goes the way of the nearest of its four neighbours.
TEST_F(RingTest, TheJunctionHandsItsChipToTheTrackThatShifts) {
  auto ring = StartRing();
  StartActive(*ring);
  ShiftByDrag(*ring, {Ring::kRing, 1});
  EXPECT_EQ(Chips(*ring, ring->Line()), (std::vector<int>{-1, -1, -1, -1, -1, 5, 15, 14, 17}));
  EXPECT_EQ(Chips(*ring, ring->Ring()), (std::vector<int>{-1, 16, 8, 9, 10, 11, 12, 13, 7, 6, 4, 3, 0, 1, 2}));
  ExpectEveryChipPlacedOnce(*ring);

  // Chip 16 at the junction of a fresh start, dragged towards line place 3: the line
  // shifts towards its start.
  ring->RunAction(L"a_back_start", 0, 0, -1);
  StartActive(*ring);
  const Ring::SPlace& at = *ring->Line().mPlaces[4];
  const Ring::SPlace& to = *ring->Line().mPlaces[3];
  DragChip(*ring, 16, (to.mX - at.mX) > 0 ? 20.0f : -20.0f, 0.0f);
  EXPECT_EQ(Chips(*ring, ring->Line()), (std::vector<int>{-1, -1, -1, 16, 5, 15, 14, 17, -1}));
}

// The lock's places animate as their chip lands; the bolt bumps 25 units for each landing
// of that frame and, at the win, slides out and stays out.
TEST_F(RingTest, WonInPlayTheBoltSlidesOpenAndNoChipAnswers) {
  auto ring = StartRing();
  StartActive(*ring);
  const auto& solution = RingSolution();
  for (size_t i = 0; i + 1 < solution.size(); ++i) ShiftByDrag(*ring, solution[i]);
  EXPECT_EQ(ring->IsWon(), 0);
  EXPECT_EQ(ring->Runs(L"a_Back_25_MG13_complete"), 0);
  const int bumpsBefore = ring->Runs(L"a_sound_peen_b25mg");
  ShiftByDrag(*ring, solution.back());
  const std::vector<int> solved = {17, 16, 15, 14, 8, -1, -1, -1, -1};
  EXPECT_EQ(Chips(*ring, ring->Line()), solved);
  ExpectEveryChipPlacedOnce(*ring);
  EXPECT_EQ(ring->IsWon(), 1);
  EXPECT_EQ(ring->IsActive(), 1);
  EXPECT_EQ(ring->Runs(L"a_Back_25_MG13_complete"), 1);
  EXPECT_EQ(gCurrentUser.mFinishedMiniGames, std::vector<std::wstring>{L"B25_MG13"});
  EXPECT_GT(ring->Runs(L"a_sound_peen_b25mg"), bumpsBefore);
  Frames(*ring, 90);
  qvrgame::CStaticObject3D* bolt = ring->GetStaticObject(L"S_Zasov");
  ASSERT_NE(bolt, nullptr);
  EXPECT_FLOAT_EQ(bolt->GetPosition3D().x, ring->BoltStartX() + ring->BoltAmplitude());
  EXPECT_GE(ring->BoltAmplitude(), 25.0f);

  // Won: a drag neither grabs nor shifts.
  DragChip(*ring, 10, 14.0f, 14.0f);
  EXPECT_EQ(Chips(*ring, ring->Line()), solved);
  EXPECT_EQ(ring->Runs(L"a_Back_25_MG13_complete"), 1);
}

// The skip sets the solved arrangement at once (chip 0 on ring place 14); the next frame
// reports the win, and the bolt starts no bump for the landings the skip counted.
TEST_F(RingTest, TheSkipSolvesAndTheNextFrameReportsTheWin) {
  auto ring = StartRing();
  StartActive(*ring);
  DragChip(*ring, 9, 14.0f, 14.0f);
  ring->RunAction(L"a_skip", 0, 0, -1);
  EXPECT_EQ(gCurrentUser.mFinishedMiniGames, std::vector<std::wstring>{L"B25_MG13"});
  EXPECT_EQ(Chips(*ring, ring->Line()), (std::vector<int>{17, 16, 15, 14, -1, -1, -1, -1, -1}));
  EXPECT_EQ(Chips(*ring, ring->Ring()), (std::vector<int>{-1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0}));
  ExpectEveryChipPlacedOnce(*ring);
  EXPECT_GT(ring->Line().mPlaces[0]->mLockProgress, 0.0f) << "the lock places animate";
  Frame(*ring);
  EXPECT_EQ(ring->Runs(L"a_Back_25_MG13_complete"), 1);
  EXPECT_EQ(ring->Runs(L"a_sound_peen_b25mg"), 0);
  EXPECT_EQ(ring->BoltProgress(), 0.0f);
}

}  // namespace
}  // namespace hall1test

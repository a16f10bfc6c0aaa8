// The notes on the pipes on the sample's scene: the heights and the scramble, the drag and
// the settle to the nearer height, small moves, the melody's colours and locks, the right
// melody, and the skip with and without a melody playing.
#include "Hall1Fixture.h"

#include "qvrgame/StaticObject3D.h"
#include "Levels/ConcreteScene.h"
#include "Text/WideText.h"

namespace hall1test {
namespace {

using Pipes = CLevel_14_MG;

class PipesTest : public Hall1Fixture {
 protected:
  static float ModelZ(const Pipes& pipes, int k) { return pipes.Note(k).mModel->GetPosition3D().z; }
  static constexpr int kScramble[Pipes::kNotes] = {5, 2, 4, 3, 5, 1};
};

TEST_F(PipesTest, FiveHeightsFromTheFirstNoteAndTheScramble) {
  for (bool scrambled : {false, true}) {
    SCOPED_TRACE(scrambled);
    auto pipes = StartPipes(scrambled);
    EXPECT_FLOAT_EQ(pipes->Height(1), 170.0f);
    EXPECT_FLOAT_EQ(pipes->Height(5), 170.0f - 4 * 58.0f);
    for (int k = 0; k < Pipes::kNotes; ++k) {
      SCOPED_TRACE(k);
      ASSERT_NE(pipes->Note(k).mModel, nullptr) << sGame->Log();
      const float z = scrambled ? pipes->Height(kScramble[k]) : 170.0f;
      EXPECT_FLOAT_EQ(ModelZ(*pipes, k), z);
      EXPECT_FLOAT_EQ(pipes->Note(k).mZ, z) << "unmoved notes count where they stand";
      EXPECT_FLOAT_EQ(pipes->Note(k).mPickMesh->GetPosition3D().z, z);
      EXPECT_FLOAT_EQ(pipes->Note(k).mSolution, pipes->Height(kPipeSolution[k]));
      const auto* fin = pipes->GetStaticObject(concrete::NumberedName(L"A_EffectNotaFin_", k + 1));
      ASSERT_NE(fin, nullptr);
      EXPECT_FLOAT_EQ(fin->GetPosition3D().z, pipes->Note(k).mSolution);
    }
  }
}

// Let go between two heights, a note settles on the nearer one in half a second; exactly
// halfway, on the upper one. The pointer never takes it off its pipe.
TEST_F(PipesTest, AReleasedNoteSettlesOnTheNearerHeight) {
  struct SCase {
    float offset;  // from height 3
    int settled;
  };
  const SCase cases[] = {{10.0f, 3}, {-28.0f, 3}, {-29.0f, 3}, {-30.0f, 4}, {30.0f, 2}, {400.0f, 1}, {-400.0f, 5}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.offset);
    auto pipes = StartPipes();
    const float z = pipes->Height(3) + c.offset;
    DragNoteTo(*pipes, 0, z);
    EXPECT_FLOAT_EQ(ModelZ(*pipes, 0), pipes->Height(c.settled));
    EXPECT_EQ(pipes->Note(0).mSettling, 0);
    EXPECT_EQ(pipes->Note(0).mMovable, 1);
  }
}

TEST_F(PipesTest, SmallMovesDoNotMoveADraggedNote) {
  auto pipes = StartPipes();
  const qvrmath::Vec3<float> at = pipes->Note(2).mPickMesh->GetPosition3D();
  PointAt(at);
  PressFrame(*pipes);
  EXPECT_EQ(pipes->DraggedNote(), 2);
  for (int i = 0; i < 5; ++i) {
    PointAt({at.x, 0.0f, at.z + 1.5f});
    Frame(*pipes);
  }
  EXPECT_FLOAT_EQ(ModelZ(*pipes, 2), at.z);
  PointAt({at.x, 0.0f, at.z + 12.0f});
  Frame(*pipes);
  EXPECT_FLOAT_EQ(ModelZ(*pipes, 2), at.z + 12.0f);
  ReleaseFrame(*pipes);
}

// A wrong melody: the right notes lock as it plays, each note shows its colour at 4.3, 4.7
// and 5.1 s, and at 5.3 s the lever opens again.
TEST_F(PipesTest, AWrongMelodyShowsTheColoursAndLocksTheRightNotes) {
  auto pipes = StartPipes();
  DragNoteTo(*pipes, 0, pipes->Height(1));  // right
  DragNoteTo(*pipes, 1, pipes->Height(3));  // one off (its own is 4)
  // Notes 3 to 6 stand on 4, 3, 5, 1 and want 2, 5, 2, 3: all wrong.
  pipes->RunAction(L"a_richag_cpp", 0, 0, -1);
  Frame(*pipes);
  EXPECT_EQ(pipes->Runs(L"a_start_molotochegi_from_cpp"), 1);
  EXPECT_EQ(pipes->Note(0).mMovable, 0) << "right: locked";
  EXPECT_EQ(pipes->Note(1).mMovable, 1);
  Frames(*pipes, 60 * 5 - 5);  // 4.9 s: twice
  EXPECT_EQ(pipes->Runs(L"a_nota_01_green"), 2);
  Frames(*pipes, 12);  // 5.1 s: the third time
  EXPECT_EQ(pipes->Runs(L"a_nota_01_green"), 3);
  EXPECT_EQ(pipes->Runs(L"a_nota_02_orange"), 3);
  for (const wchar_t* red : {L"a_nota_03_red", L"a_nota_04_red", L"a_nota_05_red", L"a_nota_06_red"})
    EXPECT_EQ(pipes->Runs(red), 3) << text::WideToUtf8(red);
  EXPECT_EQ(pipes->Runs(L"a_open_richag_from_cpp"), 0);
  Frames(*pipes, 12);
  EXPECT_EQ(pipes->Runs(L"a_open_richag_from_cpp"), 1);
  EXPECT_EQ(pipes->LeverPlaying(), 0);
  EXPECT_EQ(pipes->Runs(L"a_Back_14_MG_complete"), 0);
  // The locked note stays; the others take the mouse again.
  DragNoteTo(*pipes, 0, pipes->Height(3));
  EXPECT_FLOAT_EQ(ModelZ(*pipes, 0), pipes->Height(1));
  DragNoteTo(*pipes, 1, pipes->Height(4));
  EXPECT_FLOAT_EQ(ModelZ(*pipes, 1), pipes->Height(4));
}

TEST_F(PipesTest, TheRightMelodyEndsTheGameAtOnce) {
  auto pipes = StartPipes();
  SolvePipes(*pipes);
  EXPECT_EQ(pipes->Runs(L"a_Back_14_MG_complete"), 1);
  EXPECT_EQ(pipes->Runs(L"a_enable_b14_mg_final_on_back"), 1);
  EXPECT_EQ(pipes->Runs(L"a_start_molotochegi_from_cpp"), 0) << "no melody";
  EXPECT_EQ(gCurrentUser.mFinishedMiniGames, std::vector<std::wstring>{L"B14_MG"});
  EXPECT_EQ(pipes->IsActive(), 0);
}

// The skip slides every note home over a second and asks for the lever; during a melody it
// waits for the melody's end. The lever then wins.
TEST_F(PipesTest, TheSkipSlidesTheNotesHomeAndTheLeverWins) {
  for (bool duringMelody : {false, true}) {
    SCOPED_TRACE(duringMelody);
    gCurrentUser.mFinishedMiniGames.clear();
    auto pipes = StartPipes();
    if (duringMelody) {
      pipes->RunAction(L"a_richag_cpp", 0, 0, -1);
      Frames(*pipes, 60);
    }
    pipes->RunAction(L"a_skip", 0, 0, -1);
    EXPECT_EQ(gCurrentUser.mFinishedMiniGames, std::vector<std::wstring>{L"B14_MG"});
    EXPECT_EQ(pipes->Runs(L"a_enable_b14_mg_final_on_back"), 1);
    EXPECT_EQ(pipes->SkipAfterMelody(), duringMelody ? 1 : 0);
    EXPECT_EQ(pipes->SkipSlide(), duringMelody ? 0 : 1);
    if (duringMelody) {
      Frames(*pipes, 60 * 5);
      EXPECT_EQ(pipes->SkipSlide(), 1) << "the melody ended";
    }
    Frames(*pipes, 62);
    EXPECT_EQ(pipes->Runs(L"a_richag_for_skip"), 1);
    for (int k = 0; k < Pipes::kNotes; ++k) EXPECT_FLOAT_EQ(ModelZ(*pipes, k), pipes->Note(k).mSolution) << k;
    pipes->RunAction(L"a_richag_cpp", 0, 0, -1);  // as the sample's "a_richag_for_skip" does
    Frame(*pipes);
    EXPECT_EQ(pipes->Runs(L"a_Back_14_MG_complete"), 1);
  }
}

}  // namespace
}  // namespace hall1test

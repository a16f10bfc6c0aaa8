/*
 * Six notes are dragged along Z, settle on one of five heights and are judged when the lever
 * plays. Script actions reach OnAction, which sets the state; UpdateGame then runs one mode a
 * frame: the skip slide, the dragging and settling of notes, or the melody. "a_back_start" has to
 * come first, because it binds the objects and fills the height table the modes read. Right and
 * nearly right places are found by exact float equality with that table, so a finished slide puts
 * its note on the table value itself instead of an interpolated one.
 */
#include "Levels/Level_14_MG.h"

#include <cmath>
#include <cstdio>

#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "Levels/ConcreteScene.h"
#include "Text/WideText.h"

namespace {

constexpr wchar_t kGameId[] = L"B14_MG";
constexpr int kSolutionLevels[CLevel_14_MG::kNotes] = {1, 4, 2, 5, 2, 3};
// No note starts on its solution or beside it: the nearest are two heights off, such as note 2 on
// 2 with its solution on 4.
constexpr int kScrambleLevels[CLevel_14_MG::kNotes] = {5, 2, 4, 3, 5, 1};
// Half of kHeightStep, so the bands of neighbouring heights meet without a gap.
constexpr float kBand = 29.0f;
constexpr float kStill = 2.0f;  // cursor moves under this move no note
constexpr float kSettleSpeed = 2.0f;
// The melody: the pipes sound at these times, the colours show at these.
constexpr float kPipeTimes[CLevel_14_MG::kNotes] = {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f};
constexpr float kColourTimes[3] = {4.3f, 4.7f, 5.1f};
constexpr float kMelodyEnd = 5.3f;

// Builds the script action that colours a note; k counts from 0 but the name from 1 with two
// digits, so k = 0 with "red" gives "a_nota_01_red".
std::wstring NoteAction(int k, const wchar_t* colour) {
  wchar_t name[40];
  std::swprintf(name, std::size(name), L"a_nota_%.2d_%ls", k + 1, colour);
  return name;
}

}  // namespace

CLevel_14_MG::CLevel_14_MG(qvrgame::CGameCore* core) : CBaseLevel(core) {}

CLevel_14_MG::~CLevel_14_MG() = default;

// The table falls with the index, so the first lower band edge at or below z decides. With the top
// at 100 the heights are 100, 42, -16, -74 and -132: z = 71 gives level 1, z = 70 level 2, and
// anything under -103 falls through to level 5.
int CLevel_14_MG::HeightAt(float z) const {
  for (int i = 0; i < kHeights - 1; ++i) {
    if (z >= mHeights[i] - kBand) return i + 1;
  }
  return kHeights;
}

// Moves whatever parts are bound along with the note and records z unchanged in mZ, which later
// equality tests rely on. The wave is left out; StartScene sets only its X.
void CLevel_14_MG::MoveNote(SNote& note, float z) {
  for (qvrgame::CBaseGeometryObject* o : std::initializer_list<qvrgame::CBaseGeometryObject*>{
           note.mModel, note.mShadow, note.mRed, note.mOrange, note.mGreen, note.mPickMesh, note.mEffect}) {
    if (o) o->SetPositionZ3D(z);
  }
  note.mZ = z;
}

void CLevel_14_MG::StartScene() {
  mActive = mSkipSlide = mSkipAfterMelody = 0;
  mDragging = 0;
  mDragged = -1;
  mSettlingNow = 0;
  mLeverPlaying = mBlocked = 0;
  mTimer = 0.0f;
  SetObjectCustomRender(L"A_EffectNota_02", 1);
  for (int k = 0; k < kNotes; ++k) {
    SNote& note = mNotes[k];
    note = SNote{};
    const int n = k + 1;
    note.mModel = GetStaticObject(concrete::NumberedName(L"A_Nota_", n));
    note.mShadow = GetStaticObject(concrete::NumberedName(L"A_tenNota_", n));
    note.mRed = GetStaticObject(concrete::NumberedName(L"A_NotaRed_", n));
    note.mOrange = GetStaticObject(concrete::NumberedName(L"A_NotaOrange_", n));
    note.mGreen = GetStaticObject(concrete::NumberedName(L"A_NotaGreen_", n));
    note.mPickMesh = GetTriangleObject(concrete::NumberedName(L"T_Nota_", n));
    note.mEffect = GetStaticObject(concrete::NumberedName(L"A_EffectNota_", n));
    note.mWave = GetStaticObject(concrete::NumberedName(L"A_EffectVolnu_", n));
    // A note not moved since the start stands where the scene file puts it.
    if (note.mModel) note.mZ = note.mModel->GetPosition3D().z;
    if (note.mWave && note.mPickMesh) note.mWave->SetPositionX3D(note.mPickMesh->GetPosition3D().x);
    if (note.mEffect && note.mModel) {
      const qvrmath::Vec3<float> at = note.mModel->GetPosition3D();
      note.mEffect->SetPositionX3D(at.x);
      note.mEffect->SetPositionZ3D(at.z);
    }
  }
  // The whole table hangs from the first note's Z as it stands now, so this has to precede the
  // scramble below, which sends that note to level 5.
  const float top = mNotes[0].mModel ? mNotes[0].mModel->GetPosition3D().z : 0.0f;
  for (int i = 0; i < kHeights; ++i) mHeights[i] = top - kHeightStep * static_cast<float>(i);
  if (concrete::ProgressFlag(L"B14MGIncomplete") == 1) {
    for (int k = 0; k < kNotes; ++k) MoveNote(mNotes[k], Height(kScrambleLevels[k]));
  }
  for (int k = 0; k < kNotes; ++k) {
    SNote& note = mNotes[k];
    note.mSolution = Height(kSolutionLevels[k]);
    const float x = note.mModel ? note.mModel->GetPosition3D().x : 0.0f;
    if (auto* fin = GetStaticObject(concrete::NumberedName(L"A_EffectNotaFin_", k + 1))) {
      fin->SetPositionX3D(x);
      fin->SetPositionZ3D(note.mSolution);
    }
    if (auto* fin = GetStaticObject(concrete::NumberedName(L"A_EffectVolnuFin_", k + 1))) fin->SetPositionX3D(x);
  }
}

// Frees a held note and sends each note that is off its solution there from wherever it is now.
// Notes already in place don't slide; if that is all of them, the next UpdateSkipSlide finishes at
// once.
void CLevel_14_MG::StartSkipSlide() {
  mSkipSlide = 1;
  for (SNote& note : mNotes) {
    note.mSettling = 0;
    if (note.mZ == note.mSolution) continue;
    note.mSettling = 1;
    note.mMovable = 0;
    note.mSettleStart = note.mZ;
    note.mSettleTarget = note.mSolution;
    note.mSettleProgress = 0.0f;
  }
  mDragging = 0;
}

int CLevel_14_MG::OnAction(const std::wstring& name, int mode) {
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) {
    StartScene();
  } else if (text::EqualsNoCase(name, L"a_start_minigame_b14mg")) {
    mActive = 1;
    mDragging = 0;
    mGrab = {};
  } else if (text::EqualsNoCase(name, L"del_mouse_B11MG9Ruchag")) {
    // Halts dragging, slides and melody alike in UpdateGame until "a_richag_cpp" or a new start
    // clears it.
    mBlocked = 1;
  } else if (text::EqualsNoCase(name, L"a_richag_cpp")) {
    mLeverPlaying = 1;
    mTimer = 0.0f;
    mBlocked = 0;
  } else if (text::EqualsNoCase(name, L"a_skip")) {
    concrete::RecordFinishedMiniGame(kGameId);
    RunAction(L"a_enable_b14_mg_final_on_back", 0, 0, -1);
    // A running melody is played out first, and its end starts the slide. The slide does not
    // complete the game itself: "a_Back_14_MG_complete" is run by UpdateMelody.
    if (mLeverPlaying) {
      mSkipAfterMelody = 1;
    } else {
      StartSkipSlide();
    }
  }
  return 1;
}

void CLevel_14_MG::UpdateSkipSlide(float dt) {
  bool sliding = false;
  for (SNote& note : mNotes) {
    if (!note.mSettling) continue;
    // Progress grows by dt alone, so the slide takes one second whatever the distance.
    note.mSettleProgress += dt;
    if (note.mSettleProgress >= 1.0f) {
      MoveNote(note, note.mSettleTarget);
      note.mSettling = 0;
      note.mSettleProgress = 0.0f;
      note.mMovable = 1;
    } else {
      MoveNote(note, note.mSettleStart + note.mSettleProgress * (note.mSettleTarget - note.mSettleStart));
      sliding = true;
    }
  }
  if (!sliding) {
    mSkipSlide = 0;
    RunAction(L"a_richag_for_skip", 0, 0, -1);
  }
}

void CLevel_14_MG::UpdateNotes(float dt, qvrgame::CMouseCursor* cursor) {
  mSettlingNow = 0;
  for (SNote& note : mNotes) {
    if (!note.mSettling) continue;
    mSettlingNow = 1;
    // The end is tested before the step, so the note lands in the frame after progress reaches 1,
    // about half a second after release. mSettlingNow is still 1 in that frame and drops on the
    // next call.
    if (note.mSettleProgress >= 1.0f) {
      MoveNote(note, note.mSettleTarget);
      note.mSettling = 0;
      note.mSettleProgress = 0.0f;
      note.mMovable = 1;
      // A note let go within 2 of its height lands silently.
      if (std::fabs(note.mSettleTarget - note.mSettleStart) > kStill) concrete::PlaySceneSound(*this, L"14_Otpuskaem_notu");
    } else {
      note.mSettleProgress += kSettleSpeed * dt;
      MoveNote(note, note.mSettleStart + note.mSettleProgress * (note.mSettleTarget - note.mSettleStart));
    }
  }
  const qvrmath::Vec3<float> point = cursor->GetPosition3D(1);
  const float gx = point.x - mGrab.x, gz = point.z - mGrab.z;
  const bool moved = std::sqrt(gx * gx + gz * gz) >= kStill;
  if (!mDragging) {
    for (int k = 0; k < kNotes; ++k) {
      SNote& note = mNotes[k];
      // Notes that are settling or locked by the melody are passed over and can't be taken.
      if (!note.mMovable || !concrete::PickHit(note.mPickMesh, point)) continue;
      cursor->SetCursor(L"cur_click", 0);
      if (!concrete::LeftButton(*this, 1) || !note.mModel) break;
      mGrab = point;
      const qvrmath::Vec3<float> at = note.mModel->GetPosition3D();
      // Keeping the offset from the model to the cursor stops the note from jumping to the cursor
      // when the drag begins.
      mGrabOffset = {mGrab.x - at.x, mGrab.y - at.y, mGrab.z - at.z};
      mDragging = 1;
      mDragged = k;
      concrete::PlaySceneSound(*this, L"14_Beremsya_za_notu");
      break;
    }
    return;
  }
  SNote& note = mNotes[mDragged];
  cursor->SetCursor(L"cur_vzat", 0);
  if (concrete::LeftButton(*this, 4)) {
    mDragging = 0;
    note.mSettleStart = note.mZ;
    // With heights 100 and 42, a note released at 75 goes up to 100 and one released at 70 goes
    // down to 42.
    note.mSettleTarget = Height(HeightAt(note.mZ));
    note.mSettleProgress = 0.0f;
    note.mSettling = 1;
    note.mMovable = 0;
    return;
  }
  // mGrab stays as it is here, so slow movement adds up until it reaches 2 and then counts.
  if (!moved) return;
  const float z = point.z - mGrabOffset.z;
  // A place beyond the top or bottom height is refused, not clamped: the note stays where it last
  // was.
  if (z >= Height(kHeights) && z <= Height(1)) MoveNote(note, z);
  if (note.mModel) {
    const qvrmath::Vec3<float> at = note.mModel->GetPosition3D();
    // The cursor is put back at its offset from the note, which ties it to the pipe and to the
    // range. mGrab is then read again so that the next move is measured from there.
    cursor->SetPosition3D({at.x + mGrabOffset.x, at.y + mGrabOffset.y, at.z + mGrabOffset.z});
  }
  mGrab = cursor->GetPosition3D(1);
}

void CLevel_14_MG::PlayPipe(int k) {
  // A note between heights (only while it moves) sounds as the height whose band holds it.
  int level = HeightAt(mNotes[k].mZ);
  for (int i = 1; i <= kHeights; ++i) {
    if (mNotes[k].mZ == Height(i)) level = i;
  }
  wchar_t name[40];
  // The height comes first, then the pipe: the third note on level 4 plays "14_Igraet_trubka_4_3".
  std::swprintf(name, std::size(name), L"14_Igraet_trubka_%d_%d", level, k + 1);
  concrete::PlaySceneSound(*this, name);
}

void CLevel_14_MG::ShowColour(int k) {
  const SNote& note = mNotes[k];
  const float z = note.mModel ? note.mModel->GetPosition3D().z : note.mZ;
  const int solution = kSolutionLevels[k];
  // The bounds on solution keep Height from being asked for level 0 or 6, outside the table. For
  // the second note, solved on 4, levels 3 and 5 show orange and 1 and 2 red.
  const bool near = (solution > 1 && z == Height(solution - 1)) || (solution < kHeights && z == Height(solution + 1));
  RunAction(NoteAction(k, z == note.mSolution ? L"green" : near ? L"orange" : L"red"), 0, 0, -1);
}

void CLevel_14_MG::UpdateMelody(float dt) {
  for (SNote& note : mNotes) {
    if (note.mEffect) note.mEffect->Update(dt, nullptr);
  }
  int right = 0;
  for (SNote& note : mNotes) {
    if (note.mModel && note.mModel->GetPosition3D().z == note.mSolution) {
      // A right note is locked as soon as the lever plays and stays locked after a failed melody,
      // until the scene starts again.
      note.mMovable = 0;
      ++right;
    }
  }
  // This is tested before the timed steps, so with six right notes the game completes in the first
  // melody frame, before a pipe sounds. A note without a model is never counted.
  if (right == kNotes) {
    concrete::RecordFinishedMiniGame(kGameId);
    RunAction(L"a_enable_b14_mg_final_on_back", 0, 0, -1);
    RunAction(L"a_Back_14_MG_complete", 0, 0, -1);
    mLeverPlaying = 0;
    mActive = 0;
    return;
  }
  // Zero marks a fresh melody; both the lever action and the melody's end set it. The once flags
  // are cleared here because the time tests below stay true after their moment has passed.
  if (mTimer == 0.0f) {
    RunAction(L"a_start_molotochegi_from_cpp", 0, 0, -1);
    for (bool& once : mOnce) once = false;
  }
  for (int k = 0; k < kNotes; ++k) {
    if (!mOnce[k] && mTimer >= kPipeTimes[k]) {
      mOnce[k] = true;
      PlayPipe(k);
    }
  }
  mTimer += dt;
  for (int c = 0; c < 3; ++c) {
    // The colour shows use the slots of mOnce after the six pipes, 6 to 8.
    if (!mOnce[kNotes + c] && mTimer >= kColourTimes[c]) {
      mOnce[kNotes + c] = true;
      for (int k = 0; k < kNotes; ++k) ShowColour(k);
    }
  }
  if (mTimer >= kMelodyEnd) {
    RunAction(L"a_open_richag_from_cpp", 0, 0, -1);
    mTimer = 0.0f;
    mLeverPlaying = 0;
    mBlocked = 0;
    if (mSkipAfterMelody) {
      mSkipAfterMelody = 0;
      StartSkipSlide();
    }
  }
}

void CLevel_14_MG::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  if (mActive && cursor && !mBlocked) {
    if (mSkipSlide) {
      UpdateSkipSlide(dt);
    } else if (!mLeverPlaying || mSettlingNow) {
      UpdateNotes(dt, cursor);
    } else {
      UpdateMelody(dt);
    }
  }
  // The base update runs in every case, even when the puzzle is inactive, blocked or without a
  // cursor.
  CBaseLevel::UpdateGame(dt, cursor);
}

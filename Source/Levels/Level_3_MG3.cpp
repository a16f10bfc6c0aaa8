/*
 * Turns two snakes about a fixed centre and lets each carry the chips at its two ends along its
 * body until they have changed places. Each frame UpdatePuzzle updates the curved snake, then the
 * straight one, then tests for a win; a snake is carrying chips, resting and open to a chip click,
 * or being dragged and snapped. The snakes share two statics: gSnakePlaces points at the level's
 * places, and gSnakeMoving holds up dragging and snapping while chips travel. Paths are read in
 * Load and copied back by Reset at each start, so Load has to come first.
 */
#include "Levels/Level_3_MG3.h"

#include <cmath>
#include <memory>

#include "AppSetting.h"
#include "qvrgame/MouseCursor.h"
#include "qvrgame/PointObject3D.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "qvrlog/Log.h"
#include "Levels/ConcreteScene.h"
#include "Profiles/UserInfo.h"
#include "Text/WideText.h"

namespace {

using Vec = qvrmath::Vec3<float>;
constexpr wchar_t kGameId[] = L"B3_MG3";
constexpr float kPi = CStickySpinObj::kPi;
constexpr float kTwoPi = CStickySpinObj::kTwoPi;
constexpr float kStep = kPi / 6.0f;  // the snap angles, 30 degrees apart
// The start arrangement: the chips of these places change places, in this order.
constexpr int kScramble[][2] = {{0, 6}, {1, 9}, {2, 8}, {3, 11}, {4, 10}, {5, 7}};

// Corrects by one turn at most, which is enough for inputs within three half turns of zero: 200
// degrees becomes -160, while 180 and -180 stay as they are.
float WrapAngle(float a) {
  if (a > kPi) return a - kTwoPi;
  if (a < -kPi) return a + kTwoPi;
  return a;
}

}  // namespace

void CLevel_3_MG3::SChip::SetPosition(const Vec& p) {
  if (mModel) mModel->SetPosition3D(p);
  if (mPick) mPick->SetPosition3D(p);
}

void CLevel_3_MG3::SPlace::HideExtras() {
  if (mShadow) mShadow->SetVisible(0);
  if (mWall) mWall->SetVisible(0);
}
void CLevel_3_MG3::SPlace::ShowExtras() {
  if (mShadow) mShadow->SetVisible(1);
  if (mWall) mWall->SetVisible(1);
}

// Shows the click cursor as soon as the pointer is on the chip standing here, with or without a
// click. The test uses the chip's own pick mesh, which SetPosition moves together with the model,
// so it follows a chip to whatever place it has reached.
bool CLevel_3_MG3::SPlace::IsChipClicked(CBaseBack& scene, qvrgame::CMouseCursor* cursor) const {
  if (!cursor || !mChip || !concrete::PickHit(mChip->mPick, cursor->GetPosition3D(1))) return false;
  cursor->SetCursor(L"cur_click", 0);
  return concrete::LeftButton(scene, 1);
}

// The snakes.

CLevel_3_MG3::CSnake::CSnake() : CStickySpinObj(nullptr) {}

CLevel_3_MG3::CSnake::~CSnake() = default;

// Puts the unturned path back; mPathAngle must go to 0 with it, since RotatePath turns by the
// difference between the two angles. The links to the other snake, the shadow and the backing are
// cleared as well as mCurved, so the start action sets them after this call.
void CLevel_3_MG3::CSnake::Reset() {
  CStickySpinObj::Reset();
  mSnap = 0.0f;
  mStoredAngle = 0.0f;
  mT = 0.0f;
  mOther = nullptr;
  mLinked1 = mLinked2 = nullptr;
  mMoving = mPathRotated = mCurved = 0;
  mPathAngle = 0.0f;
  mPath = mLoadedPath;
  mPointCount = static_cast<int>(mPath.size());
  mFromA = mToA = mFromB = mToB = 0;
  gSnakeMoving = 0;
}

void CLevel_3_MG3::CSnake::SetAngle(float a) {
  CStickySpinObj::SetAngle(a);
  mStoredAngle = a;
}

void CLevel_3_MG3::CSnake::ResetGrab() {
  CSpinObj::ResetGrab();
  gSnakeMoving = 0;
}

// The spline object is local, so its points are copied out, shifted by the centre, before it is
// destroyed at return. Both path vectors are emptied first: after a failure mPointCount is 0, and
// Update then starts no move.
bool CLevel_3_MG3::CSnake::LoadSpline(const wchar_t* file, const wchar_t* name, qvrgame::CGameCore* core) {
  mPath.clear();
  mLoadedPath.clear();
  mPointCount = 0;
  auto spline = std::make_unique<qvrgame::CPointObject3D>(core);
  if (!core || !spline->LoadModel(file, name, 9, 0)) {
    LOG_ERROR(L"Error Load Spline in Back_3_MG3 (Source\\Levels\\Level_3_MG3, line 325): %s, %s", file, name);
    return false;
  }
  const qvrcore::CMeshPoint* mesh = spline->GetMeshPoint();
  const size_t count = mesh->GetCountPoint();
  // A move reads the first two points and the last two: a shorter path cannot carry chips.
  if (count < 2) {
    LOG_ERROR(L"Spline %s of %s has %d point(s); a snake's path needs two at least: it carries no chips",
              name, file, static_cast<int>(count));
    return false;
  }
  const Vec c = Centre();
  for (size_t i = 0; i < count; ++i) {
    const Vec p = mesh->GetPoint(i, false);
    mPath.push_back({p.x + c.x, p.y + c.y, p.z + c.z});
  }
  mLoadedPath = mPath;
  mPointCount = static_cast<int>(mPath.size());
  return true;
}

// The spline's point model lives only while it loads.
void CLevel_3_MG3::CSnake::FreeSplineModel() {}

void CLevel_3_MG3::CSnake::SetRender2D(int on) {
  for (qvrgame::CStaticObject3D* m : {mModel, mLinked1, mLinked2}) {
    if (m) m->SetRender2D(on);
  }
}

// Uses the ordinary snap to place the snake at once: a time step of 5 adds 15 to mSnap, far past
// 1, so a single update lands on the goal and turns the shadow and backing too. The places at the
// ends are not renewed here; that waits for RotatePath in the next update at rest.
void CLevel_3_MG3::CSnake::SnapTo(float a) {
  mSnapStart = 0.0f;
  SetAngle(a);
  mSnapGoal = a;
  mSnap = 0.001f;
  Update(5.0f, nullptr);
}

// Counts steps of 30 degrees in the negative direction, rounded to the nearest. Angle 0 gives a
// full turn, k = 12, and so places 9 and 3 for the straight snake, 9 and 5 for the curved one; -30
// degrees gives k = 1, and so 10 and 4, or 10 and 6. One subtraction of 12 is enough while the
// angle stays within a full turn either way, as k is then at most 12.
void CLevel_3_MG3::CSnake::PlacesForAngle(float angle, int& first, int& second) const {
  const float c = angle < 0.0f ? -angle : kTwoPi - angle;
  const int k = static_cast<int>(std::floor(c / kStep + 0.5f));
  first = k + 9;
  second = k + (mCurved ? 5 : 3);
  if (first >= 12) first -= 12;
  if (second >= 12) second -= 12;
}

void CLevel_3_MG3::CSnake::UpdatePlaces() { PlacesForAngle(mCurrentAngle, mPlaceA, mPlaceB); }

// Compares both ends with the places the other snake recorded when its path was last turned. With
// the straight snake at -30 degrees (places 10 and 4), the curved one may rest at 0 (9 and 5) but
// not at -30, where its first end would need place 10.
bool CLevel_3_MG3::CSnake::IsAngleAllowed(float angle) const {
  if (!mOther) return true;
  int a = 0, b = 0;
  PlacesForAngle(angle, a, b);
  return a != mOther->mPlaceA && a != mOther->mPlaceB && b != mOther->mPlaceA && b != mOther->mPlaceB;
}

// Turns the points in the x-z plane by the change since the last call, so that the path matches
// the model again. Update calls it once the snake has come to rest and before the click test,
// because the places refreshed here decide which chips can be clicked and swapped.
void CLevel_3_MG3::CSnake::RotatePath() {
  mPathRotated = 1;
  const float d = mCurrentAngle - mPathAngle;
  if (d != 0.0f) {
    const Vec c = Centre();
    const float cs = std::cos(d), sn = std::sin(d);
    for (Vec& p : mPath) {
      const float x = p.x - c.x, z = p.z - c.z;
      p = {x * cs - z * sn + c.x, p.y, z * cs + x * sn + c.z};
    }
  }
  mPathAngle = mCurrentAngle;
  UpdatePlaces();
}

// The chip at place A walks the path from its first point upwards, the chip at place B from its
// last point downwards, which is why at least two points are needed. The shadows and walls of both
// places stay hidden until the chips arrive.
void CLevel_3_MG3::CSnake::StartMove() {
  mT = 0.0f;
  mMoving = 1;
  mFromA = 0;
  mToA = 1;
  mFromB = mPointCount - 1;
  mToB = mPointCount - 2;
  gSnakeMoving = 1;
  gSnakePlaces[mPlaceA].HideExtras();
  gSnakePlaces[mPlaceB].HideExtras();
  if (mScene) concrete::PlaySceneSound(*mScene, mCurved ? L"03_Klikaem_po_fishke" : L"03_Klikaem_po_fishke2");
}

// Moves both chips along one segment in opposite directions; at 20 segments a second each takes
// 0.05 s. Time beyond the end of a segment is dropped, so a call finishes one segment at most, and
// a long frame slows the move rather than skipping points.
void CLevel_3_MG3::CSnake::MoveStep(float dt) {
  SPlace& a = gSnakePlaces[mPlaceA];
  SPlace& b = gSnakePlaces[mPlaceB];
  mT += kMoveSpeed * dt;
  if (mT < 1.0f) {
    mPosA = concrete::Between(mPath[mFromA], mPath[mToA], mT);
    mPosB = concrete::Between(mPath[mFromB], mPath[mToB], mT);
    a.SetChipPosition(mPosA);
    b.SetChipPosition(mPosB);
    return;
  }
  mPosA = mPath[mToA];
  mPosB = mPath[mToB];
  ++mFromA, ++mToA, --mFromB, --mToB;
  mT = 0.0f;
  a.SetChipPosition(mPosA);
  b.SetChipPosition(mPosB);
  // mToB starts at the point count less 2 and falls below 0 after the last segment: with four
  // points it runs 2, 1, 0, -1, which makes three segments. Each chip then lies where the other
  // began.
  if (mToB >= 0) return;
  a.ShowExtras();
  b.ShowExtras();
  // Just the links change hands, because the models have already travelled. IsIdle can be true
  // between two segments, when mT is 0, but the links still show the old order then, so CheckWin
  // does not take a half-finished move for the solution.
  a.SwapChips(b);
  mMoving = 0;
  gSnakeMoving = 0;
}

// Runs the grab, the choice of a resting angle and the snap. CSpinObj is updated just while no
// snap is running, so a snapping snake cannot be grabbed; the sticky class's update is passed over
// because this method does the snapping itself.
void CLevel_3_MG3::CSnake::DragUpdate(float dt, qvrgame::CMouseCursor* cursor) {
  const int wasGrabbed = mGrabbed;
  if (mSnap <= 0.0f) CSpinObj::Update(dt, cursor);
  if (mScene && mGrabbed && !wasGrabbed) concrete::PlaySceneSound(*mScene, L"03_Beremsya_za_zmeyu");
  if (mGrabbed) return;
  const bool released = wasGrabbed && LeftButton(4);
  if (released && mScene) concrete::PlaySceneSound(*mScene, L"03_Otpuskaem_zmeyu");
  if (released && mModel) {
    const float a = WrapAngle(GetAngle() - GetAngleOffset());
    float best = 0.0f, bestDistance = kTwoPi;
    // Angles at which an end would touch the other snake are left out before the distances are
    // compared. Let go at 50 degrees, the snake takes 60 (10 away) rather than 30 (20 away), or 30
    // if 60 is blocked.
    for (float s : StickyAngles()) {
      if (!IsAngleAllowed(s)) continue;
      const float d = std::fabs(a - s);
      if (d < bestDistance) best = s, bestDistance = d;
    }
    mSnapGoal = best;
    mSnapStart = a;
    // A snap counts as running while mSnap is above 0, so it starts from a small value instead of
    // 0.
    mSnap = 0.001f;
    // The snap step of the let-go's frame sounds the let-go once more.
    if (mScene) concrete::PlaySceneSound(*mScene, L"03_Otpuskaem_zmeyu");
  }
  if (mSnap <= 0.0f) return;
  mSnap += dt * 3.0f;
  if (mSnap >= 1.0f) {
    mSnap = 0.0f;
    mCurrentAngle = mSnapGoal;
  } else {
    // Eases the turn in and out: e is near 0 at the start, 0.5 halfway and near 1 at the end. At 3
    // per second the whole snap lasts about a third of a second.
    const float e = (1.0f - std::cos(kPi * mSnap)) / 2.0f;
    mCurrentAngle = (1.0f - e) * mSnapStart + e * mSnapGoal;
  }
  // mCurrentAngle leaves out the angle offset, while the model's direction includes it.
  WriteDirection(mCurrentAngle + GetAngleOffset());
}

// The order of the steps sets what wins: a snake carrying chips does nothing else, and a resting
// one tests its end chips before the drag, so a click on such a chip starts a move and not a grab.
void CLevel_3_MG3::CSnake::Update(float dt, qvrgame::CMouseCursor* cursor) {
  if (mMoving) {
    MoveStep(dt);
    return;
  }
  if (!mGrabbed && mSnap <= 0.0f && gSnakePlaces) {
    if (!mPathRotated) RotatePath();
    // Without a path of two points the snake carries no chips.
    if (mPointCount >= 2 && mScene &&
        (gSnakePlaces[mPlaceB].IsChipClicked(*mScene, cursor) || gSnakePlaces[mPlaceA].IsChipClicked(*mScene, cursor))) {
      StartMove();
      return;
    }
  }
  // While one snake carries chips the other is neither dragged nor snapped further; a snap under
  // way waits with its progress unchanged.
  if (gSnakeMoving) return;
  DragUpdate(dt, cursor);
  // A grab makes the turned path stale. It is turned again at the first update after the snap has
  // ended.
  if (mGrabbed) mPathRotated = 0;
  // The shadow and the backing turn with the snake.
  if (mModel) {
    for (qvrgame::CStaticObject3D* m : {mLinked1, mLinked2}) {
      if (m) m->SetDirection3D(mModel->GetDirection3D());
    }
  }
}

// The level.

CLevel_3_MG3::CLevel_3_MG3(qvrgame::CGameCore* core) : CBaseLevel(core) {}

CLevel_3_MG3::~CLevel_3_MG3() = default;

float CLevel_3_MG3::SnakeAngle(CSnake& snake) { return WrapAngle(snake.GetAngle() - snake.GetAngleOffset()); }

// A path that cannot be read does not fail the load; its return value is ignored and that snake
// stays without one. The level's own core is preferred to the global one.
int CLevel_3_MG3::Load(unsigned long flags) {
  if (qvrgame::CGameCore* core = GetGameCore() ? GetGameCore() : gGameCore) {
    mCurvedSnake.LoadSpline(L"Back_3_MG3_zmeyaKrivaya.QVRP", L"P_zmeyaKrivaya", core);
    mStraightSnake.LoadSpline(L"Back_3_MG3_zmeyaRovnaya.QVRP", L"P_zmeyaRovnaya", core);
  }
  return CBaseLevel::Load(flags);
}

int CLevel_3_MG3::UnLoad(unsigned long flags) {
  mCurvedSnake.FreeSplineModel();
  mStraightSnake.FreeSplineModel();
  return CBaseLevel::UnLoad(flags);
}

// Exchanges models and links, unlike SPlace::SwapChips, which changes the links alone. Both
// positions are read before either is written, and a chip without a model answers with the stored
// position of its place.
void CLevel_3_MG3::SwapPlaces(int a, int b) {
  SPlace& pa = mPlaces[a];
  SPlace& pb = mPlaces[b];
  if (!pa.mChip || !pb.mChip) return;
  const Vec at = pa.mChip->mModel ? pa.mChip->mModel->GetPosition3D() : mPlacePositions[a];
  const Vec bt = pb.mChip->mModel ? pb.mChip->mModel->GetPosition3D() : mPlacePositions[b];
  pa.mChip->SetPosition(bt);
  pb.mChip->SetPosition(at);
  std::swap(pa.mChip, pb.mChip);
}

void CLevel_3_MG3::Scramble() {
  for (const auto& pair : kScramble) SwapPlaces(pair[0], pair[1]);
}

int CLevel_3_MG3::OnAction(const std::wstring& name, int mode) {
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) {
    mActive = 0;
    for (CSnake* s : {&mCurvedSnake, &mStraightSnake}) {
      s->Reset();
      s->ResetGrab();
      s->mScene = this;
    }
    gSnakePlaces = mPlaces;
    mCurvedSnake.SetModel(GetStaticObject(L"A_zmeya_02"));
    mCurvedSnake.SetPickObject(GetTriangleObject(L"TM_MG3zmeya2"));
    mCurvedSnake.mLinked2 = GetStaticObject(L"A_podlojka_02");
    mCurvedSnake.mLinked1 = GetStaticObject(L"A_tenZmeya_02");
    mCurvedSnake.mOther = &mStraightSnake;
    mCurvedSnake.ClearStickyAngles();
    mStraightSnake.SetModel(GetStaticObject(L"A_zmeya_01"));
    mStraightSnake.SetPickObject(GetTriangleObject(L"TM_MG3zmeya1"));
    mStraightSnake.mLinked2 = GetStaticObject(L"A_podlojka_01");
    mStraightSnake.mLinked1 = GetStaticObject(L"A_tenZmeya_01");
    mStraightSnake.mOther = &mCurvedSnake;
    mStraightSnake.SetRender2D(1);
    mStraightSnake.ClearStickyAngles();
    for (int i = 0; i < kPlaces; ++i) {
      SChip& chip = mChips[i];
      SPlace& place = mPlaces[i];
      place = SPlace{};
      chip.mModel = GetStaticObject(concrete::NumberedName(L"S_fishka_", i + 1));
      chip.mPick = GetTriangleObject(concrete::NumberedName(L"TM_MG3fishka", i + 1));
      chip.mId = i;
      place.mId = i;
      place.mChip = &chip;
      place.mWall = GetStaticObject(concrete::NumberedName(L"S_stenkaFishki_", i + 1));
      place.mShadow = GetStaticObject(concrete::NumberedName(L"S_tenFishki_", i + 1));
      // Has to be read before Scramble moves the models, or the place would remember the position
      // of a foreign chip.
      mPlacePositions[i] = chip.mModel ? chip.mModel->GetPosition3D() : Vec{};
      mCurvedSnake.AddStickyAngle(i * kStep);
      mStraightSnake.AddStickyAngle(i * kStep);
    }
    Scramble();
    for (CSnake* s : {&mCurvedSnake, &mStraightSnake}) {
      s->SetRotatePick(1);
      s->SetGameCore(GetGameCore() ? GetGameCore() : gGameCore);
    }
    // The shape decides where a snake's second end lies, so it is set before the places are next
    // worked out. The start angles share no place: the straight snake at -30 degrees holds 10 and
    // 4, the curved one at 0 holds 9 and 5.
    mCurvedSnake.mCurved = 1;
    mStraightSnake.mCurved = 0;
    mStraightSnake.SnapTo(-kStep);
    mCurvedSnake.SnapTo(0.0f);
    SetObjectCustomRender(L"WS_Back", 1);
    if (gCurrentUser.mGameProgress.GetValue(L"push", L"B3AmuletBashnya") == 3) mActive = 1;
  } else if (text::EqualsNoCase(name, L"a_skip")) {
    concrete::RecordFinishedMiniGame(kGameId);
    // Moves the models alone, each to the shadow of its own place. The links keep their order, and
    // with mActive at 0 CheckWin no longer runs, so the completion action is not started from
    // here.
    for (int i = 0; i < kPlaces; ++i) {
      if (mPlaces[i].mShadow) mChips[i].SetPosition(mPlaces[i].mShadow->GetPosition3D());
    }
    mActive = 0;
  } else if (text::EqualsNoCase(name, L"a_start_mg_b3mg")) {
    mActive = 1;
  }
  return 1;
}

// A snake still held or snapping puts the test off to a later frame. mActive is cleared before the
// action runs, which stops further updates and so reports the win once.
void CLevel_3_MG3::CheckWin() {
  if (!mCurvedSnake.IsIdle() || !mStraightSnake.IsIdle()) return;
  for (const SPlace& place : mPlaces) {
    if (!place.HoldsOwnChip()) return;
  }
  concrete::RecordFinishedMiniGame(kGameId);
  mActive = 0;
  RunAction(L"a_Back_3_MG3_complete", 0, 0, -1);
}

// The win test comes last, so a swap finished in this frame counts at once.
void CLevel_3_MG3::UpdatePuzzle(float dt, qvrgame::CMouseCursor* cursor) {
  CSpinObj::ResetHover();
  mCurvedSnake.Update(dt, cursor);
  mStraightSnake.Update(dt, cursor);
  CheckWin();
}

void CLevel_3_MG3::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  if (mActive) UpdatePuzzle(dt, cursor);
  CBaseLevel::UpdateGame(dt, cursor);
}

void CLevel_3_MG3::RenderElement(int index) { CBaseLevel::RenderElement(index); }

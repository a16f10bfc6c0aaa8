/*
 * Turns a drag on one chip into a one-place shift of its whole track, animates the move and tests
 * the lock. In an active frame with a cursor, UpdateDrag measures the drag and may call Shift,
 * which empties the places through MoveTo; UpdateChip then carries the chips and Attach puts them
 * on their new places. Attach counts correct lock landings in mLandings, which UpdateGame zeroes
 * before the chips run and UpdateBolt reads after them, so this order matters. The start
 * arrangement and the skip use Attach directly, without a move.
 */
#include "Levels/Level_25_MG13.h"

#include <cmath>

#include "qvrcore/InputSystem.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "qvrlog/Log.h"
#include "Profiles/UserInfo.h"
#include "AppSetting.h"
#include "Levels/ConcreteScene.h"
#include "Text/WideText.h"

namespace {

constexpr wchar_t kGameId[] = L"B25_MG13";
constexpr float kPi = 3.14159265f;
constexpr float kChipY = 200.0f;
constexpr float kMoveSpeed = 3.5f;    // a chip's move takes 1/3.5 s
constexpr float kDragToShift = 15.0f;  // a drag longer than this shifts the track
constexpr float kLockSpeed = 2.0f;

// X and Z of each place. The index is the place number, and a shift moves a chip to the
// neighbouring index, so the rows must stay in track order.
constexpr float kLinePlaces[CLevel_25_MG13::kLinePlaces][2] = {
    {357, -64}, {280, -64}, {204, -64}, {129, -64}, {18, -64}, {-51, -23}, {-121, 11}, {-191, 43}, {-256, 77}};
// The last row is also a neighbour of the first, because the ring closes on itself.
constexpr float kRingPlaces[CLevel_25_MG13::kRingPlaces][2] = {
    {27, -61},   {-25, -126}, {-97, -164}, {-184, -168}, {-261, -139}, {-321, -79}, {-351, -1}, {-345, 83},
    {-307, 157}, {-242, 209}, {-161, 231}, {-79, 218},   {-8, 171},    {36, 102},   {49, 18}};
// The junction is two separate places with slightly different points, (27, -61) on the ring and
// (18, -64) on the line. Shift hands a chip from one to the other, so it must not find both taken.
constexpr int kJunctionRing = 0;
constexpr int kJunctionLine = 4;
// The chips the lock wants on line places 0..3.
constexpr int kLockChips[CLevel_25_MG13::kLockPlaces] = {17, 16, 15, 14};
// The start arrangement: line places 4..8 and ring places 1..13.
constexpr int kStartLine[] = {16, 5, 15, 14, 17};
// Together with kStartLine this names each chip 0..17 exactly once. Ring places 0 and 14 start
// free, and so do line places 0..3.
constexpr int kStartRing[] = {8, 9, 10, 11, 12, 13, 7, 6, 4, 3, 0, 1, 2};
// The point the ring's arcs bow away from.
constexpr float kArcCentreX = 192.61f, kArcCentreZ = 4.088f;
constexpr float kArcBow = 5.0f;
// Angular distances above this count as 0: a drag just across the -pi/pi line.
constexpr float kWrapAngle = 5.969026f;

// Adds to the offset instead of replacing it, so the scroll builds up from frame to frame. For
// two-component texture coordinates the third matrix row holds the translation: column 0 moves U,
// column 1 moves V.
void SetUV(qvrmath::Mat4<float>& m, int column, float delta) { m(2, column) += delta; }

}  // namespace

CLevel_25_MG13::CLevel_25_MG13(qvrgame::CGameCore* core) : CBaseLevel(core) {
  mRing.mKind = kRing;
  mLine.mKind = kLine;
  auto build = [](STrack& track, const float (*places)[2], int count) {
    for (int i = 0; i < count; ++i) {
      // Each place has its own allocation, so the SPlace pointers kept in the chips' mDestination
      // stay valid when the vector grows.
      auto place = std::make_unique<SPlace>();
      place->mIndex = i;
      place->mX = places[i][0];
      place->mZ = places[i][1];
      place->mTrack = track.mKind;
      track.mPlaces.push_back(std::move(place));
    }
  };
  // The names with :: are the coordinate tables above; the plain names are the class's counts, 9
  // and 15.
  build(mLine, ::kLinePlaces, kLinePlaces);
  build(mRing, ::kRingPlaces, kRingPlaces);
}

CLevel_25_MG13::~CLevel_25_MG13() = default;

int CLevel_25_MG13::ChipOn(const STrack& track, int place) const {
  const SChip* chip = track.mPlaces[place]->mChip;
  return chip ? chip->mId : -1;
}

bool CLevel_25_MG13::AnyChipMoves() const {
  for (const SChip& chip : mChips) {
    if (chip.mProgress > 0.0f) return true;
  }
  return false;
}

// Empties the places and also unbinds the lock's models, so BindLock has to follow. The rope model
// stays bound.
void CLevel_25_MG13::ResetTrack(STrack& track) {
  track.mShift = 0.0f;
  track.mRopeMatrix = qvrmath::Mat4Identity<float>();
  for (auto& place : track.mPlaces) {
    place->mChip = nullptr;
    place->mLockProgress = 0.0f;
    place->mChainMatrix1 = place->mChainMatrix2 = qvrmath::Mat4Identity<float>();
    place->mCodeWheel = place->mGear = place->mChain1 = place->mChain2 = nullptr;
  }
}

void CLevel_25_MG13::ClearGrab() {
  mHoverClaimed = mGrabHeld = false;
  mGrabbedId = -1;
  mGrabX = mGrabZ = mGrabOffsetX = mGrabOffsetZ = 0.0f;
  for (SChip& chip : mChips) {
    chip.mHovered = chip.mGrabbed = false;
    // This also cancels moves under way: with no progress and no destination, a chip can't land
    // later on a place that has been given away.
    chip.mProgress = 0.0f;
    chip.mDestination = nullptr;
  }
}

// Puts a chip exactly on a place and makes the two agree. It doesn't clear the place the chip held
// before; the caller must have done that, or the chip would stand on two places.
void CLevel_25_MG13::Attach(SPlace& place, SChip* chip) {
  place.mChip = chip;
  if (!chip) return;
  chip->mX = place.mX;
  chip->mZ = place.mZ;
  const qvrmath::Vec3<float> at{place.mX, kChipY, place.mZ};
  if (chip->mModel) chip->mModel->SetPosition3D(at);
  if (chip->mPickMesh) chip->mPickMesh->SetPosition3D(at);
  // The chip's next move takes its shape from here, so a chip handed over at the junction already
  // moves in the manner of its new track.
  chip->mMotion = place.mTrack;
  if (place.mTrack == kLine && place.mIndex < kLockPlaces && chip->mId == kLockChips[place.mIndex]) {
    // Zero means idle, so a tiny positive value starts the lock part's animation in UpdateTrack.
    place.mLockProgress = 0.001f;
    ++mLandings;
  }
}

// Starts a move and frees the chip's old place at once. The target place gets the chip only on
// landing, so a travelling chip stands on no place and ChipOn doesn't report it.
void CLevel_25_MG13::MoveTo(SChip& chip, SPlace& place) {
  if (chip.mProgress > 0.0f) return;
  for (STrack* track : {&mRing, &mLine}) {
    for (auto& p : track->mPlaces) {
      if (p->mChip == &chip) p->mChip = nullptr;
    }
  }
  chip.mProgress = 0.001f;
  chip.mStartX = chip.mX;
  chip.mStartZ = chip.mZ;
  chip.mTargetX = place.mX;
  chip.mTargetZ = place.mZ;
  chip.mDestination = &place;
  const float mx = (chip.mStartX + chip.mTargetX) * 0.5f, mz = (chip.mStartZ + chip.mTargetZ) * 0.5f;
  const float dx = mx - kArcCentreX, dz = mz - kArcCentreZ, d = std::sqrt(dx * dx + dz * dz);
  // The control point lies 5 units off the middle of the straight path. A quadratic curve goes
  // half way to its control point, so the chip strays 2.5 units at t = 0.5. The test on d avoids a
  // division by zero.
  chip.mControlX = mx + (d > 0.0f ? kArcBow * dx / d : 0.0f);
  chip.mControlZ = mz + (d > 0.0f ? kArcBow * dz / d : 0.0f);
}

void CLevel_25_MG13::Shift(STrack& track, int towards) {
  concrete::PlaySceneSound(*this, L"25_Fishki_sdvigayutsya");
  // The junction: the chip standing there joins the track that shifts.
  SPlace& ringJunction = *mRing.mPlaces[kJunctionRing];
  SPlace& lineJunction = *mLine.mPlaces[kJunctionLine];
  SPlace& from = track.mKind == kRing ? lineJunction : ringJunction;
  SPlace& to = track.mKind == kRing ? ringJunction : lineJunction;
  if (from.mChip) {
    if (to.mChip) {
      // Both junction places taken would lose a chip: nothing moves.
      qvrcore::InitError(L"Some error in code of minigame on back number 25!!!");
      qvrcore::ErrorAddFileAndLine(__FILE__, __LINE__);
      qvrcore::AddDebugError();
      return;
    }
    SChip* chip = from.mChip;
    from.mChip = nullptr;
    Attach(to, chip);
  }
  const int n = static_cast<int>(track.mPlaces.size());
  // The line is open, so a chip on its leading end place blocks the whole shift. Without this test
  // the modulo below would send a chip from place 0 to place 8.
  if (track.mKind == kLine && track.mPlaces[towards < 0 ? 0 : n - 1]->mChip) return;
  std::vector<std::pair<SChip*, int>> moves;
  for (int i = 0; i < n; ++i) {
    // Adding n keeps the index from going negative: on the ring, place 0 shifted by -1 gives (0 -
    // 1 + 15) % 15 = 14.
    if (SChip* chip = track.mPlaces[i]->mChip) moves.emplace_back(chip, (i + towards + n) % n);
  }
  for (auto& [chip, index] : moves) MoveTo(*chip, *track.mPlaces[index]);
  // The sign tells UpdateTrack which way to scroll the rope. The timer runs at the chips' own
  // speed, so rope and chips stop at about the same time.
  track.mShift = towards < 0 ? 0.001f : -0.001f;
}

void CLevel_25_MG13::UpdateTrack(STrack& track, float dt) {
  // The rope runs along the ring in V and along the line in U.
  const int column = track.mKind == kRing ? 1 : 0;
  const float rate = track.mKind == kRing ? -0.95f : 1.15f;
  if (track.mShift > 0.0f) {
    track.mShift += kMoveSpeed * dt;
    SetUV(track.mRopeMatrix, column, rate * dt);
    if (track.mShift > 1.0f) track.mShift = 0.0f;
  } else if (track.mShift < 0.0f) {
    track.mShift -= kMoveSpeed * dt;
    SetUV(track.mRopeMatrix, column, -rate * dt);
    if (track.mShift < -1.0f) track.mShift = 0.0f;
  }
  for (auto& p : track.mPlaces) {
    SPlace& place = *p;
    if (place.mLockProgress <= 0.0f) continue;
    const float t = place.mLockProgress;
    // The code wheel goes from Z 7 to -38 at t = 0.5 and back to 7, in half a second.
    if (place.mCodeWheel) place.mCodeWheel->SetPositionZ3D(7.0f - 45.0f * std::sin(kPi * t));
    if (place.mGear) place.mGear->SetAngleY(std::sin(kPi * t));
    // The chains run one way for the first half and back for the second; the two chains of a place
    // always move in opposite directions.
    const float chain = (t < 0.5f ? 0.7f : -0.7f) * dt;
    SetUV(place.mChainMatrix1, 1, -chain);
    SetUV(place.mChainMatrix2, 1, chain);
    place.mLockProgress += kLockSpeed * dt;
    if (place.mLockProgress > 1.0f) place.mLockProgress = 0.0f;
  }
}

// Handles one chip's hover, grab, release and move for this frame. Button state 1 starts a grab,
// state 4 ends it, and state 2 lets the pointer follow the moving chip.
void CLevel_25_MG13::UpdateChip(SChip& chip, float dt, qvrgame::CMouseCursor* cursor) {
  chip.mHovered = false;
  qvrcore::CInputSystem* input = concrete::SceneInput(*this);
  auto button = [&](int state) { return input && input->IsButton(0, state); };
  const qvrmath::Vec3<float> point = cursor->GetPosition3D(1);
  // The first idle chip under the pointer, in mChips order, claims the hover, so overlapping pick
  // meshes never light two chips. While one chip is held, no other can be hovered or grabbed.
  if (!mWon && concrete::PickHit(chip.mPickMesh, point) && !mHoverClaimed && !mGrabHeld) {
    if (chip.mProgress <= 0.0f) {
      chip.mHovered = true;
      mHoverClaimed = true;
      cursor->SetCursor(L"cur_click", 0);
    }
    if (button(1)) {
      chip.mGrabbed = true;
      mGrabHeld = true;
      mGrabbedId = chip.mId;
      mGrabX = point.x;
      mGrabZ = point.z;
      // Remembers where on the chip the pointer took hold, so that following the chip later
      // doesn't make the pointer jump to its centre.
      mGrabOffsetX = mGrabX - chip.mX;
      mGrabOffsetZ = mGrabZ - chip.mZ;
    }
  }
  bool skipFollow = false;
  if (mGrabHeld && button(4)) {
    if (chip.mGrabbed) {
      chip.mGrabbed = false;
      mGrabHeld = false;
      mGrabbedId = -1;
    } else {
      skipFollow = true;
    }
  }
  if (!skipFollow && chip.mGrabbed && button(2) && chip.mProgress > 0.0f) {
    // The pointer rides with its chip, so one drag gives one shift.
    cursor->SetPosition3D({chip.mX + mGrabOffsetX, 0.0f, chip.mZ + mGrabOffsetZ});
    // The grab point moves along too, so the drag length starts again from zero and the next shift
    // needs a fresh drag of more than 15 units.
    const qvrmath::Vec3<float> now = cursor->GetPosition3D(1);
    mGrabX = now.x;
    mGrabZ = now.z;
  }
  if (chip.mProgress <= 0.0f) return;
  chip.mProgress += kMoveSpeed * dt;
  if (chip.mProgress >= 1.0f) {
    // The progress is cleared before Attach, which sets the exact end point, so a long frame can't
    // carry the chip past its place.
    chip.mProgress = 0.0f;
    SPlace* to = chip.mDestination;
    chip.mDestination = nullptr;
    if (to) Attach(*to, &chip);
    return;
  }
  const float t = chip.mProgress;
  if (chip.mMotion == kRing) {
    const float a = (1 - t) * (1 - t), b = 2 * t * (1 - t), c = t * t;
    chip.mX = a * chip.mStartX + b * chip.mControlX + c * chip.mTargetX;
    chip.mZ = a * chip.mStartZ + b * chip.mControlZ + c * chip.mTargetZ;
  } else {
    chip.mX = (1 - t) * chip.mStartX + t * chip.mTargetX;
    chip.mZ = (1 - t) * chip.mStartZ + t * chip.mTargetZ;
  }
  const qvrmath::Vec3<float> at{chip.mX, kChipY, chip.mZ};
  if (chip.mModel) chip.mModel->SetPosition3D(at);
  if (chip.mPickMesh) chip.mPickMesh->SetPosition3D(at);
}

// Measures the drag from the grab point and, once it is long enough, picks the track and the
// direction. It does nothing while the grabbed chip travels, because the search below finds it on
// no place.
void CLevel_25_MG13::UpdateDrag(qvrgame::CMouseCursor* cursor) {
  if (!mGrabHeld || mGrabbedId < 0) return;
  const qvrmath::Vec3<float> point = cursor->GetPosition3D(1);
  const float dx = point.x - mGrabX, dz = point.z - mGrabZ;
  if (std::sqrt(dx * dx + dz * dz) <= kDragToShift) return;
  STrack* track = nullptr;
  int at = -1;
  for (STrack* t : {&mRing, &mLine}) {
    for (int i = 0; i < static_cast<int>(t->mPlaces.size()) && !track; ++i) {
      if (t->mPlaces[i]->mChip && t->mPlaces[i]->mChip->mId == mGrabbedId) track = t, at = i;
    }
    if (track) break;
  }
  if (!track) return;  // the chip is on its way
  const SPlace& here = *track->mPlaces[at];
  auto direction = [&](const SPlace& to, float& x, float& z) {
    x = to.mX - here.mX;
    z = to.mZ - here.mZ;
  };
  const bool junction = (track == &mRing && at == kJunctionRing) || (track == &mLine && at == kJunctionLine);
  if (!junction) {
    const int n = static_cast<int>(track->mPlaces.size());
    const bool ring = track->mKind == kRing;
    const SPlace* previous = ring ? track->mPlaces[(at + n - 1) % n].get() : at > 0 ? track->mPlaces[at - 1].get() : nullptr;
    const SPlace* next = ring ? track->mPlaces[(at + 1) % n].get() : at < n - 1 ? track->mPlaces[at + 1].get() : nullptr;
    float x = 0, z = 0;
    if (previous) direction(*previous, x, z);
    if (previous && (x != 0.0f || z != 0.0f)) {
      // The sign of the dot product decides. For a chip on line place 2, the previous place lies
      // at (76, 0) from it; a drag of (20, 0) gives 1520, so the line shifts towards place 0.
      Shift(*track, dx * x + dz * z > 0.0f ? -1 : 1);
    } else if (next) {
      // Only line place 0 has no previous place, so there the next place serves as the reference
      // and the signs are swapped.
      direction(*next, x, z);
      Shift(*track, dx * x + dz * z > 0.0f ? 1 : -1);
    }
    return;
  }
  // At the junction the nearest of the four directions decides.
  const SPlace* ends[4] = {mRing.mPlaces[kRingPlaces - 1].get(), mRing.mPlaces[1].get(), mLine.mPlaces[3].get(),
                           mLine.mPlaces[5].get()};
  // From ring place 0, a drag of (0, 20) has the angle 1.57. Ring place 14 lies at about 1.30 and
  // is the nearest, so k = 0 wins and the ring shifts by -1.
  const float drag = std::atan2(dz, dx);
  int best = -1;
  float bestDistance = 0.0f;
  bool tie = false;
  for (int k = 0; k < 4; ++k) {
    float x = 0, z = 0;
    direction(*ends[k], x, z);
    float d = std::fabs(std::atan2(z, x) - drag);
    if (d > kWrapAngle) d = 0.0f;
    if (best < 0 || d < bestDistance) {
      best = k, bestDistance = d, tie = false;
    } else if (d == bestDistance) {
      tie = true;
    }
  }
  // Two equally near directions give no shift; the grab stays, so further dragging can still
  // settle it.
  if (tie) return;
  // This relies on the order of ends: the ring's two come first, and on each track the previous
  // place comes before the next.
  Shift(best < 2 ? mRing : mLine, best % 2 == 0 ? -1 : 1);
}

bool CLevel_25_MG13::LockSolved() const {
  for (int i = 0; i < kLockPlaces; ++i) {
    if (ChipOn(mLine, i) != kLockChips[i]) return false;
  }
  return true;
}

void CLevel_25_MG13::UpdateBolt(float dt) {
  if (mLandings > 0 && mBoltProgress <= 0.0f) {
    mBoltProgress = 0.001f;
    // Chips of one shift start together and land in the same frame, so the count sets the
    // strength: one correct landing moves the bolt by up to 25 units, four by 100.
    mBoltAmplitude = mLandings * 100.0f * 0.25f;
    RunAction(L"a_sound_peen_b25mg", 0, 0, -1);
  }
  if (mBoltProgress <= 0.0f) return;
  mBoltProgress += dt;
  float x = mBoltStartX;
  // Before the win a half sine wave takes the bolt out and back to its start. After it a quarter
  // wave goes from 0 to the full amplitude, and the bolt stays there.
  if (!mWon) {
    if (mBoltProgress >= 1.0f) {
      mBoltProgress = 0.0f;
    } else {
      x += mBoltAmplitude * std::sin(kPi * mBoltProgress);
    }
  } else if (mBoltProgress >= 1.0f) {
    mBoltProgress = 0.0f;
    x += mBoltAmplitude;
  } else {
    x += mBoltAmplitude * std::sin(kPi * mBoltProgress / 2.0f);
  }
  if (mBolt) mBolt->SetPositionX3D(x);
}

void CLevel_25_MG13::BindLock() {
  for (int i = 0; i < kLockPlaces; ++i) {
    SPlace& place = *mLine.mPlaces[i];
    // The models are numbered against the places: place 0 takes wheel and gear 4 with chains 7 and
    // 8, place 3 takes number 1 with chains 1 and 2.
    place.mCodeWheel = GetStaticObject(concrete::NumberedName(L"S_Kod_", 4 - i));
    place.mGear = GetStaticObject(concrete::NumberedName(L"S_Shesternya_", 4 - i));
    place.mChain1 = GetStaticObject(concrete::NumberedName(L"S_Cep_", 7 - 2 * i));
    place.mChain2 = GetStaticObject(concrete::NumberedName(L"S_Cep_", 8 - 2 * i));
  }
}

void CLevel_25_MG13::StartScene() {
  mWon = 0;
  mActive = 0;
  mLandings = 0;
  mBolt = GetStaticObject(L"S_Zasov");
  mBoltStartX = mBolt ? mBolt->GetPosition3D().x : 0.0f;
  mBoltProgress = mBoltAmplitude = 0.0f;
  SetObjectCustomRender(L"S_Cep_01", 1);
  SetObjectCustomRender(L"S_Tarelka_15", 1);
  // The chips, chains and cords are drawn at the two anchors only, never at their own entries.
  for (int k = 1; k <= kChips; ++k) {
    // Number 15 stays visible, because RenderElement draws the ropes and all the chips at its
    // entry.
    if (k != 15) SetObjectVisible(concrete::NumberedName(L"S_Tarelka_", k), 0);
  }
  for (int k = 2; k <= 2 * kLockPlaces; ++k) SetObjectVisible(concrete::NumberedName(L"S_Cep_", k), 0);
  SetObjectVisible(L"A_Verevka1", 0);
  SetObjectVisible(L"A_Verevka2", 0);
  ResetTrack(mLine);
  ResetTrack(mRing);
  mLine.mRope = GetStaticObject(L"A_Verevka1");
  mRing.mRope = GetStaticObject(L"A_Verevka2");
  ClearGrab();
  // Chip ids count from 0 and model numbers from 1, so chip 14 is model 15. This has to run before
  // the Attach calls, which move the models and compare the ids.
  for (int k = 0; k < kChips; ++k) {
    SChip& chip = mChips[k];
    chip.mId = k;
    chip.mModel = GetStaticObject(concrete::NumberedName(L"S_Tarelka_", k + 1));
    chip.mPickMesh = GetTriangleObject(concrete::NumberedName(L"T_Tarelka_", k + 1));
  }
  for (int i = 0; i < static_cast<int>(std::size(kStartLine)); ++i) Attach(*mLine.mPlaces[4 + i], &mChips[kStartLine[i]]);
  for (int i = 0; i < static_cast<int>(std::size(kStartRing)); ++i) Attach(*mRing.mPlaces[1 + i], &mChips[kStartRing[i]]);
  BindLock();
  mLandings = 0;
  // With this saved value the game is active as soon as the scene starts; otherwise it waits for
  // the start action.
  if (gCurrentUser.mGameProgress.GetValue(L"push", L"B25Zmey") == 3) mActive = 1;
}

int CLevel_25_MG13::OnAction(const std::wstring& name, int mode) {
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) {
    StartScene();
  } else if (text::EqualsNoCase(name, L"a_start_game_b25mg13")) {
    mActive = 1;
  } else if (text::EqualsNoCase(name, L"a_skip")) {
    concrete::RecordFinishedMiniGame(kGameId);
    if (!mWon) {
      // Grab, moves and places are all cleared first, because Attach wouldn't take the chips off
      // their old places.
      ClearGrab();
      ResetTrack(mLine);
      ResetTrack(mRing);
      BindLock();  // the reset unbinds the lock's parts
      for (int i = 0; i < kLockPlaces; ++i) Attach(*mLine.mPlaces[i], &mChips[kLockChips[i]]);
      for (int k = 1; k <= 13; ++k) Attach(*mRing.mPlaces[k], &mChips[k]);
      // Chip 0 takes ring place 14, next to chip 13, so the ring reads 1..13, 0 in order
      // and the junction stays free for either track.
      Attach(*mRing.mPlaces[kRingPlaces - 1], &mChips[0]);
    }
  }
  return 1;
}

void CLevel_25_MG13::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  // mActive stays set after the win, so the bolt can finish its slide; mWon is what stops new
  // grabs.
  if (mActive) {
    mLandings = 0;
    mHoverClaimed = false;
    if (cursor) {
      UpdateDrag(cursor);
      for (SChip& chip : mChips) UpdateChip(chip, dt, cursor);
      UpdateTrack(mLine, dt);
      UpdateTrack(mRing, dt);
    }
    // Tested after the chips have landed and before UpdateBolt, so the winning landing already
    // gets the bolt's opening motion.
    if (!mWon && LockSolved()) {
      for (SChip& chip : mChips) chip.mGrabbed = false;
      mGrabHeld = false;
      mGrabbedId = -1;
      mWon = 1;
      concrete::RecordFinishedMiniGame(kGameId);
      RunAction(L"a_Back_25_MG13_complete", 0, 0, -1);
    }
    UpdateBolt(dt);
  }
  CBaseLevel::UpdateGame(dt, cursor);
}

// Draws a model with a scrolled texture, then restores the identity matrix and switches the
// transform off, so that models drawn later don't scroll as well. Places outside the lock have
// null chains and draw nothing.
void CLevel_25_MG13::RenderWithMatrix(qvrgame::CStaticObject3D* model, const qvrmath::Mat4<float>& matrix) {
  if (!model) return;
  qvrcore::CRenderSystem* render = gRenderSystem;
  if (!render) {
    model->Render();
    return;
  }
  render->SetTransform(qvrcore::kTransformTexture0, matrix);
  render->SetTextureStageState(0, qvrcore::kTssTextureTransformFlags, qvrcore::kTtffCount2);
  model->Render();
  render->SetTransform(qvrcore::kTransformTexture0, qvrmath::Mat4Identity<float>());
  render->SetTextureStageState(0, qvrcore::kTssTextureTransformFlags, qvrcore::kTtffDisable);
}

void CLevel_25_MG13::RenderElement(int index) {
  const auto& table = Objects();
  if (index >= 0 && index < static_cast<int>(table.size())) {
    const std::wstring& name = table[index].mNameModel;
    if (text::EqualsNoCase(name, L"S_Cep_01")) {
      // One entry draws every chain, each with its own matrix; the base class isn't called for it.
      for (STrack* track : {&mLine, &mRing}) {
        for (auto& place : track->mPlaces) {
          RenderWithMatrix(place->mChain1, place->mChainMatrix1);
          RenderWithMatrix(place->mChain2, place->mChainMatrix2);
        }
      }
      return;
    }
    if (text::EqualsNoCase(name, L"S_Tarelka_15")) {
      // The ropes are drawn before the chips, and a hovered chip gets a second pass as an overlay.
      RenderWithMatrix(mLine.mRope, mLine.mRopeMatrix);
      RenderWithMatrix(mRing.mRope, mRing.mRopeMatrix);
      for (SChip& chip : mChips) {
        if (!chip.mModel) continue;
        chip.mModel->Render();
        if (chip.mHovered) chip.mModel->RenderAsOverlay(1.0f);
      }
      return;
    }
  }
  CBaseLevel::RenderElement(index);
}

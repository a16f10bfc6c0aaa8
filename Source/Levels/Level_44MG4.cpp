/*
 * Runs a ring puzzle in which disks trade places two at a time until each one stands on the place
 * of its number. The start action rebuilds the records and scrambles them by instant swaps; after
 * that mState leads each move: UpdateClicks chooses the places, AnimateLift raises them and starts
 * the turn, AnimateSwap carries the disks across, and AnimateLift lets them down and tests for the
 * win. mDisks is indexed by place, so an entry tells which disk stands there now. A skip feeds
 * pairs of its own into the same animation.
 */
#include "Levels/Level_44MG4.h"

#include <cmath>
#include <utility>

#include "qvrgame/GeometryObject.h"
#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "Levels/ConcreteScene.h"
#include "Text/WideText.h"

namespace {

constexpr wchar_t kGameId[] = L"B44_MG4";
constexpr wchar_t kAnchor[] = L"S_Back";
// The start arrangement: instant swaps of these places (from 1), in this order.
constexpr int kScramble[][2] = {{1, 10}, {2, 16}, {3, 12}, {4, 8},  {5, 11},  {6, 14}, {7, 2},  {8, 12},
                                {9, 15}, {10, 6}, {11, 1}, {12, 4}, {13, 7}, {14, 3}, {15, 10}, {16, 13}};

}  // namespace

CLevel_44MG4::CLevel_44MG4(qvrgame::CGameCore* core) : CBaseLevel(core) {}

// The disks point into the scene's table and own nothing.
CLevel_44MG4::~CLevel_44MG4() = default;

// Takes the shorter way round the ring. Places 1 and 10 give -9, which wraps to 7, so the disk
// turns 7/8 pi instead of 9/8 pi the other way. Opposite places give 8 or -8 depending on the
// order, so exchanging the arguments just flips the sign, and AnimateSwap can turn the second disk
// by -d.
float CLevel_44MG4::SwapAngle(int a, int b) {
  int s = a - b;
  if (s < -7) {
    s += kPlaces;
  } else if (s >= 8) {
    s -= kPlaces;
  }
  return static_cast<float>(s) * kStep;
}

void CLevel_44MG4::StartScene() {
  mActive = 0;
  mDisks.clear();
  mBack = GetStaticObject(kAnchor);
  mProgress = 0.0f;
  mState = kIdle;
  mFirst = mSecond = 0;
  mSolved = mAutoSolve = mReported = 0;
  mSwapSoundArmed = 1;
  for (int i = 1; i <= kPlaces; ++i) {
    SRingDisk disk;
    disk.mModel = GetStaticObject(concrete::NumberedName(L"S_Kus_", i));
    disk.mSelection = GetStaticObject(concrete::NumberedName(L"S_Sel_", i));
    disk.mPickMesh = GetTriangleObject(concrete::NumberedName(L"T_Kusok_", i));
    // Set while disk and place still agree; from here on the number moves with its model in
    // ExchangeRecords.
    disk.mNumber = i;
    // A restart begins from the file's arrangement, whatever turns the last visit left.
    for (qvrgame::CBaseGeometryObject* o : {static_cast<qvrgame::CBaseGeometryObject*>(disk.mModel),
                                            static_cast<qvrgame::CBaseGeometryObject*>(disk.mSelection),
                                            static_cast<qvrgame::CBaseGeometryObject*>(disk.mPickMesh)}) {
      if (o) o->SetAngleY(0.0f);
    }
    mDisks.push_back(disk);
  }
  if (concrete::ProgressFlag(L"B44MGActiveNow") == 1) mActive = 1;
  SetObjectCustomRender(kAnchor, 1);
  // The disks and rings are drawn by the scene at the anchor, only while the game is active.
  for (int i = 1; i <= kPlaces; ++i) {
    SetObjectVisible(concrete::NumberedName(L"S_Kus_", i), 0);
    SetObjectVisible(concrete::NumberedName(L"S_Sel_", i), 0);
  }
  // Comes last because the swaps need all sixteen records, with their objects back at angle 0.
  Scramble();
}

int CLevel_44MG4::OnAction(const std::wstring& name, int mode) {
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) {
    StartScene();
  } else if (text::EqualsNoCase(name, L"a_skip")) {
    concrete::RecordFinishedMiniGame(kGameId);
    // After the win has been reported a skip starts no solving. Otherwise the next UpdateGame
    // solves the ring even if the game was never opened.
    if (!mReported) mAutoSolve = 1;
  } else if (text::EqualsNoCase(name, L"a_open_MG_b44mg")) {
    mActive = 1;
  }
  return 1;
}

void CLevel_44MG4::TurnObjects(SRingDisk& disk, float angle) {
  if (disk.mModel) disk.mModel->RotateAxisY(angle);
  if (disk.mPickMesh) disk.mPickMesh->RotateAxisY(angle);
  if (disk.mSelection) disk.mSelection->RotateAxisY(angle);
}

// mSelected and mLift are left out because they belong to the place: after the exchange both
// places are still raised and can settle.
void CLevel_44MG4::ExchangeRecords(SRingDisk& a, SRingDisk& b) {
  std::swap(a.mModel, b.mModel);
  std::swap(a.mPickMesh, b.mPickMesh);
  std::swap(a.mSelection, b.mSelection);
  std::swap(a.mNumber, b.mNumber);
}

void CLevel_44MG4::AnimateSwap(float dt) {
  if (!ValidChoice(mFirst) || !ValidChoice(mSecond)) return;
  SRingDisk& a = mDisks[mFirst - 1];
  SRingDisk& b = mDisks[mSecond - 1];
  const float d = SwapAngle(mFirst, mSecond);
  // The instant path used by Scramble: it leaves mState and the sound flag as they are.
  if (dt < 0.0f) {
    TurnObjects(a, d);
    TurnObjects(b, -d);
    ExchangeRecords(a, b);
    mProgress = 0.0f;
    return;
  }
  const float step = d * dt;
  // dt is a share of the whole turn, so steps adding up to 1 complete it. mProgress carries the
  // sign of d, hence the absolute values.
  if (std::fabs(mProgress + step) < std::fabs(d)) {
    TurnObjects(a, step);
    TurnObjects(b, -step);
    mProgress += step;
    return;
  }
  // The last step turns only what is left, so both disks land exactly on their places: with a dt
  // of 0.4 the shares are 0.4, 0.4 and 0.2.
  const float rest = d - mProgress;
  TurnObjects(a, rest);
  TurnObjects(b, -rest);
  mProgress = 0.0f;
  mState = kSettling;
  ExchangeRecords(a, b);
  mSwapSoundArmed = 1;
}

// Later pairs move disks that earlier pairs have already moved, so the order of the table matters.
// Place 1 ends up with disk 5, and only disks 4 and 16 end at home.
void CLevel_44MG4::Scramble() {
  for (const auto& pair : kScramble) {
    mFirst = pair[0];
    mSecond = pair[1];
    AnimateSwap(-1.0f);
  }
  mFirst = mSecond = 0;
}

bool CLevel_44MG4::CheckWin() {
  for (int i = 0; i < static_cast<int>(mDisks.size()); ++i) {
    if (mDisks[i].mNumber != i + 1) return false;
  }
  mSolved = 1;
  return true;
}

namespace {

void Raise(CLevel_44MG4::SRingDisk& disk, float dt) {
  // The lift can pass kLiftTop for one frame; the next call sets it back to the top.
  disk.mLift = disk.mLift < CLevel_44MG4::kLiftTop ? disk.mLift + CLevel_44MG4::kLiftSpeed * dt : CLevel_44MG4::kLiftTop;
}

// True once the disk has come down: it is then let go.
bool Lower(CLevel_44MG4::SRingDisk& disk, float dt) {
  disk.mLift = disk.mLift > 0.0f ? disk.mLift - CLevel_44MG4::kSinkSpeed * dt : 0.0f;
  if (disk.mLift > 0.0f) return false;
  disk.mLift = 0.0f;
  disk.mSelected = 0;
  return true;
}

}  // namespace

void CLevel_44MG4::AnimateLift(float dt) {
  if (mState > 0) {
    if (ValidChoice(mFirst)) Raise(mDisks[mFirst - 1], dt);
    if (ValidChoice(mSecond)) {
      Raise(mDisks[mSecond - 1], dt);
      // Waiting for the second disk is enough, as the first began to rise with it or earlier.
      if (mDisks[mSecond - 1].mLift >= kLiftTop && mState == kRising) mState = kTurning;
    }
  } else if (mState == kSettling) {
    if (ValidChoice(mFirst) && Lower(mDisks[mFirst - 1], dt)) {
      mFirst = 0;
      // A single disk put back has no partner, so the move ends here; with a pair the second disk
      // ends it below.
      if (!mSecond) mState = kIdle;
    }
    if (ValidChoice(mSecond) && Lower(mDisks[mSecond - 1], dt)) {
      mState = kIdle;
      mSecond = 0;
      CheckWin();
    }
  }
}

void CLevel_44MG4::UpdateAutoSolve(float dt) {
  // A swap that is rising, turning or settling is finished first; a new pair is chosen only from
  // kIdle or kOneChosen.
  if (mState >= 0 && mState != kRising && mState != kTurning) {
    int misplaced = -1;
    for (int j = 0; j < static_cast<int>(mDisks.size()); ++j) {
      if (mDisks[j].mNumber != j + 1) {
        misplaced = j;
        break;
      }
    }
    if (misplaced < 0) {
      mAutoSolve = 0;
      mSolved = 1;
    } else {
      // A disk chosen by the player is let go first: the skip chooses its own pair.
      for (SRingDisk& disk : mDisks) disk.mSelected = 0, disk.mLift = 0.0f;
      // The disk on the first wrong place goes to the place of its number, so each swap brings at
      // least one disk home and the search comes to an end. From the scrambled start, places 1 and
      // 5 swap first: disk 5 is home and place 1 now holds disk 11. Twelve swaps solve that
      // arrangement.
      mFirst = misplaced + 1;
      mSecond = mDisks[misplaced].mNumber;
      mDisks[mFirst - 1].mSelected = 1;
      mDisks[mSecond - 1].mSelected = 1;
      mState = kRising;
    }
  }
  AnimateLift(3.0f * dt);
  if (mState == kTurning) {
    if (mSwapSoundArmed) {
      concrete::PlaySceneSound(*this, L"44_Dva_diska_menyayutsya");
      mSwapSoundArmed = 0;
    }
    AnimateSwap(3.0f * dt);
  }
}

void CLevel_44MG4::UpdateClicks(qvrgame::CMouseCursor* cursor) {
  if (!concrete::LeftButton(*this, 1) || (mState != kIdle && mState != kOneChosen)) return;
  const qvrmath::Vec3<float> point = cursor->GetPosition3D(1);
  for (int i = 0; i < static_cast<int>(mDisks.size()); ++i) {
    SRingDisk& disk = mDisks[i];
    if (!concrete::PickHit(disk.mPickMesh, point)) continue;
    if (disk.mSelected) {
      mState = kSettling;  // the chosen disk settles again
    } else {
      disk.mSelected = 1;
      (mFirst ? mSecond : mFirst) = i + 1;
      // Relies on the order of EState: the first choice leads from kIdle to kOneChosen, the second
      // to kRising.
      ++mState;
      concrete::PlaySceneSound(*this, L"44_Klikaem_po_disku");
    }
    return;
  }
}

void CLevel_44MG4::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  if (!cursor) return;
  if (mAutoSolve) {
    UpdateAutoSolve(dt);
    return;
  }
  if (mSolved) {
    if (!mReported) {
      mReported = 1;
      concrete::RecordFinishedMiniGame(kGameId);
      concrete::PlaySceneSound(*this, L"44_Mini-igra_proidena");
      RunAction(L"a_Back_44MG4_complete", 0, 0, -1);
    }
    return;
  }
  if (!mActive) return;
  if (mState == kTurning) {
    if (mSwapSoundArmed) {
      concrete::PlaySceneSound(*this, L"44_Dva_diska_menyayutsya");
      mSwapSoundArmed = 0;
    }
    AnimateSwap(dt);
  }
  // A win found here or in AnimateLift only sets mSolved; the next call reports it.
  if (mState == kIdle) CheckWin();
  AnimateLift(dt);
  UpdateClicks(cursor);
  CBaseLevel::UpdateGame(dt, cursor);
}

void CLevel_44MG4::RenderElement(int index) {
  const auto& table = Objects();
  if (index < 0 || index >= static_cast<int>(table.size()) || !text::EqualsNoCase(table[index].mNameModel, kAnchor)) {
    CBaseLevel::RenderElement(index);
    return;
  }
  if (mBack) mBack->Render();
  if (!mActive && !mSolved && !mAutoSolve) return;
  for (const SRingDisk& disk : mDisks) {
    if (disk.mModel) disk.mModel->Render();
  }
  // A second pass, so that the selection rings are drawn after all the disks.
  for (const SRingDisk& disk : mDisks) {
    if (!disk.mSelected || !disk.mSelection) continue;
    disk.mSelection->RenderShadow(disk.mLift, disk.mLift, 0.6f);
    disk.mSelection->Render();
  }
}

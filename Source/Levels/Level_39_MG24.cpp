/*
 * Runs a puzzle in which each button turns a square of four cubes by one place until the kinds
 * stand in order. mPlaceCube, the cube on each place, is the state that the rules read; the models
 * only follow it. In play, a press fills mSlots and mTurning, UpdateTurn animates the move and
 * then commits it through TurnAtOnce, and a solved grid goes on to the flash and the finish. A
 * skip shrinks the cubes, puts them in order and grows them again before the same flash. The turn
 * and the flash share mProgress, so it is reset between them.
 */
#include "Levels/Level_39_MG24.h"

#include <algorithm>

#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "Levels/ConcreteScene.h"
#include "Text/WideText.h"

namespace {

constexpr wchar_t kGameId[] = L"B39_MG24";
constexpr wchar_t kAnchor[] = L"S_Kusok_01";
// The start arrangement: these buttons' turns, each backwards; pressing 0, 1, 4, 7, 3, 8, 5
// undoes it.
constexpr int kScramble[] = {5, 8, 3, 7, 4, 1, 0};

}  // namespace

// Rows are six places long, so the place below is 6 further on. Button 7 has its top left at 8 and
// gives 8, 9, 15, 14. The + 1 passes over place 5, the end of its row, which can start no square.
std::array<int, 4> CLevel_39_MG24::TurnPlaces(int b) {
  // Buttons 0..4 join rows 0 and 1, buttons 5..9 rows 1 and 2.
  const int topLeft = b < 5 ? b : b + 1;
  // First, second, fourth, third of the square: top left, top right, bottom right, bottom left.
  return {topLeft, topLeft + 1, topLeft + 7, topLeft + 6};
}

CLevel_39_MG24::CLevel_39_MG24(qvrgame::CGameCore* core) : CBaseLevel(core) {}

// The cubes and buttons point into the scene's table and own nothing.
CLevel_39_MG24::~CLevel_39_MG24() = default;

// Compares kinds, not cubes: place 8 accepts any cube of kind 2. Cubes of the same kind are
// interchangeable, so the solution need not return each one to its first place.
bool CLevel_39_MG24::IsSolved() const {
  for (int p = 0; p < kPlaces; ++p) {
    if (mCubes[mPlaceCube[p]].mKind != p % 3) return false;
  }
  return true;
}

void CLevel_39_MG24::PlaceCube(int cube, const qvrmath::Vec3<float>& at) {
  if (mCubes[cube].mModel) mCubes[cube].mModel->SetPosition3D(at);
}

void CLevel_39_MG24::SetAllScales(float s) {
  for (SCube& cube : mCubes) {
    if (cube.mModel) cube.mModel->SetScale(s, s, s);
  }
}

// Forwards, button 0 gives place 0 the cube of 1, place 1 that of 7, place 7 that of 6 and place 6
// that of 0. Backwards is the exact inverse, which is why a scrambled grid can be solved by
// presses.
void CLevel_39_MG24::TurnAtOnce(int b, bool backwards) {
  const std::array<int, 4> places = TurnPlaces(b);
  uint8_t cubes[4];
  // Copied first, because the loop below overwrites places that it still has to read.
  for (int k = 0; k < 4; ++k) cubes[k] = mPlaceCube[places[k]];
  for (int k = 0; k < 4; ++k) {
    // Forwards the place of slot k takes the cube of slot k+1; backwards that of slot k-1.
    const int from = backwards ? (k + 3) % 4 : (k + 1) % 4;
    mPlaceCube[places[k]] = cubes[from];
    PlaceCube(cubes[from], mHome[places[k]]);
  }
}

void CLevel_39_MG24::Scramble() {
  for (int b : kScramble) TurnAtOnce(b, true);
}

void CLevel_39_MG24::StartScene() {
  mMode = kWaiting;
  mTurning = kNone;
  mProgress = mGlowAlpha = 0.0f;
  mSkipPending = 0;
  mSkipPhase = 0;
  mSkipProgress = mSkipSpeed = 0.0f;
  for (STurnSlot& slot : mSlots) slot = STurnSlot{};
  for (int p = 0; p < kPlaces; ++p) {
    mPlaceCube[p] = static_cast<uint8_t>(p);
    SCube& cube = mCubes[p];
    cube = SCube{};
    cube.mKind = static_cast<uint8_t>(p % 3);
    cube.mModel = GetStaticObject(concrete::NumberedName(L"S_Kubik_", p + 1));
    if (cube.mModel) {
      // The home positions must be read before Scramble, which places the cubes by them.
      mHome[p] = cube.mModel->GetPosition3D();
      cube.mModel->SetScale(1.0f, 1.0f, 1.0f);
    }
  }
  mFlash = GetStaticObject(L"A_Zasvet");
  SetObjectVisible(L"A_Zasvet", 0);
  for (int k = 0; k < kButtons; ++k) {
    SCubeButton& button = mButtonRecords[k];
    button = SCubeButton{};
    // The button pictures are numbered against the pick meshes: record 0 takes pictures number 10
    // and mesh number 1.
    const std::wstring glow = concrete::NumberedName(L"S_SelKnopka_", 10 - k);
    const std::wstring normal = concrete::NumberedName(L"S_Knopka_", 10 - k);
    const std::wstring pressed = concrete::NumberedName(L"S_PushKnopka_", 10 - k);
    button.mGlow = GetStaticObject(glow);
    button.mNormal = GetStaticObject(normal);
    button.mPressed = GetStaticObject(pressed);
    button.mPickMesh = GetTriangleObject(concrete::NumberedName(L"T_Knopka_", k + 1));
    // Drawn by the scene at the anchor, in the look of the moment.
    for (const std::wstring* name : {&glow, &normal, &pressed}) SetObjectVisible(*name, 0);
  }
  if (concrete::ProgressFlag(L"B39_MG24_not_complite") == 3) {
    // Solved on an earlier visit: shown in order, without buttons.
    mMode = kDone;
  } else {
    Scramble();
    if (concrete::ProgressFlag(L"B39_MG24_in_work") == 1) mMode = kPlay;
  }
  SetObjectCustomRender(kAnchor, 1);
}

int CLevel_39_MG24::OnAction(const std::wstring& name, int mode) {
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) {
    StartScene();
  } else if (text::EqualsNoCase(name, L"a_skip")) {
    // The finish is recorded at once, before the skip animation has run.
    concrete::RecordFinishedMiniGame(kGameId);
    // Once the flash runs the grid is solved: a skip then changes nothing.
    if (mMode == kWaiting || mMode == kPlay) {
      if (mTurning == kNone) {
        mMode = kSkipping;
      } else {
        // A turn in progress is finished first, since the skip rewrites the places that the turn
        // is working on; UpdateTurn picks the request up.
        mSkipPending = 1;
      }
    }
  } else if (text::EqualsNoCase(name, L"B39_MG24_start")) {
    if (mMode == kWaiting) mMode = kPlay;
  }
  return 1;
}

void CLevel_39_MG24::UpdateClicks(qvrgame::CMouseCursor* cursor) {
  // No button reacts during a turn, so the turn's slots cannot be overwritten halfway.
  if (!cursor || mTurning != kNone) return;
  const qvrmath::Vec3<float> point = cursor->GetPosition3D(1);
  for (int b = 0; b < kButtons; ++b) {
    SCubeButton& button = mButtonRecords[b];
    if (button.mLook == 2) continue;
    button.mLook = 0;
    if (!concrete::PickHit(button.mPickMesh, point)) continue;
    button.mLook = 1;
    cursor->SetCursor(L"cur_click", 0);
    if (!concrete::LeftButton(*this, 1)) continue;
    concrete::PlaySceneSound(*this, L"39_Nazhimaem_na_knopku");
    const std::array<int, 4> places = TurnPlaces(b);
    for (int k = 0; k < 4; ++k) {
      mSlots[k].mPlace = static_cast<uint8_t>(places[k]);
      const SCube& cube = mCubes[mPlaceCube[places[k]]];
      // A cube without a model has no position to read, so the home of its place stands in.
      mSlots[k].mStart = cube.mModel ? cube.mModel->GetPosition3D() : mHome[places[k]];
    }
    mTurning = static_cast<uint8_t>(b);
    mProgress = 0.0f;
    button.mLook = 2;
    return;
  }
}

void CLevel_39_MG24::UpdateButtonGlow(float dt) {
  const float a = kGlowFade * dt;
  for (SCubeButton& button : mButtonRecords) {
    // Only a highlighted button (look 1) glows up; an idle or pressed one fades out, within 0..1.
    button.mGlowAlpha = button.mLook == 1 ? std::min(1.0f, button.mGlowAlpha + a) : std::max(0.0f, button.mGlowAlpha - a);
  }
}

void CLevel_39_MG24::UpdateTurn(float dt) {
  if (mTurning == kNone) return;
  mProgress += kTurnSpeed * dt;
  if (mProgress <= 1.0f) {
    // Each cube travels towards the place before it in turn order; slot 0's to slot 3's.
    for (int k = 0; k < 4; ++k) {
      // Slot 0 heads for slot 3, top left to bottom left, the same direction as a forward
      // TurnAtOnce. The places still hold their old cubes here, so each slot keeps finding its own
      // cube.
      const int to = (k + 3) % 4;
      PlaceCube(mPlaceCube[mSlots[k].mPlace], concrete::Between(mSlots[k].mStart, mSlots[to].mStart, mProgress));
    }
    return;
  }
  mButtonRecords[mTurning].mLook = 0;
  mProgress = 0.0f;
  // Commits the turn and sets the cubes exactly on their home positions, whatever the last frame's
  // progress was. It needs mTurning, which is therefore cleared afterwards.
  TurnAtOnce(mTurning, false);
  mTurning = kNone;
  for (STurnSlot& slot : mSlots) slot = STurnSlot{};
  // A turn that solved the grid goes to the flash (the win test), even with a skip waiting.
  if (mSkipPending && !IsSolved()) mMode = kSkipping;
  mSkipPending = 0;
}

void CLevel_39_MG24::UpdateSkip(float dt) {
  // Phase 0 resets the motion and goes straight on into phase 1 within the same call.
  if (mSkipPhase == 0) {
    mSkipProgress = mSkipSpeed = 0.0f;
    mSkipPhase = 1;
  }
  if (mSkipPhase == 1) {
    // Progress uses the speed from before this frame's increase, so the first call leaves the
    // cubes at full size and the shrinking gathers pace from rest.
    mSkipProgress += mSkipSpeed * dt;
    mSkipSpeed += kSkipAcceleration * dt;
    if (mSkipProgress < 1.0f) {
      SetAllScales(1.0f - mSkipProgress);
      return;
    }
    SetAllScales(0.0f);
    mSkipProgress = 0.0f;
    mSkipPhase = 2;
  } else if (mSkipPhase == 2) {
    // The cubes are rearranged at scale 0, so the jump does not show. With cube p on place p, the
    // kinds are p % 3 and the grid is solved.
    for (int p = 0; p < kPlaces; ++p) {
      mPlaceCube[p] = static_cast<uint8_t>(p);
      PlaceCube(p, mHome[p]);
    }
    mSkipPhase = 3;
    mSkipProgress = 0.0f;
  } else if (mSkipPhase == 3) {
    mSkipProgress += mSkipSpeed * dt;
    // Growth begins at the speed reached while shrinking and slows down, but not below
    // kSkipLeastSpeed.
    mSkipSpeed = std::max(kSkipLeastSpeed, mSkipSpeed - kSkipAcceleration * dt);
    if (mSkipProgress < 1.0f) {
      SetAllScales(mSkipProgress);
      return;
    }
    SetAllScales(1.0f);
    mSkipProgress = 0.0f;
    mSkipPhase = 0;
    mSkipSpeed *= 0.5f;
    if (IsSolved()) {
      mMode = kFlash;
      mProgress = 0.0f;
    }
  }
}

void CLevel_39_MG24::FinishFade(float dt) {
  mProgress += kFlashSpeed * dt;
  // Rises to 1 and falls again: progress 0.5 and 1.5 both give 0.5, and 2 gives 0.
  mGlowAlpha = mProgress <= 1.0f ? mProgress : std::max(0.0f, 2.0f - mProgress);
  if (mProgress < 2.0f) return;
  mGlowAlpha = 0.0f;
  // The mode is changed before the action runs, so the finish is reported once and a skip arriving
  // from then on leaves the grid alone.
  mMode = kDone;
  concrete::RecordFinishedMiniGame(kGameId);
  RunAction(L"B39_MG24_completed", 0, 0, -1);
}

void CLevel_39_MG24::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  if (mMode == kPlay) {
    UpdateClicks(cursor);
    UpdateButtonGlow(dt);
    UpdateTurn(dt);
    // The mode is tested again because UpdateTurn may just have switched to the skip. Testing only
    // between turns means that a finished turn is judged, never a half-way one.
    if (mMode == kPlay && mTurning == kNone && IsSolved()) {
      mMode = kFlash;
      mProgress = 0.0f;
    }
  } else if (mMode == kSkipping) {
    UpdateSkip(dt);
  } else if (mMode == kFlash) {
    FinishFade(dt);
  }
  CBaseLevel::UpdateGame(dt, cursor);
}

void CLevel_39_MG24::RenderElement(int index) {
  const auto& table = Objects();
  const bool anchor = index >= 0 && index < static_cast<int>(table.size()) && text::EqualsNoCase(table[index].mNameModel, kAnchor);
  // Once done, the flash and the buttons are no longer drawn. In the other modes they come before
  // the anchor's own drawing, which the base call at the end still does.
  if (anchor && mMode != kDone) {
    // The flash shows only while it glows.
    if (mMode != kWaiting && mFlash && mGlowAlpha > 0.0f) {
      mFlash->SetAlpha(mGlowAlpha);
      mFlash->Render();
    }
    for (const SCubeButton& button : mButtonRecords) {
      if (button.mLook == 2) {
        if (button.mPressed) button.mPressed->Render();
        continue;
      }
      // The normal picture stays under the glow while that fades, and is dropped once the glow is
      // fully opaque.
      if (button.mNormal && button.mGlowAlpha < 1.0f) button.mNormal->Render();
      if (button.mGlow) {
        button.mGlow->SetAlpha(button.mGlowAlpha);
        button.mGlow->Render();
      }
    }
  }
  CBaseLevel::RenderElement(index);
}

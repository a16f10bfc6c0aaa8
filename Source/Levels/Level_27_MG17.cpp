/*
 * Runs a puzzle in which ten shuffled bones are swapped in pairs until each lies on its own place.
 * StartScene records the home places, scrambles the bones and points gBoneFixedFlag at this
 * scene's mBoneFixed. While the game is active, UpdateGame steps the animation of each bone
 * through UpdatePiece, counts the locked ones and then takes at most one click. A bone that
 * settles at home locks itself and raises the shared flag, which UpdateGame turns into a sound. A
 * skip uses the same animation phases, so it ends through the same completion.
 */
#include "Levels/Level_27_MG17.h"

#include <cmath>

#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "Levels/ConcreteScene.h"
#include "Text/WideText.h"

namespace {

constexpr wchar_t kGameId[] = L"B27_MG17";
constexpr wchar_t kAnchor[] = L"S_Kusok_01";
// Bone i starts on the place of bone kScramble[i]; none starts at home.
constexpr int kScramble[CLevel_27_MG17::kBones] = {5, 2, 9, 6, 0, 4, 3, 8, 7, 1};

}  // namespace

// Keeps the three bound objects and returns the rest to its defaults. Home is read from where the
// model stands now, so the model has to be on its scene place, not a scrambled one, when this
// runs.
void CLevel_27_MG17::SBone::Reset() {
  qvrgame::CStaticObject3D* model = mModel;
  qvrgame::CStaticObject3D* sel = mSelModel;
  qvrgame::CTriangleObject3D* pick = mPick;
  *this = SBone{};
  mModel = model, mSelModel = sel, mPick = pick;
  if (gBoneFixedFlag) *gBoneFixedFlag = 0;
  if (mModel) mHomePosition = mModel->GetPosition3D();
}

// Also shows the click cursor on a bone that is merely hovered, which is why the button is tested
// last. A bone chosen first keeps mFirstChoice until it has settled, so a second click on it does
// nothing.
bool CLevel_27_MG17::SBone::IsClicked(CBaseBack& scene, qvrgame::CMouseCursor* cursor) const {
  if (mFirstChoice || !mPick || !cursor || IsBusy() || IsLocked()) return false;
  if (!concrete::PickHit(mPick, cursor->GetPosition3D(1))) return false;
  cursor->SetCursor(2, 0);
  return concrete::LeftButton(scene, 4);
}

// Starts only the glow. With no partner and no return set, the bone leaves the selecting phase
// with no other phase set and waits, lit, for the second choice.
void CLevel_27_MG17::SBone::Select() {
  mFadeT = 0.0f;
  mSelecting = 1;
  mFirstChoice = 1;
}

// Called on the second bone. Only this one holds the partner and fades in; when its fade ends,
// UpdatePiece lifts both, so the first waits for it. Both end points are taken before either bone
// moves.
void CLevel_27_MG17::SBone::StartSwap(SBone& first) {
  mPartner = &first;
  mStart = Position();
  mEnd = first.Position();
  first.mStart = first.Position();
  first.mEnd = mStart;
  mMoveT = first.mMoveT = 0.0f;
  mSelecting = 1;
  mFadeT = mGlow = mFade = 0.0f;
}

void CLevel_27_MG17::SBone::StartReturnHome() {
  mEnd = mHomePosition;
  mStart = Position();
  mSelecting = 1;
  mReturning = 1;
  mMoveT = 0.0f;
  // Drops a swap that is still fading in; otherwise the end of this fade would set off the lift of
  // the other bone as well.
  mPartner = nullptr;
  mFadeT = mGlow = mFade = 0.0f;
}

qvrmath::Vec3<float> CLevel_27_MG17::SBone::Position() const { return mModel ? mModel->GetPosition3D() : qvrmath::Vec3<float>{}; }

void CLevel_27_MG17::SBone::SetPosition(const qvrmath::Vec3<float>& p) {
  if (mModel) mModel->SetPosition3D(p);
  if (mPick) mPick->SetPosition3D(p);
}

void CLevel_27_MG17::SBone::SetScale(float s) {
  mScale = s;
  if (mModel) mModel->SetScale(s, 1.0f, s);
}

void CLevel_27_MG17::SBone::Render() {
  if (!mModel) return;
  if (IsLocked()) {
    mModel->Render();
    mModel->RenderShadow(0.0f, 0.0f, mLockShade);
    return;
  }
  if (mGlow != 0.0f) mModel->RenderShadow(-10.0f * mGlow, -10.0f * mGlow, 0.5f);
  mModel->Render();
  if (mSelModel && mGlow > 0.0f) {
    // The highlight is a separate model, so it has to be brought to the bone's present place and
    // scale before each draw.
    mSelModel->SetPosition3D(Position());
    mSelModel->SetScale(mScale, 1.0f, mScale);
    mSelModel->SetAlpha(mGlow);
    mSelModel->Render();
  }
}

CLevel_27_MG17::CLevel_27_MG17(qvrgame::CGameCore* core) : CBaseLevel(core) {
  for (SBone& bone : mBones) bone.Reset();
}

CLevel_27_MG17::~CLevel_27_MG17() {
  // Cleared only if it still points here: another scene may have bound its own flag since, and a
  // flag left behind would point into a destroyed object.
  if (gBoneFixedFlag == &mBoneFixed) gBoneFixedFlag = nullptr;
}

int CLevel_27_MG17::LockedCount() const {
  int n = 0;
  for (const SBone& bone : mBones) n += bone.IsLocked();
  return n;
}

void CLevel_27_MG17::Scramble() {
  // Reads home places, not current ones, so the order of the moves does not matter, but every bone
  // must have been reset before. Bone 0 goes to the place of bone 5, bone 5 to that of bone 4 and
  // bone 4 to that of bone 0. The whole shuffle can be undone in six swaps.
  for (int i = 0; i < kBones; ++i) mBones[i].SetPosition(mBones[kScramble[i]].mHomePosition);
}

void CLevel_27_MG17::StartScene() {
  mBoneFixed = 0;
  for (int i = 0; i < kBones; ++i) {
    SBone& bone = mBones[i];
    // Looked up so that a missing name is logged; a pick mesh the table lacks leaves the
    // bone without one rather than with one of an earlier load.
    bone.mSelModel = GetStaticObject(concrete::NumberedName(L"S_SelKost_", i + 1));
    bone.mModel = GetStaticObject(concrete::NumberedName(L"S_Kost_", i + 1));
    bone.mPick = GetTriangleObject(concrete::NumberedName(L"T_Kost_", i + 1));
    // The places are where the scene file puts the bones, also on a start that follows
    // an earlier one without the scene being reset in between (the bones lie scrambled).
    if (bone.mModel) bone.mModel->LoadTransformForMesh();
    if (bone.mPick) bone.mPick->LoadTransformForMesh();
    bone.Reset();
    bone.SetScale(1.0f);
  }
  gBoneFixedFlag = &mBoneFixed;
  Scramble();
  mFirst = -1;
  mActive = 0;
  if (concrete::ProgressFlag(L"B27MG17IsActiveNow") == 1) {
    mActive = 1;
    SetObjectCustomRender(kAnchor, 1);
  }
  // Tested last so that a completed game stays inactive even if the other flag is still 1.
  if (concrete::ProgressFlag(L"B27MG17Completed") == 1) mActive = 0;
}

int CLevel_27_MG17::OnAction(const std::wstring& name, int mode) {
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) {
    StartScene();
  } else if (text::EqualsNoCase(name, L"a_stop_render_ex_b27mg")) {
    SetObjectCustomRender(kAnchor, 0);
  } else if (text::EqualsNoCase(name, L"a_start_render_ex_b27mg17")) {
    SetObjectCustomRender(kAnchor, 1);
    mActive = 1;
  } else if (text::EqualsNoCase(name, L"a_skip")) {
    concrete::RecordFinishedMiniGame(kGameId);
    // The bones fly home during play: a game skipped before it started is started, so the
    // skip comes to its end (every bone locked, the completion run).
    for (SBone& bone : mBones) {
      if (!bone.IsLocked()) bone.StartReturnHome();
    }
    if (LockedCount() < kBones && !mActive) {
      mActive = 1;
      SetObjectCustomRender(kAnchor, 1);
    }
  }
  return 1;
}

// Advances one phase per frame; time left over at the end of a phase is not carried into the next.
// With the default times a swap takes 0.5 s to light up, 0.2 to rise, 0.75 to fly, 0.2 to sink and
// 0.5 to fade, about 2.15 s.
void CLevel_27_MG17::UpdatePiece(SBone& bone, float dt) {
  if (bone.IsLocked()) {
    if (bone.mLockShade < 0.3f) bone.mLockShade += 2.0f * dt;
    return;
  }
  if (bone.mSelecting) {
    bone.mFadeT += dt / bone.mFadeTime;
    if (bone.mFadeT < 1.0f) {
      bone.mGlow = bone.mFadeT * bone.mMaxGlow;
      bone.mFade = bone.mFadeT;
      return;
    }
    bone.mSelecting = 0;
    if (bone.mPartner) {
      bone.mPartner->mLifting = 1;
      bone.mPartner->mScaleT = 0.0f;
      bone.mPartner = nullptr;
      bone.mLifting = 1;
      bone.mScaleT = 0.0f;
    }
    if (bone.mReturning) {
      bone.mLifting = 1;
      bone.mScaleT = 0.0f;
      bone.mStart = bone.Position();
      bone.mEnd = bone.mHomePosition;
    }
    bone.mGlow = bone.mMaxGlow;
    bone.mFade = 1.0f;
    bone.mFadeT = 0.0f;
  } else if (bone.mLifting) {
    bone.mScaleT += 5.0f * dt;
    if (bone.mScaleT < 1.0f) {
      bone.SetScale(1.0f + 0.05f * bone.mScaleT);
      return;
    }
    bone.SetScale(1.05f);
    bone.mLifting = 0;
    bone.mMoving = 1;
    bone.mScaleT = 0.0f;
  } else if (bone.mMoving) {
    bone.mMoveT += dt / bone.mMoveTime;
    if (bone.mMoveT < 1.0f) {
      const float t = bone.mMoveT;
      const qvrmath::Vec3<float> d{bone.mEnd.x - bone.mStart.x, bone.mEnd.y - bone.mStart.y, bone.mEnd.z - bone.mStart.z};
      const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
      const float side = std::sqrt(d.x * d.x + d.z * d.z);
      // A unit vector at right angles to the flight in the XZ plane. A flight with no X or Z part
      // gets no arc, which also avoids a division by zero.
      const float sx = side > 0.0f ? -d.z / side : 0.0f, sz = side > 0.0f ? d.x / side : 0.0f;
      // Zero at both ends and largest halfway, at 0.075 of the length: 15 units for a flight of
      // 200. The two bones of a swap fly in opposite directions, so they bulge to opposite sides
      // and pass each other.
      const float bulge = t * (1.0f - t) * 0.3f * length;
      bone.SetPosition({bone.mStart.x + t * d.x + bulge * sx, bone.mStart.y + t * d.y, bone.mStart.z + t * d.z + bulge * sz});
      return;
    }
    // Sets the end point itself rather than the last point of the arc, because the home test below
    // compares coordinates for exact equality.
    bone.SetPosition(bone.mEnd);
    bone.mMoving = 0;
    bone.mLowering = 1;
    bone.mScaleT = bone.mMoveT = 0.0f;
  } else if (bone.mLowering) {
    bone.mScaleT += 5.0f * dt;
    if (bone.mScaleT < 1.0f) {
      bone.SetScale(1.05f - 0.05f * bone.mScaleT);
      return;
    }
    bone.SetScale(1.0f);
    bone.mLowering = 0;
    bone.mDeselecting = 1;
    bone.mScaleT = 0.0f;
  } else if (bone.mDeselecting) {
    bone.mFadeT += dt / bone.mFadeTime;
    if (bone.mFadeT < 1.0f) {
      bone.mGlow = 1.0f - bone.mFadeT * bone.mMaxGlow;
      bone.mFade = 1.0f - bone.mFadeT;
      return;
    }
    bone.mGlow = bone.mFade = 0.0f;
    bone.mDeselecting = bone.mFirstChoice = 0;
    bone.mFadeT = 0.0f;
    const qvrmath::Vec3<float> p = bone.Position();
    if (bone.mModel && p.x == bone.mHomePosition.x && p.y == bone.mHomePosition.y && p.z == bone.mHomePosition.z) {
      bone.mMovable = 0;
      if (gBoneFixedFlag) *gBoneFixedFlag = 1;
    }
  }
}

void CLevel_27_MG17::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  // Without a cursor the animations stand still too, not just the clicks.
  if (mActive && cursor) {
    int locked = 0;
    for (SBone& bone : mBones) {
      UpdatePiece(bone, dt);
      locked += bone.IsLocked();
    }
    // Two bones that lock in the same frame raise the one flag, so the sound plays once.
    if (mBoneFixed) {
      concrete::PlaySceneSound(*this, L"27_Fiksatciya");
      mBoneFixed = 0;
    }
    if (locked == kBones) {
      mActive = 0;
      concrete::RecordFinishedMiniGame(kGameId);
      RunAction(L"a_Back_27_MG17_complete", 0, 0, -1);
    } else {
      for (int i = 0; i < kBones; ++i) {
        if (!mBones[i].IsClicked(*this, cursor)) continue;
        if (mFirst < 0) {
          mBones[i].Select();
          concrete::PlaySceneSound(*this, L"27_Vydelyaem_pervuyu_kost");
          mFirst = i;
        } else {
          mBones[i].StartSwap(mBones[mFirst]);
          concrete::PlaySceneSound(*this, L"27_Vydelyaem_vtoruyu_kost");
          // Cleared at once, so another pair can be chosen while this one is still in flight.
          mFirst = -1;
        }
        // One click serves one bone; without this, an overlapping bone later in the list could
        // take the same click as the second choice.
        break;
      }
    }
  }
  CBaseLevel::UpdateGame(dt, cursor);
}

void CLevel_27_MG17::RenderElement(int index) {
  const auto& table = Objects();
  if (index < 0 || index >= static_cast<int>(table.size()) || !text::EqualsNoCase(table[index].mNameModel, kAnchor)) {
    CBaseLevel::RenderElement(index);
    return;
  }
  // A first choice that waits is in no phase, but its mFade is 1, so it is drawn in the second
  // pass, over the anchor and the resting bones.
  auto resting = [](const SBone& b) { return !b.mMoving && !b.mLifting && !b.mLowering && !b.mSelecting && b.mFade == 0.0f; };
  for (SBone& bone : mBones) {
    if (resting(bone)) bone.Render();
  }
  CBaseLevel::RenderElement(index);
  for (SBone& bone : mBones) {
    if (!resting(bone)) bone.Render();
  }
}

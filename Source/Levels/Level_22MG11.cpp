/*
 * Runs a puzzle of rings that are turned by dragging or by the skip's spin; both ways end in the
 * same lock and the same win report. StartScene has to bind the models first, because it stores
 * the directions the lock test compares against. The win report clears both running flags, so
 * neither update path reports a second time. Until then one scene entry draws the whole group.
 */
#include "Levels/Level_22MG11.h"

#include <algorithm>
#include <cmath>

#include "AppSetting.h"
#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "Levels/ConcreteScene.h"
#include "Text/WideText.h"

namespace {

constexpr wchar_t kGameId[] = L"B22_MG11";
constexpr wchar_t kAnchor[] = L"A_B22MG11Krug_01";
// How far each ring is turned from its orientation at the start, in radians.
constexpr float kScramble[CLevel_22MG11::kRings] = {2.0f, 2.5f, 1.5f, 1.9f, 0.8f};

float Length(const qvrmath::Vec3<float>& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
qvrmath::Vec3<float> Sub(const qvrmath::Vec3<float>& a, const qvrmath::Vec3<float>& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}

void SetYaw(qvrgame::CStaticObject3D* model, float yaw) {
  if (model) model->SetDirection3D(CLevel_22MG11::YawDirection(yaw));
}
void Turn(qvrgame::CStaticObject3D* model, float angle) {
  if (model) SetYaw(model, CLevel_22MG11::Yaw(model->GetDirection3D()) + angle);
}

}  // namespace

CLevel_22MG11::CLevel_22MG11(qvrgame::CGameCore* core) : CBaseLevel(core) {}

// The base releases the scene; the rings point into its table and own nothing.
CLevel_22MG11::~CLevel_22MG11() = default;

// The inverse of YawDirection: a yaw of pi/2 gives the direction (-1, 0, 0), and atan2(1, 0) gives
// pi/2 back. Height is ignored.
float CLevel_22MG11::Yaw(const qvrmath::Vec3<float>& d) { return std::atan2(-d.x, d.z); }
qvrmath::Vec3<float> CLevel_22MG11::YawDirection(float yaw) { return {-std::sin(yaw), 0.0f, std::cos(yaw)}; }

// A straight distance between two directions, not an angle: for unit vectors an error of 0.1 rad
// gives 2 * sin(0.05), about 0.1. A ring without a model counts as aligned, so the skip can still
// lock it and finish.
float CLevel_22MG11::Misalignment(int k) const {
  const SRing& ring = mRings[k];
  return ring.mModel ? Length(Sub(ring.mModel->GetDirection3D(), ring.mSolution)) : 0.0f;
}

void CLevel_22MG11::StartScene() {
  SetObjectCustomRender(kAnchor, 1);
  mActive = mReplaying = mDragging = 0;
  mSelected = -1;
  mDragRadius = 0.0f;
  for (int k = 0; k < kRings; ++k) {
    SRing& ring = mRings[k];
    ring = SRing{};
    const std::wstring name = concrete::NumberedName(L"A_B22MG11Krug_", k + 1);
    ring.mModel = GetStaticObject(name);
    ring.mPickMesh = GetTriangleObject(concrete::NumberedName(L"TM_B22MG11_", k + 1));
    if (!ring.mModel) continue;
    if (mBound[k].mModel != ring.mModel) mBound[k] = {ring.mModel, ring.mModel->GetDirection3D()};
    ring.mSolution = mBound[k].mDirection;
    // Sets the yaw itself and adds nothing to the old one, so a restart gives the same start
    // however the ring was left.
    SetYaw(ring.mModel, kScramble[k]);
  }
  ShowOwnEntries(0);
  mBlockTaking = 0;
  mSkipActionTimer = 0.0f;
  mLockedCount = 0;
}

int CLevel_22MG11::OnAction(const std::wstring& name, int mode) {
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) {
    StartScene();
  } else if (text::EqualsNoCase(name, L"a_start_minigame_b22mg11")) {
    for (SRing& ring : mRings) ring.mMovable = 1;
    mLockedCount = 0;
    SetObjectCustomRender(kAnchor, 1);
    mSkipElapsed = 0.0f;
    mActive = 1;
  } else if (text::EqualsNoCase(name, L"a_skip")) {
    // The rings spin until each locks; the completion action follows the last.
    concrete::RecordFinishedMiniGame(kGameId);
    // mActive stays as it is, so UpdatePlay may run beside the replay: mBlockTaking stops new
    // grabs, while a drag already begun can still end.
    mReplaying = 1;
    mSkipActionTimer = 0.0f;
    mBlockTaking = 1;
    mSkipElapsed = 0.0f;
  }
  return 1;
}

// Ring 1's entry is the anchor, where the scene draws every ring and "S_Ten" while it plays;
// their own entries stay hidden meanwhile.
void CLevel_22MG11::ShowOwnEntries(int show) {
  for (int k = 1; k < kRings; ++k) SetObjectVisible(concrete::NumberedName(L"A_B22MG11Krug_", k + 1), show);
  SetObjectVisible(L"S_Ten", show);
}

// Ring 3, index 2, waits for ring 2 or ring 4 to lock. The skip does not ask this, so its rings
// lock in whatever order they come round.
bool CLevel_22MG11::MayLock(int k) const {
  if (k == 0 || k == kRings - 1) return true;
  return !mRings[k - 1].mMovable || !mRings[k + 1].mMovable;
}

// Callers check mMovable first: a second call for the same ring would raise mLockedCount again and
// bring the win too early. Setting the stored direction removes the error the reach allowed.
void CLevel_22MG11::Lock(SRing& ring, int glow) {
  concrete::PlaySceneSound(*this, L"22_Disk_zafiksirovalsya");
  if (ring.mModel) ring.mModel->SetDirection3D(ring.mSolution);
  ++mLockedCount;
  ring.mMovable = 0;
  if (glow) ring.mGlowRising = 1;
}

void CLevel_22MG11::ReportWin() {
  concrete::RecordFinishedMiniGame(kGameId);
  RunAction(L"a_Back_22MG11_complete", 0, 0, -1);
  // The anchor draws only ring 1 from now on: the other entries draw themselves again.
  SetObjectCustomRender(kAnchor, 0);
  ShowOwnEntries(1);
  mActive = 0;
  mReplaying = 0;
}

void CLevel_22MG11::LetGo() {
  concrete::PlaySceneSound(*this, L"22_Otpuskaem_lyuboi_iz_diskov");
  mDragging = 0;
  if (mSelected < 0) return;
  SRing& ring = mRings[mSelected];
  // mMovable is asked again because the skip can lock the ring while it is still held.
  if (ring.mMovable && MayLock(mSelected) && Misalignment(mSelected) < kLockReach) Lock(ring, 1);
}

void CLevel_22MG11::UpdatePlay(float dt, qvrgame::CMouseCursor* cursor) {
  for (SRing& ring : mRings) {
    if (ring.mGlowRising) {
      ring.mGlow += 3.0f * dt;
      if (ring.mGlow >= 1.0f) ring.mGlow = 1.0f, ring.mGlowRising = 0;
    } else if (ring.mGlow > 0.0f) {
      ring.mGlow = std::max(0.0f, ring.mGlow - 3.0f * dt);
    }
  }
  const qvrmath::Vec3<float> centre = Centre();
  const qvrmath::Vec3<float> p = cursor->GetPosition3D(1);
  const bool moved = Length(Sub(p, mGrabPoint)) >= 2.0f;
  const bool far = Length(Sub(p, centre)) >= 10.0f;
  if (!mDragging) {
    for (int k = 0; k < kRings && !mBlockTaking; ++k) {
      SRing& ring = mRings[k];
      if (!ring.mMovable || !concrete::PickHit(ring.mPickMesh, p)) continue;
      // The first movable ring hit ends the search, grabbed or not. The 10-unit limit keeps the
      // drag radius from starting so small that a short pointer move means a large turn.
      if (!concrete::LeftButton(*this, 1) || !far) break;
      concrete::PlaySceneSound(*this, L"22_Berem_lyuboi_iz_diskov");
      mGrabPoint = p;
      mDragging = 1;
      mSelected = k;
      mDragRadius = Length(Sub(p, centre));
      break;
    }
  } else if (concrete::LeftButton(*this, 4)) {
    LetGo();
  } else if (!moved) {
    cursor->SetPosition3D(mGrabPoint);
  } else {
    const qvrmath::Vec3<float> d = Sub(p, centre);
    const float len = Length(d);
    const qvrmath::Vec3<float> pinned{RoundFloat(centre.x + d.x / len * mDragRadius), RoundFloat(centre.y + d.y / len * mDragRadius),
                                      RoundFloat(centre.z + d.z / len * mDragRadius)};
    cursor->SetPosition3D(pinned);
    const qvrmath::Vec3<float> a = Sub(mGrabPoint, centre), b = Sub(pinned, centre);
    const float la = Length(a), lb = Length(b);
    float angle = la > 0.0f && lb > 0.0f
                      ? std::acos(std::clamp((a.x * b.x + a.y * b.y + a.z * b.z) / (la * lb), -1.0f, 1.0f))
                      : 0.0f;
    // Clockwise by the quarter of the plane the grab point lies in: a negative turn.
    bool clockwise = false;
    if (a.x >= 0 && a.z >= 0) clockwise = b.x >= a.x && b.z <= a.z;
    else if (a.x <= 0 && a.z >= 0) clockwise = b.x >= a.x && b.z >= a.z;
    else if (a.x <= 0 && a.z <= 0) clockwise = b.x <= a.x && b.z >= a.z;
    else clockwise = b.x <= a.x && b.z <= a.z;
    // The sign follows YawDirection. With the grab point at (0, 0, 50) from the centre and the
    // pointer now at (10, 0, 49), the angle is about 0.2; a yaw of -0.2 points to about (0.2, 0,
    // 0.98), the same way the pointer went.
    if (clockwise) angle = -angle;
    if (mSelected >= 0) Turn(mRings[mSelected].mModel, angle);
    mGrabPoint = pinned;
  }
  if (mLockedCount == kRings) ReportWin();
}

void CLevel_22MG11::UpdateReplay(float dt) {
  mSkipActionTimer += dt;
  if (mSkipActionTimer >= 0.5f) {
    mSkipActionTimer -= 0.5f;
    RunAction(L"a_pause_for_half_second_b4mg", 0, 0, -1);
  }
  mSkipElapsed += dt;
  for (int k = 0; k < kRings; ++k) {
    SRing& ring = mRings[k];
    if (!ring.mMovable) continue;
    // The step is per frame and grows with the elapsed time. At 60 frames a second the steps add
    // up to a full turn after about 6.5 s, when one step is about 0.03 rad, still well inside the
    // lock window of about 0.05 to either side.
    Turn(ring.mModel, mSkipElapsed / 200.0f * (k % 2 ? -1.0f : 1.0f));
    if (mSkipElapsed >= 0.5f && Misalignment(k) < kSkipLockReach) Lock(ring, 0);
  }
  if (mLockedCount == kRings) ReportWin();
}

void CLevel_22MG11::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  if (mActive && cursor) UpdatePlay(dt, cursor);
  if (mReplaying) UpdateReplay(dt);
  CBaseLevel::UpdateGame(dt, cursor);
}

void CLevel_22MG11::RenderElement(int index) {
  if (!concrete::IsEntry(*this, index, kAnchor)) {
    CBaseLevel::RenderElement(index);
    return;
  }
  for (SRing& ring : mRings) {
    if (!ring.mModel) continue;
    ring.mModel->Render();
    if (ring.mGlow > 0.0f) ring.mModel->RenderAsOverlay(ring.mGlow);
  }
  if (qvrgame::CStaticObject3D* shadow = GetStaticObject(L"S_Ten")) shadow->Render();
}

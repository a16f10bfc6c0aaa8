// Camera zoom: the scene matrix scaled and moved onto a point, with the panel's frame
// model around the zoomed view, panning while zoomed, and the way back. Items listed as
// camera items stay invisible while zoomed and fade in during the zoom-out.
#include <algorithm>
#include <cmath>

#include "qvrlog/Log.h"
#include "qvrgame/GUIForm.h"
#include "qvrgame/ParticleSystem.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "Levels/BaseBack.h"
#include "Text/WideText.h"

namespace {

// The zoom centre's reach at scale 1 (the scene's half width, its lower and upper reach).
constexpr float kReachX = 512.0f;
constexpr float kReachLow = 284.0f;
constexpr float kReachHigh = 384.0f;
// The reach left at a scale above 1 is k times the view's: k = 1 - 1 / scale.
constexpr float kViewLow = 270.0f;

// The target comes first: e = 0 gives from and e = 1 gives to, so Lerp(2, 1, 0.25) is 1.25.
// Swapping the arguments would run a zoom backwards.
float Lerp(float to, float from, float e) { return to * e + from * (1.0f - e); }

qvrmath::Vec3<float> Lerp(const qvrmath::Vec3<float>& to, const qvrmath::Vec3<float>& from, float e) {
  return {Lerp(to.x, from.x, e), Lerp(to.y, from.y, e), Lerp(to.z, from.z, e)};
}

qvrmath::Vec3<float> ClampCentre(const qvrmath::Vec3<float>& p) {
  return {std::clamp(p.x, -kReachX, kReachX), 0.0f, std::clamp(p.z, -kReachLow, kReachHigh)};
}

}  // namespace

// States run 0 (not zoomed), 1 (moving in), 2 (held) and 3 (moving out). A zoom starts only from
// 0; on false nothing has changed, and StartSceneEvent ends the wait instead of leaving it in
// front.
bool CBaseBack::StartZoom(const qvrmath::Vec3<float>& point, float zoom, float frame, float speed, int showFrame) {
  if (mZoomState != 0) return false;
  // A zoom that can never reach its end would hold the wait queue for ever.
  if (!(speed > 0.0f) || !(zoom >= 0.0f) || !std::isfinite(speed) || !std::isfinite(zoom)) {
    LOG_WARNING(L"StartZoom: scene %s refuses zoom scale %g at speed %g", SceneName().c_str(),
                static_cast<double>(zoom), static_cast<double>(speed));
    return false;
  }
  // ApplyZoomView writes only six elements of the matrix, so the rest must hold identity values
  // before the first step.
  mMatrix = qvrmath::Mat4Identity<float>();
  mZoomTarget = zoom == 0.0f ? 2.0f : zoom;
  mFrameTarget = frame == 0.0f ? 2.0f : frame;
  mZoomState = 1;
  mZoomScaleFrom = 1.0f, mZoomScaleTo = mZoomTarget, mZoomScale = 1.0f;
  mFrameScaleFrom = 2.0f, mFrameScaleTo = mFrameTarget, mFrameScale = 2.0f;
  mZoomCentreFrom = {};
  mZoomCentreTo = ClampCentre(point);
  mZoomCentre = {};
  mFrameOffset = {0.0f, 245.0f, 0.0f};
  mShowZoomFrame = showFrame;
  mZoomSpeed = speed;
  mZoomProgress = 0.0f;
  // A zero step puts the view at its starting position at once. Without wait 2 in front, as after
  // a portal click, it returns early and the forced updates do the moving.
  UpdateZoom(0.0f, 0);
  SetCameraItemsAlpha(0.0f);
  return true;
}

bool CBaseBack::StartZoomToObject(const std::wstring& name, float zoom, float frame, float speed, int showFrame) {
  if (mZoomState != 0) return false;
  qvrmath::Vec3<float> point;
  int i = GetObjectIndex(name);
  if (i >= 0) {
    const SBackObject& e = mObjects[i];
    if (auto* g = Geometry(e.mRenderObject)) point = g->GetPosition3D();
    else if (e.mPickMesh) point = e.mPickMesh->GetPosition3D();
  } else {
    i = GetTriangleIndex(name);
    if (i < 0) return false;
    const SBackObject& e = mObjects[i];
    if (e.mPickMesh) point = e.mPickMesh->GetPosition3D();
    else if (auto* g = Geometry(e.mRenderObject)) point = g->GetPosition3D();
  }
  if (!StartZoom(point, zoom, frame, speed, showFrame)) return false;
  SetCameraItemsAlpha(0.0f);
  return true;
}

bool CBaseBack::StartZoomOut() {
  if (mZoomState != 2) return false;
  mZoomState = 3;
  mZoomScaleFrom = mZoomTarget, mZoomScaleTo = 1.0f, mZoomScale = mZoomTarget;
  mFrameScaleFrom = mFrameTarget, mFrameScaleTo = 2.0f, mFrameScale = mFrameTarget;
  // Starts from where the view is now, panned or clamped, so the way back has no jump.
  mZoomCentreFrom = mZoomCentre;
  mZoomCentreTo = {};
  mZoomProgress = 0.0f;
  UpdateZoom(0.0f, 0);
  return true;
}

// Normally moves only while the zoom wait is in front, so other waits hold it still. With forced
// set to 1 it runs regardless, as in UpdateWhileFadingOut.
void CBaseBack::UpdateZoom(float dt, int forced) {
  if (forced != 1 && GetSceneEventCode() != 2) return;
  float d = dt;
  // Smaller zooms run faster: a target of 1.5 multiplies the step by 4/3. At speed 1 and target 2
  // the way in takes 0.5 s and the way out 1 s, since they end at progress 0.5 and 1.
  if (mZoomTarget > 0.0f && mZoomTarget < 2.0f) d *= 2.0f / mZoomTarget;
  mZoomProgress += mZoomSpeed * d;
  auto frameLook = [this](float alpha) {
    if (!mZoomFrame) return;
    mZoomFrame->SetAlpha(alpha);
    mZoomFrame->SetScale(mFrameScale, 1.0f, mFrameScale);
  };
  if (mZoomState == 1) {
    bool ended = false;
    if (mZoomProgress >= 0.5f) {
      mFrameScale = mFrameScaleTo;
      frameLook(1.0f);
      mZoomScale = mZoomScaleTo;
      mZoomCentre = mZoomCentreTo;
      // Must be set before the pop below: the next wait may be an "end" record, and StartZoomOut
      // accepts only state 2.
      mZoomState = 2;
      ended = true;
    } else {
      const float e = 2.0f * mZoomProgress;
      mZoomScale = Lerp(mZoomScaleTo, mZoomScaleFrom, e);
      mFrameScale = Lerp(mFrameScaleTo, mFrameScaleFrom, e);
      mZoomCentre = Lerp(mZoomCentreTo, mZoomCentreFrom, e);
      frameLook(e);
    }
    // Applied before the pop: it also clamps mZoomCentre, which a StartZoomOut begun by the pop
    // takes as its starting centre.
    ApplyZoomView(true, true);
    // Only this zoom's own wait ends here (a forced update may run behind another one).
    if (ended && GetSceneEventCode() == 2) PopSceneEvent(0);
  } else if (mZoomState == 3) {
    bool ended = false;
    if (mZoomProgress >= 1.0f) {
      mFrameScale = mFrameScaleTo;
      frameLook(0.0f);
      // Full alpha has to be set while the list still exists; ClearCameraItems empties it.
      SetCameraItemsAlpha(1.0f);
      ClearCameraItems();
      mZoomScale = mZoomScaleTo;
      mZoomCentre = mZoomCentreTo;
      mZoomState = 0;
      ended = true;
    } else {
      const float e = mZoomProgress;
      // The items are fully back halfway through: progress 0.25 gives alpha 0.5, and 0.5 or more
      // gives 1.
      SetCameraItemsAlpha(std::min(2.0f * e, 1.0f));
      mZoomScale = Lerp(mZoomScaleTo, mZoomScaleFrom, e);
      mFrameScale = Lerp(mFrameScaleTo, mFrameScaleFrom, e);
      mZoomCentre = Lerp(mZoomCentreTo, mZoomCentreFrom, e);
      frameLook(1.0f - e);
    }
    ApplyZoomView(false, true);
    if (ended && GetSceneEventCode() == 2) PopSceneEvent(0);
  }
}

// Fits mZoomCentre to what the current scale allows, then builds the matrix that brings that
// centre to the origin. moveFrame sends the part of the centre that was cut off into the frame's
// offset.
void CBaseBack::ApplyZoomView(bool moveFrame, bool regionLift) {
  const float scale = mZoomScale;
  mMatrix.m[0] = mMatrix.m[10] = scale;
  mMatrix.m[5] = 1.0f;
  // At scale 2 k is 0.5, so x stays within 256 either way; at scale 1 k is 0 and the centre is
  // forced to the origin.
  const float k = scale != 0.0f ? 1.0f - 1.0f / scale : 0.0f;
  // Written as plain comparisons: below scale 1 the bounds cross.
  float& x = mZoomCentre.x;
  float& z = mZoomCentre.z;
  if (x < -kReachX * k) {
    if (moveFrame) mFrameOffset.x = (x + kReachX * k) * scale;
    x = -kReachX * k;
  } else if (x > kReachX * k) {
    // The view stops at the scene's edge and the frame covers the rest: x = 400 at scale 2 is cut
    // to 256 and the frame shifts by (400 - 256) * 2 = 288.
    if (moveFrame) mFrameOffset.x = (x - kReachX * k) * scale;
    x = kReachX * k;
  }
  if (z > kReachHigh * k) {
    if (moveFrame) mFrameOffset.z = (z - kReachHigh * k) * scale;
    z = kReachHigh * k;
  } else if (z < -kViewLow * k) {
    if (moveFrame) mFrameOffset.z = (z + kViewLow * k) * scale;
    z = -kViewLow * k;
  }
  if (moveFrame && mZoomFrame) mZoomFrame->SetPosition3D(mFrameOffset);
  mMatrix.m[12] = -x * scale;
  mMatrix.m[13] = 0.0f;
  mMatrix.m[14] = -z * scale + (regionLift && mParentBack ? 50.0f : 0.0f);
  ApplyZoomMatrix();
}

void CBaseBack::PanZoom(const qvrmath::Vec3<float>& point) {
  if (mZoomState != 2) return;
  mZoomCentre = ClampCentre(point);
  ApplyZoomView(true, false);
}

void CBaseBack::RenderZoomFrame() {
  if (mZoomState != 0 && mZoomFrame && mShowZoomFrame) mZoomFrame->Render();
}

void CBaseBack::ApplyZoomMatrix() {
  for (SBackObject& e : mObjects) {
    if (!e.mZoomFollow) continue;
    if (!e.mFormMark) {
      if (auto* g = Geometry(e.mRenderObject)) g->SetWorldMatrix3D(mMatrix);
    }
    if (e.mPickMesh) e.mPickMesh->SetWorldMatrix3D(mMatrix);
  }
  if (mGlintParticles) mGlintParticles->SetWorldMatrix3D(mMatrix);
  if (mForm) mForm->SetWorldMatrix3D(mMatrix);
}

// The record goes in first: with an empty queue PushSceneEvent starts the wait at once, and a zoom
// wait without a record ends immediately.
void CBaseBack::QueueZoom(const SBackZoomRecord& record) {
  mZoomRecords.push_back(record);
  PushSceneEvent(2, 0);
}

// Drops queued zooms without running their actions. ClearWaitQueue also counts a move, so a
// PopSceneEvent whose handler led here does not remove another wait.
void CBaseBack::ResetZoomAtOnce() {
  mZoomTarget = mFrameTarget = 1.0f;
  mZoomState = 0;
  mZoomScale = 1.0f;
  mZoomCentre = {};
  mZoomRecords.clear();
  mMatrix = qvrmath::Mat4Identity<float>();
  ApplyZoomMatrix();
  ClearWaitQueue();
}

// Camera items.

void CBaseBack::SetCameraItemAlpha(const SBackCameraItem& item, float alpha, bool livePieces) {
  auto set = [&](int entry) {
    if (ValidIndex(entry) && mObjects[entry].mRenderObject) mObjects[entry].mRenderObject->SetAlpha(alpha);
  };
  if (item.mKind == L"simple") {
    if (const SBackSimpleItem* s = FindSimpleItem(item.mCategory, item.mName)) set(s->mIndex);
  } else if (item.mKind == L"complex") {
    const SBackComplexItem* c = FindComplexItem(item.mCategory, item.mName);
    if (!c) return;
    auto piece = [&](const SBackKusok& p) {
      if (ValidIndex(p.mIndex) && mObjects[p.mIndex].mVisible) set(p.mIndex);
    };
    if (livePieces) {
      for (int k : c->mLivePieces) {
        if (k >= 0 && k < static_cast<int>(c->mPieces.size())) piece(c->mPieces[k]);
      }
    } else {
      for (const SBackKusok& p : c->mPieces) piece(p);
    }
  } else if (item.mKind == L"object") {
    set(GetObjectIndex(item.mName));
  }
}

// Listing an item also hides it at once. A repeat returns before that, so the list holds an item
// only once.
void CBaseBack::AddCameraItem(const std::wstring& kind, const std::wstring& category, const std::wstring& name) {
  for (const SBackCameraItem& c : mCameraItems) {
    if (c.mKind == kind && c.mCategory == category && c.mName == name) return;
  }
  mCameraItems.push_back({kind, category, name});
  SetCameraItemAlpha(mCameraItems.back(), 0.0f, true);
}

void CBaseBack::SetCameraItemsAlpha(float alpha) {
  for (const SBackCameraItem& c : mCameraItems) SetCameraItemAlpha(c, alpha, false);
}

void CBaseBack::AddCameraObjects(const std::wstring& prefix, int first, int last) {
  std::vector<int> found;
  CollectNumberedObjects(prefix, first, last, found);
  for (int i : found) {
    if (ValidIndex(i)) AddCameraItem(L"object", L"", mObjects[i].mNameModel);
  }
}

void CBaseBack::ClearCameraItems() {
  // Taken out first: the episode's hook may list items again.
  const std::vector<SBackCameraItem> items = std::move(mCameraItems);
  // A moved-from vector is valid but its contents are unspecified, so it is emptied explicitly.
  mCameraItems.clear();
  if (!mEpisod) return;
  for (const SBackCameraItem& c : items) {
    if (c.mKind != L"complex") continue;
    const SBackComplexItem* item = FindComplexItem(c.mCategory, c.mName);
    // An item whose pieces are all gone has no first live piece to ask about.
    if (!item || item->mLivePieces.empty()) continue;
    const int k = item->mLivePieces.front();
    if (k < 0 || k >= static_cast<int>(item->mPieces.size())) continue;
    const int entry = item->mPieces[k].mIndex;
    if (ValidIndex(entry) && mObjects[entry].mState == 1) mEpisod->OnCameraItemOpen(c.mName);
  }
}

// Zero means default for the numbers: zoom 2, frame 2, speed 1. "start" and "end" wait their turn
// in the queue with par3 as the action to run afterwards; "end2" acts at once and does not run
// par3. Other words do nothing.
void CBaseBack::RunCameraMove(const SActionCommand& c) {
  SBackZoomRecord r;
  r.mAction = c.par3;
  if (text::EqualsNoCase(c.par1, L"start")) {
    r.mKind = L"start";
    r.mObject = c.par2;
    r.mZoomScale = c.par_f1 == 0.0f ? 2.0f : c.par_f1;
    r.mFrameScale = c.par_f2 == 0.0f ? 2.0f : c.par_f2;
    r.mSpeed = c.par_f3 == 0.0f ? 1.0f : c.par_f3;
    r.mFrameHidden = c.par_i1;
    QueueZoom(r);
  } else if (text::EqualsNoCase(c.par1, L"end")) {
    r.mKind = L"end";
    QueueZoom(r);
  } else if (text::EqualsNoCase(c.par1, L"end2")) {
    ResetZoomAtOnce();
  }
}

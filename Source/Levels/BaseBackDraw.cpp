// Picking, per-frame update and drawing of the object table, with the whole-table
// operations around them. Entries without a render object or pick mesh are normal
// (pick-only entries, failed loads, animation objects after UnLoad) and are skipped.
#include "AppSetting.h"
#include "qvrcore/InputSystem.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/Camera.h"
#include "qvrgame/GUIForm.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/MouseCursor.h"
#include "qvrgame/ParticleSystem.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "Levels/BaseBack.h"
#include "Objects/MaxAnim.h"
#include "Profiles/UserInfo.h"

namespace {

// Objects the Expert difficulty does not draw (glints and hint frames).
bool HiddenInExpert(const std::wstring& name) {
  static const wchar_t* const kNames[] = {
      L"hog_effect", L"S_ForHog", L"S_Zasvet", L"S_ZasvetHog", L"S_ForRazgrebalka1",
      L"S_ForRazgrebalka2", L"razgrebalka_effect", L"S_HogZasvet", L"hog_ramka", L"A_hogZasvet"};
  for (const wchar_t* n : kNames) {
    if (name == n) return true;
  }
  return false;
}

constexpr int kExpert = 2;

}  // namespace

qvrmath::Vec3<float> CBaseBack::CursorScenePoint(qvrgame::CMouseCursor* cursor) const {
  qvrmath::Vec3<float> point;
  if (cursor) cursor->GetPosition2D(point, 1);
  qvrcore::CRenderSystem* render = mGameCore ? mGameCore->GetRender() : gRenderSystem;
  const float w = render ? render->Get2DWidth() : 1280.0f;
  const float h = render ? render->Get2DHeight() : 960.0f;
  qvrgame::CCamera fallback;
  return (gCamera ? gCamera : &fallback)->OrthoScreenToWorld(w, h, point, 1);
}

long CBaseBack::UpdateMousePick(float dt, qvrgame::CMouseCursor* cursor, int noPick) {
  const qvrmath::Vec3<float> point = CursorScenePoint(cursor);

  float bestDepth = -10000.0f;
  int best = -1;
  bool bestAlways = false;
  mWrongItemShown = 0;
  qvrcore::CInputSystem* input = mGameCore ? mGameCore->GetInput() : gInputSystem;
  const int button = input && input->IsButton(0, 1) ? 1 : 0;
  const bool picking = mInputBlocks == 0 && noPick == 0;

  // By index: a handler may change the table (hide, move, replace objects), so no
  // reference into it is held across a call.
  for (size_t i = 0; i < mObjects.size(); ++i) {
    {
      SBackObject& e = mObjects[i];
      if (e.mVisible && e.mRenderObject && e.mUpdate) {
        if (e.mSpinSpeed != 0.0f) {
          if (auto* g = Geometry(e.mRenderObject)) g->RotateAxisY(dt * e.mSpinSpeed);
        }
        if (!e.mFormMark) e.mRenderObject->Update(dt, cursor);
      }
    }
    if (!picking || i >= mObjects.size()) continue;
    const SBackObject& e = mObjects[i];
    if (!e.mUpdate || !e.mPickMesh || !e.mPickable || e.mState != 1) continue;
    float depth = 0.0f;
    if (!e.mPickMesh->PickOrthoPointY(point, depth)) continue;
    const bool always = e.mAlwaysPick != 0;
    if (depth > bestDepth) {
      bestDepth = depth;
      const int previous = best;
      const bool previousAlways = bestAlways;
      best = static_cast<int>(i);
      bestAlways = always;
      if (previous >= 0 && previousAlways) OnEntryMouse(previous, button, cursor);
    } else if (always) {
      OnEntryMouse(static_cast<int>(i), button, cursor);
    }
  }
  if (picking) {
    OnEntryMouse(best, button, cursor);
    if (gScenePanel && !mWaitQueue.empty() && mWaitQueue.front() == 8 && best != -1 &&
        best == mHintTarget)
      gScenePanel->UpdateCursor(dt, cursor);
  }
  if (mWrongItemShown) ShowGameTextTip(L"");
  return mForm ? mForm->Update(dt, cursor) : 0;
}

void CBaseBack::UpdateObjects(float dt) {
  for (size_t i = 0; i < mObjects.size(); ++i) {
    SBackObject& e = mObjects[i];
    if (!e.mVisible || !e.mRenderObject || !e.mUpdate) continue;
    if (e.mSpinSpeed != 0.0f) {
      if (auto* g = Geometry(e.mRenderObject)) g->RotateAxisY(dt * e.mSpinSpeed);
    }
    e.mRenderObject->Update(dt, nullptr);
  }
}

void CBaseBack::ApplyWorldMatrix() {
  for (SBackObject& e : mObjects) {
    if (!e.mFormMark) {
      if (auto* g = Geometry(e.mRenderObject)) g->SetWorldMatrix3D(mMatrix);
    }
    if (e.mPickMesh) e.mPickMesh->SetWorldMatrix3D(mMatrix);
  }
  if (mGlintParticles) mGlintParticles->SetWorldMatrix3D(mMatrix);
  if (mForm) mForm->SetWorldMatrix3D(mMatrix);
}

long CBaseBack::SetSceneAlpha(float alpha) {
  for (SBackObject& e : mObjects) {
    if (e.mRenderObject) e.mRenderObject->SetAlpha(alpha);
  }
  if (mGlintParticles) mGlintParticles->SetAlpha(alpha);
  return SetHighlightsAlpha(alpha);
}

void CBaseBack::SetAllRender2D(int flag) {
  for (SBackObject& e : mObjects) {
    if (!e.mRender2D) continue;
    if (auto* g = Geometry(e.mRenderObject)) g->SetRender2D(flag);
  }
}

void CBaseBack::RenderObjects(int pass) {
  qvrcore::CRenderSystem* render = mGameCore ? mGameCore->GetRender() : gRenderSystem;
  for (size_t i = 0; i < mObjects.size(); ++i) {
    if (!mObjects[i].mVisible || !mObjects[i].mRenderObject) continue;
    const bool z = mObjects[i].mZTest != 0 && render;
    if (z) render->SetZEnable(1);
    RenderObject(static_cast<int>(i), pass);
    if (z) render->SetZEnable(0);
  }
}

void CBaseBack::RenderObject(int index, int pass) {
  if (!ValidIndex(index)) return;
  SBackObject& e = mObjects[index];
  if (!e.mRenderObject) return;
  if (gCurrentUser.mDifficulty == kExpert && HiddenInExpert(e.mNameModel)) return;
  const bool top = e.mRenderType == 2 || e.mRenderType == 3;
  if ((pass == 0) == top) return;
  if (e.mCustomRender) {
    RenderElement(index);
    return;
  }
  qvrcore::CRenderSystem* render = mGameCore ? mGameCore->GetRender() : gRenderSystem;
  if (e.mTruncateStatic) {
    if (render) render->SetZEnable(1);
    e.mTruncateStatic->RenderTruncateTexture();
    e.mRenderObject->Render();
    if (render) render->SetZEnable(0);
  } else if (e.mTruncateAnim) {
    if (render) render->SetZEnable(1);
    e.mTruncateAnim->RenderTruncateTexture();
    e.mRenderObject->Render();
    if (render) render->SetZEnable(0);
  } else {
    e.mRenderObject->Render();
  }
}

void CBaseBack::RenderElement(int index) {
  if (!ValidIndex(index) || !mObjects[index].mRenderObject) return;
  SBackObject& e = mObjects[index];
  if (e.mRenderType == 1 || e.mRenderType == 3)
    RenderHighlight(e.mRenderObject);
  else
    e.mRenderObject->Render();
}

void CBaseBack::ResetObjects() {
  const qvrmath::Mat4<float> identity = qvrmath::Mat4Identity<float>();
  for (SBackObject& e : mObjects) {
    e.mVisible = 1;
    e.mPickable = 1;
    e.mState = 0;
    e.mZTest = 0;
    e.mCustomRender = 0;
    e.mUpdate = 1;
    e.mAlwaysPick = 0;
    // The render-2D word says the entry has a 2D render object; without one it stays 0.
    e.mRender2D = e.mRenderObject ? 1 : 0;
    if (e.mRenderObject) {
      e.mRenderObject->LoadTransformForMesh();
      auto* g = Geometry(e.mRenderObject);
      if (g && !e.mFormMark) g->SetWorldMatrix3D(identity);
      e.mRenderObject->Stop(0);
      e.mRenderObject->SetAlpha(1.0f);
      if (g) g->SetRender2D(1);
    }
    if (e.mPickMesh) {
      e.mPickMesh->LoadTransformForMesh();
      e.mPickMesh->SetWorldMatrix3D(identity);
    }
  }
  if (mForm) mForm->SetWorldMatrix3D(identity);
}

void CBaseBack::PauseObjects() {
  for (SBackObject& e : mObjects) {
    if (e.mPause && e.mRenderObject) e.mRenderObject->Pause();
  }
}

void CBaseBack::UnPauseObjects() {
  for (SBackObject& e : mObjects) {
    if (e.mPause && e.mRenderObject) e.mRenderObject->UnPause();
  }
}

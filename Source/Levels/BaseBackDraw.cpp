// Picking, per-frame update and drawing of the object table, with the whole-table
// operations around them. Entries without a render object or pick mesh are normal
// (pick-only entries, failed loads, animation objects after UnLoad) and are skipped.
#include <cstdint>

#include "AppSetting.h"
#include "qvrcore/DrawRevision.h"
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

// Whether the per-frame update or picking does anything with the entry: a visible entry
// that spins or is more than a plain model (whose Update does nothing, so it is left out:
// a scene has thousands of them), or an open pickable one.
bool NeedsFrameVisit(const SBackObject& e) {
  const bool updates =
      e.mVisible && e.mRenderObject && e.mUpdate && (e.mSpinSpeed != 0.0f || !e.mRenderObject->IsPlainModel());
  return updates || (e.mUpdate && e.mPickMesh && e.mPickable && e.mState == 1);
}

}  // namespace

// Visits the entries in table order as a walk of the whole table would, leaving out those
// NeedsFrameVisit turns away. Which those are is kept from the last whole walk during which
// no row changed; once a row changes (a visit may change the table), the rest is walked.
template <typename Visit>
void CBaseBack::VisitFrameEntries(Visit&& visit) {
  // By index and against the clock it was taken at: a visit may walk the scene again.
  const uint64_t at = mFrameEntriesAt;
  const SBackObject* table = mFrameEntriesIn;
  auto listed = [&] { return at == CSceneRowClock::Now() && table == mObjects.data(); };
  size_t from = 0;
  if (listed()) {
    for (size_t k = 0; k < mFrameEntries.size() && listed(); ++k) {
      const size_t i = mFrameEntries[k];
      visit(i);
      from = i + 1;
    }
    if (listed()) return;
  }
  // The list is taken again by a whole walk, not by one a visit started within it.
  const uint64_t start = CSceneRowClock::Now();
  const bool record = from == 0 && !mFrameEntriesTaking;
  if (record) mFrameEntries.clear(), mFrameEntriesTaking = true;
  for (size_t i = from; i < mObjects.size(); ++i) {
    if (!NeedsFrameVisit(mObjects[i])) continue;
    if (record) mFrameEntries.push_back(static_cast<uint32_t>(i));
    visit(i);
  }
  if (!record) return;
  mFrameEntriesTaking = false;
  mFrameEntriesAt = CSceneRowClock::Now() == start ? start : 0;
  mFrameEntriesIn = mObjects.data();
}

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
  MakeSceneObjects();  // a scene picked before its first entry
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
  VisitFrameEntries([&](size_t i) {
    {
      SBackObject& e = mObjects[i];
      if (e.mVisible && e.mRenderObject && e.mUpdate) {
        if (e.mSpinSpeed != 0.0f) {
          if (auto* g = Geometry(e.mRenderObject)) g->RotateAxisY(dt * e.mSpinSpeed);
        }
        if (!e.mFormMark && !e.mRenderObject->IsPlainModel()) e.mRenderObject->Update(dt, cursor);
      }
    }
    if (!picking || i >= mObjects.size()) return;
    const SBackObject& e = mObjects[i];
    if (!e.mUpdate || !e.mPickMesh || !e.mPickable || e.mState != 1) return;
    float depth = 0.0f;
    if (!e.mPickMesh->PickOrthoPointY(point, depth)) return;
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
  });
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
  VisitFrameEntries([&](size_t i) {
    SBackObject& e = mObjects[i];
    if (!e.mVisible || !e.mRenderObject || !e.mUpdate) return;
    if (e.mSpinSpeed != 0.0f) {
      if (auto* g = Geometry(e.mRenderObject)) g->RotateAxisY(dt * e.mSpinSpeed);
    }
    if (!e.mRenderObject->IsPlainModel()) e.mRenderObject->Update(dt, nullptr);
  });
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

// A run of consecutive entries that draw as plain models (or not at all) in one pass,
// with what each entry was when its draws were recorded: replaying them is right while
// every entry is as it was and the render state is the same.
struct CBaseBack::SDrawRuns {
  // The row as it was (what of it decides how the entry draws) and the object's revision.
  struct SEntry {
    uintptr_t object, truncateStatic, truncateAnim;
    int visible, zTest, customRender, renderType;
    uint64_t revision;  // the object's draw revision
    bool drawn;         // drawn in the run's pass: only then does its revision matter
    // Whether the row still reads the same: one test of all its words.
    bool SameRow(const SBackObject& e) const {
      const uintptr_t pointers = (reinterpret_cast<uintptr_t>(e.mRenderObject.get()) ^ object) |
                                 (reinterpret_cast<uintptr_t>(e.mTruncateStatic.get()) ^ truncateStatic) |
                                 (reinterpret_cast<uintptr_t>(e.mTruncateAnim.get()) ^ truncateAnim);
      const int words = (e.mVisible ^ visible) | (e.mZTest ^ zTest) | (e.mCustomRender ^ customRender) |
                        (e.mRenderType ^ renderType);
      return (pointers | static_cast<uintptr_t>(static_cast<unsigned>(words))) == 0;
    }
  };
  struct SRun {
    size_t first = 0, last = 0;  // entries [first, last)
    int difficulty = 0;
    uint64_t checkedAt = 0;  // the revision clock when its objects were last found unchanged
    uint64_t rowsAt = 0;     // the row clock when its rows were last found unchanged,
    const SBackObject* rowsIn = nullptr;  // in this table (a table exchanged whole moves no clock)
    std::vector<SEntry> entries;
    qvrcore::SDrawReplay draws;
  };
  std::vector<SRun> runs[2];
};

void CBaseBack::SDrawRunsDelete::operator()(SDrawRuns* runs) const { delete runs; }

void CBaseBack::SetDrawReplay(bool on) {
  mDrawReplay = on;
  if (!on) mDrawRuns.reset();
}

namespace {

// Drawn in every frame: anything but a plain model (effects, animations, truncated or
// depth-tested entries, custom drawing) that is on screen.
bool DrawsLive(const SBackObject& e) {
  if (!e.mVisible || !e.mRenderObject) return false;
  return e.mZTest || e.mCustomRender || e.mTruncateStatic || e.mTruncateAnim || !e.mRenderObject->IsPlainModel();
}

CBaseBack::SDrawRuns::SEntry RunEntry(const SBackObject& e, int pass) {
  const bool top = e.mRenderType == 2 || e.mRenderType == 3;
  const bool drawn = e.mVisible && e.mRenderObject && (pass == 0) != top;
  return {reinterpret_cast<uintptr_t>(e.mRenderObject.get()),
          reinterpret_cast<uintptr_t>(e.mTruncateStatic.get()),
          reinterpret_cast<uintptr_t>(e.mTruncateAnim.get()),
          e.mVisible,
          e.mZTest,
          e.mCustomRender,
          e.mRenderType,
          drawn ? e.mRenderObject->DrawRevision() : 0,
          drawn};
}

}  // namespace

void CBaseBack::RenderObjects(int pass) {
  qvrcore::CRenderSystem* render = mGameCore ? mGameCore->GetRender() : gRenderSystem;
  // The scene's picture, its objects and effects stay inside the scene's area.
  const qvrcore::CSceneClip clip(render);
  const size_t count = mObjects.size();
  auto drawLive = [&](size_t i) {
    if (!mObjects[i].mVisible || !mObjects[i].mRenderObject) return;
    const bool z = mObjects[i].mZTest != 0 && render;
    if (z) render->SetZEnable(1);
    RenderObject(static_cast<int>(i), pass);
    if (z) render->SetZEnable(0);
  };
  if (!mDrawReplay || !render || (pass != 0 && pass != 1)) {
    for (size_t i = 0; i < count; ++i) drawLive(i);
    return;
  }
  if (!mDrawRuns) mDrawRuns.reset(new SDrawRuns);
  std::vector<SDrawRuns::SRun>& runs = mDrawRuns->runs[pass];
  const int difficulty = gCurrentUser.mDifficulty;
  // A run holds while every entry in it is what it was when recorded: the same row, and
  // each object it draws at the same revision (so the same plain model, unchanged:
  // revisions are never reused, even by an object made where a freed one was). While the
  // revision clock stands still no object has changed, and the objects are not read.
  // Likewise the rows are not read while the row clock stands still.
  const uint64_t clock = qvrcore::CDrawRevision::Now(), rowClock = CSceneRowClock::Now();
  auto holds = [&](SDrawRuns::SRun& run) {
    if (run.first >= run.last || run.last > count || run.difficulty != difficulty) return false;
    const SDrawRuns::SEntry* was = run.entries.data();
    if (run.rowsAt != rowClock || run.rowsIn != mObjects.data()) {
      for (size_t i = run.first; i < run.last; ++i, ++was) {
        if (!was->SameRow(mObjects[i])) return false;
      }
      run.rowsAt = rowClock;
      run.rowsIn = mObjects.data();
    }
    if (run.checkedAt == clock) return true;
    was = run.entries.data();
    for (size_t i = run.first; i < run.last; ++i, ++was) {
      if (was->drawn && mObjects[i].mRenderObject->DrawRevision() != was->revision) return false;
    }
    run.checkedAt = clock;
    return true;
  };
  uint64_t recordedAt = 0, rowsRecordedAt = 0;
  qvrcore::DrawInRuns(
      *render, count, runs, mRunCounts, [&](size_t i) { return DrawsLive(mObjects[i]); }, drawLive, holds,
      [&](SDrawRuns::SRun& run) {
        run.difficulty = difficulty;
        run.entries.clear();
        recordedAt = qvrcore::CDrawRevision::Now();
        rowsRecordedAt = CSceneRowClock::Now();
      },
      [&](SDrawRuns::SRun& run, size_t i) { run.entries.push_back(RunEntry(mObjects[i], pass)); },
      [&](SDrawRuns::SRun& run) {
        // Unchanged since recordedAt only when nothing moved the clock while the run was drawn.
        run.checkedAt = qvrcore::CDrawRevision::Now() == recordedAt ? recordedAt : 0;
        run.rowsAt = CSceneRowClock::Now() == rowsRecordedAt ? rowsRecordedAt : 0;
        run.rowsIn = mObjects.data();
      });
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

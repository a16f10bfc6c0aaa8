// The panel's cursor kinds, the morph effect, the ghost-object counter and the
// item-received window it owns.
#include <algorithm>
#include <cmath>

#include "AppSetting.h"
#include "qvrcore/InputSystem.h"
#include "qvrcore/Mesh.h"
#include "qvrgame/GUIBaseObject.h"
#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "Interface/GamePanel.h"
#include "Interface/NoticeMenus.h"
#include "Interface/PredmetMenu.h"
#include "Logic/BaseEpisod.h"
#include "Text/WideText.h"
#include "Profiles/UserInfo.h"

// The notice window shown on the first and the fortieth ghost object; null until it exists.

namespace {

// A row ties a name accepted by SetCursorKind to the mode that SetCursorMode stores and the cursor
// that UpdateCursor applies. The null cursor belongs to mode 6, which hides the pointer and moves
// an object in its place.
struct SCursorKind {
  const wchar_t* mName;
  int mMode;
  const wchar_t* mCursor;
};
constexpr SCursorKind kCursorKinds[] = {
    {L"shesterni", 1, L"cur_shesternya"}, {L"push", 2, L"cur_vzat"}, {L"click", 3, L"cur_click"},
    {L"glaz", 4, L"cur_glaz"},            {L"lupa", 5, L"cur_lupa"}, {L"portal", 6, nullptr},
};

const wchar_t* CursorOfMode(int mode) {
  for (const SCursorKind& k : kCursorKinds)
    if (k.mMode == mode) return k.mCursor;
  return nullptr;
}

}  // namespace

// Names match without regard to case, and a name missing from the table falls back to mode 0. Both
// objects are passed on for mode 6 alone; the other modes drop them.
void CGamePanel::SetCursorKind(const std::wstring& kind, qvrgame::CBaseObject* object, qvrgame::CBaseObject* target) {
  for (const SCursorKind& k : kCursorKinds) {
    if (!text::EqualsNoCase(kind, k.mName)) continue;
    if (k.mMode == 6) SetCursorMode(6, object, target);
    else SetCursorMode(k.mMode, nullptr, nullptr);
    return;
  }
  SetCursorMode(0, nullptr, nullptr);
}

void CGamePanel::SetCursorMode(int mode, qvrgame::CBaseObject* object, qvrgame::CBaseObject* target) {
  mCursorMode = mode;
  if (mode == 6) {
    // This direction stays in force when the object is not a CStaticObject3D or the target has no
    // geometry.
    mPortalDir = {0.0f, 0.0f, 1.0f};
    mPortalObject = object;
    if (auto* portal = dynamic_cast<qvrgame::CStaticObject3D*>(object)) {
      portal->SetRender2D(0);
      const qvrcore::CTexture& arrow = gCurrentUser.mSystemCursor ? mArrowTextureSystem : mArrowTexture;
      if (qvrcore::CMesh* mesh = portal->GetMesh(); mesh && !arrow.Empty()) mesh->SetTexture(0, 0, &arrow);
      if (auto* to = dynamic_cast<qvrgame::CBaseGeometryObject*>(target)) {
        portal->LoadTransformForMesh();
        const qvrmath::Vec3<float> a = to->GetPosition3D(), b = portal->GetPosition3D();
        mPortalDir = {a.x - b.x, a.y - b.y, a.z - b.z};
      }
    }
    // Height is dropped before normalising, so the direction lies in the XZ plane: (3, 5, 4) has
    // length 5 and becomes (0.6, 0, 0.8). A zero length skips the division, and the object then
    // stands without wobble.
    mPortalDir.y = 0.0f;
    const float length = std::sqrt(mPortalDir.x * mPortalDir.x + mPortalDir.z * mPortalDir.z);
    if (length > 0.0f) mPortalDir = {mPortalDir.x / length, 0.0f, mPortalDir.z / length};
  }
  // With a null cursor this only places the mode 6 object at the last stored pointer position.
  // mAppliedCursorKind stays as it was, so the next call with a real cursor still sees the mode
  // change.
  UpdateCursor(0.0f, nullptr);
}

void CGamePanel::UpdateCursor(float, qvrgame::CMouseCursor* cursor) {
  if (cursor) {
    mCursorPos = PointerOf(cursor);
    if (mCursorMode == 1) {
      cursor->SetCursor(L"cur_shesternya", 0);
    } else if (mCursorMode >= 2 && mCursorMode <= 5) {
      // The last argument is 1 only on the first update after the mode changes, which is why
      // mAppliedCursorKind is written after this choice.
      cursor->SetCursor(CursorOfMode(mCursorMode), mAppliedCursorKind != mCursorMode ? 1 : 0);
    } else if (mCursorMode == 6) {
      cursor->SetVisible(0);
      if (gInputSystem) gInputSystem->SetVisibleSystemCursor(0);
    }
    mAppliedCursorKind = mCursorMode;
  }
  if (mCursorMode == 6 && mPortalObject) {
    if (auto* g = dynamic_cast<qvrgame::CBaseGeometryObject*>(mPortalObject)) {
      // The object swings up to 5 units either way from the pointer along mPortalDir, at a fixed
      // height of 249.
      const float wobble = 5.0f * std::sin(mPortalPhase);
      g->SetPosition3D({mCursorPos.x + wobble * mPortalDir.x, 249.0f, mCursorPos.z + wobble * mPortalDir.z});
    }
  }
}

void CGamePanel::StartMorphEffect(const qvrmath::Vec3<float>& position, qvrgame::CBaseObject* object) {
  mMorphTimer = 0.0f;
  mMorphObject = object;
  mMorphOn = true;
  for (auto& overlay : mMorphOverlay)
    if (overlay) overlay->SetPosition3D(position);
}

int CGamePanel::RenderMorphEffect() {
  const float t = mMorphTimer;
  // Strength rises from 0 to 1 by 0.3, holds until 2.5 and falls to 0 at 3.0; at 2.75 it is 0.5.
  // The lower clamp keeps it from going negative later.
  float k = std::min(1.0f, t / 0.3f);
  if (t > 2.5f) k = 1.0f - (t - 2.5f) * 2.0f;
  k = std::max(0.0f, k);
  if (mMorphOverlay[0]) mMorphOverlay[0]->SetDirection3D({std::cos(t), 0.0f, std::sin(t)});
  // The negated angle turns this overlay against the first.
  if (mMorphOverlay[1]) mMorphOverlay[1]->SetDirection3D({std::cos(-t), 0.0f, std::sin(-t)});
  for (auto& overlay : mMorphOverlay) {
    if (!overlay) continue;
    overlay->RenderShadow(0.0f, 0.1f * k, 0.1f * k);
    overlay->RenderAsOverlay(0.5f * k);
  }
  if (mMorphObject) mMorphObject->Render();
  return mMorphOn ? 1 : 0;
}

void CGamePanel::AddGhostObject() {
  // A ghost object added while the window is open updates the count but does not restart the
  // slide.
  if (!mGhostOpen) {
    mGhostOpen = true;
    mGhostTimer = 0.0f;
  }
  gCurrentUser.mGhostCount += 1;
  gCurrentUser.mGhostCountMax = std::max(gCurrentUser.mGhostCountMax, gCurrentUser.mGhostCount);
  if (mLGhost) {
    wchar_t count[24];
    std::swprintf(count, 24, L"%i/40", static_cast<int>(gCurrentUser.mGhostCount));
    mLGhost->SetText(count);
  }
  const bool notice = (gCurrentUser.mGhostCount == 1 && !gCurrentUser.mTutorialTipsOn) || gCurrentUser.mGhostCount == 40;
  // When the notice is shown the pickup sound is skipped; without a notice window the sound plays
  // instead.
  if (notice && gBeyondMenu) {
    gBeyondMenu->Show();
    return;
  }
  PlaySound(L"I_Vzyatie_prizrachnogo_obekta");
}

void CGamePanel::RenderGhostWindow() {
  if (!mGhostOpen || !mGhostWindow || mSceneMode == kModeHPush || mSceneMode == kModeHog2) return;
  const float t = mGhostTimer;
  // Waiting to slide in, it stands 330 units left of its place: off a 4:3 screen, but partly
  // in sight at the left edge of a wide one, so it is not drawn at all then.
  if (t < 1.5f) return;
  float c = 0.0f;
  // The slide in takes half a unit of time: at 1.75 the offset is -165. After 5.0 it leaves at the
  // same speed, reaching -330 at 5.5.
  if (t < 2.0f) c = (1.0f - (t - 1.5f) * 2.0f) * -330.0f;
  else if (t < 5.0f) c = 0.0f;
  else c = (t - 5.0f) * -660.0f;
  const float shift = mLeftOffset + c;
  // Each position is put back after drawing, or the shift would add up from frame to frame.
  auto drawShifted = [shift](qvrgame::CBaseGeometryObject* o) {
    if (!o) return;
    const qvrmath::Vec3<float> at = o->GetPosition3D();
    o->SetPosition3D({at.x + shift, at.y, at.z});
    o->Render();
    o->SetPosition3D(at);
  };
  drawShifted(mGhostWindow.get());
  drawShifted(mLGhost);
  drawShifted(mLGhost2);
}

bool CGamePanel::ShowPredmetMenu(const std::wstring& name) {
  if (!mPredmetMenu || !mEpisod) return false;
  return mPredmetMenu->SetPredmet(name);
}

int CGamePanel::UpdatePredmetMenu(float dt, qvrgame::CMouseCursor* cursor) {
  // -2 is returned when there is no menu to update.
  return mPredmetMenu ? static_cast<int>(mPredmetMenu->Update(dt, cursor)) : -2;
}

void CGamePanel::RenderPredmetMenu() {
  if (mPredmetMenu) mPredmetMenu->Render();
}

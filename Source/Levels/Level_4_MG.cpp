/*
 * Lets the player drag a magnet over small things, which jump to it and ride along, and reports
 * when the coin has arrived. OnAction binds the scene's objects and changes mState; UpdateGame
 * then moves the magnet, by the mouse or by the skip's scripted flight, and stuck things are
 * placed from the magnet's position. Both routes end in the same test, the coin's stick progress
 * reaching 1, so the finishing action is run from one place. Once stuck, a thing is drawn by
 * RenderElement at the entry A_Pil and no longer by its own entry.
 */
#include "Levels/Level_4_MG.h"

#include <algorithm>

#include "qvrcore/InputSystem.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "AppSetting.h"
#include "Levels/ConcreteScene.h"
#include "Text/WideText.h"

namespace {

constexpr float kStickSpeed = 5.0f;   // a stuck thing takes 0.2 s to reach the magnet
constexpr float kSkipSpeed = 3.0f;    // the skip's flight takes 1/3 s
constexpr float kStickDrop = 100.0f;  // a thing lands this far below the magnet's Z

struct SThingNames {
  const wchar_t* model;
  const wchar_t* shadow;
  const wchar_t* pick;
};
constexpr SThingNames kThings[] = {
    {L"S_Prujina", nullptr, L"T_B4MGPrujina"},
    {L"S_Shesternya", L"S_ShesternyaTen", L"T_B4MGShesternya"},
    {L"S_Svistok", L"S_SvistokTen", L"T_B4MGSvistok"},
};
constexpr SThingNames kCoin = {L"S_Moneta", L"S_MonetaTen", L"T_B4MGPMoneta1"};

void PutAt(qvrgame::CStaticObject3D* model, const qvrmath::Vec3<float>& at) {
  if (model) model->SetPosition3D(at);
}

}  // namespace

CLevel_4_MG::CLevel_4_MG(qvrgame::CGameCore* core) : CBaseLevel(core) {}

CLevel_4_MG::~CLevel_4_MG() = default;

// Works out how far down the magnet may go from the interface height, which is capped at 960. A
// height of 768 gives -104; 960 gives -104 - 192 * 0.5 = -200. Without a render system the height
// factor is 1.
float CLevel_4_MG::LowerLimit() {
  const float height = std::min(960.0f, (gRenderSystem ? gRenderSystem->GetWideKoefY() : 1.0f) * gInterfaceHeight);
  return -104.0f - (height - 768.0f) * 0.5f;
}

CLevel_4_MG::SThing CLevel_4_MG::Bind(const wchar_t* model, const wchar_t* shadow, const wchar_t* pick) {
  SThing thing;
  thing.mModel = GetStaticObject(model);
  if (shadow) thing.mShadow = GetStaticObject(shadow);
  thing.mPickMesh = GetTriangleObject(pick);
  return thing;
}

void CLevel_4_MG::StartScene() {
  SetObjectCustomRender(L"A_Pil", 1);
  mMagnet = Bind(L"A_Magnit", nullptr, L"T_Magnit");
  mThings.clear();
  for (const SThingNames& t : kThings) mThings.push_back(Bind(t.model, t.shadow, t.pick));
  mCoin = Bind(kCoin.model, kCoin.shadow, kCoin.pick);
  mState = kWaiting;
  mPosition = mSkipStart = mSkipTarget = {};
  mSkipProgress = 0.0f;
  mLoose = static_cast<int>(mThings.size());
  mReported = 0;
  mGrabX = mGrabZ = 0.0f;
  mDragged = 0;
  // The magnet is drawn by the hook while the game is active, never at its own entry.
  SetObjectVisible(L"A_Magnit", 0);
  if (concrete::ProgressFlag(L"b4_mg1_magnit_viden") == 1) mMagnet.mDrawn = 1;
}

int CLevel_4_MG::OnAction(const std::wstring& name, int mode) {
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) {
    StartScene();
  } else if (text::EqualsNoCase(name, L"b4_mg1_start")) {
    mState = kStarted;
    mMagnet.mDrawn = 1;
  } else if (text::EqualsNoCase(name, L"b4_mg1_find_quest")) {
    mCoin.mDrawn = 0;
  } else if (text::EqualsNoCase(name, L"a_skip")) {
    // The flight begins at the coin's model, not where the magnet was left, and ends at the coin's
    // pick mesh. A drag in progress is dropped.
    mState = kSkipFlight;
    mSkipStart = mCoin.mModel ? mCoin.mModel->GetPosition3D() : mPosition;
    mSkipTarget = mCoin.mPickMesh ? mCoin.mPickMesh->GetPosition3D() : mSkipStart;
    mSkipProgress = 0.0f;
    mDragged = 0;
  }
  return 1;
}

void CLevel_4_MG::Stick(SThing& thing, const qvrmath::Vec3<float>& at) {
  concrete::PlaySceneSound(*this, L"04_K_magnitu_prikleilos");
  thing.mStick = {at.x, at.y, at.z - kStickDrop};
  PutAt(thing.mModel, thing.mStick);
  PutAt(thing.mShadow, thing.mStick);
  thing.mStickProgress = 0.0f;
  thing.mDrawn = thing.mAnimating = thing.mStuck = 1;
  // From now on the hook draws it, on the magnet, and its own entries no longer do.
  for (const auto& entry : Objects()) {
    // The null test matters for a thing without a shadow, such as S_Prujina: entries that have no
    // render object would otherwise compare equal to its empty pointer and be hidden.
    if (entry.mRenderObject && (entry.mRenderObject == thing.mModel || entry.mRenderObject == thing.mShadow))
      SetObjectVisible(entry.mNameModel, 0);
  }
}

// A thing not stuck stays where it lies (its own entry draws it there).
void CLevel_4_MG::Follow(SThing& thing, const qvrmath::Vec3<float>& at, float dt) {
  if (!thing.mStuck) return;
  qvrmath::Vec3<float> p = at;
  if (thing.mAnimating) {
    // Blends from the fixed start to the magnet's current place, so the thing still lands on a
    // magnet that moves. With a still magnet and dt 0.05 the first step gives t = 0.25, which is
    // 75 below the magnet.
    thing.mStickProgress = std::min(1.0f, thing.mStickProgress + kStickSpeed * dt);
    if (thing.mStickProgress >= 1.0f) thing.mAnimating = 0;
    const float t = thing.mStickProgress;
    p = {t * at.x + (1 - t) * thing.mStick.x, t * at.y + (1 - t) * thing.mStick.y, t * at.z + (1 - t) * thing.mStick.z};
  }
  PutAt(thing.mModel, p);
  PutAt(thing.mShadow, p);
}

void CLevel_4_MG::FollowAll(const qvrmath::Vec3<float>& at, float dt) {
  for (SThing& thing : mThings) Follow(thing, at, dt);
  Follow(mCoin, at, dt);
}

void CLevel_4_MG::UpdateMagnet(float dt, qvrgame::CMouseCursor* cursor) {
  if (!cursor || mState == kCoinTaken) return;
  if (mState == kSkipFlight) {
    mSkipProgress += kSkipSpeed * dt;
    if (mSkipProgress > 1.0f) {
      mSkipProgress = 1.0f;
      // Progress passes 1 again on each later frame; without the test on mStuck the coin's stick
      // progress would go back to 0 each time and the flight would not end.
      if (!mCoin.mStuck) Stick(mCoin, mPosition);
    }
    const float t = mSkipProgress;
    const qvrmath::Vec3<float> at{(1 - t) * mSkipStart.x + t * mSkipTarget.x, (1 - t) * mSkipStart.y + t * mSkipTarget.y,
                                  (1 - t) * mSkipStart.z + t * mSkipTarget.z};
    PutAt(mMagnet.mModel, at);
    if (mMagnet.mModel) mPosition = mMagnet.mModel->GetPosition3D();
    FollowAll(mPosition, dt);
  } else {
    const qvrmath::Vec3<float> c = cursor->GetPosition3D(1);
    qvrcore::CInputSystem* input = concrete::SceneInput(*this);
    const bool left = input && input->IsButton(0, 1), right = input && input->IsButton(1, 1);
    if (!mDragged && left && concrete::PickHit(mMagnet.mPickMesh, c)) {
      mDragged = 1;
      if (mMagnet.mModel) mPosition = mMagnet.mModel->GetPosition3D();
      // The offset taken at the grab keeps the magnet from jumping to the cursor: magnet at x 50
      // and cursor at 47 give 3, so a cursor at 60 puts it at 63.
      mGrabX = mPosition.x - c.x;
      mGrabZ = mPosition.z - c.z;
    }
    if (mDragged) {
      cursor->SetCursor(L"cur_vzat", 0);
      qvrmath::Vec3<float> p{c.x + mGrabX, mPosition.y, std::max(c.z + mGrabZ, LowerLimit())};
      PutAt(mMagnet.mModel, p);
      // The pick mesh goes along so that the magnet can be grabbed again where it was put down.
      if (mMagnet.mPickMesh) mMagnet.mPickMesh->SetPosition3D(p);
      mPosition = p;
      for (SThing& thing : mThings) {
        if (!thing.mStuck && concrete::PickHit(thing.mPickMesh, p)) {
          Stick(thing, p);
          --mLoose;
        }
      }
      if (!mCoin.mStuck && concrete::PickHit(mCoin.mPickMesh, p)) Stick(mCoin, p);
      FollowAll(p, dt);
      if (right && mState == kStarted) mDragged = 0;
    }
  }
  // Checked after the followers have moved, so the coin has been placed on the magnet by then.
  // From the next frame on UpdateMagnet returns at once and the magnet stays put.
  if (mCoin.mStuck && mCoin.mStickProgress >= 1.0f) mState = kCoinTaken;
}

void CLevel_4_MG::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  if (mMagnet.mDrawn) {
    UpdateMagnet(dt, cursor);
    if (mState == kCoinTaken && !mReported) {
      // Set before the action runs and cleared only by StartScene, so later frames in the same
      // state do not run it again.
      mReported = 1;
      RunAction(L"b4_kluch_finding", 0, 0, -1);
    }
  }
  CBaseLevel::UpdateGame(dt, cursor);
}

void CLevel_4_MG::DrawThing(const SThing& thing) {
  if (thing.mModel) thing.mModel->Render();
  if (thing.mShadow) thing.mShadow->Render();
}

void CLevel_4_MG::RenderElement(int index) {
  const auto& table = Objects();
  if (index < 0 || index >= static_cast<int>(table.size()) || !text::EqualsNoCase(table[index].mNameModel, L"A_Pil")) {
    CBaseLevel::RenderElement(index);
    return;
  }
  // The dust lies under and over the magnet.
  CBaseLevel::RenderElement(index);
  if (mMagnet.mDrawn) DrawThing(mMagnet);
  for (const SThing& thing : mThings) {
    if (thing.mDrawn) DrawThing(thing);
  }
  if (mCoin.mDrawn) DrawThing(mCoin);
  CBaseLevel::RenderElement(index);
}

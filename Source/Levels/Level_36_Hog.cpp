#include "Levels/Level_36_Hog.h"

#include <cstdio>
#include <cstdlib>

#include "AppSetting.h"
#include "qvrgame/MouseCursor.h"
#include "qvrgame/PointObject3D.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "qvrlog/Log.h"
#include "ParticleEngine/ParticleEffect.h"
#include "Levels/ConcreteScene.h"
#include "Text/WideText.h"

namespace {

constexpr wchar_t kAnchor[] = L"A_PuhLetaet_01";
constexpr wchar_t kId[] = L"B36_HOG";
constexpr wchar_t kComplete[] = L"a_Back_36Hog_complete";
constexpr wchar_t kChipSound[] = L"36_Klikaem_po_fishke";
constexpr wchar_t kRippleFile[] = L"Data\\Particles\\D3_H36_krugi";

constexpr float kFlickScale = 200.0f;
constexpr float kFlickLimit = 2500.0f;
constexpr int kMostNeighbours = 7;
// Below these squared lengths a push or a velocity counts as spent.
constexpr float kPushRest = 0.1f;
constexpr float kSpeedRest = 1.0f;
// The play window: an object whose box reaches past it consults the boundary curve.
constexpr float kWindowLeft = -401.0f, kWindowRight = 396.0f, kWindowTop = 290.0f, kWindowBottom = -40.0f;
// A press this far above the cursor is tested against the water.
constexpr float kRippleLift = 40.0f;
constexpr float kBubbleReach = 50000.0f;
constexpr int kMostBubbles = 10;
// A chip's flight takes half a second, as does the delay before the completion.
constexpr float kFlightRate = 2.0f;

float Unit() { return static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX); }

}  // namespace

CLevel_36_Hog::CLevel_36_Hog(qvrgame::CGameCore* core) : CBaseLevel(core) {
  for (SPileObject& o : mObjects) mObjectList.push_back(&o);
}

// The records point into the scene's table, which the base releases.
CLevel_36_Hog::~CLevel_36_Hog() = default;

int CLevel_36_Hog::Load(unsigned long flags) {
  mCurve.clear();
  mRipple.reset();
  qvrgame::CGameCore* core = GetGameCore() ? GetGameCore() : gGameCore;
  if (core) {
    qvrgame::CPointObject3D curve(core);
    if (curve.LoadModel(L"P_H36spline.QVRP", L"P_H36spline", 9, 0)) {
      const qvrcore::CMeshPoint* mesh = curve.GetMeshPoint();
      for (size_t i = 0; i < mesh->GetCountPoint(); ++i) mCurve.push_back(mesh->GetPoint(i, true));
    }
  }
  if (mCurve.empty()) LOG_WARNING(L"Back_36_Hog: no boundary curve P_H36spline in P_H36spline.QVRP; the objects do not rebound");
  mRipple = std::make_unique<ParticleEngine::CParticleEffect>(core);
  if (mRipple->LoadEffect(kRippleFile, 0, nullptr, 11) < 0) {
    mRipple.reset();
  } else {
    mRipple->Stop(0);
  }
  return CBaseLevel::Load(flags);
}

int CLevel_36_Hog::UnLoad(unsigned long flags) {
  mCurve.clear();
  mRipple.reset();
  return CBaseLevel::UnLoad(flags);
}

void CLevel_36_Hog::StartScene() {
  SetObjectCustomRender(kAnchor, 1);
  if (GetObjectIndex(kAnchor) < 0)
    LOG_WARNING(L"Back_36_Hog: no entry %s; the ripple and the flying chips are not drawn", kAnchor);
  mFinished = mSkipping = mCompleting = 0;
  mTimer = 0.0f;
  mCollected = 0;
  mHeldChip = -1;
  mDragging = 0;
  mOver = 1;
  mAccumulator = 0.0f;
  for (int i = 0; i < kObjects; ++i) {
    SPileObject& o = mObjects[i];
    o = SPileObject{};
    const int n = kObjects - i;
    flick::Bind(o, GetStaticObject(concrete::NumberedName(L"S_Predmet_", n)),
                GetTriangleObject(concrete::NumberedName(L"T_Predmet_", n)));
  }
  mNeighbours = 0;
  for (int k = 0; k < kChips; ++k) {
    SChip& c = mChips[k];
    c = SChip{};
    c.mModel = GetStaticObject(concrete::NumberedName(L"S_Fishka_", k + 1));
    c.mPick = GetTriangleObject(concrete::NumberedName(L"T_Fishka_", k + 1));
    if (c.mModel) c.mModel->SetVisible(1);
  }
  for (int b = 0; b < kBubbles; ++b) {
    const std::wstring name = concrete::NumberedName(L"A_puziri_effect_", b + 1);
    mBubbles[b] = GetObjectAs<ParticleEngine::CParticleEffect>(name);
    if (!mBubbles[b]) LOG_WARNING(L"Back_36_Hog: no bubble effect %s; no bubbles rise there", name.c_str());
  }
  mWater = GetTriangleObject(L"T_PuziriGranica");
  if (concrete::ProgressFlag(L"B36HogCompleted") == 1) mFinished = 1;
}

// The id is recorded once; a scene already finished (won, skipped, or solved before) only
// records it, so its completion is never reported a second time.
void CLevel_36_Hog::Skip() {
  concrete::RecordFinishedMiniGame(kId);
  if (mFinished) return;
  mSkipping = mFinished = 1;
  concrete::PlaySceneSound(*this, kChipSound);
  for (SChip& c : mChips) {
    if (c.mState != kArrived) StartFlight(c, kSkipFlying);
  }
  mHeldChip = -1;
}

int CLevel_36_Hog::OnAction(const std::wstring& name, int mode) {
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) {
    StartScene();
  } else if (text::EqualsNoCase(name, L"a_skip")) {
    Skip();
  } else if (text::EqualsNoCase(name, L"a_del_fihki_b36")) {
    for (SChip& c : mChips) {
      if (c.mModel) c.mModel->SetVisible(0);
    }
  }
  return 1;
}

// A chip without a drawn object has nowhere to fly from: a skip counts it arrived at once,
// so the skip always ends; a click's flight does nothing.
void CLevel_36_Hog::StartFlight(SChip& chip, int state) {
  if (!chip.mModel) {
    if (state == kSkipFlying) chip.mState = kArrived;
    return;
  }
  chip.mState = state;
  chip.mFlight = 0.0f;
  chip.mStart = chip.mModel->GetPosition3D();
  const float u1 = Unit();
  const float u2 = Unit();
  chip.mTarget = {-480.0f + 40.0f * u2, 0.0f, -4.0f + 40.0f * u1};
}

void CLevel_36_Hog::AdvanceFlights(float dt) {
  for (SChip& c : mChips) {
    if ((c.mState != kFlying && c.mState != kSkipFlying) || !c.mModel) continue;
    c.mFlight += kFlightRate * dt;
    if (c.mFlight < 1.0f) {
      c.mModel->SetPosition3D(concrete::Between(c.mStart, c.mTarget, c.mFlight));
    } else {
      c.mState = kArrived;
      c.mFlight = 0.0f;
      c.mModel->SetPosition3D(c.mTarget);
    }
  }
}

void CLevel_36_Hog::ShowChips() {
  for (SChip& c : mChips) {
    if (c.mModel) c.mModel->SetVisible(1);
  }
}

void CLevel_36_Hog::Step(SPileObject& object, float h) {
  if (object.mImpulse.LengthSquared() > kPushRest || object.mVelocity.LengthSquared() > kSpeedRest) {
    flick::Integrate(object, h);
    if (object.mVelocity.LengthSquared() < kSpeedRest) object.mVelocity = {};
    flick::Place(object);
  }
  if (object.mImpulse.LengthSquared() >= kPushRest) Bounce(object);
}

// Inside the play window an object never consults the curve. Outside it, the curve is walked
// from its second point: a point within the object's reach that lies in its pick zone turns
// it back; a near point that misses moves the walk on by two, a far one by four.
void CLevel_36_Hog::Bounce(SPileObject& object) {
  if (object.mVelocity.LengthSquared() < kPushRest || mCurve.empty() || !object.mModel || !object.mPick) return;
  const qvrcore::SAABBox box = object.mModel->GetAABBox(1);
  if (box.mMin.x > kWindowLeft && box.mMax.x < kWindowRight && box.mMax.z < kWindowTop && box.mMin.z > kWindowBottom)
    return;
  const flick::Vec at = object.mPick->GetPosition3D();
  const size_t n = mCurve.size();
  for (size_t i = 1; i + 2 < n;) {
    const bool near = flick::GroundDistance2(at, mCurve[i]) <= object.mReach;
    if (near && concrete::PickHit(object.mPick, mCurve[i])) {
      flick::Rebound(object, mCurve[i - 1], mCurve[i + 1]);
      return;
    }
    i += near ? 2 : 4;
  }
}

// One press takes the top-most object under the cursor; once the cursor has moved more than
// 5 units from where the press began, the object is flicked and let go.
void CLevel_36_Hog::Flick(SPileObject& object, qvrgame::CMouseCursor* cursor) {
  const flick::Vec point = cursor ? cursor->GetPosition3D(1) : flick::Vec{};
  if (cursor && !object.mGrabbed && !mDragging && concrete::PickHit(object.mPick, point)) {
    mOver = 1;
    if (concrete::LeftButton(*this, 1)) {
      object.mGrabbed = mDragging = 1;
      object.mGrabPoint = point;
    }
  }
  if (concrete::LeftButton(*this, 4)) object.mGrabbed = mDragging = 0;
  if (!cursor || !object.mGrabbed) return;
  const flick::Vec d{point.x - object.mGrabPoint.x, point.y - object.mGrabPoint.y, point.z - object.mGrabPoint.z};
  if (d.LengthSquared() <= flick::kFlickStart) return;
  mNeighbours = 0;
  object.mImpulse = flick::FlickPush(object.mGrabPoint, point, kFlickScale, kFlickLimit);
  wchar_t sound[40];
  std::swprintf(sound, 40, L"36_Otodvigaem_kuchu_%d", std::rand() % 5 + 1);
  concrete::PlaySceneSound(*this, sound, 0);
  if (object.mModel) mNeighbours = flick::PushNeighbours(mObjectList, object, kMostNeighbours, [](SPileObject&) {});
  object.mGrabbed = mDragging = 0;
}

void CLevel_36_Hog::StartBubbles(const flick::Vec& at) {
  int started = 0;
  for (ParticleEngine::CParticleEffect* b : mBubbles) {
    if (started >= kMostBubbles) break;
    if (!b || flick::GroundDistance2(b->GetPosition3D(), at) > kBubbleReach) continue;
    b->Start(0);
    ++started;
  }
}

void CLevel_36_Hog::ClickChips(qvrgame::CMouseCursor* cursor) {
  const flick::Vec point = cursor->GetPosition3D(1);
  for (int k = 0; k < kChips; ++k) {
    SChip& c = mChips[k];
    if (c.mState != kWaiting || !concrete::PickHit(c.mPick, point)) continue;
    cursor->SetCursor(L"cur_vzat", 0);
    if (!concrete::LeftButton(*this, 1)) continue;
    concrete::PlaySceneSound(*this, kChipSound);
    c.mState = kClicked;
    if (c.mModel) {
      StartFlight(c, kFlying);
      ++mCollected;
    } else {
      mHeldChip = k;
    }
    return;
  }
}

void CLevel_36_Hog::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  if (mRipple) mRipple->Update(dt, nullptr);
  if (mCompleting) {
    if (mTimer >= 1.0f) {
      mTimer = 0.0f;
      ShowChips();
      concrete::RecordFinishedMiniGame(kId);
      RunAction(kComplete, 0, 0, -1);
      mCompleting = 0;
    } else {
      mTimer += kFlightRate * dt;
      for (SPileObject& o : mObjects) Step(o, dt);
      AdvanceFlights(dt);
    }
  } else if (mSkipping) {
    AdvanceFlights(dt);
    bool all = true;
    for (const SChip& c : mChips) all = all && c.mState == kArrived;
    // Every chip in the corner: the completion follows after the same delay as a win's, and
    // is reported then, once.
    if (all) {
      mSkipping = 0;
      mCompleting = 1;
      ShowChips();
    }
  } else if (!mFinished && cursor) {
    for (mAccumulator += dt; mAccumulator >= flick::kStep; mAccumulator -= flick::kStep) {
      for (SPileObject& o : mObjects) Step(o, flick::kStep);
    }
    AdvanceFlights(dt);
    if (mCollected == kChips) mFinished = mCompleting = 1;
    if (mHeldChip < 0) {
      mOver = 0;
      for (int i = kObjects - 1; i >= 0; --i) Flick(mObjects[i], cursor);
      if (concrete::LeftButton(*this, 1)) {
        const flick::Vec at = cursor->GetPosition3D(1);
        const flick::Vec lifted{at.x, at.y, at.z + kRippleLift};
        if (mRipple && concrete::PickHit(mWater, lifted)) {
          mRipple->SetPosition3D(lifted);
          mRipple->Start(0);
        }
        StartBubbles(at);
      }
      if (!mOver && !mDragging) ClickChips(cursor);
    } else if (concrete::LeftButton(*this, 4)) {
      StartFlight(mChips[mHeldChip], kFlying);
      mHeldChip = -1;
    }
  }
  CBaseLevel::UpdateGame(dt, cursor);
}

void CLevel_36_Hog::RenderElement(int index) {
  if (concrete::IsEntry(*this, index, kAnchor)) {
    if (mRipple) mRipple->Render();
    for (const SChip& c : mChips) {
      if (c.mModel && c.mState >= kFlying && c.mState <= kClicked) c.mModel->Render();
    }
  }
  CBaseLevel::RenderElement(index);
}

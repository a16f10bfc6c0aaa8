/*
 * Runs a puzzle in which a carried candlestick must light twelve candles in a fixed order, and a
 * wrong candle brings a wind that blows them all out. Scene actions set the flags, and UpdateGame
 * picks the replay before normal play when both are set. Both steps move the candlestick first,
 * then the blow-out timers, and then decide about lighting. The scene's own updates of the flames
 * are turned off, so this code advances them itself and draws everything at one anchor entry.
 */
#include "Levels/Level_23MG16.h"

#include <cmath>

#include "qvrcore/InputSystem.h"
#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "GameHelpers.h"
#include "Levels/ConcreteScene.h"
#include "ParticleEngine/ParticleEffect.h"
#include "Text/WideText.h"

namespace {

using Vec = qvrmath::Vec3<float>;

constexpr wchar_t kGameId[] = L"B23_MG16";
constexpr wchar_t kAnchor[] = L"S_EffectSvechka_13";
constexpr float kBlowDelays[CLevel_23MG16::kCandles] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f,
                                                         0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f};
// The skip's flights: from the first candle of each pair, lit, to the second.
constexpr int kReplayPairs[][2] = {{7, 8}, {8, 9}, {9, 1},   {1, 2},   {2, 3},  {3, 10},
                                   {10, 11}, {11, 12}, {12, 4}, {4, 5}, {5, 6}};

Vec Add(const Vec& a, const Vec& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec Sub(const Vec& a, const Vec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec Scale(const Vec& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
float Length(const Vec& a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }

template <class T>
void SetAt(T* object, const Vec& p) {
  if (object) object->SetPosition3D(p);
}

}  // namespace

// Candle numbers count from 1, as in the object names. kReplayPairs walks the same chain, so a
// change here has to be made there too.
const int CLevel_23MG16::kOrder[kCandles] = {7, 8, 9, 1, 2, 3, 10, 11, 12, 4, 5, 6};

CLevel_23MG16::CLevel_23MG16(qvrgame::CGameCore* core) : CBaseLevel(core) {
  mOrder.mExpected.assign(std::begin(kOrder), std::end(kOrder));
}

// The base releases the scene; the candles point into its table and own nothing.
CLevel_23MG16::~CLevel_23MG16() = default;

// Candle 7 is mCandles[6]. Without a flame effect the result is the origin.
Vec CLevel_23MG16::FlamePoint(int k) const {
  const SCandle& c = mCandles[k - 1];
  return c.mFire ? c.mFire->GetPosition3D() : Vec{};
}

ParticleEngine::CParticleEffect* CLevel_23MG16::Effect(const std::wstring& name) {
  auto* effect = GetObjectAs<ParticleEngine::CParticleEffect>(name);
  if (!effect) LOG_ERROR(L"Effect %s is not a particle effect or is not found in %s", name.c_str(), SceneName().c_str());
  return effect;
}

void CLevel_23MG16::StartScene() {
  SetObjectCustomRender(kAnchor, 1);
  mTimer = mWindTimer = mReplayDelay = 0.0f;
  mBlowing = mPlaying = mReplaying = 0;
  mOrder.Reset();
  // What the scene draws and runs itself, at its anchor: the entries stay still and hidden.
  auto own = [&](const std::wstring& name) {
    SetObjectVisible(name, 0);
    SetObjectUpdate(name, 0);
  };
  for (int k = 0; k < kCandles; ++k) {
    SCandle& c = mCandles[k];
    c = SCandle{};
    c.mBlowDelay = kBlowDelays[k];
    const std::wstring lit = concrete::NumberedName(L"A_B23MGOverNiza_", k + 1);
    const std::wstring fire = concrete::NumberedName(L"S_EffectSvechka_", k + 1);
    c.mLitModel = GetStaticObject(lit);
    c.mFire = Effect(fire);
    own(lit);
    own(fire);
    if (c.mLitModel) c.mLitModel->SetAlpha(0.0f);
  }
  mStick = SCandlestick{};
  mStick.mPickMesh = GetTriangleObject(L"TM_B23MGSvechPod");
  mStick.mRestingModel = GetStaticObject(L"S_B23MGSvechPod");
  mStick.mCarriedModel = GetStaticObject(L"S_B23PodsvechnikNaKursor");
  mStick.mCarriedGlow = GetStaticObject(L"A_B23MGOverNiza_14");
  mStick.mCarriedFire = Effect(L"O_OgonSvechi_01");
  mStick.mRestingFire = Effect(kAnchor);
  mStick.mRestingGlow = GetStaticObject(L"A_B23MGOverNiza_13");
  for (const wchar_t* name : {L"S_B23MGSvechPod", L"S_B23PodsvechnikNaKursor", L"A_B23MGOverNiza_14",
                              L"O_OgonSvechi_01", L"A_B23MGOverNiza_13"})
    own(name);
  // The anchor loses its own update but is not hidden like the others, since its render call draws
  // the whole group.
  SetObjectUpdate(kAnchor, 0);
  if (mStick.mRestingModel) mStick.mHome = mStick.mRestingModel->GetPosition3D();
  if (mStick.mCarriedFire) mStick.mCarriedFire->Stop(1);
  mWind = Effect(L"A_EffectVeter");
  if (mWind) mWind->Stop(1);
}

void CLevel_23MG16::Light(int k, bool quiet) {
  SCandle& c = mCandles[k - 1];
  if (c.mFire) c.mFire->Start(1);
  if (!quiet) concrete::PlaySceneSound(*this, L"23_Podpalivaem_svechu");
  if (c.mLitModel) c.mLitModel->SetAlpha(1.0f);
  c.mLit = 1;
}

// A candle counts as lit even when its model or effect is missing, so the replay cannot wait on it
// forever.
void CLevel_23MG16::Wind() {
  if (mWind) mWind->Start(1);
  concrete::PlaySceneSound(*this, L"23_Izo_rtov_duet_vozduh");
  for (SCandle& c : mCandles) {
    // Zero means a timer is idle, so a small positive value starts it. Unlit candles are left
    // alone.
    if (c.mLit) c.mBlowTimer = 0.001f;
  }
  mWindTimer = 0.001f;
}

// Each lit candle goes out after its own delay, 0.1 to 0.6 s, long before the 2 s of wind are
// over.
void CLevel_23MG16::UpdateBlowOut(float dt) {
  for (SCandle& c : mCandles) {
    if (c.mBlowTimer <= 0.0f) continue;
    c.mBlowTimer += dt;
    if (c.mBlowTimer < c.mBlowDelay) continue;
    if (c.mFire) c.mFire->Stop(3);
    if (c.mLitModel) c.mLitModel->SetAlpha(0.0f);
    c.mLit = 0;
    c.mBlowTimer = 0.0f;
  }
}

// p is the lighting point. While carried, p is the pointer plus mOffset, so the model lands on the
// pointer itself and the glow on the point PlayStep measures from.
void CLevel_23MG16::Place(const Vec& p) {
  SetAt(mStick.mCarriedModel, Sub(p, mStick.mOffset));
  SetAt(mStick.mCarriedFire, Add(p, {-10.0f, 0.0f, 5.0f}));
  SetAt(mStick.mCarriedGlow, p);
}

void CLevel_23MG16::FlyTo(const Vec& t) {
  mStick.mState = kFlying;
  mStick.mStart = mStick.mCarriedFire ? mStick.mCarriedFire->GetPosition3D() : mStick.mHome;
  mStick.mTarget = t;
  mStick.mProgress = 0.0f;
}

void CLevel_23MG16::UpdateCandlestick(float dt, qvrgame::CMouseCursor* cursor) {
  SCandlestick& s = mStick;
  if (s.mState == kFlying) {
    s.mProgress += s.mSpeed * dt;
    // Capped at 1 so that a long frame still lands exactly on the target.
    const float t = std::fmin(s.mProgress, 1.0f);
    const Vec d = Sub(s.mTarget, s.mStart);
    const float len = Length(d);
    const Vec side = len > 0.0f ? Vec{-d.z / len, 0.0f, d.x / len} : Vec{};
    // The path bows sideways in the x-z plane and is straight at both ends. With a distance of 100
    // and a bow of 1, the middle lies 0.5 * 0.5 * 100 = 25 units off the line.
    Place(Add(Add(s.mStart, Scale(d, t)), Scale(side, t * (1.0f - t) * s.mBow * len)));
    if (s.mProgress >= 1.0f) {
      s.mProgress = 0.0f;
      const Vec home = s.mRestingModel ? s.mRestingModel->GetPosition3D() : s.mHome;
      // Landing within about 2.24 units of the resting model counts as home; elsewhere the
      // candlestick waits as kArrived and still shows its carried parts.
      if (Length(Sub(s.mTarget, home)) <= std::sqrt(5.0f)) {
        s.mState = kResting;
        concrete::PlaySceneSound(*this, L"23_Podsvechnik_padaet");
      } else {
        s.mState = kArrived;
      }
      if (s.mCarriedFire) s.mCarriedFire->Stop(0);
    }
  }
  if (!cursor) return;
  SFlicker& f = s.mFlicker;
  // The glow drifts towards a target and draws a new one when it comes within 0.05, which gives an
  // uneven flicker.
  if (std::fabs(f.mTarget - f.mCurrent) <= 0.05f) f.mTarget = f.mMin + (f.mMax - f.mMin) * RandomUnit();
  else f.mCurrent += (f.mTarget - f.mCurrent) * (7.0f * RandomUnit()) * dt;
  const Vec point = cursor->GetPosition3D(1);
  if (s.mState == kCarried) {
    Place(Add(point, s.mOffset));
    if (s.mCarriedFire) s.mCarriedFire->Update(dt, nullptr);
    qvrcore::CInputSystem* input = concrete::SceneInput(*this);
    if (input && input->IsButton(1, 4)) FlyHome();
  } else if (s.mState == kResting) {
    if (s.mRestingFire) s.mRestingFire->Update(dt, nullptr);
    if (concrete::PickHit(s.mPickMesh, point)) {
      cursor->SetCursor(L"cur_vzat", 0);
      if (concrete::LeftButton(*this, 4)) {
        // The release that takes the candlestick lights nothing.
        if (qvrcore::CInputSystem* input = concrete::SceneInput(*this)) input->ClearStateButtons();
        concrete::PlaySceneSound(*this, L"23_Berem_podsvechnik");
        Place(Add(point, s.mOffset));
        // The carried flame starts afresh at its new place.
        if (s.mCarriedFire) s.mCarriedFire->MoveTop();
        s.mState = kCarried;
      }
    }
  }
  // While it flies, or rests at a candle, the carried flame keeps burning.
  if ((s.mState == kFlying || s.mState == kArrived) && s.mCarriedFire) s.mCarriedFire->Update(dt, nullptr);
}

void CLevel_23MG16::Finish() {
  FlyHome();
  // Leaves the candlestick no mesh to be picked by after the game; the next StartScene looks it up
  // again.
  mStick.mPickMesh = nullptr;
  concrete::RecordFinishedMiniGame(kGameId);
  RunAction(L"a_Back_23_MG6_complete", 0, 0, -1);
}

void CLevel_23MG16::PlayStep(float dt, qvrgame::CMouseCursor* cursor) {
  // Comes first so that a change of state made here already counts in the kCarried test below.
  UpdateCandlestick(dt, cursor);
  UpdateBlowOut(dt);
  if (mWindTimer > 0.0f) {
    mWindTimer += dt;
    if (mWindTimer >= 2.0f) mWindTimer = 0.0f;
    return;
  }
  if (mTimer > 0.0f) {
    // Set after a wrong candle, which stays lit for a moment: at double speed the timer goes from
    // 0.001 past 1 in about half a second, then the wind starts. No candle can be lit during this
    // or the wind.
    mTimer += 2.0f * dt;
    if (mTimer > 1.0f) {
      mTimer = 0.0f;
      Wind();
    }
    return;
  }
  if (mStick.mState != kCarried) return;
  const Vec fire = Add(cursor->GetPosition3D(1), mStick.mOffset);
  if (!concrete::LeftButton(*this, 4)) return;
  for (int k = 1; k <= kCandles; ++k) {
    SCandle& c = mCandles[k - 1];
    if (c.mLit || !c.mFire) continue;
    const Vec at = c.mFire->GetPosition3D();
    // Measured in the x-z plane, so height does not matter. The first unlit candle within reach
    // takes the click, and the loop ends there.
    if (std::hypot(at.x - fire.x, at.z - fire.z) > kReach) continue;
    Light(k, false);
    if (!mOrder.AddStep(k)) {
      mTimer = 0.001f;
    } else if (mOrder.IsComplete()) {
      Finish();
    }
    return;
  }
}

void CLevel_23MG16::ReplayStep(float dt, qvrgame::CMouseCursor* cursor) {
  UpdateCandlestick(dt, cursor);
  UpdateBlowOut(dt);
  if (mTimer > 0.0f) {
    mTimer += dt;
    if (mTimer > mReplayDelay) mTimer = 0.0f;
    return;
  }
  const bool flying = mStick.mState == kFlying;
  // A speed of 3 or more means that the first flight, to candle 7, has not begun. Dropping it to 2
  // makes this run once and gives flights of half a second.
  if (mStick.mSpeed >= 3.0f) {
    mStick.mSpeed = 2.0f;
    FlyTo(FlamePoint(7));
    return;
  }
  if (flying) return;
  for (const auto& pair : kReplayPairs) {
    // Lights one candle per landing. At candle 7 the first pair lights it and starts the flight to
    // 8; the state is then kFlying, so the remaining pairs are passed over until the next landing.
    if (mCandles[pair[0] - 1].mLit || mStick.mState == kFlying) continue;
    Light(pair[0], false);
    FlyTo(FlamePoint(pair[1]));
  }
  // Candle 6 ends the chain and starts no pair, so it is lit here. The speed of 2.9 stays below 3,
  // or the opening flight would begin again.
  if (!mCandles[5].mLit && mStick.mState != kFlying) {
    Light(6, false);
    mStick.mSpeed = 2.9f;
    Finish();
  }
}

int CLevel_23MG16::OnAction(const std::wstring& name, int mode) {
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) {
    StartScene();
  } else if (text::EqualsNoCase(name, L"a_Back_23_MG6_start")) {
    mPlaying = 1;
  } else if (text::EqualsNoCase(name, L"a_prestart_blow_b23")) {
    mBlowing = 1;
    for (SCandle& c : mCandles) {
      if (c.mFire) c.mFire->Start(0);
      c.mLit = 1;
    }
    Wind();
  } else if (text::EqualsNoCase(name, L"a_Back_23_MG6_stop")) {
    mPlaying = 0;
    mReplaying = 0;
  } else if (text::EqualsNoCase(name, L"a_skip")) {
    concrete::RecordFinishedMiniGame(kGameId);
    mReplaying = 1;
    mTimer = 0.0f;
    mReplayDelay = 0.0f;
    if (mStick.mState == kCarried) {
      FlyHome();
      mReplayDelay = 0.5f;
    }
    bool anyLit = false;
    for (const SCandle& c : mCandles) anyLit = anyLit || c.mLit;
    // The replay relights all candles from the first, so burning ones are blown out before it
    // starts. This delay of 2.5 s replaces the 0.5 s for a carried candlestick.
    if (anyLit) {
      Wind();
      mReplayDelay = 2.5f;
    }
    if (mReplayDelay > 0.0f) mTimer = 0.001f;
  }
  return 1;
}

long CLevel_23MG16::UpdateWhileFadingIn(float dt) {
  const bool started = concrete::ProgressFlag(L"B23MG6ActiveNow") == 1;
  for (int k = 1; k <= kCandles; ++k) {
    SCandle& c = mCandles[k - 1];
    // Before the game has started the candles appear burning: each is lit without sound and its
    // flame run 3 s ahead in one step. Later frames advance it normally.
    if (!started && !c.mLit) {
      Light(k, true);
      if (c.mFire) c.mFire->Update(3.0f, nullptr);
    } else if (c.mLit && c.mFire) {
      c.mFire->Update(dt, nullptr);
    }
  }
  return CBaseLevel::UpdateWhileFadingIn(dt);
}

void CLevel_23MG16::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  if (mBlowing) {
    UpdateBlowOut(dt);
    mWindTimer += dt;
    if (mWindTimer >= 2.0f) {
      mWindTimer = 0.0f;
      mBlowing = 0;
      mPlaying = 1;
    }
  }
  if (cursor) {
    if (mReplaying) ReplayStep(dt, cursor);
    else if (mPlaying) PlayStep(dt, cursor);
  }
  // Flames advance whether or not their candle counts as lit; Light and UpdateBlowOut start and
  // stop the effects themselves.
  for (SCandle& c : mCandles) {
    if (c.mFire) c.mFire->Update(dt, nullptr);
  }
  CBaseLevel::UpdateGame(dt, cursor);
}

void CLevel_23MG16::RenderElement(int index) {
  if (!concrete::IsEntry(*this, index, kAnchor)) {
    CBaseLevel::RenderElement(index);
    return;
  }
  for (SCandle& c : mCandles) {
    if (c.mLit && c.mLitModel) c.mLitModel->Render();
    if (c.mFire) c.mFire->Render();
  }
  const float glow = mStick.mFlicker.mCurrent;
  auto glowAt = [glow](qvrgame::CStaticObject3D* model) {
    if (!model) return;
    model->SetAlpha(glow);
    model->Render();
  };
  // Flying and arrived states share the carried parts, so exactly one set is drawn.
  if (mStick.mState == kResting) {
    if (mStick.mRestingModel) mStick.mRestingModel->Render();
    glowAt(mStick.mRestingGlow);
    if (mStick.mRestingFire) mStick.mRestingFire->Render();
  } else {
    if (mStick.mCarriedModel) mStick.mCarriedModel->Render();
    glowAt(mStick.mCarriedGlow);
    if (mStick.mCarriedFire) mStick.mCarriedFire->Render();
  }
}

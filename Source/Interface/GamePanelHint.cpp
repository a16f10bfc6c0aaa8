// The panel's hint and skip recharge, by difficulty, and the hint markers: star pairs that
// fly from the hint button to the target and circle it, and the target drawn again over
// the scene while a marker lives.
#include <cmath>
#include <numbers>

#include "AppSetting.h"
#include "qvrgame/GameSoundSystem.h"
#include "ParticleEngine/ParticleEffect.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GUIBaseObject.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrmath/Mat4.h"
#include "Interface/GamePanel.h"
#include "Profiles/UserInfo.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kCircleRadius = 75.0f;
constexpr float kStarSpeed = 900.0f;       // units a second, straight and round the circle
// On a circle of radius 75 a speed of 900 is 12 radians a second, and 12 * 0.2618 is half a turn:
// the second star circles opposite the first. A new radius or speed needs a new delay.
constexpr float kSecondStarDelay = 0.2618f;
// MarkerAlpha reaches 0 at exactly this age, so the highlight has faded out when the marker ends.
constexpr float kMarkerLife = 3.5f;
constexpr float kItemHintLife = 4.7f;

// One button's charge: hidden while charging, ready (with its sound once) past the time.
void Charge(float& timer, float time, float dt, qvrgame::CGUIBaseObject* button, qvrgame::CStaticObject3D* overlay,
            bool showButton, void (*ready)()) {
  timer += dt;
  bool shown = false;
  if (timer > time) {
    // With a time of 30, a timer of 30.01 plays the sound and is set to 31; the next frame's 31.02
    // is past the window. A timer that starts out half a second or more past its time stays
    // silent.
    if (timer < time + 0.5f) ready();
    shown = showButton;
    timer = time + 1.0f;  // so that the sound plays once
  } else if (overlay && time > 0.0f) {
    // The overlay shrinks from full height to 0.05: halfway through it stands at 0.525. The test
    // for a positive time keeps the division from meeting zero.
    overlay->SetScaleZ(1.0f - timer / time * 0.95f);
  }
  // Set once, so that a ready button stays unchanged from frame to frame.
  if (button) button->SetVisible(shown ? 1 : 0);
}

void PlayReady() {
  if (gSoundSystem) gSoundSystem->Play(L"I_Podskazka_gotova", 0.0f, 1);
}

void PlayHintShown() {
  if (gSoundSystem) gSoundSystem->Play(L"I_Poyavlenie_podskazki_1", 0.0f, 1);
}

// q seconds into its travel, a star flies straight from s to the circle round m and then
// round it at the same speed.
qvrmath::Vec3<float> StarAt(const qvrmath::Vec3<float>& s, const qvrmath::Vec3<float>& m, float q) {
  // The path is worked out in the x-z plane; y only blends from the start's to the target's.
  const float wx = m.x - s.x, wz = m.z - s.z;
  const float length = std::sqrt(wx * wx + wz * wz);
  // With start and target at one place there is no direction to divide by, so the star sits on the
  // target.
  if (length <= 0.0f) return m;
  const float c = kCircleRadius / length;
  // Bounds the argument of acos: a start closer than 75 units gives a ratio above 1 and the angle
  // 0.
  const float a = c <= -1.0f ? kPi : c >= 1.0f ? 0.0f : std::acos(c);
  const float ux = wx / length, uz = wz / length;
  float tx = std::cos(a) * ux - std::sin(a) * uz, tz = std::cos(a) * uz + std::sin(a) * ux;
  const qvrmath::Vec3<float> tangent{m.x + kCircleRadius * tx, m.y, m.z + kCircleRadius * tz};
  // Divided by the speed, so this is the flight's time in seconds and can be compared with q.
  const float straight = std::sqrt((tangent.x - s.x) * (tangent.x - s.x) + (tangent.z - s.z) * (tangent.z - s.z)) / kStarSpeed;
  if (q <= straight || straight <= 0.0f) {
    const float k = straight > 0.0f ? std::min(1.0f, q / straight) : 1.0f;
    return {s.x * (1.0f - k) + tangent.x * k, s.y * (1.0f - k) + tangent.y * k, s.z * (1.0f - k) + tangent.z * k};
  }
  // Is 0 at the moment the straight part ends, so the star goes over to the circle without a jump.
  // A full turn takes about 0.52 s.
  const float b = -(kStarSpeed / kCircleRadius) * (q - straight);
  const float rx = std::cos(b) * tx - std::sin(b) * tz, rz = std::cos(b) * tz + std::sin(b) * tx;
  return {m.x + kCircleRadius * rx, m.y, m.z + kCircleRadius * rz};
}

float MarkerAlpha(float t) {
  // Rises to 0.6 in 0.7 s, holds, and falls from 3.0 to 3.5 s: both 0.35 and 3.25 give 0.3.
  float alpha = t / 0.7f < 1.0f ? t / 0.7f : 1.0f;
  if (t > 3.0f) alpha = std::max(0.0f, 1.0f - (t - 3.0f) * 2.0f);
  return alpha * 0.6f;
}

void RestartStar(ParticleEngine::CParticleEffect* star, const qvrmath::Vec3<float>& at) {
  if (!star) return;
  // Placed before the start and the zero-length update, so neither works from the star's former
  // position.
  star->SetPosition3D(at);
  star->Clear();
  star->Start(1);
  star->Update(0.0f, nullptr);
}

}  // namespace

void CGamePanel::LoadHintEffects() {
  if (!gParticleStateManager) return;  // no emitter presets: no effect can be made
  for (auto* stars : {&mStarA, &mStarB})
    for (auto& star : *stars) {
      star = std::make_unique<ParticleEngine::CParticleEffect>(gGameCore);
      // An effect that fails to load becomes null, and the code that uses the stars tests for
      // that. Loaded ones stay stopped until RestartStar.
      if (star->LoadEffect(L"Data\\Particles\\Hint-shows_objects_STAR", 0, nullptr, 0) < 0) star.reset();
      else star->Stop(1);
    }
}

void CGamePanel::SetHintRechargeTimes() {
  // These values hold for a difficulty other than 1 and 2. The first difficulty charges hints in
  // 30 s and the skip in 90, the second in 60 and 120.
  mHintTime = mHogHintTime = mSkipTime = 60.0f;
  if (gCurrentUser.mDifficulty == 1) {
    mHintTime = mHogHintTime = 30.0f;
    mSkipTime = 90.0f;
  } else if (gCurrentUser.mDifficulty == 2) {
    mHintTime = mHogHintTime = 60.0f;
    mSkipTime = 120.0f;
  }
}

void CGamePanel::UpdateHintRecharge(float dt) {
  // Only the current mode's timer advances. The three hidden-object modes share one, so the charge
  // carries over between them.
  switch (mSceneMode) {
    case kModePush:
      Charge(gCurrentUser.mHintTimer, mHintTime, dt, mBHint, mHintCharge.get(), true, PlayReady);
      break;
    case kModeHog:
    case kModeHPush:
    case kModeHog2:
      Charge(gCurrentUser.mHogHintTimer, mHogHintTime, dt, mBHint, mHintCharge.get(), true, PlayReady);
      break;
    case kModeMiniGame:
      // A mini-game without the frame's buttons ("minigame_extr") keeps the skip hidden.
      Charge(gCurrentUser.mSkipTimer, mSkipTime, dt, mBSkip, mSkipCharge.get(), !mExtrMode, PlayReady);
      break;
    default:
      break;
  }
}

void CGamePanel::RenderRechargeButton(qvrgame::CGUIBaseObject* button, qvrgame::CStaticObject3D* look,
                                      qvrgame::CStaticObject3D* charge, float timer, float time) {
  // Charge makes the button visible only when it is ready, so visibility decides here between the
  // button and the charging picture.
  if (button && button->GetVisible()) {
    button->SetAlpha(mButtonsActive ? 1.0f : 0.3f);
    button->Render();
    return;
  }
  if (gRenderSystem) gRenderSystem->SetZEnable(1);
  if (charge) charge->RenderTruncateTexture();
  if (look) look->Render();
  if (gRenderSystem) gRenderSystem->SetZEnable(0);
  if (look && time - timer < 1.0f) {
    // One pulse in the last second: 0 with a second left, 1 at half a second, 0 again when ready.
    const float alpha = std::sin(kPi * (time - timer));
    if (mSceneMode == kModePush) look->RenderAsOverlay(alpha);
    else look->RenderAsOverlayZ(alpha);
  }
}

void CGamePanel::ShowHintAt(const qvrmath::Vec3<float>& position, qvrgame::CBaseObject* target, int marker) {
  const size_t b = marker == 1 ? 1 : 0;
  mMarkerPos[b] = position;
  PlayHintShown();
  mMarkerTimer[b] = 0.0f;
  mMarkerActive[b] = true;
  // Not owned, and shared by both markers. RenderHintEffects casts it on each call, even with no
  // marker active, so the object must stay alive or the pointer be cleared.
  mHintTarget = target;
  if (auto* geometry = dynamic_cast<qvrgame::CBaseGeometryObject*>(target)) {
    mHintTargetPos = geometry->GetPosition3D();
    if (mHintTargetPos.z < -250.0f) {
      // Under the panel's bar: the highlight is drawn just above it.
      mHintTargetPos.z = mBottomOffset - 320.0f;
      mMarkerPos[b] = mHintTargetPos;
    }
  }
  RestartStar(mStarA[b].get(), GetStarStart());
  RestartStar(mStarB[b].get(), GetStarStart());
}

void CGamePanel::ShowHintOnPredmet(const std::wstring& name) {
  PlayHintShown();
  mItemHintPos = GetPredmetPosition(name, 1);
  // Also holds the bar open in UpdatePanelSlide, so that the item can be seen.
  mItemHintOn = true;
  mItemHintTimer = 0.0f;
  for (const ItemList* list : {&mInventory, &mHogPush, &mHog2Push}) {
    const int count = list == &mInventory ? mInventoryCount : list == &mHogPush ? mHogPushCount : mHog2PushCount;
    const int i = FindItem(*list, count, name);
    // The sound has played by now, but no marker is started and the bar is no longer held open.
    if (i >= 0 && (*list)[static_cast<size_t>(i)]->mState == SPanelItem::kHeld) {
      mItemHintOn = false;  // the item is in the player's hand already
      return;
    }
  }
  mMarkerTimer[0] = 0.0f;
  mMarkerActive[0] = true;
  mMarkerPos[0] = mItemHintPos;
  RestartStar(mStarA[0].get(), GetStarStart());
  RestartStar(mStarB[0].get(), GetStarStart());
}

void CGamePanel::StopHintEffects() {
  for (auto* stars : {&mStarA, &mStarB})
    for (auto& star : *stars)
      if (star) star->Stop(0);
  // The markers stay active and run out by their own timers in UpdateHintMarkers; only the item's
  // hint ends here.
  mItemHintOn = false;
  mItemHintTimer = 0.0f;
}

qvrmath::Vec3<float> CGamePanel::GetStarPosition(int marker, int second) const {
  const size_t i = marker == 1 ? 1 : 0;
  // Must agree with the delay in UpdateHintMarkers. Until the second star's time has come, the
  // start position is returned.
  const float q = mMarkerTimer[i] - (second ? kSecondStarDelay : 0.0f);
  return q > 0.0f ? StarAt(GetStarStart(), mMarkerPos[i], q) : GetStarStart();
}

void CGamePanel::UpdateHintMarkers(float dt) {
  const bool itemHintOpening = mItemHintOn && mItemHintTimer < 0.5f;  // the panel slides open first
  for (size_t i = 0; i < 2; ++i) {
    if (!mMarkerActive[i]) continue;
    if (!itemHintOpening) mMarkerTimer[i] += dt;
    // The second marker waits until the first is 0.75 s old, so the two pairs set out one after
    // the other. With the first inactive it starts at once.
    if (i == 1 && mMarkerActive[0] && mMarkerTimer[0] < 0.75f) mMarkerTimer[1] = 0.0f;
    if (mMarkerTimer[i] > kMarkerLife) {
      mMarkerActive[i] = false;
      for (auto* star : {mStarA[i].get(), mStarB[i].get()})
        if (star) star->Stop(2);
      continue;
    }
    for (int second = 0; second < 2; ++second) {
      ParticleEngine::CParticleEffect* star = second ? mStarB[i].get() : mStarA[i].get();
      const float q = mMarkerTimer[i] - (second ? kSecondStarDelay : 0.0f);
      if (!star || q <= 0.0f) continue;
      star->SetPosition3D(StarAt(GetStarStart(), mMarkerPos[i], q));
      if (q > 0.01f) star->Update(dt, nullptr);
    }
  }
  if (mItemHintOn) {
    mItemHintTimer += dt;
    if (mItemHintTimer > kItemHintLife) mItemHintOn = false;
  }
}

int CGamePanel::RenderHintEffects(qvrmath::Mat4<float> matrix) {
  qvrmath::Mat4<float> identity;
  qvrmath::Mat4Identity(identity);
  for (size_t i = 0; i < 2; ++i)
    for (auto* star : {mStarA[i].get(), mStarB[i].get()})
      if (star) star->SetWorldMatrix3D(i == 0 && mItemHintOn ? identity : matrix);
  auto* target = dynamic_cast<qvrgame::CBaseGeometryObject*>(mHintTarget);
  for (size_t i = 0; i < 2; ++i) {
    if (!mMarkerActive[i] || !target) continue;
    const float alpha = MarkerAlpha(mMarkerTimer[i]);
    if (alpha <= 0.01f) continue;
    // The target is borrowed for one more drawing. Its own position is put back, but alpha and
    // matrix are set to 1 and identity, not to what they were.
    const qvrmath::Vec3<float> own = target->GetPosition3D();
    target->SetPosition3D(mHintTargetPos);
    target->SetAlpha(alpha);
    target->SetWorldMatrix3D(matrix);
    target->Render();
    target->SetAlpha(1.0f);
    target->SetPosition3D(own);
    target->SetWorldMatrix3D(identity);
  }
  // Tells whether a marker is alive, not whether something was drawn.
  return mMarkerActive[0] || mMarkerActive[1] ? 1 : 0;
}

void CGamePanel::RenderHintStars() {
  // An idle star (no particle alive, none made while drawing) draws nothing.
  for (auto* stars : {&mStarA, &mStarB})
    for (auto& star : *stars)
      if (star && (star->GetLiveCount() > 0 || star->GetSinhronizeUpdateRender())) star->Render();
}

/*
 * Plays a sequence puzzle with five ropes. A click lowers a rope and is compared with mOrder at
 * once; a correct one stays down, a wrong one sets mReturning, and the lowered ropes rise when it
 * has landed. UpdatePlay handles this, while UpdateFinishing lowers the remaining ropes after a
 * skip; both end in the action a_win_mg_kanat_b5. Falling, rising and finishing share the one
 * clock mT, and each sets it back to 0 when it ends.
 */
#include "Levels/Level_5.h"

#include <algorithm>
#include <iterator>

#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "Levels/ConcreteScene.h"
#include "Text/WideText.h"

namespace {

using Vec = qvrmath::Vec3<float>;
constexpr wchar_t kAnchor[] = L"A_PuhLetaet_02";
constexpr float kSpeed = 2.0f;  // every movement takes half a second

}  // namespace

const int CLevel_5::kNumbers[kRopes] = {1, 3, 4, 6, 8};
// Entries are list indices, not rope numbers: 1, 2, 0, 4, 3 means the ropes 03, 04, 01, 08, 06.
const int CLevel_5::kOrder[kRopes] = {1, 2, 0, 4, 3};

CLevel_5::CLevel_5(qvrgame::CGameCore* core) : CBaseLevel(core) {}

// The base releases the scene; the ropes point into its table and own nothing.
CLevel_5::~CLevel_5() = default;

void CLevel_5::Put(SRope& rope, const Vec& at) {
  if (rope.mObject) rope.mObject->SetPosition3D(at);
}

void CLevel_5::BindRopes() {
  for (int i = 0; i < kRopes; ++i) {
    SRope& rope = mRopes[i];
    rope = SRope{};
    const std::wstring name = concrete::NumberedName(L"A_Kanat_", kNumbers[i]);
    rope.mObject = GetStaticObject(name);
    rope.mPick = GetTriangleObject(concrete::NumberedName(L"T_Kanat_", kNumbers[i]));
    // The scene draws the ropes at its anchor.
    SetObjectVisible(name, 0);
    if (rope.mObject) {
      // Read from the object itself, so binding has to come before a rope has been moved.
      rope.mRest = rope.mObject->GetPosition3D();
      rope.mDown = {rope.mRest.x, rope.mRest.y, rope.mRest.z - kDrop};
    }
  }
}

int CLevel_5::OnAction(const std::wstring& name, int mode) {
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) {
    mActive = 1;
    mFinishing = mRopeMoving = mPullSoundPending = mReturnSoundPending = 0;
    std::copy(std::begin(kOrder), std::end(kOrder), mOrder);
    mStep = mLastRope = -1;
    mCorrect = mReturning = 0;
    mT = 0.0f;
    BindRopes();
    SetObjectCustomRender(kAnchor, 1);
    // Solved before: the ropes stay as the model puts them and take no input.
    if (concrete::ProgressFlag(L"win_mg_kanat_b5") == 1) mActive = mFinishing = 0;
  } else if (text::EqualsNoCase(name, L"a_run_minigame_b5")) {
    mActive = 1;
  } else if (text::EqualsNoCase(name, L"a_skip")) {
    mFinishing = 1;
    mT = 0.0f;
    mActive = 0;
    mPullSoundPending = 1;
  }
  return 1;
}

void CLevel_5::UpdateFinishing(float dt) {
  mActive = 0;
  if (mPullSoundPending) {
    concrete::PlaySceneSound(*this, L"05_Tyanem_za_verevku");
    concrete::PlaySceneSound(*this, L"05_Verevka_zafiksirovalas");
    mPullSoundPending = 0;
  }
  for (SRope& rope : mRopes) {
    if (!rope.mPulled) Put(rope, concrete::Between(rope.mRest, rope.mDown, mT));
  }
  // The ropes are placed before the clock advances, so the exact end place is set separately
  // below. With dt 0.125 they are placed at 0, 0.25, 0.5 and 0.75 and land in the fourth frame.
  mT += kSpeed * dt;
  if (mT < 1.0f) return;
  for (SRope& rope : mRopes) {
    if (!rope.mPulled) Put(rope, rope.mDown);
  }
  mT = 0.0f;
  mFinishing = 0;
  RunAction(L"a_win_mg_kanat_b5", 0, 0, -1);
}

void CLevel_5::UpdatePlay(float dt, qvrgame::CMouseCursor* cursor) {
  const Vec point = cursor ? cursor->GetPosition3D(1) : Vec{};
  for (SRope& rope : mRopes) {
    if (!rope.mMoving) continue;
    Put(rope, concrete::Between(rope.mRest, rope.mDown, mT));
    mT += kSpeed * dt;
    if (mT < 1.0f) continue;
    rope.mMoving = 0;
    mT = 0.0f;
    Put(rope, rope.mDown);
    mRopeMoving = 0;
    // mStep still being 4 at the landing means the fifth pull was correct, as a wrong one has
    // already put it back to -1.
    if (mStep == 4) {
      mActive = 0;
      RunAction(L"a_win_mg_kanat_b5", 0, 0, -1);
    }
  }
  // While a rope goes down, clicks and the rise both wait, which leaves mT to that rope.
  if (mRopeMoving) return;
  auto hovered = [&](const SRope& rope) {
    return concrete::PickHit(rope.mPick, point);
  };
  if (!mReturning) {
    if (!mCorrect) {
      // After a rise mCorrect is still 0, and this is what makes the ropes pulled before it
      // clickable again.
      for (SRope& rope : mRopes) rope.mPulled = rope.mMoving = 0;
    }
    const bool released = concrete::LeftButton(*this, 4);
    for (int i = 0; i < kRopes; ++i) {
      SRope& rope = mRopes[i];
      if (rope.mMoving || !hovered(rope) || !rope.Present()) continue;
      if (rope.mGlow < 2.0f) rope.mGlow += 3.0f * dt;
      if (!rope.mPulled && cursor) cursor->SetCursor(L"cur_click", 0);
      if (released && !rope.mPulled && !rope.mMoving) {
        ++mStep;
        mLastRope = i;
        rope.mGlow = 0.0f;
        rope.mPulled = rope.mMoving = 1;
        mRopeMoving = 1;
        concrete::PlaySceneSound(*this, L"05_Tyanem_za_verevku");
        mPullSoundPending = 1;
      }
      // Reached for a hovered rope without a click too, hence the test before mStep is used as an
      // index. After a correct pull the comparison goes on matching, so hovering changes nothing.
      // Pulling list index 1 and then 0 fails at the second pull, because mOrder[1] is 2.
      if (mStep < 0) continue;
      if (mOrder[mStep] == mLastRope) {
        mCorrect = 1;
        mReturning = 0;
        if (mPullSoundPending) {
          concrete::PlaySceneSound(*this, L"05_Verevka_zafiksirovalas");
          mPullSoundPending = 0;
        }
      } else {
        // Out of turn: it still goes down (it is moving), then every lowered rope rises.
        mCorrect = 0;
        mReturning = 1;
        mReturnSoundPending = 1;
        mLastRope = mStep = -1;
        rope.mPulled = 0;
      }
    }
    for (SRope& rope : mRopes) {
      if (rope.mGlow > 0.0f && !hovered(rope) && rope.Present()) rope.mGlow = std::max(0.0f, rope.mGlow - 5.0f * dt);
    }
    if (!mReturning) return;
  }
  if (mReturnSoundPending) {
    mReturnSoundPending = 0;
    concrete::PlaySceneSound(*this, L"05_Verevki_vozvraschayutsya");
  }
  for (SRope& rope : mRopes) {
    if (!rope.mObject) continue;
    const Vec p = rope.mObject->GetPosition3D();
    // A rope that was not lowered must be left out: blended from mDown, it would first jump down
    // by kDrop.
    if (p.x != rope.mRest.x || p.y != rope.mRest.y || p.z != rope.mRest.z) Put(rope, concrete::Between(rope.mDown, rope.mRest, mT));
  }
  mT += kSpeed * dt;
  if (mT < 1.0f) return;
  // Setting the exact rest place lets the comparison above pass over these ropes in the next rise.
  for (SRope& rope : mRopes) Put(rope, rope.mRest);
  mReturning = 0;
  mT = 0.0f;
}

void CLevel_5::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  if (mFinishing) UpdateFinishing(dt);
  if (mActive) UpdatePlay(dt, cursor);
  CBaseLevel::UpdateGame(dt, cursor);
}

void CLevel_5::RenderElement(int index) {
  CBaseLevel::RenderElement(index);
  if (!concrete::IsEntry(*this, index, kAnchor)) return;
  for (SRope& rope : mRopes) {
    if (!rope.Present()) continue;
    rope.mObject->Render();
    if (!rope.mPulled) rope.mObject->RenderAsOverlay(rope.mGlow);
  }
}

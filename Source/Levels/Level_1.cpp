/*
 * Starts the two tutorial tips on their actions, lets the tips' gates answer for an action, and
 * opens the difficulty menu shortly after the scene starts. OnAction resets mTimer on
 * "a_back_start"; UpdateGame runs it and decides about the menu.
 */
#include "Levels/Level_1.h"

#include <algorithm>

#include "Interface/SelectDifficulty.h"
#include "Levels/TutorialTips.h"
#include "Profiles/UserInfo.h"

namespace {

constexpr tutorial::STip kTips[] = {
    {L"HintFind", {420.0f, 0.0f, 0.0f}, 2, 8},
    {L"HintRegion", {-12.0f, 0.0f, 53.0f}, 0, 0},
};
constexpr tutorial::SGate kFind = {L"HintFind", L"simple", L"find", L"B1Ruchka", L"TF_B1Ruchka", L"del_find_B1Ruchka"};
constexpr tutorial::SGate kRegion = {L"HintRegion", L"simple", L"region", L"B1R1", L"TR_B1R1", L"mc_region_B1R1"};

}  // namespace

int CLevel_1::StartTutorialHint(const std::wstring& name) { return tutorial::StartTip(*this, mTipBox, kTips, name); }

int CLevel_1::OnAction(const std::wstring& name, int mode) {
  using tutorial::EGate;
  if (mode == 1) return 1;
  if (tutorial::Is(name, L"a_back_start")) mTimer = 0.0f;
  if (tutorial::Is(name, L"a_hint_Find")) StartTutorialHint(L"HintFind");
  // The find gate comes first: unless it answers kNotShowing, its answer ends the method and the
  // region tip isn't reached.
  if (const EGate g = tutorial::Test(*this, kFind, name); g != EGate::kNotShowing) return g == EGate::kRefused ? 0 : 1;
  if (tutorial::Is(name, L"a_hint_Region")) StartTutorialHint(L"HintRegion");
  if (const EGate g = tutorial::Test(*this, kRegion, name); g != EGate::kNotShowing)
    return g == EGate::kRefused ? 0 : 1;
  return 1;
}

void CLevel_1::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  mTimer += dt;
  // The jump to 10 leaves this window, so the difficulty is checked once per start: with dt 0.04
  // on the third frame, at 0.12.
  if (mTimer > 0.1f && mTimer < 5.0f) {
    mTimer = 10.0f;
    if (gCurrentUser.mDifficulty == 0 && gSelectDifficultyMenu) gSelectDifficultyMenu->Show();
  }
  mTimer = std::min(mTimer, 10.0f);
  CBaseLevel::UpdateGame(dt, cursor);
}

/*
 * Drives the tutorial tips of a scene. Named actions open the tips, and three gates decide whether
 * an action may pass while their tip is showing. OnAction first handles the actions that open
 * tips, then returns 0 for a refused action and 1 otherwise. The red tip has no gate: UpdateGame
 * times it through mTimer and closes it on a button press.
 */
#include "Levels/Level_2_Hog.h"

#include "AppSetting.h"
#include "qvrcore/InputSystem.h"
#include "Levels/TutorialTips.h"

namespace {

constexpr tutorial::STip kTips[] = {
    {L"HintHogSpisok", {150.0f, 0.0f, 330.0f}, 2, 0},
    {L"HintRed", {-250.0f, 0.0f, -280.0f}, 0, 8, nullptr, true},
    {L"HintNoj", {20.0f, 0.0f, -30.0f}, 0, 8},
    {L"HintNojPush", {13.0f, 0.0f, 206.0f}, 0, 0},
};
constexpr tutorial::SGate kSpisok = {L"HintHogSpisok", L"complex",        L"hog", L"Magnit",
                                     L"THK_Magnit_05", L"del_THK_Magnit_05"};
constexpr tutorial::SGate kNoj = {L"HintNoj", L"simple", L"sfind", L"H2Car", L"TSF_H2Car", L"del_sfind_H2Car"};
constexpr tutorial::SGate kNojPush = {L"HintNojPush", L"simple", L"spush", L"H2Car", L"TSP_H2Car", L"del_spush_H2Car"};

}  // namespace

int CLevel_2_Hog::StartTutorialHint(const std::wstring& name) {
  return tutorial::StartTip(*this, mTipBox, kTips, name);
}

int CLevel_2_Hog::OnAction(const std::wstring& name, int mode) {
  using tutorial::EGate;
  // Mode 1 is answered before anything changes, so it opens no tip and resets no timer.
  if (mode == 1) return 1;
  if (tutorial::Is(name, L"a_back_start")) {
    mTimer = 0.0f;
    SetObjectCustomRender(L"Model_Name", 1);
  }
  if (tutorial::Is(name, L"a_rehint_panel_H2Car")) {
    EndTutorialHint(L"HintNojPush");
    StartTutorialHint(L"HintNoj");
  }
  if (tutorial::Is(name, L"a_HintNoj")) StartTutorialHint(L"HintNoj");
  if (tutorial::Is(name, L"a_HintHogSpisok")) StartTutorialHint(L"HintHogSpisok");
  if (const EGate g = tutorial::Test(*this, kSpisok, name); g != EGate::kNotShowing)
    return g == EGate::kRefused ? 0 : 1;
  if (tutorial::Is(name, L"a_HintRed")) {
    StartTutorialHint(L"HintRed");
    mTimer = 0.0f;
  }
  // The red marks let nothing through until they are clicked away.
  if (GetTutorialHintName() == L"HintRed" && GetSceneEventCode() == 12) return 0;
  // Any answer but kNotShowing settles the result here. When this tip ends, the push tip opens at
  // once, but its own gate is first asked on a later call.
  if (const EGate g = tutorial::Test(*this, kNoj, name); g != EGate::kNotShowing) {
    if (g == EGate::kEnded) StartTutorialHint(L"HintNojPush");
    return g == EGate::kRefused ? 0 : 1;
  }
  if (const EGate g = tutorial::Test(*this, kNojPush, name); g != EGate::kNotShowing)
    return g == EGate::kRefused ? 0 : 1;
  return 1;
}

void CLevel_2_Hog::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  if (GetTutorialHintName() == L"HintRed" && GetSceneEventCode() == 12) {
    mTimer += dt;
    // A press in the first second closes nothing. The timer restarts with a_HintRed and grows only
    // while the scene event code is 12.
    if (mTimer > 1.0f && gInputSystem && gInputSystem->IsButton(0, 1)) {
      EndTutorialHint(L"HintRed");
      RunAction(L"a_end_hint_red_hog2", 0, 0, -1);
    }
  }
  CBaseLevel::UpdateGame(dt, cursor);
}

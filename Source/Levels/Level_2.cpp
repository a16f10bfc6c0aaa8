/*
 * Answers the scene's actions by starting two tutorial tips and asking each tip's gate whether an
 * action may go on. Each start comes before its test, so the action that opens a tip is put to
 * that tip's gate in the same call.
 */
#include "Levels/Level_2.h"

#include "Levels/TutorialTips.h"

namespace {

constexpr tutorial::STip kTips[] = {
    {L"HintDialog_Tutorial", {-140.0f, 0.0f, 100.0f}, 0, 8},
    {L"HintHogScene", {-300.0f, 0.0f, 0.0f}, 0, 8},
};
constexpr tutorial::SGate kHogScene = {L"HintHogScene",     L"simple",        L"hog", L"B2HogDivan",
                                       L"TH_B2HogDivan", L"mc_hog_B2HogDivan"};
constexpr tutorial::SGate kDialog = {L"HintDialog_Tutorial", L"simple",       L"mouse", L"B2Amanda",
                                     L"TM_B2Amanda",         L"del_mouse_B2Amanda"};

}  // namespace

int CLevel_2::StartTutorialHint(const std::wstring& name) { return tutorial::StartTip(*this, mTipBox, kTips, name); }

int CLevel_2::OnAction(const std::wstring& name, int mode) {
  using tutorial::EGate;
  if (mode == 1) return 1;
  if (tutorial::Is(name, L"a_hint_HogScene")) StartTutorialHint(L"HintHogScene");
  // While this gate answers, the dialogue tip below is neither started nor tested: its turn comes
  // when the gate reports kNotShowing.
  if (const EGate g = tutorial::Test(*this, kHogScene, name); g != EGate::kNotShowing) {
    if (g == EGate::kEnded) RunAction(L"a_hint_HogScene_done", 0, 0, -1);
    return g == EGate::kRefused ? 0 : 1;
  }
  if (tutorial::Is(name, L"a_hint_Man")) StartTutorialHint(L"HintDialog_Tutorial");
  if (const EGate g = tutorial::Test(*this, kDialog, name); g != EGate::kNotShowing)
    return g == EGate::kRefused ? 0 : 1;
  return 1;
}

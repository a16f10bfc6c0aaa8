/*
 * Moves the player between two tutorial tips, one for the panel and one for using the thing on the
 * scene, as named actions arrive. The return value of OnAction tells whether the action may go on:
 * 0 refuses it while a tip restricts input.
 */
#include "Levels/Level_4_Hog.h"

#include "Levels/TutorialTips.h"

namespace {

constexpr tutorial::STip kTips[] = {
    {L"HintPredmPanel", {}, 0, 8, L"H4Bant"},
    {L"HintPredmPush", {-120.0f, 0.0f, 200.0f}, 0, 0},
};
constexpr tutorial::SGate kPush = {L"HintPredmPush", L"simple",       L"hpush", L"H4Bant",
                                   L"THP_H4Bant",    L"del_hpush_H4Bant"};

}  // namespace

int CLevel_4_Hog::StartTutorialHint(const std::wstring& name) {
  return tutorial::StartTip(*this, mTipBox, kTips, name);
}

int CLevel_4_Hog::OnAction(const std::wstring& name, int mode) {
  using tutorial::EGate;
  if (mode == 1) return 1;
  if (tutorial::Is(name, L"a_HintPredmPanel")) StartTutorialHint(L"HintPredmPanel");
  if (tutorial::Is(name, L"a_on_cursor_H4Bant")) {
    EndTutorialHint(L"HintPredmPanel");
    StartTutorialHint(L"HintPredmPush");
  }
  // Going back to the panel tip returns at once, so this action is not itself measured against the
  // tip just started.
  if (tutorial::Is(name, L"a_rehint_panel_H4Bant")) {
    EndTutorialHint(L"HintPredmPush");
    StartTutorialHint(L"HintPredmPanel");
    return 1;
  }
  // While the panel's item is pointed at, only the close-up stays shut.
  if (GetTutorialHintName() == L"HintPredmPanel" && GetSceneEventCode() == 12)
    return MatchesHintTarget(name, L"simple", L"region", L"", L"TR_H4R") ? 0 : 1;
  if (const EGate g = tutorial::Test(*this, kPush, name); g != EGate::kNotShowing) return g == EGate::kRefused ? 0 : 1;
  return 1;
}

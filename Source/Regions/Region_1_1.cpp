/*
 * Starts tutorial tips from a local table when actions ask for them, and passes actions through a
 * gate that can refuse them.
 */
#include "Regions/Region_1_1.h"

#include "Levels/SceneServices.h"
#include "Levels/TutorialTips.h"

namespace {

constexpr tutorial::STip kTips[] = {
    {L"HintKlik", {-130.0f, 0.0f, 35.0f}, 0, 8},
    {L"HintKeyPanel", {}, 0, 8, L"B1Ruchka"},
    {L"HintKeyPush", {100.0f, 0.0f, 50.0f}, 0, 8},
};
constexpr tutorial::SGate kKlik = {L"HintKlik", L"simple", L"mouse", L"B1Ruchka", L"TM_B1Ruchka", L"del_mouse_B1Ruchka"};

}  // namespace

int CRegion_1_1::StartTutorialHint(const std::wstring& name) {
  return tutorial::StartTip(*this, mTipBox, kTips, name);
}

int CRegion_1_1::OnAction(const std::wstring& name, int mode) {
  using tutorial::EGate;
  if (mode == 1) return 1;
  if (tutorial::Is(name, L"a_hint_Klik")) StartTutorialHint(L"HintKlik");
  // The gate's answer ends the call, with 0 for a refused action; only kNotShowing lets the tests
  // below run.
  if (const EGate g = tutorial::Test(*this, kKlik, name); g != EGate::kNotShowing) return g == EGate::kRefused ? 0 : 1;
  // With the item already on the cursor the panel tip is skipped; without a scene panel the choice
  // is HintKeyPanel.
  if (tutorial::Is(name, L"a_hint_KeyPanel"))
    StartTutorialHint(gScenePanel && gScenePanel->IsCursorPredmet(L"B1Ruchka") ? L"HintKeyPush" : L"HintKeyPanel");
  if (tutorial::Is(name, L"a_hint_KeyPush")) {
    EndTutorialHint(L"HintKeyPanel");
    StartTutorialHint(L"HintKeyPush");
  }
  return 1;
}

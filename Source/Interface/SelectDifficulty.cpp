/*
 * Shows two buttons over a darkened screen and stores the chosen difficulty. The constructor ties
 * the button commands to static handlers, which reach the window through gSelectDifficultyMenu and
 * end in Choose. Show and Hide only start an animation; Update steps it while mShowState is not 0.
 */
#include "Interface/SelectDifficulty.h"

#include "Interface/GamePanel.h"
#include "Interface/MenuAnimation.h"
#include "Profiles/UserInfo.h"
#include "qvrgame/StaticObject3D.h"

CSelectDifficultyMenu* gSelectDifficultyMenu = nullptr;

namespace {

void Choose(int difficulty, int tipsOn) {
  // With no window registered a click changes nothing, not even the profile.
  if (!gSelectDifficultyMenu) return;
  gSelectDifficultyMenu->Hide();
  // The profile is written before the panel sets its recharge times, so the panel can go by the
  // new choice.
  gCurrentUser.mDifficulty = difficulty;
  gCurrentUser.mTutorialTipsOn = tipsOn;
  if (gGamePanel) gGamePanel->SetHintRechargeTimes();
}

}  // namespace

CSelectDifficultyMenu::CSelectDifficultyMenu(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent)
    : CGUIForm(core, parent) {
  AddMenuCommand(core, L"BCasualClick", BCasualClick);
  AddMenuCommand(core, L"BExpertClick", BExpertClick);
}

CSelectDifficultyMenu::~CSelectDifficultyMenu() {
  Release(0);
  if (gSelectDifficultyMenu == this) gSelectDifficultyMenu = nullptr;
}

long CSelectDifficultyMenu::LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2) {
  const long result = CGUIForm::LoadProperty(element, flags, flags2);
  mShowState = 0;
  mDarkening = LoadMenuDarkening(mGameCore, L"Source\\Interface\\SelectDifficulty");
  SetVisible(0);
  return result;
}

long CSelectDifficultyMenu::Release(int flags) {
  mDarkening.reset();
  return CGUIForm::Release(flags);
}

void CSelectDifficultyMenu::UpdateShowAnimation(float dt) {
  // The form stays visible through the closing animation and is hidden only when the step reports
  // its end.
  if (StepMenuAnimation(*this, mShowState, mShowPhase, dt, EMenuVariant::kC, EMenuVariant::kC, mDarkening.get()) ==
      EMenuStep::kClosed)
    SetVisible(0);
}

void CSelectDifficultyMenu::Show() {
  ShowMenu(*this, mShowState, mShowPhase, {4.0f, 0.0f, 584.0f}, true);
  if (mDarkening) mDarkening->SetAlpha(0.0f);
  SetVisible(1);
}

void CSelectDifficultyMenu::Hide() { HideMenu(*this, mShowState, mShowPhase); }

long CSelectDifficultyMenu::Update(float dt, qvrgame::CMouseCursor* cursor) {
  // The form's own update is skipped during an animation, so its buttons are not processed until
  // mShowState is back at 0.
  if (mShowState != 0) {
    UpdateShowAnimation(dt);
    return 0;
  }
  return CGUIForm::Update(dt, cursor);
}

long CSelectDifficultyMenu::Render() {
  if (!GetVisible()) return 0;
  if (mDarkening) mDarkening->Render();
  return CGUIForm::Render();
}

void CSelectDifficultyMenu::BCasualClick() { Choose(1, 1); }
void CSelectDifficultyMenu::BExpertClick() { Choose(2, 0); }

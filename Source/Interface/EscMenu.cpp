/*
 * Drives the pause menu from a single state number: while mShowState is non-zero, Update only
 * steps the show or hide animation, and at zero it reads Esc and then the form's controls. The
 * button commands are static and reach the menu through gEscMenu. Each starts the hide and stores
 * a target in gPendingState; RequestPendingState is called only when the animation reports that
 * the menu has closed.
 */
#include "Interface/EscMenu.h"

#include "AppSetting.h"
#include "Game.h"
#include "Interface/MenuAnimation.h"
#include "qvrcore/InputSystem.h"

CEscMenu* gEscMenu = nullptr;

CEscMenu::CEscMenu(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent) : CGUIForm(core, parent) {
  AddMenuCommand(core, L"EscBCContinue", EscBCContinue);
  AddMenuCommand(core, L"EscBCOptions", EscBCOptions);
  AddMenuCommand(core, L"EscBCExit", EscBCExit);
}

CEscMenu::~CEscMenu() {
  if (gEscMenu == this) gEscMenu = nullptr;
}

long CEscMenu::LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2) {
  const long result = CGUIForm::LoadProperty(element, flags, flags2);
  // Zero is the state at rest, in which Update reads input instead of stepping the animation.
  mShowState = 0;
  return result;
}

void CEscMenu::UpdateShowAnimation(float dt) {
  if (StepMenuAnimation(*this, mShowState, mShowPhase, dt, EMenuVariant::kB, EMenuVariant::kB, nullptr) ==
      EMenuStep::kClosed)
    RequestPendingState();
}

void CEscMenu::Show() { ShowMenu(*this, mShowState, mShowPhase, {-412.0f, 0.0f, -216.0f}, false); }

void CEscMenu::ShowAtOnce() {
  ClearState();
  SetPosition3D({4.0f, 0.0f, 4.0f});
  mShowState = 0;
}

void CEscMenu::Hide() { HideMenu(*this, mShowState, mShowPhase); }

long CEscMenu::Update(float dt, qvrgame::CMouseCursor* cursor) {
  // No input is read while the menu moves, so a second command from here cannot replace the
  // pending state during the hide.
  if (mShowState != 0) {
    UpdateShowAnimation(dt);
    return 0;
  }
  // Esc is tested before the controls, so that it continues even over a button.
  if (gInputSystem && gInputSystem->IsVKey(VK_ESCAPE, 1)) {
    EscBCContinue();
    return 0;
  }
  return CGUIForm::Update(dt, cursor);
}

void CEscMenu::EscBCContinue() {
  if (!gEscMenu) return;
  gEscMenu->Hide();
  gPendingState = kStateResumePlay;
}

void CEscMenu::EscBCOptions() {
  if (!gEscMenu) return;
  gEscMenu->Hide();
  gReturnState = kStatePauseMenu;
  gPendingState = kStateOptions;
}

void CEscMenu::EscBCExit() {
  if (!gEscMenu) return;
  gEscMenu->Hide();
  gPendingState = kStateLeavePlay;
}

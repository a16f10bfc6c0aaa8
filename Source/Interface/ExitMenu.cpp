/*
 * Runs the quit confirmation in the same way as an animated menu, with a darkening model that it
 * owns and draws before its own controls. Yes and No choose gPendingState and start the hide. When
 * the animation reports closed, the pending state is requested and gExitMenuShown is cleared.
 */
#include "Interface/ExitMenu.h"

#include "AppSetting.h"
#include "Game.h"
#include "Interface/MenuAnimation.h"
#include "qvrcore/InputSystem.h"
#include "qvrgame/StaticObject3D.h"

CExitMenu* gExitMenu = nullptr;

CExitMenu::CExitMenu(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent) : CGUIForm(core, parent) {
  AddMenuCommand(core, L"ExitBCYes", ExitBCYes);
  AddMenuCommand(core, L"ExitBCNo", ExitBCNo);
}

// Defined here, where CStaticObject3D is a complete type; the header only declares it, and the
// unique_ptr member needs the full type to delete it.
CExitMenu::~CExitMenu() {
  Release(0);
  if (gExitMenu == this) gExitMenu = nullptr;
}

long CExitMenu::LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2) {
  const long result = CGUIForm::LoadProperty(element, flags, flags2);
  mShowState = 0;
  mDarkening = LoadMenuDarkening(mGameCore, L"Source\\Interface\\ExitMenu");
  return result;
}

long CExitMenu::Release(int flags) {
  mDarkening.reset();
  return CGUIForm::Release(flags);
}

void CExitMenu::UpdateShowAnimation(float dt) {
  if (StepMenuAnimation(*this, mShowState, mShowPhase, dt, EMenuVariant::kC, EMenuVariant::kC, mDarkening.get()) ==
      EMenuStep::kClosed) {
    RequestPendingState();
    gExitMenuShown = 0;
  }
}

void CExitMenu::Show() {
  ShowMenu(*this, mShowState, mShowPhase, {4.0f, 0.0f, 584.0f}, true);
  if (mDarkening) mDarkening->SetAlpha(0.0f);
}

void CExitMenu::Hide() { HideMenu(*this, mShowState, mShowPhase); }

long CExitMenu::Update(float dt, qvrgame::CMouseCursor* cursor) {
  if (mShowState != 0) {
    UpdateShowAnimation(dt);
    return 0;
  }
  const long result = CGUIForm::Update(dt, cursor);
  // The state is tested again because the controls have just run: if Yes started the hide, Esc in
  // the same frame would otherwise replace kStateExit with gCurrentState.
  if (mShowState == 0 && gInputSystem && gInputSystem->IsVKey(VK_ESCAPE, 1)) ExitBCNo();
  return result;
}

long CExitMenu::Render() {
  if (mDarkening) mDarkening->Render();
  return CGUIForm::Render();
}

void CExitMenu::ExitBCYes() {
  if (!gExitMenu) return;
  gExitMenu->Hide();
  gPendingState = kStateExit;
}

void CExitMenu::ExitBCNo() {
  if (!gExitMenu) return;
  // The screen the game was on stays.
  gPendingState = gCurrentState;
  gExitMenu->Hide();
}

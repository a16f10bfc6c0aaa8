// Run-time display changes of the application object: display-mode requests, Alt+Enter
// and corrections after the desktop changed.
#include "AppSetting.h"
#include "GameApp.h"

bool CGameApp::ApplyDisplayChange() {
  // Display-mode requests are carried out once the display-mode work exists.
  gDisplayChangeRequest = 0;
  return true;
}

void CGameApp::CorrectDisplaySettings() {}
void CGameApp::ChangeScreenModeForAltEnter() {}

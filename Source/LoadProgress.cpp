#include "LoadProgress.h"

#include "AppSetting.h"
#include "Engine/qvrcore/Log.h"
#include "Engine/qvrcore/WindowSystem.h"

bool CLoadProgress::Init() {
  LOG_INFO(L"Loading screen: not there yet.");
  return true;
}

bool CLoadProgress::Step(int) {
  if (gWindowSystem) gWindowSystem->PeekMessageWindow();
  return !mAbort;
}

#include "AppSetting.h"

#include "GameApp.h"

#include "Engine/qvrcore/Log.h"
#include "Engine/qvrgame/GameCore.h"
#include "LoadProgress.h"

qvrgame::CGameCore* gGameCore = nullptr;
qvrcore::CWindowSystem* gWindowSystem = nullptr;
qvrcore::CInputSystem* gInputSystem = nullptr;
qvrcore::CRenderSystem* gRenderSystem = nullptr;
qvrgame::CGameSoundSystem* gSoundSystem = nullptr;
qvrgame::CAnimModelManager* gAnimModelManager = nullptr;
qvrgame::CTextManager* gTextManager = nullptr;
qvrvideo::CVideoPlayer* gVideoPlayer = nullptr;
qvrgame::CParticleStateManager* gParticleStateManager = nullptr;
qvrfile::CFileSystem* gFileSystem = nullptr;
qvrgame::CGameLight* gGameLight = nullptr;
qvrgame::CMouseCursor* gMouseCursor = nullptr;
qvrgame::CCamera* gCamera = nullptr;
CLoadProgress* gLoadProgress = nullptr;

qvrcore::SDevInitParams gVideoSettings;
qvrcore::SDevInitParams gVideoSettingsPending;
qvrcore::SDevInitParams gVideoSettingsPrevious;
float gInterfaceWidth = 1280.0f;
float gInterfaceHeight = 960.0f;
int gDisplayChangeRequest = 0;
int gDisplayChangeResult = 0;

namespace {
// Logged once per step so that a later issue's work shows where it is missing.
void NotThereYet(const wchar_t* what) { LOG_INFO(L"%s: not there yet.", what); }
}  // namespace

void CreateGameCore() {
  gGameCore = new qvrgame::CGameCore;
  gWindowSystem = gGameCore->GetWindow();
  gInputSystem = gGameCore->GetInput();
  gRenderSystem = gGameCore->GetRender();
  gSoundSystem = gGameCore->GetSound();
  gAnimModelManager = gGameCore->GetAnimModelManager();
  gTextManager = gGameCore->GetTextManager();
  gVideoPlayer = gGameCore->GetVideoPlayer();
  gParticleStateManager = gGameCore->GetParticleStateManager();
  gFileSystem = gGameCore->GetFileSystem();
  if (gFileSystem->Init(gGameFolder) < 0) LOG_ERROR(L"File system: no game folder %s.", gGameFolder.c_str());
  gLoadProgress = new CLoadProgress;
}

void ReleaseGameCore() {
  delete gLoadProgress;
  gLoadProgress = nullptr;
  // The globals go first: destroying the core may still destroy the window, and the window
  // procedure must then find nothing left to release.
  qvrgame::CGameCore* core = gGameCore;
  gGameCore = nullptr;
  gWindowSystem = nullptr;
  gInputSystem = nullptr;
  gRenderSystem = nullptr;
  gSoundSystem = nullptr;
  gAnimModelManager = nullptr;
  gTextManager = nullptr;
  gVideoPlayer = nullptr;
  gParticleStateManager = nullptr;
  gFileSystem = nullptr;
  delete core;
}

void UpdateDesktopSize(int) {}
void UpdateDesktopAspect() {}

void ReadVideoSettings() {
  NotThereYet(L"Settings file \"game.ini\"");
  gVideoSettings = qvrcore::SDevInitParams{};
  gVideoSettings.FullScreen = 0;
  gVideoSettings.Width = 1280;
  gVideoSettings.Height = 960;
}

void SetConfig() {}
bool FindGlobalMode() {
  NotThereYet(L"Display modes");
  return true;
}
void ChooseWindowSize() {}
bool FindDesktopMode() { return true; }
bool InitRenderParams(qvrcore::SDevInitParams&) { return true; }
void ComputeInterfaceSize(const qvrcore::SDevInitParams&) {
  gInterfaceWidth = 1280.0f;
  gInterfaceHeight = 960.0f;
}
void RestoreDesktopMode() {}
bool InitCamera() {
  NotThereYet(L"Camera");
  return true;
}
bool InitLight() {
  NotThereYet(L"Light");
  return true;
}
bool InitMouseCursor() {
  NotThereYet(L"Mouse cursor");
  return true;
}

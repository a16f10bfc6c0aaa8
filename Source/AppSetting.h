#pragma once
// Display records, the engine core's creation and the engine singletons, and the display
// set-up steps of start-up.
#include "Engine/qvrcore/RenderSystem.h"

namespace qvrcore {
class CWindowSystem;
class CInputSystem;
}
namespace qvrfile { class CFileSystem; }
namespace qvrvideo { class CVideoPlayer; }
namespace qvrgame {
class CGameCore;
class CGameSoundSystem;
class CTextManager;
class CAnimModelManager;
class CParticleStateManager;
class CGameLight;
class CMouseCursor;
class CCamera;
}  // namespace qvrgame
class CLoadProgress;

extern qvrgame::CGameCore* gGameCore;
extern qvrcore::CWindowSystem* gWindowSystem;
extern qvrcore::CInputSystem* gInputSystem;
extern qvrcore::CRenderSystem* gRenderSystem;
extern qvrgame::CGameSoundSystem* gSoundSystem;
extern qvrgame::CAnimModelManager* gAnimModelManager;
extern qvrgame::CTextManager* gTextManager;
extern qvrvideo::CVideoPlayer* gVideoPlayer;
extern qvrgame::CParticleStateManager* gParticleStateManager;
extern qvrfile::CFileSystem* gFileSystem;
extern qvrgame::CGameLight* gGameLight;
extern qvrgame::CMouseCursor* gMouseCursor;
extern qvrgame::CCamera* gCamera;
extern CLoadProgress* gLoadProgress;

extern qvrcore::SDevInitParams gVideoSettings;
extern qvrcore::SDevInitParams gVideoSettingsPending;
extern qvrcore::SDevInitParams gVideoSettingsPrevious;
extern float gInterfaceWidth;
extern float gInterfaceHeight;
extern int gDisplayChangeRequest;  // 0 none, 1 new mode, 2 new interface size, 3 restore previous
extern int gDisplayChangeResult;   // 0 none, 1 the new mode failed, 2 the previous mode was restored

// Creates the engine core and takes its systems into the globals; the loading screen too.
void CreateGameCore();
// Deletes what CreateGameCore made (the application's release calls it through the core).
void ReleaseGameCore();

// Display and settings steps of start-up. Until the display-mode work exists they keep a
// windowed 1280 x 960 window and log that they are not there yet.
void UpdateDesktopSize(int rotated);
void UpdateDesktopAspect();
void ReadVideoSettings();
void SetConfig();
bool FindGlobalMode();
void ChooseWindowSize();
bool FindDesktopMode();
bool InitRenderParams(qvrcore::SDevInitParams& record);
void ComputeInterfaceSize(const qvrcore::SDevInitParams& record);
void RestoreDesktopMode();
bool InitCamera();
bool InitLight();
bool InitMouseCursor();

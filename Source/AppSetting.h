#pragma once
// Display records, the engine core's creation and the engine singletons, and the display
// set-up steps of start-up.
#include <string>
#include <vector>

#include "qvrcore/RenderSystem.h"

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
class CModelAnimationManager;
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
extern qvrgame::CModelAnimationManager* gAnimModelManager;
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

// ---------------------------------------------------------------------------------------
// Display records and desktop measures

// One usable display mode: its size and the refresh rates listed for it.
struct SDisplayModeI {
  int Width = 0;
  int Height = 0;
  std::vector<int> RefreshRates;
};

struct SWorkArea {
  int left = 0, top = 0, right = 0, bottom = 0;
};

extern qvrcore::SDevInitParams gWindowedMode;  // 0 x 0 when no windowed size fits
extern qvrcore::SDevInitParams gDesktopMode;   // all 0 when the desktop is no listed mode
extern std::vector<SDisplayModeI> gDisplayModes;
extern int gDesktopWidth, gDesktopHeight;
extern int gSavedDesktopWidth, gSavedDesktopHeight;
extern float gDpiScaleX, gDpiScaleY;
extern SWorkArea gWorkArea;

// What the display code acts on: the desktop, the window and the device. The default host
// works on the platform and on gWindowSystem and gRenderSystem; tests put a recording host
// in its place.
class IDisplayHost {
 public:
  virtual ~IDisplayHost() = default;
  // Desktop
  virtual void MeasureDesktop(int& width, int& height) = 0;
  virtual bool WorkArea(SWorkArea& area) = 0;  // false when unknown
  virtual void DpiScale(float& x, float& y) = 0;
  // Modes of 32 bits per pixel: width, height, refresh rate (0 unknown), in the driver's order.
  struct SMode {
    int mWidth, mHeight, mRefreshRate, mBitsPerPixel;
  };
  virtual std::vector<SMode> ListModes() = 0;
  // The monitor's mode now, and a change of it (used only to put the saved desktop back).
  virtual void CurrentDisplaySize(int& width, int& height) = 0;
  virtual bool SetDisplaySize(int width, int height) = 0;
  // Window and device; both act on the same window and context.
  virtual bool ReInitWindow(int width, int height, int fullScreen, int fromLoop) = 0;
  virtual bool ReInitDevice(const qvrcore::SDevInitParams& params) = 0;
  virtual void SetInterfaceSize(float width, float height) = 0;  // Set2DSizeInfo, Set2DOrthoInfo
  virtual void CalculateInterfaceKoef() = 0;
  virtual void UpdateSizeDesktop(int rotated) = 0;  // window and render systems
  virtual long TestCooperativeLevel() = 0;
  virtual void ProcessMessages() = 0;
  virtual void SleepMs(unsigned ms) = 0;
};
IDisplayHost* DisplayHost();
// Null restores the default host.
void SetDisplayHostForTesting(IDisplayHost* host);

// ---------------------------------------------------------------------------------------
// Settings file "game.ini" in the per-user folder

// The folder, a separator and gIniName; empty (no settings file) while either is empty.
// The file is created empty when missing.
std::wstring GetIniPath();
int ReadIniInt(const wchar_t* section, const wchar_t* key, int defaultValue);
// An empty or non-finite value reads as the default.
float ReadIniFloat(const wchar_t* section, const wchar_t* key, float defaultValue);
// At most 199 characters (a 200-character buffer with its terminator).
std::wstring ReadIniString(const wchar_t* section, const wchar_t* key, const wchar_t* defaultValue);
bool WriteIniInt(const wchar_t* section, const wchar_t* key, int value);
bool WriteIniFloat(const wchar_t* section, const wchar_t* key, float value);  // "%f"
bool WriteIniString(const wchar_t* section, const wchar_t* key, const wchar_t* value);
// True once this run has read the key through the helpers above or written it: a writer
// at shutdown uses it to leave alone what this run never learnt (a failed start).
bool WasIniKeyReadOrSet(const wchar_t* section, const wchar_t* key);
void ResetIniTracking();

// ---------------------------------------------------------------------------------------
// Display steps of start-up and of the display changes

// The nearest whole value, an exact half toward zero (2.5 gives 2, -2.5 gives -2).
float RoundFloat(float value);

void UpdateDesktopSize(int rotated);
void UpdateDesktopAspect();
void ReadVideoSettings();
void SetConfig();
bool WindowExceedsWorkArea(int width, int height);
bool FindGlobalMode();
int FindDisplayModeIndex(int width, int height);
void ChooseWindowSize();
bool FindDesktopMode();
bool InitRenderParams(qvrcore::SDevInitParams& record);
void ComputeInterfaceSize(const qvrcore::SDevInitParams& record);
// ComputeInterfaceSize, then the size handed to the render system through the host.
void ApplyInterfaceSize(const qvrcore::SDevInitParams& record);
void RestoreDesktopMode();
bool InitCamera();
bool InitLight();
bool InitMouseCursor();

// Stores the mode in the current profile (full-screen flag; width and height only in full
// screen; wide flag) and saves the profile when there is a profile list.
void StoreModeInProfile(const qvrcore::SDevInitParams& mode);
// The desktop correction of the application object; 1 on success, 0 on failure.
int CorrectDisplaySettingsNow();

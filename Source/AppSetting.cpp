/*
 * Owns the engine globals and turns the settings file, the desktop and the monitor's mode list
 * into a display mode and an interface size. Desktop queries and display changes mostly go through
 * the host in gHost, which tests can replace. The steps share globals and depend on order:
 * UpdateDesktopSize measures the desktop, FindGlobalMode lists the modes, FindDesktopMode and
 * ChooseWindowSize derive the two reference modes, InitRenderParams completes a record from them
 * and ApplyInterfaceSize sets the 2D size from that record. Settings access records the keys it
 * touches, and the last functions set up camera, light and cursor.
 */
#include "AppSetting.h"

#include "GameApp.h"

#include "qvrlog/Log.h"
#include "qvrgame/GameCore.h"
#include "LoadProgress.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "qvrcore/InputSystem.h"
#include "qvrcore/WindowSystem.h"
#include "qvrgame/Camera.h"
#include "qvrgame/GameLight.h"
#include "qvrgame/InterfaceKoef.h"
#include "qvrgame/MouseCursor.h"
#include "Sdl/Display.h"
#include "Text/WideText.h"
#include "Windows/Clock.h"
#include "Windows/PrivateProfile.h"
#include "Profiles/UserInfo.h"
#include "Profiles/UserList.h"

// Most of these are borrowed from gGameCore, which provides them through its getters. The load
// progress, light, cursor and camera are separate allocations deleted by ReleaseGameCore. All are
// null before CreateGameCore and after ReleaseGameCore.
qvrgame::CGameCore* gGameCore = nullptr;
qvrcore::CWindowSystem* gWindowSystem = nullptr;
qvrcore::CInputSystem* gInputSystem = nullptr;
qvrcore::CRenderSystem* gRenderSystem = nullptr;
qvrgame::CGameSoundSystem* gSoundSystem = nullptr;
qvrgame::CModelAnimationManager* gAnimModelManager = nullptr;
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

// Written by ChooseWindowSize and FindDesktopMode. A zero width in gWindowedMode means that no
// window fits, and a zero width in gDesktopMode that the desktop's size is not in the list.
qvrcore::SDevInitParams gWindowedMode;
qvrcore::SDevInitParams gDesktopMode;
std::vector<SDisplayModeI> gDisplayModes;
int gDesktopWidth = 0, gDesktopHeight = 0;
int gSavedDesktopWidth = 0, gSavedDesktopHeight = 0;
float gDpiScaleX = 1.0f, gDpiScaleY = 1.0f;
SWorkArea gWorkArea;

namespace {

constexpr int kFormatX8R8G8B8 = 22;
constexpr size_t kIniStringBuffer = 200;

// The platform's desktop, window and device.
class CDefaultDisplayHost final : public IDisplayHost {
 public:
  void MeasureDesktop(int& width, int& height) override { platform::GetDesktopSize(width, height, nullptr); }
  bool WorkArea(SWorkArea& area) override {
    return platform::GetWorkArea(area.left, area.top, area.right, area.bottom);
  }
  void DpiScale(float& x, float& y) override { platform::GetDpiScale(x, y); }
  std::vector<SMode> ListModes() override {
    std::vector<SMode> modes;
    // A driver that does not say its rate (SDL's dummy and some virtual displays) is taken
    // as 60 Hz, so that its modes count as listed modes.
    for (const platform::SDisplayModeInfo& m : platform::ListDisplayModes())
      modes.push_back({m.mWidth, m.mHeight, m.mRefreshRate > 0 ? m.mRefreshRate : 60, m.mBitsPerPixel});
    return modes;
  }
  // Gives the same answer as MeasureDesktop, since this host never changes the monitor's mode.
  void CurrentDisplaySize(int& width, int& height) override { platform::GetDesktopSize(width, height, nullptr); }
  bool SetDisplaySize(int width, int height) override {
    // Full screen here is the desktop's own mode scaled: the monitor's mode is never
    // changed, so there is nothing to put back.
    LOG_INFO(L"Desktop mode %i x %i: the monitor keeps its own mode.", width, height);
    return true;
  }
  bool ReInitWindow(int width, int height, int fullScreen, int) override {
    // Refuses when there is no window yet or the size is not positive, so CorrectSizeWindow is
    // called only with a real window and a usable size.
    if (!gWindowSystem || !gWindowSystem->GetHWND() || width <= 0 || height <= 0) return false;
    gWindowSystem->CorrectSizeWindow(width, height, fullScreen);
    return true;
  }
  bool ReInitDevice(const qvrcore::SDevInitParams&) override {
    // The device and its textures outlive every display change; it only has to be there.
    return gRenderSystem && gRenderSystem->TestCooperativeLevel() >= 0;
  }
  void SetInterfaceSize(float width, float height) override {
    if (!gRenderSystem) return;
    // The 2D size and the orthographic extent get the same numbers, so both use the same interface
    // units.
    gRenderSystem->Set2DSizeInfo(width, height);
    gRenderSystem->Set2DOrthoInfo(width, height);
  }
  void CalculateInterfaceKoef() override { qvrgame::CalculateInterfaceKoef(gGameCore); }
  void UpdateSizeDesktop(int rotated) override {
    if (gWindowSystem) gWindowSystem->UpdateSizeDesktop(rotated);
    if (gRenderSystem) gRenderSystem->UpdateSizeDesktop();
  }
  long TestCooperativeLevel() override {
    // With no renderer the answer is a lost device, so a caller polling for readiness does not
    // take its absence for success.
    return gRenderSystem ? gRenderSystem->TestCooperativeLevel() : qvrcore::kDeviceLost;
  }
  void ProcessMessages() override {
    if (gWindowSystem) gWindowSystem->PeekMessageWindow();
  }
  void SleepMs(unsigned ms) override { platform::SleepMs(ms); }
};

CDefaultDisplayHost gDefaultHost;
IDisplayHost* gHost = &gDefaultHost;

// Settings-file keys this run has read or written, folded.
std::set<std::pair<std::wstring, std::wstring>> gIniTouched;
// Set by ReadVideoSettings and tested by SetConfig, so that default values in gVideoSettings
// cannot overwrite the player's file.
bool gVideoSettingsRead = false;

// Section and key are folded, so lookups in the set ignore letter case; null counts as an empty
// name.
void TouchIniKey(const wchar_t* section, const wchar_t* key) {
  gIniTouched.insert({text::Fold(section ? section : L""), text::Fold(key ? key : L"")});
}

// The result is empty when there is no user folder or file name, and the readers and writers test
// for that.
std::string IniPathUtf8() { return text::WideToUtf8(GetIniPath()); }

void IniNotWritten(const wchar_t* section) {
  LOG_WARNING(L"Settings file %s: section %s not written.", GetIniPath().c_str(), section);
}

int RoundToInt(float value) { return static_cast<int>(RoundFloat(value)); }

}  // namespace

IDisplayHost* DisplayHost() { return gHost; }
// The host is not owned and must outlive its use; null puts the platform host back.
void SetDisplayHostForTesting(IDisplayHost* host) { gHost = host ? host : &gDefaultHost; }

// The core comes first, since every other pointer is taken from it or built with it. gGameFolder
// must already be set, because the file system is initialised from it here.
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
  // A failure is only logged, and creation continues with the remaining objects.
  if (gFileSystem->Init(gGameFolder) < 0) LOG_ERROR(L"File system: no game folder %s.", gGameFolder.c_str());
  gLoadProgress = new CLoadProgress;
  gGameLight = new qvrgame::CGameLight(gGameCore);
  gMouseCursor = new qvrgame::CMouseCursor(gGameCore);
  gCamera = new qvrgame::CCamera(gGameCore);
}

// Light, cursor and camera were built with the core's pointer, so they are deleted while it still
// exists. Each pointer is nulled after its delete, and deleting null does nothing, so a second
// call does no harm.
void ReleaseGameCore() {
  delete gLoadProgress;
  gLoadProgress = nullptr;
  // The application's release normally deleted these already.
  delete gGameLight;
  gGameLight = nullptr;
  delete gMouseCursor;
  gMouseCursor = nullptr;
  delete gCamera;
  gCamera = nullptr;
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

// ---------------------------------------------------------------------------------------
// Settings file

std::wstring GetIniPath() {
  // Both parts are needed; without them the readers return their defaults and the writers do
  // nothing.
  if (gUserFolder.empty() || gIniName.empty()) return {};
  const std::wstring path = gUserFolder + L"/" + gIniName;
  // The file is touched on each call, so even a read goes through this step.
  platform::TouchFile(text::WideToUtf8(path));
  return path;
}

int ReadIniInt(const wchar_t* section, const wchar_t* key, int defaultValue) {
  // The key is recorded before the path is tested, so it counts as read even when there is no
  // settings file.
  TouchIniKey(section, key);
  const std::string path = IniPathUtf8();
  if (path.empty()) return defaultValue;
  return platform::GetPrivateProfileIntW(section, key, defaultValue, path);
}

// Goes through ReadIniString with an empty default, so an absent key and an empty value both give
// defaultValue.
float ReadIniFloat(const wchar_t* section, const wchar_t* key, float defaultValue) {
  const std::wstring value = ReadIniString(section, key, L"");
  if (value.empty()) return defaultValue;
  const double number = platform::LeadingDouble(value);
  const float result = static_cast<float>(number);
  // Tested after the narrowing to float, so a number that fits a double but not a float, such as
  // 1e39, is refused along with infinities and NaN.
  if (!std::isfinite(result)) {
    LOG_WARNING(L"Settings file: %s of %s is not a usable number (%s); %f is used.", key, section,
                value.c_str(), static_cast<double>(defaultValue));
    return defaultValue;
  }
  return result;
}

std::wstring ReadIniString(const wchar_t* section, const wchar_t* key, const wchar_t* defaultValue) {
  TouchIniKey(section, key);
  const std::string path = IniPathUtf8();
  const wchar_t* fallback = defaultValue ? defaultValue : L"";
  if (path.empty()) {
    std::wstring value = fallback;
    // Applies the limit that is passed to the profile reader below: a buffer of 200 has room for
    // 199 characters and the terminator, so a longer default is cut to 199.
    if (value.size() >= kIniStringBuffer) value.resize(kIniStringBuffer - 1);
    return value;
  }
  return platform::GetPrivateProfileStringW(section, key, fallback, kIniStringBuffer, path);
}

// A null value is written as empty text. False means there is no settings file or the write
// failed; only the second case is logged.
bool WriteIniString(const wchar_t* section, const wchar_t* key, const wchar_t* value) {
  TouchIniKey(section, key);
  const std::string path = IniPathUtf8();
  if (path.empty()) return false;
  if (!platform::WritePrivateProfileStringW(section, key, value ? value : L"", path)) {
    IniNotWritten(section);
    return false;
  }
  return true;
}

bool WriteIniInt(const wchar_t* section, const wchar_t* key, int value) {
  return WriteIniString(section, key, std::to_wstring(value).c_str());
}

bool WriteIniFloat(const wchar_t* section, const wchar_t* key, float value) {
  return WriteIniString(section, key, platform::FormatFixed6(value).c_str());
}

bool WasIniKeyReadOrSet(const wchar_t* section, const wchar_t* key) {
  return gIniTouched.count({text::Fold(section ? section : L""), text::Fold(key ? key : L"")}) != 0;
}

// Also forgets that the video section was read, so SetConfig writes nothing until
// ReadVideoSettings has run again.
void ResetIniTracking() {
  gIniTouched.clear();
  gVideoSettingsRead = false;
}

// The desktop size supplies the defaults for Width and Height, so UpdateDesktopSize has to run
// before this. Values are taken as they stand in the file; InitRenderParams later matches them to
// a real mode.
void ReadVideoSettings() {
  gVideoSettings = qvrcore::SDevInitParams{};
  gVideoSettings.Antialising = ReadIniInt(L"Video", L"Antialising", 0);
  gVideoSettings.FullScreen = ReadIniInt(L"Video", L"FullScreen", 1);
  gVideoSettings.Width = ReadIniInt(L"Video", L"Width", gDesktopWidth);
  gVideoSettings.Height = ReadIniInt(L"Video", L"Height", gDesktopHeight);
  gVideoSettings.Wide = ReadIniInt(L"Video", L"Wide", 0);
  gVideoSettings.RefreshRate = 0;  // the file's "RefreshRate" is never read
  gVideoSettings.mLeading = 1;
  gVideoSettings.Format = kFormatX8R8G8B8;
  gVideoSettings.mTrailing = 0;
  gVideoSettingsRead = true;
}

void SetConfig() {
  // Before the section was read there is nothing of the player's to write: the file keeps
  // what it holds.
  if (!gVideoSettingsRead) return;
  const std::string path = IniPathUtf8();
  if (path.empty()) return;
  // All six keys go out in a single write, and RefreshRate is written although ReadVideoSettings
  // does not take it back.
  const std::vector<std::pair<std::wstring, std::wstring>> keys = {
      {L"Antialising", std::to_wstring(gVideoSettings.Antialising)},
      {L"FullScreen", std::to_wstring(gVideoSettings.FullScreen)},
      {L"Width", std::to_wstring(gVideoSettings.Width)},
      {L"Height", std::to_wstring(gVideoSettings.Height)},
      {L"RefreshRate", std::to_wstring(gVideoSettings.RefreshRate)},
      {L"Wide", std::to_wstring(gVideoSettings.Wide)}};
  for (const auto& key : keys) TouchIniKey(L"Video", key.first.c_str());
  if (!platform::WritePrivateProfileStrings(L"Video", keys, path)) IniNotWritten(L"Video");
}

// ---------------------------------------------------------------------------------------
// Desktop and modes

float RoundFloat(float value) {
  // Infinities and NaN are returned unchanged, since the fraction computed below would be
  // meaningless for them.
  if (!std::isfinite(value)) return value;
  const float below = std::floor(value);
  const float fraction = value - below;
  if (fraction > 0.5f) return below + 1.0f;
  if (fraction < 0.5f) return below;
  // For example, 2.5 has the floor 2 and gives 2, while -2.5 has the floor -3 and gives -2.
  return value > 0.0f ? below : below + 1.0f;  // an exact half goes toward zero
}

namespace {

// The work area as the host reports it, limited to the desktop; the whole desktop when
// the host does not know it.
void MeasureWorkArea(bool rotated) {
  SWorkArea area;
  // An empty or inverted rectangle is treated like an unknown one.
  if (!gHost->WorkArea(area) || area.right <= area.left || area.bottom <= area.top) {
    gWorkArea = {0, 0, gDesktopWidth, gDesktopHeight};
    return;
  }
  // Compares orientations: after a turn to 1080 x 1920, a reported area of 1920 x 1040 is still
  // wide, so it becomes 1040 x 1920. An area already reported tall is left alone.
  const bool areaWide = area.right - area.left > area.bottom - area.top;
  if (rotated && areaWide != (gDesktopWidth > gDesktopHeight)) {
    // The system still reports the old orientation: turn its rectangle with the desktop.
    area = {area.top, area.left, area.bottom, area.right};
  }
  // Left and top are limited first because they are the lower bounds for right and bottom, which
  // keeps the width and height from going negative.
  gWorkArea.left = std::clamp(area.left, 0, gDesktopWidth);
  gWorkArea.top = std::clamp(area.top, 0, gDesktopHeight);
  gWorkArea.right = std::clamp(area.right, gWorkArea.left, gDesktopWidth);
  gWorkArea.bottom = std::clamp(area.bottom, gWorkArea.top, gDesktopHeight);
}

}  // namespace

// After a rotation the known size is swapped and not measured again, and the DPI scale is kept.
// The work area is renewed in both cases, and last, because it is limited to the new desktop size.
void UpdateDesktopSize(int rotated) {
  if (rotated) {
    std::swap(gDesktopWidth, gDesktopHeight);
  } else {
    gHost->MeasureDesktop(gDesktopWidth, gDesktopHeight);
    gHost->DpiScale(gDpiScaleX, gDpiScaleY);
    // Written as a negated comparison so that NaN is replaced by 1 as well as zero and negative
    // scales.
    if (!(gDpiScaleX > 0.0f)) gDpiScaleX = 1.0f;
    if (!(gDpiScaleY > 0.0f)) gDpiScaleY = 1.0f;
  }
  MeasureWorkArea(rotated != 0);
}

// Keeps the size that RestoreDesktopMode later compares with the current display.
void UpdateDesktopAspect() {
  gSavedDesktopWidth = gDesktopWidth;
  gSavedDesktopHeight = gDesktopHeight;
}

bool WindowExceedsWorkArea(int width, int height) {
  int frameWidth = 0, frameHeight = 0;
  platform::GetWindowFrameSize(frameWidth, frameHeight);
  const int frameX = RoundToInt(static_cast<float>(frameWidth) * gDpiScaleX);
  const int frameY = RoundToInt(static_cast<float>(frameHeight) * gDpiScaleY);
  const int longer = std::max(width, height), shorter = std::min(width, height);
  return longer + frameX > gWorkArea.right - gWorkArea.left || shorter + frameY > gWorkArea.bottom - gWorkArea.top;
}

// Rebuilds the list with one entry per size, gathering the refresh rates under it. 1920 x 1080
// reported at 144, 60 and 60 Hz becomes one entry with the rates 60 and 144. Returns false when no
// 32-bit mode of at least 800 x 600 is left.
bool FindGlobalMode() {
  gDisplayModes.clear();
  for (const IDisplayHost::SMode& mode : gHost->ListModes()) {
    if (mode.mBitsPerPixel != 32 || mode.mWidth < 800 || mode.mHeight < 600) continue;
    const int index = FindDisplayModeIndex(mode.mWidth, mode.mHeight);
    SDisplayModeI* entry = nullptr;
    if (index >= 0) {
      entry = &gDisplayModes[static_cast<size_t>(index)];
    } else {
      gDisplayModes.push_back({mode.mWidth, mode.mHeight, {}});
      // The pointer is used within this pass only, since a later push_back may move the entries.
      entry = &gDisplayModes.back();
    }
    // A size without a known rate stays in the list with no rates: FindDesktopMode skips it, while
    // InitRenderParams gives it 60.
    if (mode.mRefreshRate > 0 &&
        std::find(entry->RefreshRates.begin(), entry->RefreshRates.end(), mode.mRefreshRate) == entry->RefreshRates.end())
      entry->RefreshRates.push_back(mode.mRefreshRate);
  }
  // Smallest first and each size's rates rising, as Windows lists them: the last rate is
  // the highest.
  std::stable_sort(gDisplayModes.begin(), gDisplayModes.end(), [](const SDisplayModeI& a, const SDisplayModeI& b) {
    return a.Width != b.Width ? a.Width < b.Width : a.Height < b.Height;
  });
  for (SDisplayModeI& mode : gDisplayModes) std::sort(mode.RefreshRates.begin(), mode.RefreshRates.end());
  LOG_INFO(L"Display modes: %i usable.", static_cast<int>(gDisplayModes.size()));
  return !gDisplayModes.empty();
}

// Returns a position in gDisplayModes, which is valid until FindGlobalMode rebuilds and sorts the
// list, or -1.
int FindDisplayModeIndex(int width, int height) {
  for (size_t i = 0; i < gDisplayModes.size(); ++i)
    if (gDisplayModes[i].Width == width && gDisplayModes[i].Height == height) return static_cast<int>(i);
  return -1;
}

bool FindDesktopMode() {
  gDesktopMode = qvrcore::SDevInitParams{};
  // Set to zero explicitly, so after a failed search the record does not look like a real mode.
  gDesktopMode.Width = gDesktopMode.Height = gDesktopMode.RefreshRate = gDesktopMode.Format = 0;
  bool found = false;
  for (const SDisplayModeI& mode : gDisplayModes) {
    if (mode.RefreshRates.empty() || mode.Width != gDesktopWidth || mode.Height != gDesktopHeight) continue;
    gDesktopMode.Width = mode.Width;
    gDesktopMode.Height = mode.Height;
    // The rates are sorted upwards, so this is the highest one.
    gDesktopMode.RefreshRate = mode.RefreshRates.back();
    gDesktopMode.Format = kFormatX8R8G8B8;
    found = true;
  }
  if (!found) LOG_ERROR(L"No find node desktop.");
  return found;
}

// Walks a list of client sizes from large to small and takes the first that fits the work area
// with its frame. On a 1366 x 768 desktop the sizes 768 or more high do not fit once a frame is
// added; the seventh candidate, 600 times the aspect 1.7786, gives 1067 x 600 if the work area has
// room for it.
void ChooseWindowSize() {
  const float longer = static_cast<float>(std::max(gDesktopWidth, gDesktopHeight));
  const float shorter = static_cast<float>(std::min(gDesktopWidth, gDesktopHeight));
  // Longer over shorter, so the ratio is at least 1 in either orientation; a desktop of unknown
  // size counts as 4:3.
  const float a = shorter > 0.0f ? longer / shorter : 4.0f / 3.0f;
  auto clampTo = [](float v, float low, float high) { return RoundToInt(std::clamp(v, low, high)); };
  auto fits = [](int w, int h) { return !WindowExceedsWorkArea(w, h); };

  int w = 0, h = 0, step = 0;
  // 80 % of the desktop, fitted into the design size.
  float w2 = 0.8f * static_cast<float>(gDesktopWidth), h2 = 0.8f * static_cast<float>(gDesktopHeight);
  if (w2 > 1280.0f) {
    w2 = 1280.0f;
    h2 = 1280.0f / a;
  }
  if (h2 > 960.0f) {
    h2 = 960.0f;
    w2 = 960.0f * a;
  }
  const int w80 = RoundToInt(w2), h80 = RoundToInt(h2);
  // The same 80 % size with its sides forced into 1024 to 1280 and 768 to 960, for desktops where
  // the plain one falls outside.
  int w3 = std::min(w80, 1280);
  if (w3 < 1024) w3 = 1024;
  const int h3 = std::clamp(h80, 768, 960);
  const std::pair<int, int> candidates[] = {
      {1280, 960},
      {w80, h80},
      {w3, h3},
      {clampTo(768.0f * a, 1024.0f, 1280.0f), 768},
      {1024, clampTo(1024.0f / a, 768.0f, 960.0f)},
      {1024, 768},
      {clampTo(600.0f * a, 800.0f, 1280.0f), 600},
      {800, clampTo(800.0f / a, 600.0f, 960.0f)},
      {800, 600}};
  for (int i = 0; i < 9; ++i) {
    const auto [cw, ch] = candidates[i];
    // The unforced 80 % size is a candidate only within those limits. On a 1366 x 768 desktop it
    // is 1093 x 614 and is passed over for being too low.
    if (i == 1 && (cw < 1024 || cw > 1280 || ch < 768 || ch > 960)) continue;
    if (!fits(cw, ch)) continue;
    w = cw, h = ch, step = i + 1;
    break;
  }
  if (step >= 2 && step <= 8 && !(w == 800 && h == 600)) {
    const float r = static_cast<float>(std::max(w, h)) / static_cast<float>(std::min(w, h));
    if (w < 1024)
      h = RoundToInt(std::min(960.0f, static_cast<float>(w) / r));
    else if (h < 768)
      w = RoundToInt(std::min(1280.0f, static_cast<float>(h) * r));
  }
  // If no candidate fitted, width and height are 0 here, which InitRenderParams takes as a sign to
  // use full screen.
  gWindowedMode = qvrcore::SDevInitParams{};
  gWindowedMode.Width = w;
  gWindowedMode.Height = h;
  gWindowedMode.RefreshRate = 60;
  gWindowedMode.Format = kFormatX8R8G8B8;
}

// Completes the record in place and may switch it from windowed to full screen, so callers must
// read FullScreen again afterwards. For a window the requested size is replaced by the one from
// ChooseWindowSize. False means that neither the requested size nor the desktop's is in the mode
// list.
bool InitRenderParams(qvrcore::SDevInitParams& record) {
  if (!record.FullScreen) {
    if (gWindowedMode.Width > 0 && gWindowedMode.Height > 0) {
      record.Width = gWindowedMode.Width;
      record.Height = gWindowedMode.Height;
      // A window shares the desktop's refresh rate, so the 60 stored in gWindowedMode is not used
      // here.
      record.RefreshRate = gDesktopMode.RefreshRate;
      record.Format = kFormatX8R8G8B8;
      return true;
    }
    // No window fits this desktop: full screen at the desktop's size.
    record.FullScreen = 1;
    record.Width = gDesktopWidth;
    record.Height = gDesktopHeight;
  }
  int index = FindDisplayModeIndex(record.Width, record.Height);
  // A size from the settings file that this monitor does not offer is replaced by the desktop's
  // size.
  if (index < 0) index = FindDisplayModeIndex(gDesktopWidth, gDesktopHeight);
  if (index < 0) {
    LOG_ERROR(L"Init Render Params. No find video mode.");
    return false;
  }
  const SDisplayModeI& mode = gDisplayModes[static_cast<size_t>(index)];
  record.Width = mode.Width;
  record.Height = mode.Height;
  record.RefreshRate = mode.RefreshRates.empty() ? 60 : mode.RefreshRates.back();
  record.Format = kFormatX8R8G8B8;
  return true;
}

// Computes the size in interface units, not pixels, working with longer and shorter sides so that
// orientation does not matter. d is the aspect of the desktop and m that of the mode. A window
// keeps its own aspect as far as the limits allow, while full screen follows the desktop's,
// because the picture is scaled to the whole desktop.
void ComputeInterfaceSize(const qvrcore::SDevInitParams& record) {
  const float dl = static_cast<float>(std::max(gDesktopWidth, gDesktopHeight));
  const float ds = static_cast<float>(std::min(gDesktopWidth, gDesktopHeight));
  const float d = ds > 0.0f ? dl / ds : 4.0f / 3.0f;
  const float L = static_cast<float>(std::max(record.Width, record.Height));
  const float S = static_cast<float>(std::min(record.Width, record.Height));
  const float m = S > 0.0f ? L / S : 4.0f / 3.0f;
  float iw = 0.0f, ih = 0.0f;
  if (record.FullScreen && gRenderSystem) gRenderSystem->UpdateWideKoef();
  if (!record.FullScreen) {
    iw = L, ih = S;
    // The smallest window gets the 1024 x 768 interface. Other windows are enlarged until both
    // sides reach the minimum and then capped: 1280 x 720 becomes 1365 x 768 and is cut to 1280 x
    // 768.
    if (iw == 800.0f && ih == 600.0f) {
      iw = 1024.0f, ih = 768.0f;
    } else if (iw < 1024.0f) {
      iw = 1024.0f, ih = 1024.0f / m;
      if (ih < 768.0f)
        iw = 768.0f * m, ih = 768.0f;
      else
        ih = std::min(ih, 960.0f);
    } else if (ih < 768.0f) {
      iw = 768.0f * m, ih = 768.0f;
      if (iw < 1024.0f)
        iw = 1024.0f, ih = 1024.0f / m;
      else
        iw = std::min(iw, 1280.0f);
    }
  } else {
    // Modes larger than 1280 x 960 are brought down to about the design size. At 1920 x 1080, 1280
    // / d is 720, below the minimum of 768, so the height becomes 768 and the width 768 * d, about
    // 1365.
    if (L > 1280.0f && S > 960.0f) {
      if (1280.0f / d > 960.0f) {
        iw = 960.0f * d, ih = 960.0f;
        if (iw < 1024.0f) iw = 1024.0f, ih = 1024.0f / d;
      } else {
        iw = 1280.0f, ih = 1280.0f / d;
        if (ih < 768.0f) iw = 768.0f * d, ih = 768.0f;
      }
    } else if (L <= 1024.0f || S <= 768.0f) {
      if (1024.0f / d > 768.0f)
        iw = 1024.0f, ih = 1024.0f / d;
      else
        iw = 768.0f * d, ih = 768.0f;
    } else if (d > m) {
      iw = L, ih = L / d;
      if (ih < 768.0f) iw = 768.0f * d, ih = 768.0f;
    } else {
      iw = d * S, ih = S;
      if (iw < 1024.0f) iw = 1024.0f, ih = 1024.0f / d;
    }
    // Limits the result to 1280 x 960 one side at a time, without restoring the aspect: the 1365 x
    // 768 from above becomes 1280 x 768.
    if (record.Wide) {
      if (iw > 1280.0f)
        iw = 1280.0f;
      else
        ih = std::min(ih, 960.0f);
    }
  }
  gInterfaceWidth = iw;
  gInterfaceHeight = ih;
}

// Updates the two globals first and then tells the host, so the renderer and code reading the
// globals see the same size.
void ApplyInterfaceSize(const qvrcore::SDevInitParams& record) {
  ComputeInterfaceSize(record);
  gHost->SetInterfaceSize(gInterfaceWidth, gInterfaceHeight);
}

void RestoreDesktopMode() {
  // Without a size saved by UpdateDesktopAspect there is nothing to compare or restore.
  if (gSavedDesktopWidth <= 0 || gSavedDesktopHeight <= 0) return;
  int width = 0, height = 0;
  gHost->CurrentDisplaySize(width, height);
  if (width == gSavedDesktopWidth && height == gSavedDesktopHeight) return;
  // The saved size is turned to the orientation the display has now: 1920 x 1080 saved and a
  // portrait display now asks for 1080 x 1920.
  const int longer = std::max(gSavedDesktopWidth, gSavedDesktopHeight);
  const int shorter = std::min(gSavedDesktopWidth, gSavedDesktopHeight);
  if (width > height)
    gHost->SetDisplaySize(longer, shorter);
  else
    gHost->SetDisplaySize(shorter, longer);
}

void StoreModeInProfile(const qvrcore::SDevInitParams& mode) {
  gCurrentUser.mFullScreen = mode.FullScreen;
  // A windowed mode leaves the stored width and height alone, so the profile keeps its last
  // full-screen size for a later return to full screen.
  if (mode.FullScreen) {
    gCurrentUser.mScreenWidth = mode.Width;
    gCurrentUser.mScreenHeight = mode.Height;
  }
  gCurrentUser.mWide = mode.Wide;
  // The fields of gCurrentUser are updated in any case; saving needs a user list and a named user.
  if (gUserList && !gCurrentUser.mName.empty() && !gUserList->SaveUser(gCurrentUser))
    LOG_WARNING(L"The display mode was not saved in the profile of %s.", gCurrentUser.mName.c_str());
}

// ---------------------------------------------------------------------------------------
// Camera, light and cursor

bool InitCamera() {
  if (!gCamera || !gRenderSystem) return false;
  // Perspective from above the ground plane: its fields of view make the plane Y = 0 show
  // exactly the interface size.
  gCamera->SetProjectionType(0);
  gCamera->SetFov(gRenderSystem->GetFovX(), gRenderSystem->GetFovY());
  gCamera->SetWideKoef(gRenderSystem->GetWideKoefX(), gRenderSystem->GetWideKoefY());
  // The camera stands 1010 above the plane Y = 0, so a far plane of 1110 takes in that plane and
  // 100 units below it.
  gCamera->SetFarPlane(1110.0f);
  gCamera->SetNearPlane(0.1f);
  gCamera->SetPosition({0.0f, 1010.0f, 0.0f});
  gCamera->SetDirection({0.0f, -1.0f, 0.0f});
  // The view runs along -Y, so the up vector cannot be Y; Z becomes the top of the screen.
  gCamera->SetUp({0.0f, 0.0f, 1.0f});
  gCamera->Update(0.0f);
  gRenderSystem->SetTransform(qvrcore::kTransformView, gCamera->GetViewMatrix());
  gRenderSystem->SetTransform(qvrcore::kTransformProjection, gCamera->GetProjectionMatrix(1));
  return true;
}

bool InitLight() {
  // Only a missing light is a failure. Without a renderer the ambient state is skipped and the
  // result is still true.
  if (!gGameLight) return false;
  gGameLight->SetName(L"Light");
  gGameLight->SetType(3);  // directional
  gGameLight->SetDiffuse(1.0f, 1.0f, 1.0f, 1.0f);
  gGameLight->SetAmbient(0.0f, 0.0f, 0.0f, 1.0f);
  gGameLight->SetSpecular(1.0f, 1.0f, 1.0f, 1.0f);
  gGameLight->SetDirection({0.0f, -1.0f, 0.0f});
  gGameLight->SetRange(1000.0f);
  gGameLight->SetAttenuation(1.0f, 0.0f, 0.0f);
  gGameLight->Enable(true);
  if (gRenderSystem) gRenderSystem->SetRenderState(qvrcore::kRsAmbient, 0xFEFEFEFEu);
  return true;
}

bool InitMouseCursor() {
  if (!gMouseCursor) return false;
  // A cursor file that cannot be loaded ends the set-up here, before the cursor is placed or made
  // visible.
  if (gMouseCursor->Load(L"Data\\Cursors\\Cursors.xml") < 0) {
    LOG_ERROR(L"Load info for mouse cursor.");
    return false;
  }
  // The back buffer's centre, in the interface units the cursor is placed in.
  if (gRenderSystem) gMouseCursor->SetPosition2D(gRenderSystem->Get2DWidth() / 2, gRenderSystem->Get2DHeight() / 2);
  gMouseCursor->SetVisible(1);
  gMouseCursor->SetFollowSystemCursor(1);
  // Input is optional: without it the cursor is still placed, shown and updated, and the result is
  // true.
  if (gInputSystem) {
    gInputSystem->Update();
    gInputSystem->SetVisibleSystemCursor(1);
  }
  gMouseCursor->Update(0.0f);
  return true;
}

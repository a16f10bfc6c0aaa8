#pragma once
// The render system: brings up the device behind the window (OpenGL 3.3 core, or the
// headless device that records instead of drawing), owns the render settings and the
// font resources, and carries the frame's clear, begin, end and present.
#include <cstdint>
#include <memory>
#include <string>

#include "Engine/qvrcore/FontResources.h"
#include "Engine/qvrcore/RenderSettings.h"

namespace platform { class IRenderDevice; }

namespace qvrcore {

class CFont;
class CWindowSystem;

// The display record handed to the device: nine 32-bit integers.
struct SDevInitParams {
  int32_t mLeading = 1;
  int32_t FullScreen = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t RefreshRate = 0;
  int32_t Format = 22;
  int32_t Antialising = 0;
  int32_t Wide = 0;
  int32_t mTrailing = 0;
};

// Result of TestCooperativeLevel, with Direct3D's numbers.
constexpr long kDeviceOk = 0;
constexpr long kDeviceLost = static_cast<long>(static_cast<int32_t>(0x88760868));
constexpr long kDeviceNotReset = static_cast<long>(static_cast<int32_t>(0x88760869));

class CRenderSystem {
 public:
  CRenderSystem();
  ~CRenderSystem();
  CRenderSystem(const CRenderSystem&) = delete;
  CRenderSystem& operator=(const CRenderSystem&) = delete;

  // Creates the device for the window: OpenGL when the window has a GL-capable video
  // driver, the headless device otherwise (or when forced). Negative on failure.
  long Init(CWindowSystem* window, const SDevInitParams& params);
  void Release();
  bool IsHeadless() const;

  void SetSizeGraphicsInfo(int width, int height);
  void Set2DSizeInfo(float width, float height);
  void Set2DOrthoInfo(float width, float height);
  int GetGraphicsWidth() const { return mGraphicsWidth; }
  int GetGraphicsHeight() const { return mGraphicsHeight; }
  float Get2DWidth() const { return m2DWidth; }
  float Get2DHeight() const { return m2DHeight; }

  long TestCooperativeLevel();
  long Clear();
  long Begin();
  long End();  // presents the frame
  bool IsDeviceLost() const { return false; }
  void UpdateSizeDesktop() {}
  void SetDepthTest(bool on);

  CRenderSettingsManager* GetRenderSetingsManager() { return &mSettings; }
  CFontResources* GetFontResources() { return &mFonts; }
  int GetRenderSetingID(const wchar_t* name) const;
  // Makes a font from a registered font resource; negative while fonts cannot be drawn.
  long CreateFontW(CFont* font, const wchar_t* name, int height, int bold, int dynamic,
                   int resource, uint32_t maxChar, unsigned long flags);

  platform::IRenderDevice* GetDevice() { return mDevice.get(); }
  uint64_t FrameCount() const { return mFrames; }

  // Set by the application while it is inactive in full screen.
  int mDeactivated = 0;

 private:
  std::unique_ptr<platform::IRenderDevice> mDevice;
  CRenderSettingsManager mSettings;
  CFontResources mFonts;
  int mGraphicsWidth = 1280, mGraphicsHeight = 960;
  float m2DWidth = 1280.0f, m2DHeight = 960.0f;
  uint64_t mFrames = 0;
  bool mInFrame = false;
};

}  // namespace qvrcore

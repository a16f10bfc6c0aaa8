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
class CTexture;
class CWindowSystem;

// Vertex of the declaration "XYZDiffuseTex1": position, ARGB colour, texture coordinates
// (24 bytes, in this order).
struct SVertexXYZDiffuseTex1 {
  float x, y, z;
  uint32_t colour;
  float u, v;
};
static_assert(sizeof(SVertexXYZDiffuseTex1) == 24);

// Texture formats by Direct3D's numbers.
constexpr int kFormatA8R8G8B8 = 21;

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

  // A texture the CPU writes: LockRect gives its pixels (A8R8G8B8: bytes B, G, R, A),
  // UnlockRect hands them to the device. Null on failure. The render system owns it.
  CTexture* CreateTexture(int width, int height, int format, int flags);
  // Draws textured quads in the 2D interface space (x right, y down, in interface units):
  // four vertices per quad, in the order top-left, top-right, bottom-right, bottom-left.
  // Quads that share texture and setting are batched into one draw by the device.
  void DrawTexturedQuads2D(const CTexture* texture, int renderSettingId,
                           const SVertexXYZDiffuseTex1* vertices, size_t vertexCount);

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

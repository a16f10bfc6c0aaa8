#include "Engine/qvrcore/RenderSystem.h"

#include <cstdlib>
#include <cstring>

#include "Engine/qvrcore/Font.h"
#include "Engine/qvrcore/Log.h"
#include "Engine/qvrcore/WindowSystem.h"
#include "Platform/Device/RenderDevice.h"
#include "Platform/Sdl/Window.h"

namespace qvrcore {

namespace {
// A very dark slate rather than black, so that an empty frame shows where the window is.
constexpr uint32_t kClearColour = 0xFF141820u;
}  // namespace

CRenderSystem::CRenderSystem() = default;
CRenderSystem::~CRenderSystem() { Release(); }

long CRenderSystem::Init(CWindowSystem* window, const SDevInitParams& params) {
  if (!window || !window->GetHWND()) {
    LOG_ERROR(L"Render system: no window.");
    return -1;
  }
  if (mDevice) return 0;  // the device outlives display changes
  const char* forced = std::getenv("BRACKENMOOR_HEADLESS");
  const bool headless = window->IsHeadless() || (forced && std::strcmp(forced, "1") == 0);
  if (!headless) {
    std::string error;
    mDevice = platform::CreateGlDevice(window->GetHWND(), error);
    if (!mDevice) {
      LOG_ERROR(L"Render system: no OpenGL 3.3 device (%S).", error.c_str());
      return -1;
    }
  } else {
    mDevice = std::make_unique<platform::CHeadlessDevice>(params.Width, params.Height);
  }
  int w = 0, h = 0;
  mDevice->DrawableSize(w, h);
  LOG_INFO(L"Render device: %S, %i x %i.", mDevice->Name(), w, h);
  return 0;
}

void CRenderSystem::Release() {
  mDevice.reset();
  mSettings.Clear();
  mFonts.Clear();
}

bool CRenderSystem::IsHeadless() const { return !mDevice || mDevice->IsHeadless(); }

void CRenderSystem::SetSizeGraphicsInfo(int width, int height) {
  mGraphicsWidth = width;
  mGraphicsHeight = height;
}

void CRenderSystem::Set2DSizeInfo(float width, float height) {
  m2DWidth = width;
  m2DHeight = height;
}

void CRenderSystem::Set2DOrthoInfo(float width, float height) {
  m2DWidth = width;
  m2DHeight = height;
}

long CRenderSystem::TestCooperativeLevel() { return mDevice ? kDeviceOk : kDeviceLost; }

long CRenderSystem::Clear() {
  if (!mDevice) return -1;
  mDevice->Clear(kClearColour);
  return 0;
}

long CRenderSystem::Begin() {
  if (!mDevice || mInFrame) return -1;
  mDevice->BeginFrame();
  mInFrame = true;
  return 0;
}

long CRenderSystem::End() {
  if (!mDevice || !mInFrame) return -1;
  mDevice->Present();
  mInFrame = false;
  ++mFrames;
  return 0;
}

void CRenderSystem::SetDepthTest(bool on) {
  if (mDevice) mDevice->SetDepthTest(on);
}

int CRenderSystem::GetRenderSetingID(const wchar_t* name) const {
  return name ? mSettings.GetRenderSetingID(name) : -1;
}

long CRenderSystem::CreateFontW(CFont* font, const wchar_t* name, int height, int bold, int dynamic,
                                int resource, uint32_t maxChar, unsigned long flags) {
  if (!font || !name || !*name) return -1;
  font->mName = name;
  font->mHeight = height;
  font->mBold = bold;
  font->mDynamic = dynamic;
  font->mResource = resource;
  font->mMaxChar = maxChar;
  // Glyph rasterisation arrives with the text renderer; until then a font is a description.
  font->mCreated = false;
  return -1;
}

}  // namespace qvrcore

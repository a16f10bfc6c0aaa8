#pragma once
// The render device behind the engine's render system. Two implementations: OpenGL 3.3
// core on the SDL window, and a headless one that records what it is asked to do.
// Nothing above this interface knows which one runs.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct PlatformWindow;

namespace platform {

class IRenderDevice {
 public:
  virtual ~IRenderDevice() = default;
  virtual const char* Name() const = 0;
  virtual bool IsHeadless() const = 0;
  // Clears colour (ARGB) and depth.
  virtual void Clear(uint32_t argb) = 0;
  virtual void BeginFrame() = 0;
  // Ends the frame and shows it.
  virtual void Present() = 0;
  virtual void SetDepthTest(bool on) = 0;
  // Size of what is drawn into, in pixels (HiDPI aware).
  virtual void DrawableSize(int& width, int& height) const = 0;
};

// What the headless device recorded; tests inspect it.
struct SHeadlessRecord {
  uint64_t mFrames = 0;
  uint64_t mClears = 0;
  uint32_t mLastClearColour = 0;
  bool mDepthTest = false;
};

class CHeadlessDevice final : public IRenderDevice {
 public:
  CHeadlessDevice(int width, int height) : mWidth(width), mHeight(height) {}
  const char* Name() const override { return "headless"; }
  bool IsHeadless() const override { return true; }
  void Clear(uint32_t argb) override {
    ++mRecord.mClears;
    mRecord.mLastClearColour = argb;
  }
  void BeginFrame() override {}
  void Present() override { ++mRecord.mFrames; }
  void SetDepthTest(bool on) override { mRecord.mDepthTest = on; }
  void DrawableSize(int& width, int& height) const override {
    width = mWidth;
    height = mHeight;
  }
  const SHeadlessRecord& Record() const { return mRecord; }

 private:
  int mWidth, mHeight;
  SHeadlessRecord mRecord;
};

// The OpenGL device on the window's GL context; null (with the reason) when the window
// cannot have one, e.g. under SDL's dummy video driver.
std::unique_ptr<IRenderDevice> CreateGlDevice(PlatformWindow* window, std::string& error);

}  // namespace platform

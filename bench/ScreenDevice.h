#pragma once
// The frame benchmarks on the OpenGL device, the one a player's frames reach, beside the
// headless device's figures. The window is small (its pixels weigh little), so what the
// floor measures is the device taking the frame's batches: uploading vertices, indices and
// pictures, setting states and issuing the draws. The device is wrapped so that the floor
// can be given the batches a frame queued (the device hands them over at each flush, and
// clears them) and the number of pictures it uploaded.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Device/RenderDevice.h"
#include "Sdl/Window.h"

#include "RecordedFrame.h"

class CKeptFrameDevice final : public platform::IRenderDevice {
 public:
  explicit CKeptFrameDevice(std::unique_ptr<platform::IRenderDevice> inner) : mInner(std::move(inner)) {}

  // While on, the batches of every flush of a frame are kept (Present starts a new frame).
  void Keep(bool on) { mKeep = on; }
  const SRecordedFrame& Kept() const { return mKept; }
  uint64_t Uploads() const { return mUploads; }

  const char* Name() const override { return mInner->Name(); }
  bool IsHeadless() const override { return mInner->IsHeadless(); }
  void Clear(uint32_t argb) override {
    KeepQueued();
    mInner->Clear(argb);
  }
  void BeginFrame() override {
    if (mKeep) mKept.Clear();
    mInner->BeginFrame();
  }
  void Present() override {
    KeepQueued();
    mInner->Present();
  }
  void SetDepthTest(bool on) override { mInner->SetDepthTest(on); }
  void DrawableSize(int& width, int& height) const override { mInner->DrawableSize(width, height); }
  int CreateTexture(int width, int height) override { return mInner->CreateTexture(width, height); }
  bool UploadTexture(int id, const uint8_t* bgra, int pitch) override {
    KeepQueued();
    ++mUploads;
    return mInner->UploadTexture(id, bgra, pitch);
  }
  void DestroyTexture(int id) override {
    KeepQueued();
    mInner->DestroyTexture(id);
  }
  bool ReadTexture(int id, int& width, int& height, std::vector<uint8_t>& bgra) override {
    return mInner->ReadTexture(id, width, height, bgra);
  }
  bool TakeTexture(int id, int& width, int& height, std::vector<uint8_t>& bgra) override {
    return mInner->TakeTexture(id, width, height, bgra);
  }
  uint8_t* TexturePixelsToWrite(int id) override { return mInner->TexturePixelsToWrite(id); }
  bool TextureWritten(int id) override {
    KeepQueued();
    ++mUploads;
    return mInner->TextureWritten(id);
  }
  bool Draw(const platform::SDrawCall& draw) override { return mInner->Draw(draw); }
  bool DrawQuads(const platform::SDrawCall& draw) override { return mInner->DrawQuads(draw); }
  platform::CDrawBatcher* Queue() override { return mInner->Queue(); }
  void ClearMask() override {
    KeepQueued();
    mInner->ClearMask();
  }
  void SetClipBox(const platform::SClipBox& box) override {
    KeepQueued();
    mInner->SetClipBox(box);
  }
  bool ReadPixels(int& width, int& height, std::vector<uint8_t>& bgra) override {
    KeepQueued();
    return mInner->ReadPixels(width, height, bgra);
  }

 private:
  // Every call that flushes the device's queue first hands its batches to the kept frame.
  void KeepQueued() {
    if (mKeep && mInner->Queue()) mKept.Append(*mInner->Queue());
  }
  std::unique_ptr<platform::IRenderDevice> mInner;
  SRecordedFrame mKept;
  bool mKeep = false;
  uint64_t mUploads = 0;
};

// The OpenGL device on a small window of the X display, for the process's life; null with
// the reason where there is no display or no OpenGL 3.3.
inline std::unique_ptr<CKeptFrameDevice> OpenScreenDevice(std::string& why) {
  static HWND window = nullptr;
  if (!window) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
      why = "no X display (run under xvfb-run for the OpenGL device's figures)";
      return nullptr;
    }
    setenv("SDL_VIDEODRIVER", "x11", 1);
    if (!platform::InitVideo(why)) return nullptr;
    platform::SWindowParams params;
    params.mTitle = "bench";
    params.mWidth = 160;
    params.mHeight = 120;
    window = platform::CreateGameWindow(
        params, [](HWND w, UINT m, WPARAM a, LPARAM b) { return platform::DefWindowProcW(w, m, a, b); }, why);
    if (!window) return nullptr;
  }
  std::unique_ptr<platform::IRenderDevice> gl = platform::CreateGlDevice(window, why);
  if (!gl) return nullptr;
  platform::PumpMessages();
  return std::make_unique<CKeptFrameDevice>(std::move(gl));
}

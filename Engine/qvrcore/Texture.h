#pragma once
// A texture held by the render system, loaded from a picture file or written by the CPU.
#include <cstdint>
#include <string>

namespace qvrcore {

class CTexture {
 public:
  virtual ~CTexture() = default;
  int GetWidth() const { return mWidth; }
  int GetHeight() const { return mHeight; }
  // CPU access to a texture made with CRenderSystem::CreateTexture: A8R8G8B8 rows (bytes
  // B, G, R, A), pitch in bytes. Negative on failure.
  long LockRect(void** bits, int* pitch);
  // Hands the written pixels to the device.
  long UnlockRect();

  int mId = -1;  // the device's handle; -1 while none is loaded
  int mWidth = 0;
  int mHeight = 0;
  std::wstring mName;
};

}  // namespace qvrcore

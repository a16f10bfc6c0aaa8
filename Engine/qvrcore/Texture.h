#pragma once
// A texture held by the render system, loaded from a picture file or written by the CPU.
// Textures loaded from the same file share one device texture; it is freed when the last
// CTexture that holds it lets go (UnLoad, Release or destruction).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qvrcore {

class CRenderSystem;
struct STextureData;

class CTexture {
 public:
  CTexture() = default;
  virtual ~CTexture();
  CTexture(const CTexture& other);
  CTexture& operator=(const CTexture& other);

  int GetWidth() const { return mWidth; }
  int GetHeight() const { return mHeight; }
  // CPU access to a texture made with CRenderSystem::CreateTexture: A8R8G8B8 rows (bytes
  // B, G, R, A), pitch in bytes. Negative on failure (not a CPU texture, already locked).
  long LockRect(void** bits, int* pitch);
  // Hands the written pixels to the device. Negative when it was not locked.
  long UnlockRect();

  // Makes a texture that was loaded from a file resident again after UnLoad; 0 when it
  // is (already) resident, negative when its file cannot be loaded.
  long Load(unsigned long flags = 0);
  // Lets go of the device texture and keeps the name, so Load can bring it back.
  long UnLoad(unsigned long flags = 0);
  // Lets go of everything; the texture is empty afterwards.
  long Release(unsigned long flags = 0);
  bool IsLoaded() const { return mId > 0; }
  bool Empty() const { return mName.empty() && !mCpu; }
  // Texture-coordinate extent of the picture (1.0: the whole texture is the picture).
  float GetUMax() const { return mUMax; }
  float GetVMax() const { return mVMax; }

  int mId = -1;  // the device's handle; -1 while none is loaded
  int mWidth = 0;
  int mHeight = 0;
  std::wstring mName;

 private:
  friend class CRenderSystem;
  CRenderSystem* mOwner = nullptr;
  std::shared_ptr<STextureData> mData;
  // CPU textures on a device that keeps no pixels in memory: the written pixels (where the
  // device keeps them, LockRect writes the device's own in place and this stays empty).
  std::vector<uint8_t> mPixels;
  float mUMax = 1.0f, mVMax = 1.0f;
  bool mCpu = false;
  bool mLocked = false;
};

}  // namespace qvrcore

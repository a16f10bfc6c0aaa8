#pragma once
// A vertex buffer the CPU fills (Lock / Unlock) and DrawPrimitive draws from.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace qvrcore {

class CRenderSystem;

class CVertexBuffer {
 public:
  uint32_t GetSize() const { return static_cast<uint32_t>(mBytes.size()); }
  uint32_t GetStride() const { return mStride; }
  int GetDeclaration() const { return mDeclaration; }
  // The bytes from offset (size 0: to the end). Negative when already locked, released
  // or out of range.
  long Lock(uint32_t offset, uint32_t size, void** data, unsigned long flags);
  long Unlock(unsigned long flags = 0);
  long Release(unsigned long flags = 0);
  bool IsLocked() const { return mLocked; }
  const uint8_t* Data() const { return mBytes.data(); }

 private:
  friend class CRenderSystem;
  std::vector<uint8_t> mBytes;
  uint32_t mStride = 24;
  int mDeclaration = 0;
  bool mLocked = false;
};

}  // namespace qvrcore

/*
 * Lends out the buffer's bytes in place under a single lock flag, which Unlock or Release clears.
 */
#include "qvrcore/VertexBuffer.h"

namespace qvrcore {

long CVertexBuffer::Lock(uint32_t offset, uint32_t size, void** data, unsigned long flags) {
  (void)flags;
  if (!data || mLocked || mBytes.empty()) return -1;
  if (size == 0) size = static_cast<uint32_t>(mBytes.size()) - std::min<uint32_t>(offset, static_cast<uint32_t>(mBytes.size()));
  // The sum is taken in 64 bits so it cannot wrap: offset 4294967295 with size 2 is refused
  // instead of passing as 1.
  if (static_cast<uint64_t>(offset) + size > mBytes.size()) return -1;
  *data = mBytes.data() + offset;
  mLocked = true;
  return 0;
}

long CVertexBuffer::Unlock(unsigned long flags) {
  (void)flags;
  if (!mLocked) return -1;
  mLocked = false;
  return 0;
}

long CVertexBuffer::Release(unsigned long flags) {
  (void)flags;
  mBytes = {};
  mLocked = false;
  return 0;
}

}  // namespace qvrcore

// The headless device: draws nothing, keeps textures in memory and the batches of the last
// presented frame, so tests can see what a frame would have drawn.
#include <cstring>

#include "Device/RenderDevice.h"

namespace platform {

namespace {
// A fixed limit, where the GL device asks its driver, so a size accepted here can still be refused
// there.
constexpr int kMaxTextureSide = 16384;
}

// Only recorded: batches queued before a clear remain in the frame.
void CHeadlessDevice::Clear(uint32_t argb) {
  ++mRecord.mClears;
  mRecord.mLastClearColour = argb;
}

// Drops whatever was queued since the last Present, so it does not show up in LastFrame.
void CHeadlessDevice::BeginFrame() { mFrame.Clear(); }

void CHeadlessDevice::Present() {
  ++mRecord.mFrames;
  // After the swap mFrame holds the older frame's batches, hence the clear that follows.
  mLast.Swap(mFrame);
  mFrame.Clear();
}

// A new texture starts as zero bytes. The first id is 1, for slot 0; 0 reports a refused size.
int CHeadlessDevice::CreateTexture(int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide) return 0;
  // Ids are never reused, so a stale id is caught rather than aliasing a new texture.
  const size_t slot = mTextures.size();
  mTextures.emplace_back();
  STexture& t = mTextures[slot];
  t.width = width;
  t.height = height;
  t.live = true;
  t.pixels.assign(static_cast<size_t>(width) * height * 4, 0);
  ++mRecord.mLiveTextures;
  mRecord.mLiveTextureBytes += t.pixels.size();
  return static_cast<int>(slot) + 1;
}

bool CHeadlessDevice::UploadTexture(int id, const uint8_t* bgra, int pitch) {
  if (id <= 0 || static_cast<size_t>(id) > mTextures.size() || !bgra) return false;
  STexture& t = mTextures[id - 1];
  if (!t.live || pitch < t.width * 4) return false;
  // Rows are stored packed, so padding is dropped: with a width of 3 and a pitch of 16, 12 bytes
  // of each row are copied.
  for (int y = 0; y < t.height; ++y) {
    std::memcpy(t.pixels.data() + static_cast<size_t>(y) * t.width * 4,
                bgra + static_cast<size_t>(y) * pitch, static_cast<size_t>(t.width) * 4);
  }
  ++mRecord.mUploads;
  return true;
}

// The id must be live, as nothing is checked here. The byte count is lowered before the swap,
// which leaves t.pixels empty.
std::vector<uint8_t> CHeadlessDevice::Retire(int id) {
  STexture& t = mTextures[id - 1];
  t.live = false;
  mRecord.mLiveTextureBytes -= t.pixels.size();
  --mRecord.mLiveTextures;
  std::vector<uint8_t> pixels;
  pixels.swap(t.pixels);  // "= {}" would keep the room
  return pixels;
}

void CHeadlessDevice::DestroyTexture(int id) {
  // A second destroy finds no live texture and leaves the counters alone.
  if (TexturePixels(id)) Retire(id);
}

bool CHeadlessDevice::ReadTexture(int id, int& width, int& height, std::vector<uint8_t>& bgra) {
  const std::vector<uint8_t>* pixels = TexturePixels(id, &width, &height);
  if (!pixels) return IRenderDevice::ReadTexture(id, width, height, bgra);
  bgra = *pixels;
  return true;
}

bool CHeadlessDevice::TakeTexture(int id, int& width, int& height, std::vector<uint8_t>& bgra) {
  // Size is read first, then Retire moves the pixels out without a copy. For a dead id the base
  // version reports failure with a zero size.
  if (!TexturePixels(id, &width, &height)) return IRenderDevice::TakeTexture(id, width, height, bgra);
  bgra = Retire(id);
  return true;
}

// The pointer, like the one TexturePixels returns, lasts until CreateTexture next grows the array.
const CHeadlessDevice::STexture* CHeadlessDevice::Live(int id) const {
  if (id <= 0 || static_cast<size_t>(id) > mTextures.size() || !mTextures[id - 1].live) return nullptr;
  return &mTextures[id - 1];
}

uint8_t* CHeadlessDevice::TexturePixelsToWrite(int id) {
  return Live(id) ? mTextures[id - 1].pixels.data() : nullptr;
}

// The pixels were already written in place, so this just counts the write as an upload.
bool CHeadlessDevice::TextureWritten(int id) {
  if (!Live(id)) return false;
  ++mRecord.mUploads;
  return true;
}

const std::vector<uint8_t>* CHeadlessDevice::TexturePixels(int id, int* width, int* height) const {
  const STexture* t = Live(id);
  if (!t) return nullptr;
  if (width) *width = t->width;
  if (height) *height = t->height;
  return &t->pixels;
}

}  // namespace platform

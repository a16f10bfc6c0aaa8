/*
 * Implements the texture handle: pixel access through LockRect and UnlockRect, residency through
 * Load, UnLoad and Release. Handles share one STextureData through mData, and dropping the last
 * share runs its destructor, which reports to the owner. Reading picture files and uploading
 * written pixels are left to mOwner.
 */
#include "qvrcore/Texture.h"

#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrcore/TextureData.h"

namespace qvrcore {

STextureData::~STextureData() {
  if (mOwner && mId > 0) mOwner->TextureGone(*this);
}

CTexture::~CTexture() = default;

CTexture::CTexture(const CTexture& other) { *this = other; }

CTexture& CTexture::operator=(const CTexture& other) {
  if (this == &other) return *this;
  mId = other.mId;
  mWidth = other.mWidth;
  mHeight = other.mHeight;
  mName = other.mName;
  mOwner = other.mOwner;
  mData = other.mData;
  mUMax = other.mUMax;
  mVMax = other.mVMax;
  // A copy of a CPU texture shares its device texture but cannot write it.
  mPixels.clear();
  // With mCpu false, UnLoad and Release do drop the copy's share, which they refuse to do for the
  // CPU texture itself.
  mCpu = false;
  mLocked = false;
  return *this;
}

long CTexture::LockRect(void** bits, int* pitch) {
  if (!bits || !pitch) return -1;
  // Pixels come from mPixels when it is filled, otherwise from the owner; null covers both a
  // non-CPU texture and a second lock.
  uint8_t* pixels = mCpu && !mLocked ? (mPixels.empty() && mOwner ? mOwner->CpuTexturePixels(this) : mPixels.data())
                                     : nullptr;
  if (!pixels) {
    LOG_ERROR(L"LockRect on texture %s: %S.", mName.c_str(),
              mLocked ? "already locked" : "not a texture made for the CPU");
    return -1;
  }
  *bits = pixels;
  *pitch = mWidth * 4;
  mLocked = true;
  return 0;
}

long CTexture::UnlockRect() {
  if (!mLocked) return -1;
  mLocked = false;
  return mOwner ? mOwner->UploadCpuTexture(this) : -1;
}

long CTexture::Load(unsigned long flags) {
  (void)flags;
  if (mId > 0 && mData && mData->mId > 0) return 0;
  if (mCpu) return mId > 0 ? 0 : -1;
  if (mName.empty() || !mOwner) return -1;
  // The loader also receives this object, so it gets a copy of the name that a change to mName
  // cannot invalidate.
  const std::wstring name = mName;
  return mOwner->LoadTextureFile(name.c_str(), this);
}

long CTexture::UnLoad(unsigned long flags) {
  (void)flags;
  if (mCpu) return 0;  // CPU textures stay with their owner
  mData.reset();
  mId = -1;
  return 0;
}

long CTexture::Release(unsigned long flags) {
  (void)flags;
  if (mCpu) return 0;  // owned by the render system
  mData.reset();
  mId = -1;
  mWidth = mHeight = 0;
  mName.clear();
  mUMax = mVMax = 1.0f;
  return 0;
}

}  // namespace qvrcore

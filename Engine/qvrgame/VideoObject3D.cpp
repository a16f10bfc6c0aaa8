/*
 * Decodes a clip held in memory and shows its current picture as a screen quad, with an optional
 * second sound kept in step by the same calls. CreateClip sets up the clip and the target of its
 * pictures, a texture or else mMemory; Load does the same from an element and then applies the
 * start mode. Start and Update pass new pictures to Upload, and Render only draws what the texture
 * already holds. Without a clip the playback calls leave the picture side alone, so a failed load
 * needs no special handling by callers.
 */
#include "qvrgame/VideoObject3D.h"

#include <algorithm>
#include <cmath>

#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrcore/Texture.h"
#include "qvrgame/GameCore.h"
#include "qvrvideo/VideoClip.h"
#include "Xml/TinyXmlWide.h"

namespace qvrgame {
namespace {

// The limit handed to ReadWholeFile, 1,073,741,824 bytes, because a clip is read whole before it
// is opened.
constexpr uint64_t kMaxClipBytes = 1ull << 30;

}  // namespace

CVideoObject3D::CVideoObject3D(CGameCore* core) : CBaseGeometryObject(core) { mRender2D = true; }

// Defined here, where CVideoClip is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
CVideoObject3D::~CVideoObject3D() = default;

long CVideoObject3D::CreateClip(int width, int height, const wchar_t* name, const wchar_t* file, unsigned long flags) {
  // The old clip, texture and start mode go before anything can fail, so a failure never leaves
  // the previous video showing under the new name.
  mClip.reset();
  mStartMode = 0;
  mFromElement = false;
  if (mTexture) mTexture->Release();  // the device texture goes; the render system keeps the record
  mTexture = nullptr;
  mMemory.clear();
  mName = name ? name : L"";
  const std::wstring fileName = file ? file : L"";
  mWidth = static_cast<float>(std::max(0, width));
  mHeight = static_cast<float>(std::max(0, height));
  if (!mGameCore) return -1;
  auto bytes = std::make_shared<std::string>();
  if (fileName.empty() ||
      !mGameCore->GetFileSystem()->ReadWholeFile(fileName, qvrfile::kFileVideo, *bytes, kMaxClipBytes)) {
    qvrvideo::VideoLog().Entry(qvrcore::LogLevel::Error, __FILE__, __LINE__, L"Clip %s: no file %s.", mName.c_str(),
                               fileName.c_str());
    return -1;
  }
  auto clip = std::make_unique<qvrvideo::CVideoClip>(mGameCore->GetVideoPlayer());
  // The clip takes over the bytes. mClip is set only after a successful Open, so a non-null mClip
  // means an opened clip.
  if (!clip->Open(std::move(bytes), mName.empty() ? fileName : mName)) return -1;
  mClip = std::move(clip);
  qvrcore::CRenderSystem* render = mGameCore->GetRender();
  if (render && render->GetDevice()) {
    mTexture = render->CreateTexture(mClip->GetWidth(), mClip->GetHeight(), qvrcore::kFormatA8R8G8B8, 0);
    mSettingId = render->GetRenderSetingID(L"MT_TEXTURE_ALPHA_CULL_NONE");
  }
  // Also the fallback when a device exists but gave no texture. Four bytes a pixel: a 320 x 240
  // clip takes 307,200 bytes. The cast comes first so that the product is formed in size_t.
  if (!mTexture) mMemory.assign(static_cast<size_t>(mClip->GetWidth()) * mClip->GetHeight() * 4, 0);
  return 0;
}

long CVideoObject3D::Load(TiXmlElement* e, const wchar_t*, unsigned long flags, unsigned long) {
  Release(0);
  mStartMode = 0;
  mFromElement = false;
  if (!e || !HasAttributeUpper(e, "File")) {
    qvrvideo::VideoLog().Entry(qvrcore::LogLevel::Error, __FILE__, __LINE__,
                               L"Scene video: its Properties have no File.");
    return -1;
  }
  const std::wstring file = AttributeUtf8(e, "File");
  const int mode = AttributeInt(e, "Play", 0);
  const float width = AttributeFloat(e, "Width", 0.0f), height = AttributeFloat(e, "Height", 0.0f);
  // The isfinite tests are needed besides the ranges: NaN compares false with everything and would
  // pass them.
  if (mode < 0 || mode > 2 || !std::isfinite(width) || !std::isfinite(height) || width < 0.0f ||
      height < 0.0f || width > 16384.0f || height > 16384.0f) {
    qvrvideo::VideoLog().Entry(qvrcore::LogLevel::Error, __FILE__, __LINE__,
                               L"Scene video %s: Play must be 0, 1 or 2 and Width, Height 0..16384.",
                               file.c_str());
    return -1;
  }
  if (CreateClip(static_cast<int>(width), static_cast<int>(height), file.c_str(), file.c_str(), flags) < 0)
    return -1;
  // Without a size the picture keeps the clip's own, one pixel a unit.
  if (width <= 0.0f) mWidth = static_cast<float>(mClip->GetWidth());
  if (height <= 0.0f) mHeight = static_cast<float>(mClip->GetHeight());
  mHome = {AttributeFloat(e, "X", 0.0f), AttributeFloat(e, "Y", 0.0f), AttributeFloat(e, "Z", 0.0f)};
  mPosition = mHome;
  mDirty = true;
  SetAlpha(AttributeFloat(e, "Alpha", 1.0f));
  SetSound(AttributeUtf8(e, "Sound").c_str());
  // Set only now because CreateClip clears both fields.
  mFromElement = true;
  mStartMode = mode;
  // Last, since starting also plays mSound, which must be known by then.
  StartMode();
  return 0;
}

// Mode 0 does nothing, so such a video waits for a call to Play or PlayLoop.
void CVideoObject3D::StartMode() {
  if (mStartMode == 1) Play(0.0f);
  else if (mStartMode == 2) PlayLoop(0.0f);
}

void CVideoObject3D::LoadTransformForMesh() {
  // A video made with CreateClip has no read place and keeps its current position.
  if (!mFromElement) return;
  mPosition = mHome;
  mDirty = true;
}

void CVideoObject3D::Start(bool loop, float startAt) {
  // Without a clip the accompanying sound is not started either.
  if (!mClip) return;
  mClip->Play(loop, startAt);
  if (!mSound.empty() && mGameCore) mGameCore->GetSound()->Play(mSound.c_str(), 0.0f, 1);
  mPaused = false;
  // Shows the first picture at once, if the clip already has one, rather than at the next Update.
  Upload();
}

void CVideoObject3D::Play(float startAt) { Start(false, startAt); }
void CVideoObject3D::PlayLoop(float startAt) { Start(true, startAt); }

void CVideoObject3D::Stop(int) {
  if (mClip) mClip->Stop();
  if (!mSound.empty() && mGameCore) mGameCore->GetSound()->Stop(mSound.c_str(), 0.0f);
  // Must follow both stops, which would otherwise end the playback just begun. With start mode 1
  // or 2 the video is therefore playing again when Stop returns.
  StartMode();
}

void CVideoObject3D::Pause() {
  mPaused = true;
  if (mClip) mClip->Pause();
  if (!mSound.empty() && mGameCore) mGameCore->GetSound()->PauseSound(mSound.c_str());
}

void CVideoObject3D::UnPause() {
  mPaused = false;
  if (mClip) mClip->UnPause();
  if (!mSound.empty() && mGameCore) mGameCore->GetSound()->UnPauseSound(mSound.c_str());
}

int CVideoObject3D::IsStopped() const { return !mClip || mClip->IsStopped() ? 1 : 0; }

float CVideoObject3D::GetTimeToDisplay() const { return mClip ? static_cast<float>(mClip->GetTime()) : 0.0f; }

void CVideoObject3D::SetSound(const wchar_t* name) { mSound = name ? name : L""; }

long CVideoObject3D::Update(float dt, CMouseCursor* cursor) {
  if (!mClip) return 0;
  // The picture is copied only when the clip reports a change, not on each frame.
  if (mClip->Update(dt)) Upload();
  return 0;
}

void CVideoObject3D::Upload() {
  if (!mClip || !mClip->HasPicture()) return;
  if (mTexture) {
    void* bits = nullptr;
    int pitch = 0;
    // Rows in the texture may be longer than the picture's, so CopyPicture gets the pitch; a
    // shorter one could not hold a row.
    if (mTexture->LockRect(&bits, &pitch) < 0 || !bits || pitch < mClip->GetWidth() * 4) return;
    mClip->CopyPicture(static_cast<uint8_t*>(bits), pitch);
    mTexture->UnlockRect();
  } else if (!mMemory.empty()) {
    mClip->CopyPicture(mMemory.data(), mClip->GetWidth() * 4);
  }
  ++mUploads;
}

long CVideoObject3D::Render() {
  if (!mVisible || !mClip || !mTexture || !mGameCore || mAlpha <= 0.0f || !mClip->HasPicture()) return 0;
  qvrcore::CRenderSystem* render = mGameCore->GetRender();
  // The world matrix (a scene's zoom) scales and moves the picture.
  const qvrmath::Mat4<float>& m = mWorld;
  // fabs keeps the size positive under a mirroring matrix; only the position follows the sign.
  const float w = mWidth * mScale.x * std::fabs(m(0, 0)), h = mHeight * mScale.z * std::fabs(m(2, 2));
  const float x = mPosition.x * m(0, 0) + mPosition.z * m(2, 0) + m(3, 0);
  const float z = mPosition.x * m(0, 2) + mPosition.z * m(2, 2) + m(3, 2);
  // Z points up while screen Y points down, hence the minus. On a 1024 x 768 screen with an
  // identity matrix, position X 100, Z 50 puts the centre at (612, 334); a 200 x 100 picture at
  // scale 1 then spans 512..712 by 284..384.
  const float cx = render->Get2DWidth() * 0.5f + x, cy = render->Get2DHeight() * 0.5f - z;
  // Alpha goes into the top byte over white, leaving the picture's colours unchanged: 0.5 gives
  // 127.5, rounded to 128, so the colour is 0x80FFFFFF.
  const uint32_t a = static_cast<uint32_t>(std::lround(std::clamp(mAlpha, 0.0f, 1.0f) * 255.0f));
  const uint32_t colour = (a << 24) | 0x00FFFFFFu;
  const qvrcore::SVertexXYZDiffuseTex1 quad[4] = {
      {cx - w / 2, cy - h / 2, 0.0f, colour, 0.0f, 0.0f},
      {cx + w / 2, cy - h / 2, 0.0f, colour, 1.0f, 0.0f},
      {cx + w / 2, cy + h / 2, 0.0f, colour, 1.0f, 1.0f},
      {cx - w / 2, cy + h / 2, 0.0f, colour, 0.0f, 1.0f},
  };
  render->DrawTexturedQuads2D(mTexture, mSettingId, quad, 4);
  return 0;
}

long CVideoObject3D::Release(int flags) {
  mClip.reset();
  mStartMode = 0;
  mFromElement = false;
  if (mTexture) mTexture->Release();
  mTexture = nullptr;
  mMemory.clear();
  return CBaseGeometryObject::Release(flags);
}

// clamp would let NaN through, so non-finite values become 0, which Render treats as invisible.
void CVideoObject3D::SetAlpha(float alpha) { mAlpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 0.0f; }

}  // namespace qvrgame

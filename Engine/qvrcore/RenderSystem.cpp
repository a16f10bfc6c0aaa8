/*
 * Keeps a Direct3D-like set of current states (matrices, render states, bound textures, material,
 * vertex stream) and turns draws into SDrawCalls for the platform device. PrepareDraw gathers the
 * states for the full path; 2D quads, triangle lists and meshes also have shorter ways that append
 * to the batch of the draw before. Keys, tokens and counters tell whether that batch still fits,
 * so code that changes a state has to move the matching counter or drop the run. The class also
 * holds the texture, decoded picture and model file caches. A device must be set before textures
 * are made or a frame begins, and resources go before the device does.
 */
#include "qvrcore/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstddef>
#include <cstring>

#include "qvrcore/Font.h"
#include "qvrlog/Log.h"
#include "qvrcore/TextureData.h"
#include "qvrcore/VertexBuffer.h"
#include "qvrcore/WindowSystem.h"
#include "qvrfile/FileSystem.h"
#include "Device/RenderDevice.h"
#include "Image/ImageLoad.h"
#include "Sdl/Window.h"
#include "Text/WideText.h"
#include "Xml/TinyXmlWide.h"

namespace qvrcore {

namespace {
// A very dark slate rather than black, so that an empty frame shows where the window is.
constexpr uint32_t kClearColour = 0xFF141820u;
constexpr uint64_t kMaxPictureBytes = 128ull << 20;
// The scene's camera height; the 2D world's depth range is centred on the ground plane.
constexpr float kCameraHeight = 1010.0f;

// The name goes through text::Fold and its slashes become backslashes, so that "ui/a.png" and
// "ui\a.png" share one cache entry.
std::wstring CacheKey(const wchar_t* name) {
  std::wstring key = text::Fold(name);
  std::replace(key.begin(), key.end(), L'/', L'\\');
  return key;
}

// The text after the last dot, without the dot: "a.b.png" gives "png", and a name with no dot
// gives an empty text. Characters from 128 up become '?', which keeps the result plain ASCII.
std::string Extension(const wchar_t* name) {
  const std::wstring_view n(name);
  const size_t dot = n.find_last_of(L'.');
  std::string ext;
  if (dot == std::wstring_view::npos) return ext;
  for (wchar_t c : n.substr(dot + 1)) ext.push_back(c < 128 ? static_cast<char>(c) : '?');
  return ext;
}

// Anything not listed becomes a triangle list. DrawVertices has by then refused unknown types, as
// VerticesFor gives 0 for them.
platform::EPrimitive DevicePrimitive(int primitive) {
  switch (primitive) {
    case kPrimPointList: return platform::EPrimitive::kPointList;
    case kPrimLineList: return platform::EPrimitive::kLineList;
    case kPrimLineStrip: return platform::EPrimitive::kLineStrip;
    case kPrimTriangleStrip: return platform::EPrimitive::kTriangleStrip;
    case kPrimTriangleFan: return platform::EPrimitive::kTriangleFan;
    default: return platform::EPrimitive::kTriangleList;
  }
}

// Vertices a primitive count needs; 0 for an unknown type.
uint64_t VerticesFor(int primitive, uint32_t count) {
  // Strips and fans share vertices between neighbours: 4 triangles take 6 vertices there and 12 in
  // a list. The sums are made in 64 bits, so even the largest 32-bit count does not wrap.
  switch (primitive) {
    case kPrimPointList: return count;
    case kPrimLineList: return 2ull * count;
    case kPrimLineStrip: return count ? count + 1ull : 0;
    case kPrimTriangleList: return 3ull * count;
    case kPrimTriangleStrip:
    case kPrimTriangleFan: return count ? count + 2ull : 0;
    default: return 0;
  }
}

// The stage-0 texture transform with two coordinates: (u, v, 1, 1) * M, so that the
// offset may sit in either of the last two rows.
void TransformUVs(platform::SDeviceVertex* vertices, size_t count, const qvrmath::Mat4<float>& m) {
  for (size_t i = 0; i < count; ++i) {
    platform::SDeviceVertex& v = vertices[i];
    // Both old coordinates are read before either is written, because each result is made from
    // both.
    const float u = v.u, w = v.v;
    v.u = u * m(0, 0) + w * m(1, 0) + m(2, 0) + m(3, 0);
    v.v = u * m(0, 1) + w * m(1, 1) + m(2, 1) + m(3, 1);
  }
}

}  // namespace

CRenderSystem::CRenderSystem() {
  qvrmath::Mat4Identity(mWorld);
  qvrmath::Mat4Identity(mView);
  qvrmath::Mat4Identity(mProjection);
  qvrmath::Mat4Identity(mTex0);
  qvrmath::Mat4Identity(mTex1);
}

CRenderSystem::~CRenderSystem() { Release(); }

// Returns 0 on success and -1 without a window or without an OpenGL device. The window is stored
// before the device is looked at, so a later call with another window takes that window and keeps
// the device with its textures.
long CRenderSystem::Init(CWindowSystem* window, const SDevInitParams& params) {
  if (!window || !window->GetHWND()) {
    LOG_ERROR(L"Render system: no window.");
    return -1;
  }
  mWindow = window;
  if (mDevice) return 0;  // the device outlives display changes
  // Exactly "1" forces the headless device; with another value, or none, the window decides.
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

// Without a device this is a first Init. With one, just the window pointer changes, and a headless
// device also takes the new size, as it has no real window to ask.
long CRenderSystem::ReInit(CWindowSystem* window, const SDevInitParams& params, int flag) {
  (void)flag;
  if (!mDevice) return Init(window, params);
  if (window) mWindow = window;
  if (auto* headless = dynamic_cast<platform::CHeadlessDevice*>(mDevice.get()))
    headless->SetDrawableSize(params.Width, params.Height);
  return 0;
}

// The old resources are released while the old device is still held, because ReleaseResources
// destroys their textures through mDevice.
void CRenderSystem::InitWithDevice(std::unique_ptr<platform::IRenderDevice> device) {
  ReleaseResources();
  mDevice = std::move(device);
}

void CRenderSystem::ReleaseResources() {
  // Shared textures still held elsewhere forget the device instead of reaching it later.
  for (auto& [name, weak] : mTextureCache) {
    // The cache holds weak pointers: an entry whose texture has no holder left gives nothing here
    // and needs no work.
    if (auto data = weak.lock()) {
      if (mDevice && data->mId > 0) mDevice->DestroyTexture(data->mId);
      data->mOwner = nullptr;
      data->mId = 0;
    }
  }
  mTextureCache.clear();
  for (auto& t : mCpuTextures) {
    if (t->mData) {
      if (mDevice && t->mData->mId > 0) mDevice->DestroyTexture(t->mData->mId);
      t->mData->mOwner = nullptr;
      t->mData->mId = 0;
    }
  }
  mCpuTextures.clear();
  mRetainedPictures.clear();
  mRetainedBytes = 0;
  mModelFiles.clear();
  mModelFilesByName.clear();
  mLastModelFileName.clear();
  mLastModelFile.reset();
  // These are plain pointers, and mBound may lead into mCpuTextures, freed above; a later
  // PrepareDraw would read freed memory. The runs go as well, since they hold the device's queue
  // and keys made from textures that are gone.
  mBound[0] = mBound[1] = nullptr;
  mStream = nullptr;
  mQuadRun = SQuadRun();
  mRoomRun = SRoomRun();
}

// Textures are destroyed through the device, so the device goes after them. Clearing the settings
// moves their generation, which makes the cached interface id and the kept mesh draws out of date.
void CRenderSystem::Release() {
  ReleaseResources();
  mDevice.reset();
  mQuadRun = SQuadRun();
  mSettings.Clear();
  mFonts.Clear();
  mInFrame = false;
}

bool CRenderSystem::IsHeadless() const { return !mDevice || mDevice->IsHeadless(); }

void CRenderSystem::SetSizeGraphicsInfo(int width, int height) {
  mGraphicsWidth = width;
  mGraphicsHeight = height;
}

// The size enters Ortho2DWorld, hence the dirty flag. QueueTexturedQuads2D compares the size only
// after its run has failed to extend, so without dropping the run new quads would join a batch
// that has the old matrix.
void CRenderSystem::Set2DSizeInfo(float width, float height) {
  m2DWidth = width;
  m2DHeight = height;
  mViewProjectionDirty = true;
  mQuadRun = SQuadRun();  // the 2D quads' matrix changes
}

void CRenderSystem::Set2DOrthoInfo(float width, float height) {
  m2DWidth = width;
  m2DHeight = height;
  mViewProjectionDirty = true;
  mQuadRun = SQuadRun();
}

platform::SClipBox CRenderSystem::SceneClipBox() const {
  // The interface maps onto the whole screen, its centre the screen's: the scene's area is
  // the design size's share of each side.
  const float x = m2DWidth > kSceneWidth ? kSceneWidth / m2DWidth : 1.0f;
  // A side no larger than the scene gives 1, its full extent. An interface twice as wide as the
  // scene gives x = 0.5, and the box then runs from -0.5 to 0.5 across a screen that spans -1 to
  // 1.
  const float y = m2DHeight > kSceneHeight ? kSceneHeight / m2DHeight : 1.0f;
  return {-x, -y, x, y};
}

// Calls may nest: the outermost one sets the clip and the rest just count. Each needs its
// EndSceneClip, also when the scene fills the screen, because the depth is counted before that is
// known.
void CRenderSystem::BeginSceneClip() {
  if (mSceneClipDepth++ > 0) return;
  const platform::SClipBox box = SceneClipBox();
  if (box == platform::SClipBox()) return;  // the scene fills the screen
  if (mDevice) mDevice->SetClipBox(box);
  mClip = 1;
  // The quad run's key holds the texture and the setting but not the clip, so a run left open here
  // would take clipped quads into an unclipped batch.
  mQuadRun = SQuadRun();
}

void CRenderSystem::EndSceneClip() {
  // An End without a Begin is ignored, and an inner one just lowers the depth. mClip tells whether
  // the outermost Begin switched anything on that must be undone.
  if (mSceneClipDepth == 0 || --mSceneClipDepth > 0) return;
  if (mClip) mClip = 0, mQuadRun = SQuadRun();
}

// The angle under which a camera at kCameraHeight sees the design width: 2020 units give 2 *
// atan(1010 / 1010), a right angle.
float CRenderSystem::GetFovX() const { return 2.0f * std::atan(0.5f * m2DWidth / kCameraHeight); }
float CRenderSystem::GetFovY() const { return 2.0f * std::atan(0.5f * m2DHeight / kCameraHeight); }

void CRenderSystem::GetWindowClientSize(int& width, int& height) const {
  width = height = 0;
  if (mWindow && mWindow->GetHWND()) platform::GetWindowSize(mWindow->GetHWND(), width, height);
  // Either side being zero or less makes the whole answer unusable. The device's drawable size is
  // asked next, and the size from SetSizeGraphicsInfo comes last, so both values always come from
  // one source.
  if (width <= 0 || height <= 0) {
    if (mDevice) mDevice->DrawableSize(width, height);
  }
  if (width <= 0 || height <= 0) {
    width = mGraphicsWidth;
    height = mGraphicsHeight;
  }
}

long CRenderSystem::TestCooperativeLevel() { return mDevice ? kDeviceOk : kDeviceLost; }

long CRenderSystem::Clear() {
  if (!mDevice) return -1;
  mDevice->Clear(kClearColour);
  // Mask numbering starts over: the next RenderMeshMask raises this to 1 and opens a new mask.
  mMaskRef = 0;
  mMaskOpen = false;
  mQuadRun = SQuadRun();
  return 0;
}

// Begin and End must alternate: a second Begin, or an End without a Begin, returns -1 and leaves
// the device alone.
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
  // An open mask and a quad run belong to the frame just presented; the next frame's draws must
  // not join them.
  mMaskOpen = false;
  mQuadRun = SQuadRun();
  ++mFrames;
  return 0;
}

// One switch for both the test and the writing of depth. mDepthOn is remembered apart from mState
// because binding a setting replaces mState, and the draws then force both back on.
void CRenderSystem::SetDepthTest(bool on) {
  mDepthOn = on;
  mState.depthTest = on;
  mState.depthWrite = on;
  if (!on) {
    // Switching depth off closes the mask, so the next RenderMeshMask takes a new reference number
    // and does not add to the old area.
    mMaskOpen = false;
    mQuadRun = SQuadRun();
  }
  if (mDevice) mDevice->SetDepthTest(on);
}

int CRenderSystem::GetRenderSetingID(const wchar_t* name) const {
  return name ? mSettings.GetRenderSetingID(name) : -1;
}

int CRenderSystem::GetInterfaceSetingID() const {
  // A name keeps its id while the settings are read again; only a Clear changes ids, and
  // it moves the generation. A missing id is asked for again once settings have been added
  // (not on every draw of a game whose settings have none).
  if (mInterfaceSetingGeneration != mSettings.Generation() ||
      (mInterfaceSetingId < 0 && mInterfaceSetingCount != mSettings.Count())) {
    mInterfaceSetingId = mSettings.GetRenderSetingID(L"Interface");
    mInterfaceSetingGeneration = mSettings.Generation();
    mInterfaceSetingCount = mSettings.Count();
  }
  return mInterfaceSetingId;
}

long CRenderSystem::CreateFontW(CFont* font, const wchar_t* name, int height, int bold, int dynamic,
                                int resource, uint32_t maxChar, unsigned long flags) {
  return CreateFontFromResources(mFonts, this, font, name, height, bold, dynamic, resource, maxChar, flags);
}

// Draws repeat the same states many times a frame, so a name and value pair warns when it first
// enters the set and is silent after that.
void CRenderSystem::LogOnce(const char* what, int value) {
  const uint64_t key = (static_cast<uint64_t>(std::hash<std::string_view>{}(what)) << 20) ^
                       static_cast<uint32_t>(value);
  if (mLogged.insert(key).second) LOG_WARNING(L"Render system: %S %i is not supported; ignored.", what, value);
}

// ---------------------------------------------------------------- textures

CTexture* CRenderSystem::CreateTexture(int width, int height, int format, int flags) {
  (void)flags;
  if (!mDevice) {
    LOG_ERROR(L"CreateTexture %i x %i: no device.", width, height);
    return nullptr;
  }
  if (format != kFormatA8R8G8B8) {
    LOG_ERROR(L"CreateTexture %i x %i: format %i is not supported (only 21, A8R8G8B8).", width, height, format);
    return nullptr;
  }
  if (width <= 0 || height <= 0 || width > platform::kMaxImageSide || height > platform::kMaxImageSide) {
    LOG_ERROR(L"CreateTexture: size %i x %i out of bounds.", width, height);
    return nullptr;
  }
  // The format and size were checked above, so an id of 0 or less here is the device's own
  // refusal.
  const int id = mDevice->CreateTexture(width, height);
  if (id <= 0) {
    LOG_ERROR(L"CreateTexture %i x %i: the device refused it.", width, height);
    return nullptr;
  }
  auto texture = std::make_unique<CTexture>();
  texture->mOwner = this;
  texture->mCpu = true;
  texture->mWidth = width;
  texture->mHeight = height;
  // A device that keeps the pixels in memory is written in place: no second copy.
  if (!mDevice->TexturePixelsToWrite(id)) texture->mPixels.assign(static_cast<size_t>(width) * height * 4, 0);
  texture->mData = std::make_shared<STextureData>();
  texture->mData->mOwner = this;
  texture->mData->mId = id;
  texture->mData->mWidth = width;
  texture->mData->mHeight = height;
  texture->mId = id;
  // The list owns the texture and the caller gets a plain pointer. It stays good while the list
  // grows, as the list holds pointers, and ends with DeleteTexture or ReleaseResources.
  mCpuTextures.push_back(std::move(texture));
  return mCpuTextures.back().get();
}

bool CRenderSystem::ReadPictureFile(const wchar_t* name, std::string& bytes) const {
  const qvrfile::CFileSystem* files = mSettings.GetFileSystem();
  const bool read = files ? files->ReadWholeFile(name, qvrfile::kFileTexture, bytes, kMaxPictureBytes)
                          : ReadXmlFileBytes(name, bytes);
  if (!read) LOG_ERROR(L"No texture file %s.", name);
  return read;
}

// Takes textures made by CreateTexture; a pointer that is not in the list is ignored. The search
// compares addresses and does not read the texture until it is found.
void CRenderSystem::DeleteTexture(CTexture* texture) {
  for (auto it = mCpuTextures.begin(); it != mCpuTextures.end(); ++it) {
    if (it->get() != texture) continue;
    // PrepareDraw reads the bound textures on the next draw, so neither stage may keep a pointer
    // to the one about to be freed.
    for (const CTexture*& bound : mBound)
      if (bound == texture) bound = nullptr;
    if (texture->mData) {
      if (mDevice && texture->mData->mId > 0) mDevice->DestroyTexture(texture->mData->mId);
      // Other holders may share this data: the null owner and the 0 id tell them that the device
      // texture is gone, as ReleaseResources does.
      texture->mData->mOwner = nullptr;
      texture->mData->mId = 0;
    }
    mCpuTextures.erase(it);
    return;
  }
}

// Decodes a picture for the processor's use, past the texture cache and the device. Decoded bytes
// 10 20 30 FF become the word 0xFF302010. The outputs are written after the last check, so a
// failure leaves them as they were.
long CRenderSystem::ReadPicture(const wchar_t* name, std::vector<uint32_t>& argb, int& width, int& height) {
  if (!name || !*name) return -1;
  std::string bytes;
  if (!ReadPictureFile(name, bytes)) return -1;
  std::string error;
  platform::SImage image;
  if (!platform::DecodeImage(bytes, Extension(name), image, error)) {
    LOG_ERROR(L"Bad texture file %s: %S.", name, error.c_str());
    return -1;
  }
  // Rows of bytes B, G, R, A are ARGB words on a little-endian machine.
  argb.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
  std::memcpy(argb.data(), image.bgra.data(), argb.size() * 4);
  width = image.width;
  height = image.height;
  return 0;
}

long CRenderSystem::UploadCpuTexture(CTexture* texture) {
  if (!mDevice || !texture || !texture->mData || texture->mData->mId <= 0) return -1;
  const int id = texture->mData->mId;
  // An empty mPixels means that the pixels were written in the device's own memory (see
  // CreateTexture), so the device is just told. Otherwise the copy is sent, with rows of width * 4
  // bytes.
  if (texture->mPixels.empty()) return mDevice->TextureWritten(id) ? 0 : -1;
  return mDevice->UploadTexture(id, texture->mPixels.data(), texture->mWidth * 4) ? 0 : -1;
}

// Null when the device keeps no writable pixels for the texture; CreateTexture gave it an mPixels
// of its own in that case.
uint8_t* CRenderSystem::CpuTexturePixels(const CTexture* texture) {
  if (!mDevice || !texture || !texture->mData || texture->mData->mId <= 0) return nullptr;
  return mDevice->TexturePixelsToWrite(texture->mData->mId);
}

void CRenderSystem::DestroyDeviceTexture(int id) {
  if (mDevice && id > 0) mDevice->DestroyTexture(id);
}

// Tries three sources in turn: a live texture of the same file, a decoded picture kept from a
// texture that went away, and the decoder. A live texture is shared without reading the file
// again.
long CRenderSystem::LoadTextureFile(const wchar_t* name, CTexture* texture) {
  if (!name || !*name || !texture) return -1;
  const std::wstring key = CacheKey(name);
  if (auto it = mTextureCache.find(key); it != mTextureCache.end()) {
    // An entry can outlast its texture, and ReleaseResources or DeleteTexture sets ids to 0; both
    // cases go on to a fresh load.
    if (auto data = it->second.lock(); data && data->mId > 0) {
      texture->mData = data;
      texture->mId = data->mId;
      texture->mWidth = data->mWidth;
      texture->mHeight = data->mHeight;
      texture->mName = name;
      texture->mOwner = this;
      texture->mUMax = texture->mVMax = 1.0f;
      return 0;
    }
  }
  if (!mDevice) {
    LOG_ERROR(L"Load texture %s: no device.", name);
    return -1;
  }
  std::string bytes;
  if (!ReadPictureFile(name, bytes)) return -1;
  platform::SImage decoded;
  const platform::SImage* picture = &decoded;
  // The file is read even when a kept picture might serve, because the stamp of its bytes is what
  // shows that the picture still matches the file. A match saves the decoding, not the reading.
  const SFileStamp stamp = SFileStamp::Of(bytes);
  auto retained = mRetainedPictures.find(key);
  if (retained != mRetainedPictures.end() && retained->second.file == stamp) {
    retained->second.used = ++mRetainTick;
    picture = &retained->second.image;
  } else {
    std::string error;
    if (!platform::DecodeImage(bytes, Extension(name), decoded, error)) {
      LOG_ERROR(L"Bad texture file %s: %S.", name, error.c_str());
      return -1;
    }
  }
  const platform::SImage& image = *picture;
  // Copied out now: image may refer to the kept picture, which is erased below, and the sizes are
  // needed after that.
  const int width = image.width, height = image.height;
  const int id = mDevice->CreateTexture(width, height);
  if (id <= 0 || !mDevice->UploadTexture(id, image.bgra.data(), width * 4)) {
    // The texture may have been made and just the upload refused; the id must then be given back,
    // as nothing else knows it.
    if (id > 0) mDevice->DestroyTexture(id);
    LOG_ERROR(L"Texture %s (%i x %i): the device refused it.", name, width, height);
    return -1;
  }
  // The texture holds the picture now: a kept copy goes (it comes back when the texture
  // does), as does one of an earlier state of the file.
  if (retained != mRetainedPictures.end()) {
    mRetainedBytes -= retained->second.image.bgra.size();
    mRetainedPictures.erase(retained);
  }
  decoded = platform::SImage();
  auto data = std::make_shared<STextureData>();
  data->mOwner = this;
  data->mId = id;
  data->mWidth = width;
  data->mHeight = height;
  data->mFile = name;
  data->mFileStamp = stamp;
  // A weak entry: the cache finds the texture while somebody uses it but does not keep it alive.
  mTextureCache[key] = data;
  texture->mData = data;
  texture->mId = id;
  texture->mWidth = width;
  texture->mHeight = height;
  texture->mName = name;
  texture->mOwner = this;
  texture->mUMax = texture->mVMax = 1.0f;
  return 0;
}

// Saves the pixels of a texture that is going away, so that loading the same file again can skip
// the decoding. In the end the device texture is gone, whether or not a picture was kept.
void CRenderSystem::TextureGone(STextureData& data) {
  // The device hands its own pixels over where it keeps them, so the picture is never held
  // twice; room is made for it once it was taken, so nothing is sent away for a picture the
  // device could not give.
  const std::wstring key = data.mFile.empty() ? std::wstring() : CacheKey(data.mFile.c_str());
  // Four bytes a pixel: 256 x 256 is 262,144 bytes. Made in size_t, so the product is not cut to
  // an int.
  const size_t bytes = static_cast<size_t>(data.mWidth) * static_cast<size_t>(data.mHeight) * 4;
  // With no device, stamp, file name or size worth keeping, no later load could find or use the
  // picture, so the texture is simply destroyed.
  if (!mDevice || data.mFileStamp.size == 0 || key.empty() || !WorthKeeping(bytes)) {
    DestroyDeviceTexture(data.mId);
    return;
  }
  platform::SImage image;
  // The texture goes whether or not its pixels could be read.
  if (!mDevice->TakeTexture(data.mId, image.width, image.height, image.bgra)) return;
  // The byte count must be exact: it is added to mRetainedBytes below, while removal subtracts the
  // picture's real size. A difference would make the total drift.
  if (image.width != data.mWidth || image.height != data.mHeight || image.bgra.size() != bytes) return;
  if (!MakeRoomForPicture(key, bytes)) return;
  SRetainedPicture& kept = mRetainedPictures[key];
  kept.file = data.mFileStamp;
  kept.image = std::move(image);
  kept.used = ++mRetainTick;
  mRetainedBytes += bytes;
}

// Drops an older picture of the same key first, so its bytes are not counted twice, and does so
// even when the new one turns out not to be worth keeping. False means that the new picture should
// not be stored.
bool CRenderSystem::MakeRoomForPicture(const std::wstring& key, size_t bytes) {
  if (auto old = mRetainedPictures.find(key); old != mRetainedPictures.end()) {
    mRetainedBytes -= old->second.image.bgra.size();
    mRetainedPictures.erase(old);
  }
  if (!WorthKeeping(bytes)) return false;
  // The picture used longest ago goes first: with ticks 7, 3 and 9 the one with 3 is erased, then
  // the one with 7 if room is still short. The loop also ends once nothing is left to erase.
  while (mRetainedBytes + bytes > kRetainedPictureBytes && !mRetainedPictures.empty()) {
    auto oldest = mRetainedPictures.begin();
    for (auto it = mRetainedPictures.begin(); it != mRetainedPictures.end(); ++it)
      if (it->second.used < oldest->second.used) oldest = it;
    mRetainedBytes -= oldest->second.image.bgra.size();
    mRetainedPictures.erase(oldest);
  }
  return true;
}

long CRenderSystem::LoadTexture(const wchar_t* name, CTexture* texture, bool mipmaps, bool keep) {
  (void)mipmaps;
  (void)keep;
  if (!texture) return -1;
  return LoadTextureFile(name, texture);
}

long CRenderSystem::LoadTextureReal(const wchar_t* name, CTexture* texture) {
  // The device takes pictures of any size, so the picture fills its texture.
  return LoadTexture(name, texture, false, false);
}

// Either output may be null when the caller wants one side; neither is written when the texture
// has no size yet.
long CRenderSystem::GetTextureRealSize(const CTexture* texture, float* width, float* height) const {
  if (!texture || texture->mWidth <= 0 || texture->mHeight <= 0) return -1;
  if (width) *width = static_cast<float>(texture->mWidth);
  if (height) *height = static_cast<float>(texture->mHeight);
  return 0;
}

// ---------------------------------------------------------------- models

const std::shared_ptr<const SModelFile>& CRenderSystem::FindModelFile(const wchar_t* file) {
  // Failures return a reference as well, so this empty pointer has to outlive the call.
  static const std::shared_ptr<const SModelFile> kNone;
  if (!file || !*file) {
    LOG_ERROR(L"Model file: no name.");
    return kNone;
  }
  const std::wstring_view given(file);
  // Three look-ups, cheapest first: the name asked for last, then the exact spelling, then the
  // folded key. A new spelling of a known file is entered by its spelling, so it is folded just
  // once.
  if (!mLastModelFileName.empty() && given == mLastModelFileName) return mLastModelFile;
  auto remember = [&](const std::shared_ptr<const SModelFile>& found) -> const std::shared_ptr<const SModelFile>& {
    // The reference handed out is to mLastModelFile, so a later call for another file changes what
    // it holds. A caller that needs the file longer must copy the shared pointer, as GetModelFile
    // does.
    mLastModelFileName.assign(given);
    mLastModelFile = found;
    return mLastModelFile;
  };
  if (auto it = mModelFilesByName.find(given); it != mModelFilesByName.end()) return remember(it->second);
  const std::wstring key = CacheKey(file);
  if (auto it = mModelFiles.find(key); it != mModelFiles.end()) {
    mModelFilesByName.emplace(given, it->second);
    return remember(it->second);
  }
  const qvrfile::CFileSystem* files = mSettings.GetFileSystem();
  std::string bytes;
  const bool read = files ? files->ReadWholeFile(file, qvrfile::kFileModel, bytes, SModelLimits::kMaxFileBytes)
                          : ReadXmlFileBytes(file, bytes);
  std::shared_ptr<SModelFile> parsed;
  if (!read) {
    LOG_ERROR(L"No model file %s.", file);
  } else {
    parsed = std::make_shared<SModelFile>();
    if (!ParseModelFile(bytes, file, *parsed)) parsed.reset();
  }
  // A file that failed is remembered too: it is read (and reported) once.
  mModelFiles[key] = parsed;
  mModelFilesByName.emplace(given, parsed);
  return remember(parsed);
}

std::shared_ptr<const SModelFile> CRenderSystem::GetModelFile(const wchar_t* file) { return FindModelFile(file); }

// A name that is given decides and index is then not looked at; without one the index picks the
// model. holder points at the cache's shared pointer and is not a copy, so it has to be used
// before the next FindModelFile.
const SModelData* CRenderSystem::FindModel(const wchar_t* file, const wchar_t* name, int index,
                                           const std::shared_ptr<const SModelFile>*& holder) {
  holder = &FindModelFile(file);
  const SModelFile* models = holder->get();
  if (!models) return nullptr;
  if (name && *name) {
    if (const size_t at = models->mByName.Find(name); at != CNameIndex::npos) return &models->mModels[at];
    LOG_ERROR(L"No model %s in file %s.", name, file);
    return nullptr;
  }
  if (index < 0 || static_cast<size_t>(index) >= models->mModels.size()) {
    LOG_ERROR(L"No model number %i in file %s.", index, file);
    return nullptr;
  }
  return &models->mModels[index];
}

// Adds to FindModel the test that the model serves its purpose: triangles for picking, at least
// one sub-mesh for drawing. The messages use the model's own name, as the caller may have asked by
// number.
const SModelData* CRenderSystem::FindUsableModel(const wchar_t* file, const wchar_t* name, int index, bool pick,
                                                 const std::shared_ptr<const SModelFile>*& holder) {
  const SModelData* model = FindModel(file, name, index, holder);
  if (!model) return nullptr;
  if (pick && model->mTriangles.empty()) {
    LOG_ERROR(L"Pick mesh %s in file %s has no triangles.", model->mName.c_str(), file);
    return nullptr;
  }
  if (!pick && model->mSubMeshes.empty()) {
    LOG_ERROR(L"Model %s in file %s has no sub-mesh to draw.", model->mName.c_str(), file);
    return nullptr;
  }
  return model;
}

// Reports ahead of time what a load would meet. A missing render setting is a warning and not a
// failure, since such a sub-mesh is drawn with the default states. A load that passes kMeshChecked
// does not repeat the warning.
bool CRenderSystem::CheckMesh(const wchar_t* file, const wchar_t* name, bool pick) {
  const std::shared_ptr<const SModelFile>* holder = nullptr;
  const SModelData* model = FindUsableModel(file, name, pick ? 0 : (name && *name ? -1 : 0), pick, holder);
  if (!model) return false;
  if (pick) return true;
  for (const SSubMeshData& d : model->mSubMeshes) {
    if (!d.mSetting.empty() && mSettings.GetRenderSetingID(d.mSetting) < 0)
      LOG_WARNING(L"Model %s in file %s: no render setting %s; the default is used.", model->mName.c_str(),
                  file, d.mSetting.c_str());
  }
  return true;
}

long CRenderSystem::LoadMesh(const wchar_t* file, CMesh* mesh, const wchar_t* name, unsigned long flags,
                             unsigned long flags2) {
  if (!mesh) return -1;
  const std::shared_ptr<const SModelFile>* holder = nullptr;
  const SModelData* model = FindUsableModel(file, name, name && *name ? -1 : 0, false, holder);
  if (!model) return -1;
  // The model is looked up before the mesh is emptied, so a wrong name leaves the mesh as it was.
  // A texture that fails to load, further down, leaves it empty.
  mesh->Release();
  mesh->Attach(*holder, model);
  mesh->mRender = this;
  mesh->mSubs.assign(model->mSubMeshes.size());
  for (size_t i = 0; i < model->mSubMeshes.size(); ++i) {
    const SSubMeshData& d = model->mSubMeshes[i];
    CSubMesh& s = mesh->mSubs[i];
    // A plain pointer into the model file's data. The file was given to the mesh by Attach above,
    // and the pointer is good no longer than that file lives.
    s.mData = &d;
    s.SetMaterial(MaterialFromArgb(d.mColour));
    s.mSetting = d.mSetting.empty() ? -1 : mSettings.GetRenderSetingID(d.mSetting);
    if (!d.mSetting.empty() && s.mSetting < 0 && !(flags2 & kMeshChecked))
      LOG_WARNING(L"Model %s in file %s: no render setting %s; the default is used.", model->mName.c_str(),
                  file, d.mSetting.c_str());
    // Just the name is set here. Until the texture is loaded its id is not positive, and the draw
    // paths skip a sub-mesh with such a named texture.
    s.mTexture[0].mName = d.mTexture;
    s.mTexture[0].mOwner = this;
  }
  // Flag 2 asks for the textures at once, and the load then succeeds or fails as a whole.
  if (flags & 2) {
    if (mesh->Load(2) < 0) {
      LOG_ERROR(L"Model %s in file %s: a texture did not load.", model->mName.c_str(), file);
      mesh->Release();
      return -1;
    }
  }
  return 0;
}

// Turns the number into the model's name and leaves the rest to the load by name, which is why a
// model without a name is refused here.
long CRenderSystem::LoadMesh(const wchar_t* file, CMesh* mesh, int index, unsigned long flags,
                             unsigned long flags2) {
  const std::shared_ptr<const SModelFile>* holder = nullptr;
  const SModelData* model = FindModel(file, nullptr, index, holder);
  if (!model) return -1;
  const std::wstring name = model->mName;
  if (name.empty()) {
    LOG_ERROR(L"Model number %i in file %s has no name.", index, file);
    return -1;
  }
  return LoadMesh(file, mesh, name.c_str(), flags, flags2);
}

// Any model will do, even one without triangles or sub-meshes, so FindModel is enough. The mesh
// takes just the data: no settings or textures are looked up.
long CRenderSystem::LoadMesh(const wchar_t* file, CMeshPoint* mesh, const wchar_t* name, unsigned long flags,
                             unsigned long flags2) {
  (void)flags, (void)flags2;
  if (!mesh) return -1;
  const std::shared_ptr<const SModelFile>* holder = nullptr;
  const SModelData* model = FindModel(file, name, 0, holder);
  if (!model) return -1;
  mesh->Attach(*holder, model);
  return 0;
}

long CRenderSystem::LoadMesh(const wchar_t* file, CMeshPoint* mesh, int index, unsigned long flags,
                             unsigned long flags2) {
  (void)flags, (void)flags2;
  if (!mesh) return -1;
  const std::shared_ptr<const SModelFile>* holder = nullptr;
  const SModelData* model = FindModel(file, nullptr, index, holder);
  if (!model) return -1;
  mesh->Attach(*holder, model);
  return 0;
}

// Picking tests triangles, so a model that has none is refused here and not left to miss silently.
long CRenderSystem::LoadMesh(const wchar_t* file, CMeshTriangle* mesh, const wchar_t* name, unsigned long flags,
                             unsigned long flags2) {
  (void)flags, (void)flags2;
  if (!mesh) return -1;
  const std::shared_ptr<const SModelFile>* holder = nullptr;
  const SModelData* model = FindUsableModel(file, name, 0, true, holder);
  if (!model) return -1;
  mesh->Attach(*holder, model);
  return 0;
}

// 0 stands for a file that could not be read or parsed as well as for one without models.
int CRenderSystem::GetCountModel(const wchar_t* file) {
  const auto& holder = FindModelFile(file);
  return holder ? static_cast<int>(holder->mModels.size()) : 0;
}

long CRenderSystem::GetMatrixTransform(qvrmath::Mat4<float>& matrix, const wchar_t* file, const wchar_t* name) {
  const std::shared_ptr<const SModelFile>* holder = nullptr;
  const SModelData* model = FindModel(file, name, 0, holder);
  if (!model) return -1;
  matrix = model->mTransform;
  return 0;
}

long CRenderSystem::GetMatrixTransform(const wchar_t* object, qvrmath::Mat4<float>& matrix, const wchar_t* file,
                                       const wchar_t* name) {
  (void)object;
  return GetMatrixTransform(matrix, file, name);
}

long CRenderSystem::GetAABBox(SAABBox& box, const wchar_t* file, const wchar_t* name) {
  const std::shared_ptr<const SModelFile>* holder = nullptr;
  const SModelData* model = FindModel(file, name, 0, holder);
  if (!model) return -1;
  box = model->mBox;
  return 0;
}

// ---------------------------------------------------------------- vertex buffers

long CRenderSystem::CreateVertexBuffer(uint32_t bytes, uint32_t stride, uint32_t usage, uint32_t fvf, uint32_t pool,
                                       CVertexBuffer** buffer) {
  (void)usage, (void)pool;
  if (!buffer) return -1;
  *buffer = nullptr;
  // Stride and format must agree. 24 bytes are 12 of position, 4 of colour and 8 of coordinates;
  // 20 are the same without the colour. A format of 0 leaves the choice to the stride.
  int declaration = -1;
  if (stride == 24 && (fvf == 0x142 || fvf == 0)) declaration = kDeclXYZDiffuseTex1;
  if (stride == 20 && (fvf == 0x102 || fvf == 0)) declaration = kDeclXYZTex1;
  if (declaration < 0) {
    LOG_ERROR(L"CreateVertexBuffer: stride %u with format 0x%x is not supported.", stride, fvf);
    return -1;
  }
  constexpr uint32_t kMaxBytes = 64u << 20;
  if (bytes == 0 || bytes > kMaxBytes) {
    LOG_ERROR(L"CreateVertexBuffer: %u bytes out of bounds.", bytes);
    return -1;
  }
  // The caller gets the only pointer; nothing in this class keeps the buffer unless it is set as
  // the stream.
  auto* vb = new CVertexBuffer();
  vb->mBytes.assign(bytes, 0);
  vb->mStride = stride;
  vb->mDeclaration = declaration;
  *buffer = vb;
  return 0;
}

// The stream is a plain pointer that must stay alive until it is replaced or the resources are
// released. The byte offset is not checked here: DrawPrimitive checks the range with the vertices
// it is about to read.
long CRenderSystem::SetVertexBuffer(int stream, CVertexBuffer* buffer, uint32_t offset) {
  if (stream != 0) {
    LogOnce("vertex stream", stream);
    return -1;
  }
  mStream = buffer;
  mStreamOffset = offset;
  return 0;
}

// ---------------------------------------------------------------- state

long CRenderSystem::SetTransform(int state, const qvrmath::Mat4<float>& matrix) {
  switch (state) {
    case kTransformWorld:
      mWorld = matrix;
      // Counts settings of the world, not changes: Stage1Transform and the draw recording compare
      // this number and not the matrix.
      ++mWorldSets;
      // A world set this way belongs to the camera, so 2D mode ends and the view-projection
      // changes from Ortho2DWorld to view times projection.
      if (m2DMode) m2DMode = false, mViewProjectionDirty = true;
      break;
    // The camera set again as it is (each effect restores it) makes nothing again.
    case kTransformView:
      if (std::memcmp(mView.m, matrix.m, sizeof mView.m) != 0) mView = matrix, mViewProjectionDirty = true, ++mViewSets;
      break;
    // The projection leaves mViewSets alone, as the camera-space matrix that depends on it uses
    // just the world and the view.
    case kTransformProjection:
      if (std::memcmp(mProjection.m, matrix.m, sizeof mProjection.m) != 0)
        mProjection = matrix, mViewProjectionDirty = true;
      break;
    case kTransformTexture0: mTex0 = matrix; return 0;
    case kTransformTexture1: mTex1 = matrix; return 0;
    default: LogOnce("transform state", state); return -1;
  }
  return 0;
}

long CRenderSystem::GetTransform(int state, qvrmath::Mat4<float>& matrix) const {
  switch (state) {
    case kTransformWorld: matrix = mWorld; return 0;
    case kTransformView: matrix = mView; return 0;
    case kTransformProjection: matrix = mProjection; return 0;
    case kTransformTexture0: matrix = mTex0; return 0;
    case kTransformTexture1: matrix = mTex1; return 0;
    default: return -1;
  }
}

// Unlike SetTransform for the world, this keeps the 2D mode as it is.
void CRenderSystem::SetTransformIdentity() {
  qvrmath::Mat4Identity(mWorld);
  ++mWorldSets;
}

void CRenderSystem::SetTransform2DWorld2D() {
  qvrmath::Mat4Identity(mWorld);
  ++mWorldSets;
  if (!m2DMode) m2DMode = true, mViewProjectionDirty = true;
}

void CRenderSystem::SetTransform3DWorld2D(const qvrmath::Mat4<float>& world, int flag) {
  (void)flag;
  mWorld = world;
  ++mWorldSets;
  // Dirty just when the mode changes: 2D draws in a row then keep the same view-projection serial,
  // and their batches can go on growing.
  if (!m2DMode) m2DMode = true, mViewProjectionDirty = true;
}

qvrmath::Mat4<float> CRenderSystem::Ortho2DWorld() const {
  // X right and Z up in interface units around the centre; greater Y is nearer.
  const float w = m2DWidth > 0 ? m2DWidth : 1.0f, h = m2DHeight > 0 ? m2DHeight : 1.0f;
  qvrmath::Mat4<float> m;
  m(0, 0) = 2.0f / w;
  m(2, 1) = 2.0f / h;
  // Depth for a row vector is 0.5 - 0.5 * Y / kCameraHeight: Y = 1010 gives 0, the ground at Y = 0
  // gives 0.5 and Y = -1010 gives 1.
  m(1, 2) = -0.5f / kCameraHeight;
  m(3, 2) = 0.5f;
  m(3, 3) = 1.0f;
  return m;
}

// Made on demand, so several matrix changes between two draws cost one multiplication. The serial
// moves with each remake, and runs compare it in place of sixteen floats. The pointer is to a
// member that the next remake overwrites.
const float* CRenderSystem::ViewProjection() {
  if (mViewProjectionDirty) {
    const qvrmath::Mat4<float> viewProjection = m2DMode ? Ortho2DWorld() : qvrmath::Mat4Multiply(mView, mProjection);
    std::memcpy(mViewProjection, viewProjection.m, sizeof mViewProjection);
    mViewProjectionDirty = false;
    ++mViewProjectionSerial;
  }
  return mViewProjection;
}

// No run needs dropping here: RunKey copies mState, so the next draw sees the difference, and the
// 2D quads take their states from their setting and not from mState.
long CRenderSystem::SetRenderState(int state, uint32_t value) {
  switch (state) {
    case kRsZEnable: mState.depthTest = value != 0; return 0;
    case kRsZWriteEnable: mState.depthWrite = value != 0; return 0;
    case kRsAlphaTestEnable: mState.alphaTest = value != 0; return 0;
    // Limited before the cast to a byte: 300 becomes 255, where a bare cast would give 44.
    case kRsAlphaRef: mState.alphaRef = static_cast<uint8_t>(std::min<uint32_t>(value, 255)); return 0;
    case kRsAlphaFunc:
      // The function is not stored. Other values are logged once and still reported as accepted.
      if (value != 7 && value != 5) LogOnce("alpha function", static_cast<int>(value));  // GREATEREQUAL, GREATER
      return 0;
    case kRsAlphaBlendEnable: mState.blend = value != 0; return 0;
    case kRsSrcBlend:
    case kRsDestBlend:
      // Checked before storing, so a bad factor leaves the blending as it was.
      if (value < 1 || value > 11) {
        LogOnce("blend factor", static_cast<int>(value));
        return -1;
      }
      (state == kRsSrcBlend ? mState.srcBlend : mState.dstBlend) = static_cast<uint8_t>(value);
      return 0;
    case kRsCullMode:
      if (value < 1 || value > 3) {
        LogOnce("cull mode", static_cast<int>(value));
        return -1;
      }
      mState.cull = static_cast<uint8_t>(value);
      return 0;
    case kRsSpecularEnable: mSpecular = value != 0; return 0;
    case kRsLighting: mLighting = value != 0; return 0;
    case kRsAmbient: mAmbient = value; return 0;
    default: LogOnce("render state", state); return -1;
  }
}

uint32_t CRenderSystem::GetRenderState(int state) const {
  switch (state) {
    case kRsZEnable: return mState.depthTest;
    case kRsZWriteEnable: return mState.depthWrite;
    case kRsAlphaTestEnable: return mState.alphaTest;
    case kRsAlphaRef: return mState.alphaRef;
    case kRsAlphaBlendEnable: return mState.blend;
    case kRsSrcBlend: return mState.srcBlend;
    case kRsDestBlend: return mState.dstBlend;
    case kRsCullMode: return mState.cull;
    case kRsSpecularEnable: return mSpecular;
    case kRsLighting: return mLighting;
    case kRsAmbient: return mAmbient;
    default: return 0;
  }
}

long CRenderSystem::SetTextureStageState(int stage, int type, uint32_t value) {
  if (stage < 0 || stage > 1) {
    LogOnce("texture stage", stage);
    return -1;
  }
  switch (type) {
    case kTssColorOp:
    case kTssAlphaOp:
      // Stage 1 may also be switched off (D3DTOP_DISABLE); stage 0 always draws.
      if ((value != 2 && value != 3 && value != 4 && value != 7) && !(stage == 1 && value == 1)) {
        LogOnce("texture operation", static_cast<int>(value));
        return -1;
      }
      if (stage == 0)
        (type == kTssColorOp ? mState.colourOp : mState.alphaOp) = static_cast<uint8_t>(value);
      else
        (type == kTssColorOp ? mState.colourOp1 : mState.alphaOp1) = static_cast<uint8_t>(value);
      return 0;
    // This value and the next are stored as given. What the draws can follow is decided when they
    // use it, in Stage1Transform and DrawVertices, which log the rest.
    case kTssTexCoordIndex: mTexCoordIndex[stage] = value; return 0;
    case kTssTextureTransformFlags: mTexFlags[stage] = value; return 0;
    default: LogOnce("texture stage state", type); return -1;
  }
}

long CRenderSystem::SetMaterial(const SD3DMaterial& material) {
  mMaterial = material;
  return 0;
}

void CRenderSystem::SetLight(int index, const SLight& light) {
  if (index < 0 || index >= kMaxLights) return;
  mLights[index] = light;
}

void CRenderSystem::LightEnable(int index, bool on) {
  if (index < 0 || index >= kMaxLights) return;
  mLightOn[index] = on;
}

int CRenderSystem::GetDeclarationID(const wchar_t* name) const {
  if (!name) return -1;
  if (std::wcscmp(name, L"XYZDiffuseTex1") == 0) return kDeclXYZDiffuseTex1;
  if (std::wcscmp(name, L"XYZTex1") == 0) return kDeclXYZTex1;
  return -1;
}

long CRenderSystem::BindDeclaration(int id) {
  if (id != kDeclXYZDiffuseTex1 && id != kDeclXYZTex1) {
    LogOnce("vertex declaration", id);
    return -1;
  }
  mDeclaration = id;
  return 0;
}

// Replaces the whole of mState, so states set one by one before this call are lost. An unknown id
// changes nothing. A setting whose lighting is -1 keeps the current lighting.
long CRenderSystem::BindRenderSeting(int id, int flag1, int flag2, int flag3) {
  (void)flag1, (void)flag2, (void)flag3;
  const SRenderSetingState* s = mSettings.GetState(id);
  if (!s) {
    LogOnce("render setting id", id);
    return -1;
  }
  mState = s->mDevice;
  // The depth switch of the caller wins over the setting's.
  if (mDepthOn) mState.depthTest = mState.depthWrite = 1;
  if (s->mLighting >= 0) mLighting = s->mLighting != 0;
  mSetting = id;
  return 0;
}

// Keeps a plain pointer, null for no texture. The id is read at each draw, so a texture loaded
// after it was bound is still picked up, and it has to outlive its binding.
long CRenderSystem::BindTexture(int stage, const CTexture* texture) {
  if (stage < 0 || stage > 1) {
    LogOnce("texture stage", stage);
    return -1;
  }
  mBound[stage] = texture;
  return 0;
}

// ---------------------------------------------------------------- drawing

uint32_t CRenderSystem::LitTint() const {
  // A scene's entries mostly share their material: the last answer is kept with its inputs.
  const SD3DMaterial& m = mMaterial;
  // The cached tint is good only if these are the material fields the tint is made from; a further
  // field used by qvrcore::LitTint has to be added here, or a change of it would go unseen.
  const float inputs[7] = {m.Diffuse.a, m.Ambient.r, m.Ambient.g, m.Ambient.b, m.Emissive.r, m.Emissive.g, m.Emissive.b};
  if (mTintAmbient == mAmbient && std::memcmp(inputs, mTintInputs, sizeof inputs) == 0) return mTint;
  mTint = qvrcore::LitTint(m, mAmbient);
  std::memcpy(mTintInputs, inputs, sizeof inputs);
  mTintAmbient = mAmbient;
  return mTint;
}

// Fills what the full-path draws share and leaves primitive, vertices and indices to the caller.
// The draw keeps pointers to mWorld, mViewProjection and mStage1, so it must be submitted before
// one of them changes.
void CRenderSystem::PrepareDraw(platform::SDrawCall& draw, const CTexture* texture, const CSubMesh* material) {
  draw.state = mState;
  ClipState(draw.state);
  draw.setting = mSetting;
  draw.texture = texture && texture->mId > 0 ? texture->mId : 0;
  // White stands for no lighting. When lit, a sub-mesh passed in gives its own kept tint; without
  // one the current material is used.
  draw.tint = !mLighting ? 0xFFFFFFFFu : material ? material->Tint(mAmbient) : LitTint();
  // The world and the view-projection: the device composes them only for a new batch, and
  // draws under different worlds may share one (their positions moved on the CPU).
  draw.transform = nullptr;
  draw.world = mWorld.m;
  draw.viewProjection = ViewProjection();
  const CTexture* second = mBound[1];
  if (mState.colourOp1 == 1 || !second || second->mId <= 0) return;  // stage 1 off
  draw.texture1 = second->mId;
  draw.texTransform1 = Stage1Transform(draw.state.texGen1);
}

const float* CRenderSystem::Stage1Transform(uint8_t& texGen) {
  // D3DTSS_TCI_* in the high word; the low word picks a coordinate set, and the vertices
  // carry one.
  const uint32_t generation = mTexCoordIndex[1] & 0xFFFF0000u;
  // Camera-space position is the one generated coordinate taken up here. Another kind is logged
  // and the vertices' own coordinates are used.
  texGen = generation == kTciCameraSpacePosition ? 1 : 0;
  if (generation != 0 && !texGen) LogOnce("texture coordinate generation", static_cast<int>(generation >> 16));
  const bool transformed = mTexFlags[1] == kTtffCount2;
  if (mTexFlags[1] != kTtffDisable && !transformed)
    LogOnce("texture transform flags, stage", static_cast<int>(mTexFlags[1]));
  qvrmath::Mat4<float> m;
  if (texGen) {
    // Camera space: the position under the world and the camera's view (also while the
    // 2D world's orthographic projection draws). Made again only when either was set:
    // the layers drawn over one model share it.
    if (mWorldViewFor[0] != mWorldSets || mWorldViewFor[1] != mViewSets) {
      platform::MultiplyMatrices(mWorld.m, mView.m, mWorldView.m);
      mWorldViewFor[0] = mWorldSets, mWorldViewFor[1] = mViewSets;
    }
    if (transformed)
      platform::MultiplyMatrices(mWorldView.m, mTex1.m, m.m);
    else
      m = mWorldView;
  } else if (transformed) {
    m = mTex1;
  } else {
    qvrmath::Mat4Identity(m);
  }
  // The draw holds a pointer, so the matrix must leave the local variable for a member that
  // outlives this call.
  std::memcpy(mStage1, m.m, sizeof mStage1);
  return mStage1;
}

bool CRenderSystem::Submit(platform::SDrawCall& draw, bool quads) {
  if (!mDevice) return false;
  return quads ? mDevice->DrawQuads(draw) : mDevice->Draw(draw);
}

long CRenderSystem::DrawVertices(int primitive, uint32_t primitiveCount, const uint8_t* bytes, uint32_t stride,
                                 int declaration) {
  const uint64_t count = VerticesFor(primitive, primitiveCount);
  // Nothing to draw is a success. A count of 0 for some primitives can just mean an unknown type.
  if (count == 0) {
    if (primitiveCount == 0) return 0;
    LogOnce("primitive type", primitive);
    return -1;
  }
  // Keeps the count small enough for the casts to 32 bits below and bounds the scratch copy.
  if (count > platform::CDrawBatcher::kMaxFrameVertices) return -1;
  // A stride above the need is allowed: the copy loop steps by the stride and reads the fields it
  // knows.
  const uint32_t need = declaration == kDeclXYZTex1 ? 20u : 24u;
  if (!bytes || stride < need) return -1;
  static_assert(offsetof(SVertexXYZDiffuseTex1, colour) == offsetof(platform::SDeviceVertex, colour) &&
                offsetof(SVertexXYZDiffuseTex1, u) == offsetof(platform::SDeviceVertex, u));
  if (declaration == kDeclXYZDiffuseTex1 && stride == sizeof(platform::SDeviceVertex) && mTexFlags[0] == kTtffDisable &&
      reinterpret_cast<uintptr_t>(bytes) % alignof(platform::SDeviceVertex) == 0) {
    // Packed position, colour and coordinates are the device's own layout: the vertices go
    // to the device as they are (a sprite buffer's are not copied twice).
    const auto* vertices = reinterpret_cast<const platform::SDeviceVertex*>(bytes);
    const auto vertexCount = static_cast<uint32_t>(count);
    // Only a triangle list can go on in the same batch as it stands; strips and fans draw meaning
    // from their neighbours.
    const bool list = primitive == kPrimTriangleList;
    platform::CDrawBatcher::SRoom room;
    if (list && ExtendRun(vertexCount, room, true)) {
      // The last draw's state: onto its batch, through the world on the way where it is in
      // world space.
      if (room.inWorld) {
        platform::ToWorld(vertices, room.vertices, vertexCount, mWorld.m);
      } else {
        platform::CVertexArray::Copy(room.vertices, vertices, vertexCount);
      }
      return 0;
    }
    platform::SDrawCall draw;
    PrepareDraw(draw, mBound[0]);
    draw.primitive = DevicePrimitive(primitive);
    draw.vertices = vertices;
    draw.vertexCount = vertexCount;
    // The old run ends before the draw is submitted, so a refused draw does not leave a run that
    // the next one would extend.
    mRoomRun.queue = nullptr;
    if (!Submit(draw, false)) return -1;
    if (list) NoteRun(RunKey(), mDevice->Queue());
    return 0;
  }
  // The general way: vertices are brought into the device's layout in a scratch buffer that is
  // reused from draw to draw. It serves the layout without colour, other strides, misaligned data
  // and stage 0 texture matrices.
  mScratch.resize(count);
  for (uint64_t i = 0; i < count; ++i) {
    const uint8_t* src = bytes + i * stride;
    platform::SDeviceVertex& v = mScratch[i];
    // Copied by bytes, as the source may not be aligned for floats.
    std::memcpy(&v.x, src, 12);
    if (declaration == kDeclXYZTex1) {
      // A layout without colour gets opaque white.
      v.colour = 0xFFFFFFFFu;
      std::memcpy(&v.u, src + 12, 8);
    } else {
      std::memcpy(&v.colour, src + 12, 4);
      std::memcpy(&v.u, src + 16, 8);
    }
  }
  // Done on the scratch copy, so the caller's vertices keep their coordinates.
  if (mTexFlags[0] == kTtffCount2) {
    TransformUVs(mScratch.data(), mScratch.size(), mTex0);
  } else if (mTexFlags[0] != kTtffDisable) {
    LogOnce("texture transform flags", static_cast<int>(mTexFlags[0]));
  }
  platform::SDrawCall draw;
  PrepareDraw(draw, mBound[0]);
  draw.primitive = DevicePrimitive(primitive);
  draw.vertices = mScratch.data();
  draw.vertexCount = static_cast<uint32_t>(count);
  return Submit(draw, false) ? 0 : -1;
}

long CRenderSystem::DrawPrimitiveUP(int primitive, uint32_t primitiveCount, const void* vertices, uint32_t stride) {
  return DrawVertices(primitive, primitiveCount, static_cast<const uint8_t*>(vertices), stride, mDeclaration);
}

long CRenderSystem::DrawPrimitive(int primitive, uint32_t startVertex, uint32_t primitiveCount) {
  if (!mStream || mStream->mLocked) return -1;
  const uint64_t count = VerticesFor(primitive, primitiveCount);
  const uint64_t stride = mStream->mStride;
  const uint64_t first = mStreamOffset + static_cast<uint64_t>(startVertex) * stride;
  // In 64 bits, so large arguments cannot wrap past the test. With stride 24, no stream offset,
  // start vertex 10 and 2 triangles of a list, the draw reads from byte 240 to 384.
  if (first + count * stride > mStream->mBytes.size()) {
    LOG_ERROR(L"DrawPrimitive: vertices %u to %llu are beyond the buffer.", startVertex,
              static_cast<unsigned long long>(startVertex + count));
    return -1;
  }
  return DrawVertices(primitive, primitiveCount, mStream->mBytes.data() + first, mStream->mStride,
                      mStream->mDeclaration);
}

long CRenderSystem::DrawSubMeshes(const CMesh* mesh, size_t first, size_t last, int useSetting, int useTexture,
                                  int useMaterial, bool mask) {
  if (!mesh || mesh->Empty() || !mDevice) return -1;
  // Callers pass SIZE_MAX for the whole mesh.
  last = std::min(last, mesh->mSubs.size());
  long result = 0;
  // The short way is for draws that use the sub-meshes' own setting, texture and material and
  // write no mask. When it returns false it has drawn nothing, so the loop below can start from
  // the first sub-mesh.
  if (useSetting && useTexture && useMaterial && !mask && DrawMeshInPlace(mesh, first, last, result)) return result;
  // BindRenderSeting below overwrites these three, and the caller's values are put back at the
  // end. In between, lighting carries over from one sub-mesh to the next when a setting leaves it
  // alone.
  const platform::SRenderState savedState = mState;
  const int savedSetting = mSetting;
  const bool savedLighting = mLighting;
  for (size_t i = first; i < last; ++i) {
    const CSubMesh& sub = mesh->mSubs[i];
    if (!sub.mData || sub.mData->mVertices.empty()) continue;
    if (useSetting) {
      if (sub.mSetting >= 0) {
        BindRenderSeting(sub.mSetting);
      } else {
        // A sub-mesh without a setting must not inherit the states of the one before it, so it
        // starts from the defaults with blending on.
        mState = platform::SRenderState();
        mState.blend = 1;
        if (mDepthOn) mState.depthTest = mState.depthWrite = 1;
        mSetting = -1;
      }
    }
    const CTexture* texture = useTexture ? &sub.mTexture[0] : mBound[0];
    if (useTexture && !sub.mTexture[0].mName.empty() && sub.mTexture[0].mId <= 0) {
      // A named texture that is not resident: drawing it white would show a blank card.
      continue;
    }
    platform::SDrawCall draw;
    // The sub-mesh's own material lights it (its tint kept with it): the current material
    // is left as it is.
    PrepareDraw(draw, texture, useMaterial ? &sub : nullptr);
    // The sub-mesh's own filtering and addressing win over what its setting says.
    draw.state.linear = sub.mSmooth;
    draw.state.clamp = sub.mClamp;
    if (mask) {
      draw.state.mask = 1;
      draw.state.maskRef = mMaskRef;
      draw.state.alphaTest = 1;
      // At least 1, so that fully transparent texels fail the alpha test and leave no mark in the
      // mask.
      draw.state.alphaRef = std::max<uint8_t>(draw.state.alphaRef, 1);
    }
    draw.vertices = sub.mData->mVertices.data();
    draw.vertexCount = static_cast<uint32_t>(sub.mData->mVertices.size());
    if (mTexFlags[0] == kTtffCount2) {
      // The mesh's vertices are shared: the transformed coordinates go on a copy.
      mScratch.assign(sub.mData->mVertices.begin(), sub.mData->mVertices.end());
      TransformUVs(mScratch.data(), mScratch.size(), mTex0);
      draw.vertices = mScratch.data();
    }
    draw.indices = sub.mData->mIndices.empty() ? nullptr : sub.mData->mIndices.data();
    draw.indexCount = static_cast<uint32_t>(sub.mData->mIndices.size());
    // A refused sub-mesh does not stop the others; the result remembers that one failed.
    if (!Submit(draw, false)) result = -1;
  }
  if (useSetting) {
    mState = savedState;
    mSetting = savedSetting;
    mLighting = savedLighting;
  }
  return result;
}

// Tells whether sub-meshes may be written straight into the queue's room. Without a queue there is
// no room, and a stage 0 texture matrix has to go on a copy of the vertices, which the full path
// makes.
bool CRenderSystem::MeshInPlaceAllowed() const {
  // A second stage bound would need its coordinate matrix per draw (PrepareDraw).
  return mMeshDrawsInPlace && mDevice && mDevice->Queue() && mTexFlags[0] == kTtffDisable &&
         !(mBound[1] && mBound[1]->mId > 0);
}

// Works out once what DrawSubMeshes would set up for this sub-mesh, and keeps it with the sub-mesh
// until an input changes. lighting goes in as the state left by the sub-mesh before and comes out
// as the state for the next.
const CSubMesh::SKeptDraw& CRenderSystem::KeptDraw(const CSubMesh& sub, bool& lighting) const {
  CSubMesh::SKeptDraw& k = sub.mKept;
  const SSubMeshData* const data = sub.mData;
  const CTexture& texture = sub.mTexture[0];
  const bool named = !texture.mName.empty();
  // Whatever the result depends on must be listed here: an input left out would let an old state
  // be drawn after it changed. The settings' generation stands for the contents of the setting.
  const CSubMesh::SKeptDraw::SInputs in{.data = data,
                                        .vertexCount = data ? data->mVertices.size() : 0,
                                        .settings = mSettings.Generation(),
                                        .setting = sub.mSetting,
                                        .texture = texture.mId,
                                        .named = named,
                                        .smooth = sub.mSmooth,
                                        .clamp = sub.mClamp,
                                        .depthOn = mDepthOn,
                                        .maskOpen = mMaskOpen,
                                        .lightingIn = lighting,
                                        .maskRef = mMaskRef,
                                        .clip = mClip};
  if (k.in == in) {
    if (k.usable) lighting = k.lighting;
    return k;
  }
  // Noted before the early returns, so an answer of unusable or not drawn is kept too.
  k.in = in;
  const size_t vertexCount = in.vertexCount;
  const SRenderSetingState* setting = sub.mSetting >= 0 ? mSettings.GetState(sub.mSetting) : nullptr;
  k.usable = sub.mSetting < 0 || setting;  // the full path logs a setting the settings do not hold
  k.draws = false;
  k.lighting = lighting;
  k.state = platform::SRenderState();
  k.drawTexture = 0;
  // An empty sub-mesh returns before lighting is passed on, as the full path skips it before
  // binding its setting.
  if (!k.usable || vertexCount == 0) return k;
  if (setting) {
    k.state = setting->mDevice;
    if (setting->mLighting >= 0) k.lighting = setting->mLighting != 0;
  } else {
    k.state.blend = 1;
  }
  // Passed on even when the missing texture below stops the draw, since the full path binds the
  // setting before it skips.
  lighting = k.lighting;
  if (mDepthOn) k.state.depthTest = k.state.depthWrite = 1;
  // A named texture that is not resident: drawing it white would show a blank card.
  if (named && texture.mId <= 0) return k;
  ClipState(k.state);
  k.state.linear = sub.mSmooth;
  k.state.clamp = sub.mClamp;
  k.drawTexture = texture.mId > 0 ? texture.mId : 0;
  k.draws = true;
  return k;
}

// Brings all the kept draws of the range up to date before one is drawn. If one is unusable the
// caller still has drawn nothing and can take the full path from the start.
bool CRenderSystem::KeepMeshDraws(const CMesh* mesh, size_t first, size_t last) const {
  bool lighting = mLighting;
  for (size_t i = first; i < last; ++i) {
    if (!KeptDraw(mesh->mSubs[i], lighting).usable) return false;
  }
  return true;
}

// The draw has no vertices yet; WriteSubMesh adds them if it must submit it. It points at mWorld
// and viewProjection, so neither may change before it is queued.
platform::SDrawCall CRenderSystem::KeptDrawCall(const CSubMesh::SKeptDraw& kept, uint32_t tint,
                                                const float* viewProjection) const {
  platform::SDrawCall draw;
  draw.state = kept.state;
  draw.setting = kept.in.setting;
  draw.texture = kept.drawTexture;
  draw.tint = tint;
  draw.world = mWorld.m;
  draw.viewProjection = viewProjection;
  return draw;
}

namespace {

// The states compared as their bytes (all of them single bytes): a few instructions where
// comparing field by field takes one branch each, once per instance of a run.
bool SameState(const platform::SRenderState& a, const platform::SRenderState& b) {
  static_assert(sizeof(platform::SRenderState) == 18, "every field a byte, no padding");
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// A sub-mesh's vertices and indices into its room: positions through the world where the
// room is in world space.
void FillRoom(const platform::CDrawBatcher::SRoom& room, const SSubMeshData& data, const float* world) {
  const platform::SDeviceVertex* const from = data.mVertices.data();
  const size_t vertexCount = data.mVertices.size();
  platform::SDeviceVertex* const to = room.vertices;
  if (room.inWorld)
    platform::ToWorld(from, to, vertexCount, world);
  else
    platform::CVertexArray::Copy(to, from, vertexCount);
  // Indices count from the sub-mesh's first vertex, while the batch holds others before it: with a
  // base of 100, indices 0, 1, 2 become 100, 101, 102.
  platform::OffsetIndices(data.mIndices.data(), room.indices, data.mIndices.size(), room.base);
}

}  // namespace

bool CRenderSystem::WriteSubMesh(platform::CDrawBatcher& queue, platform::SDrawCall& draw, const SSubMeshData& data) {
  const auto vertexCount = static_cast<uint32_t>(data.mVertices.size());
  const auto indexCount = static_cast<uint32_t>(data.mIndices.size());
  const uint16_t* const indices = data.mIndices.data();
  platform::CDrawBatcher::SRoom room;
  // The indices are checked before room is asked for, because room handed out belongs to the batch
  // and has to be filled. The last argument says that this writer can put positions through the
  // world itself.
  if (platform::MaxIndex(indices, indexCount) < vertexCount && queue.Room(draw, vertexCount, indexCount, room, true)) {
    FillRoom(room, data, draw.world);
    return true;
  }
  // What the room cannot take (past the frame's bound, indices beyond the vertices, no
  // whole triangle) is refused or dropped by the draw itself, as on the full path.
  draw.vertices = data.mVertices.data();
  draw.vertexCount = vertexCount;
  draw.indices = indexCount ? indices : nullptr;
  draw.indexCount = indexCount;
  const bool drawn = Submit(draw, false);
  draw.vertices = nullptr, draw.indices = nullptr;
  return drawn;
}

// False means that nothing was drawn and the full path must do it. After true, result is -1 if a
// sub-mesh was refused and otherwise as the caller set it.
bool CRenderSystem::DrawMeshInPlace(const CMesh* mesh, size_t first, size_t last, long& result) {
  if (!MeshInPlaceAllowed() || !KeepMeshDraws(mesh, first, last)) return false;
  platform::CDrawBatcher& queue = *mDevice->Queue();
  const float* const viewProjection = ViewProjection();
  for (size_t i = first; i < last; ++i) {
    const CSubMesh& sub = mesh->mSubs[i];
    const CSubMesh::SKeptDraw& kept = sub.mKept;  // made good by KeepMeshDraws
    if (!kept.draws) continue;
    platform::SDrawCall draw = KeptDrawCall(kept, kept.lighting ? sub.Tint(mAmbient) : 0xFFFFFFFFu, viewProjection);
    if (!WriteSubMesh(queue, draw, *sub.mData)) result = -1;
  }
  return true;
}

// The states behind MeshInPlaceAllowed that may change between the draws of a run, so that Draw
// asks again just when one of them did.
CMeshRun::SInputs CMeshRun::Inputs() const {
  const CRenderSystem& r = mRender;
  return {r.mTexFlags[0], r.mBound[1] ? r.mBound[1]->mId : 0};
}

// Draws one instance of a mesh and remembers what the last sub-mesh was drawn with, so the next
// instance can join its batch. The world is set even when there is no mesh to draw, and stays set
// afterwards.
long CMeshRun::Draw(const CMesh* mesh, const qvrmath::Mat4<float>& world, bool render2D) {
  CRenderSystem& r = mRender;
  if (render2D)
    r.SetTransform3DWorld2D(world, 1);
  else
    r.SetTransform(kTransformWorld, world);
  if (!mesh || mesh->Empty() || !r.mDevice) return -1;
  const SInputs now = Inputs();
  if (!mStarted || !(now == mInputs)) {
    mStarted = true;
    mInputs = now;
    mToken = platform::CDrawBatcher::kNoQuadRun;
    mInPlace = r.MeshInPlaceAllowed();
  }
  const size_t count = mesh->mSubs.size();
  if (!mInPlace || !r.KeepMeshDraws(mesh, 0, count)) {
    // The full path queues draws that this run does not follow, so the remembered batch can no
    // longer be extended.
    mToken = platform::CDrawBatcher::kNoQuadRun;
    return r.RenderMesh(mesh, 0, 1);
  }
  platform::CDrawBatcher& queue = *r.mDevice->Queue();
  const float* const viewProjection = r.ViewProjection();
  // The serial must be read after ViewProjection, which may remake the matrix and move it.
  const uint64_t camera = r.mViewProjectionSerial;
  long result = 0;
  for (size_t i = 0; i < count; ++i) {
    const CSubMesh& sub = mesh->mSubs[i];
    const CSubMesh::SKeptDraw& kept = sub.mKept;  // made good by KeepMeshDraws
    if (!kept.draws) continue;
    const SSubMeshData& data = *sub.mData;
    const uint32_t tint = kept.lighting ? sub.Tint(r.mAmbient) : 0xFFFFFFFFu;
    const auto vertexCount = static_cast<uint32_t>(data.mVertices.size());
    const auto indexCount = static_cast<uint32_t>(data.mIndices.size());
    // The last sub-mesh's state, tint and camera, nothing queued since, and indices naming
    // its own vertices (what a room takes): onto its batch.
    platform::CDrawBatcher::SRoom room;
    if (mToken != platform::CDrawBatcher::kNoQuadRun && kept.drawTexture == mTexture && kept.in.setting == mSetting &&
        SameState(kept.state, mState) && tint == mTint && camera == mCamera &&
        platform::MaxIndex(data.mIndices.data(), indexCount) < vertexCount &&
        queue.ExtendRoom(mToken, r.mWorld.m, vertexCount, indexCount, room, true)) {
      FillRoom(room, data, r.mWorld.m);
      // Appending moves the queue's token, so the new one is taken for the sub-mesh that follows.
      mToken = queue.RoomToken();
      continue;
    }
    platform::SDrawCall draw = r.KeptDrawCall(kept, tint, viewProjection);
    if (!r.WriteSubMesh(queue, draw, data)) result = -1;
    // This sub-mesh opened a batch of its own or joined one through the queue; its values become
    // the ones that the next is compared with.
    mToken = queue.RoomToken();
    mTexture = kept.drawTexture;
    mSetting = kept.in.setting;
    mState = kept.state;
    mTint = tint;
    mCamera = camera;
  }
  return result;
}

long CRenderSystem::RenderMesh(const CMesh* mesh, int flag1, int flag2) {
  (void)flag1, (void)flag2;
  return DrawSubMeshes(mesh, 0, SIZE_MAX, 1, 1, 1, false);
}

long CRenderSystem::RenderSubMesh(const CMesh* mesh, size_t sub, int useSetting, int useTexture, int useMaterial) {
  if (!mesh || sub >= mesh->mSubs.size()) return -1;
  return DrawSubMeshes(mesh, sub, sub + 1, useSetting, useTexture, useMaterial, false);
}

long CRenderSystem::RenderMeshEx(const CMesh* mesh, int useSetting, int useTexture, int useMaterial, int flag4,
                                 int flag5) {
  (void)flag4, (void)flag5;
  return DrawSubMeshes(mesh, 0, SIZE_MAX, useSetting, useTexture, useMaterial, false);
}

// Calls made while the mask is open share one reference number, so several meshes build one mask.
// Clear, End and switching depth off close it.
long CRenderSystem::RenderMeshMask(const CMesh* mesh) {
  if (!mesh || mesh->Empty() || !mDevice) return -1;
  if (!mMaskOpen) {
    // A new mask generation; the stencil is cleared only when the generations wrap.
    if (++mMaskRef == 0) {
      mDevice->ClearMask();
      mMaskRef = 1;
    }
    mMaskOpen = true;
    mQuadRun = SQuadRun();
  }
  return DrawSubMeshes(mesh, 0, SIZE_MAX, 1, 1, 1, true);
}

void CRenderSystem::QueueTexturedQuads2D(const CTexture* texture, int renderSettingId,
                                         const SVertexXYZDiffuseTex1* vertices, size_t vertexCount) {
  if (!mDevice || !vertices || vertexCount == 0) return;
  // Four vertices make a quad, so a count such as 6 is refused whole and not cut to 4.
  if (vertexCount % 4 != 0 || vertexCount > platform::CDrawBatcher::kMaxFrameVertices) {
    LogOnce("quad vertex count", static_cast<int>(std::min<size_t>(vertexCount, 0x7FFFFFFF)));
    return;
  }
  SQuadRun& run = mQuadRun;
  // The run's queue is used as soon as the key matches, so an empty SQuadRun must have a key that
  // no real texture and setting give. The generation catches a setting that was read again under
  // the same id.
  if (SQuadRun::Key(texture, renderSettingId) == run.key && run.settings == mSettings.Generation() &&
      run.queue->ExtendQuads(run.token, reinterpret_cast<const platform::SDeviceVertex*>(vertices),
                             static_cast<uint32_t>(vertexCount)))
    return;
  // Interface space: x right and y down from the top-left corner, z 0..1 as depth.
  const float w = m2DWidth > 0 ? m2DWidth : 1.0f, h = m2DHeight > 0 ? m2DHeight : 1.0f;
  // Made again just for a new size. With a width of 800, x = 0 goes to -1 and x = 800 to 1; y
  // turns over, so 0 is the top edge at 1 and the full height is -1.
  if (mOrtho2DFor[0] != w || mOrtho2DFor[1] != h) {
    std::memset(mOrtho2D, 0, sizeof mOrtho2D);
    mOrtho2D[0] = 2.0f / w;
    mOrtho2D[5] = -2.0f / h;
    mOrtho2D[10] = 1.0f;
    mOrtho2D[12] = -1.0f;
    mOrtho2D[13] = 1.0f;
    mOrtho2D[15] = 1.0f;
    mOrtho2DFor[0] = w;
    mOrtho2DFor[1] = h;
  }
  platform::SDrawCall draw;
  const SRenderSetingState* setting = mSettings.GetState(renderSettingId);
  if (setting) {
    draw.state = setting->mDevice;
  } else {
    // -1 is "no setting": a control without one is drawn alpha-blended, without a word.
    if (renderSettingId != -1) LogOnce("render setting id for 2D quads", renderSettingId);
    draw.state.blend = 1;
  }
  ClipState(draw.state);
  draw.setting = renderSettingId;
  draw.texture = texture && texture->mId > 0 ? texture->mId : 0;
  draw.transform = mOrtho2D;
  draw.vertices = reinterpret_cast<const platform::SDeviceVertex*>(vertices);
  draw.vertexCount = static_cast<uint32_t>(vertexCount);
  // Emptied before the draw, so a refusal, or a device without a queue, leaves no run to extend.
  run = SQuadRun();
  platform::CDrawBatcher* queue = mDevice->DrawQuads(draw) ? mDevice->Queue() : nullptr;
  if (!queue) return;
  run.key = SQuadRun::Key(texture, renderSettingId);
  run.queue = queue;
  run.token = queue->QuadRunToken();
  run.settings = mSettings.Generation();
}

// Hands out room in the queue for the caller to write its sprites into, with no copy in between.
// Null means that there is no such room and the sprites have to go through an ordinary draw. The
// current states and world are taken at this call, so they must be set before it.
SVertexXYZDiffuseTex1* CRenderSystem::SpriteRoom(uint32_t vertexCount) {
  platform::CDrawBatcher* queue = mDevice ? mDevice->Queue() : nullptr;
  // Coordinates under a texture matrix are moved after they are written (DrawVertices).
  if (!queue || mTexFlags[0] != kTtffDisable || vertexCount == 0) return nullptr;
  platform::CDrawBatcher::SRoom room;
  // Sprites are written in the draw's own space: a room in world space is moved later.
  if (ExtendRun(vertexCount, room, false)) return reinterpret_cast<SVertexXYZDiffuseTex1*>(room.vertices);
  platform::SDrawCall draw;
  PrepareDraw(draw, mBound[0]);
  // Ended before room is asked for: if the queue has none, no old run stays behind.
  mRoomRun.queue = nullptr;
  if (!queue->Room(draw, vertexCount, 0, room)) return nullptr;
  NoteRun(RunKey(), queue);
  return reinterpret_cast<SVertexXYZDiffuseTex1*>(room.vertices);
}

// Gathers what two draws must share to sit in one batch. The world is not part of it, because
// ExtendRoom gets the world by itself and positions may be moved on the way in.
CRenderSystem::SRunKey CRenderSystem::RunKey() {
  SRunKey key;
  key.state = mState;
  ClipState(key.state);
  const CTexture* second = mBound[1];
  key.stage1 = mState.colourOp1 != 1 && second && second->mId > 0;
  key.setting = mSetting;
  const CTexture* texture = mBound[0];
  key.texture = texture && texture->mId > 0 ? texture->mId : 0;
  key.tint = mLighting ? LitTint() : 0xFFFFFFFFu;
  // Called for its effect: a dirty matrix is remade and the serial moves, so the serial read next
  // belongs to the current matrices.
  ViewProjection();
  key.viewProjection = mViewProjectionSerial;
  return key;
}

// On success room is the place for the new vertices and the run's token has moved past them. On
// failure nothing was queued and the caller makes a full draw. writesWorld says whether the caller
// can write positions in world space.
bool CRenderSystem::ExtendRun(uint32_t vertexCount, platform::CDrawBatcher::SRoom& room, bool writesWorld) {
  room = platform::CDrawBatcher::SRoom();
  // Anything queued since ends the run: known before the key is made.
  if (!mRoomRun.queue || !mDrawRunsExtended || mRoomRun.queue->Serial() != mRoomRun.token) return false;
  const SRunKey key = RunKey();
  if (key.stage1 || !(key == mRoomRun.key)) return false;
  if (!mRoomRun.queue->ExtendRoom(mRoomRun.token, mWorld.m, vertexCount, 0, room, writesWorld)) {
    // The queue refused, so the run is dropped and the next draw does not ask in vain.
    mRoomRun.queue = nullptr;
    return false;
  }
  mRoomRun.token = mRoomRun.queue->RoomToken();
  return true;
}

void CRenderSystem::NoteRun(const SRunKey& key, platform::CDrawBatcher* queue) {
  mRoomRun.queue = nullptr;
  // A draw with a second stage carries a coordinate matrix of its own, which the key does not
  // hold, so it starts no run.
  if (!queue || key.stage1) return;
  mRoomRun.key = key;
  mRoomRun.queue = queue;
  mRoomRun.token = queue->RoomToken();
}

// ---------------------------------------------------------------- recorded draws

SDrawReplay::SKey CRenderSystem::ReplayKey() const {
  // Zeroed first: a texture matrix that is not in use then compares equal whatever its current
  // value is.
  SDrawReplay::SKey key{};
  std::memcpy(key.view, mView.m, sizeof key.view);
  std::memcpy(key.projection, mProjection.m, sizeof key.projection);
  // The texture matrices count only where a draw would use them: stage 0's while it
  // transforms coordinates, stage 1's while a texture is bound there (effects move them).
  if (mTexFlags[0] == kTtffCount2) std::memcpy(key.tex0, mTex0.m, sizeof key.tex0);
  const CTexture* second = mBound[1];
  const bool stage1 = second && second->mId > 0;
  if (stage1) std::memcpy(key.tex1, mTex1.m, sizeof key.tex1);
  key.size2D[0] = m2DWidth;
  key.size2D[1] = m2DHeight;
  const uint64_t generation = mSettings.Generation();
  // The order is free but must not differ between two keys, and the count has to match key.words.
  // The 64-bit generation is split into two halves.
  const uint32_t words[13] = {mDepthOn,
                              mMaskOpen,
                              mMaskRef,
                              mClip,
                              mLighting,
                              mAmbient,
                              mTexFlags[0],
                              stage1 ? mTexFlags[1] : 0,
                              mTexCoordIndex[0],
                              stage1 ? mTexCoordIndex[1] : 0,
                              static_cast<uint32_t>(stage1 ? second->mId : 0),
                              static_cast<uint32_t>(generation),
                              static_cast<uint32_t>(generation >> 32)};
  std::memcpy(key.words, words, sizeof key.words);
  return key;
}

// Recording stays invalid until EndDrawRecording says otherwise, so a queue that is missing simply
// leaves nothing to replay.
void CRenderSystem::BeginDrawRecording(SDrawReplay& replay) {
  replay.valid = false;
  platform::CDrawBatcher* queue = mDevice ? mDevice->Queue() : nullptr;
  if (!queue) return;
  // Ends the open batch, so that what is drawn next starts behind the mark and does not join
  // earlier draws.
  queue->Break();
  replay.mark = queue->Mark();
  replay.key = ReplayKey();
  replay.worldSets = mWorldSets;
}

void CRenderSystem::EndDrawRecording(SDrawReplay& replay) {
  platform::CDrawBatcher* queue = mDevice ? mDevice->Queue() : nullptr;
  // The key is made again and compared: if the draws left one of these states changed, a replay
  // would not repeat that change, so the recording is refused.
  replay.valid = queue && ReplayKey() == replay.key && queue->Record(replay.mark, replay.draws);
  if (!replay.valid) return;
  // The world is not in the key, so it is kept apart: a replay must leave the same world and mode
  // behind as the real draws did.
  replay.worldSet = mWorldSets != replay.worldSets;
  replay.world = mWorld;
  replay.mode2D = m2DMode;
}

// False means that the caller has to draw by itself: no recording, no queue, states that differ
// from the recorded ones, or a queue that refused.
bool CRenderSystem::ReplayDraws(const SDrawReplay& replay) {
  platform::CDrawBatcher* queue = mDevice ? mDevice->Queue() : nullptr;
  if (!replay.valid || !queue || !(ReplayKey() == replay.key)) return false;
  queue->Break();
  if (!queue->Replay(replay.draws)) return false;
  if (replay.worldSet) {
    mWorld = replay.world;
    ++mWorldSets;
    // The view-projection depends on the mode and not on the world, so it is remade only if the
    // mode differs.
    if (m2DMode != replay.mode2D) m2DMode = replay.mode2D, mViewProjectionDirty = true;
  }
  return true;
}

}  // namespace qvrcore

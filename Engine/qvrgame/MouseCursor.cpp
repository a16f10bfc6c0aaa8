/*
 * Loads named cursor pictures from an XML file, tracks a position in 2D interface units and draws
 * the chosen picture there as one textured quad. Looks live in mLooks, and mCurrent and mTemp are
 * indices into it, so both go back to -1 whenever the list is emptied. Update reads the pointer
 * and advances the clocks, then Render draws from that state. Positions pass between window pixels
 * and interface units in two places, Update and MovePointer, whose scalings must stay inverse to
 * each other.
 */
#include "qvrgame/MouseCursor.h"

#include <algorithm>
#include <cmath>

#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrcore/WindowSystem.h"
#include "qvrfile/FileSystem.h"
#include "qvrgame/Camera.h"
#include "qvrgame/GameCore.h"
#include "Sdl/Window.h"
#include "Xml/TinyXmlWide.h"

namespace qvrgame {
namespace {
constexpr size_t kMaxLooks = 256;
constexpr int kMaxFrames = 256;
constexpr float kMaxSize = 512.0f;
constexpr uint64_t kMaxFileBytes = 1u << 20;
}  // namespace

// Old looks are dropped before anything is checked, so a failed load leaves no cursor rather than
// the previous one.
long CMouseCursor::Load(const wchar_t* file) {
  Release();
  if (!file || !*file || !mGameCore) {
    LOG_ERROR(L"Cursor file: no name.");
    return -1;
  }
  std::string bytes;
  if (!mGameCore->GetFileSystem()->ReadWholeFile(file, qvrfile::kFileXml, bytes, kMaxFileBytes)) {
    LOG_ERROR(L"No cursor file %s.", file);
    return -1;
  }
  return LoadFromBytes(bytes, file);
}

// Releases again because it can be called without Load. Bad entries are skipped one by one; the
// call fails only when the XML cannot be parsed, the root is absent or no look survives.
long CMouseCursor::LoadFromBytes(const std::string& bytes, const wchar_t* file) {
  Release();
  if (!mGameCore || !file) return -1;
  qvrcore::CRenderSystem* render = mGameCore->GetRender();
  TiXmlDocument doc;
  if (!ParseXmlBytes(doc, bytes)) {
    LOG_ERROR(L"Bad cursor file %s: %S (line %d).", file, doc.ErrorDesc(), doc.ErrorRow());
    return -1;
  }
  const TiXmlElement* root = FirstChildElementUpper(&doc, "Cursors");
  if (!root) {
    LOG_ERROR(L"No Cursors element in cursor file %s.", file);
    return -1;
  }
  const std::wstring setting = HasAttributeUpper(root, "Setting") ? AttributeUtf8(root, "Setting") : L"MT_CURSOR";
  mSetting = render->GetRenderSetingID(setting.c_str());
  if (mSetting < 0) LOG_WARNING(L"Cursor file %s: no render setting %s; the default is used.", file, setting.c_str());
  size_t seen = 0;
  for (const TiXmlElement* e = IterateChildrenElementUpper(root, "Cursor", nullptr); e;
       e = IterateChildrenElementUpper(root, "Cursor", e)) {
    // Entries are counted before they are checked, so rejected ones use up the limit too.
    if (++seen > kMaxLooks) {
      LOG_WARNING(L"Cursor file %s holds more than %i cursors; the rest are left out.", file,
                  static_cast<int>(kMaxLooks));
      break;
    }
    SLook look;
    look.mName = AttributeUtf8(e, "Name");
    const std::wstring texture = AttributeUtf8(e, "Texture");
    if (look.mName.empty() || texture.empty()) {
      LOG_WARNING(L"Cursor file %s: a Cursor without Name or Texture is left out.", file);
      continue;
    }
    look.mFrames = AttributeInt(e, "Frames", 1);
    look.mFps = AttributeFloat(e, "Fps", 0.0f);
    look.mLoop = AttributeInt(e, "Loop", 1) != 0;
    // The Fps range is written as a negated "inside" test so that NaN, which fails every
    // comparison, is rejected as well.
    if (look.mFrames < 1 || look.mFrames > kMaxFrames || !(look.mFps >= 0.0f && look.mFps <= 120.0f)) {
      LOG_WARNING(L"Cursor file %s: cursor %s has bad Frames or Fps; left out.", file, look.mName.c_str());
      continue;
    }
    if (render->LoadTexture(texture.c_str(), &look.mTexture, false, false) < 0) {
      LOG_WARNING(L"Cursor file %s: cursor %s left out (no picture %s).", file, look.mName.c_str(), texture.c_str());
      continue;
    }
    // Frames lie side by side in one picture: 128 pixels wide with Frames 4 gives a default width
    // of 32.
    const float frameWidth = static_cast<float>(look.mTexture.GetWidth()) / look.mFrames;
    look.mWidth = AttributeFloat(e, "Width", frameWidth);
    look.mHeight = AttributeFloat(e, "Height", static_cast<float>(look.mTexture.GetHeight()));
    look.mHotX = AttributeFloat(e, "HotX", 0.0f);
    look.mHotY = AttributeFloat(e, "HotY", 0.0f);
    // Also a negated test against NaN. Hot spots may be negative, which puts the point outside the
    // picture, but sizes must be above zero.
    if (!(look.mWidth > 0 && look.mWidth <= kMaxSize && look.mHeight > 0 && look.mHeight <= kMaxSize &&
          std::fabs(look.mHotX) <= kMaxSize && std::fabs(look.mHotY) <= kMaxSize)) {
      LOG_WARNING(L"Cursor file %s: cursor %s has a bad size or hot spot; left out.", file, look.mName.c_str());
      continue;
    }
    mLooks.push_back(std::move(look));
  }
  if (mLooks.empty()) {
    LOG_ERROR(L"Cursor file %s holds no usable cursor.", file);
    return -1;
  }
  // A Default that names no loaded look changes nothing in SetCursor, so mCurrent is still -1 and
  // the first look is taken instead.
  const std::wstring first = HasAttributeUpper(root, "Default") ? AttributeUtf8(root, "Default") : mLooks[0].mName;
  SetCursor(first.c_str(), 1);
  if (mCurrent < 0) SetCursor(0, 1);
  return 0;
}

void CMouseCursor::Release() {
  mLooks.clear();
  mCurrent = -1;
  mTemp = -1;
  mFrame = 0;
  mTime = 0;
  mUnknownLogged.clear();
}

void CMouseCursor::SetCursor(const wchar_t* name, int restart) {
  if (!name) return;
  for (size_t i = 0; i < mLooks.size(); ++i) {
    if (mLooks[i].mName == name) {
      SetCursor(static_cast<int>(i), restart);
      return;
    }
  }
  // Each unknown name is remembered until Release, so a caller asking for it every frame logs it
  // once.
  if (std::find(mUnknownLogged.begin(), mUnknownLogged.end(), name) == mUnknownLogged.end()) {
    mUnknownLogged.emplace_back(name);
    LOG_WARNING(L"No cursor %s.", name);
  }
}

// Keeps mCurrent either -1 or a valid index, which GetCursorName, Update and Render rely on when
// they index mLooks unchecked. An index out of range is ignored without a log entry.
void CMouseCursor::SetCursor(int index, int restart) {
  if (index < 0 || static_cast<size_t>(index) >= mLooks.size()) return;
  if (index != mCurrent || restart) {
    mFrame = 0;
    mTime = 0;
  }
  mCurrent = index;
}

// The pointer refers to text inside mLooks, so it must not be kept across Load or Release.
const wchar_t* CMouseCursor::GetCursorName() const {
  return mCurrent >= 0 ? mLooks[mCurrent].mName.c_str() : L"";
}

// Stores the position as given, even outside the window; only the system pointer is clamped, in
// MovePointer.
void CMouseCursor::SetPosition2D(float x, float y) {
  mX = x;
  mY = y;
  MovePointer();
}

void CMouseCursor::MovePointer() {
  if (!mFollow || !mGameCore || !mGameCore->GetWindow() || !mGameCore->GetRender()) return;
  const HWND window = mGameCore->GetWindow()->GetHWND();
  const qvrcore::CRenderSystem* render = mGameCore->GetRender();
  int cw = 0, ch = 0;
  render->GetWindowClientSize(cw, ch);
  const float w = render->Get2DWidth(), h = render->Get2DHeight();
  // A window with no client area would make the upper clamp bound negative, and std::lround has no
  // meaningful result for NaN or infinity, so both cases end here.
  if (!window || cw <= 0 || ch <= 0 || !(w > 0 && h > 0) || !std::isfinite(mX) || !std::isfinite(mY)) return;
  // Interface units to window pixels (the inverse of Update's), kept inside the window.
  const float px = std::clamp(mX * static_cast<float>(cw) / w, 0.0f, static_cast<float>(cw - 1));
  // The last pixel is ch - 1. With h 960 and ch 1080, mY 480 gives 540, while mY 960 would give
  // 1080 and is held at 1079.
  const float py = std::clamp(mY * static_cast<float>(ch) / h, 0.0f, static_cast<float>(ch - 1));
  platform::WarpPointer(window, static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py)));
}

void CMouseCursor::GetPosition2D(qvrmath::Vec3<float>& position, int flag) const {
  (void)flag;
  position = {mX, mY, 0};
}

qvrmath::Vec3<float> CMouseCursor::GetPosition3D(int flag) const {
  qvrmath::Vec3<float> p{mX, mY, 0};
  CCamera camera(mGameCore);
  return camera.OrthoScreenToWorld(p, flag);
}

void CMouseCursor::SetPosition3D(const qvrmath::Vec3<float>& world) {
  // This size stands in when there is no renderer to ask.
  float w = 1280.0f, h = 960.0f;
  if (mGameCore && mGameCore->GetRender()) {
    w = mGameCore->GetRender()->Get2DWidth();
    h = mGameCore->GetRender()->Get2DHeight();
  }
  const qvrmath::Vec3<float> p = CCamera::OrthoWorldToScreen(w, h, world);
  SetPosition2D(p.x, p.y);
}

long CMouseCursor::Update(float dt) {
  if (!mGameCore) return -1;
  qvrcore::CRenderSystem* render = mGameCore->GetRender();
  if (mFollow && mGameCore->GetInput() && render) {
    int cw = 0, ch = 0;
    render->GetWindowClientSize(cw, ch);
    // With no client area, as there would be nothing to divide by, the last position is kept.
    if (cw > 0 && ch > 0) {
      mX = mGameCore->GetInput()->GetMouseX() * render->Get2DWidth() / static_cast<float>(cw);
      mY = mGameCore->GetInput()->GetMouseY() * render->Get2DHeight() / static_cast<float>(ch);
    }
  }
  // A time left of 0 marks a look without end, so it is never counted down here; only a positive
  // time that runs out removes the look.
  if (mTemp >= 0 && mTempLeft > 0.0f && dt > 0.0f) {
    mTempLeft -= dt;
    if (mTempLeft <= 0.0f) mTemp = -1;
  }
  if (mCurrent >= 0 && dt > 0.0f) {
    const SLook& look = mLooks[mCurrent];
    if (look.mFrames > 1 && look.mFps > 0.0f) {
      mTime += dt;
      // The frame comes from the whole elapsed time, not from a step per call, so a long dt skips
      // frames instead of slowing the animation.
      const double frame = std::floor(static_cast<double>(mTime) * look.mFps);
      if (look.mLoop) {
        // With 4 frames at 10 a second and mTime 0.45, frame is 4 and wraps to 0; the period is
        // 0.4, so the clock goes back to about 0.05.
        mFrame = static_cast<int>(std::fmod(frame, look.mFrames));
        // Keep the clock small so a long session does not lose precision.
        const float period = look.mFrames / look.mFps;
        if (mTime >= period) mTime = std::fmod(mTime, period);
      } else {
        // A look that does not loop stays on its last frame.
        mFrame = static_cast<int>(std::min<double>(frame, look.mFrames - 1));
      }
    }
  }
  return 0;
}

int CMouseCursor::FindLook(const wchar_t* name) const {
  if (!name) return -1;
  for (size_t i = 0; i < mLooks.size(); ++i)
    if (mLooks[i].mName == name) return static_cast<int>(i);
  return -1;
}

void CMouseCursor::SetTempCursor(const wchar_t* name, float seconds, int system) {
  const int look = FindLook(name);
  if (look < 0) {
    LOG_WARNING(L"Temporary cursor %s: no such look.", name ? name : L"");
    return;
  }
  // Replaces any temporary look already shown, along with its time and its system flag.
  mTemp = look;
  mTempLeft = seconds > 0.0f ? seconds : 0.0f;
  mTempSystem = system != 0;
}

void CMouseCursor::ClearTempCursor() { mTemp = -1; }

long CMouseCursor::RenderHint() {
  // Index 0 is skipped on purpose, as is -1 when nothing is loaded; a temporary look is drawn
  // whatever its index.
  if (mTemp >= 0 || mCurrent > 0) return Render();
  return 0;
}

long CMouseCursor::Render() {
  const int shown = mTemp >= 0 ? mTemp : mCurrent;
  if (!mVisible || shown < 0 || !mGameCore || !mGameCore->GetRender()) return 0;
  const SLook& look = mLooks[shown];
  // Picks the frame's vertical strip of the picture: frame 2 of 4 spans u 0.5 to 0.75.
  const float u0 = static_cast<float>(mFrame) / look.mFrames, u1 = static_cast<float>(mFrame + 1) / look.mFrames;
  // Shifts the quad so that the hot spot lands on the position: mX 100 with HotX 8 starts the quad
  // at 92.
  const float x0 = mX - look.mHotX, y0 = mY - look.mHotY, x1 = x0 + look.mWidth, y1 = y0 + look.mHeight;
  const qvrcore::SVertexXYZDiffuseTex1 quad[4] = {{x0, y0, 0, 0xFFFFFFFFu, u0, 0},
                                                   {x1, y0, 0, 0xFFFFFFFFu, u1, 0},
                                                   {x1, y1, 0, 0xFFFFFFFFu, u1, 1},
                                                   {x0, y1, 0, 0xFFFFFFFFu, u0, 1}};
  mGameCore->GetRender()->DrawTexturedQuads2D(&look.mTexture, mSetting, quad, 4);
  return 0;
}

}  // namespace qvrgame

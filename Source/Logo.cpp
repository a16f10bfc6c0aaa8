#include "Logo.h"

#include <algorithm>
#include <cmath>

#include "AppSetting.h"
#include "Engine/qvrcore/InputSystem.h"
#include "Engine/qvrcore/Log.h"
#include "Engine/qvrcore/Texture.h"

namespace {

constexpr float kDesignWidth = 1280.0f, kDesignHeight = 960.0f;

CLogo::Loader& TestLoader() {
  static CLogo::Loader loader;
  return loader;
}

// Pictures are loaded by the engine's texture loader; until it exists none loads.
bool DefaultLoader(const std::wstring&, SLogoPicture&) {
  static bool logged = false;
  if (!logged) LOG_INFO(L"Logo pictures: texture loading not there yet.");
  logged = true;
  return false;
}

}  // namespace

void CLogo::SetLoaderForTesting(Loader loader) { TestLoader() = std::move(loader); }

CLogo::CLogo(float timePlus, float timeVisible, float timeMinus, int skip)
    : mTimePlus(timePlus), mTimeVisible(timeVisible), mTimeMinus(timeMinus), mSkip(skip) {}

bool CLogo::Init(const std::wstring& folder, qvrcore::CRenderSystem* render, qvrcore::CInputSystem* input) {
  mPictures.clear();
  mSpeed = 1.0f;
  mRender = render;
  const Loader& loader = TestLoader() ? TestLoader() : Loader(DefaultLoader);
  std::vector<SLogoPicture> pictures;
  for (int i = 1; i <= 10; ++i) {
    const std::wstring stem = folder + L"\\Logo00" + std::to_wstring(i);
    SLogoPicture picture;
    if (!loader(stem + L".jpg", picture) && !loader(stem + L".tga", picture)) break;
    pictures.push_back(picture);
  }
  if (pictures.empty()) {
    LOG_INFO(L"No logo pictures in %s.", folder.c_str());
    return false;
  }
  if (render) {
    mRenderSetting = render->GetRenderSetingID(L"MT_TEXTURE_ALPHA_LOGO");
    if (mRenderSetting < 0) {
      LOG_ERROR(L"No find render setings MT_TEXTURE_ALPHA_LOGO");
      return false;
    }
  }
  return Start(std::move(pictures), input);
}

bool CLogo::Start(std::vector<SLogoPicture> pictures, qvrcore::CInputSystem* input) {
  mPictures = std::move(pictures);
  mInput = input;
  mIndex = 0;
  mPhase = 1;
  mTime = 0.0f;
  mAlpha = 0.0f;
  mSpeed = 1.0f;
  if (IsOver()) return false;
  SetUpQuad();
  SetColour();
  return true;
}

void CLogo::SetUpQuad() {
  SLogoPicture& picture = mPictures[static_cast<size_t>(mIndex)];
  const float ownWidth = static_cast<float>(picture.mTextureWidth);
  const float ownHeight = static_cast<float>(picture.mTextureHeight);
  if (picture.mWidth <= 0.0f || (ownWidth > 0.0f && picture.mWidth > ownWidth)) picture.mWidth = ownWidth;
  if (picture.mHeight <= 0.0f || (ownHeight > 0.0f && picture.mHeight > ownHeight)) picture.mHeight = ownHeight;
  float w = picture.mWidth, h = picture.mHeight;
  if (w > kDesignWidth || h > kDesignHeight) {
    // A larger picture is fitted into the design size, keeping its shape.
    const float scale = std::min(kDesignWidth / w, kDesignHeight / h);
    w *= scale;
    h *= scale;
  }
  const float u = picture.mU, v = picture.mV;
  // A strip of two triangles in the plane y = 0, width along x and height along z.
  mVertices[0] = {-w / 2, 0.0f, -h / 2, 0, 0.0f, v};
  mVertices[1] = {w / 2, 0.0f, -h / 2, 0, u, v};
  mVertices[2] = {-w / 2, 0.0f, h / 2, 0, 0.0f, 0.0f};
  mVertices[3] = {w / 2, 0.0f, h / 2, 0, u, 0.0f};
}

void CLogo::SetColour() {
  const float alpha = std::clamp(mAlpha, 0.0f, 1.0f);
  const uint32_t a = static_cast<uint32_t>(alpha * 254.0f);  // truncated; 254 at most
  for (auto& vertex : mVertices) vertex.colour = (a << 24) | 0x00FFFFFFu;
}

bool CLogo::Update(float t, bool updateInput) {
  if (IsOver()) return false;
  if (updateInput && mInput) mInput->Update();
  if (mInput && mSkip && mPhase != -1 && mInput->IsButton(0, qvrcore::kInputPressed)) {
    mPhase = -1;
    mTime = 0.0f;
    mAlpha = 1.0f;
  }
  if (mPhase == 1) {
    mTime += t * mSpeed;
    if (mTime >= mTimePlus) {
      mPhase = 0, mAlpha = 1.0f, mTime = 0.0f;
    } else {
      const float x = mTime / mTimePlus;
      mAlpha = x * x;
    }
  }
  if (mPhase == 0) {
    mTime += t * mSpeed;
    if (mTime >= mTimeVisible) mPhase = -1, mAlpha = 1.0f, mTime = 0.0f;
  }
  if (mPhase == -1) {
    mTime += t * mSpeed;
    if (mTime >= mTimeMinus) {
      ++mIndex;
      mAlpha = 0.0f, mPhase = 1, mTime = 0.0f, mSpeed = 1.0f;
      if (!IsOver()) SetUpQuad();
    } else {
      const float x = mTime / mTimeMinus;
      mAlpha = 1.0f - x * x;
    }
  }
  if (IsOver()) return false;
  SetColour();
  return true;
}

bool CLogo::Render(bool renderOnly) {
  if (IsOver()) return false;
  if (!mRender) return true;
  const SLogoPicture& picture = mPictures[static_cast<size_t>(mIndex)];
  // The 2D world has its origin at the screen's centre with z up; the interface space has
  // y down from the top-left corner.
  const float cx = mRender->Get2DWidth() / 2, cy = mRender->Get2DHeight() / 2;
  auto at = [&](const qvrcore::SVertexXYZDiffuseTex1& v) {
    return qvrcore::SVertexXYZDiffuseTex1{cx + v.x, cy - v.z, 0.0f, v.colour, v.u, v.v};
  };
  // Top-left, top-right, bottom-right, bottom-left.
  const qvrcore::SVertexXYZDiffuseTex1 quad[4] = {at(mVertices[2]), at(mVertices[3]), at(mVertices[1]),
                                                  at(mVertices[0])};
  auto draw = [&] { mRender->DrawTexturedQuads2D(picture.mTexture, mRenderSetting, quad, 4); };
  if (renderOnly) {
    draw();
    return true;
  }
  if (mRender->TestCooperativeLevel() >= 0 && mRender->Clear() >= 0 && mRender->Begin() >= 0) {
    draw();
    mRender->End();
  }
  return true;
}

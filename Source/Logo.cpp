/*
 * Init collects up to ten numbered pictures, and the sequence then shows them one by one on a
 * single quad whose vertex alpha carries the fade. Start puts the sequence at its first picture.
 * After that each Update moves the timer, the phase (1 in, 0 hold, -1 out) and the quad, and
 * Render only draws what Update left. With an empty or finished list both answer false.
 */
#include "Logo.h"

#include <algorithm>
#include <cmath>

#include "AppSetting.h"
#include "qvrcore/InputSystem.h"
#include "qvrlog/Log.h"
#include "qvrcore/Texture.h"
#include "qvrfile/FileSystem.h"

namespace {

constexpr float kDesignWidth = 1280.0f, kDesignHeight = 960.0f;

// A function-local static is built at the first call, so the loader can be set before any CLogo
// exists.
CLogo::Loader& TestLoader() {
  static CLogo::Loader loader;
  return loader;
}

}  // namespace

void CLogo::SetLoaderForTesting(Loader loader) { TestLoader() = std::move(loader); }

CLogo::CLogo(float timePlus, float timeVisible, float timeMinus, int skip)
    : mTimePlus(timePlus), mTimeVisible(timeVisible), mTimeMinus(timeMinus), mSkip(skip) {}

bool CLogo::Init(const std::wstring& folder, qvrcore::CRenderSystem* render, qvrcore::CInputSystem* input) {
  // Emptied first, so an Init that fails leaves the sequence over.
  mPictures.clear();
  mSpeed = 1.0f;
  // Must be set before the loading below, since LoadPicture answers false without it.
  mRender = render;
  const Loader loader = TestLoader() ? TestLoader() : Loader([this](const std::wstring& file, SLogoPicture& picture) {
    return LoadPicture(file, picture);
  });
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
  // Without a render system, pictures from a test loader still run through their timing; the ids
  // serve only the drawing.
  if (render) {
    mDeclaration = render->GetDeclarationID(L"XYZDiffuseTex1");
    if (mDeclaration < 0) {
      LOG_ERROR(L"No find declaration XYZDiffuseTex1");
      return false;
    }
    mRenderSetting = render->GetRenderSetingID(L"MT_TEXTURE_ALPHA_LOGO");
    if (mRenderSetting < 0) {
      LOG_ERROR(L"No find render setings MT_TEXTURE_ALPHA_LOGO");
      return false;
    }
  }
  return Start(std::move(pictures), input);
}

bool CLogo::LoadPicture(const std::wstring& file, SLogoPicture& picture) {
  if (!mRender) return false;
  // The list ends at the first missing picture, and a missing name is no fault: only a
  // file that exists and does not load is logged (by the texture loader).
  if (gFileSystem && !gFileSystem->FileExist(file.c_str(), nullptr, 0, qvrfile::kFileTexture, 0)) return false;
  qvrcore::CTexture& texture = picture.mTexture;
  // The first way also gives the texture extent and display size; the second takes the texture
  // whole. If the real size cannot be read, the width and height stay 0 and SetUpQuad fills them
  // in.
  if (mRender->LoadTextureReal(file.c_str(), &texture) >= 0) {
    picture.mU = texture.GetUMax();
    picture.mV = texture.GetVMax();
    float width = 0.0f, height = 0.0f;
    if (mRender->GetTextureRealSize(&texture, &width, &height) >= 0) picture.mWidth = width, picture.mHeight = height;
  } else if (mRender->LoadTexture(file.c_str(), &texture, true, false) >= 0) {
    picture.mU = picture.mV = 1.0f;
    picture.mWidth = picture.mHeight = 0.0f;  // the texture's own size
  } else {
    return false;
  }
  picture.mTextureWidth = texture.GetWidth();
  picture.mTextureHeight = texture.GetHeight();
  return true;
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
  // SetUpQuad writes colour 0 into the vertices, so SetColour has to come after it; Update keeps
  // the same order.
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
  // 2560 by 960 gives min(0.5, 1) = 0.5, hence 1280 by 480.
  if (w > kDesignWidth || h > kDesignHeight) {
    // A larger picture is fitted into the design size, keeping its shape.
    const float scale = std::min(kDesignWidth / w, kDesignHeight / h);
    w *= scale;
    h *= scale;
  }
  // v is 0 at the top edge (z = h / 2) and largest at the bottom, because z runs upwards.
  const float u = picture.mU, v = picture.mV;
  // A strip of two triangles in the plane y = 0, width along x and height along z.
  mVertices[0] = {-w / 2, 0.0f, -h / 2, 0, 0.0f, v};
  mVertices[1] = {w / 2, 0.0f, -h / 2, 0, u, v};
  mVertices[2] = {-w / 2, 0.0f, h / 2, 0, 0.0f, 0.0f};
  mVertices[3] = {w / 2, 0.0f, h / 2, 0, u, 0.0f};
}

// At alpha 0.5 the top byte is 127 and the colour 0x7FFFFFFF; the other three bytes never change.
void CLogo::SetColour() {
  const float alpha = std::clamp(mAlpha, 0.0f, 1.0f);
  const uint32_t a = static_cast<uint32_t>(alpha * 254.0f);  // truncated; 254 at most
  for (auto& vertex : mVertices) vertex.colour = (a << 24) | 0x00FFFFFFu;
}

bool CLogo::Update(float t, bool updateInput) {
  if (IsOver()) return false;
  if (updateInput && mInput) mInput->Update();
  // The phase test keeps a second click from restarting a fade-out already under way. Only the
  // current picture is cut short; the next one fades in as usual.
  if (mInput && mSkip && mPhase != -1 && mInput->IsButton(0, qvrcore::kInputPressed)) {
    mPhase = -1;
    mTime = 0.0f;
    mAlpha = 1.0f;
  }
  // The phases are tested in running order, so one that ends hands over within the same call and
  // the next takes this t too. Time beyond a phase's length is dropped.
  if (mPhase == 1) {
    mTime += t * mSpeed;
    if (mTime >= mTimePlus) {
      mPhase = 0, mAlpha = 1.0f, mTime = 0.0f;
    } else {
      // Reached only while mTime is below mTimePlus. Squared easing: halfway through, alpha is
      // 0.25 here and 0.75 in the fade-out.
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
      // The next picture may differ in size, so the quad is rebuilt; past the last one there is
      // nothing to index.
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
  auto draw = [&] {
    // The quad lies in the 2D world: X right, Z up, around the screen's centre.
    mRender->SetTransform2DWorld2D();
    mRender->SetMaterial(qvrcore::SD3DMaterial{});
    mRender->BindDeclaration(mDeclaration);
    mRender->BindRenderSeting(mRenderSetting, 1, 0, 1);
    mRender->BindTexture(0, &picture.mTexture);
    mRender->DrawPrimitiveUP(qvrcore::kPrimTriangleStrip, 2, mVertices, sizeof mVertices[0]);
    mRender->BindTexture(0, nullptr);  // the picture may go before the next draw
  };
  if (renderOnly) {
    draw();
    return true;
  }
  // End runs only after a successful Begin. When a step fails the drawing is skipped, yet the
  // answer stays true because the sequence goes on.
  if (mRender->TestCooperativeLevel() >= 0 && mRender->Clear() >= 0 && mRender->Begin() >= 0) {
    draw();
    mRender->End();
  }
  return true;
}

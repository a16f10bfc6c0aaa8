/*
 * Runs the loading screen: Init prepares the logo, the tracker and the layout's models, and
 * loaders then call Step again and again. Each Step handles window messages, asks the tracker for
 * a target percent and gives the frame to the logo while it lasts, afterwards to Draw. mTarget is
 * what the tracker reports, mPercent what was last accepted for display, and mFirstPercent the
 * value at which the bar took over, so the bar spans just the remainder. Finish saves the tracker
 * and sets the first two to 100, which IsDone reads.
 */
#include "LoadProgress.h"

#include <tinyxml.h>

#include <algorithm>

#include "AppConfig.h"
#include "AppSetting.h"
#include "qvrcore/InputSystem.h"
#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "GameApp.h"
#include "Logo.h"
#include "Xml/TinyXmlWide.h"
#include "ProgressTracker.h"

namespace {
constexpr const wchar_t* kLogoFolder = L"DataLoc\\Logo";
constexpr const wchar_t* kLayoutFile = L"Data\\Interface\\LoadProgress.xml";
constexpr float kMinRedrawInterval = 0.04f;
}  // namespace

// Defined here, as is the destructor, because unique_ptr needs the complete CLogo and
// CProgressTracker to delete them and the header merely declares both.
CLoadProgress::CLoadProgress() = default;

CLoadProgress::~CLoadProgress() {
  mLogo.reset();
  ReleaseModels();
}

void CLoadProgress::ReleaseModels() {
  mModels.clear();
}

// Takes ownership, so the logo must come from new; null removes the current one.
void CLoadProgress::SetLogoForTesting(CLogo* logo) {
  mLogo.reset(logo);
}

bool CLoadProgress::Init() {
  mLogo = std::make_unique<CLogo>(gConfigApp.GetTimePlus(), gConfigApp.GetTimeVisible(),
                                  gConfigApp.GetTimeMinus(), gConfigApp.GetSkip());
  if (!mLogo->Init(kLogoFolder, gRenderSystem, gInputSystem)) {
    // Without a logo, Step goes straight to the bar and IsDone no longer answers 0.
    mLogo.reset();
  }
  mTracker = std::make_unique<CProgressTracker>();
  // Started before the layout is read, so Step still gets targets when Init returns false below.
  mTracker->Start();
  mPercent = mTarget = 0.0f;
  mTimer.Zero();

  TiXmlDocument doc;
  const TiXmlElement* root = nullptr;
  if (!LoadFileW(doc, kLayoutFile)) {
    LOG_ERROR(L"Loading screen: no layout %s.", XmlFailure(doc).c_str());
    return false;
  }
  if (!(root = FirstChildElementUpper(&doc, "Models"))) {
    LOG_ERROR(L"Loading screen: no layout %s.", kLayoutFile);
    return false;
  }
  ReleaseModels();
  mBarIndex = 0;
  const std::wstring modelFile = AttributeUtf8(root, "QVRM");
  for (const TiXmlElement* model = IterateChildrenElementUpper(root, "Model", nullptr); model;
       model = IterateChildrenElementUpper(root, "Model", model)) {
    if (!HasAttributeUpper(model, "Name")) continue;
    SModel entry;
    entry.mName = AttributeUtf8(model, "Name");
    if (gGameCore) {
      // A model that does not load (logged by the loader) leaves an empty entry, skipped
      // when drawn.
      entry.mObject = std::make_unique<qvrgame::CStaticObject3D>(gGameCore);
      if (!entry.mObject->LoadModel(modelFile.c_str(), entry.mName.c_str(), 11, 0)) entry.mObject.reset();
    }
    mModels.push_back(std::move(entry));
    // The index counts entries kept, including those whose model did not load: the third named
    // model gives 3 - 1 = 2. If several have a non-zero Alpha the last one wins; if none has, the
    // first entry stays the mask.
    if (AttributeInt(model, "Alpha", 0) != 0) mBarIndex = static_cast<int>(mModels.size()) - 1;
  }
  LOG_INFO(L"Loading screen: %i models from %s.", static_cast<int>(mModels.size()), modelFile.c_str());
  // Zeroed again so that the time spent loading the models does not count as the first step's
  // elapsed time.
  mTimer.Zero();
  return true;
}

bool CLoadProgress::Step(int renderOnly) {
  if (gInputSystem) {
    gInputSystem->SetVisibleSystemCursor(1);
    gInputSystem->UpdateVisibleSysCursor(false);
  }
  if (gMouseCursor) {
    gMouseCursor->SetCursor(L"cur_def", 0);
    gMouseCursor->SetVisible(1);
    gMouseCursor->Update(0.0f);
  }
  if (mAbort) return false;
  IDisplayHost* host = DisplayHost();
  if (!renderOnly) {
    host->ProcessMessages();
    // A device that waits for a reset after the desktop turned: correct the display. The
    // retries are bounded and stop when the window is closed meanwhile.
    for (int attempt = 0; host->TestCooperativeLevel() == qvrcore::kDeviceNotReset; ++attempt) {
      int width = 0, height = 0;
      host->MeasureDesktop(width, height);
      LOG_INFO(L"LoadProgres. w = %i h = %i wb = %i hb = %i", width, height, gDesktopWidth, gDesktopHeight);
      // Compares orientation, not size: a measured 1080 x 1920 against a recorded 1920 x 1080 goes
      // on to the correction, while two landscape sizes leave the loop.
      if ((width > height) == (gDesktopWidth > gDesktopHeight)) break;
      LOG_INFO(L"LoadProgres. Correct display");
      UpdateDesktopSize(1);
      host->UpdateSizeDesktop(1);
      if (CorrectDisplaySettingsNow()) break;
      UpdateDesktopSize(1);
      host->UpdateSizeDesktop(1);
      // Checked before the sleep, so 30 failed attempts include 29 waits of 100 ms, about 2.9
      // seconds.
      if (attempt + 1 >= kMaxResetAttempts) {
        LOG_WARNING(L"LoadProgres. The display could not be corrected after %i attempts; loading goes on.",
                    attempt + 1);
        break;
      }
      host->SleepMs(100);
      host->ProcessMessages();
      if (mAbort) return false;
    }
  }
  const float dt = mTimer.GetElapsedTime();
  mSinceDraw += dt;
  // Stays zero while the application is inactive or the device is lost, so the logo does not
  // advance unseen.
  float logoTime = 0.0f;
  const bool active = !gApp || gApp->IsActive();
  if (active && !(gRenderSystem && gRenderSystem->IsDeviceLost())) {
    InitCamera();
    logoTime = dt;
  }
  if (mTracker) mTarget = mTracker->Step();
  // With 40 shown, a target of 40.6 is held back and 41.2 is let through. mPercent is not changed
  // by a held-back step, so small gains add up. A target below the shown percent also counts as
  // held back, while a target of 0 does not.
  const bool belowOnePercent = mTarget - mPercent < 1.0f && mTarget > 0.0f && mPercent < 100.0f;
  if (mLogo) {
    // The time is capped at 0.1 s, so a file group that took two seconds does not make the logo
    // jump by as much.
    if (mLogo->Update(std::min(logoTime, 0.1f), !renderOnly)) {
      if (belowOnePercent) return true;
      mLogo->Render(renderOnly != 0);
      ++mRedraws;
      if (mTarget > 0.0f) mPercent = mTarget;
      return true;
    }
    mLogo.reset();
  }
  if (!renderOnly && belowOnePercent) return true;  // no redraw for less than one percent
  if (mTarget > 0.0f) mPercent = mTarget;
  // The first step that gets here records where the bar begins and draws nothing; Draw measures
  // progress from that value.
  if (!mStarted) {
    mStarted = 1;
    mFirstPercent = mPercent;
    return true;
  }
  if (mPercent < 0.0f) return true;
  if (mPercent > 100.0f) mPercent = 100.0f;
  // At most one redraw per 0.04 s, counted from the last redraw (not from the last step,
  // which would never redraw while steps come fast).
  if (!renderOnly && mSinceDraw < kMinRedrawInterval) return true;
  Draw(renderOnly != 0, dt);
  return true;
}

void CLoadProgress::Draw(bool renderOnly, float dt) {
  // Share of the bar still covered: starting at 20 with 60 reached gives 1 - 40 / 80 = 0.5. A
  // start at 99.99 or more would make the divisor almost zero, so the mask is simply closed.
  mBarScale = mFirstPercent >= 99.99f
                  ? 0.0f
                  : std::clamp(1.0f - (mPercent - mFirstPercent) / (100.0f - mFirstPercent), 0.0f, 1.0f);
  mSinceDraw = 0.0f;
  ++mRedraws;
  // The bar's model is the mask over what is not loaded yet: anchored at the bar's right
  // end, so a smaller X scale uncovers the bar from the left.
  if (qvrgame::CStaticObject3D* bar = Model(static_cast<size_t>(mBarIndex))) bar->SetScaleX(mBarScale);
  if (!gRenderSystem) return;
  gRenderSystem->SetTransform(qvrcore::kTransformWorld, qvrmath::Mat4Identity<float>());
  if (gMouseCursor) gMouseCursor->Update(dt);
  auto drawModels = [&] {
    gRenderSystem->SetDepthTest(true);
    for (size_t i = 0; i < mModels.size(); ++i) {
      qvrgame::CStaticObject3D* model = mModels[i].mObject.get();
      if (!model) continue;
      // The mask clips only what is drawn after it.
      if (static_cast<int>(i) == mBarIndex)
        model->RenderTruncateTexture();
      else
        model->Render();
    }
    gRenderSystem->SetDepthTest(false);
  };
  // This path leaves out Clear, Begin and End, so the caller must already have a frame open.
  if (renderOnly) {
    drawModels();
    return;
  }
  // Negative results are failures. The chain stops at the first one, so End is reached only after
  // a successful Begin.
  if (gRenderSystem->TestCooperativeLevel() >= 0 && gRenderSystem->Clear() >= 0 && gRenderSystem->Begin() >= 0) {
    drawModels();
    if (gWideBack) gWideBack->Render();
    gRenderSystem->End();
  }
}

void CLoadProgress::Finish() {
  // Save has to come before the reset. With the tracker gone, later steps keep the target of 100.
  if (mTracker) mTracker->Save();
  mTracker.reset();
  mPercent = mTarget = 100.0f;
}

int CLoadProgress::IsDone() const {
  // Finish leaves mFirstPercent alone, so a bar that began at 30 ends with 1 and not 2. Step sets
  // mStarted only once the logo is gone, so a logo still playing normally keeps the answer at 0
  // even after Finish.
  if (mPercent >= 100.0f && mFirstPercent >= 100.0f) return 2;
  if (!mLogo || (mPercent >= 100.0f && mStarted)) return 1;
  return 0;
}

void CLoadProgress::Update(float) {
  // Passes zero time: the call checks whether the logo has ended and frees it, which lets IsDone
  // move on.
  if (mLogo && !mLogo->Update(0.0f, false)) {
    mLogo.reset();
  }
}

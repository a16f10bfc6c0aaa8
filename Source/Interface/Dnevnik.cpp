/*
 * Runs the book's states, page turns and drawing from the per-frame calls of its owner. Open
 * starts the fade-in, which, like the closing fade, advances only through UpdateShowAnimation;
 * Update takes input in kOpen alone. Close merely records a request, and the next Update turns it
 * into kClosing. When that fade ends, the state is kOpen again with mFade at 0 and the resources
 * unloaded, so kOpen by itself does not mean that the book is visible. The page list and the last
 * page shown live in gCurrentUser, where LoadPage writes the page number back.
 */
#include "Interface/Dnevnik.h"

#include <algorithm>

#include "AppSetting.h"
#include "ParticleEngine/ParticleEffect.h"
#include "qvrcore/InputSystem.h"
#include "qvrfile/FileSystem.h"
#include "qvrgame/GUIControls.h"
#include "qvrgame/GameSoundSystem.h"
#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "qvrlog/Log.h"
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Objects/ROAnimModelLoop.h"
#include "Profiles/UserInfo.h"
#include "Xml/TinyXmlWide.h"

CDnevnik* gDnevnik = nullptr;

namespace {

constexpr const wchar_t* kModelFile = L"Ulvane3_dnevnik.qvrm";
constexpr const wchar_t* kTriangleFile = L"Ulvane3_dnevnik.qvrt";
constexpr const wchar_t* kAnimFile = L"Data\\Interface\\dnevnik_anim.xml";
constexpr float kTurnSpeed = 18.0f;  // a page fades out and in within 1/18 s each
// Only the loops in mGlintLoops wait for this; mGlints is drawn without the delay.
constexpr float kGlintDelay = 5.0f;  // the glints show after the book's first 5 s on screen
constexpr const wchar_t* kGlintEffect = L"Data\\Particles\\Ulvane3_dnevnikBliki";

bool HasFile(const wchar_t* name, unsigned long type) {
  return gFileSystem && gFileSystem->FileExist(name, nullptr, 1, type, 0);
}

}  // namespace

CDnevnik::CDnevnik(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent) : CGUIForm(core, parent) {
  gDnevnik = this;
  gLogicDnevnik = &mLogicSide;
}

// The globals are cleared only if they still point here, since a diary constructed later has put
// itself in their place.
CDnevnik::~CDnevnik() {
  Release(0);
  if (gLogicDnevnik == &mLogicSide) gLogicDnevnik = nullptr;
  if (gDnevnik == this) gDnevnik = nullptr;
}

long CDnevnik::LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2) {
  const long result = CGUIForm::LoadProperty(element, flags, flags2);
  mShowState = kOpen;
  mFade = 0.0f;
  // The controls belong to the form, so plain pointers are kept; their users test them for null,
  // and Release clears them.
  mBClose = GetChild(L"BClose");
  mBFon = GetChild(L"BFon");
  mBFon2 = GetChild(L"BFon2");
  mCloseMark = GetChild(L"S_mebelButtonClose");
  mLPageLeft = GetChild(L"LPageLeft");
  mLPageRight = GetChild(L"LPageRight");
  mBLeft = GetChild(L"BLeft");
  mBRight = GetChild(L"BRight");
  for (auto& loop : mGlintLoops) loop.reset();
  // The book's models and glints are optional as a whole: without their files the diary
  // shows its form and pages only.
  if (!HasFile(kModelFile, qvrfile::kFileModel) || !HasFile(kTriangleFile, qvrfile::kFileModel)) {
    LOG_WARNING(L"Diary: no %s or %s; the book has no glints and no zone around it", kModelFile, kTriangleFile);
    return result;
  }
  mBackZone = std::make_unique<qvrgame::CTriangleObject3D>(gGameCore);
  if (mBackZone->LoadModel(kTriangleFile, L"TPO_dnevnikBack", flags | 8, 0) <= 0) mBackZone.reset();
  mBackModel = std::make_unique<qvrgame::CStaticObject3D>(gGameCore);
  if (!mBackModel->LoadModel(kModelFile, L"PO_dnevnikBack", flags | 2, 0)) mBackModel.reset();
  else mBackModel->SetRender2D(1);
  // The extension is added for this test only; LoadEffect gets the bare name.
  if (HasFile((std::wstring(kGlintEffect) + L".xml").c_str(), 0x0FFFFFFF)) {
    mGlints = std::make_unique<ParticleEngine::CParticleEffect>(gGameCore);
    if (mGlints->LoadEffect(kGlintEffect, 0, nullptr, 11) < 0) mGlints.reset();
  }
  TiXmlDocument doc;
  if (!LoadFileW(doc, kAnimFile)) {
    // A missing animation file passes without a log line, because the loops are optional; one that
    // is there but cannot be read is reported.
    if (!XmlFileWasMissing(doc)) LOG_WARNING(L"Diary glints: %s", XmlFailure(doc).c_str());
    return result;
  }
  TiXmlElement* root = doc.RootElement();
  size_t slot = 0;
  for (TiXmlElement* blick = root ? IterateChildrenElementUpper(root, "Blick", nullptr) : nullptr; blick;
       blick = IterateChildrenElementUpper(root, "Blick", blick)) {
    TiXmlElement* properties = FirstChildElementUpper(blick, "Properties");
    if (!properties) continue;
    if (slot >= mGlintLoops.size()) {
      LOG_WARNING(L"Diary glints: more than %d Blick entries in %s; the rest are left out", kGlintLoops, kAnimFile);
      break;
    }
    auto loop = std::make_unique<CROAnimModelLoop>(gGameCore);
    if (loop->Load(properties, kModelFile, 11, 0) >= 0) mGlintLoops[slot] = std::move(loop);
    // The slot is used up even when its load failed, which leaves a null entry. With 8 slots, a
    // ninth Blick with Properties ends the loop; entries without Properties do not count.
    ++slot;
  }
  return result;
}

int CDnevnik::GetGlintLoopCount() const {
  return static_cast<int>(std::count_if(mGlintLoops.begin(), mGlintLoops.end(), [](const auto& l) { return l != nullptr; }));
}

// The models and effects keep their objects so that Open can load them again. The page form is
// destroyed, as LoadPage builds a new one each time.
int CDnevnik::UnLoad(unsigned long flags) {
  mPageForm.reset();
  if (mBackModel) mBackModel->UnLoad(flags);
  if (mGlints) mGlints->UnLoad(flags);
  for (auto& loop : mGlintLoops)
    if (loop) loop->UnLoad(flags);
  return CGUIForm::UnLoad(flags);
}

long CDnevnik::Release(int flags) {
  mPageForm.reset();
  mBackZone.reset();
  mBackModel.reset();
  mGlints.reset();
  for (auto& loop : mGlintLoops) loop.reset();
  mBClose = mBFon = mBFon2 = mCloseMark = mLPageLeft = mLPageRight = mBLeft = mBRight = nullptr;
  return CGUIForm::Release(flags);
}

// Both forms are reinitialised even if the page fails; a negative result from the page then takes
// precedence.
long CDnevnik::ReInit() {
  const long page = mPageForm ? mPageForm->ReInit() : 0;
  const long result = CGUIForm::ReInit();
  return page < 0 ? page : result;
}

// The page count is a snapshot: pages added to the profile while the book is open count from the
// next Open. mClock is not reset, so the glint delay adds up over openings: 3 s in one and 2 s in
// the next are enough.
void CDnevnik::Open(CBaseEpisod* episod) {
  mFade = 0.0f;
  mTurn = 0;
  mPageAlpha = 1.0f;
  mEpisod = episod;
  mShowState = kOpening;
  mCurrentPage = gCurrentUser.mDnevnikCurrentPage;
  mPageCount = static_cast<int>(gCurrentUser.mDnevnikPages.size());
  // The book's models and glints come back after the UnLoad of the last closing.
  if (mBackModel) mBackModel->Load(1);
  if (mGlints) mGlints->Load(1);
  for (auto& loop : mGlintLoops)
    if (loop) loop->Load(1);
  Load(1);
  LoadPage();
  // A zero step leaves the fade at 0 but applies that alpha, so it must follow LoadPage to reach
  // the new page's controls too.
  UpdateShowAnimation(0.0f);
}

void CDnevnik::SetLabel(qvrgame::CGUIBaseObject* label, int value) {
  if (!label) return;
  label->SetText(std::to_wstring(value).c_str());
}

void CDnevnik::LoadPage() {
  if (mBLeft) mBLeft->SetEnable(1);
  if (mBRight) mBRight->SetEnable(1);
  // Brings a stored page into range: with 4 pages, 6 becomes 4 and 0 becomes 1. An empty diary
  // skips the upper bound, which would give 0.
  if (mCurrentPage < 1) mCurrentPage = 1;
  if (mPageCount > 0 && mCurrentPage > mPageCount) mCurrentPage = mPageCount;
  // One entry fills two book pages: entry 3 is labelled 5 and 6.
  SetLabel(mLPageLeft, 2 * mCurrentPage - 1);
  SetLabel(mLPageRight, 2 * mCurrentPage);
  if (mBLeft && mCurrentPage <= 1) mBLeft->SetEnable(0);
  if (mBRight && mCurrentPage >= mPageCount) mBRight->SetEnable(0);
  gCurrentUser.mDnevnikCurrentPage = mCurrentPage;
  mPageForm.reset();
  if (mPageCount <= 0) return;
  // The index relies on the profile still holding at least the mPageCount pages that Open counted.
  const std::wstring path = L"Data\\Interface\\Note\\" + gCurrentUser.mDnevnikPages[static_cast<size_t>(mCurrentPage - 1)] + L".xml";
  auto form = std::make_unique<qvrgame::CGUIForm>(gGameCore, nullptr);
  if (form->Load(path.c_str(), 3, 0) < 0) {
    LOG_WARNING(L"Diary: the page %s cannot be read; the double page stays empty", path.c_str());
    return;
  }
  form->SetRender2D(1);
  mPageForm = std::move(form);
}

void CDnevnik::ApplyPageAlpha(float alpha) {
  const float a = std::clamp(alpha, 0.0f, 1.0f);
  if (mLPageLeft) mLPageLeft->SetAlpha(a);
  if (mLPageRight) mLPageRight->SetAlpha(a);
  if (mPageForm)
    for (qvrgame::CGUIBaseObject* c = mPageForm->IterateChild(nullptr); c; c = mPageForm->IterateChild(c)) c->SetAlpha(a);
}

// The controls use only half of the fade's range. Opening, mFade 0.25 gives alpha 0.5 and 0.5 is
// already opaque; closing, 0.75 gives 0.5 and everything is invisible from 0.5 down.
void CDnevnik::ApplyShowAlpha() {
  float b = mFade;
  if (mShowState == kOpening) b = mFade * 2.0f;
  else if (mShowState < 0) b = (mFade - 0.5f) * 2.0f;
  b = std::clamp(b, 0.0f, 1.0f);
  for (qvrgame::CGUIBaseObject* c = IterateChild(nullptr); c; c = IterateChild(c)) c->SetAlpha(b);
  if (mPageForm)
    for (qvrgame::CGUIBaseObject* c = mPageForm->IterateChild(nullptr); c; c = mPageForm->IterateChild(c)) c->SetAlpha(b);
  if (mGlints) mGlints->SetAlpha(b);
  for (auto& loop : mGlintLoops)
    if (loop) loop->SetAlpha(b);
}

int CDnevnik::UpdateShowAnimation(float dt) {
  if (mShowState == kOpening) {
    mFade += dt;
    if (mFade > 1.0f) {
      mFade = 1.0f;
      mShowState = kOpen;
      ApplyShowAlpha();
      return 1;
    }
    ApplyShowAlpha();
  } else if (mShowState < 0) {
    mFade -= dt;
    if (mFade < 0.0f) {
      mFade = 0.0f;
      ApplyShowAlpha();
      mShowState = kOpen;
      UnLoad(2);
      return 1;
    }
    ApplyShowAlpha();
  }
  for (auto& loop : mGlintLoops)
    if (loop) loop->Update(dt, nullptr);
  if (mGlints) mGlints->Update(dt, nullptr);
  if (mClock < kGlintDelay) mClock += dt;
  return 0;
}

void CDnevnik::Close() {
  if (gSoundSystem) gSoundSystem->Play(L"I_Zakrytie_dnevnika", 0.0f, 1);
  mShowState = kCloseRequested;
}

// Updates the button and consumes its click, so one click is acted on once. A button not passed
// here gets no update from the diary in that frame.
bool CDnevnik::ButtonClicked(qvrgame::CGUIBaseObject* button, float dt, qvrgame::CMouseCursor* cursor) {
  if (!button) return false;
  button->Update(dt, cursor);
  if (!(button->GetEvent() & qvrgame::kGUIEventClicked)) return false;
  button->ClearState();
  return true;
}

long CDnevnik::Update(float dt, qvrgame::CMouseCursor* cursor) {
  if (mShowState == kCloseRequested) {
    mShowState = kClosing;
    mFade = 1.0f;
    return 0;
  }
  if (mShowState != kOpen) return 0;
  UpdateShowAnimation(dt);
  bool blocked = false;
  if (gHintMenu) {
    if (gHintMenu->Update(dt, cursor) < 0 && gHintMenu->IsCheckBoxChecked()) gCurrentUser.mTutorialTipsOn = 0;
    blocked = gHintMenu->IsShown();
  }
  if (cursor && gGamePanel) {
    gGamePanel->SetCursorKind(L"", nullptr, nullptr);
    float depth = 0.0f;
    if (mBackZone && mBackZone->PickOrthoPointY(cursor->GetPosition3D(1), depth) &&
        !gGamePanel->IsMouseOverPanel(cursor, 1)) {
      gGamePanel->SetCursorKind(L"portal", mBackModel.get(), mBackZone.get());
      if (gInputSystem && gInputSystem->IsButton(0, 1)) {
        // The cursor is reset before closing because later calls to Update return before they
        // reach the reset above.
        gGamePanel->SetCursorKind(L"", nullptr, nullptr);
        Close();
        mFade = 1.0f;
        return 0;
      }
    }
  }
  if (!blocked && ButtonClicked(mBClose, dt, cursor)) {
    Close();
    mFade = 1.0f;
    return 0;
  }
  if (mTurn == 0 && !blocked) {
    if (ButtonClicked(mBLeft, dt, cursor)) {
      mPageAlpha = 1.0f;
      mTurn = -1;
    } else if (ButtonClicked(mBRight, dt, cursor)) {
      mPageAlpha = 1.0f;
      mTurn = 1;
    }
  }
  // A turn fades the old page out, swaps it while invisible, then fades the new one in. At 60
  // frames a second the step is 0.3: alpha goes 0.7, 0.4, 0.1, then below 0, where the page is
  // loaded and alpha set to 0. The next frames give 0.3, 0.6, 0.9 and 1.
  if (mTurn == 0) {
    if (mPageAlpha < 1.0f) {
      mPageAlpha = std::min(1.0f, mPageAlpha + dt * kTurnSpeed);
      ApplyPageAlpha(mPageAlpha);
    }
  } else {
    mPageAlpha -= dt * kTurnSpeed;
    if (mPageAlpha < 0.0f) {
      mCurrentPage += mTurn;
      LoadPage();
      mPageAlpha = 0.0f;
      mTurn = 0;
    }
    ApplyPageAlpha(mPageAlpha);
  }
  return 0;
}

long CDnevnik::Render() {
  // This also keeps a closed book off the screen, since its state is kOpen but its fade is 0.
  if (mFade < 0.01f) return 0;
  // Only these controls are drawn, in this order, so the backgrounds must stay first to lie under
  // the rest.
  for (qvrgame::CGUIBaseObject* c : {mBFon, mBFon2, mBClose, mCloseMark, mBLeft, mBRight, mLPageLeft, mLPageRight})
    if (c && c->GetVisible()) c->Render();
  if (mPageForm) mPageForm->Render();
  if (gHintMenu) gHintMenu->Render();
  if (mGlints) mGlints->Render();
  if (mClock >= kGlintDelay)
    for (auto& loop : mGlintLoops)
      if (loop) loop->Render();
  return 0;
}

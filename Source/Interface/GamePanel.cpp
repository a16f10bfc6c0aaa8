// The panel's construction, loading, layout, reset and scene modes.
#include "Interface/GamePanel.h"

#include <algorithm>

#include "AppSetting.h"
#include "ParticleEngine/ParticleEffect.h"
#include "qvrcore/InputSystem.h"
#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/DialogManager.h"
#include "qvrgame/GUIControls.h"
#include "qvrgame/GameSoundSystem.h"
#include "qvrgame/MouseCursor.h"
#include "qvrgame/ParticleSystem.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TextManager.h"
#include "qvrgame/TriangleObject3D.h"
#include "Interface/DialogTimeline.h"
#include "Interface/Dnevnik.h"
#include "Interface/PredmetMenu.h"
#include "Levels/LogicServices.h"
#include "Logic/Logic.h"
#include "Profiles/UserInfo.h"

CGamePanel* gGamePanel = nullptr;

namespace {

constexpr const wchar_t* kModelFile = L"Ulvane_GP.qvrm";
constexpr const wchar_t* kZoneFile = L"Ulvane_GP.qvrt";

#define PANEL_ERROR(...) LOG_ERROR(__VA_ARGS__)

// Returns null when the model cannot be loaded, so users of the result test it first. A null
// failure text makes the miss silent, as for the diary frames.
std::unique_ptr<qvrgame::CStaticObject3D> LoadStatic(const wchar_t* file, const wchar_t* name, const wchar_t* failure) {
  auto model = std::make_unique<qvrgame::CStaticObject3D>(gGameCore);
  if (!model->LoadModel(file, name, 11, 0)) {
    if (failure) PANEL_ERROR(L"%s (Source\\Interface\\GamePanel)", failure);
    return nullptr;
  }
  model->SetRender2D(1);
  return model;
}

// Unlike LoadStatic this logs every miss, so failure must be a real text. The zone gets no 2D
// flag.
std::unique_ptr<qvrgame::CTriangleObject3D> LoadZone(const wchar_t* file, const wchar_t* name, const wchar_t* failure) {
  auto zone = std::make_unique<qvrgame::CTriangleObject3D>(gGameCore);
  if (!zone->LoadModel(file, name, 9, 0)) {
    PANEL_ERROR(L"%s (Source\\Interface\\GamePanel)", failure);
    return nullptr;
  }
  return zone;
}

}  // namespace

CGamePanel::CGamePanel(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent) : CGUIForm(core, parent) {
  // Release reaches into all 50 records of each list without a null test, so every slot gets its
  // record here, even while the list's count is 0.
  for (ItemList* list : {&mInventory, &mHogPush, &mHog2Push})
    for (auto& record : *list) record = std::make_unique<SPanelItem>();
  // A negative gHogListLength gives an empty list instead of wrapping to a huge size. Release
  // clears the entries but keeps their number, so a later Load can fill in the labels again.
  mHogList.resize(static_cast<size_t>(std::max(gHogListLength, 0)));
  // The particle systems are made here rather than in Load, and Release leaves them alone, so the
  // pointers lent to levels and regions outlive a reload of the panel.
  mLevelParticles = std::make_unique<qvrgame::CParticleSystem>(core);
  mLevelParticles2 = std::make_unique<qvrgame::CParticleSystem>(core);
  mRegionParticles = std::make_unique<qvrgame::CParticleSystem>(core);
  mRegionParticles2 = std::make_unique<qvrgame::CParticleSystem>(core);
  mLevelParticles->Init(0);
  mLevelParticles2->Init(1000);
  mRegionParticles->Init(0);
  mRegionParticles2->Init(1000);
  // With a step of 79 the seven slots run from x -236 through -157 up to 238 (-236 + 79 * 6), all
  // at z -341.
  for (int i = 0; i < kVisibleSlots; ++i) mSlotPos[i] = {-236.0f + mSlotStep * i, 0.0f, -341.0f};
  gGamePanel = this;
  gScenePanel = this;
}

CGamePanel::~CGamePanel() {
  Release(0);
  // Another panel's constructor may have taken the globals meanwhile, so each is cleared only
  // while it still points to this panel.
  if (gGamePanel == this) gGamePanel = nullptr;
  if (gScenePanel == this) gScenePanel = nullptr;
}

// The pointers are borrowed from the form's children. They hold only until the form is released,
// so Release nulls them and Load has to call this again after the form has loaded.
void CGamePanel::TakeControls() {
  mLGhost = GetChild(L"LGhost");
  mLGhost2 = GetChild(L"LGhost2");
  mPodlojkaNiz = GetChild(L"gp_podlojka_niz");
  mPodlojka = GetChild(L"gp_podlojka");
  mPodlojka2 = GetChild(L"gp_podlojka2");
  mPanelHog = GetChild(L"panel_hog");
  mLeftSide = GetChild(L"gp_left_side");
  mRightSide = GetChild(L"gp_right_side");
  mVerh = GetChild(L"gp_verh");
  mBDnevnik = GetChild(L"BDnevnik");
  mBMap = GetChild(L"BMap");
  mBDnevnikClose = GetChild(L"BDnevnikClose");
  mBRight = GetChild(L"BRight");
  mBLeft = GetChild(L"BLeft");
  mBMenu = GetChild(L"BMenu");
  mBHint = GetChild(L"BHint");
  mBSkip = GetChild(L"BSkip");
  mBSkipDialog = GetChild(L"BSkipDialog");
  mLOstalos = GetChild(L"LOstalos");
  mLOstalosUse = GetChild(L"LOstalosUse");
  mLInventory = GetChild(L"LInventory");
  mLTipsMiniGame = GetChild(L"LTipsMiniGame");
  mLTextMiniGame = GetChild(L"LTextMiniGame");
  mLTextDialog = GetChild(L"LTextDialog");
  mOstalosText = mLOstalos ? mLOstalos->GetText() : L"";
  mOstalosUseText = mLOstalosUse ? mLOstalosUse->GetText() : L"";
}

// A model that is missing leaves a null pointer and does not fail Load, so layout and drawing must
// accept null for each of these.
void CGamePanel::LoadModels() {
  mCompass = LoadStatic(kModelFile, L"A_kompasStrelka", L"Load game panel A_kompasStrelka");
  if (mCompass) mCompass->SetRender2D(1);
  mHintDisabled = LoadStatic(kModelFile, L"B_hint_dis", L"Load game panel B_hint_dis");
  mHintDefault = LoadStatic(kModelFile, L"B_hint_def", L"Load game panel B_hint_def");
  mHintCharge = LoadStatic(kModelFile, L"Alpha_hint", L"Load game panel Alpha_hint");
  mSkipDisabled = LoadStatic(kModelFile, L"B_skip_dis", L"Load game panel B_skip_dis");
  mSkipDefault = LoadStatic(kModelFile, L"B_skip_def", L"Load game panel B_skip_def");
  mSkipCharge = LoadStatic(kModelFile, L"Alpha_skip", L"Load game panel Alpha_skip");
  for (auto* m : {mHintDisabled.get(), mHintDefault.get()})
    if (m) m->SetPositionY3D(800.0f);
  // Y is the depth axis here. The charge model gets 805 against 800 for the button looks, so it
  // does not share a depth with the look it is drawn with; the skip models repeat this at 905 and
  // 900.
  if (mHintCharge) mHintCharge->SetPositionY3D(805.0f);
  for (auto* m : {mSkipDisabled.get(), mSkipDefault.get()})
    if (m) m->SetPositionY3D(900.0f);
  if (mSkipCharge) mSkipCharge->SetPositionY3D(905.0f);
  mAlphaEkran[0] = LoadStatic(kModelFile, L"Alpha_ekran", L"Load game panel Alpha_ekran");
  if (mAlphaEkran[0]) {
    // The other three are separate objects with meshes cloned from the first, so the model file is
    // read once. If the first fails, all four stay null and their getters return null.
    for (size_t i = 1; i < mAlphaEkran.size(); ++i) {
      mAlphaEkran[i] = std::make_unique<qvrgame::CStaticObject3D>(gGameCore);
      mAlphaEkran[i]->GetMesh()->Clone(*mAlphaEkran[0]->GetMesh());
      mAlphaEkran[i]->LoadTransformForMesh();
      mAlphaEkran[i]->SetRender2D(1);
    }
  }
  mDirka = LoadStatic(kModelFile, L"Dirka", L"Load game panel Dirka");
  // The diary button's frames.
  wchar_t name[32];
  // Names count from 1 and the array from 0: O_DnevnikAnim_01 goes to index 0 and O_DnevnikAnim_39
  // to index 38. The array has 40 elements, and this loop leaves the last one null.
  for (int i = 1; i <= kDnevnikFrames; ++i) {
    std::swprintf(name, 32, L"O_DnevnikAnim_%.2d", i);
    mDnevnikAnim[static_cast<size_t>(i - 1)] = LoadStatic(kModelFile, name, nullptr);
  }
  mDnevnikCloseSel = LoadStatic(kModelFile, L"B_dnevnikClose_sel", nullptr);
  mMorphOverlay[0] = LoadStatic(L"morfing_effect.qvrm", L"A_morfEffectOverlay", L"Load MMorphIn");
  mMorphOverlay[1] = LoadStatic(L"morfing_effect.qvrm", L"A_morfEffectOverlay", L"Load MMorphOut");
  // LoadStatic has turned 2D drawing on; the two morph overlays need it off again.
  for (auto& m : mMorphOverlay)
    if (m) m->SetRender2D(0);
  mGhostWindow = LoadStatic(L"ghost_window.qvrm", L"ghost_window_back", L"Load ghost_window_back");
  mGhostCloseZone = LoadZone(L"ghost_window.qvrt", L"Close_window_T", L"Load T ghost_window_back");
  mTopBlackLine = LoadStatic(L"Rolik_interface.qvrm", L"Rolik_interface_01", L"Load TopBlackLine");
  if (mTopBlackLine) mTopBlackLine->AddPositionZ3D(29.0f);
  mBottomBlackLine = LoadStatic(L"Rolik_interface.qvrm", L"Rolik_interface_02", L"Load BottomBlackLine");
  if (mBottomBlackLine) mBottomBlackLine->AddPositionZ3D(-29.0f);
}

// A zone that fails to load stays null, which IsCursorOver treats as never hit, so the panel still
// works without it.
void CGamePanel::LoadPickZones() {
  mSlideZone = LoadZone(kZoneFile, L"Kursor_panel_02_T", L"Load game panel Kursor_panel_T");
  mBarZone = LoadZone(kZoneFile, L"Kursor_panel_03_T", L"Load game panel Kursor_panel_T");
  mLeftButtonZone = LoadZone(kZoneFile, L"Kursor_panel_01_1_T", L"Load game panel TPanelButtonLeft");
  mRightButtonZone = LoadZone(kZoneFile, L"Kursor_panel_01_2_T", L"Load game panel TPanelButtonRight");
}

long CGamePanel::Load(const wchar_t* file, unsigned long flags, unsigned long flags2) {
  // Releasing first lets Load run again on a panel that is already loaded, without keeping models
  // or control pointers of the previous form.
  Release(0);
  if (CGUIForm::Load(file, flags, flags2) < 0) {
    PANEL_ERROR(L"Init form game panel (Source\\Interface\\GamePanel)");
    return -1;
  }
  TakeControls();
  // The controls have just been replaced, and a kept listing of draws would still point to the old
  // ones.
  StaleListing();
  LoadModels();
  mPredmetMenu = std::make_unique<CPredmetMenu>(gGameCore, nullptr);
  // Besides the form itself, this is the only step whose failure makes Load return -1; missing
  // models, zones and textures are only logged or left null.
  if (mPredmetMenu->Load(L"Data\\Interface\\PredmetMenu.xml", 3, 0) < 0) {
    PANEL_ERROR(L"Load predmet menu. (Source\\Interface\\GamePanel)");
    mPredmetMenu.reset();
    return -1;
  }
  for (int i = 0; i < kVisibleSlots; ++i) mSlotPos[i] = {-236.0f + mSlotStep * i, 0.0f, -341.0f};
  LoadPickZones();
  LoadHintEffects();
  wchar_t name[32];
  // Label names count from 1, so entry 0 takes L_Hog_L1.
  for (size_t i = 0; i < mHogList.size(); ++i) {
    std::swprintf(name, 32, L"L_Hog_L%i", static_cast<int>(i + 1));
    mHogList[i].mLabel = GetChildAs<qvrgame::CGUILabel>(name);
  }
  mLMoveText = GetChildAs<qvrgame::CGUILabel>(L"L_MoveText");
  if (gRenderSystem) {
    if (gRenderSystem->LoadTexture(L"Strelki_system.tga", &mArrowTextureSystem) < 0)
      PANEL_ERROR(L"Strelki_system.tga (Source\\Interface\\GamePanel)");
    if (gRenderSystem->LoadTexture(L"Strelki.tga", &mArrowTexture) < 0)
      PANEL_ERROR(L"Strelki.tga (Source\\Interface\\GamePanel)");
  }
  // A fresh layout: the offsets are measured from the design screen.
  mBottomOffset = mPrevBottomOffset = mLeftOffset = mPrevLeftOffset = 0.0f;
  ReInit();
  return 0;
}

// The panel's own models and its borrowed control pointers go first and the form last, since the
// form owns the controls. The item records, the number of hidden-object entries and the particle
// systems are kept for the next Load.
long CGamePanel::Release(int flags) {
  mArrowTextureSystem.Release();
  mArrowTexture.Release();
  for (auto& m : mAlphaEkran) m.reset();
  mDirka.reset();
  mHintDisabled.reset();
  mHintDefault.reset();
  mHintCharge.reset();
  mSkipDisabled.reset();
  mSkipDefault.reset();
  mSkipCharge.reset();
  mCompass.reset();
  for (ItemList* list : {&mInventory, &mHogPush, &mHog2Push})
    for (auto& record : *list) {
      record->mModel.reset();
      record->mSmallModel.reset();
    }
  mInventoryCount = mHogPushCount = mHog2PushCount = 0;
  // The counts have changed, so the lists are marked busy; otherwise the next frame could skip the
  // walk and list items from the window remembered at rest.
  StirLists();
  mSlideZone.reset();
  mBarZone.reset();
  mLeftButtonZone.reset();
  mRightButtonZone.reset();
  for (auto& m : mMorphOverlay) m.reset();
  mGhostWindow.reset();
  mGhostCloseZone.reset();
  for (auto& m : mDnevnikAnim) m.reset();
  mDnevnikCloseSel.reset();
  mTopBlackLine.reset();
  mBottomBlackLine.reset();
  mPredmetMenu.reset();
  mMoveTexts.clear();
  // A default entry also drops mLabel, which belongs to the form that is about to be released.
  for (SHogListEntry& e : mHogList) e = SHogListEntry();
  for (auto* stars : {&mStarA, &mStarB})
    for (auto& star : *stars) star.reset();
  // These objects are not owned, so they are forgotten and not deleted.
  mCursorItemObject = mFlyObject = mPortalObject = mMorphObject = mHintTarget = nullptr;
  mCursorItemName.clear();
  mPodlojka = mPodlojka2 = mPanelHog = mPodlojkaNiz = mLeftSide = mRightSide = mVerh = nullptr;
  mBDnevnik = mBMap = mBDnevnikClose = mBRight = mBLeft = mBMenu = mBHint = mBSkip = mBSkipDialog = nullptr;
  mLOstalos = mLOstalosUse = mLInventory = mLTipsMiniGame = mLTextMiniGame = mLTextDialog = nullptr;
  mLGhost = mLGhost2 = nullptr;
  mLMoveText = nullptr;
  return CGUIForm::Release(flags);
}

// The arguments are increments added to the current positions, not absolute offsets: calling this
// twice with the same values moves everything twice. Working by increments keeps each part's
// authored place, including the 29 units added to the black lines. Null parts are skipped.
void CGamePanel::LayOut(float dx, float dz) {
  auto move = [](qvrgame::CBaseGeometryObject* o, float x, float z) {
    if (!o) return;
    o->AddPositionX3D(x);
    o->AddPositionZ3D(z);
  };
  // Bottom-anchored (z by dz); left-anchored (x by dx) and right-anchored (x by -dx).
  move(mLeftSide, dx, dz);
  move(mRightSide, -dx, dz);
  move(mLeftButtonZone.get(), dx, dz);
  move(mRightButtonZone.get(), -dx, dz);
  move(mBottomBlackLine.get(), 0, dz);
  move(mLTextDialog, 0, dz);
  move(mBDnevnik, dx, dz);
  move(mBMap, -dx, dz);
  move(mCompass.get(), -dx, dz);
  move(mBDnevnikClose, dx, dz);
  move(mBMenu, dx, dz);
  move(mBHint, -dx, dz);
  move(mBSkip, -dx, dz);
  for (auto* m : {mHintDisabled.get(), mHintDefault.get(), mHintCharge.get(), mSkipDisabled.get(), mSkipDefault.get(),
                  mSkipCharge.get()})
    move(m, -dx, dz);
  move(mBRight, 0, dz);
  move(mBLeft, 0, dz);
  move(mDnevnikCloseSel.get(), dx, dz);
  for (auto& m : mDnevnikAnim) move(m.get(), dx, dz);
  move(mGhostCloseZone.get(), dx, 0);
  // Top-anchored.
  move(mTopBlackLine.get(), 0, -dz);
  move(mBSkipDialog, -dx, -dz);
  if (gDialogManager) gDialogManager->AddPositionZ3D(-dz);
}

// Can be called again whenever the screen size changes. A failing child turns the result to -1 but
// does not stop the layout.
long CGamePanel::ReInit() {
  long result = CGUIForm::ReInit();
  if (mPredmetMenu && mPredmetMenu->ReInit() < 0) result = -1;
  const float kx = gRenderSystem ? gRenderSystem->GetWideKoefX() : 1.0f;
  const float ky = gRenderSystem ? gRenderSystem->GetWideKoefY() : 1.0f;
  // The size is capped, so past 1280 x 960 the panel's parts stop moving outwards.
  const float w = std::min(kx * gInterfaceWidth, 1280.0f);
  const float h = std::min(ky * gInterfaceHeight, 960.0f);
  // The previous offsets must be saved before the new ones are set, because LayOut needs the
  // difference. From the design screen to 1280 x 960, mBottomOffset becomes (960 - 768) * -0.5 =
  // -96 and mLeftOffset (1280 - 1024) * -0.5 = -128, so dz is -96 and dx -128. A second call at
  // the same size gives 0 for both and moves nothing.
  mPrevBottomOffset = mBottomOffset;
  mPrevLeftOffset = mLeftOffset;
  mBottomOffset = (h - 768.0f) * -0.5f;
  mLeftOffset = (w - 1024.0f) * -0.5f;
  const float dz = mBottomOffset - mPrevBottomOffset;
  const float dx = mLeftOffset - mPrevLeftOffset;
  // These two zones are placed from the whole offset rather than by an increment, so LayOut must
  // not move them as well.
  if (mSlideZone) mSlideZone->SetPosition3D({0.0f, 0.0f, mBottomOffset});
  if (mBarZone) mBarZone->SetPosition3D({0.0f, 0.0f, mBottomOffset});
  // The bar starts lowered by its full travel and at rest: with a bottom offset of -96 it stands
  // at -96 - 83 = -179.
  mSlidePos = mBottomOffset - kSlideTravel;
  mSlideSpeed = 0.0f;
  LayOut(dx, dz);
  for (SHogListEntry& e : mHogList)
    if (e.mLabel && e.mLabel->ReInit() < 0) result = -1;
  return result;
}

void CGamePanel::ReLoadTexts() {
  CGUIForm::ReLoadTexts();
  // Each item holds its own copy of the panel text, so the copies are refreshed one by one. An
  // item the logic does not find keeps its old text.
  for (int i = 0; i < mInventoryCount; ++i) {
    SPanelItem& item = *mInventory[i];
    if (const SPredmetInfo* info = gLogic ? gLogic->FindPushPredmet(item.mName) : nullptr)
      item.mPanelText = info->mTextPanel;
  }
  // The form has reloaded its labels above, so the copies taken by TakeControls are out of date
  // and are read again before RefreshOstalosUse runs.
  mOstalosText = mLOstalos ? mLOstalos->GetText() : L"";
  mOstalosUseText = mLOstalosUse ? mLOstalosUse->GetText() : L"";
  if (mPredmetMenu) mPredmetMenu->ReLoadTexts();
  if (mDialog) {
    mDialog->ReloadTexts();
    // The dialogue reloads its texts in any mode, but its line is written to the label only while
    // the dialogue mode is on.
    if (mSceneMode == kModeDialog && mLTextDialog) mLTextDialog->SetText(mDialog->GetCurrentText().c_str());
  }
  if (mSceneMode == kModeMiniGame && mLTextMiniGame && gTextManager)
    mLTextMiniGame->SetText(gTextManager->GetText(mMiniGameText).c_str());
  if (!mHogListName.empty()) LoadHogList(mHogListName);
  RefreshOstalosUse();
}

void CGamePanel::ClearState() {
  CGUIForm::ClearState();
}

void CGamePanel::SetEpisod(CBaseEpisod* episod) {
  ClearState();
  mEpisod = episod;
}

void CGamePanel::ClearPredmetLists() {
  ClearState();
  // Only the counts go to zero. The records stay allocated and may still hold models, which is why
  // Release walks all slots and not just the counted ones.
  mInventoryCount = mHogPushCount = mHog2PushCount = 0;
  StirLists();
}

// A mode name that matches no branch leaves mSceneMode as it was, but still clears mExtrMode and
// so shows the buttons again.
void CGamePanel::SetSceneMode(const std::wstring& mode, const std::wstring& name) {
  StaleListing();
  mExtrMode = false;
  if (mode == L"push") {
    mSceneMode = kModePush;
  } else if (mode == L"hog") {
    mSceneMode = kModeHog;
    mInventoryFade = 0.0f;
  } else if (mode == L"minigame" || mode == L"minigame_extr") {
    mSceneMode = kModeMiniGame;
    // The skip timer lives in the profile, so it is set back here each time a mini-game mode is
    // entered, whichever of the two names was used.
    gCurrentUser.mSkipTimer = 0.0f;
    mMiniGameText.SetGroup(L"k_minigame");
    mMiniGameText.SetKey(name);
    if (mLTextMiniGame) mLTextMiniGame->SetText(gTextManager ? gTextManager->GetText(mMiniGameText).c_str() : L"");
    mExtrMode = mode == L"minigame_extr";
  } else if (mode == L"dialog") {
    mSceneMode = kModeDialog;
  } else if (mode == L"hpush") {
    mSceneMode = kModeHPush;
    // The hpush list starts empty on every entry to its mode, even when the mode was already on.
    mHogPushCount = 0;
    StirLists();
    mInventoryFade = 0.0f;
  } else if (mode == L"hog2") {
    mSceneMode = kModeHog2;
    // An empty name loads the current list again instead of clearing it.
    LoadHogList(name.empty() ? mHogListName : name);
    mInventoryFade = 0.0f;
  }
  // The menu, skip, map and diary buttons and the compass are hidden only for minigame_extr; every
  // other call brings them back. The list's type is spelled out because the pointers have
  // different types and could not be deduced from the braces.
  for (qvrgame::CBaseObject* o : std::initializer_list<qvrgame::CBaseObject*>{mBMenu, mBSkip, mBMap, mBDnevnik, mCompass.get()})
    if (o) o->SetVisible(mExtrMode ? 0 : 1);
  // The labels the new mode shows are up to date before its first draw.
  for (size_t i = 0; i < HogLabelsShown(); ++i) ApplyHogLabel(mHogList[i]);
  UpdateHintRecharge(0.0f);
}

// Returns the panel to push mode and rebuilds the inventory from the profile. The order matters:
// the old lists are emptied before the items are added, and the items are put at rest only after
// they have been paged into their slots.
void CGamePanel::Reset() {
  SetHintRechargeTimes();
  SetSceneMode(L"push", L"");
  UpdateHintRecharge(0.0f);
  UpdateInventory(0.0f, nullptr);
  mCursorItemObject = nullptr;
  mJustPicked = 0;
  mCursorItemName.clear();
  // The models are dropped while the counts still tell how many records are in use, so this has to
  // come before the counts are zeroed.
  for (int i = 0; i < mHogPushCount; ++i) {
    mHogPush[i]->mModel.reset();
    mHogPush[i]->mSmallModel.reset();
  }
  for (int i = 0; i < mHog2PushCount; ++i) mHog2Push[i]->mModel.reset();
  mInventoryCount = mHogPushCount = mHog2PushCount = 0;
  for (const SUserCounter& counter : gCurrentUser.mCounters) AddPredmet(counter.mName, L"start", 0, counter.mValue);
  // Opens on the last full page: with 9 items the first visible index is 2, so items 2 to 8 show;
  // with 5 items it is 0.
  mFirstVisible = std::max(0, mInventoryCount - kVisibleSlots);
  ScrollInventory(mFirstVisible);
  for (int i = 0; i < mInventoryCount; ++i) {
    SPanelItem& item = *mInventory[i];
    // Start, target and current place all become the slot, and the state is set to in the bar, so
    // the items stand there at once instead of flying in.
    item.mStartPos = item.mTargetPos = item.mPos = item.mSlotPos;
    item.mState = SPanelItem::kInBar;
  }
  // The loop above changed states and places directly, so the lists need a fresh walk.
  StirLists();
  mFlyObject = nullptr;
  mFlyProgress = 0.0f;
  mHogListName.clear();
  mMoveTexts.clear();
  UpdateHintRecharge(0.0f);
  mItemHintOn = false;
  mMorphOn = false;
  mMorphObject = nullptr;  // the scene that lent it may be unloaded before its next draw
  mMorphTimer = 0.0f;
  mGhostOpen = false;
  mGhostTimer = 0.0f;
  mInventoryFade = 1.0f;
  if (gDnevnik) gDnevnik->SetFade(0.0f);
  mDialog.reset();
  // Counted up even when there was no dialogue, so the number only tells that something may have
  // changed.
  ++mDialogGeneration;
  if (mLTextDialog) mLTextDialog->SetText(L"");
}

void CGamePanel::StartDialog(const std::wstring& file) {
  // A new dialogue can be allocated at the address of the deleted one, so this counter, and not
  // the pointer, tells the two apart.
  ++mDialogGeneration;
  mDialog = std::make_unique<CDialogTimeline>();
  // Only a result of 1 counts as loaded. On any other the dialogue is dropped, GetDialog returns
  // null and the label is emptied, so no line of an earlier dialogue stays on screen.
  if (mDialog->Load(file) != 1) {
    mDialog.reset();  // logged by the load
    if (mLTextDialog) mLTextDialog->SetText(L"");
  }
}

void CGamePanel::AllowDialogSkip() {
  if (mDialog) mDialog->SetActive(1);
}

qvrgame::CStaticObject3D* CGamePanel::GetAlphaEkran() { return mAlphaEkran[0].get(); }
qvrgame::CStaticObject3D* CGamePanel::GetAlphaEkran2() { return mAlphaEkran[1].get(); }
qvrgame::CStaticObject3D* CGamePanel::GetAlphaEkran3() { return mAlphaEkran[2].get(); }
qvrgame::CStaticObject3D* CGamePanel::GetAlphaEkran4() { return mAlphaEkran[3].get(); }

void CGamePanel::FlashDnevnikButton(int playSound) {
  // With neither the first frame nor the close button's model there is nothing to flash, so the
  // sound is left out too.
  if (mDnevnikAnim[0] == nullptr && !mDnevnikCloseSel) return;
  if (playSound) PlaySound(L"I_Otkrytie_dnevnika");
  // A call during a running flash sets the timer back to 5 and does not add to it.
  mFlashTimer = 5.0f;
}

void CGamePanel::PlaySound(const wchar_t* name) {
  if (gSoundSystem) gSoundSystem->Play(name, 0.0f, 1);
}

bool CGamePanel::IsLeftPressed() const { return gInputSystem && gInputSystem->IsButton(0, 1); }
bool CGamePanel::IsRightPressed() const { return gInputSystem && gInputSystem->IsButton(1, 1); }
bool CGamePanel::IsLeftReleased() const { return gInputSystem && gInputSystem->IsButton(0, 4); }

bool CGamePanel::IsCursorOver(qvrgame::CTriangleObject3D* zone, const qvrmath::Vec3<float>& p, float dz) {
  if (!zone) return false;
  // The zone moved by dz holds p when the zone holds p moved back; the zone itself stays
  // put and keeps its placed triangles.
  float depth = 0.0f;
  return zone->PickOrthoPointY({p.x, p.y, p.z - dz}, depth) != 0;
}

// The last answer is kept with everything it depends on: the pointer's place, both zones and their
// draw revisions. The zone pointers are compared as well as the revisions, because a reload may
// bring a different zone with the same revision number. The initial record, with null zones and a
// false answer, is right for a panel without zones.
bool CGamePanel::IsOverSlideZones(const qvrmath::Vec3<float>& p) {
  SSlidePick& k = mSlidePick;
  const uint64_t slide = mSlideZone ? mSlideZone->DrawRevision() : 0, bar = mBarZone ? mBarZone->DrawRevision() : 0;
  if (k.p == p && k.slide == mSlideZone.get() && k.bar == mBarZone.get() && k.slideRevision == slide &&
      k.barRevision == bar)
    return k.open;
  // With dz at -64 the point is tested 64 units higher: a pointer at z -420 is picked at -356. The
  // last two tests therefore hold for a pointer 64 units lower in z than the zone itself.
  k.open = IsCursorOver(mSlideZone.get(), p) || IsCursorOver(mBarZone.get(), p) ||
           IsCursorOver(mSlideZone.get(), p, -64.0f) || IsCursorOver(mBarZone.get(), p, -64.0f);
  k.p = p;
  k.slide = mSlideZone.get();
  k.bar = mBarZone.get();
  k.slideRevision = slide;
  k.barRevision = bar;
  return k.open;
}

// The frame's own cursor gets the place stored for the frame, so tests within one frame agree with
// each other. A different cursor is read directly, so the argument must not be null.
qvrmath::Vec3<float> CGamePanel::PointerOf(qvrgame::CMouseCursor* cursor) const {
  return cursor && cursor == mFrameCursor ? mFramePointer : cursor->GetPosition3D(1);
}

bool CGamePanel::IsMouseOverPanel(qvrgame::CMouseCursor* cursor, int includeBar) {
  if (!cursor) return false;
  // The place is read afresh here and not through PointerOf, so the answer does not depend on what
  // the panel stored for its frame.
  const qvrmath::Vec3<float> p = cursor->GetPosition3D(1);
  if (includeBar && (IsCursorOver(mSlideZone.get(), p) || IsCursorOver(mBarZone.get(), p))) return true;
  if (IsCursorOver(mLeftButtonZone.get(), p) || IsCursorOver(mRightButtonZone.get(), p)) return true;
  // The ghost window's close zone counts as part of the panel only while that window is open.
  return mGhostOpen && IsCursorOver(mGhostCloseZone.get(), p);
}

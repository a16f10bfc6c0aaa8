/*
 * Runs the main menu from the click-to-start screen through the intro film to the resting menu
 * with its moving background. Load builds the models, film and particle effects, and ResetIntro
 * puts the clocks at the start. UpdateBackground moves the intro phase and the intro clock, and
 * Render derives fades, button places and layering from them, so the two share state but do not
 * call each other. Update handles the controls and lets a visible notice hold them back. The
 * button handlers are static: they reach the menu through gMainMenu and mostly leave a requested
 * state in globals for the main loop.
 */
#include "Interface/MainMenu.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <type_traits>

#include "AppConfig.h"
#include "AppSetting.h"
#include "Game.h"
#include "GameHelpers.h"
#include "Interface/MenuAnimation.h"
#include "Interface/NoticeMenus.h"
#include "Interface/UserMenus.h"
#include "Interface/WebLink.h"
#include "Objects/ROListopad.h"
#include "Objects/ROPlavaet.h"
#include "Objects/ROSimpleDerevo.h"
#include "ParticleEngine/ParticleEffect.h"
#include "Profiles/UserInfo.h"
#include "Profiles/UserList.h"
#include "Text/WideText.h"
#include "Xml/TinyXmlWide.h"
#include "qvrcore/InputSystem.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GameSoundSystem.h"
#include "qvrgame/ParticleStateManager.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/VideoObject3D.h"
#include "qvrlog/Log.h"

// Not set by the constructor, so the static button handlers test it before use; the destructor
// clears it when it points at the menu being destroyed.
CMainMenu* gMainMenu = nullptr;

namespace {


constexpr float kPi = 3.1415927f;
// The order matters: mModels is indexed by position. kBack and kWideBack are drawn as the
// background, and everything from kStartScreen up is faded and unloaded together as the start
// screen. S_logo2 is loaded a second time as mLogo, so the start screen's logo can fade out
// independently of the menu's own.
const wchar_t* const kModelFile = L"Ulvane3_MM.QVRM";
const wchar_t* const kModelNames[] = {L"S_Back", L"WS_Back", L"S_startscreen", L"WS_startscreen", L"S_logo2",
                                      L"S_loader_podlojka", L"Alpha_loader_shkala", L"S_loader_shkala",
                                      L"S_loader_karkas"};
// The controls that slide in, in the order their places are kept.
const wchar_t* const kPlaceNames[] = {L"Panel", L"B_play", L"B_options", L"B_quit", L"B_changePlayer",
                                      L"B_extras", L"B_moregames", L"B_guide", L"NameUser"};
// The buttons whose particle effect glows while the pointer is over them.
const wchar_t* const kEffectButtons[] = {L"B_play", L"B_options", L"B_quit", L"B_changePlayer", L"B_extras",
                                         L"B_moregames"};
// Runs parallel to kEffectButtons: entry i is the effect placed on button i, so the two lists must
// change together.
const wchar_t* const kButtonEffectFiles[] = {
    L"Data\\Particles\\Ulvane3_MM_PLAYbutton",    L"Data\\Particles\\Ulvane3_MM_OPTIONSbutton",
    L"Data\\Particles\\Ulvane3_MM_EXITbutton",    L"Data\\Particles\\Ulvane3_MM_ChangePbutton",
    L"Data\\Particles\\Ulvane3_MM_EXTRASbutton",  L"Data\\Particles\\Ulvane3_MM_MoreGbutton"};

// The intro clock when the buttons have slid into place.
constexpr float kButtonsInPlace = CMainMenu::kIntroLength + 0.5f + 1.5f;

std::unique_ptr<ParticleEngine::CParticleEffect> LoadParticles(qvrgame::CGameCore* core, const wchar_t* path) {
  // The effects are made of the emitter presets; without them (a game without particles)
  // the menu has none.
  if (!gParticleStateManager) return nullptr;
  auto effect = std::make_unique<ParticleEngine::CParticleEffect>(core);
  if (effect->LoadEffect(path, 1, nullptr, 11) < 0) return nullptr;
  return effect;
}

// A form file without the control is accepted; nothing happens then.
void HideAndDisable(qvrgame::CGUIForm& form, const wchar_t* name) {
  if (qvrgame::CGUIBaseObject* control = form.GetChild(name)) {
    control->SetVisible(0);
    control->SetEnable(0);
  }
}

bool GuideLinkEmpty() { return gConfigApp.IsGuideUrlEmpty(); }

}  // namespace

// Each command name is tied to a static handler. The names must match those the form file gives
// its buttons.
CMainMenu::CMainMenu(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent) : CGUIForm(core, parent) {
  AddMenuCommand(core, L"MainBCPlay", MainBCPlay);
  AddMenuCommand(core, L"MainBCChange", MainBCChange);
  AddMenuCommand(core, L"MainBCOptions", MainBCOptions);
  AddMenuCommand(core, L"MainBCExit", MainBCExit);
  AddMenuCommand(core, L"MainBCMoreGames", MainBCMoreGames);
  AddMenuCommand(core, L"MainBCGuide", MainBCGuide);
  AddMenuCommand(core, L"MainBCExtras", MainBCExtras);
  gLogicMainMenu = &mLogicView;
}

// The globals are cleared only when they still point at this menu, so destroying an old menu after
// a new one has taken over leaves the new one reachable.
CMainMenu::~CMainMenu() {
  if (gLogicMainMenu == &mLogicView) gLogicMainMenu = nullptr;
  Release(0);
  if (gMainMenu == this) gMainMenu = nullptr;
}

// Returns null when the model is not in the file. The menu goes on without that picture, which is
// why each use of a model tests the pointer.
std::unique_ptr<qvrgame::CStaticObject3D> CMainMenu::LoadModel(const wchar_t* name) {
  auto model = std::make_unique<qvrgame::CStaticObject3D>(mGameCore);
  if (!model->LoadModel(kModelFile, name, 11, 0)) return nullptr;
  model->SetRender2D(0);
  return model;
}

// The caller's flags are ignored; the form is loaded with 11, the same value the models and
// effects get. A failure of the form ends the load, while a missing model, film or effect only
// leaves its pointer null.
long CMainMenu::Load(const wchar_t* file, unsigned long flags, unsigned long flags2) {
  (void)flags;
  const long result = CGUIForm::Load(file, 11, flags2);
  if (result < 0) return result;  // logged by the form loader
  // A film that cannot be created is dropped, and UpdateBackground takes the null pointer as the
  // order to skip the intro.
  mVideo = std::make_unique<qvrgame::CVideoObject3D>(mGameCore);
  if (mVideo->CreateClip(1280, 960, L"ulvane3_MM", L"ulvane3_MM.ogv", 0) < 0)
    mVideo.reset();
  else
    mVideo->SetRender2D(0);
  for (int i = 0; i < kModelCount; ++i) mModels[i] = LoadModel(kModelNames[i]);
  mLogo = LoadModel(L"S_logo2");
  mLogoGlint = LoadModel(L"S_logo2Blik");
  mCloudModel = LoadModel(L"S_MebelOblaka");
  LoadBackgroundFile();
  mTextClick = LoadModel(L"S_textClick");
  // Without a render system (tests of the start) nothing is drawn and no picture is needed.
  if (gRenderSystem && gRenderSystem->LoadTexture(L"MM_Start_Screenline.tga", &mGlintLine, true, false) < 0) {
    LOG_ERROR(L"Start_Screen_line.tga (Source\\Interface\\MainMenu, line 343)");
    return 0;
  }
  for (int i = 0; i < kButtonEffects; ++i) mButtonEffects[i] = LoadParticles(mGameCore, kButtonEffectFiles[i]);
  mParVniz = LoadParticles(mGameCore, L"Data\\Particles\\Ulvane3_MM_parVniz");
  mClouds = LoadParticles(mGameCore, L"Data\\Particles\\Ulvane_3_MM_Oblaka");
  mClouds1 = LoadParticles(mGameCore, L"Data\\Particles\\Ulvane_3_MM_Oblaka1");
  mBirds = LoadParticles(mGameCore, L"Data\\Particles\\Ulvane_3_MM_Ptici");
  // Comes after the models are loaded because ReInit shifts the logos, which must exist by then.
  ReInit();
  return result;
}

// A missing or malformed file costs only the moving background; the menu still loads.
void CMainMenu::LoadBackgroundFile() {
  TiXmlDocument doc;
  if (!LoadFileW(doc, L"Data\\Interface\\main_menu_anim.xml")) {
    LOG_WARNING(L"The main menu has no moving background: %s", XmlFailure(doc).c_str());
    return;
  }
  TiXmlElement* root = doc.RootElement();
  if (!root || !text::EqualsNoCase(ValueUtf8(root), L"Objects")) {
    LOG_WARNING(L"main_menu_anim.xml: the root is not Objects; the menu has no moving background.");
    return;
  }
  int puh = 0, plavaet = 0;
  bool tree = false;
  // The next free slot of an effect's fixed set takes the object; the set is full after its
  // last slot, and further entries are logged and left out. An object that does not load
  // leaves its slot empty.
  auto fill = [this](auto& slots, int& used, TiXmlElement* properties, const wchar_t* kind) {
    using Effect = typename std::remove_reference_t<decltype(slots[0])>::element_type;
    // The counter also advances for an object that failed to load, so a failure uses up a slot and
    // can leave a gap between filled ones. Loops over the sets therefore test each slot instead of
    // stopping at the first empty one.
    if (used >= static_cast<int>(slots.size())) {
      LOG_WARNING(L"main_menu_anim.xml: more than %d %s objects; the others are left out.",
                  static_cast<int>(slots.size()), kind);
      return;
    }
    auto object = std::make_unique<Effect>(mGameCore);
    if (object->Load(properties, kModelFile, 11, 0) >= 0) slots[used] = std::move(object);
    ++used;
  };
  for (TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
    // An entry without Properties is passed over before the kind is looked at, so it takes no
    // slot.
    TiXmlElement* properties = FirstChildElementUpper(e, "Properties");
    if (!properties) continue;
    const std::wstring kind = ValueUtf8(e);
    if (text::EqualsNoCase(kind, L"Puh")) {
      fill(mPuh, puh, properties, L"Puh");
    } else if (text::EqualsNoCase(kind, L"Plavaet")) {
      fill(mPlavaet, plavaet, properties, L"Plavaet");
    } else if (text::EqualsNoCase(kind, L"Derevo") && !tree) {
      // Set before loading, so only the first Derevo entry is tried: if it fails, a later one does
      // not replace it.
      tree = true;
      auto object = std::make_unique<CROSimpleDerevo>(mGameCore);
      if (object->Load(properties, kModelFile, 11, 0) >= 0) mTree = std::move(object);
    }
  }
}

// The places are read after the reference point correction and serve as the resting positions that
// SetButtonPlaces offsets from. They must be taken before the first slide, or the shifted
// positions would become the resting ones. A control that is missing gets a zero place, which is
// not used.
long CMainMenu::LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2) {
  const long result = CGUIForm::LoadProperty(element, flags, flags2);
  KorectOpornPoint2D({512.0f, 384.0f, 0.0f}, 1, 1);
  for (int i = 0; i < kPlaces; ++i) {
    const qvrgame::CGUIBaseObject* control = GetChild(kPlaceNames[i]);
    mPlaces[i] = control ? control->GetPosition3D() : qvrmath::Vec3<float>{};
  }
  // The extras button is hidden whatever the settings; the guide button is hidden only when no
  // link is configured.
  HideAndDisable(*this, L"B_extras");
  if (GuideLinkEmpty()) HideAndDisable(*this, L"B_guide");
  return result;
}

// Fits the menu to taller screens. The height is capped at 960, so 768 gives an offset of 0 and
// 960 gives (960 - 768) / -15 = -12.8.
long CMainMenu::ReInit() {
  const float height = gRenderSystem ? gRenderSystem->GetWideKoefY() * gInterfaceHeight : gInterfaceHeight;
  const float y = std::min(960.0f, height);
  mPrevOffset = mOffset;
  mOffset = (y - 768.0f) / -15.0f;
  // The logos are moved by the change in offset, not the offset itself, so a repeated call at the
  // same height adds 0. Going from 768 to 960 moves them by 0 - (-12.8) = 12.8, while the sliding
  // controls get -12.8 added to their stored places.
  for (qvrgame::CStaticObject3D* logo : {mLogo.get(), mLogoGlint.get()})
    if (logo) logo->AddPositionZ3D(mPrevOffset - mOffset);
  return CGUIForm::ReInit();
}

void CMainMenu::ReLoadTexts() {
  CGUIForm::ReLoadTexts();
  UpdatePlayerName();
}

// Takes a plain function pointer, so the lambdas passed in cannot capture; that is why the flags
// travel as an argument.
void CMainMenu::ForEachModel(void (*run)(qvrgame::CStaticObject3D&, unsigned long), unsigned long flags) {
  for (auto& model : mModels)
    if (model) run(*model, flags);
  for (auto* model : {mLogo.get(), mLogoGlint.get(), mTextClick.get(), mCloudModel.get()})
    if (model) run(*model, flags);
}

// Unloads the pictures but keeps the objects, unlike Release. mUnloaded tells the next Show to
// load them again.
int CMainMenu::UnLoad(unsigned long flags) {
  ForEachModel([](qvrgame::CStaticObject3D& m, unsigned long f) { m.UnLoad(f); }, flags);
  for (auto& o : mPuh)
    if (o) o->UnLoad(flags);
  for (auto& o : mPlavaet)
    if (o) o->UnLoad(flags);
  if (mTree) mTree->UnLoad(flags);
  mUnloaded = true;
  return CGUIForm::UnLoad(flags);
}

// Destroys the objects themselves, so Show cannot bring them back; a new Load is needed. Calling
// it twice does no harm to the pointers, as resetting an empty one does nothing.
long CMainMenu::Release(int flags) {
  for (auto& model : mModels) model.reset();
  mLogo.reset();
  mLogoGlint.reset();
  mTextClick.reset();
  mCloudModel.reset();
  mVideo.reset();
  for (auto& o : mPuh) o.reset();
  for (auto& o : mPlavaet) o.reset();
  mTree.reset();
  for (auto& e : mButtonEffects) e.reset();
  mParVniz.reset();
  mClouds.reset();
  mClouds1.reset();
  mBirds.reset();
  mGlintLine.Release();
  return CGUIForm::Release(flags);
}

// Counts the filled slots, not the entries read, since a failed object leaves its slot empty.
int CMainMenu::GetPuhCount() const {
  return static_cast<int>(std::count_if(mPuh.begin(), mPuh.end(), [](const auto& o) { return o != nullptr; }));
}

int CMainMenu::GetPlavaetCount() const {
  return static_cast<int>(
      std::count_if(mPlavaet.begin(), mPlavaet.end(), [](const auto& o) { return o != nullptr; }));
}

// Phase 1 waits for the click, phase 2 fades the start screen out over the running film, and phase
// 0 means the start screen is gone. The intro clock stands still in phase 1. The glint and crow
// clocks begin at 1.5 and have to fall below 1 before anything shows.
void CMainMenu::ResetIntro() {
  if (!gMoreGames) HideAndDisable(*this, L"B_moregames");
  mIntroClock = 0.0f;
  if (mVideo) mVideo->SetAlpha(1.0f);
  mFadeTime = 0.0f;
  mIntroPhase = 1;
  mSkipNext = 0;
  mGlintClock = 1.5f;
  mCrowClock = 1.5f;
  mStartClock = 0.0f;
}

int CMainMenu::Show() {
  ClearState();
  UpdatePlayerName();
  if (mUnloaded) {
    // Play unloaded the pictures; they come back with the menu.
    ForEachModel([](qvrgame::CStaticObject3D& m, unsigned long f) { m.Load(f); }, 1);
    for (auto& o : mPuh)
      if (o) o->Load(1);
    for (auto& o : mPlavaet)
      if (o) o->Load(1);
    if (mTree) mTree->Load(1);
    CGUIForm::Load(1ul);
    mUnloaded = false;
  }
  // The notice about missing sound is offered on the first Show only; mFirstShow is cleared below.
  if (mFirstShow && gSoundSystem && gSoundSystem->IsNoSound()) if (gNoSoundMenu) gNoSoundMenu->Show();
  // Loops are restarted here only if UpdateBackground has started them before. On the first run
  // mAmbience is still 0 and the intro decides when they begin.
  if (mAmbience != 0 && gSoundSystem) {
    gSoundSystem->PlayLoop(L"MainMenu", 0.0f, 0);
    gSoundSystem->PlayLoop(L"AS_Veter_silnyi_out_MM", 1.0f, 0);
  }
  mFirstShow = 0;
  return 1;
}

// Resets the controls' state only. The pictures stay loaded and drawable, so a notice can come up
// over the menu.
void CMainMenu::Hide() { ClearState(); }

void CMainMenu::UpdatePlayerName() {
  if (qvrgame::CGUIBaseObject* name = GetChild(L"NameUser")) name->SetText(gCurrentUser.mName.c_str());
  if (qvrgame::CGUIBaseObject* greeting = GetChild(L"Privet")) greeting->SetVisible(gCurrentUser.mName.empty() ? 0 : 1);
}

// Moves the clock past the film first, so the nested updates cannot enter the skip branch again.
// The ten steps of 0.1 then carry it from one second to about two seconds after the intro, where
// the buttons are in place. Clearing mVideoStopped makes the first of these steps stop the film.
void CMainMenu::SkipIntro() {
  mVideoStopped = 0;
  mIntroClock = kIntroLength + 1.0f;
  if (gSoundSystem) gSoundSystem->Stop(L"ulvane3_MM", 0.0f);
  for (int i = 0; i < 10; ++i) UpdateBackground(0.1f, nullptr);
}

// Returns 1 while a notice, the start screen or the covered part of the intro is running, and 0
// once the whole background has been updated.
int CMainMenu::UpdateBackground(float dt, qvrgame::CMouseCursor* cursor) {
  (void)cursor;
  if (gNoSoundMenu && gNoSoundMenu->GetVisible()) {
    gNoSoundMenu->Update(dt, cursor);
    return 1;
  }
  // Set by the starting click: the following update counts as no time, so the film and the intro
  // clock both begin at zero.
  if (mSkipNext) {
    mSkipNext = 0;
    dt = 0.0f;
  }
  const bool clicked = gInputSystem && gInputSystem->IsButton(0, 1);
  if (mIntroPhase == 1) {
    mStartClock += dt;
    // Clicks in the first half second are ignored. mStartClock stops once the phase changes, which
    // also freezes the pulse of the click text while it fades.
    if (clicked && mStartClock > 0.5f) {
      mIntroPhase = 2;
      LOG_INFO(L"Main menu: the intro starts.");
      if (mVideo) mVideo->Play(0.0f);
      if (gSoundSystem) gSoundSystem->Play(L"ulvane3_MM", 0.0f, 1);
      mSkipNext = 1;
    }
    return 1;
  }
  if (mIntroClock < kIntroLength) {
    if (mVideo) mVideo->Update(dt, nullptr);
    // A click skips the film only when a player name exists, so a new player sees it to the end.
    // Without a film the intro is skipped at once.
    const bool skip = !mVideo || (!gCurrentUser.mName.empty() && clicked && !mSkipNext);
    if (skip) {
      SkipIntro();
      // Runs once more with no time passing, so the caller gets the return value that fits the new
      // clock.
      return UpdateBackground(0.0f, nullptr);
    }
  }
  if (mIntroPhase == 2) {
    mFadeTime += dt;
    if (mFadeTime > 1.0f) {
      // The phase must become 0 together with the unloading, because Render draws these models in
      // any other phase.
      mIntroPhase = 0;
      for (int i = kStartScreen; i < kModelCount; ++i)
        if (mModels[i]) mModels[i]->UnLoad(2);
    }
  }
  const bool buttonsMoving = mIntroClock < kButtonsInPlace;
  mIntroClock += dt;
  if (buttonsMoving && mIntroClock >= kButtonsInPlace) LOG_INFO(L"Main menu: the buttons are in place.");
  // The loops begin half a second before the film ends, but not when play has already been
  // requested. Both steps pass in a single call: the first sets mAmbience to 1 and the second test
  // then finds it, so 2 means both loops have been started.
  if (mIntroClock > kIntroLength - 0.5f && gRequestedState != kStatePlay && gSoundSystem) {
    if (mAmbience == 0) {
      gSoundSystem->PlayLoop(L"AS_Veter_silnyi_out_MM", 0.0f, 0);
      mAmbience = 1;
    }
    if (mAmbience == 1) {
      gSoundSystem->PlayLoop(L"MainMenu", 0.0f, 0);
      mAmbience = 2;
    }
  }
  if (!mVideoStopped && mIntroClock > kIntroLength) {
    if (mVideo) mVideo->Stop(0);
    mVideoStopped = 1;
  }
  if (mClouds) mClouds->Update(dt, nullptr);
  if (mClouds1) mClouds1->Update(dt, nullptr);
  // Until three seconds before the end the film hides the rest at full opacity, so only the clouds
  // are kept moving up to here.
  if (mIntroClock <= kIntroLength - 3.0f) return 1;
  // The glint shows while its clock is below 1. At 0.2 per second the first wait is 0.5 / 0.2 =
  // 2.5 seconds and a sweep lasts 5; each new start value adds a random wait.
  mGlintClock -= dt * 0.2f;
  if (mGlintClock < 0.0f) mGlintClock = 1.0f + 1.2f * RandomUnit();
  const float crowBefore = mCrowClock;
  // Plays the crows' call in the one update where the clock crosses 1, the moment Render begins to
  // draw the birds. At 0.06 per second that is about 8 seconds after the clock starts, and the
  // birds then stay for about 17.
  if (crowBefore > 1.0f && crowBefore - dt * 0.06f < 1.0f && gSoundSystem) gSoundSystem->Play(L"FX_Vorony_R", 0.0f, 1);
  mCrowClock -= dt * 0.06f;
  if (mCrowClock < 0.0f) mCrowClock = 1.0f + 1.2f * RandomUnit();
  for (auto& o : mPuh)
    if (o) o->Update(dt, nullptr);
  for (auto& o : mPlavaet)
    if (o) o->Update(dt, nullptr);
  for (auto& e : mButtonEffects)
    if (e) e->Update(dt, nullptr);
  if (mParVniz) mParVniz->Update(dt, nullptr);
  if (mTree) mTree->Update(dt, nullptr);
  if (mBirds) mBirds->Update(dt, nullptr);
  return 0;
}

// The notices are tried in a fixed order, and each one returns early, so the buttons below do not
// react while it is up.
long CMainMenu::Update(float dt, qvrgame::CMouseCursor* cursor) {
  if (gUserDestroyMenu && gUserDestroyMenu->GetVisible()) {
    gUserDestroyMenu->Update(dt, cursor);
    // The file is deleted only after the notice has been closed. If the list still holds damaged
    // files, the next update shows the notice again with the name the list then gives.
    if (gUserDestroyMenu->TakeClosed() && gUserList) gUserList->DeleteDamagedFile();
    return 0;
  }
  if (gUserList && gUserList->HasDamagedFiles() && mIntroClock > kIntroLength + 1.0f && gUserDestroyMenu) {
    gUserDestroyMenu->Show(gUserList->GetDamagedFileName());
    return 0;
  }
  if (gMoreGames && gMoreGames->GetVisible()) {
    if (qvrgame::CGUIBaseObject* button = GetChild(L"B_moregames")) button->SetActiv(0);
    gMoreGames->Update(dt, cursor);
    return 0;
  }
  return CGUIForm::Update(dt, cursor);
}

// slide is 1 before the buttons appear and 0 at rest. At 0.5 a control has alpha 0.5 and lies 150
// units below its place.
void CMainMenu::SetButtonPlaces(float slide) {
  // The buttons fade in as they slide up from below.
  for (int i = 0; i < kPlaces; ++i) {
    qvrgame::CGUIBaseObject* control = GetChild(kPlaceNames[i]);
    if (!control) continue;
    // Entry 0, the panel, slides without fading.
    if (i != 0) control->SetAlpha(1.0f - slide);
    // The indexes follow kPlaceNames: the panel, the first four buttons and the player's name
    // slide, while B_extras, B_moregames and B_guide only fade in where they are.
    const bool slides = i <= 4 || i == 8;
    if (slides) control->SetPosition3D({mPlaces[i].x, mPlaces[i].y, mPlaces[i].z - 300.0f * slide + mOffset});
  }
}

void CMainMenu::RenderStartScreen() {
  const float alpha = std::max(0.0f, 1.0f - mFadeTime);
  for (int i = kStartScreen; i < kModelCount; ++i) {
    if (!mModels[i]) continue;
    mModels[i]->SetAlpha(alpha);
    mModels[i]->Render();
  }
  if (mTextClick) {
    // The text swells only while the sine is above 0.5, about a third of each two-second period,
    // and peaks at 1 + 0.4 * 0.5 = 1.2 times its size. For the rest it stays at 1.
    const float pulse = 1.0f + std::max(0.0f, 0.2f * 2.0f * (std::sin(3.0f * mStartClock) - 0.5f));
    mTextClick->SetScaleX(pulse);
    mTextClick->SetScaleZ(pulse);
    mTextClick->SetAlpha(std::min(1.0f, mStartClock) * (1.0f - mFadeTime));
    mTextClick->Render();
  }
}

// Draws from back to front: background, logo, controls, film, start screen, notices. The film lies
// over the finished menu, so fading it out in its last second uncovers the menu.
long CMainMenu::Render() {
  for (int i : {kBack, kWideBack})
    if (mModels[i]) mModels[i]->Render();
  if (mClouds) mClouds->Render();
  if (mClouds1) mClouds1->Render();
  if (mBirds) {
    if (mCrowClock < 1.0f)
      mBirds->Render();
    else
      mBirds->Start(1);
  }
  if (mTree) mTree->Render();
  if (mCloudModel) mCloudModel->Render();
  for (auto& o : mPuh)
    if (o) o->Render();
  for (auto& o : mPlavaet)
    if (o) o->Render();
  // The logo fades in from 13.1 to 14.1 on the intro clock, then flashes once: the overlay rises
  // to full at 14.6 and is gone at 15.1. This point is a fixed number, not derived from
  // kIntroLength.
  const float r = mIntroClock - 13.1f;
  if (mLogo) {
    mLogo->SetAlpha(std::min(1.0f, r));
    mLogo->Render();
    if (r - 1.0f > 0.0f && r - 1.0f < 1.0f) mLogo->RenderAsOverlay(std::sin((r - 1.0f) * kPi));
  }
  // The glint sweeps over the logo now and then.
  if (mLogoGlint && mGlintClock < 1.0f && r > 1.0f) mLogoGlint->RenderAsOverlay(std::sin(mGlintClock * kPi));
  // The slide begins half a second after the film and takes 1.5 seconds. With 0.75 seconds left it
  // is 0.5.
  if (GetChild(L"Panel")) SetButtonPlaces(std::clamp((kButtonsInPlace - mIntroClock) / 1.5f, 0.0f, 1.0f));
  for (int i = 0; i < kButtonEffects; ++i) {
    qvrgame::CGUIBaseObject* button = GetChild(kEffectButtons[i]);
    if (mButtonEffects[i] && button) {
      // Read after SetButtonPlaces, so the effect follows its button while that slides.
      const qvrmath::Vec3<float> p = button->GetPosition3D();
      mButtonEffects[i]->SetPosition3D(p);
      if ((button->GetEvent() & 0x2) && button->GetVisible()) mButtonEffects[i]->Start(0);
      else mButtonEffects[i]->Stop(0);
    }
  }
  CGUIForm::Render();
  for (auto& e : mButtonEffects)
    if (e) e->Render();
  if (mParVniz) mParVniz->Render();
  if (mVideo && mIntroClock < kIntroLength && mIntroPhase != 1) {
    mVideo->SetAlpha(std::min(1.0f, kIntroLength - mIntroClock));
    mVideo->Render();
  }
  if (mIntroPhase != 0) RenderStartScreen();
  if (gUserDestroyMenu && gUserDestroyMenu->GetVisible()) gUserDestroyMenu->Render();
  for (CNoticeMenu* notice : std::initializer_list<CNoticeMenu*>{gNoSoundMenu, gMoreGames})
    if (notice && notice->GetVisible()) notice->Render();
  return 0;
}

// The handlers only request a state; the change happens outside the menu. Without a player name
// the request goes through entering one first.
void CMainMenu::MainBCPlay() {
  if (gMainMenu) gMainMenu->Hide();
  gRequestedState = gCurrentUser.mName.empty() ? kStateUserNameThenPlay : kStatePlay;
}

void CMainMenu::MainBCChange() {
  if (gMainMenu) gMainMenu->Hide();
  gRequestedState = gCurrentUser.mName.empty() ? kStateUserNameFirst : kStateUserList;
}

void CMainMenu::MainBCOptions() {
  if (gMainMenu) gMainMenu->Hide();
  // Recorded so that the options screen can be left back to this menu.
  gReturnState = kStateMainMenu;
  gRequestedState = kStateOptions;
}

void CMainMenu::MainBCExit() {
  if (gMainMenu) gMainMenu->Hide();
  gExitRequest = 2;
}

// Opens a notice over the menu instead of requesting a state; Update and Render serve it from the
// next frame on.
void CMainMenu::MainBCMoreGames() {
  if (gMainMenu) gMainMenu->Hide();
  if (gMoreGames) gMoreGames->Show();
}

void CMainMenu::MainBCGuide() {
  if (gMainMenu) gMainMenu->Hide();
  // Only web links open (checked by the opener: http and https, no shell).
  if (!GuideLinkEmpty() && !OpenGuideLink()) LOG_WARNING(L"The guide link was not opened.");
}

void CMainMenu::MainBCExtras() {
  if (gMainMenu) gMainMenu->Hide();
}

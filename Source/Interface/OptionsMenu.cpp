/*
 * Runs the options window and the question that follows a change of display mode. The options
 * window lets volumes and the cursor choice take effect while it is open, and gathers display
 * choices that Apply copies into gVideoSettingsPending; Cancel and Credits put the profile's
 * values back. The question counts down and either makes the pending settings the current ones or
 * asks for the previous mode. Both windows hide first and then fill gPendingState, which becomes
 * the requested screen state when the closing ends. The button commands are static functions that
 * reach their window through its global pointer.
 */
#include "Interface/OptionsMenu.h"

#include <cwchar>

#include "AppSetting.h"
#include "Game.h"
#include "Interface/MenuAnimation.h"
#include "Interface/NoticeMenus.h"
#include "Profiles/UserInfo.h"
#include "Profiles/UserList.h"
#include "qvrcore/InputSystem.h"
#include "qvrgame/GUIControls.h"
#include "qvrgame/GameSoundSystem.h"
#include "qvrgame/TextManager.h"
#include "qvrvideo/VideoPlayer.h"
#include "Windows/Windows.h"

COptionsMenu* gOptionsMenu = nullptr;
CSaveOptionsMenu* gSaveOptionsMenu = nullptr;

namespace {

// The largest interface that cannot be wide.
constexpr float kNarrowWidth = 1280.0f, kNarrowHeight = 960.0f;

// The sound system and the video player keep separate volumes, so both are told; either may be
// absent.
void SetGroupVolume(int group, float volume) {
  if (gSoundSystem) gSoundSystem->SetVolume(group, volume);
  if (gVideoPlayer) gVideoPlayer->SetVolume(group, volume);
}

// Without a user list or with an unnamed current user nothing is written.
void SaveCurrentProfile() {
  if (gUserList && !gCurrentUser.mName.empty()) gUserList->SaveUser(gCurrentUser);
}

// Group 0 is sound and 1 is music; any other number gives the effects volume. SetGroupVolume is
// called with the same numbers.
float* VolumeOfGroup(int group) {
  return group == 0 ? &gSoundVolume : group == 1 ? &gMusicVolume : &gEffectVolume;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Options

COptionsMenu::COptionsMenu(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent) : CGUIForm(core, parent) {
  // Commands are plain function pointers without an object, so they do nothing until gOptionsMenu
  // points to a window.
  AddMenuCommand(core, L"OptionsBCApply", OptionsBCApply);
  AddMenuCommand(core, L"OptionsBCCancel", OptionsBCCancel);
  AddMenuCommand(core, L"OptionsBCCredits", OptionsBCCredits);
  AddMenuCommand(core, L"OptionsBCLeft", OptionsBCLeft);
  AddMenuCommand(core, L"OptionsBCRight", OptionsBCRight);
  AddMenuCommand(core, L"OptionsCheckFullClickDisable", OptionsCheckFullClickDisable);
}

COptionsMenu::~COptionsMenu() {
  if (gOptionsMenu == this) gOptionsMenu = nullptr;
}

// A control the form lacks, or one of another type, may leave its pointer null, so the methods
// below test each before use. The mode texts are rebuilt from empty in the order of gDisplayModes,
// because mSelected indexes both lists.
long COptionsMenu::LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2) {
  const long result = CGUIForm::LoadProperty(element, flags, flags2);
  mMusic = GetChildAs<qvrgame::CGUISlider>(L"SlayderMusik");
  mSound = GetChildAs<qvrgame::CGUISlider>(L"SlayderSound");
  mEffects = GetChildAs<qvrgame::CGUISlider>(L"SlayderSreda");
  mModeLabel = GetChildAs<qvrgame::CGUILabel>(L"LSet");
  mLeft = GetChild(L"BLeft");
  mRight = GetChild(L"BRight");
  mFull = GetChildAs<qvrgame::CGUICheckBox>(L"CheckFull");
  mCursor = GetChildAs<qvrgame::CGUICheckBox>(L"CheckCursor");
  mWide = GetChildAs<qvrgame::CGUICheckBox>(L"CheckWide");
  mShowState = 0;
  mModeTexts.clear();
  for (const SDisplayModeI& mode : gDisplayModes) {
    wchar_t text[48];
    std::swprintf(text, 48, L"%i X %i", mode.Width, mode.Height);
    mModeTexts.emplace_back(text);
  }
  return result;
}

// An index outside the list, as with no display modes at all, leaves the label as it is.
void COptionsMenu::ShowSelectedText() {
  if (mModeLabel && mSelected >= 0 && mSelected < static_cast<int>(mModeTexts.size()))
    mModeLabel->SetText(mModeTexts[static_cast<size_t>(mSelected)].c_str());
}

// Loads the controls from the current settings and remembers the starting choices. mShownFull and
// mShownWide hold what the player wants, while the boxes may be forced to something else by
// UpdateDisplayControls; mShownCursor is what Close puts back.
void COptionsMenu::Show(int overGame) {
  ShowMenu(*this, mShowState, mShowPhase, overGame ? qvrmath::Vec3<float>{4.0f, 0.0f, 584.0f}
                                                   : qvrmath::Vec3<float>{104.0f, 0.0f, -66.0f},
           true);
  // ShowMenu sets the state to 1, so the over-game value has to be written after it.
  if (overGame) mShowState = 2;
  if (mMusic) mMusic->SetValue(gMusicVolume);
  if (mSound) mSound->SetValue(gSoundVolume);
  if (mEffects) mEffects->SetValue(gEffectVolume);
  mSelected = FindDisplayModeIndex(gCurrentUser.mScreenWidth, gCurrentUser.mScreenHeight);
  // If the profile's size is not among the modes, the desktop's size replaces it in the profile;
  // if that is missing too, the first mode is chosen.
  if (mSelected < 0) {
    gCurrentUser.mScreenWidth = gDesktopWidth;
    gCurrentUser.mScreenHeight = gDesktopHeight;
    mSelected = FindDisplayModeIndex(gCurrentUser.mScreenWidth, gCurrentUser.mScreenHeight);
    if (mSelected < 0) mSelected = 0;
  }
  ShowSelectedText();
  if (mFull) mFull->SetCheck(gVideoSettings.FullScreen);
  if (mCursor) mCursor->SetCheck(gCurrentUser.mSystemCursor);
  if (mWide) mWide->SetCheck(gVideoSettings.Wide);
  gVideoSettingsPending = gVideoSettings;
  mShownFull = gVideoSettings.FullScreen != 0;
  mShownCursor = gCurrentUser.mSystemCursor != 0;
  mShownWide = gVideoSettings.Wide != 0;
  if (mLeft) mLeft->SetEnable(mShownFull);
  if (mRight) mRight->SetEnable(mShownFull);
  UpdateDisplayControls();
}

// Writes the volumes as they stand at this moment, so a caller that wants others saved must set
// them before calling. As in Show, the over-game state is written after the shared function has
// set its own.
void COptionsMenu::Hide(int overGame) {
  HideMenu(*this, mShowState, mShowPhase);
  if (overGame) mShowState = -2;
  WriteIniFloat(L"Game", L"SoundVolume", gSoundVolume);
  WriteIniFloat(L"Game", L"MusikVolume", gMusicVolume);
  WriteIniFloat(L"Game", L"EffectVolume", gEffectVolume);
}

// States 2 and -2 differ from 1 and -1 only in the variants picked here. The pending screen state
// is requested when the closing has ended, so the old screen stays while the window leaves.
void COptionsMenu::UpdateShowAnimation(float dt) {
  // Over a game the window drops in from above and leaves as the pause menu does.
  const bool overGame = mShowState == 2 || mShowState == -2;
  const EMenuVariant opening = overGame ? EMenuVariant::kC : EMenuVariant::kA;
  const EMenuVariant closing = overGame ? EMenuVariant::kB : EMenuVariant::kA;
  if (StepMenuAnimation(*this, mShowState, mShowPhase, dt, opening, closing, nullptr) == EMenuStep::kClosed)
    RequestPendingState();
}

// Derives which display controls are usable and what they show from the player's choices, without
// changing those choices. It has to run after each change of the full-screen box or of the
// selected mode.
void COptionsMenu::UpdateDisplayControls() {
  const bool windowFits = gWindowedMode.Width > 0 && gWindowedMode.Height > 0;
  if (mFull) {
    mFull->SetEnable(windowFits);
    // When no windowed mode fits, the box is ticked and locked, while mShownFull keeps the
    // player's own choice.
    mFull->SetCheck(windowFits ? mShownFull : 1);
  }
  const bool full = mFull ? mFull->GetCheck() != 0 : gVideoSettings.FullScreen != 0;
  for (qvrgame::CGUIBaseObject* arrow : {mLeft, mRight})
    if (arrow) arrow->SetEnable(full);
  if (mModeLabel) mModeLabel->SetVisible(full);
  // In a window the wide box is cleared and locked, but mShownWide is kept, so going back to full
  // screen brings the tick back.
  if (!full) {
    if (mWide) {
      mWide->SetCheck(0);
      mWide->SetEnable(0);
    }
    return;
  }
  // The interface the chosen mode would have; ComputeInterfaceSize writes the globals, so
  // they are put back afterwards.
  qvrcore::SDevInitParams chosen = gVideoSettings;
  chosen.FullScreen = 1;
  if (mSelected >= 0 && mSelected < static_cast<int>(gDisplayModes.size())) {
    chosen.Width = gDisplayModes[static_cast<size_t>(mSelected)].Width;
    chosen.Height = gDisplayModes[static_cast<size_t>(mSelected)].Height;
  }
  const float width = gInterfaceWidth, height = gInterfaceHeight;
  ComputeInterfaceSize(chosen);
  // Both sides must be within the limits: an interface of 1024 x 768 is narrow and locks the wide
  // box, one of 1366 x 768 is not, since 1366 exceeds 1280.
  const bool narrow = gInterfaceWidth <= kNarrowWidth && gInterfaceHeight <= kNarrowHeight;
  gInterfaceWidth = width, gInterfaceHeight = height;
  if (!mWide) return;
  mWide->SetEnable(!narrow);
  mWide->SetCheck(narrow ? 0 : mShownWide);
}

// The selection stops at both ends instead of wrapping: with 3 modes, a step right from index 2
// gives 3 and is cut back to 2. The lower limit is applied last, so an empty list, whose upper
// limit is -1, still gives 0.
void COptionsMenu::MoveSelection(int step) {
  const int count = static_cast<int>(mModeTexts.size());
  int next = mSelected + step;
  if (next > count - 1) next = count - 1;
  if (next < 0) next = 0;
  if (next != mSelected) {
    mSelected = next;
    UpdateDisplayControls();
  }
  ShowSelectedText();
}

// The enabled states are worked out again after the form's own UnPause, so they follow the rules
// of UpdateDisplayControls whatever that call leaves.
void COptionsMenu::UnPause() {
  CGUIForm::UnPause();
  UpdateDisplayControls();
}

// The label shows a resolution made in LoadProperty, not a text of the language, so it is written
// again after the form has reloaded its texts.
void COptionsMenu::ReLoadTexts() {
  CGUIForm::ReLoadTexts();
  ShowSelectedText();
}

long COptionsMenu::Update(float dt, qvrgame::CMouseCursor* cursor) {
  // While the notice is up it gets the whole frame, its closing included, and the options below
  // take no input.
  if (gBadWindowModeMenu && gBadWindowModeMenu->GetVisible()) {
    gBadWindowModeMenu->Update(dt, cursor);
    return 0;
  }
  // Disabled controls are drawn at half alpha. This comes before the animation check, so they look
  // right while the window is still opening.
  for (qvrgame::CGUIBaseObject* c : {static_cast<qvrgame::CGUIBaseObject*>(mFull),
                                      static_cast<qvrgame::CGUIBaseObject*>(mModeLabel), mLeft, mRight,
                                      static_cast<qvrgame::CGUIBaseObject*>(mWide)})
    if (c) c->SetAlpha(c->GetEnable() ? 1.0f : 0.5f);
  if (mShowState != 0) {
    UpdateShowAnimation(dt);
    return 0;
  }
  // The ticks are read before and after the form's update, so that a change made by the player can
  // be told from one forced by UpdateDisplayControls.
  const int fullBefore = mFull ? mFull->GetCheck() : 0;
  const int wideBefore = mWide ? mWide->GetCheck() : 0;
  const long result = CGUIForm::Update(dt, cursor);
  // The wide choice is taken before the full-screen one, because UpdateDisplayControls may clear
  // the wide box, and that forced value must not become the player's choice.
  if (mWide && mWide->GetEnable() && mWide->GetCheck() != wideBefore) mShownWide = mWide->GetCheck();
  if (mFull && mFull->GetEnable() && mFull->GetCheck() != fullBefore) {
    mShownFull = mFull->GetCheck();
    UpdateDisplayControls();
  }
  // Close has by now restored the profile's volumes and cursor. Going on would copy the sliders'
  // values over them and undo the cancel.
  if (mShowState != 0) return result;  // a button started the closing
  if (mCursor) gCurrentUser.mSystemCursor = mCursor->GetCheck();
  // The sliders are heard at once: sound, effects, music.
  const std::pair<qvrgame::CGUISlider*, int> sliders[] = {{mSound, 0}, {mEffects, 2}, {mMusic, 1}};
  for (const auto& [slider, group] : sliders) {
    // Only a slider that differs from its volume is passed on, so the sound system and the video
    // player are not set again every frame.
    if (!slider || slider->GetValue() == *VolumeOfGroup(group)) continue;
    *VolumeOfGroup(group) = slider->GetValue();
    SetGroupVolume(group, slider->GetValue());
  }
  if (gInputSystem && gInputSystem->IsVKey(VK_ESCAPE, 1)) OptionsBCCancel();
  return result;
}

// The notice is drawn last, so it lies over the options.
long COptionsMenu::Render() {
  const long result = CGUIForm::Render();
  if (gBadWindowModeMenu && gBadWindowModeMenu->GetVisible()) gBadWindowModeMenu->Render();
  return result;
}

// Leaves without keeping changes, for Cancel and Credits alike. The screen state is stored after
// Hide, which is early enough, because it is read only at the end of the closing. Last, the sound
// system and the video player get the restored volumes, since the sliders had already changed
// them.
void COptionsMenu::Close(int pendingState) {
  // The profile's volumes are heard again before the window writes the volumes to
  // "game.ini", so that a cancelled change is not kept there.
  gSoundVolume = gCurrentUser.mSoundVolume;
  gMusicVolume = gCurrentUser.mMusicVolume;
  gEffectVolume = gCurrentUser.mEffectVolume;
  gCurrentUser.mSystemCursor = mShownCursor;
  Hide(gReturnState == kStatePauseMenu);
  gPendingState = pendingState;
  SetGroupVolume(0, gSoundVolume);
  SetGroupVolume(2, gEffectVolume);
  SetGroupVolume(1, gMusicVolume);
}

// Hides the window, collects the display choices in gVideoSettingsPending and picks the next
// screen state. gVideoSettings stays as it is here, so the mode in use remains known. Volumes and
// cursor need no confirming and go into the profile at once.
void COptionsMenu::OptionsBCApply() {
  COptionsMenu* menu = gOptionsMenu;
  if (!menu) return;
  menu->Hide(gReturnState == kStatePauseMenu);
  gVideoSettingsPending = gVideoSettings;
  if (menu->mFull) gVideoSettingsPending.FullScreen = menu->mFull->GetCheck();
  if (menu->mSelected >= 0 && menu->mSelected < static_cast<int>(gDisplayModes.size())) {
    const SDisplayModeI& mode = gDisplayModes[static_cast<size_t>(menu->mSelected)];
    gVideoSettingsPending.Width = mode.Width;
    gVideoSettingsPending.Height = mode.Height;
    // Takes the last refresh rate listed for the mode, or 0 when it lists none.
    gVideoSettingsPending.RefreshRate = mode.RefreshRates.empty() ? 0 : mode.RefreshRates.back();
  }
  if (menu->mWide) gVideoSettingsPending.Wide = menu->mWide->GetCheck();
  const qvrcore::SDevInitParams& now = gVideoSettings;
  const qvrcore::SDevInitParams& asked = gVideoSettingsPending;
  // In a window the resolution is not compared: the window's size is the game's choice.
  const bool newMode = (asked.FullScreen != 0) != (now.FullScreen != 0) ||
                       (asked.FullScreen && (asked.Width != now.Width || asked.Height != now.Height));
  // A new mode takes precedence over a change of the wide box alone, and the pending settings
  // carry both. Going from 1024 x 768 to 1280 x 1024 in full screen asks for kStateApplyNewMode;
  // ticking wide alone asks for kStateApplyNewSize; with neither, the window returns where it came
  // from.
  if (newMode)
    gPendingState = kStateApplyNewMode;
  else if ((asked.Wide != 0) != (now.Wide != 0))
    gPendingState = kStateApplyNewSize;
  else
    gPendingState = gReturnState;
  if (menu->mCursor) gCurrentUser.mSystemCursor = menu->mCursor->GetCheck();
  gCurrentUser.mSoundVolume = gSoundVolume;
  gCurrentUser.mMusicVolume = gMusicVolume;
  gCurrentUser.mEffectVolume = gEffectVolume;
  SaveCurrentProfile();
}

void COptionsMenu::OptionsBCCancel() {
  if (gOptionsMenu) gOptionsMenu->Close(gReturnState);
}

// Opening the credits drops unapplied changes just as Cancel does; only the next screen differs.
void COptionsMenu::OptionsBCCredits() {
  if (gOptionsMenu) gOptionsMenu->Close(kStateCredits);
}

void COptionsMenu::OptionsBCLeft() {
  if (gOptionsMenu) gOptionsMenu->MoveSelection(-1);
}

void COptionsMenu::OptionsBCRight() {
  if (gOptionsMenu) gOptionsMenu->MoveSelection(1);
}

// Only shows the notice; COptionsMenu::Update and Render then run and draw it while it is visible.
void COptionsMenu::OptionsCheckFullClickDisable() {
  if (gBadWindowModeMenu) gBadWindowModeMenu->Show();
}

// ---------------------------------------------------------------------------------------
// Keep the new mode?

CSaveOptionsMenu::CSaveOptionsMenu(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent)
    : CGUIForm(core, parent) {
  AddMenuCommand(core, L"SaveOptionsBCYes", SaveOptionsBCYes);
  AddMenuCommand(core, L"SaveOptionsBCNo", SaveOptionsBCNo);
}

CSaveOptionsMenu::~CSaveOptionsMenu() {
  if (gSaveOptionsMenu == this) gSaveOptionsMenu = nullptr;
}

// Without a text manager both parts are empty and the question shows just the number.
void CSaveOptionsMenu::ReadTexts() {
  mText1 = gTextManager ? gTextManager->GetText(L"k_save_options_menu", L"t_text1") : L"";
  mText2 = gTextManager ? gTextManager->GetText(L"k_save_options_menu", L"t_text2") : L"";
}

// The whole question is put together in "Text" by ShowCountdown, so the second label is emptied.
long CSaveOptionsMenu::LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2) {
  const long result = CGUIForm::LoadProperty(element, flags, flags2);
  if (qvrgame::CGUIBaseObject* second = GetChild(L"Text2")) second->SetText(L"");
  mText = GetChild(L"Text");
  ReadTexts();
  mShowState = 0;
  return result;
}

void CSaveOptionsMenu::ReLoadTexts() {
  CGUIForm::ReLoadTexts();
  ReadTexts();
  // Only the question's text: an update here would count a question that is not shown
  // (its seconds at 0) as timed out and ask for the previous mode.
  ShowCountdown(mShowState == 0 && mCountdown < kSeconds);
}

// Puts the seconds between the two parts of the question. With 8 seconds left the two-line form is
// the first part, a line break, then " 8 " and the second part; the one-line form has a space for
// the break.
void CSaveOptionsMenu::ShowCountdown(bool twoLines) {
  if (!mText) return;
  wchar_t count[24];
  std::swprintf(count, 24, L"%i", static_cast<int>(RoundFloat(mCountdown)));
  mText->SetText((mText1 + (twoLines ? L"\n " : L" ") + count + L" " + mText2).c_str());
}

// The count starts again from kSeconds on each showing, so a question asked twice gets its full
// time.
void CSaveOptionsMenu::Show() {
  ShowMenu(*this, mShowState, mShowPhase, {4.0f, 0.0f, 0.0f}, true);
  mCountdown = kSeconds;
  ShowCountdown(false);
}

void CSaveOptionsMenu::Hide() { HideMenu(*this, mShowState, mShowPhase); }

void CSaveOptionsMenu::UpdateShowAnimation(float dt) {
  if (StepMenuAnimation(*this, mShowState, mShowPhase, dt, EMenuVariant::kB, EMenuVariant::kB, nullptr) ==
      EMenuStep::kClosed)
    RequestPendingState();
}

// Time is counted before input is read, so in the frame where it runs out the answer is No and a
// click is not handled. SaveOptionsBCNo starts the closing, and the state check above then keeps
// the timeout from firing again.
long CSaveOptionsMenu::Update(float dt, qvrgame::CMouseCursor* cursor) {
  if (mShowState != 0) {
    // The seconds start only once the question is fully there.
    UpdateShowAnimation(dt);
    return 0;
  }
  mCountdown -= dt;
  if (mCountdown <= 0.0f) {
    mCountdown = 0.0f;
    SaveOptionsBCNo();
    ShowCountdown(true);
    return 0;
  }
  ShowCountdown(true);
  const long result = CGUIForm::Update(dt, cursor);
  // The state is tested again because a button may have answered during the form's update; Escape
  // in the same frame would otherwise replace that answer with No.
  if (mShowState == 0 && gInputSystem && gInputSystem->IsVKey(VK_ESCAPE, 1)) SaveOptionsBCNo();
  return result;
}

// Makes the pending settings current and stores them in the profile and the configuration. The
// resolution is stored only for full screen, so a windowed choice leaves the profile's last
// full-screen size in place.
void CSaveOptionsMenu::SaveOptionsBCYes() {
  if (!gSaveOptionsMenu) return;
  gSaveOptionsMenu->Hide();
  gVideoSettings = gVideoSettingsPending;
  if (gVideoSettings.FullScreen) {
    gCurrentUser.mScreenWidth = gVideoSettings.Width;
    gCurrentUser.mScreenHeight = gVideoSettings.Height;
  }
  gCurrentUser.mFullScreen = gVideoSettings.FullScreen;
  gCurrentUser.mWide = gVideoSettings.Wide;
  SaveCurrentProfile();
  SetConfig();
  gPendingState = gReturnState;
}

// gVideoSettings is left untouched, so it still holds the settings from before the change when the
// previous mode is asked for.
void CSaveOptionsMenu::SaveOptionsBCNo() {
  if (!gSaveOptionsMenu) return;
  gSaveOptionsMenu->Hide();
  gPendingState = kStateRestorePreviousMode;
}

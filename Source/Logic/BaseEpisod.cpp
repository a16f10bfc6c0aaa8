// The episode's small operations: lookups, fades, requests from the panel and the
// scripts, pause and the sound managers. The mode machine is in BaseEpisodModes.cpp.
#include "Logic/BaseEpisod.h"

#include "AppSetting.h"
#include "qvrgame/ManagerAmbientSound.h"
#include "qvrgame/ManagerSound.h"
#include "qvrgame/StaticObject3D.h"
#include "Levels/BaseLevel.h"
#include "Levels/SceneServices.h"
#include "Logic/EpisodBackCalls.h"
#include "Logic/LogicFade.h"
#include "Logic/LogicInterface.h"
#include "Logic/Logic.h"
#include "MiniGame/MiniGameList.h"
#include "Text/WideText.h"
#include "Profiles/UserInfo.h"
#include "Roliki/BaseRolik.h"

// Carries out the episode's short operations around the scene in mBack, leaving most mode changes
// to ApplyMode. A request writes mRequestedMode, and mSavedMode too when there is a mode to go on
// with; the switch then waits for the ApplyMode call that ends Render, except in StartRolik and
// CloseMap, which apply it at once. Fades share mFadeDir, mFadeAlpha and mFadeSpeed: a start
// method sets them, UpdateFade advances them and RenderFade draws the quad. Scenes, quad and
// cut-scenes are borrowed pointers, while the three sound managers are owned.
CBaseEpisod::CBaseEpisod() = default;

// Inside a destructor the virtual call resolves to this class's Release, so an override in a
// derived class does not run here.
CBaseEpisod::~CBaseEpisod() { Release(); }

// A scene without a name counts as the empty name, so an empty lookup can match it.
CBaseLevel* CBaseEpisod::FindBack(const std::wstring& name) {
  for (CBaseLevel* back : mBacks) {
    if (!back) continue;
    const wchar_t* backName = back->GetName();
    if (text::EqualsNoCase(backName ? backName : L"", name)) return back;
  }
  return nullptr;
}

// Direction -1 takes the quad from opaque (1) down to clear (0), uncovering the scene.
void CBaseEpisod::StartFadeIn(float speed) {
  mFadeDir = -1;
  mFadeAlpha = 1.0f;
  mFadeSpeed = speed;
  if (mFadeQuad) mFadeQuad->SetAlpha(mFadeAlpha);
}

void CBaseEpisod::StartFadeOut(float speed) {
  mFadeDir = 1;
  mFadeAlpha = 0.0f;
  mFadeSpeed = speed;
  if (mFadeQuad) mFadeQuad->SetAlpha(mFadeAlpha);
}

bool CBaseEpisod::UpdateFade(float dt) {
  if (mFadeDir == 0) return false;
  // The step is scaled by speed: at 2.0, a frame of 0.1 s passes 0.2 to StepFade.
  const bool running = StepFade(mFadeAlpha, mFadeDir, dt * mFadeSpeed);
  if (mFadeQuad) mFadeQuad->SetAlpha(mFadeAlpha);
  return running;
}

void CBaseEpisod::RenderFade() {
  if (mFadeDir != 0 && mFadeQuad) mFadeQuad->Render();
}

// Null entries are skipped, so an episode with no scenes counts as finished.
bool CBaseEpisod::AreBacksFinished() {
  for (CBaseLevel* back : mBacks) {
    if (!back) continue;
    const wchar_t* name = back->GetName();
    if (!gCurrentUser.mGameProgress.IsBackDone(name ? name : L"")) return false;
  }
  return true;
}

// An mEnd of 1 or more answers false before any scene is looked at.
bool CBaseEpisod::IsEpisodFinished() { return gCurrentUser.mGameProgress.mEnd < 1 && AreBacksFinished(); }

int CBaseEpisod::StartMiniGame(const std::wstring& name) {
  // An unknown name still overwrites mMiniGame with null, but leaves both modes as they were.
  mMiniGame = FindMiniGameIn(gMiniGames, name);
  if (!mMiniGame) return 0;
  // The scene fades out first; the mini-game mode waits in mSavedMode until then.
  mRequestedMode = kEpisodFadeOut;
  mSavedMode = kEpisodMiniGame;
  return 1;
}

// A cut-scene over the scene (kEpisodRolikOver), the pause menu and mini-games count as not shown.
bool CBaseEpisod::IsBackShown() {
  switch (mMode) {
    case kEpisodPlay:
    case kEpisodFadeIn:
    case kEpisodFadeOut:
    case kEpisodDnevnikOpen:
    case kEpisodDnevnik:
    case kEpisodDnevnikClose:
    case kEpisodGuide:
    case kEpisodMapOpen:
    case kEpisodMap:
    case kEpisodMapClose:
      return true;
    default:
      return false;
  }
}

int CBaseEpisod::GetBackEventCode() { return mBack ? mBack->GetSceneEventCode() : 0; }

bool CBaseEpisod::OnHintClick() {
  if (mMode != kEpisodPlay || !mBack || !mBack->IsIdle()) return false;
  return RunAction(L"a_gp_click_hint", 0, nullptr, -1) != 0;
}

int CBaseEpisod::ShowHint() {
  if (mMode != kEpisodPlay || !mBack) return 0;
  return episod_back::ShowHint(mBack, 0);
}

void CBaseEpisod::StartRolik(const std::wstring& name, int overBack, int keepMusic) {
  const auto it = gRoliki.find(name);
  if (it == gRoliki.end() || !it->second) return;
  mRolik = it->second;
  mRolik->SetKeepMusic(keepMusic);
  mRequestedMode = overBack ? kEpisodRolikOver : kEpisodRolik;
  ApplyMode();
}

bool CBaseEpisod::RequestEscMenu() {
  // Keeps the present mode so that RestoreMode can request it again afterwards.
  mSavedMode = mMode;
  mRequestedMode = kEpisodEscMenu;
  return true;
}

bool CBaseEpisod::RequestGuide() {
  mSavedMode = mMode;
  mRequestedMode = kEpisodGuide;
  return true;
}

bool CBaseEpisod::RestoreMode() {
  mRequestedMode = mSavedMode;
  return true;
}

bool CBaseEpisod::IsCurrentBackInteractive() { return mMode == kEpisodPlay && mBack && mBack->IsInteractive(); }

// mSoundManager is not updated here, which matches Pause: that halts it but leaves the ambient and
// music managers alone.
void CBaseEpisod::UpdatePaused(float dt) {
  if (mMode != kEpisodPlay) return;
  UpdateMusikTracks(dt);
  UpdateAmbient(dt);
  if (mBack) mBack->UpdateAmbience(dt);
}

bool CBaseEpisod::SpareRegionQuery(int a, int b) {
  // Relies on the enum order: play, fade-in and fade-out are the adjacent values 1 to 3.
  if (mMode < kEpisodPlay || mMode > kEpisodFadeOut || !mBack) return false;
  return episod_back::SpareRegionQuery(mBack, a, b);
}

void CBaseEpisod::OnPanelItemCleared(const std::wstring& name) {
  if (!(mMode == kEpisodFadeIn || mMode == kEpisodFadeOut || IsBackShown())) return;
  if (mBack) episod_back::OnPanelItemCleared(mBack, name);
  // The item name completes the action name: "key" runs "gpanel_clear_p_key".
  RunAction(L"gpanel_clear_p_" + name, 0, nullptr, -1);
}

void CBaseEpisod::Pause() {
  if (mBack) {
    mBack->PauseSounds();
    mBack->PauseObjects();
  }
  if (mSoundManager) mSoundManager->Pause();
}

void CBaseEpisod::UnPause() {
  if (mBack) {
    mBack->UnPauseSounds();
    mBack->UnPauseObjects();
  }
  if (mSoundManager) mSoundManager->UnPause();
}

// Takes ownership and destroys the managers held before; null is accepted, as the update and pause
// methods here check for it.
void CBaseEpisod::SetManagers(std::unique_ptr<qvrgame::CGManagerSound> sounds,
                              std::unique_ptr<qvrgame::CGManagerAmbientSound> ambient,
                              std::unique_ptr<qvrgame::CGManagerAmbientSound> music) {
  mSoundManager = std::move(sounds);
  mAmbientManager = std::move(ambient);
  mMusicManager = std::move(music);
}

void CBaseEpisod::UpdateAmbient(float dt) {
  if (mAmbientManager) mAmbientManager->Update(dt);
}

void CBaseEpisod::UpdateMusikTracks(float dt) {
  if (mMusicManager) mMusicManager->Update(dt);
}

void CBaseEpisod::UpdateSounds() {
  if (mSoundManager) mSoundManager->Update();
}

bool CBaseEpisod::IsTrianglePickableAnywhere(const std::wstring& name) {
  // Without a current scene the answer is true, so nothing is ruled out.
  return mBack ? episod_back::IsTrianglePickableAnywhere(mBack, name) : true;
}

void CBaseEpisod::OpenDnevnik() {
  Pause();
  mRequestedMode = kEpisodDnevnikOpen;
}

void CBaseEpisod::OpenMap() {
  Pause();
  mRequestedMode = kEpisodMapOpen;
}

void CBaseEpisod::CloseMap() {
  if (gLogicMap) gLogicMap->Close();
  // The map is closed before ApplyMode runs, and the switch does not wait for the next Render as
  // OpenMap's does.
  mRequestedMode = kEpisodMapClose;
  ApplyMode();
}

bool CBaseEpisod::IsPanelWaitActive() { return mBack && mBack->IsPanelWaitActive(); }

void CBaseEpisod::RenewManagers() {
  mSoundManager = std::make_unique<qvrgame::CGManagerSound>(gGameCore);
  mAmbientManager = std::make_unique<qvrgame::CGManagerAmbientSound>(gGameCore);
  mMusicManager = std::make_unique<qvrgame::CGManagerAmbientSound>(gGameCore);
}

void CBaseEpisod::PanelDropCursor() {
  if (gScenePanel) gScenePanel->DropCursorPredmet(0);
}

// The episode's lifecycle and mode machine: initialise or restore, start, the per-frame
// update and drawing by mode, the mode switch, leaving play and release.
#include <string>

#include "AppSetting.h"
#include "qvrcore/InputSystem.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GameSoundSystem.h"
#include "qvrgame/ManagerAmbientSound.h"
#include "qvrgame/ManagerSound.h"
#include "Levels/BaseLevel.h"
#include "Levels/SceneServices.h"
#include "Logic/BaseEpisod.h"
#include "Logic/EpisodLog.h"
#include "Logic/EpisodBackCalls.h"
#include "Logic/Logic.h"
#include "Logic/LogicInterface.h"
#include "MiniGame/BaseMiniGame.h"
#include "Text/WideText.h"
#include "Profiles/UserInfo.h"
#include "Profiles/UserList.h"
#include "Roliki/BaseRolik.h"

namespace {

// Gives an empty string both for a null object and for an object without a name, so callers can
// compare, log and join names without a check of their own.
std::wstring NameOf(qvrgame::CBaseObject* object) {
  const wchar_t* name = object ? object->GetName() : nullptr;
  return name ? name : L"";
}

void ZTestOff() {
  if (gRenderSystem) gRenderSystem->SetZEnable(0);
}

// Does nothing, silently, when there is no user list or the current profile has no name.
void SaveProfile() {
  if (gUserList && !gCurrentUser.mName.empty()) gUserList->SaveUser(gCurrentUser);
}

// The order of the passes is the layering: the overlay goes over the panel, and the cursor pass
// comes last so that it ends up on top.
void RenderPanelPasses() {
  if (!gScenePanel) return;
  gScenePanel->Render();
  gScenePanel->RenderOverlay();
  gScenePanel->RenderCursorPredmet();
}

}  // namespace

// Builds mBacks by walking the scene names in the profile's progress and matching each against
// gLevels without regard to case. Null levels are skipped, and a name that matches no level is
// passed over without an error, so true does not mean that every name was found. Init attaches
// afresh and Restore reattaches; both clear mBacks first, because this method only appends.
bool CBaseEpisod::AttachBacks(bool reattach) {
  for (const auto& [backName, tasks] : gCurrentUser.mGameProgress.mBackTasks) {
    for (CBaseLevel* level : gLevels) {
      if (!level || !text::EqualsNoCase(NameOf(level), backName)) continue;
      // The level joins the list before it is attached, so it can already be found there while its
      // attach call runs.
      mBacks.push_back(level);
      const int attached = reattach ? level->ReattachToEpisode(this, nullptr) : level->AttachToEpisode(this, nullptr);
      if (!attached) {
        // One refused level rejects the whole episode; the list is emptied so that no half-built
        // set of scenes stays behind.
        mBacks.clear();
        return false;
      }
    }
  }
  return true;
}

// Clearing all three modes drops any request or fade hand-over still waiting, so the next Update
// lands in kEpisodNone. There mStartFailed makes it return kEpisodFailed instead of
// kEpisodFinished.
void CBaseEpisod::FailEntry(const wchar_t* format, const std::wstring& name) {
  EPISOD_ERROR(format, name.c_str());
  mStartFailed = 1;
  mMode = mRequestedMode = mSavedMode = kEpisodNone;
}

// Prepares an episode from its beginning: resets the mode machine, attaches the scenes and lets
// the a_init action set things up. It returns 0 when the episode cannot be used. No scene is
// entered here; a mode requested by then takes effect in Start, through ApplyMode.
int CBaseEpisod::Init() {
  mName = gCurrentUser.mGameProgress.mEpisodeName;
  // The music must stop before the playlist is cleared, because StopMusic finds the track's name
  // through its index in that list. Passing 0 keeps the index in the profile for
  // ResumeProfileMusic.
  StopMusic(1.0f, 0);
  ClearPlaylist();
  // Elapsed equals duration, which means a finished fade resting at full level.
  mMusicFrom = mMusicTarget = mMusicTime = mMusicElapsed = 1.0f;
  mBacks.clear();
  mActionStack.clear();
  mMode = mRequestedMode = mSavedMode = kEpisodNone;
  mBack = mNextBack = nullptr;
  mBackHog = 0;
  mStartFailed = 0;
  RenewManagers();
  if (gScenePanel) gScenePanel->ClearPredmetLists();
  if (!AttachBacks(false)) return 0;
  // With mEnd below 1, an episode whose scenes already count as finished is turned down.
  if (gCurrentUser.mGameProgress.mEnd < 1 && AreBacksFinished()) return 0;
  mFadeQuad = gScenePanel ? gScenePanel->GetAlphaEkran() : nullptr;
  RunAction(L"a_init", 0, nullptr, -1);
  return 1;
}

// Counterpart of Init for a saved game: the scenes are reattached, a_init is not run, and the
// scene named in the profile becomes the next one to enter. An empty scene name requests nothing.
// The request is carried out by ApplyMode in Start.
int CBaseEpisod::Restore() {
  if (gScenePanel) gScenePanel->SetScene(this);
  mName = gCurrentUser.mGameProgress.mEpisodeName;
  mActionStack.clear();
  RenewManagers();
  mBacks.clear();
  mMode = mRequestedMode = mSavedMode = kEpisodNone;
  mBack = mNextBack = nullptr;
  mBackHog = 0;
  mStartFailed = 0;
  if (!AttachBacks(true)) return 0;
  if (gCurrentUser.mGameProgress.mEnd < 1 && AreBacksFinished()) return 0;
  mFadeQuad = gScenePanel ? gScenePanel->GetAlphaEkran() : nullptr;
  const std::wstring& backName = gCurrentUser.mGameProgress.mBackName;
  if (!backName.empty()) {
    mNextBack = FindBack(backName);
    mBackHog = gCurrentUser.mGameProgress.mBackHog;
    if (mNextBack) {
      // mSavedMode is what a fade-out hands over to when it ends, so a scene still on show is
      // faded out first and the saved one fades in after it.
      mSavedMode = kEpisodFadeIn;
      mRequestedMode = IsBackShown() ? kEpisodFadeOut : kEpisodFadeIn;
      PanelDropCursor();
      mNextBack->RunOwnAction(L"a_global_ambient", 0, nullptr, -1);
    } else {
      // The saved scene is not among the episode's: the game cannot go on here, and the
      // saved state must stay as it is.
      FailEntry(L"No find level %s for the saved game.", backName);
    }
  }
  return 1;
}

// Runs after Init or Restore has attached the scenes. The managers are started before
// a_episod_start runs, so sounds that the action asks for reach managers that are already running.
int CBaseEpisod::Start() {
  ClearGlobalAmbients();
  if (gScenePanel) gScenePanel->SetScene(this);
  // Makes the first update in play reset the scene's region cursor mode.
  mChanged = 1;
  if (mAmbientManager) mAmbientManager->Start();
  if (mMusicManager) mMusicManager->Start();
  if (mSoundManager) mSoundManager->Start();
  mPendingAction.clear();
  RunAction(L"a_episod_start", 0, nullptr, -1);
  // Comes after the start action so that tracks the action adds to the playlist are there when the
  // profile's track index is checked against it.
  ResumeProfileMusic();
  // A failed entry is reported by the next update, so that the logic leaves play without
  // counting the episode as finished.
  if (mStartFailed) return 1;
  return ApplyMode();
}

// Carries out the switch from mMode to mRequestedMode, with the work needed to enter the new mode.
// It returns 0 when nothing changes or a cut-scene over the scene is dropped, and 1 otherwise, a
// failed entry included. Render calls it after drawing; Start and some branches of Update call it
// directly when the switch cannot wait.
int CBaseEpisod::ApplyMode() {
  if (mMode == mRequestedMode) return 0;
  // A mini-game that ended by itself was already unloaded and cleared in Update; this covers
  // leaving one that is still set. Returning to kEpisodMiniGame loads it again.
  if (mMode == kEpisodMiniGame && mMiniGame) mMiniGame->UnLoad(3);
  switch (mRequestedMode) {
    case kEpisodFadeIn: {
      mBack = mNextBack;
      if (!mBack) {
        FailEntry(L"No level to enter in episod %s", mName);
        return 1;
      }
      // The mode is set before loading, so whatever reads mMode while the scene starts already
      // sees the fade-in.
      mMode = kEpisodFadeIn;
      mBack->Load(1);
      if (!mBack->StartBack(mBackHog ? 9 : 1)) {
        const std::wstring name = NameOf(mBack);
        // A scene that was loaded but did not start is unloaded again before the failure is
        // recorded.
        mBack->UnLoad(3);
        FailEntry(L"Start level %s", name);
        return 1;
      }
      if (gLogicMap) gLogicMap->SetCurrentLocation(episod_back::GetFileName(mBack));
      // Starting the scene can itself request a cut-scene; then the item menu and the saved
      // cut-scene are left alone.
      if (mRequestedMode != kEpisodRolik) {
        if (mBackHog == 0 && !gCurrentUser.mAfterHogPredmet.empty()) {
          // Works on a copy, since the profile's own string is cleared below while the name is
          // still needed for the menu and the counter.
          const std::wstring item = gCurrentUser.mAfterHogPredmet;
          mBack->ShowPredmetMenu(item);
          gCurrentUser.SetCounter(item, 0);
          gCurrentUser.mAfterHogPredmet.clear();
          gCurrentUser.mHogHintTimer = 0.0f;
        }
        // A cut-scene name still in the profile means that it had not ended when the game was
        // saved, so it is started again.
        if (!gCurrentUser.mCurrentRolik.empty()) StartRolik(gCurrentUser.mCurrentRolik, 0, 0);
      }
      StartFadeIn(2.0f);
      mMode = mRequestedMode;
      return 1;
    }
    case kEpisodFadeOut:
      StartFadeOut(2.0f);
      if (mBack) {
        mBack->FadeOutAmbientSounds();
        mBack->FadeOutMusic();
      }
      mMode = kEpisodFadeOut;
      return 1;
    case kEpisodRolik: {
      if (!mRolik) {
        mMode = kEpisodRolik;
        return 1;
      }
      if (mBack) mBack->UnLoad(2);
      const int loaded = mRolik->IsLoaded() ? mRolik->Load(3) : mRolik->LoadOwnXML(3);
      if (loaded < 0) {
        // Nothing to play: the next update finds it finished and goes on.
        EPISOD_ERROR(L"Load rolik %s", NameOf(mRolik).c_str());
        mMode = kEpisodRolik;
        return 1;
      }
      // A cut-scene with GetHideOnLevel set is also held in gRolikOverLevel. When it ends, Update
      // then returns to the scene beneath without a new fade-in and does not unload the cut-scene.
      gRolikOverLevel = mRolik->GetHideOnLevel() ? mRolik : nullptr;
      StartFadeIn(2.0f);
      // A cut-scene that keeps the music spares the scene's music, the music manager and the
      // playlist track; ambient sounds and one-shots stop in either case.
      const bool keepMusic = mRolik->GetKeepMusic() != 0;
      if (mBack) {
        mBack->StopAllAmbientSounds();
        if (!keepMusic) mBack->StopAllMusic();
      }
      if (mAmbientManager) mAmbientManager->StopAll(1);
      if (!keepMusic && mMusicManager) mMusicManager->StopAll(1);
      if (mSoundManager) mSoundManager->Stop(0.5f);
      if (!keepMusic) StopMusic(3.0f, 0);
      // The name is saved before playback starts, so a game left in the middle of the cut-scene
      // plays it again on the next entry into the scene.
      gCurrentUser.mCurrentRolik = NameOf(mRolik);
      SaveProfile();
      if (mRolik->Start() < 0) EPISOD_ERROR(L"Start rolik %s", NameOf(mRolik).c_str());
      mMode = kEpisodRolik;
      return 1;
    }
    case kEpisodMiniGame:
      if (mMiniGame) {
        mMiniGame->Load(3);
        if (mMiniGame->SpareHook() < 0) EPISOD_ERROR(L"Start minigame %s", NameOf(mMiniGame).c_str());
        if (mMiniGame->StopsAmbientSounds() && mAmbientManager) mAmbientManager->StopAll(1);
      }
      if (mSoundManager) mSoundManager->Stop(0.5f);
      mMode = kEpisodMiniGame;
      return 1;
    case kEpisodDnevnikOpen:
      if (gLogicDnevnik) gLogicDnevnik->Open(this);
      mMode = kEpisodDnevnikOpen;
      return 1;
    case kEpisodMapOpen:
      if (gLogicMap) gLogicMap->Open(this);
      mMode = kEpisodMapOpen;
      return 1;
    case kEpisodRolikOver: {
      // The cut-scene plays over the scene: loaded and started here, held in
      // gRolikOverLevel while it plays; a cut-scene that cannot be read is skipped.
      if (!mRolik) {
        // The request is withdrawn; otherwise mMode and mRequestedMode would stay different and
        // every Render would try the switch again.
        mRequestedMode = mMode;
        return 0;
      }
      // Back from the pause menu or the guide: the cut-scene goes on where it was.
      if ((mMode == kEpisodEscMenu || mMode == kEpisodGuide) && gRolikOverLevel == mRolik) {
        mMode = kEpisodRolikOver;
        return 1;
      }
      const int loaded = mRolik->IsLoaded() ? mRolik->Load(3) : mRolik->LoadOwnXML(3);
      if (loaded < 0) {
        EPISOD_ERROR(L"Load rolik %s", NameOf(mRolik).c_str());
        // An unreadable cut-scene is forgotten and the current mode stays, so the scene goes on as
        // if none had been requested.
        mRolik = nullptr;
        mRequestedMode = mMode;
        return 0;
      }
      if (mRolik->Start() < 0) EPISOD_ERROR(L"Start rolik %s", NameOf(mRolik).c_str());
      gRolikOverLevel = mRolik;
      gCurrentUser.mCurrentRolik = NameOf(mRolik);
      SaveProfile();
      mMode = kEpisodRolikOver;
      return 1;
    }
    default:
      // Modes without entry work of their own, such as play, the pause menu, the guide and an open
      // or closing book, simply take over.
      mMode = mRequestedMode;
      return 1;
  }
}

// Chooses where to go once a cut-scene or mini-game has ended, from the scene name in the profile.
// A known scene is faded in, or, when it stayed under the cut-scene, play resumes at once. An
// empty name ends the episode, and an unknown one is a failed entry.
void CBaseEpisod::ContinueInSavedBack(bool keepSceneUnderRolik) {
  const std::wstring& backName = gCurrentUser.mGameProgress.mBackName;
  mNextBack = FindBack(backName);
  mSavedMode = kEpisodNone;
  if (mNextBack) {
    if (keepSceneUnderRolik)
      mMode = mRequestedMode = kEpisodPlay;
    else
      mRequestedMode = kEpisodFadeIn;
  } else if (backName.empty()) {
    mRequestedMode = kEpisodNone;  // nothing more to enter: the episode is over
  } else {
    FailEntry(L"No find level %s to go on in.", backName);
  }
}

// Advances one frame according to mMode and tells the caller whether the episode runs, has
// finished, has failed or wants the pause menu or guide. Most branches only set mRequestedMode,
// and the switch follows at the end of Render. Timed commands, global ambients and the playlist
// run first in every mode, so they also advance behind menus and books.
int CBaseEpisod::Update(float dt, qvrgame::CMouseCursor* cursor) {
  UpdateTimedCommands(dt);
  UpdateGlobalAmbientSounds(dt);
  UpdatePlaylist(dt);
  switch (mMode) {
    case kEpisodNone:
      return mStartFailed ? kEpisodFailed : kEpisodFinished;
    case kEpisodPlay: {
      UpdateAmbient(dt);
      UpdateMusikTracks(dt);
      UpdateSounds();
      if (!mBack) return kEpisodRunning;
      if (!mPendingAction.empty()) {
        // The action is copied and cleared before it runs, because it may queue another one;
        // clearing afterwards would wipe out the new one.
        const std::wstring action = mPendingAction;
        mPendingAction.clear();
        RunAction(action, 0, nullptr, -1);
      }
      const long result = mBack->Update(dt, cursor);
      if (mChanged) {
        episod_back::ResetRegionCursorMode(mBack);
        mChanged = 0;
      }
      // Esc pauses the game, unless the scene asked for another mode this frame (a mini-game
      // the scene hosts has taken the key before this).
      if (gInputSystem && gInputSystem->IsVKey(VK_ESCAPE, 1) && mRequestedMode == kEpisodPlay) RequestEscMenu();
      // The episode ends only when the scene's update returned 0 and the finish test holds; any
      // other result keeps it running.
      if (result != 0 || !IsEpisodFinished()) return kEpisodRunning;
      if (mAmbientManager) mAmbientManager->StopAll(1);
      if (mMusicManager) mMusicManager->StopAll(1);
      if (mSoundManager) mSoundManager->Stop(0.5f);
      RunAction(L"end_episod", 0, nullptr, -1);
      mRequestedMode = kEpisodFadeOut;
      // The fade-out hands over to kEpisodNone, and the update after that returns kEpisodFinished.
      mSavedMode = kEpisodNone;
      PanelDropCursor();
      ApplyMode();
      return kEpisodRunning;
    }
    case kEpisodFadeIn:
      if (!mPendingAction.empty()) {
        const std::wstring action = mPendingAction;
        mPendingAction.clear();
        RunAction(action, 0, nullptr, -1);
      }
      if (mBack) episod_back::UpdateWhileFadingIn(mBack, dt);
      if (gRolikOverLevel) gRolikOverLevel->Update(dt, nullptr);
      // UpdateFade returns nonzero while the fade is running; when it is over, play is requested
      // and starts with the next frame.
      if (!UpdateFade(dt)) mRequestedMode = kEpisodPlay;
      UpdateMusikTracks(dt);
      UpdateAmbient(dt);
      UpdateSounds();
      return kEpisodRunning;
    case kEpisodFadeOut:
      if (mBack) episod_back::UpdateWhileFadingOut(mBack, dt, cursor);
      UpdateAmbient(dt);
      UpdateMusikTracks(dt);
      UpdateSounds();
      if (UpdateFade(dt)) return kEpisodRunning;
      if (mSavedMode == kEpisodFadeIn && !mNextBack) {
        // A switch towards a scene the episode does not have: leave it unsaved.
        if (mBack) mBack->StopSounds();
        FailEntry(L"No level to enter in episod %s", mName);
        return kEpisodRunning;
      }
      // The save happens while the scene is still loaded, and the logic stores its state before
      // the profile is written.
      if (gUserList && !gCurrentUser.mName.empty()) {
        if (gLogic) gLogic->SaveState(0);
        gUserList->SaveUser(gCurrentUser);
      }
      if (mBack) {
        mBack->StopSounds();
        mBack->FinishPendingWork(mName);
        mBack->UnLoad(3);
      }
      mRequestedMode = mSavedMode;
      mSavedMode = kEpisodNone;
      // Switches at once: waiting for Render would draw the scene that was just unloaded.
      ApplyMode();
      return kEpisodRunning;
    case kEpisodRolik: {
      UpdateFade(dt);
      if (!mRolik) return kEpisodRunning;
      mRolik->Update(dt, cursor);
      if (!mRolik->IsFinished()) return kEpisodRunning;
      // Kept in a local because mRolik is cleared below while the name is still needed for the
      // follow-up action.
      CBaseRolik* ended = mRolik;
      ContinueInSavedBack(gRolikOverLevel && mBack);
      if (!gRolikOverLevel) ended->UnLoad(3);
      // Only queued here; it runs in the next update that is in fade-in or play. A cut-scene named
      // X leads to the action a_end_rolik_X.
      mPendingAction = L"a_end_rolik_" + NameOf(ended);
      gCurrentUser.mCurrentRolik.clear();
      mRolik = nullptr;
      if (mBack) {
        mBack->ResumeAmbientSounds();
        mBack->ResumeMusic();
        if (episod_back::GetFileName(mBack) == L"Data\\Level\\Back_17.xml") gCurrentUser.mRolikEndedInBack17 = 1;
      }
      if (mAmbientManager) mAmbientManager->Continue();
      if (mMusicManager) mMusicManager->Continue();
      return kEpisodRunning;
    }
    case kEpisodMiniGame: {
      if (!mMiniGame) return kEpisodRunning;
      if (!mMiniGame->StopsAmbientSounds()) UpdateAmbient(dt);
      UpdateMusikTracks(dt);
      mMiniGame->Update(dt, cursor);
      if (!mMiniGame->IsFinished()) return kEpisodRunning;
      ZTestOff();
      CBaseMiniGame* ended = mMiniGame;
      ContinueInSavedBack(false);
      // Passed on to the fade-in, where a nonzero value starts the scene with 9 instead of 1.
      mBackHog = gCurrentUser.mGameProgress.mBackHog;
      // Runs only for a completed mini-game, not for one that was merely left, and before the
      // mini-game is unloaded.
      if (ended->IsCompleted()) RunAction(L"del_mini_" + NameOf(ended), 0, nullptr, -1);
      if (ended->StopsAmbientSounds() && mAmbientManager) mAmbientManager->Continue();
      ended->UnLoad(3);
      mMiniGame = nullptr;
      return kEpisodRunning;
    }
    case kEpisodEscMenu:
      // The menu mode lasts a single update: the caller is told to show the menu, and the saved
      // mode is already requested for the way back.
      mRequestedMode = mSavedMode;
      return kEpisodWantsEsc;
    case kEpisodGuide:
      mRequestedMode = mSavedMode;
      return kEpisodWantsGuide;
    case kEpisodRolikOver:
      if (mBack) episod_back::UpdateWhileFadingIn(mBack, dt);
      UpdateAmbient(dt);
      UpdateMusikTracks(dt);
      UpdateSounds();
      if (!mRolik) {
        mMode = mRequestedMode = kEpisodPlay;
        return kEpisodRunning;
      }
      mRolik->Update(dt, cursor);
      if (mRolik->IsFinished()) {
        // The level fades the finished cut-scene out and unloads it (gRolikOverLevel).
        mPendingAction = L"a_end_rolik_" + NameOf(mRolik);
        gCurrentUser.mCurrentRolik.clear();
        mRolik = nullptr;
        mMode = mRequestedMode = kEpisodPlay;
      }
      return kEpisodRunning;
    case kEpisodDnevnikOpen:
    case kEpisodDnevnik:
    case kEpisodDnevnikClose:
    case kEpisodMapOpen:
    case kEpisodMap:
    case kEpisodMapClose: {
      UpdateAmbient(dt);
      UpdateMusikTracks(dt);
      if (mBack) mBack->UpdateAmbientSounds(dt);
      // Relies on the order of the mode values: the three Dnevnik modes come before the three Map
      // modes, and each group runs open, shown, close without gaps. Inserting a value between them
      // breaks this test and the step arithmetic below.
      const bool diary = mMode <= kEpisodDnevnikClose;
      ILogicBook* book = diary ? static_cast<ILogicBook*>(gLogicDnevnik) : gLogicMap;
      if (book) {
        const int opening = diary ? kEpisodDnevnikOpen : kEpisodMapOpen;
        // 0 is the opening animation, 1 the open book and 2 the closing animation. For example,
        // kEpisodMapOpen + 2 is kEpisodMapClose.
        const int step = mMode - opening;
        if (step == 0) {
          if (book->UpdateShowAnimation(dt) != 0) mRequestedMode = opening + 1;
        } else if (step == 1) {
          if (book->Update(dt, cursor) != 0) {
            mRequestedMode = opening + 2;
            ApplyMode();
          }
        } else {
          const int shown = book->UpdateShowAnimation(dt);
          if (shown == 1 || shown == 2) {
            // Play is requested first, so that the pending map action, the switch to the other
            // book or UnPause can replace the request.
            mRequestedMode = kEpisodPlay;
            if (!diary) gLogicMap->RunPendingAction();
            if (book->IsSwitchRequested()) {
              if (diary) {
                OpenMap();
              } else {
                if (gSoundSystem) gSoundSystem->Play(L"Otkrytie_dnevnika", 0.0f, 1);
                OpenDnevnik();
              }
            } else {
              UnPause();
            }
          }
        }
      }
      if (gScenePanel) gScenePanel->Update(dt, cursor);
      return kEpisodRunning;
    }
    default:
      return kEpisodRunning;
  }
}

// Draws the frame for the mode Update left in mMode, and only then applies a requested switch.
// When a fade-in ends, for instance, its last frame is still drawn as a fade-in and play begins
// with the next update.
int CBaseEpisod::Render() {
  auto renderBack = [this] {
    if (mBack) mBack->Render();
  };
  auto renderBook = [this](ILogicBook* book, bool withBack) {
    if (withBack && mBack) episod_back::RenderWithoutPanel(mBack);
    if (book) book->Render();
    RenderPanelPasses();
  };
  auto renderBySaved = [&](int saved) {
    // Outside mode 10 the scene itself draws the cut-scene it holds over the level.
    if (saved == kEpisodPlay || saved == kEpisodRolikOver) renderBack();
    if (saved == kEpisodDnevnik) renderBook(gLogicDnevnik, false);
    if (saved == kEpisodMap) renderBook(gLogicMap, false);
  };
  switch (mMode) {
    case kEpisodPlay:
      renderBack();
      break;
    case kEpisodFadeIn:
      if (mBack) episod_back::RenderBackAndPanel(mBack);
      // A cut-scene held over the scene takes the place of the fade, so the two are not drawn
      // together.
      if (gRolikOverLevel)
        gRolikOverLevel->Render();
      else if (mBack && episod_back::GetFadeOnSwitch(mBack))
        RenderFade();
      break;
    case kEpisodFadeOut:
      renderBack();
      RenderFade();
      break;
    case kEpisodRolik:
      if (mRolik)
        mRolik->Render();
      else if (gRolikOverLevel)
        gRolikOverLevel->Render();
      RenderFade();
      break;
    case kEpisodMiniGame:
      if (mMiniGame) mMiniGame->Render();
      break;
    case kEpisodEscMenu:
    case kEpisodGuide:
      // The pause menu and the guide have no picture here; what lies behind them is drawn from the
      // mode they will return to.
      renderBySaved(mSavedMode);
      break;
    case kEpisodDnevnikOpen:
    case kEpisodDnevnikClose:
      renderBook(gLogicDnevnik, true);
      break;
    case kEpisodDnevnik:
      renderBook(gLogicDnevnik, false);
      break;
    case kEpisodMapOpen:
    case kEpisodMapClose:
      renderBook(gLogicMap, true);
      break;
    case kEpisodMap:
      renderBook(gLogicMap, false);
      break;
    case kEpisodRolikOver:
      renderBack();
      if (mRolik) mRolik->Render();
      break;
    default:
      break;
  }
  return ApplyMode();
}

// Leaves play at once from whatever mode is active, stopping and unloading what that mode shows.
// The managers are stopped but kept; Release is what destroys them.
void CBaseEpisod::Close() {
  switch (mMode) {
    case kEpisodPlay:
    case kEpisodFadeIn:
    case kEpisodFadeOut:
    case kEpisodEscMenu:
    case kEpisodGuide:
    case kEpisodRolikOver:
      // A cut-scene over the scene has to go before the scene, and both pointers to it are cleared
      // so that the check after the switch does not unload it twice.
      if (mMode == kEpisodRolikOver && mRolik) {
        mRolik->StopWithSounds(true);
        mRolik->UnLoad(3);
        mRolik = nullptr;
        gRolikOverLevel = nullptr;
      }
      if (mBack) {
        mBack->StopAll();
        mBack->UnLoad(3);
      }
      mBack = nullptr;
      break;
    case kEpisodRolik:
      if (mRolik) {
        mRolik->StopWithSounds(true);
        mRolik->UnLoad(3);
      }
      ZTestOff();
      mRolik = nullptr;
      gRolikOverLevel = nullptr;
      break;
    case kEpisodMiniGame:
      if (mMiniGame) {
        mMiniGame->Finish();
        ZTestOff();
        mMiniGame->UnLoad(3);
      }
      mMiniGame = nullptr;
      break;
    default:
      break;
  }
  // A cut-scene the scene still shows over itself (fading out after it ended) goes with
  // the scene: nothing of it may be drawn over the next game.
  if (gRolikOverLevel) {
    gRolikOverLevel->StopWithSounds(true);
    gRolikOverLevel->UnLoad(3);
    gRolikOverLevel = nullptr;
  }
  if (mAmbientManager) mAmbientManager->StopAll(0);
  if (mMusicManager) mMusicManager->StopAll(0);
  if (mSoundManager) mSoundManager->Stop(0.0f);
  StopMusic(1.0f, 0);
  StopGlobalAmbients();
}

// Final teardown: unloads what the current mode still shows, then destroys the three managers. The
// pass-through sound methods test for null, so they do nothing afterwards.
void CBaseEpisod::Release() {
  StopMusic(1.0f, 0);
  StopGlobalAmbients();
  if ((mMode == kEpisodFadeOut || mMode == kEpisodRolikOver || IsBackShown()) && mBack) {
    mBack->UnLoad(3);
    mBack->StopAllAmbientSounds();
    mBack->StopAllMusic();
    mBack->StopSounds();
  }
  if ((mMode == kEpisodRolik || mMode == kEpisodRolikOver) && mRolik) {
    mRolik->UnLoad(3);
    mRolik->StopWithSounds(true);
    // The global is cleared only if it points at this cut-scene; another one held there is left
    // alone.
    if (gRolikOverLevel == mRolik) gRolikOverLevel = nullptr;
  }
  if (mMode == kEpisodMiniGame && mMiniGame) {
    mMiniGame->UnLoad(3);
    mMiniGame->Finish();
  }
  mSoundManager.reset();
  mAmbientManager.reset();
  mMusicManager.reset();
}

// Pending work is finished on both sides of the flush, so that work a flushed command gives the
// scene is also done before the state is saved. Without a scene on show, only the commands are
// flushed.
void CBaseEpisod::SaveState() {
  if (mBack && IsBackShown()) mBack->FinishPendingWork(mName);
  FlushTimedCommands();
  if (mBack && IsBackShown()) mBack->FinishPendingWork(mName);
}

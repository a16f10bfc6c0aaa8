// A scene's attachment to an episode, its start each time it becomes current, and its
// sounds: the three sound managers, the timed random ambient sounds and the volumes the
// scene asks for the episode's global ambient sounds.
#include <algorithm>
#include <climits>
#include <cstdio>

#include "qvrlog/Log.h"
#include "qvrgame/GUIForm.h"
#include "qvrgame/ManagerAmbientSound.h"
#include "qvrgame/ManagerSound.h"
#include "qvrgame/StaticObject3D.h"
#include "GameHelpers.h"
#include "Levels/BaseBack.h"
#include "MiniGame/BaseMiniGame.h"
#include "Profiles/UserInfo.h"

// Brings a scene to a known state when it is attached or started, and drives its sounds from then
// on. Attaching sets the episode and the parent, which later decides where saved state goes;
// StartBack rebuilds the objects, puts the saved state over them, starts the sound managers and,
// if asked, runs the start actions. The run-time lists are cleared before any of those actions, so
// the waits and paths they add survive. The random ambients keep their own timers and are advanced
// by the update calls, and the sound managers may be null.
void CBaseBack::ResetRunTimeLists() {
  mMatrix = qvrmath::Mat4Identity<float>();
  ClearWaitQueue();
  mDelayedActions.clear();
  mPredmetQueue.clear();
  mGlints.clear();
  mHighlights.clear();
  mCameraItems.clear();
  mZoomRecords.clear();
  // Running and queued paths are dropped without their end changes or end actions. They go
  // together with the wait queue because a queued run can't advance without its event 7.
  mRunningPaths.clear();
  mQueuedPaths.clear();
  mDelayedCommands.clear();
  ++mDelayedFlushes;  // a delayed-command walk under way drops what it still holds
  mHostedMiniGame = nullptr;
  mDimState = mFadeState = 0;
  mDimValue = mFadeValue = 1.0f;
  mZoomState = 0;
  mZoomTarget = mFrameTarget = 1.0f;
  mZoomScale = 1.0f;
  mZoomCentre = {};
  mZoomProgress = 0.0f;
  mTutorialHintName.clear();
}

int CBaseBack::AttachToEpisode(CBaseEpisod* episod, CBaseBack* parent) {
  ResetRunTimeLists();
  // Set here and not in ResetRunTimeLists, so StartBack leaves it as it is.
  mDimAlpha = 1.0f;
  mRandomAmbients.clear();
  mGlobalAmbients.clear();
  mEpisod = episod;
  // Null for a level. A region's parent is what sends its saved values into the parent's record.
  mParentBack = parent;
  return 1;
}

int CBaseBack::ReattachToEpisode(CBaseEpisod* episod, CBaseBack* parent) {
  // A resumed game keeps the scene's random and global ambient sounds.
  ResetRunTimeLists();
  mDimAlpha = 1.0f;
  mEpisod = episod;
  mParentBack = parent;
  return 1;
}

// The two flag bits are independent: 4 changes render types, 1 runs the start actions, so 5 does
// both and 0 neither.
int CBaseBack::StartBack(int flags) {
  MakeSceneObjects();
  ResetRunTimeLists();
  if (gScenePanel) {
    // A region and a level dim with different models of the panel. Without a panel the model
    // pointers keep their earlier values.
    mDimModel = mParentBack ? gScenePanel->GetAlphaEkran4() : gScenePanel->GetAlphaEkran3();
    mZoomFrame = gScenePanel->GetDirka();
    if (mZoomFrame) {
      mZoomFrame->SetPosition3D({0.0f, 250.0f, 0.0f});
      mZoomFrame->SetRender2D(0);
      mZoomFrame->GetMesh()->SetAllSmooth(0);
    }
    mFadeModel = gScenePanel->GetAlphaEkran2();
  }
  mZoomSpeed = 1.0f;
  mShowZoomFrame = 1;
  SetCameraItemsAlpha(1.0f);

  // The order matters: the saved values must come after the reset and the hiding of items, which
  // would otherwise overwrite them, and the items are matched with the progress last.
  ResetObjects();
  ClearAlphaFades();
  HideAllItems();
  RestoreSavedObjects();
  SyncItemsWithProgress(1);
  SetAllRender2D(1);
  mTutorialHintName.clear();

  if (mMusicManager) mMusicManager->Start();
  if (mAmbientManager) mAmbientManager->Start();
  if (mSoundManager) mSoundManager->Start();
  // Emptied before the action runs, so that only the volumes this start asks for remain.
  mGlobalAmbients.clear();
  RunOwnAction(L"a_global_ambient", 0, nullptr, -1);

  if (flags & 4) {
    for (SBackObject& e : mObjects) {
      // Only type 0 is raised; a type that the saved state has already set stays.
      if (e.mRenderType == 0) e.mRenderType = 2;
    }
  }
  if (flags & 1) {
    RunAction(L"a_back_start", 0, 0, -1);
    RunBegActions();
  }
  PlacePortals();
  mHintShown = 0;
  return 1;
}

// "a_back_beg" runs on the scene's first starts, once per start task the progress store
// counts. It repeats only while the counter really falls and never more often than the
// count it started with: a scene the store does not list (whose counter cannot fall) runs
// it once, and a failing action ends the run.
void CBaseBack::RunBegActions() {
  const std::wstring me = SceneName();
  SGameProgress& progress = gCurrentUser.mGameProgress;
  // Looks the tasks up anew at each call, so no pointer is held while an action runs. INT_MIN
  // marks a scene that isn't listed, which a count of 0 must not be confused with.
  auto counter = [&]() {
    SBackTasks* tasks = nullptr;
    return progress.FindBackTasks(me, &tasks) && tasks ? tasks->mTasksLeft2 : INT_MIN;
  };
  const int start = counter();
  // A count of 3 allows three runs at most, a count of 0 none, and an unlisted scene one, if
  // HasTasksLeft2 agrees.
  int budget = start == INT_MIN ? 1 : start;
  while (budget-- > 0 && progress.HasTasksLeft2(me)) {
    const int before = counter();
    // Leaving before the decrement keeps the task counted when the action fails.
    if (!RunAction(L"a_back_beg", 0, 0, -1)) break;
    progress.DecTasksLeft2(me);
    // A fall from 3 to 2 goes on; a counter still at 3 stops the loop.
    if (before == INT_MIN || counter() >= before) break;
  }
}

// The restoring part of StartBack alone: objects are not reset, sounds are not started and no
// action is run.
int CBaseBack::RestoreSceneState() {
  HideAllItems();
  RestoreSavedObjects();
  SyncItemsWithProgress(0);
  return 1;
}

void CBaseBack::ReInit() {
  if (mForm) mForm->ReInit();
  PlacePortals();
}

void CBaseBack::ReLoadTexts() {
  if (mForm) mForm->ReLoadTexts();
}

void CBaseBack::StopAll() {
  StopSounds();
  StopAllAmbientSounds();
  StopAllMusic();
  if (mHostedMiniGame) {
    // The mini game is finished while still loaded, and the pointer is cleared last so that later
    // calls don't reach it.
    mHostedMiniGame->Finish();
    mHostedMiniGame->UnLoad(3);
    mHostedMiniGame = nullptr;
  }
}

void CBaseBack::FinishPendingWork(const std::wstring&) { SkipWaits(); }

void CBaseBack::ClearSavedState() { gCurrentUser.RemoveScene(SceneName()); }

void CBaseBack::ClearSavedStateOnJump() { gCurrentUser.RemoveScene(SceneName()); }

// Sounds.

namespace {
// A random ambient's variant name is made here, in room taken when the ambient is added,
// so that a frame that plays one allocates nothing.
std::wstring& RandomAmbientName() {
  thread_local std::wstring name;
  return name;
}
}  // namespace

void CBaseBack::UpdateAmbientSounds(float dt) {
  if (mAmbientManager) mAmbientManager->Update(dt);
  for (SBackRandomAmbient& r : mRandomAmbients) {
    r.mElapsed += dt;
    // The new interval is drawn only when the old one has passed, and the time beyond it is
    // dropped.
    if (!(r.mInterval < r.mElapsed)) continue;
    // With limits 5 and 15, a draw of 0 gives 5 and a draw of 32767 gives 15.
    r.mInterval = r.mMinInterval + (r.mMaxInterval - r.mMinInterval) * static_cast<float>(Random15()) / 32767.0f;
    r.mElapsed = 0.0f;
    // Also keeps the remainder below from dividing by zero; the timer goes on without playing
    // anything.
    if (r.mVariants <= 0) continue;
    wchar_t suffix[16];
    // With 3 variants the draws give _01, _02 or _03. Even the largest int fits the 16 characters
    // with its underscore and terminator.
    std::swprintf(suffix, 16, L"_%.2d", Random15() % r.mVariants + 1);
    std::wstring& variant = RandomAmbientName();
    variant.assign(r.mName).append(suffix);
    PlaySound(variant, r.mVolume, 0.0f, 1);
  }
}

void CBaseBack::AddRandomAmbient(const std::wstring& name, int variants, float minInterval, float maxInterval,
                                 float volume) {
  // The first ambient under a name stays; adding it again doesn't change its interval, variants or
  // volume.
  for (const SBackRandomAmbient& r : mRandomAmbients) {
    if (r.mName == name) return;
  }
  // The extra 16 matches the suffix buffer, so the appended suffix always fits in the reserved
  // room.
  RandomAmbientName().reserve(name.size() + 16);
  SBackRandomAmbient r;
  r.mName = name;
  r.mVariants = variants;
  r.mMinInterval = minInterval;
  r.mMaxInterval = maxInterval;
  r.mInterval = minInterval + RandomUnit() * (maxInterval - minInterval);
  // Starting partway through the interval keeps ambients added together from sounding at once.
  // With an interval of 10 and a draw of 0.4, the first sound comes after about 6.
  r.mElapsed = RandomUnit() * r.mInterval;
  // A volume under 0.01 counts as not given, so 0 plays at full volume.
  r.mVolume = volume < 0.01f ? 1.0f : volume;
  mRandomAmbients.push_back(r);
}

void CBaseBack::UpdateMusic(float dt) {
  if (mMusicManager) mMusicManager->Update(dt);
}

void CBaseBack::UpdateSounds() {
  if (mSoundManager) mSoundManager->Update();
}

// Covers ambients and music only; UpdateSounds has to be called separately.
void CBaseBack::UpdateAmbience(float dt) {
  UpdateAmbientSounds(dt);
  UpdateMusic(dt);
}

void CBaseBack::PlayAmbientSound(const std::wstring& name, float volume, float fadeIn, int repeat, float pauseMin,
                                 float pauseMax) {
  if (mAmbientManager) mAmbientManager->Play(name.c_str(), volume, fadeIn, repeat, pauseMin, pauseMax);
}

void CBaseBack::PlayMusic(const std::wstring& name, float volume, float fadeIn, int repeat, float pauseMin,
                          float pauseMax) {
  if (mMusicManager) mMusicManager->Play(name.c_str(), volume, fadeIn, repeat, pauseMin, pauseMax);
}

void CBaseBack::ResumeAmbientSounds() {
  if (mAmbientManager) mAmbientManager->Continue();
}

void CBaseBack::ResumeMusic() {
  if (mMusicManager) mMusicManager->Continue();
}

void CBaseBack::StopAmbientSound(const std::wstring& name, float fade) {
  if (mAmbientManager) mAmbientManager->StopSound(name.c_str(), fade);
}

void CBaseBack::StopMusic(const std::wstring& name, float fade) {
  if (mMusicManager) mMusicManager->StopSound(name.c_str(), fade);
}

void CBaseBack::PauseSounds() {
  if (mSoundManager) mSoundManager->Pause();
}

void CBaseBack::UnPauseSounds() {
  if (mSoundManager) mSoundManager->UnPause();
}

void CBaseBack::StopSounds() {
  if (mSoundManager) mSoundManager->Stop(0.0f);
}

void CBaseBack::PauseAmbientSounds() {
  if (mAmbientManager) mAmbientManager->Pause();
}

void CBaseBack::UnPauseAmbientSounds() {
  if (mAmbientManager) mAmbientManager->UnPause();
}

void CBaseBack::StopAllAmbientSounds() {
  if (mAmbientManager) mAmbientManager->StopAll(0);
}

void CBaseBack::FadeOutAmbientSounds() {
  if (mAmbientManager) mAmbientManager->StopAll(1);
}

void CBaseBack::StopAllMusic() {
  if (mMusicManager) mMusicManager->StopAll(0);
}

void CBaseBack::FadeOutMusic() {
  if (mMusicManager) mMusicManager->StopAll(1);
}

// Keeps one record per name: a second call replaces the value instead of adding another.
void CBaseBack::SetGlobalAmbientSound(const std::wstring& name, float value) {
  for (SBackGlobalAmbient& g : mGlobalAmbients) {
    if (g.mName == name) {
      g.mValue = value;
      return;
    }
  }
  mGlobalAmbients.push_back({name, value});
}

void CBaseBack::RemoveGlobalAmbientSound(const std::wstring& name) {
  std::erase_if(mGlobalAmbients, [&](const SBackGlobalAmbient& g) { return g.mName == name; });
}

// -1 means the scene asks for nothing under this name, which differs from asking for a volume of
// 0.
float CBaseBack::GetGlobalAmbientSound(const std::wstring& name) {
  for (const SBackGlobalAmbient& g : mGlobalAmbients) {
    if (g.mName == name) return g.mValue;
  }
  return -1.0f;
}

// The episode's own sound: its one-shot, ambient and "Musik" managers, the playlist music
// that cross-fades from track to track and restarts after it has ended, and the global
// ambient sounds whose level each scene sets and which fade as the player changes scene.
//
// The playlist lives with the episode; the track playing, its level and the restart timer
// live in the current profile, so they survive saving and loading.
#include <algorithm>
#include <cmath>
#include <string>

#include "AppSetting.h"
#include "qvrgame/GameSoundSystem.h"
#include "qvrgame/ManagerAmbientSound.h"
#include "qvrgame/ManagerSound.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/EpisodLog.h"
#include "Profiles/UserInfo.h"
#include "Roliki/BaseRolik.h"

namespace {

// Counted down only while the track is silent, so this is the gap after a track ends, not the time
// from one start to the next.
constexpr float kMusicRestartSeconds = 150.0f;
// The shorter wait used after a start or a load, so that the profile's track does not have to sit
// out the full restart period.
constexpr float kMusicResumeSeconds = 3.0f;

// Playing and held (paused or fading out) count as sounding; ended, never started and
// unknown names as silent.
bool IsSounding(const std::wstring& name) {
  // Without a sound system everything counts as silent.
  if (!gSoundSystem) return false;
  const int state = gSoundSystem->IsStop(name.c_str());
  return state == qvrgame::kSoundPlaying || state == qvrgame::kSoundHeld;
}

// Gives how far a fade has come, with 1 as the end. For example, 0.5 of 2 seconds gives 0.25, and
// 3 of 2 seconds is capped at 1. A zero duration or a result that is not finite counts as
// finished, so the target level applies at once.
float FadePosition(float elapsed, float time) {
  if (time == 0.0f) return 1.0f;
  const float p = elapsed / time;
  return std::isfinite(p) ? std::min(p, 1.0f) : 1.0f;
}

}  // namespace

// ---- pass-through to the managers ----

void CBaseEpisod::PlaySound(const std::wstring& name, float volume, float value, int loop) {
  // The managers are null after Release, so the pass-through methods check and drop the call.
  if (mSoundManager) mSoundManager->Play(name.c_str(), volume, value, loop);
}

void CBaseEpisod::PlayAmbientSound(const std::wstring& name, float volume, float fadeIn, int repeat, float pauseMin,
                                   float pauseMax) {
  if (mAmbientManager) mAmbientManager->Play(name.c_str(), volume, fadeIn, repeat, pauseMin, pauseMax);
}

void CBaseEpisod::PlayMusik(const std::wstring& name, float volume, float fadeIn, int repeat, float pauseMin,
                            float pauseMax) {
  if (mMusicManager) mMusicManager->Play(name.c_str(), volume, fadeIn, repeat, pauseMin, pauseMax);
}

void CBaseEpisod::ResumeAmbientSounds() {
  if (mAmbientManager) mAmbientManager->Continue();
}

void CBaseEpisod::ResumeMusik() {
  if (mMusicManager) mMusicManager->Continue();
}

void CBaseEpisod::StopAmbientSound(const std::wstring& name, float fade) {
  if (mAmbientManager) mAmbientManager->StopSound(name.c_str(), fade);
}

void CBaseEpisod::StopMusik(const std::wstring& name, float fade) {
  if (mMusicManager) mMusicManager->StopSound(name.c_str(), fade);
}

void CBaseEpisod::PauseSounds() {
  if (mSoundManager) mSoundManager->Pause();
}

void CBaseEpisod::UnPauseSounds() {
  if (mSoundManager) mSoundManager->UnPause();
}

void CBaseEpisod::StopSounds() {
  if (mSoundManager) mSoundManager->Stop(0.0f);
}

void CBaseEpisod::PauseAmbientSounds() {
  if (mAmbientManager) mAmbientManager->Pause();
}

void CBaseEpisod::UnPauseAmbientSounds() {
  if (mAmbientManager) mAmbientManager->UnPause();
}

void CBaseEpisod::StopAllAmbientSounds() {
  if (mAmbientManager) mAmbientManager->StopAll(0);
  // Global ambients are played directly through the sound system and not by the manager, so they
  // need a stop of their own.
  StopGlobalAmbients();
}

void CBaseEpisod::FadeOutAmbientSounds() {
  // Differs from StopAllAmbientSounds only in the argument: 1 where sounds are to fade out, 0
  // where they stop.
  if (mAmbientManager) mAmbientManager->StopAll(1);
  StopGlobalAmbients();
}

void CBaseEpisod::StopAllMusik() {
  if (mMusicManager) mMusicManager->StopAll(0);
  StopMusic(1.0f, 0);
}

void CBaseEpisod::FadeOutMusik() {
  if (mMusicManager) mMusicManager->StopAll(1);
  StopMusic(1.0f, 0);
}

void CBaseEpisod::FadeOutAll() {
  // The scene's sounds are handled separately from the episode's managers, and only if the scene
  // is on show.
  if (mBack && IsBackShown()) {
    mBack->FadeOutAmbientSounds();
    mBack->FadeOutMusic();
    mBack->StopSounds();
  }
  if (mAmbientManager) mAmbientManager->StopAll(1);
  if (mMusicManager) mMusicManager->StopAll(1);
  if (mSoundManager) mSoundManager->Stop(0.5f);
  StopMusic(1.0f, 0);
  StopGlobalAmbients();
}

// ---- playlist music ----

void CBaseEpisod::AddMusic(const std::wstring& name) { mPlaylist.push_back(name); }

// Stops the current track over three seconds and starts the named one at once, so the two overlap
// as a cross-fade. The comparison is exact, including case. If the list holds the name twice, the
// last position is remembered. An unknown name is logged and leaves the track index as it was.
void CBaseEpisod::PlayMusic(const std::wstring& name, int flag) {
  (void)flag;
  SUserInfo& user = gCurrentUser;
  const int32_t count = static_cast<int32_t>(mPlaylist.size());
  if (user.mMusicTrack >= 0 && user.mMusicTrack < count && gSoundSystem)
    gSoundSystem->Stop(mPlaylist[user.mMusicTrack].c_str(), 3.0f);
  bool found = false;
  for (int32_t i = 0; i < count; ++i) {
    const std::wstring& entry = mPlaylist[i];
    if (entry != name) continue;
    found = true;
    if (gSoundSystem) {
      gSoundSystem->SetSoundLevel(entry.c_str(), 1.0f);
      gSoundSystem->Play(entry.c_str(), 0.0f, 1);
    }
    user.mMusicRestartTimer = kMusicRestartSeconds;
    user.mMusicTrack = i;
    // Marks the level fade as complete at 1, so a fade left over from the previous track does not
    // carry on into this one.
    mMusicFrom = mMusicTarget = mMusicElapsed = mMusicTime = 1.0f;
    user.mMusicLevel = 1.0f;
  }
  if (!found) EPISOD_LOG(Warning, L"PlayMusic. No music %s in the playlist of %s", name.c_str(), mName.c_str());
}

// With clear at 0 the track index stays in the profile, and UpdatePlaylist may start the track
// again later; any other value forgets the track. The index is checked against the list because it
// comes from the profile and the playlist may be shorter.
void CBaseEpisod::StopMusic(float fade, int clear) {
  SUserInfo& user = gCurrentUser;
  if (user.mMusicTrack >= 0 && user.mMusicTrack < static_cast<int32_t>(mPlaylist.size()) && gSoundSystem)
    gSoundSystem->Stop(mPlaylist[user.mMusicTrack].c_str(), fade);
  if (clear != 0) user.mMusicTrack = -1;
}

void CBaseEpisod::SetMusicVolume(float level, float seconds) {
  // The current level has to be worked out before the fade fields are overwritten. Changing the
  // volume halfway through a fade from 1 to 0 starts the new fade at 0.5, without a jump.
  const float p = FadePosition(mMusicElapsed, mMusicTime);
  mMusicFrom = (1.0f - p) * mMusicFrom + p * mMusicTarget;
  mMusicTarget = level;
  mMusicElapsed = 0.0f;
  mMusicTime = seconds;
  // The profile stores the target and not the momentary level, so a game saved during a fade
  // resumes at the level the fade was heading for.
  gCurrentUser.mMusicLevel = level;
}

float CBaseEpisod::GetMusicLevel() const {
  const float p = FadePosition(mMusicElapsed, mMusicTime);
  return (1.0f - p) * mMusicFrom + p * mMusicTarget;
}

// Moves the level fade on even when no track is set, then either applies the level to the sounding
// track or counts down to its restart.
void CBaseEpisod::UpdatePlaylist(float dt) {
  mMusicElapsed = std::min(mMusicElapsed + dt, mMusicTime);
  const float level = GetMusicLevel();
  SUserInfo& user = gCurrentUser;
  if (user.mMusicTrack < 0 || user.mMusicTrack >= static_cast<int32_t>(mPlaylist.size())) return;
  const std::wstring& track = mPlaylist[user.mMusicTrack];
  if (IsSounding(track)) {
    if (gSoundSystem) gSoundSystem->SetSoundLevel(track.c_str(), level);
    return;
  }
  // The track has played to its end: it starts again at the next entry into a scene that
  // still has work, at most once per restart period.
  user.mMusicRestartTimer -= dt;
  // The timer may run out during play; it then stays below zero until a fade-in into a scene that
  // has a hint target.
  if (user.mMusicRestartTimer < 0.0f && mMode == kEpisodFadeIn && mBack && mBack->FindHintTarget()) {
    user.mMusicRestartTimer = kMusicRestartSeconds;
    if (gSoundSystem) {
      gSoundSystem->SetSoundLevel(track.c_str(), level);
      gSoundSystem->Play(track.c_str(), 0.0f, 1);
    }
  }
}

// Starts no sound itself. It restores the saved level as a finished fade and sets the short timer;
// UpdatePlaylist then starts the track when its conditions are met.
void CBaseEpisod::ResumeProfileMusic() {
  SUserInfo& user = gCurrentUser;
  if (user.mMusicTrack < 0 || user.mMusicTrack >= static_cast<int32_t>(mPlaylist.size())) return;
  mMusicFrom = mMusicTarget = user.mMusicLevel;
  mMusicTime = mMusicElapsed = 1.0f;
  user.mMusicRestartTimer = kMusicResumeSeconds;
}

// ---- global ambient sounds ----

void CBaseEpisod::AddGlobalAmbientSound(const std::wstring& name) {
  // A repeated name is ignored, which keeps the running fade and prevents two entries from setting
  // different levels for one sound.
  for (const SEpisodGlobalAmbient& g : mGlobalAmbients)
    if (g.mName == name) return;
  SEpisodGlobalAmbient g;
  g.mName = name;
  mGlobalAmbients.push_back(g);
}

// The level is stored in the scene, not in the episode; UpdateGlobalAmbientSounds asks the current
// scene for it each frame.
void CBaseEpisod::SetBackGlobalAmbientSound(const std::wstring& name, float value, const std::wstring& back) {
  CBaseLevel* level = FindBack(back);
  if (!level) {
    EPISOD_LOG(Warning, L"SetBackGlobalAmbientSound. No level %s in episode %s", back.c_str(), mName.c_str());
    return;
  }
  level->SetGlobalAmbientSound(name, value);
}

void CBaseEpisod::RemoveBackGlobalAmbientSound(const std::wstring& name, const std::wstring& back) {
  CBaseLevel* level = FindBack(back);
  if (!level) {
    EPISOD_LOG(Warning, L"RemoveBackGlobalAmbientSound. No level %s in episode %s", back.c_str(),
               mName.c_str());
    return;
  }
  level->RemoveGlobalAmbientSound(name);
}

// Leaves each entry's level and target as they are, so a later UpdateGlobalAmbientSounds can start
// the sound again if the scene still wants it.
void CBaseEpisod::StopGlobalAmbients() {
  if (!gSoundSystem) return;
  for (const SEpisodGlobalAmbient& g : mGlobalAmbients)
    if (IsSounding(g.mName)) gSoundSystem->Stop(g.mName.c_str(), 1.0f);
}

// Steers each global ambient towards the level the current scene asks for: it retargets the fade
// when that level changes, advances it, then starts, adjusts or stops the loop to match.
void CBaseEpisod::UpdateGlobalAmbientSounds(float dt) {
  for (SEpisodGlobalAmbient& g : mGlobalAmbients) {
    // The level this scene wants; a sound the next scene lacks fades out during the switch.
    float wanted = mBack ? mBack->GetGlobalAmbientSound(g.mName) : 0.0f;
    if (mNextBack && mNextBack->GetGlobalAmbientSound(g.mName) < 0.01f) wanted = 0.0f;
    if (mRolik) wanted *= mRolik->GetVolumeAmbienBack();
    if (!(wanted > 0.0f)) wanted = 0.0f;  // negative values, and anything not a number

    const bool sounding = IsSounding(g.mName);
    // A change of up to 0.01 is adopted without restarting the fade, so tiny differences do not
    // keep setting it back to its beginning.
    if (std::fabs(g.mTarget - wanted) > 0.01f) {
      g.mTarget = wanted;
      g.mPosition = 0.0f;
      // A sounding loop fades from its present level and a silent one from zero, whatever level
      // was last recorded.
      g.mFrom = sounding ? g.mLevel : 0.0f;
    } else {
      g.mTarget = wanted;
    }
    // Fading down takes half a second, fading up one.
    g.mPosition += g.mFrom > g.mTarget ? 2.0f * dt : dt;
    // Once complete, start and target are made equal, so the level rests there until the next
    // retarget.
    if (g.mPosition > 1.0f) {
      g.mPosition = 1.0f;
      g.mFrom = g.mTarget;
    }
    // Going from 0.8 to 0 with a step of 0.25 seconds, the position becomes 0.5 and the level 0.4;
    // a second such step brings it to 0.
    g.mLevel = (1.0f - g.mPosition) * g.mFrom + g.mPosition * g.mTarget;

    if (g.mLevel > 0.01f) {
      if (gSoundSystem) {
        // The level is set before the loop starts, so it does not begin at an old volume.
        gSoundSystem->SetSoundLevel(g.mName.c_str(), g.mLevel);
        if (!sounding) gSoundSystem->PlayLoop(g.mName.c_str(), 0.0f, 1);
      }
    } else if (sounding) {
      if (gSoundSystem) gSoundSystem->Stop(g.mName.c_str(), 0.1f);
      g.mLevel = 0.0f;
    }
  }
}

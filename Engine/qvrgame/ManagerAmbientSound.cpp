/*
 * Keeps a list of named sounds and drives each through playing, waiting and stopped states on top
 * of the game's sound system. Play adds or replaces a record and starts it at once; Update, called
 * with the elapsed seconds, notices finished plays, counts the pause down and starts the next one.
 * StopAll parks the records, and Continue or Start revives them. While mPaused is set Update does
 * nothing, so waits stand still too.
 */
#include "qvrgame/ManagerAmbientSound.h"

#include <algorithm>
#include <cmath>

#include "qvrcore/Random.h"
#include "qvrgame/GameCore.h"

namespace qvrgame {
namespace {

float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
bool Sounding(int state) { return state == kSoundPlaying || state == kSoundHeld; }

}  // namespace

float CGManagerAmbientSound::DrawPause(const SRecord& record) const {
  const float low = std::max(0.0f, record.mPauseMin);
  const float high = std::max(low, record.mPauseMax);
  // A maximum below the minimum was raised to it above: 5 and 2 always give 5. With 2 and 6, a
  // draw of 0 gives 2 and one of 32767 gives 6.
  return low + (high - low) * static_cast<float>(qvrcore::Random15()) / 32767.0f;
}

int CGManagerAmbientSound::StartRecord(SRecord& record, float fadeIn) {
  CGameSoundSystem* sound = mCore->GetSound();
  sound->SetSoundLevel(record.mName.c_str(), record.mVolume);
  // Restart 0 lets a loop that is still sounding run on without a break, while a single play
  // always begins anew.
  const int started = record.IsSeamless() ? sound->PlayLoop(record.mName.c_str(), fadeIn, 0)
                                          : sound->Play(record.mName.c_str(), fadeIn, 1);
  // Set even when the start failed; the next Update then finds the sound ended and drops the loop
  // or counts the play.
  record.mState = EState::Playing;
  // A sound started during a pause is held at once, and UnPause releases it with the others.
  if (mPaused) sound->PauseSound(record.mName.c_str());
  return started;
}

void CGManagerAmbientSound::Start() {
  // Must come before Continue, or StartRecord would pause each sound it starts.
  mPaused = false;
  Continue();
}

void CGManagerAmbientSound::Update(float dt) {
  if (!mCore || mPaused) return;
  dt = std::max(0.0f, Finite(dt, 0.0f));
  CGameSoundSystem* sound = mCore->GetSound();
  // The index moves on only when nothing was erased, because erasing shifts the next record into
  // the same place.
  for (size_t i = 0; i < mRecords.size();) {
    SRecord& r = mRecords[i];
    bool finished = false;
    if (r.mState == EState::Waiting) {
      r.mWait -= dt;
      if (r.mWait <= 0.0f) StartRecord(r, 0.0f);
    } else if (r.mState == EState::Playing && !Sounding(sound->IsStop(r.mName.c_str()))) {
      // A seamless loop only ends when something else stopped it.
      if (r.IsSeamless() || (r.mRepeat > 0 && ++r.mPlays >= r.mRepeat)) {
        finished = true;
      } else {
        // Limited repeats were already counted in the condition above: with mRepeat 3 the third
        // ending makes mPlays 3 and removes the record.
        if (r.mRepeat == 0) ++r.mPlays;
        r.mState = EState::Waiting;
        r.mWait = DrawPause(r);  // counted from the next update on
      }
    }
    if (finished) mRecords.erase(mRecords.begin() + static_cast<long>(i));
    else ++i;
  }
}

int CGManagerAmbientSound::Play(const wchar_t* name, float volume, float fadeIn, int repeat, float pauseMin,
                                float pauseMax) {
  if (!mCore || !name || !*name) return 0;
  SRecord record;
  record.mName = name;
  // Non-finite values are replaced first, since clamping would let a NaN through.
  record.mVolume = std::clamp(Finite(volume, 1.0f), 0.0f, 1.0f);
  record.mFadeIn = std::clamp(Finite(fadeIn, 0.0f), 0.0f, 60.0f);
  record.mRepeat = std::max(0, repeat);
  record.mPauseMin = std::clamp(Finite(pauseMin, 0.0f), 0.0f, 3600.0f);
  record.mPauseMax = std::clamp(Finite(pauseMax, 0.0f), 0.0f, 3600.0f);
  auto same = std::find_if(mRecords.begin(), mRecords.end(), [&](const SRecord& r) { return r.mName == record.mName; });
  SRecord* slot;
  if (same != mRecords.end()) {
    *same = record;
    slot = &*same;
  } else {
    mRecords.push_back(record);
    slot = &mRecords.back();
  }
  return StartRecord(*slot, slot->mFadeIn);
}

void CGManagerAmbientSound::Continue() {
  if (!mCore) return;
  for (SRecord& r : mRecords)
    if (r.mState == EState::Stopped) StartRecord(r, std::max(1.0f, r.mFadeIn));
}

void CGManagerAmbientSound::StopSound(const wchar_t* name, float fade) {
  if (!mCore || !name) return;
  // The copy stays valid even if name points into the record erased below.
  const std::wstring key = name;
  // A sound without a record here is left alone, even if it is playing for someone else.
  if (std::none_of(mRecords.begin(), mRecords.end(), [&](const SRecord& r) { return r.mName == key; })) return;
  mCore->GetSound()->Stop(name, fade);
  std::erase_if(mRecords, [&](const SRecord& r) { return r.mName == key; });
}

void CGManagerAmbientSound::Pause() {
  mPaused = true;
  if (!mCore) return;
  for (const SRecord& r : mRecords)
    if (r.mState == EState::Playing) mCore->GetSound()->PauseSound(r.mName.c_str());
}

void CGManagerAmbientSound::UnPause() {
  mPaused = false;
  if (!mCore) return;
  for (const SRecord& r : mRecords)
    if (r.mState == EState::Playing) mCore->GetSound()->UnPauseSound(r.mName.c_str());
}

void CGManagerAmbientSound::StopAll(int fadeOut) {
  if (!mCore) return;
  for (SRecord& r : mRecords) {
    if (r.mState == EState::Playing) mCore->GetSound()->Stop(r.mName.c_str(), fadeOut ? 1.0f : 0.0f);
    // Waiting records are parked as well, so Continue plays them without the rest of their pause;
    // mPlays is kept, so finished plays still count.
    r.mState = EState::Stopped;
  }
}

}  // namespace qvrgame

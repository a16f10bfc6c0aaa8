/*
 * Keeps the names of the sounds it started and drives the sound system by name, so that pausing
 * and stopping reach those alone. Play puts a name into the live front part of mNames, Update
 * takes it out once the sound is neither playing nor held, and the strings behind mCount wait for
 * reuse.
 */
#include "qvrgame/ManagerSound.h"

#include <algorithm>
#include <cmath>

#include "qvrgame/GameCore.h"

namespace qvrgame {

void CGManagerSound::Start() {
  mCount = 0;
  mPaused = false;
  // Room for the sounds a scene has at once, taken as it starts rather than while it plays.
  if (mNames.size() < kNameSlots) {
    mNames.resize(kNameSlots);
    for (std::wstring& name : mNames) name.reserve(kNameRoom);
  }
}

void CGManagerSound::Update() {
  if (!mCore) return;
  CGameSoundSystem* sound = mCore->GetSound();
  // An ended sound's name moves past the live ones, where its room serves a later name.
  for (size_t i = 0; i < mCount;) {
    const int state = sound->IsStop(mNames[i].c_str());
    if (state == kSoundPlaying || state == kSoundHeld) {
      ++i;
      continue;
    }
    // With A, B, C live and A ended, the order becomes B, C, A and mCount 2; i stays put because B
    // now sits in its slot.
    std::rotate(mNames.begin() + static_cast<std::ptrdiff_t>(i), mNames.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                mNames.begin() + static_cast<std::ptrdiff_t>(mCount));
    --mCount;
  }
}

int CGManagerSound::Play(const wchar_t* name, float volume, float fadeIn, int restart) {
  if (!mCore || !name || !*name) return 0;
  CGameSoundSystem* sound = mCore->GetSound();
  sound->SetSoundLevel(name, std::isfinite(volume) ? volume : 1.0f);
  const int started = sound->Play(name, fadeIn, restart);
  if (!started) return 0;
  const auto live = mNames.begin() + static_cast<std::ptrdiff_t>(mCount);
  // A name that is still live keeps its one slot when it is played again.
  if (std::find(mNames.begin(), live, name) == live) {
    if (mCount == mNames.size()) mNames.emplace_back();
    mNames[mCount++].assign(name);
  }
  // A sound started during a pause is held at once, and UnPause releases it with the others.
  if (mPaused) sound->PauseSound(name);
  return started;
}

void CGManagerSound::Pause() {
  mPaused = true;
  if (!mCore) return;
  for (size_t i = 0; i < mCount; ++i) mCore->GetSound()->PauseSound(mNames[i].c_str());
}

void CGManagerSound::UnPause() {
  mPaused = false;
  if (!mCore) return;
  for (size_t i = 0; i < mCount; ++i) mCore->GetSound()->UnPauseSound(mNames[i].c_str());
}

void CGManagerSound::Stop(float fade) {
  if (mCore)
    for (size_t i = 0; i < mCount; ++i) mCore->GetSound()->Stop(mNames[i].c_str(), fade);
  mCount = 0;
}

}  // namespace qvrgame

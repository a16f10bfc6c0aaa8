#include "qvrgame/ManagerSound.h"

#include <algorithm>
#include <cmath>

#include "qvrgame/GameCore.h"

namespace qvrgame {

void CGManagerSound::Start() {
  mNames.clear();
  mPaused = false;
}

void CGManagerSound::Update() {
  if (!mCore) return;
  CGameSoundSystem* sound = mCore->GetSound();
  std::erase_if(mNames, [sound](const std::wstring& name) {
    const int state = sound->IsStop(name.c_str());
    return state != kSoundPlaying && state != kSoundHeld;
  });
}

int CGManagerSound::Play(const wchar_t* name, float volume, float fadeIn, int restart) {
  if (!mCore || !name || !*name) return 0;
  CGameSoundSystem* sound = mCore->GetSound();
  sound->SetSoundLevel(name, std::isfinite(volume) ? volume : 1.0f);
  const int started = sound->Play(name, fadeIn, restart);
  if (!started) return 0;
  if (std::find(mNames.begin(), mNames.end(), name) == mNames.end()) mNames.emplace_back(name);
  if (mPaused) sound->PauseSound(name);
  return started;
}

void CGManagerSound::Pause() {
  mPaused = true;
  if (!mCore) return;
  for (const std::wstring& name : mNames) mCore->GetSound()->PauseSound(name.c_str());
}

void CGManagerSound::UnPause() {
  mPaused = false;
  if (!mCore) return;
  for (const std::wstring& name : mNames) mCore->GetSound()->UnPauseSound(name.c_str());
}

void CGManagerSound::Stop(float fade) {
  if (mCore)
    for (const std::wstring& name : mNames) mCore->GetSound()->Stop(name.c_str(), fade);
  mNames.clear();
}

}  // namespace qvrgame

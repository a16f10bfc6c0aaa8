#include "Engine/qvrgame/GameSoundSystem.h"

#include "Engine/qvrsound/SoundSystem.h"

namespace qvrgame {

int CGameSoundSystem::Init(int channels) { return mLow && mLow->Init(channels) ? 1 : 0; }
void CGameSoundSystem::Release() {
  if (mLow) mLow->Release();
}
void CGameSoundSystem::SetVolume(int group, float volume) {
  if (mLow) mLow->SetVolume(group, volume);
}
void CGameSoundSystem::PauseAll() {
  if (mLow) mLow->PauseAll();
}
void CGameSoundSystem::UnPauseAll() {
  if (mLow) mLow->UnPauseAll();
}
bool CGameSoundSystem::IsNoSound() const { return !mLow || mLow->IsNoSound(); }

}  // namespace qvrgame

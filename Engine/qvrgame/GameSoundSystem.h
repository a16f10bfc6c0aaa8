#pragma once
// The game's sound system over the low-level one: named sounds from the sound list,
// groups and pausing.
namespace qvrsound { class CSoundSystem; }

namespace qvrgame {

class CGameSoundSystem {
 public:
  explicit CGameSoundSystem(qvrsound::CSoundSystem* low) : mLow(low) {}
  // Opens the audio device; 0 when there is none.
  int Init(int channels);
  void Release();
  void SetVolume(int group, float volume);
  void PauseAll();
  void UnPauseAll();
  bool IsNoSound() const;
  qvrsound::CSoundSystem* GetLow() { return mLow; }

 private:
  qvrsound::CSoundSystem* mLow;
};

}  // namespace qvrgame

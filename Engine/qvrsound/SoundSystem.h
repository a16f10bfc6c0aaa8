#pragma once
// The low-level sound system: the audio device and the volume groups. The game's sound
// list, playback and the scene sound managers stand on it.
#include <string>

namespace qvrsound {

class CSoundSystem {
 public:
  ~CSoundSystem() { Release(); }
  // Opens the audio device; false when there is none (the game goes on silently).
  bool Init(int channels);
  void Release();
  bool IsNoSound() const { return !mOpen; }

  // Groups 0 sound, 1 music, 2 effects, 3 fixed; values 0..1.
  void SetVolume(int group, float volume);
  float GetVolume(int group) const;
  void PauseAll();
  void UnPauseAll();
  bool IsPaused() const { return mPaused; }

 private:
  bool mOpen = false;
  bool mPaused = false;
  float mVolumes[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace qvrsound

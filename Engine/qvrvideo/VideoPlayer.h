#pragma once
// The video player for cut-scenes and menus: volume groups, a per-frame update, and
// freezing while the game is inactive.
namespace qvrsound { class CSoundSystem; }

namespace qvrvideo {

class CVideoPlayer {
 public:
  virtual ~CVideoPlayer() = default;
  // Starts the player on the low-level sound system; 0 on success.
  virtual long Init(qvrsound::CSoundSystem* sound);
  void SetDefaultVolumeIndex(int group) { mDefaultGroup = group; }
  void SetVolume(int group, float volume);
  float GetVolume(int group) const;
  void Update(float dt);
  void Frozen() { mFrozen = true; }
  void UnFrozen() { mFrozen = false; }
  bool IsFrozen() const { return mFrozen; }

 private:
  qvrsound::CSoundSystem* mSound = nullptr;
  int mDefaultGroup = 0;
  float mVolumes[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  bool mFrozen = false;
};

}  // namespace qvrvideo

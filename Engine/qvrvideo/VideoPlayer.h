#pragma once
// The video player for cut-scenes and menus: volume groups, a per-frame update, and
// freezing while the game is inactive. Every clip made with the player registers with it;
// a clip's sound plays at the volume of the player's default group.
#include <cstddef>
#include <vector>

namespace qvrsound { class CSoundSystem; }

namespace qvrvideo {

class CVideoClip;

class CVideoPlayer {
 public:
  virtual ~CVideoPlayer();
  // Starts the player on the low-level sound system (null: clips play without sound);
  // 0 on success.
  virtual long Init(qvrsound::CSoundSystem* sound);
  void SetDefaultVolumeIndex(int group);
  // Groups 0 sound, 1 music, 2 effects, 3 fixed at 1.0; values 0..1.
  void SetVolume(int group, float volume);
  float GetVolume(int group) const;
  // Tops up the sound of every playing clip, so that it does not run dry between the
  // updates of its owner.
  void Update(float dt);
  void Frozen();
  void UnFrozen();
  bool IsFrozen() const { return mFrozen; }
  bool HasSound() const;

  void Register(CVideoClip* clip);
  void Unregister(CVideoClip* clip);
  size_t GetClipCount() const { return mClips.size(); }

 private:
  float ClipVolume() const { return mVolumes[mDefaultGroup]; }

  qvrsound::CSoundSystem* mSound = nullptr;
  int mDefaultGroup = 0;
  float mVolumes[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  bool mFrozen = false;
  std::vector<CVideoClip*> mClips;
};

}  // namespace qvrvideo

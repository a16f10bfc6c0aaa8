#pragma once
// The one-shot sounds of a scene or an episode: what it played through the game sound
// system, so that it can pause, resume and stop its own sounds and no others.
#include <string>
#include <vector>

namespace qvrgame {

class CGameCore;

class CGManagerSound {
 public:
  explicit CGManagerSound(CGameCore* core) : mCore(core) { Start(); }
  ~CGManagerSound() = default;

  // Begins a new run of the scene: forgets the sounds of the last one and the pause.
  void Start();
  // Forgets the sounds that have ended.
  void Update();
  // Plays a named sound once at volume (0..1, its level in the game sound system), rising
  // over fadeIn seconds; restart as CGameSoundSystem::Play.
  int Play(const wchar_t* name, float volume, float fadeIn, int restart);
  void Pause();
  void UnPause();
  // Fades out every sound this manager started (0: at once).
  void Stop(float fade);

  size_t GetCount() const { return mCount; }
  bool IsPaused() const { return mPaused; }

 private:
  CGameCore* mCore;
  // The first mCount are the sounds it started that still sound; the rest are names
  // kept only for their room, so that playing allocates nothing once it has grown.
  static constexpr size_t kNameSlots = 16, kNameRoom = 32;
  std::vector<std::wstring> mNames;
  size_t mCount = 0;
  bool mPaused = false;
};

}  // namespace qvrgame

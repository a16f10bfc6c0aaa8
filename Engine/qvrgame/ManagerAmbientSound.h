#pragma once
// The ambient sounds (and, as a second instance, the music) of a scene or an episode: named
// sounds that loop, or play again and again with pauses between, until they are stopped.
// The five values of Play are described in docs/formats.md ("Ambient sounds").
#include <string>
#include <vector>

namespace qvrgame {

class CGameCore;

class CGManagerAmbientSound {
 public:
  explicit CGManagerAmbientSound(CGameCore* core) : mCore(core) {}
  ~CGManagerAmbientSound() = default;

  // The scene becomes current again: the pause ends and what StopAll stopped plays again.
  void Start();
  // Counts the pauses between plays and starts the next play when one is over.
  void Update(float dt);
  // Plays name at volume (0..1), rising over fadeIn seconds; repeat 0 for ever, N > 0 plays
  // N times in all; between two plays a pause drawn from pauseMin..pauseMax seconds. With
  // repeat 0 and no pause the sound loops seamlessly. Replaces a record of the same name.
  int Play(const wchar_t* name, float volume, float fadeIn, int repeat, float pauseMin, float pauseMax);
  // Plays again, with at least a one-second fade-in, every sound StopAll stopped.
  void Continue();
  // Stops one sound (fade seconds, 0 at once) and forgets it.
  void StopSound(const wchar_t* name, float fade);
  void Pause();
  void UnPause();
  // Stops every sound, fading out over one second when fadeOut is 1, at once when 0; the
  // records stay for Continue and Start.
  void StopAll(int fadeOut);

  enum class EState { Playing, Waiting, Stopped };
  struct SRecord {
    std::wstring mName;
    float mVolume = 1.0f;
    float mFadeIn = 0.0f;
    int mRepeat = 0;
    float mPauseMin = 0.0f;
    float mPauseMax = 0.0f;
    int mPlays = 0;
    EState mState = EState::Playing;
    float mWait = 0.0f;
    bool IsSeamless() const { return mRepeat == 0 && mPauseMin <= 0.0f && mPauseMax <= 0.0f; }
  };
  const std::vector<SRecord>& GetRecords() const { return mRecords; }
  bool IsPaused() const { return mPaused; }

 private:
  int StartRecord(SRecord& record, float fadeIn);
  float DrawPause(const SRecord& record) const;

  CGameCore* mCore;
  std::vector<SRecord> mRecords;
  bool mPaused = false;
};

}  // namespace qvrgame

#pragma once
// The game's sound system over the low-level one: named sounds from the sound list
// ("DataLoc\Sounds\Sounds.xml", see docs/formats.md "Sound list"), each with one voice,
// a level of its own and a volume group; fades, pausing and the IsStop answers the game
// relies on.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Audio/AudioDevice.h"

namespace qvrsound { class CSoundSystem; }
namespace qvrfile { class CFileSystem; }

namespace qvrgame {

// Called once before the list is loaded with (0, entry count), then after each entry with
// (entries done, entry count); an answer of 0 stops the loading.
using SoundLoadCallback = int (*)(int done, int total);

// What IsStop answers.
enum : int {
  kSoundPlaying = 0,  // sounding (a fade-in included)
  kSoundHeld = 1,     // still there: paused, or fading out after Stop
  kSoundEnded = 2,    // played to its end, stopped, never started, or its file failed
  kSoundUnknown = -1  // no sound of that name in the list
};

// One entry of the sound list as read.
struct SSoundListEntry {
  std::wstring mName;
  std::wstring mFile;
  int mGroup = 0;
  float mVolume = 1.0f;
};

// Reads the sound list's bytes; false (with a log entry naming the file) when the bytes are
// not a sound list. Entries without a name or a file are skipped with a warning; a later
// entry of the same name (without regard to case) replaces the earlier one.
bool ReadSoundList(const std::string& bytes, std::wstring_view fileName, std::vector<SSoundListEntry>& entries);

class CGameSoundSystem {
 public:
  explicit CGameSoundSystem(qvrsound::CSoundSystem* low) : mLow(low) {}
  ~CGameSoundSystem();
  CGameSoundSystem(const CGameSoundSystem&) = delete;
  CGameSoundSystem& operator=(const CGameSoundSystem&) = delete;

  // Opens the audio device; 0 when there is none (the game goes on silently).
  int Init(int channels);
  // Stops every sound, forgets the list and closes the device.
  void Release();
  // The file system sounds and the list are read through (before one is given: the game
  // folder, names as written).
  void SetFileSystem(qvrfile::CFileSystem* files) { mFiles = files; }

  // Reads the list and decodes every sound in it; 0 when the list cannot be read or the
  // callback stopped the loading. Sounds that fail are logged by file and read as ended.
  int Load(const wchar_t* file, SoundLoadCallback callback);

  // Starts a named sound once (Play) or looping (PlayLoop), rising over fadeIn seconds.
  // restart 1 starts it from the beginning even while it sounds; 0 leaves a sound that is
  // still sounding as it is. 1 when the sound sounds afterwards.
  int Play(const wchar_t* name, float fadeIn, int restart);
  int PlayLoop(const wchar_t* name, float fadeIn, int restart);
  // Fades the sound out over fade seconds (0: at once).
  void Stop(const wchar_t* name, float fade);
  void StopAll(float fade);
  // The sound's own level (0..1), multiplied with its list volume and its group's volume;
  // kept for later plays.
  void SetSoundLevel(const wchar_t* name, float level);
  // The level SetSoundLevel last gave the sound (1 until then); 0 for an unknown name.
  float GetSoundLevel(const wchar_t* name) const;
  int IsStop(const wchar_t* name);

  // Groups 0 sound, 1 music, 2 effects, 3 fixed at 1.0; values 0..1.
  void SetVolume(int group, float volume);
  float GetVolume(int group) const;
  void PauseAll();
  void UnPauseAll();
  void PauseSound(const wchar_t* name);
  void UnPauseSound(const wchar_t* name);
  bool IsNoSound() const;
  qvrsound::CSoundSystem* GetLow() { return mLow; }

  // Seconds of the sound's file; 0 when unknown or not decoded.
  double GetSoundSeconds(const wchar_t* name) const;

 private:
  struct SSound {
    std::wstring mName;
    std::wstring mFile;
    int mGroup = 0;
    float mVolume = 1.0f;
    float mLevel = 1.0f;
    bool mPaused = false;  // paused by name
    std::shared_ptr<platform::CAudioClip> mClip;
    platform::SVoice mVoice;
  };
  // Orders names without regard to case, so a query finds its sound without making a
  // folded copy of the name (sounds are asked for every frame).
  struct SNoCaseLess {
    using is_transparent = void;
    bool operator()(std::wstring_view a, std::wstring_view b) const;
  };
  SSound* Find(const wchar_t* name);
  const SSound* Find(const wchar_t* name) const;
  int Start(const wchar_t* name, bool loop, float fadeIn, int restart);
  float Gain(const SSound& sound) const;
  bool ReadFile(std::wstring_view name, unsigned long type, std::string& bytes) const;

  qvrsound::CSoundSystem* mLow;
  qvrfile::CFileSystem* mFiles = nullptr;
  std::map<std::wstring, SSound, SNoCaseLess> mSounds;  // by name, case-blind
  std::map<std::wstring, bool, SNoCaseLess> mWarned;    // unknown names already logged
};

}  // namespace qvrgame

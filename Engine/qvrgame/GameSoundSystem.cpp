/*
 * Loads named sounds from an XML list and plays each through one voice at a time. ReadSoundList
 * turns the list into entries; Load decodes their files and fills mSounds under folded names. Play
 * and PlayLoop both go through Start, which stores the voice handle in the sound's entry, where
 * the stop, pause and level methods find it. mLow holds the group volumes and the global pause and
 * may be null. A voice is given a finished gain, so a change of level or group volume has to be
 * sent to it again.
 */
#include "qvrgame/GameSoundSystem.h"

#include <algorithm>
#include <cmath>

#include "qvrlog/Log.h"
#include "qvrfile/FileSystem.h"
#include "qvrsound/SoundSystem.h"
#include "Text/WideText.h"
#include "Xml/TinyXmlWide.h"

namespace qvrgame {
namespace {

// Limits on what is accepted from files: 16 MiB for a list, 64 MiB for one sound, 100000 different
// names.
constexpr uint64_t kMaxListBytes = 16ull << 20;
constexpr uint64_t kMaxSoundBytes = 64ull << 20;
constexpr size_t kMaxEntries = 100000;

// The finite test comes first because std::clamp would let a NaN through; NaN and infinity become
// silence.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
// Makes a fade time usable: negative or non-finite values mean no fade, and an hour is the
// longest.
float Seconds(float v) { return std::isfinite(v) && v > 0.0f ? std::min(v, 3600.0f) : 0.0f; }

void Log(qvrcore::LogLevel level, const char* file, int line, const wchar_t* format, const wchar_t* a) {
  qvrsound::SoundLog().Entry(level, file, line, format, a);
}

}  // namespace

// Appends to entries. False means only that the XML is malformed or has no Sounds root; a faulty
// Sound is skipped or corrected with a warning and the reading goes on.
bool ReadSoundList(const std::string& bytes, std::wstring_view fileName, std::vector<SSoundListEntry>& entries) {
  const std::wstring file(fileName);
  TiXmlDocument doc;
  if (!ParseXmlBytes(doc, bytes)) {
    qvrsound::SoundLog().Entry(qvrcore::LogLevel::Error, __FILE__, __LINE__, L"Bad sound list %s: %S (line %d).",
                               file.c_str(), doc.ErrorDesc(), doc.ErrorRow());
    return false;
  }
  const TiXmlElement* root = FirstChildElementUpper(&doc, "Sounds");
  if (!root) {
    Log(qvrcore::LogLevel::Error, __FILE__, __LINE__, L"No Sounds element in sound list %s.", file.c_str());
    return false;
  }
  // Folded name to position in entries, to catch names that differ only in case.
  std::map<std::wstring, size_t> index;
  for (const TiXmlElement* e = IterateChildrenElementUpper(root, "Sound", nullptr); e;
       e = IterateChildrenElementUpper(root, "Sound", e)) {
    SSoundListEntry entry;
    entry.mName = AttributeUtf8(e, "Name");
    entry.mFile = AttributeUtf8(e, "File");
    if (entry.mName.empty() || entry.mFile.empty()) {
      qvrsound::SoundLog().Entry(qvrcore::LogLevel::Warning, __FILE__, __LINE__,
                                 L"Sound list %s: a Sound without Name or File (line %d) is skipped.", file.c_str(),
                                 e->Row());
      continue;
    }
    entry.mGroup = AttributeInt(e, "Group", 0);
    if (entry.mGroup < 0 || entry.mGroup > 3) {
      qvrsound::SoundLog().Entry(qvrcore::LogLevel::Warning, __FILE__, __LINE__,
                                 L"Sound list %s: sound %s has group %d; group 0 is used.", file.c_str(),
                                 entry.mName.c_str(), entry.mGroup);
      entry.mGroup = 0;
    }
    entry.mVolume = Clamp01(AttributeFloat(e, "Volume", 1.0f));
    const std::wstring key = text::Fold(entry.mName);
    auto found = index.find(key);
    if (found != index.end()) {
      // The later entry wins but keeps the earlier place: Click, Bell, click gives two entries,
      // with the data of the third Sound at position 0.
      entries[found->second] = std::move(entry);
    } else {
      // Checked only for new names, so a full list can still have an entry replaced. The entries
      // read so far are kept and the result is still true.
      if (entries.size() >= kMaxEntries) {
        Log(qvrcore::LogLevel::Error, __FILE__, __LINE__, L"Sound list %s holds too many sounds; the rest is skipped.",
            file.c_str());
        break;
      }
      index.emplace(key, entries.size());
      entries.push_back(std::move(entry));
    }
  }
  return true;
}

CGameSoundSystem::~CGameSoundSystem() { Release(); }

int CGameSoundSystem::Init(int channels) { return mLow && mLow->Init(channels) ? 1 : 0; }

void CGameSoundSystem::Release() {
  // The voices are stopped while mSounds still holds their handles; after the clear nothing here
  // could reach them.
  StopAll(0.0f);
  mSounds.clear();  // the clips go before the device
  // Forgetting the reported names lets a missing sound be logged again after a new start.
  mWarned.clear();
  if (mLow) mLow->Release();
}

// Without a file system the name is read directly, and the limit is then checked against the bytes
// read.
bool CGameSoundSystem::ReadFile(std::wstring_view name, unsigned long type, std::string& bytes) const {
  const uint64_t limit = type == qvrfile::kFileSound ? kMaxSoundBytes : kMaxListBytes;
  if (mFiles) return mFiles->ReadWholeFile(name, type, bytes, limit);
  return ReadXmlFileBytes(name, bytes) && bytes.size() <= limit;
}

// Answers 1 even when single sounds fail, and 0 when the list cannot be read or the callback
// returns zero. The callback runs once before the first sound and once after each: for two sounds
// (0, 2), (1, 2), (2, 2). Sounds stored before a stop remain playable.
int CGameSoundSystem::Load(const wchar_t* file, SoundLoadCallback callback) {
  const std::wstring listName = file ? file : L"";
  std::string bytes;
  if (listName.empty() || !ReadFile(listName, qvrfile::kFileXml, bytes)) {
    Log(qvrcore::LogLevel::Error, __FILE__, __LINE__, L"No sound list %s.", listName.c_str());
    return 0;
  }
  std::vector<SSoundListEntry> entries;
  if (!ReadSoundList(bytes, listName, entries)) return 0;
  const int total = static_cast<int>(entries.size());
  if (callback && !callback(0, total)) return 0;
  const bool decode = !IsNoSound();
  if (!decode)
    Log(qvrcore::LogLevel::Info, __FILE__, __LINE__, L"No audio device: the names of %s are read, no sound is decoded.",
        listName.c_str());
  // A file that several sounds play is read and decoded once and its samples shared: a list
  // names the same click or chime for many sounds. A file that fails is tried once too, and
  // each sound that names it is reported.
  struct SDecoded {
    bool read = false;
    std::shared_ptr<platform::CAudioClip> clip;
    std::string error;
  };
  // Lives for this call only; afterwards the shared pointers in the sounds keep the clips alive.
  std::map<std::wstring, SDecoded> decoded;
  int done = 0, failed = 0;
  for (SSoundListEntry& entry : entries) {
    const std::wstring key = text::Fold(entry.mName);
    // A sound of this name from an earlier list is replaced. Its voice is stopped first, as the
    // handle goes with the entry, and the erase is needed because emplace leaves an existing key
    // as it is.
    auto old = mSounds.find(key);
    if (old != mSounds.end()) {
      platform::StopVoice(old->second.mVoice);
      mSounds.erase(old);
    }
    SSound sound;
    sound.mName = entry.mName;
    sound.mFile = entry.mFile;
    sound.mGroup = entry.mGroup;
    sound.mVolume = entry.mVolume;
    if (decode) {
      // `first` is true only for the first sound that names the file; later ones take the stored
      // result, be it a clip or a failure.
      auto [it, first] = decoded.try_emplace(text::Fold(entry.mFile));
      SDecoded& sample = it->second;
      if (first) {
        std::string data;
        sample.read = ReadFile(entry.mFile, qvrfile::kFileSound, data);
        if (sample.read) sample.clip = platform::DecodeAudioClip(data, sample.error);
      }
      const std::string& error = sample.error;
      if (!sample.read) {
        qvrsound::SoundLog().Entry(qvrcore::LogLevel::Error, __FILE__, __LINE__, L"Sound %s: no file %s.",
                                   entry.mName.c_str(), entry.mFile.c_str());
        ++failed;
      } else if (!(sound.mClip = sample.clip)) {
        qvrsound::SoundLog().Entry(qvrcore::LogLevel::Error, __FILE__, __LINE__, L"Sound %s: bad file %s: %S.",
                                   entry.mName.c_str(), entry.mFile.c_str(), error.c_str());
        ++failed;
      } else if (!sound.mClip->Damage().empty()) {
        // Once a sound, as it is loaded: every later play of it is the same part.
        qvrsound::SoundLog().Entry(qvrcore::LogLevel::Warning, __FILE__, __LINE__,
                                   L"Sound %s: the file %s is %S; %.1f s of it play.", entry.mName.c_str(),
                                   entry.mFile.c_str(), sound.mClip->Damage().c_str(), sound.mClip->Seconds());
      }
    }
    // Stored even without a clip, so the name stays known: Start then answers 0 without the
    // warning about a missing name.
    mSounds.emplace(key, std::move(sound));
    ++done;
    if (callback && !callback(done, total)) {
      qvrsound::SoundLog().Entry(qvrcore::LogLevel::Warning, __FILE__, __LINE__,
                                 L"Loading of %s stopped after %d of %d sounds.", listName.c_str(), done, total);
      return 0;
    }
  }
  qvrsound::SoundLog().Entry(qvrcore::LogLevel::Info, __FILE__, __LINE__, L"Sound list %s: %d sounds, %d failed.",
                             listName.c_str(), total, failed);
  return 1;
}

// Lets mSounds be searched with a string view in any case, without building a folded string for
// each call.
bool CGameSoundSystem::SNoCaseLess::operator()(std::wstring_view a, std::wstring_view b) const {
  return text::CompareNoCase(a, b) < 0;
}

// The pointer leads into mSounds and holds until Load replaces that sound or Release clears them
// all.
CGameSoundSystem::SSound* CGameSoundSystem::Find(const wchar_t* name) {
  if (!name || !*name) return nullptr;
  auto it = mSounds.find(std::wstring_view(name));
  return it == mSounds.end() ? nullptr : &it->second;
}

const CGameSoundSystem::SSound* CGameSoundSystem::Find(const wchar_t* name) const {
  if (!name || !*name) return nullptr;
  auto it = mSounds.find(std::wstring_view(name));
  return it == mSounds.end() ? nullptr : &it->second;
}

// A sound of volume 0.8 at level 0.5 in a group at 0.5 plays at 0.2. Without a sound system the
// group counts as 1.
float CGameSoundSystem::Gain(const SSound& sound) const {
  const float group = mLow ? mLow->GetVolume(sound.mGroup) : 1.0f;
  return sound.mVolume * sound.mLevel * group;
}

// Answers 1 when the sound plays after the call, also when it was playing already, and 0
// otherwise.
int CGameSoundSystem::Start(const wchar_t* name, bool loop, float fadeIn, int restart) {
  SSound* sound = Find(name);
  if (!sound) {
    const std::wstring_view shown = name ? name : L"";
    // A missing name is reported once, not at every call, since a game may ask for it each frame.
    if (mWarned.find(shown) == mWarned.end()) {
      mWarned.emplace(std::wstring(shown), true);
      const std::wstring logged(shown);
      Log(qvrcore::LogLevel::Warning, __FILE__, __LINE__, L"Play: no sound %s in the sound list.", logged.c_str());
    }
    return 0;
  }
  if (!sound->mClip) return 0;
  if (platform::IsVoiceActive(sound->mVoice)) {
    // A running voice is left alone, and the loop and fade arguments are then ignored. One that is
    // fading out does not count as running: Play soon after Stop begins the sound anew instead of
    // letting it die away.
    if (!restart && !platform::IsVoiceFadingOut(sound->mVoice)) return 1;
    platform::StopVoice(sound->mVoice);
  }
  sound->mPaused = false;
  // A sound started during a global pause begins paused. Its own mPaused stays false, so
  // UnPauseAll sets it going.
  const bool paused = mLow && mLow->IsPaused();
  sound->mVoice = platform::StartVoice(sound->mClip, loop, Gain(*sound), Seconds(fadeIn), paused);
  // A negative channel means that no voice was started.
  if (sound->mVoice.mChannel < 0) {
    Log(qvrcore::LogLevel::Warning, __FILE__, __LINE__, L"Play: no free channel for sound %s.", sound->mName.c_str());
    return 0;
  }
  return 1;
}

int CGameSoundSystem::Play(const wchar_t* name, float fadeIn, int restart) { return Start(name, false, fadeIn, restart); }

int CGameSoundSystem::PlayLoop(const wchar_t* name, float fadeIn, int restart) {
  return Start(name, true, fadeIn, restart);
}

void CGameSoundSystem::Stop(const wchar_t* name, float fade) {
  if (SSound* sound = Find(name)) platform::FadeOutVoice(sound->mVoice, Seconds(fade));
}

void CGameSoundSystem::StopAll(float fade) {
  for (auto& [key, sound] : mSounds) platform::FadeOutVoice(sound.mVoice, Seconds(fade));
}

void CGameSoundSystem::SetSoundLevel(const wchar_t* name, float level) {
  SSound* sound = Find(name);
  if (!sound) return;
  // The level stays in the entry, so it also applies to later plays, not just to the voice running
  // now.
  sound->mLevel = Clamp01(level);
  platform::SetVoiceGain(sound->mVoice, Gain(*sound));
}

float CGameSoundSystem::GetSoundLevel(const wchar_t* name) const {
  const SSound* sound = Find(name);
  return sound ? sound->mLevel : 0.0f;
}

// The active test comes first, so a known sound without a running voice counts as ended. A voice
// that is fading out is reported as held, although it can still be heard.
int CGameSoundSystem::IsStop(const wchar_t* name) {
  SSound* sound = Find(name);
  if (!sound) return kSoundUnknown;
  if (!platform::IsVoiceActive(sound->mVoice)) return kSoundEnded;
  if (platform::IsVoicePaused(sound->mVoice) || platform::IsVoiceFadingOut(sound->mVoice)) return kSoundHeld;
  return kSoundPlaying;
}

void CGameSoundSystem::SetVolume(int group, float volume) {
  if (!mLow) return;
  // The group volume is stored before the loop because Gain reads it back from mLow.
  mLow->SetVolume(group, std::isfinite(volume) ? volume : 0.0f);
  for (auto& [key, sound] : mSounds)
    if (sound.mGroup == group) platform::SetVoiceGain(sound.mVoice, Gain(sound));
}

float CGameSoundSystem::GetVolume(int group) const { return mLow ? mLow->GetVolume(group) : 0.0f; }

void CGameSoundSystem::PauseAll() {
  if (mLow) mLow->PauseAll();
  // mPaused is left untouched here; it marks only the sounds paused by name.
  for (auto& [key, sound] : mSounds) platform::SetVoicePaused(sound.mVoice, true);
}

// Sounds paused through PauseSound stay paused: if A was paused by name before PauseAll stopped A
// and B, only B resumes here.
void CGameSoundSystem::UnPauseAll() {
  if (mLow) mLow->UnPauseAll();
  for (auto& [key, sound] : mSounds)
    if (!sound.mPaused) platform::SetVoicePaused(sound.mVoice, false);
}

void CGameSoundSystem::PauseSound(const wchar_t* name) {
  SSound* sound = Find(name);
  if (!sound || !platform::IsVoiceActive(sound->mVoice)) return;
  sound->mPaused = true;
  platform::SetVoicePaused(sound->mVoice, true);
}

void CGameSoundSystem::UnPauseSound(const wchar_t* name) {
  SSound* sound = Find(name);
  if (!sound || !sound->mPaused) return;
  sound->mPaused = false;
  // During a global pause only the mark is cleared; the voice itself resumes with UnPauseAll.
  if (!(mLow && mLow->IsPaused())) platform::SetVoicePaused(sound->mVoice, false);
}

// A missing sound system counts as no device, so Load then reads the names without decoding.
bool CGameSoundSystem::IsNoSound() const { return !mLow || mLow->IsNoSound(); }

// Zero for an unknown name, and also for a known sound that has no clip.
double CGameSoundSystem::GetSoundSeconds(const wchar_t* name) const {
  const SSound* sound = Find(name);
  return sound && sound->mClip ? sound->mClip->Seconds() : 0.0;
}

}  // namespace qvrgame

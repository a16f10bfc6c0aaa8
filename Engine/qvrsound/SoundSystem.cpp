/*
 * Opens and closes the audio device and keeps a volume for each of four groups plus a pause flag.
 * These values are only stored here: changing them makes no call to the device, and closing it
 * leaves them as they were.
 */
#include "qvrsound/SoundSystem.h"

#include "qvrlog/Log.h"
#include "Audio/AudioDevice.h"

namespace qvrsound {

bool CSoundSystem::Init(int channels) {
  // A repeated call keeps the device that is open, so its channel count is ignored.
  if (mOpen) return true;
  platform::SAudioDeviceInfo info;
  std::string error;
  if (!platform::OpenAudioDevice(channels, info, error)) {
    SoundLog().Entry(qvrcore::LogLevel::Error, __FILE__, __LINE__, L"No audio device: %S.", error.c_str());
    return false;
  }
  mOpen = true;
  SoundLog().Entry(qvrcore::LogLevel::Info, __FILE__, __LINE__,
                   L"Audio device: driver %S, %i Hz, %i channels, %i mixing channels.", info.mDriver.c_str(),
                   info.mFrequency, info.mChannels, info.mMixChannels);
  return true;
}

void CSoundSystem::Release() {
  // Lets the destructor follow an explicit Release without closing twice.
  if (!mOpen) return;
  platform::CloseAudioDevice();
  mOpen = false;
  SoundLog().Entry(qvrcore::LogLevel::Info, __FILE__, __LINE__, L"Audio device closed.");
}

void CSoundSystem::SetVolume(int group, float volume) {
  if (group < 0 || group > 3) return;
  if (group == 3) volume = 1.0f;  // the fixed group
  mVolumes[group] = volume < 0.0f ? 0.0f : volume > 1.0f ? 1.0f : volume;
}

float CSoundSystem::GetVolume(int group) const { return group >= 0 && group <= 3 ? mVolumes[group] : 0.0f; }

void CSoundSystem::PauseAll() { mPaused = true; }
void CSoundSystem::UnPauseAll() { mPaused = false; }

}  // namespace qvrsound

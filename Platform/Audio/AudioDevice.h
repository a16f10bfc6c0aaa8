#pragma once
// The audio device behind the sound system: SDL2_mixer on SDL's audio subsystem. Under
// SDL's dummy audio driver the mixer still runs and keeps time, silently.
#include <string>

namespace platform {

struct SAudioDeviceInfo {
  std::string mDriver;
  int mFrequency = 0;
  int mChannels = 0;
  int mMixChannels = 0;
};

// Opens the device once; false with the reason when there is no audio at all.
bool OpenAudioDevice(int mixChannels, SAudioDeviceInfo& info, std::string& error);
void CloseAudioDevice();
bool IsAudioDeviceOpen();

}  // namespace platform

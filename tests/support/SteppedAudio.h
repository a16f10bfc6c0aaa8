#pragma once
// Sound time in tests: the audio device opened stepped (SDL's dummy driver underneath) mixes
// only what the test asks for, so a sound ends, a fade runs and a video's audio clock moves by
// exactly the seconds the test mixes, on any machine at any load.
#include <cmath>
#include <cstdlib>

#include "Audio/AudioDevice.h"

namespace testsupport {

// Before the device opens (the sound system's Init).
inline void UseSteppedAudio() {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  platform::SetAudioDeviceStepped(true);
}

// Mixes the given seconds of sound on the stepped device.
inline void MixSeconds(double seconds) {
  platform::MixAudioFrames(static_cast<int>(std::lround(seconds * platform::AudioDeviceRate())));
}

}  // namespace testsupport

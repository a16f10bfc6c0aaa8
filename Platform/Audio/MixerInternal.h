#pragma once
// Shared between the units of the audio device (not for use above Platform/Audio).
#include <cstdint>

namespace platform::audio_detail {

// The device's output format once it is open.
struct SOutputFormat {
  int mRate = 0;
  int mChannels = 0;
  uint16_t mFormat = 0;  // SDL_AudioFormat
  int mBytesPerFrame = 0;
};
const SOutputFormat& OutputFormat();

// Installs (or removes) the mixing of the PCM streams into the device output.
void InstallStreamMixer(bool on);
// Unit name of a sample format for log entries.
const char* FormatName(uint16_t format);

}  // namespace platform::audio_detail

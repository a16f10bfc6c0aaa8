#pragma once
// Shared between the units of the audio device (not for use above Platform/Audio).
#include <algorithm>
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

// Mixes the PCM streams into a buffer of the device's output (len bytes); the device's
// own mix calls it after the voices.
void MixStreams(uint8_t* stream, int len);
// True while the open device is a stepped one (AudioDevice.h).
bool IsStepped();
// Adds a sample, scaled by gain, to an output sample; 16-bit sums are clipped to the range.
template <typename Sample>
inline void AddSample(Sample& out, Sample in, float gain) {
  if constexpr (sizeof(Sample) == 2) {
    out = static_cast<Sample>(std::clamp(static_cast<float>(out) + static_cast<float>(in) * gain, -32768.0f, 32767.0f));
  } else {
    out += in * gain;
  }
}
// Unit name of a sample format for log entries.
const char* FormatName(uint16_t format);

}  // namespace platform::audio_detail

#pragma once
// The audio device behind the sound system: SDL's audio subsystem, opened by SDL2_mixer,
// which also decodes the sounds. Under SDL's dummy audio driver the device still runs and
// keeps time, silently.
//
// Sounds are decoded once into the device's format (CAudioClip; a sound whose channels are
// all the same is kept as one channel) and played as voices by a
// mixer of ours in the device's thread. Every voice passes through a gain stage, so volume
// changes glide instead of clicking, and positions and fades are counted in samples: a
// paused voice keeps its place and its fade where they were. Video sound arrives as PCM
// streams (PcmStream.h), mixed in the same pass.
//
// A stepped device (tests) mixes only when MixAudioFrames asks it to: sound time is then
// exactly the frames mixed, whatever the load of the machine.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct SAudioDeviceInfo {
  std::string mDriver;
  int mFrequency = 0;
  int mChannels = 0;
  int mMixChannels = 0;
};

// Opens the device once; false with the reason when there is no audio at all.
bool OpenAudioDevice(int mixChannels, SAudioDeviceInfo& info, std::string& error);
// Stops every voice and stream and closes the device.
void CloseAudioDevice();
bool IsAudioDeviceOpen();
// Chooses the stepped device for the next OpenAudioDevice (tests only; the game never steps).
void SetAudioDeviceStepped(bool stepped);
// On a stepped device: mixes the given output frames, silently, as the device thread would;
// with output, the mixed bytes (in the device's format) are added to its end. Does nothing
// on a device that runs by itself.
void MixAudioFrames(int frames, std::vector<uint8_t>* output = nullptr);
// The open device's frames per second; 0 when it is closed.
int AudioDeviceRate();

// A sound decoded into the device's format. Made only while the device is open; a clip
// must not outlive the device.
class CAudioClip {
 public:
  ~CAudioClip() = default;
  CAudioClip(const CAudioClip&) = delete;
  CAudioClip& operator=(const CAudioClip&) = delete;
  double Seconds() const { return mSeconds; }
  // Interleaved samples in the device's sample format and rate, of Channels() channels:
  // the device's, or 1 for a sound whose channels are all the same (a mono file widened by
  // the decoder), which the mixer plays on every channel.
  const std::vector<uint8_t>& Samples() const { return mSamples; }
  int Channels() const { return mChannels; }
  // Empty for a whole file; otherwise what is wrong with the bytes the samples came from
  // (an Ogg stream cut short decodes up to the cut).
  const std::string& Damage() const { return mDamage; }

 private:
  friend std::shared_ptr<CAudioClip> DecodeAudioClip(const std::string&, std::string&);
  CAudioClip() = default;
  std::vector<uint8_t> mSamples;
  int mChannels = 0;
  double mSeconds = 0.0;
  std::string mDamage;
};

// Decodes Ogg Vorbis or WAV bytes; null with the reason when the device is closed or the
// bytes are not a sound.
std::shared_ptr<CAudioClip> DecodeAudioClip(const std::string& bytes, std::string& error);

// A playing sound: its mixer slot (channel) and the serial of that start, so a handle never
// reaches a later sound on the same channel.
struct SVoice {
  int mChannel = -1;
  uint64_t mSerial = 0;
};

// Starts a clip; the voice begins silent and rises to gain over fadeInSeconds (at once
// for 0). A voice started paused waits for SetVoicePaused(false). An empty handle when
// the device is closed or every channel is taken.
SVoice StartVoice(const std::shared_ptr<CAudioClip>& clip, bool loop, float gain, float fadeInSeconds,
                  bool paused);
// True while the voice still sounds or waits paused: false once it played to its end,
// was stopped, or its fade-out reached silence.
bool IsVoiceActive(const SVoice& voice);
bool IsVoiceFadingOut(const SVoice& voice);
bool IsVoicePaused(const SVoice& voice);
// The gain (0..1) the voice glides to over about 10 ms.
void SetVoiceGain(const SVoice& voice, float gain);
// Fades the voice out over the given seconds and then ends it; 0 or less ends it now.
void FadeOutVoice(const SVoice& voice, float seconds);
void StopVoice(const SVoice& voice);
void SetVoicePaused(const SVoice& voice, bool paused);

}  // namespace platform

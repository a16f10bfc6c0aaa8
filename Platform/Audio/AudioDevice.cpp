#include "Audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <mutex>
#include <vector>

#include "Audio/MixerInternal.h"

namespace platform {
namespace {

bool gOpen = false;
bool gStepped = false;      // the device that is open mixes only on MixAudioFrames
bool gStepNextOpen = false;  // what SetAudioDeviceStepped chose for the next open
audio_detail::SOutputFormat gFormat;

enum class EFade { None, In, Out };

// One voice slot. Everything here is shared with the device thread under gMutex; the clip
// is kept until the slot is reused or the device closes, so the device thread never frees it.
struct SSlot {
  uint64_t mSerial = 0;  // 0: free
  std::shared_ptr<CAudioClip> mClip;
  size_t mPosition = 0;  // in frames
  bool mLoop = false;
  bool mPaused = false;
  bool mEnded = false;  // played to its end, or its fade-out reached silence
  float mTarget = 1.0f;
  float mCurrent = 1.0f;
  float mEnvelope = 1.0f;
  float mFadeStep = 0.0f;
  EFade mFade = EFade::None;
};

std::mutex gMutex;
std::vector<SSlot> gSlots;
uint64_t gSerial = 0;
constexpr int kMaxChannels = 256;

// The gain of the next frame: the level glides over about 10 ms so that changes made every
// frame do not click; the envelope carries the fades. False once a fade-out reached silence.
bool NextGain(SSlot& s, float glide, float& gain) {
  if (s.mCurrent != s.mTarget) {
    if (s.mCurrent < s.mTarget) s.mCurrent = std::min(s.mTarget, s.mCurrent + glide);
    else s.mCurrent = std::max(s.mTarget, s.mCurrent - glide);
  }
  if (s.mFade == EFade::In) {
    s.mEnvelope += s.mFadeStep;
    if (s.mEnvelope >= 1.0f) {
      s.mEnvelope = 1.0f;
      s.mFade = EFade::None;
    }
  } else if (s.mFade == EFade::Out) {
    s.mEnvelope -= s.mFadeStep;
    if (s.mEnvelope <= 0.0f) {
      s.mEnvelope = 0.0f;
      s.mFade = EFade::None;
      return false;
    }
  }
  gain = s.mCurrent * s.mEnvelope;
  return true;
}

template <typename Sample>
void MixSlot(SSlot& s, Sample* out, int frames, int channels) {
  const std::vector<uint8_t>& bytes = s.mClip->Samples();
  const Sample* in = reinterpret_cast<const Sample*>(bytes.data());
  const size_t clipChannels = static_cast<size_t>(s.mClip->Channels());
  if (clipChannels == 0) return;
  const size_t length = bytes.size() / sizeof(Sample) / clipChannels;
  const float glide = 1.0f / (0.010f * static_cast<float>(gFormat.mRate));
  for (int f = 0; f < frames; ++f) {
    if (s.mPosition >= length) {
      if (!s.mLoop || length == 0) {
        s.mEnded = true;
        return;
      }
      s.mPosition = 0;
    }
    float gain = 0.0f;
    if (!NextGain(s, glide, gain)) {
      s.mEnded = true;
      return;
    }
    const Sample* from = in + s.mPosition * clipChannels;
    Sample* to = out + static_cast<size_t>(f) * static_cast<size_t>(channels);
    if (clipChannels == 1) {
      for (int ch = 0; ch < channels; ++ch) audio_detail::AddSample(to[ch], from[0], gain);
    } else {
      for (int ch = 0; ch < channels; ++ch) audio_detail::AddSample(to[ch], from[ch], gain);
    }
    ++s.mPosition;
  }
  // A voice that ends exactly with this buffer is over now, not a buffer later.
  if (s.mPosition >= length && !s.mLoop) s.mEnded = true;
}

void MixVoices(uint8_t* stream, int len) {
  std::lock_guard<std::mutex> lock(gMutex);
  if (gFormat.mBytesPerFrame <= 0) return;
  const int frames = len / gFormat.mBytesPerFrame;
  for (SSlot& s : gSlots) {
    if (s.mSerial == 0 || s.mEnded || s.mPaused || !s.mClip) continue;
    if (gFormat.mFormat == AUDIO_S16SYS) {
      MixSlot(s, reinterpret_cast<int16_t*>(stream), frames, gFormat.mChannels);
    } else if (gFormat.mFormat == AUDIO_F32SYS) {
      MixSlot(s, reinterpret_cast<float*>(stream), frames, gFormat.mChannels);
    }
  }
}

// The device's whole mix: the voices, then the video streams. Called by the device thread
// (through the mixer's music hook, on a silenced buffer) or by MixAudioFrames.
void MixOutput(void*, Uint8* stream, int len) {
  MixVoices(stream, len);
  audio_detail::MixStreams(stream, len);
}

// The slot of a live handle (under gMutex), or null.
SSlot* Live(const SVoice& v) {
  if (!gOpen || v.mSerial == 0 || v.mChannel < 0 || v.mChannel >= static_cast<int>(gSlots.size())) return nullptr;
  SSlot& s = gSlots[static_cast<size_t>(v.mChannel)];
  return s.mSerial == v.mSerial && !s.mEnded ? &s : nullptr;
}

}  // namespace

namespace audio_detail {
const SOutputFormat& OutputFormat() { return gFormat; }
bool IsStepped() { return gStepped; }
const char* FormatName(uint16_t format) {
  switch (format) {
    case AUDIO_S16SYS: return "16-bit";
    case AUDIO_F32SYS: return "float";
    default: return "other";
  }
}
}  // namespace audio_detail

bool OpenAudioDevice(int mixChannels, SAudioDeviceInfo& info, std::string& error) {
  if (gOpen) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  // 2048 frames at 44.1 kHz: about 46 ms, enough to keep PulseAudio and PipeWire from
  // crackling while the game loads on the main thread.
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  info.mMixChannels = std::min(kMaxChannels, mixChannels > 0 ? mixChannels * 8 : 32);
  Uint16 format = 0;
  Mix_QuerySpec(&info.mFrequency, &format, &info.mChannels);
  {
    std::lock_guard<std::mutex> lock(gMutex);
    gFormat.mRate = info.mFrequency;
    gFormat.mChannels = info.mChannels;
    gFormat.mFormat = format;
    gFormat.mBytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * info.mChannels;
    gSlots.assign(static_cast<size_t>(info.mMixChannels), SSlot{});
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  info.mDriver = driver ? driver : "unknown";
  if (gStepNextOpen) info.mDriver += " (stepped)";
  gOpen = true;
  gStepped = gStepNextOpen;
  // A stepped device leaves the device thread mixing silence; MixAudioFrames does the rest.
  if (!gStepped) Mix_HookMusic(MixOutput, nullptr);
  return true;
}

void CloseAudioDevice() {
  if (!gOpen) return;
  Mix_HookMusic(nullptr, nullptr);  // returns once the device thread is out of the hook
  std::vector<SSlot> released;
  {
    std::lock_guard<std::mutex> lock(gMutex);
    released.swap(gSlots);
  }
  released.clear();  // frees clips only this table still held
  gOpen = false;
  gStepped = false;
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  std::lock_guard<std::mutex> lock(gMutex);
  gFormat = {};
}

bool IsAudioDeviceOpen() { return gOpen; }

void SetAudioDeviceStepped(bool stepped) { gStepNextOpen = stepped; }

void MixAudioFrames(int frames, std::vector<uint8_t>* output) {
  if (!gOpen || !gStepped || frames <= 0 || gFormat.mBytesPerFrame <= 0) return;
  // In pieces of a device buffer, as the device thread would mix them.
  std::vector<uint8_t> buffer(static_cast<size_t>(std::min(frames, 2048) * gFormat.mBytesPerFrame));
  while (frames > 0) {
    const int now = std::min(frames, 2048);
    const int len = now * gFormat.mBytesPerFrame;
    std::memset(buffer.data(), 0, static_cast<size_t>(len));
    MixOutput(nullptr, buffer.data(), len);
    if (output) output->insert(output->end(), buffer.begin(), buffer.begin() + len);
    frames -= now;
  }
}

int AudioDeviceRate() { return gOpen ? gFormat.mRate : 0; }

namespace {

// An Ogg stream whose last page is cut off, or whose last whole page does not end the
// stream, was cut short: the decoder plays what is there without a word.
std::string OggDamage(const std::string& bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  if (n < 4 || std::memcmp(p, "OggS", 4) != 0) return {};
  size_t at = 0;
  bool ended = false;
  while (at < n) {
    if (n - at < 27 || std::memcmp(p + at, "OggS", 4) != 0) return "cut short or damaged at byte " + std::to_string(at);
    const size_t segments = p[at + 26];
    if (n - at - 27 < segments) return "cut short at byte " + std::to_string(at);
    size_t body = 0;
    for (size_t s = 0; s < segments; ++s) body += p[at + 27 + s];
    const size_t page = 27 + segments + body;
    if (n - at < page) return "cut short at byte " + std::to_string(at);
    ended = (p[at + 5] & 0x04) != 0;
    at += page;
  }
  return ended ? std::string() : "cut short: the stream has no end page";
}

// True when every frame's channels hold the same bytes.
bool SameChannels(const uint8_t* samples, size_t bytes, size_t frameBytes, size_t sampleBytes) {
  for (size_t at = 0; at < bytes; at += frameBytes)
    for (size_t ch = sampleBytes; ch < frameBytes; ch += sampleBytes)
      if (std::memcmp(samples + at, samples + at + ch, sampleBytes) != 0) return false;
  return true;
}

}  // namespace

std::shared_ptr<CAudioClip> DecodeAudioClip(const std::string& bytes, std::string& error) {
  if (!gOpen) {
    error = "no audio device";
    return nullptr;
  }
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
    error = bytes.empty() ? "empty file" : "file too large";
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    error = SDL_GetError();
    return nullptr;
  }
  Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);  // decodes all of it into the device's format
  if (!chunk) {
    error = Mix_GetError();
    return nullptr;
  }
  const size_t frameBytes = static_cast<size_t>(std::max(0, gFormat.mBytesPerFrame));
  const size_t usable = frameBytes > 0 ? chunk->alen / frameBytes * frameBytes : 0;
  std::shared_ptr<CAudioClip> clip;
  if (usable > 0) {
    clip.reset(new CAudioClip());
    const int channels = std::max(1, gFormat.mChannels);
    const size_t sampleBytes = frameBytes / static_cast<size_t>(channels);
    if (channels > 1 && SameChannels(chunk->abuf, usable, frameBytes, sampleBytes)) {
      // Every channel the same (a mono file widened to the device's channels): one is kept.
      clip->mChannels = 1;
      clip->mSamples.resize(usable / static_cast<size_t>(channels));
      for (size_t in = 0, to = 0; in < usable; in += frameBytes, to += sampleBytes)
        std::memcpy(clip->mSamples.data() + to, chunk->abuf + in, sampleBytes);
    } else {
      clip->mChannels = channels;
      clip->mSamples.assign(chunk->abuf, chunk->abuf + usable);
    }
    clip->mSeconds = static_cast<double>(usable / frameBytes) / gFormat.mRate;
  }
  Mix_FreeChunk(chunk);
  if (!clip) error = "no samples";
  else clip->mDamage = OggDamage(bytes);
  return clip;
}

SVoice StartVoice(const std::shared_ptr<CAudioClip>& clip, bool loop, float gain, float fadeInSeconds,
                  bool paused) {
  if (!gOpen || !clip || clip->Samples().empty()) return {};
  gain = std::clamp(gain, 0.0f, 1.0f);
  std::shared_ptr<CAudioClip> previous;  // the slot's old clip goes outside the lock
  std::lock_guard<std::mutex> lock(gMutex);
  size_t c = 0;
  while (c < gSlots.size() && gSlots[c].mSerial != 0 && !gSlots[c].mEnded) ++c;
  if (c == gSlots.size()) {
    if (gSlots.size() >= static_cast<size_t>(kMaxChannels)) return {};
    gSlots.resize(std::min(static_cast<size_t>(kMaxChannels), std::max<size_t>(1, gSlots.size() * 2)));
  }
  SSlot& s = gSlots[c];
  previous = std::move(s.mClip);
  s = SSlot{};
  s.mSerial = ++gSerial;
  s.mClip = clip;
  s.mLoop = loop;
  s.mPaused = paused;
  s.mTarget = s.mCurrent = gain;
  if (fadeInSeconds > 0.0f) {
    s.mFade = EFade::In;
    s.mEnvelope = 0.0f;
    s.mFadeStep = 1.0f / (fadeInSeconds * static_cast<float>(gFormat.mRate));
  }
  return {static_cast<int>(c), s.mSerial};
}

bool IsVoiceActive(const SVoice& voice) {
  std::lock_guard<std::mutex> lock(gMutex);
  return Live(voice) != nullptr;
}

bool IsVoiceFadingOut(const SVoice& voice) {
  std::lock_guard<std::mutex> lock(gMutex);
  const SSlot* s = Live(voice);
  return s && s->mFade == EFade::Out;
}

bool IsVoicePaused(const SVoice& voice) {
  std::lock_guard<std::mutex> lock(gMutex);
  const SSlot* s = Live(voice);
  return s && s->mPaused;
}

void SetVoiceGain(const SVoice& voice, float gain) {
  std::lock_guard<std::mutex> lock(gMutex);
  if (SSlot* s = Live(voice)) s->mTarget = std::clamp(gain, 0.0f, 1.0f);
}

void FadeOutVoice(const SVoice& voice, float seconds) {
  std::lock_guard<std::mutex> lock(gMutex);
  SSlot* s = Live(voice);
  if (!s) return;
  if (seconds <= 0.0f || s->mEnvelope <= 0.0f) {
    s->mEnded = true;
    return;
  }
  // From where the envelope stands, so that a fade-out during a fade-in does not jump.
  const float step = s->mEnvelope / (seconds * static_cast<float>(gFormat.mRate));
  if (s->mFade == EFade::Out && s->mFadeStep >= step) return;  // a quicker fade already runs
  s->mFade = EFade::Out;
  s->mFadeStep = std::max(step, 1e-9f);
}

void StopVoice(const SVoice& voice) {
  std::lock_guard<std::mutex> lock(gMutex);
  if (SSlot* s = Live(voice)) s->mEnded = true;
}

void SetVoicePaused(const SVoice& voice, bool paused) {
  std::lock_guard<std::mutex> lock(gMutex);
  if (SSlot* s = Live(voice)) s->mPaused = paused;
}

}  // namespace platform

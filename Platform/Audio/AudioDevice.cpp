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
audio_detail::SOutputFormat gFormat;

enum class EFade { None, In, Out };

// One mixing channel as our gain stage sees it. The owner fields are the main thread's;
// the rest is shared with the mixer thread under gMutex. No Mix_* call is ever made while
// gMutex is held: the mixer thread holds SDL's audio lock when it asks for gMutex.
struct SChannelControl {
  uint64_t mSerial = 0;
  std::shared_ptr<CAudioClip> mClip;  // kept until the channel is reused or the device closes
  float mTarget = 1.0f;
  float mCurrent = 1.0f;
  float mEnvelope = 1.0f;
  float mFadeStep = 0.0f;
  EFade mFade = EFade::None;
  bool mDone = false;  // a fade-out reached silence; the channel is halted lazily
  bool mPaused = false;
};

std::mutex gMutex;
std::vector<SChannelControl> gControls;
uint64_t gSerial = 0;
constexpr int kMaxChannels = 256;

template <typename Sample>
void ApplyGain(SChannelControl& c, Sample* samples, int frames, int channels) {
  // Glides over about 10 ms so that level changes made every frame do not click.
  const float glide = 1.0f / (0.010f * static_cast<float>(gFormat.mRate));
  for (int f = 0; f < frames; ++f) {
    if (c.mCurrent != c.mTarget) {
      if (c.mCurrent < c.mTarget) c.mCurrent = std::min(c.mTarget, c.mCurrent + glide);
      else c.mCurrent = std::max(c.mTarget, c.mCurrent - glide);
    }
    if (c.mFade == EFade::In) {
      c.mEnvelope += c.mFadeStep;
      if (c.mEnvelope >= 1.0f) {
        c.mEnvelope = 1.0f;
        c.mFade = EFade::None;
      }
    } else if (c.mFade == EFade::Out) {
      c.mEnvelope -= c.mFadeStep;
      if (c.mEnvelope <= 0.0f) {
        c.mEnvelope = 0.0f;
        c.mFade = EFade::None;
        c.mDone = true;
      }
    }
    const float g = c.mDone ? 0.0f : c.mCurrent * c.mEnvelope;
    Sample* frame = samples + static_cast<size_t>(f) * channels;
    for (int ch = 0; ch < channels; ++ch) {
      if constexpr (sizeof(Sample) == 2) {
        frame[ch] = static_cast<Sample>(static_cast<float>(frame[ch]) * g);
      } else {
        frame[ch] *= g;
      }
    }
  }
}

void GainEffect(int channel, void* stream, int len, void*) {
  std::lock_guard<std::mutex> lock(gMutex);
  if (channel < 0 || channel >= static_cast<int>(gControls.size()) || gFormat.mBytesPerFrame <= 0) return;
  SChannelControl& c = gControls[static_cast<size_t>(channel)];
  const int frames = len / gFormat.mBytesPerFrame;
  if (gFormat.mFormat == AUDIO_S16SYS) {
    ApplyGain(c, static_cast<int16_t*>(stream), frames, gFormat.mChannels);
  } else if (gFormat.mFormat == AUDIO_F32SYS) {
    ApplyGain(c, static_cast<float*>(stream), frames, gFormat.mChannels);
  }
}

bool ValidHandle(const SVoice& v) {
  return gOpen && v.mChannel >= 0 && v.mChannel < static_cast<int>(gControls.size()) &&
         gControls[static_cast<size_t>(v.mChannel)].mSerial == v.mSerial && v.mSerial != 0;
}

// Halts the channels whose fade-out has reached silence.
void ReapFinished() {
  std::vector<int> finished;
  {
    std::lock_guard<std::mutex> lock(gMutex);
    for (size_t i = 0; i < gControls.size(); ++i)
      if (gControls[i].mDone) finished.push_back(static_cast<int>(i));
  }
  for (int c : finished) Mix_HaltChannel(c);
}

int FreeChannel() {
  const int count = static_cast<int>(gControls.size());
  for (int c = 0; c < count; ++c)
    if (!Mix_Playing(c)) return c;
  if (count >= kMaxChannels) return -1;
  const int grown = Mix_AllocateChannels(std::min(kMaxChannels, count * 2));
  if (grown <= count) return -1;
  std::lock_guard<std::mutex> lock(gMutex);
  gControls.resize(static_cast<size_t>(grown));
  return count;
}

}  // namespace

namespace audio_detail {
const SOutputFormat& OutputFormat() { return gFormat; }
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
  info.mMixChannels = Mix_AllocateChannels(mixChannels > 0 ? mixChannels * 8 : 32);
  Uint16 format = 0;
  Mix_QuerySpec(&info.mFrequency, &format, &info.mChannels);
  gFormat.mRate = info.mFrequency;
  gFormat.mChannels = info.mChannels;
  gFormat.mFormat = format;
  gFormat.mBytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * info.mChannels;
  {
    std::lock_guard<std::mutex> lock(gMutex);
    gControls.assign(static_cast<size_t>(std::max(0, info.mMixChannels)), SChannelControl{});
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  info.mDriver = driver ? driver : "unknown";
  gOpen = true;
  audio_detail::InstallStreamMixer(true);
  return true;
}

void CloseAudioDevice() {
  if (!gOpen) return;
  audio_detail::InstallStreamMixer(false);
  Mix_HaltChannel(-1);
  std::vector<SChannelControl> released;
  {
    std::lock_guard<std::mutex> lock(gMutex);
    released.swap(gControls);
  }
  released.clear();  // frees clips only this table still held
  gOpen = false;
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  gFormat = {};
}

bool IsAudioDeviceOpen() { return gOpen; }

CAudioClip::~CAudioClip() {
  // Mix_FreeChunk halts any channel still playing it; after the device closed it only frees.
  if (mChunk) Mix_FreeChunk(static_cast<Mix_Chunk*>(mChunk));
}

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
  Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);  // decodes all of it; the bytes may go afterwards
  if (!chunk) {
    error = Mix_GetError();
    return nullptr;
  }
  if (chunk->alen == 0 || gFormat.mBytesPerFrame <= 0) {
    Mix_FreeChunk(chunk);
    error = "no samples";
    return nullptr;
  }
  std::shared_ptr<CAudioClip> clip(new CAudioClip());
  clip->mChunk = chunk;
  clip->mSeconds = static_cast<double>(chunk->alen) / gFormat.mBytesPerFrame / gFormat.mRate;
  clip->mDamage = OggDamage(bytes);
  return clip;
}

SVoice StartVoice(const std::shared_ptr<CAudioClip>& clip, bool loop, float gain, float fadeInSeconds,
                  bool paused) {
  if (!gOpen || !clip || !clip->Handle()) return {};
  ReapFinished();
  const int c = FreeChannel();
  if (c < 0) return {};
  gain = std::clamp(gain, 0.0f, 1.0f);
  SVoice voice;
  {
    std::lock_guard<std::mutex> lock(gMutex);
    SChannelControl& ctl = gControls[static_cast<size_t>(c)];
    ctl.mSerial = ++gSerial;
    ctl.mClip = clip;
    ctl.mTarget = ctl.mCurrent = gain;
    ctl.mFade = fadeInSeconds > 0.0f ? EFade::In : EFade::None;
    ctl.mEnvelope = fadeInSeconds > 0.0f ? 0.0f : 1.0f;
    ctl.mFadeStep = fadeInSeconds > 0.0f ? 1.0f / (fadeInSeconds * static_cast<float>(gFormat.mRate)) : 0.0f;
    ctl.mDone = false;
    ctl.mPaused = paused;
    voice = {c, ctl.mSerial};
  }
  Mix_UnregisterAllEffects(c);
  Mix_RegisterEffect(c, GainEffect, nullptr, nullptr);
  Mix_Volume(c, MIX_MAX_VOLUME);
  if (Mix_PlayChannel(c, static_cast<Mix_Chunk*>(clip->Handle()), loop ? -1 : 0) < 0) {
    Mix_UnregisterAllEffects(c);
    std::lock_guard<std::mutex> lock(gMutex);
    gControls[static_cast<size_t>(c)].mSerial = 0;
    return {};
  }
  if (paused) Mix_Pause(c);
  return voice;
}

bool IsVoiceActive(const SVoice& voice) {
  if (!ValidHandle(voice)) return false;
  bool done;
  {
    std::lock_guard<std::mutex> lock(gMutex);
    done = gControls[static_cast<size_t>(voice.mChannel)].mDone;
  }
  if (done) {
    Mix_HaltChannel(voice.mChannel);
    return false;
  }
  return Mix_Playing(voice.mChannel) != 0;
}

bool IsVoiceFadingOut(const SVoice& voice) {
  if (!IsVoiceActive(voice)) return false;
  std::lock_guard<std::mutex> lock(gMutex);
  return gControls[static_cast<size_t>(voice.mChannel)].mFade == EFade::Out;
}

bool IsVoicePaused(const SVoice& voice) {
  if (!IsVoiceActive(voice)) return false;
  std::lock_guard<std::mutex> lock(gMutex);
  return gControls[static_cast<size_t>(voice.mChannel)].mPaused;
}

void SetVoiceGain(const SVoice& voice, float gain) {
  if (!ValidHandle(voice)) return;
  std::lock_guard<std::mutex> lock(gMutex);
  gControls[static_cast<size_t>(voice.mChannel)].mTarget = std::clamp(gain, 0.0f, 1.0f);
}

void FadeOutVoice(const SVoice& voice, float seconds) {
  if (!IsVoiceActive(voice)) return;
  if (seconds <= 0.0f) {
    StopVoice(voice);
    return;
  }
  std::lock_guard<std::mutex> lock(gMutex);
  SChannelControl& ctl = gControls[static_cast<size_t>(voice.mChannel)];
  // From where the envelope stands, so that a fade-out during a fade-in does not jump.
  const float step = ctl.mEnvelope / (seconds * static_cast<float>(gFormat.mRate));
  if (ctl.mFade == EFade::Out && ctl.mFadeStep >= step) return;  // a quicker fade already runs
  ctl.mFade = EFade::Out;
  ctl.mFadeStep = std::max(step, 1e-9f);
  if (ctl.mEnvelope <= 0.0f) ctl.mDone = true;
}

void StopVoice(const SVoice& voice) {
  if (!ValidHandle(voice)) return;
  Mix_HaltChannel(voice.mChannel);
  std::lock_guard<std::mutex> lock(gMutex);
  gControls[static_cast<size_t>(voice.mChannel)].mSerial = 0;
}

void SetVoicePaused(const SVoice& voice, bool paused) {
  if (!IsVoiceActive(voice)) return;
  {
    std::lock_guard<std::mutex> lock(gMutex);
    gControls[static_cast<size_t>(voice.mChannel)].mPaused = paused;
  }
  if (paused) Mix_Pause(voice.mChannel);
  else Mix_Resume(voice.mChannel);
}

}  // namespace platform

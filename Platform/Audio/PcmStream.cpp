/*
 * Feeds decoded PCM into the device's output and keeps a clock of what has been played. Put hands
 * samples to an SDL_AudioStream, which converts them to the output format; MixStreams takes the
 * converted bytes of each unpaused stream, adds them to the device's buffer and notes how many
 * frames went out and when. PlayedSeconds works out its time from those notes. One mutex guards
 * the list of streams and their state, since the mixer runs in a thread of its own.
 */
#include "Audio/PcmStream.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "Audio/AudioDevice.h"
#include "Audio/MixerInternal.h"

namespace platform {

struct CPcmStream::Impl {
  SDL_AudioStream* mStream = nullptr;
  int mInChannels = 0;
  int mInRate = 0;
  float mGain = 1.0f;
  bool mPaused = false;
  uint64_t mPlayedFrames = 0;  // output frames handed to the device
  // The clock between callbacks: the frames before the last callback, what it took, when.
  uint64_t mClockBase = 0;
  uint64_t mClockSpan = 0;
  uint64_t mClockTicks = 0;
};

namespace {

std::mutex gStreamsMutex;  // taken by the mixer thread inside SDL's audio lock
// Raw pointers to state owned by the CPcmStream objects: Create adds one, and the destructor takes
// it out before the state is freed.
std::vector<CPcmStream::Impl*> gStreams;
// Grows to the longest buffer asked for and is then reused; touched only under gStreamsMutex.
std::vector<uint8_t> gScratch;

template <typename Sample>
void MixInto(Sample* out, const Sample* in, size_t count, float gain) {
  for (size_t i = 0; i < count; ++i) audio_detail::AddSample(out[i], in[i], gain);
}

}  // namespace

namespace audio_detail {
void MixStreams(Uint8* stream, int len) {
  const audio_detail::SOutputFormat& fmt = audio_detail::OutputFormat();
  std::lock_guard<std::mutex> lock(gStreamsMutex);
  if (gStreams.empty() || fmt.mBytesPerFrame <= 0) return;
  if (gScratch.size() < static_cast<size_t>(len)) gScratch.resize(static_cast<size_t>(len));
  const uint64_t now = SDL_GetPerformanceCounter();
  for (CPcmStream::Impl* s : gStreams) {
    if (s->mPaused) continue;
    const int available = SDL_AudioStreamAvailable(s->mStream);
    int want = std::min(len, available);
    // Whole frames only, or the channels would change places from here on: at 4 bytes a frame,
    // 1002 available bytes give 1000, which is 250 frames.
    want -= want % fmt.mBytesPerFrame;
    int got = want > 0 ? SDL_AudioStreamGet(s->mStream, gScratch.data(), want) : 0;
    if (got < 0) got = 0;
    got -= got % fmt.mBytesPerFrame;
    if (fmt.mFormat == AUDIO_S16SYS) {
      MixInto(reinterpret_cast<int16_t*>(stream), reinterpret_cast<const int16_t*>(gScratch.data()),
              static_cast<size_t>(got) / 2, s->mGain);
    } else if (fmt.mFormat == AUDIO_F32SYS) {
      MixInto(reinterpret_cast<float*>(stream), reinterpret_cast<const float*>(gScratch.data()),
              static_cast<size_t>(got) / 4, s->mGain);
    }
    const uint64_t frames = static_cast<uint64_t>(got / fmt.mBytesPerFrame);
    // The base is the count before this buffer. A starved stream gets a span of 0, so its clock
    // stands still at mPlayedFrames.
    s->mClockBase = s->mPlayedFrames;
    s->mClockSpan = frames;
    s->mClockTicks = now;
    s->mPlayedFrames += frames;
  }
}
}  // namespace audio_detail

namespace {

double ClockFrames(const CPcmStream::Impl& s, int rate) {
  // A stepped device has no time between its mixes: the clock is what was mixed.
  if (s.mPaused || s.mClockSpan == 0 || audio_detail::IsStepped())
    return static_cast<double>(s.mClockBase + s.mClockSpan);
  const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - s.mClockTicks) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
  // Time since the callback counts only up to the frames it took. With base 48000, span 1024 and
  // rate 48000, 10 ms gives 48480, while 30 ms (1440 frames) stops at 49024.
  const double span = std::min(elapsed * rate, static_cast<double>(s.mClockSpan));
  return static_cast<double>(s.mClockBase) + span;
}

}  // namespace

std::unique_ptr<CPcmStream> CPcmStream::Create(int channels, int rate) {
  const audio_detail::SOutputFormat& fmt = audio_detail::OutputFormat();
  if (!IsAudioDeviceOpen() || channels < 1 || channels > 8 || rate < 1000 || rate > 192000) return nullptr;
  SDL_AudioStream* sdl = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(channels), rate, fmt.mFormat,
                                            static_cast<Uint8>(fmt.mChannels), fmt.mRate);
  if (!sdl) return nullptr;
  std::unique_ptr<CPcmStream> stream(new CPcmStream());
  stream->mImpl = std::make_unique<Impl>();
  stream->mImpl->mStream = sdl;
  stream->mImpl->mInChannels = channels;
  stream->mImpl->mInRate = rate;
  std::lock_guard<std::mutex> lock(gStreamsMutex);
  gStreams.push_back(stream->mImpl.get());
  return stream;
}

CPcmStream::~CPcmStream() {
  if (!mImpl) return;
  {
    // Leaves the list under the lock first: after that no mix can reach the SDL stream, so it can
    // be freed outside the lock.
    std::lock_guard<std::mutex> lock(gStreamsMutex);
    gStreams.erase(std::remove(gStreams.begin(), gStreams.end(), mImpl.get()), gStreams.end());
  }
  SDL_FreeAudioStream(mImpl->mStream);
}

void CPcmStream::Put(const float* samples, int frames) {
  if (frames <= 0 || !samples) return;
  std::lock_guard<std::mutex> lock(gStreamsMutex);
  SDL_AudioStreamPut(mImpl->mStream, samples,
                     frames * mImpl->mInChannels * static_cast<int>(sizeof(float)));
}

double CPcmStream::PlayedSeconds() const {
  const int rate = audio_detail::OutputFormat().mRate;
  if (rate <= 0) return 0.0;
  std::lock_guard<std::mutex> lock(gStreamsMutex);
  return ClockFrames(*mImpl, rate) / rate;
}

double CPcmStream::QueuedSeconds() const {
  const audio_detail::SOutputFormat& fmt = audio_detail::OutputFormat();
  if (fmt.mRate <= 0 || fmt.mBytesPerFrame <= 0) return 0.0;
  std::lock_guard<std::mutex> lock(gStreamsMutex);
  // SDL counts the bytes after conversion, so they are divided by the output's frame size and
  // rate, not by those of the input.
  const int bytes = SDL_AudioStreamAvailable(mImpl->mStream);
  return static_cast<double>(bytes / fmt.mBytesPerFrame) / fmt.mRate;
}

void CPcmStream::SetGain(float gain) {
  std::lock_guard<std::mutex> lock(gStreamsMutex);
  mImpl->mGain = std::clamp(gain, 0.0f, 1.0f);
}

void CPcmStream::SetPaused(bool paused) {
  const int rate = audio_detail::OutputFormat().mRate;
  std::lock_guard<std::mutex> lock(gStreamsMutex);
  if (paused == mImpl->mPaused) return;
  if (paused && rate > 0) {
    // The clock stops where it stands now, not at the end of the last callback.
    const double at = ClockFrames(*mImpl, rate);
    mImpl->mClockBase = static_cast<uint64_t>(at);
    // With a span of 0, ClockFrames returns the base alone, whatever time passes.
    mImpl->mClockSpan = 0;
  }
  mImpl->mPaused = paused;
}

void CPcmStream::Reset() {
  std::lock_guard<std::mutex> lock(gStreamsMutex);
  SDL_AudioStreamClear(mImpl->mStream);
  // mClockTicks may stay old, because it is not read while the span is 0. Gain and pause are kept.
  mImpl->mPlayedFrames = mImpl->mClockBase = mImpl->mClockSpan = 0;
}

}  // namespace platform

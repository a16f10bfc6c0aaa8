#pragma once
// A stream of PCM samples mixed into the device output, for the sound track of a video.
// The decoder puts float samples in at the stream's own rate and channel count; the mixer
// converts, mixes and counts what it has played, which is the clock the picture follows.
#include <cstdint>
#include <memory>

namespace platform {

class CPcmStream {
 public:
  // Null when the audio device is not open (the caller then keeps time by frames).
  static std::unique_ptr<CPcmStream> Create(int channels, int rate);
  ~CPcmStream();
  CPcmStream(const CPcmStream&) = delete;
  CPcmStream& operator=(const CPcmStream&) = delete;

  // Interleaved samples, frames x channels floats.
  void Put(const float* samples, int frames);
  // Seconds of sound given to the device so far, smoothed between the mixer's callbacks
  // by the time since the last one. Stops while paused or starved.
  double PlayedSeconds() const;
  // Seconds put in but not yet played.
  double QueuedSeconds() const;
  void SetGain(float gain);
  void SetPaused(bool paused);
  // Forgets what is queued and sets the clock back to 0.
  void Reset();

  struct Impl;

 private:
  CPcmStream() = default;
  std::unique_ptr<Impl> mImpl;
};

}  // namespace platform

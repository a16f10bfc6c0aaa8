#pragma once
// One playing video: decoding, the clock and the sound track. The picture follows the
// sound track's clock (what the device has played); without a sound track, or without an
// audio device, it follows the frame clock (the dt of each Update). A clip whose file is
// missing or broken reads as stopped, so a cut-scene ends at once.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Audio/PcmStream.h"
#include "Video/OggVideo.h"

namespace qvrvideo {

class CVideoPlayer;

class CVideoClip {
 public:
  // The player gives volumes and freezing; it may be null (no sound then).
  explicit CVideoClip(CVideoPlayer* player);
  ~CVideoClip();
  CVideoClip(const CVideoClip&) = delete;
  CVideoClip& operator=(const CVideoClip&) = delete;

  // Reads the headers of an .ogv file's bytes; false with a log entry naming the clip.
  bool Open(std::shared_ptr<const std::string> bytes, const std::wstring& name);
  bool IsOpen() const { return mDecoder != nullptr; }

  // Starts from the beginning (loop: again and again), skipping the first startAt seconds.
  void Play(bool loop, float startAt);
  void Stop();
  void Pause();
  void UnPause();
  bool IsStopped() const { return !mPlaying; }
  bool IsPaused() const { return mPaused; }

  // Advances by dt (the frame clock) and decodes up to the picture for the clock's time;
  // true when a new picture is ready for CopyPicture.
  bool Update(float dt);
  // The time of the clip being shown now, in seconds from its start.
  double GetTime() const;
  // Writes the current picture as B, G, R, A rows; clears the new-picture flag.
  void CopyPicture(uint8_t* bgra, int pitch);
  bool HasPicture() const { return mHavePicture; }

  int GetWidth() const { return mInfo.mWidth; }
  int GetHeight() const { return mInfo.mHeight; }
  double GetDuration() const { return mInfo.mDuration; }
  double GetFps() const { return mInfo.mFps; }
  int64_t GetFrameCount() const { return mInfo.mFrameCount; }
  int64_t GetDecodedFrames() const { return mDecoder ? mDecoder->DecodedFrames() : 0; }
  bool HasSoundTrack() const { return mInfo.mHasAudio; }
  bool IsAudioClock() const { return mStream && !mFrameClockOnly; }
  const std::wstring& GetName() const { return mName; }

  // Called by the player: its per-frame top-up of the sound track, freezing, volume.
  void FeedAudio();
  void SetFrozen(bool frozen);
  void SetVolume(float volume);
  void ForgetPlayer() { mPlayer = nullptr; }

 private:
  bool Restart();
  void End(const char* why);
  void ApplyPause();

  CVideoPlayer* mPlayer;
  std::wstring mName;
  std::shared_ptr<const std::string> mBytes;
  std::unique_ptr<platform::COggVideoDecoder> mDecoder;
  std::unique_ptr<platform::CPcmStream> mStream;
  platform::SVideoInfo mInfo;
  std::vector<float> mSamples;
  bool mPlaying = false;
  bool mLoop = false;
  bool mPaused = false;
  bool mFrozen = false;
  bool mVideoEnded = false;
  bool mHavePicture = false;
  bool mNewPicture = false;
  bool mFrameClockOnly = false;  // the sound track ended (or starved for good): frames keep time
  double mFrameClock = 0.0;
  double mAudioBase = 0.0;  // clip time at which the stream's clock started
  double mSkipAudio = 0.0;  // seconds of sound still to drop after a start past 0
  float mVolume = 1.0f;
};

}  // namespace qvrvideo

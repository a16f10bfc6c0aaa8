/*
 * Plays one video by decoding frames until the picture catches up with a clock. Play rewinds
 * through Restart; Update then feeds the sound, reads the clock, decodes what is due and detects
 * the end or the loop. FeedAudio may also be called by the player between updates. Pausing and
 * freezing are separate flags, which ApplyPause joins into one state for the sound stream.
 */
#include "qvrvideo/VideoClip.h"

#include <algorithm>
#include <cmath>

#include "qvrlog/Log.h"
#include "qvrvideo/VideoPlayer.h"
#include "Audio/AudioDevice.h"

namespace qvrvideo {
namespace {

constexpr double kAudioAhead = 0.3;  // seconds of sound kept queued ahead of the device
constexpr int kAudioChunk = 4096;

}  // namespace

CVideoClip::CVideoClip(CVideoPlayer* player) : mPlayer(player) {
  // Register calls back SetVolume and SetFrozen; there is no stream yet, so the volume waits in
  // mVolume until Open.
  if (mPlayer) mPlayer->Register(this);
}

CVideoClip::~CVideoClip() {
  if (mPlayer) mPlayer->Unregister(this);
}

bool CVideoClip::Open(std::shared_ptr<const std::string> bytes, const std::wstring& name) {
  mName = name;
  mBytes = std::move(bytes);
  mPlaying = false;
  mStream.reset();
  mDecoder.reset();
  const bool withAudio = mPlayer && mPlayer->HasSound() && platform::IsAudioDeviceOpen();
  std::string error;
  mDecoder = platform::COggVideoDecoder::Open(mBytes, withAudio, error);
  if (!mDecoder) {
    VideoLog().Entry(qvrcore::LogLevel::Error, __FILE__, __LINE__, L"Clip %s: %S.", mName.c_str(), error.c_str());
    return false;
  }
  mInfo = mDecoder->Info();
  if (mInfo.mHasAudio) {
    mStream = platform::CPcmStream::Create(mInfo.mAudioChannels, mInfo.mAudioRate);
    if (!mStream) {
      // No way to play the sound: read the file again without it, so its pages are not kept.
      mDecoder = platform::COggVideoDecoder::Open(mBytes, false, error);
      if (!mDecoder) return false;
    }
  }
  if (mStream) mStream->SetGain(mVolume);
  VideoLog().Entry(qvrcore::LogLevel::Info, __FILE__, __LINE__,
                   L"Clip %s: %d x %d, %.2f frames a second, %.2f s, %S.", mName.c_str(), mInfo.mWidth, mInfo.mHeight,
                   mInfo.mFps, mInfo.mDuration, mStream ? "with sound" : "without sound");
  return true;
}

// Rewinds by opening a second decoder on the kept bytes. The old one is replaced only once that
// succeeds. mHavePicture is left alone, so a loop does not lose its picture.
bool CVideoClip::Restart() {
  std::string error;
  auto decoder = platform::COggVideoDecoder::Open(mBytes, mStream != nullptr, error);
  if (!decoder) {
    VideoLog().Entry(qvrcore::LogLevel::Error, __FILE__, __LINE__, L"Clip %s: %S.", mName.c_str(), error.c_str());
    return false;
  }
  mDecoder = std::move(decoder);
  if (mStream) mStream->Reset();
  mVideoEnded = false;
  mFrameClockOnly = false;
  mFrameClock = 0.0;
  mAudioBase = 0.0;
  mSkipAudio = 0.0;
  return true;
}

void CVideoClip::Play(bool loop, float startAt) {
  if (!mDecoder) {
    mPlaying = false;
    return;
  }
  if (!Restart()) {
    End("could not start");
    return;
  }
  mPlaying = true;
  mLoop = loop;
  mPaused = false;
  const double skip = std::isfinite(startAt) ? std::clamp(static_cast<double>(startAt), 0.0, 36000.0) : 0.0;
  if (skip > 0.0) {
    // The stream's clock does not know about the skip, so mAudioBase adds it: after a start at 2
    // s, 0.5 s played reads as 2.5 s.
    mFrameClock = mAudioBase = mSkipAudio = skip;
    // Frames before the start are decoded (each depends on the one before) but not shown.
    std::string error;
    // At 25 frames a second and a skip of 1 s this drops 25 frames; the Update below then decodes
    // the one that starts at 1 s. mNewPicture stays unset for dropped frames.
    while (static_cast<double>(mDecoder->DecodedFrames() + 1) / mInfo.mFps <= skip) {
      if (mDecoder->NextFrame(error) != platform::COggVideoDecoder::EResult::Frame) break;
      mHavePicture = true;
    }
  }
  // Must follow mPlaying = true, since ApplyPause holds the stream while the clip is not playing.
  ApplyPause();
  VideoLog().Entry(qvrcore::LogLevel::Info, __FILE__, __LINE__, L"Clip %s started%S.", mName.c_str(),
                   loop ? " (looping)" : "");
  Update(0.0f);
}

void CVideoClip::End(const char* why) {
  mPlaying = false;
  if (mStream) mStream->Reset();
  VideoLog().Entry(qvrcore::LogLevel::Info, __FILE__, __LINE__, L"Clip %s %S.", mName.c_str(), why);
}

void CVideoClip::Stop() {
  if (mPlaying) End("stopped");
}

void CVideoClip::Pause() {
  mPaused = true;
  ApplyPause();
}

void CVideoClip::UnPause() {
  mPaused = false;
  ApplyPause();
}

void CVideoClip::SetFrozen(bool frozen) {
  mFrozen = frozen;
  ApplyPause();
}

void CVideoClip::ApplyPause() {
  // One reason is enough to hold the sound: UnPause on a frozen clip stays silent until it is
  // unfrozen too.
  if (mStream) mStream->SetPaused(mPaused || mFrozen || !mPlaying);
}

void CVideoClip::SetVolume(float volume) {
  mVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  if (mStream) mStream->SetGain(mVolume);
}

double CVideoClip::GetTime() const {
  if (!mDecoder) return 0.0;
  if (IsAudioClock()) return mAudioBase + mStream->PlayedSeconds();
  return mFrameClock;
}

void CVideoClip::FeedAudio() {
  if (!mPlaying || !mStream || mFrameClockOnly || !mDecoder) return;
  // At 48 kHz a chunk lasts about 0.085 s, so four fill an empty queue. Dropped chunks count
  // towards the 64 as well, which spreads a start far into the clip over several calls.
  for (int guard = 0; guard < 64 && !mDecoder->AudioEnded() && mStream->QueuedSeconds() < kAudioAhead; ++guard) {
    const int frames = mDecoder->ReadAudio(mSamples, kAudioChunk);
    if (frames <= 0) break;
    int from = 0;
    if (mSkipAudio > 0.0) {
      const double skipFrames = mSkipAudio * mInfo.mAudioRate;
      // A skip of 0.1 s at 48 kHz is 4800 frames: the first chunk of 4096 is dropped whole, and
      // the second is queued from about frame 704.
      if (frames <= skipFrames) {
        mSkipAudio -= static_cast<double>(frames) / mInfo.mAudioRate;
        continue;
      }
      from = static_cast<int>(skipFrames);
      mSkipAudio = 0.0;
    }
    mStream->Put(mSamples.data() + static_cast<size_t>(from) * mInfo.mAudioChannels, frames - from);
  }
}

bool CVideoClip::Update(float dt) {
  if (!mPlaying || !mDecoder || mPaused || mFrozen) return false;
  if (!IsAudioClock() && std::isfinite(dt) && dt > 0.0f) mFrameClock += dt;
  FeedAudio();
  // Read before the switch below, because GetTime returns mFrameClock afterwards; storing t there
  // keeps the time from jumping.
  double t = GetTime();
  if (mStream && !mFrameClockOnly && mDecoder->AudioEnded() && mStream->QueuedSeconds() <= 0.0) {
    // The sound track is over: the frames keep time from here.
    mFrameClockOnly = true;
    mFrameClock = t;
  }
  const int most = std::max(1, static_cast<int>(mInfo.mFps * 2));  // a long stall skips, never hangs
  std::string error;
  // Frame n is due at n / fps. At 25 frames a second and t = 0.1, a fresh clip decodes three
  // frames (0, 0.04 and 0.08 s) and only the last can be copied.
  for (int n = 0; n < most && !mVideoEnded && static_cast<double>(mDecoder->DecodedFrames()) / mInfo.mFps <= t; ++n) {
    switch (mDecoder->NextFrame(error)) {
      case platform::COggVideoDecoder::EResult::Frame:
        mHavePicture = mNewPicture = true;
        break;
      case platform::COggVideoDecoder::EResult::End:
        mVideoEnded = true;
        break;
      case platform::COggVideoDecoder::EResult::Error:
        VideoLog().Entry(qvrcore::LogLevel::Error, __FILE__, __LINE__, L"Clip %s: %S at frame %lld.", mName.c_str(),
                         error.c_str(), static_cast<long long>(mDecoder->DecodedFrames()));
        End("ended on a broken frame");
        return mNewPicture;
    }
  }
  const bool soundDone = !mStream || mFrameClockOnly;
  // The last frame keeps its full time: 50 frames at 25 a second end at 2 s, or later if the sound
  // runs longer.
  if (mVideoEnded && soundDone && t >= static_cast<double>(mDecoder->DecodedFrames()) / mInfo.mFps) {
    // Without the frame count test, a clip with no frames would restart and call Update from here
    // without end.
    if (mLoop && mDecoder->DecodedFrames() > 0) {
      if (!Restart()) {
        End("could not loop");
      } else {
        ApplyPause();
        Update(0.0f);
      }
    } else {
      End("ended");
    }
  }
  // Stays true on later calls too, until CopyPicture clears it.
  return mNewPicture;
}

void CVideoClip::CopyPicture(uint8_t* bgra, int pitch) {
  if (mDecoder) mDecoder->ConvertPicture(bgra, pitch);
  mNewPicture = false;
}

}  // namespace qvrvideo

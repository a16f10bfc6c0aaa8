#pragma once
// Ogg Theora video with an optional Vorbis sound track, decoded from bytes in memory.
// The bytes are outside data: headers are checked and bounded before anything is
// allocated for them, and a broken stream ends the clip with an error, never a crash.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct SVideoInfo {
  int mWidth = 0;   // the picture (the frame may be larger; only the picture is shown)
  int mHeight = 0;
  double mFps = 0.0;
  int64_t mFrameCount = 0;  // from the last page's position; 0 when the file does not say
  double mDuration = 0.0;   // the longer of picture and sound
  bool mHasAudio = false;
  int mAudioChannels = 0;
  int mAudioRate = 0;
};

class COggVideoDecoder {
 public:
  enum class EResult { Frame, End, Error };

  // Reads the headers; null with the reason when the bytes are not an Ogg file with a
  // Theora stream of a sane size.
  static std::unique_ptr<COggVideoDecoder> Open(std::shared_ptr<const std::string> bytes, bool withAudio,
                                                std::string& error);
  ~COggVideoDecoder();
  COggVideoDecoder(const COggVideoDecoder&) = delete;
  COggVideoDecoder& operator=(const COggVideoDecoder&) = delete;

  const SVideoInfo& Info() const { return mInfo; }
  // Decodes the next frame (a repeated frame counts as one); End after the last.
  EResult NextFrame(std::string& error);
  // Frames decoded so far; the last one is shown from (count - 1) / fps.
  int64_t DecodedFrames() const { return mDecoded; }
  // Writes the last decoded picture as rows of B, G, R, A bytes (width x 4 and more per
  // row); nothing before the first frame.
  void ConvertPicture(uint8_t* bgra, int pitch) const;
  // Up to maxFrames of sound as interleaved floats; 0 once the sound track has ended (or
  // when there is none).
  int ReadAudio(std::vector<float>& samples, int maxFrames);
  bool AudioEnded() const { return mAudioEnded; }

  struct Impl;

 private:
  COggVideoDecoder() = default;
  std::unique_ptr<Impl> mImpl;
  SVideoInfo mInfo;
  int64_t mDecoded = 0;
  bool mAudioEnded = true;
};

}  // namespace platform

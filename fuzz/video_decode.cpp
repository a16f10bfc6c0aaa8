// Opens arbitrary bytes as an .ogv clip and decodes every frame, picture and sound, as a
// cut-scene would (bounded, so that a slow input cannot stall the run).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Video/OggVideo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto bytes = std::make_shared<const std::string>(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto decoder = platform::COggVideoDecoder::Open(bytes, true, error);
  if (!decoder) return 0;
  const platform::SVideoInfo& info = decoder->Info();
  std::vector<uint8_t> picture(static_cast<size_t>(info.mWidth) * info.mHeight * 4);
  std::vector<float> samples;
  for (int frame = 0; frame < 64; ++frame) {
    const auto result = decoder->NextFrame(error);
    if (result != platform::COggVideoDecoder::EResult::Frame) break;
    decoder->ConvertPicture(picture.data(), info.mWidth * 4);
    decoder->ReadAudio(samples, 2048);
  }
  return 0;
}

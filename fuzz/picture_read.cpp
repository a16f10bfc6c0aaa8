// Decodes arbitrary bytes as a picture named .png, .tga and .jpg in turn (the name decides
// only for TGA, which has no signature) and checks what a decoded picture promises: a size
// within the bounds and exactly four bytes a pixel.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Image/ImageLoad.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (const char* extension : {"png", "tga", "jpg"}) {
    int w = 0, h = 0;
    (void)platform::ReadImageHeaderSize(bytes, extension, w, h);
    platform::SImage image;
    std::string error;
    if (!platform::DecodeImage(bytes, extension, image, error)) {
      if (error.empty()) std::abort();  // a failure always says why
      continue;
    }
    if (image.width <= 0 || image.height <= 0 || image.width > platform::kMaxImageSide ||
        image.height > platform::kMaxImageSide ||
        static_cast<uint64_t>(image.width) * static_cast<uint64_t>(image.height) > platform::kMaxImagePixels ||
        image.bgra.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
      std::abort();
    unsigned sum = 0;
    for (size_t i = 0; i < image.bgra.size(); i += 61) sum += image.bgra[i];
    volatile unsigned sink = sum;
    (void)sink;
  }
  return 0;
}

#include "Image/ImageLoad.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>

namespace platform {
namespace {

uint32_t Be32(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }
uint16_t Be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

bool IsTgaExtension(std::string_view ext) {
  return ext.size() == 3 && (ext[0] | 0x20) == 't' && (ext[1] | 0x20) == 'g' && (ext[2] | 0x20) == 'a';
}

bool JpegSize(const uint8_t* p, size_t n, int& w, int& h) {
  size_t i = 2;
  while (i + 4 <= n) {
    if (p[i] != 0xFF) return false;
    const uint8_t marker = p[i + 1];
    if (marker == 0xFF) {
      ++i;
      continue;
    }
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
      i += 2;
      continue;
    }
    const uint16_t length = Be16(p + i + 2);
    if (length < 2) return false;
    // Start-of-frame markers (all but DHT C4, JPG C8 and DAC CC) hold the size.
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      if (i + 9 > n) return false;
      h = Be16(p + i + 5);
      w = Be16(p + i + 7);
      return true;
    }
    i += 2 + length;
  }
  return false;
}

// Every chunk of a PNG lies whole within the bytes, an image data chunk comes before
// the end chunk, and the end chunk is there. libpng reads through SDL_image's callback,
// which does not report a short read: a chunk cut off or claiming more bytes than remain
// would make it parse stale buffer contents, possibly for ever.
bool PngChunksWhole(const uint8_t* p, size_t n, std::string& error) {
  size_t at = 8;
  bool imageData = false;
  while (true) {
    if (n - at < 12) {
      error = "cut short (chunk at byte " + std::to_string(at) + ")";
      return false;
    }
    const uint32_t length = Be32(p + at);
    if (length > 0x7FFFFFFFu || length > n - at - 12) {
      error = "cut short (chunk at byte " + std::to_string(at) + " claims " + std::to_string(length) + " bytes)";
      return false;
    }
    const uint8_t* type = p + at + 4;
    if (std::memcmp(type, "IDAT", 4) == 0) imageData = true;
    if (std::memcmp(type, "IEND", 4) == 0) {
      if (!imageData) error = "no image data";
      return imageData;
    }
    at += 12 + length;
  }
}

enum class EFormat { kNone, kPng, kJpeg, kTga };

// The picture's format and the size its header states. The decoder is then told the same
// format, so the size checked before decoding is the one the decoder reads.
EFormat Sniff(const std::string& bytes, std::string_view extension, int& width, int& height) {
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  const size_t n = bytes.size();
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (n >= 8 && std::memcmp(p, kPng, 8) == 0) {
    if (n < 24 || std::memcmp(p + 12, "IHDR", 4) != 0) return EFormat::kNone;
    const uint32_t w = Be32(p + 16), h = Be32(p + 20);
    if (w > 0x7FFFFFFF || h > 0x7FFFFFFF) return EFormat::kNone;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return EFormat::kPng;
  }
  if (n >= 4 && p[0] == 0xFF && p[1] == 0xD8) return JpegSize(p, n, width, height) ? EFormat::kJpeg : EFormat::kNone;
  if (IsTgaExtension(extension) && n >= 18) {
    width = Le16(p + 12);
    height = Le16(p + 14);
    return EFormat::kTga;
  }
  return EFormat::kNone;
}

}  // namespace

bool ReadImageHeaderSize(const std::string& bytes, std::string_view extension, int& width, int& height) {
  return Sniff(bytes, extension, width, height) != EFormat::kNone;
}

bool DecodeImage(const std::string& bytes, std::string_view extension, SImage& out, std::string& error) {
  int w = 0, h = 0;
  const EFormat format = Sniff(bytes, extension, w, h);
  if (format == EFormat::kNone) {
    error = "not a PNG, JPEG or TGA picture";
    return false;
  }
  if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide ||
      static_cast<uint64_t>(w) * static_cast<uint64_t>(h) > kMaxImagePixels) {
    error = "picture size " + std::to_string(w) + " x " + std::to_string(h) + " out of bounds";
    return false;
  }
  if (format == EFormat::kPng &&
      !PngChunksWhole(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), error))
    return false;
  if (format == EFormat::kTga) {
    // SDL_image takes a cut uncompressed TGA without complaint; the size must be there.
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    const int type = p[2], bits = p[16];
    const uint64_t colourMap = p[1] ? static_cast<uint64_t>(Le16(p + 5)) * ((p[7] + 7) / 8) : 0;
    if ((type == 1 || type == 2 || type == 3) &&
        bytes.size() < 18 + p[0] + colourMap + static_cast<uint64_t>(w) * h * ((bits + 7) / 8)) {
      error = "cut short";
      return false;
    }
  }
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
    error = "file too large";
    return false;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    error = SDL_GetError();
    return false;
  }
  SDL_Surface* surface =
      IMG_LoadTyped_RW(rw, 1, format == EFormat::kPng ? "PNG" : format == EFormat::kJpeg ? "JPG" : "TGA");
  if (!surface) {
    error = IMG_GetError();
    return false;
  }
  // SDL's ARGB8888 is a native 32-bit A<<24|R<<16|G<<8|B: bytes B, G, R, A here.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  if (!argb) {
    error = SDL_GetError();
    return false;
  }
  if (argb->w != w || argb->h != h) {
    // The header lied about the size; trust the decoded one if it is still in bounds.
    if (argb->w <= 0 || argb->h <= 0 || argb->w > kMaxImageSide || argb->h > kMaxImageSide ||
        static_cast<uint64_t>(argb->w) * static_cast<uint64_t>(argb->h) > kMaxImagePixels) {
      SDL_FreeSurface(argb);
      error = "decoded picture size out of bounds";
      return false;
    }
  }
  out.width = argb->w;
  out.height = argb->h;
  out.bgra.resize(static_cast<size_t>(out.width) * out.height * 4);
  SDL_LockSurface(argb);
  for (int y = 0; y < out.height; ++y) {
    std::memcpy(out.bgra.data() + static_cast<size_t>(y) * out.width * 4,
                static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                static_cast<size_t>(out.width) * 4);
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return true;
}

}  // namespace platform

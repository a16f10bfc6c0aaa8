#pragma once
// Pictures (PNG, TGA, JPEG) decoded through SDL2_image into 32-bit rows of bytes
// B, G, R, A (the A8R8G8B8 layout of the engine's textures).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct SImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> bgra;  // width * 4 bytes a row, no padding
};

// Largest side and area accepted; the size in the file's header is checked against them
// before the picture is decoded.
constexpr int kMaxImageSide = 16384;
constexpr uint64_t kMaxImagePixels = 64ull << 20;

// The size a picture's header states: PNG and JPEG by their signature, TGA (which has
// none) when the extension says so. False for anything else or a cut header.
bool ReadImageHeaderSize(const std::string& bytes, std::string_view extension, int& width, int& height);

// Decodes the picture; false with the reason in error.
bool DecodeImage(const std::string& bytes, std::string_view extension, SImage& out, std::string& error);

}  // namespace platform

#include "Image/ImageSave.h"

#include <SDL.h>
#include <SDL_image.h>

namespace platform {

namespace {

// Writes the picture through `save` (an SDL2_image writer of a surface to a path).
template <class Save>
bool SaveWith(const SImage& image, const std::string& path, std::string& error, Save save) {
  if (image.width <= 0 || image.height <= 0 || image.width > kMaxImageSide ||
      image.height > kMaxImageSide ||
      image.bgra.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
    error = "the picture is empty or its size does not match its pixels";
    return false;
  }
  // B, G, R, A bytes are SDL's ARGB8888 on a little-endian machine, BGRA32 on any.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(image.bgra.data()), image.width, image.height, 32, image.width * 4,
      SDL_PIXELFORMAT_BGRA32);
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  const bool ok = save(surface, path.c_str()) == 0;
  if (!ok) error = IMG_GetError();
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace

bool SaveImagePng(const SImage& image, const std::string& path, std::string& error) {
  return SaveWith(image, path, error, [](SDL_Surface* s, const char* p) { return IMG_SavePNG(s, p); });
}

bool SaveImageJpeg(const SImage& image, const std::string& path, int quality, std::string& error) {
  const int q = quality < 1 ? 1 : quality > 100 ? 100 : quality;
  return SaveWith(image, path, error, [q](SDL_Surface* s, const char* p) { return IMG_SaveJPG(s, p, q); });
}

}  // namespace platform

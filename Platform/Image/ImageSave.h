#pragma once
// Writing a picture as PNG (screenshots) or JPEG (the sample's photographs) through SDL2_image.
#include <string>

#include "Image/ImageLoad.h"

namespace platform {

// Writes the picture (rows of bytes B, G, R, A) to the file; false with the reason in
// error for an empty or inconsistent picture or a file that cannot be written.
bool SaveImagePng(const SImage& image, const std::string& path, std::string& error);

// The same as JPEG of the given quality (1..100); the alpha is dropped.
bool SaveImageJpeg(const SImage& image, const std::string& path, int quality, std::string& error);

}  // namespace platform

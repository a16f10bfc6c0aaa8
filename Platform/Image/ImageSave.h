#pragma once
// Writing a picture as PNG through SDL2_image (screenshots).
#include <string>

#include "Image/ImageLoad.h"

namespace platform {

// Writes the picture (rows of bytes B, G, R, A) to the file; false with the reason in
// error for an empty or inconsistent picture or a file that cannot be written.
bool SaveImagePng(const SImage& image, const std::string& path, std::string& error);

}  // namespace platform

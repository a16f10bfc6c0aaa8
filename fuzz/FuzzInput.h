#pragma once
// What the fuzz targets that read several files make of their input: the parts it is split
// into at NUL bytes, and the XML layer's file reader serving them under file names.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Xml/TinyXmlWide.h"

// The input's bytes from `from` on, split at NUL bytes into at most N parts; the NUL that
// would begin part N + 1 ends the input.
template <size_t N>
std::array<std::string, N> SplitAtNul(const uint8_t* data, size_t size, size_t from = 0) {
  std::array<std::string, N> parts;
  size_t part = 0;
  for (size_t i = from; i < size; ++i) {
    if (data[i] == 0) {
      if (++part == N) break;
      continue;
    }
    parts[part].push_back(static_cast<char>(data[i]));
  }
  return parts;
}

// While it lives, the XML layer reads the named files as the given bytes and finds no other
// file; then the default reader is back.
class ServedFiles {
 public:
  ServedFiles(std::initializer_list<std::pair<std::wstring_view, const std::string*>> files) : mFiles(files) {
    SetXmlFileReader([this](std::wstring_view path, std::string& bytes) {
      for (const auto& [name, content] : mFiles) {
        if (path == name) {
          bytes = *content;
          return true;
        }
      }
      return false;
    });
  }
  ~ServedFiles() { SetXmlFileReader({}); }
  ServedFiles(const ServedFiles&) = delete;
  ServedFiles& operator=(const ServedFiles&) = delete;

 private:
  std::vector<std::pair<std::wstring_view, const std::string*>> mFiles;
};

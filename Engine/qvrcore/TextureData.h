#pragma once
// The device texture behind one or more CTexture objects (internal to the render system).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace qvrcore {

class CRenderSystem;

// What a picture file read as: its size and a 64-bit hash of its bytes, so that a reload
// can tell the same file from a changed one without keeping the file.
struct SFileStamp {
  uint64_t size = 0;
  uint64_t hash = 0;
  static SFileStamp Of(std::string_view bytes) { return {bytes.size(), std::hash<std::string_view>{}(bytes)}; }
  bool operator==(const SFileStamp&) const = default;
};

struct STextureData {
  CRenderSystem* mOwner = nullptr;  // null once the render system let go of its device
  int mId = 0;                      // device id; 0 for none
  int mWidth = 0, mHeight = 0;
  std::wstring mFile;               // the picture file, empty for CPU textures
  // What that file read as, so that the pixels read back when the texture goes can be kept
  // for a reload that finds the file the same (neither the decoded copy nor the file is kept).
  SFileStamp mFileStamp;
  ~STextureData();
  STextureData() = default;
  STextureData(const STextureData&) = delete;
  STextureData& operator=(const STextureData&) = delete;
};

}  // namespace qvrcore

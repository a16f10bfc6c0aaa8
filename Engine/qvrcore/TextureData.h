#pragma once
// The device texture behind one or more CTexture objects (internal to the render system).
#include <string>

namespace qvrcore {

class CRenderSystem;

struct STextureData {
  CRenderSystem* mOwner = nullptr;  // null once the render system let go of its device
  int mId = 0;                      // device id; 0 for none
  int mWidth = 0, mHeight = 0;
  std::wstring mFile;               // the picture file, empty for CPU textures
  // The bytes of that file, so that the pixels read back when the texture goes can be
  // kept for a reload that finds the file the same (the decoded copy is not kept).
  std::string mFileBytes;
  ~STextureData();
  STextureData() = default;
  STextureData(const STextureData&) = delete;
  STextureData& operator=(const STextureData&) = delete;
};

}  // namespace qvrcore

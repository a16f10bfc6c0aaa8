/*
 * Stands in for a graphics device so that tests can check what a font asks of it. Created pages
 * are texture objects with just their size set, page writes are only counted, and each draw is
 * copied into a list with its texture and setting. The path helpers turn names into full paths,
 * and the reader loads a whole file into a shared buffer.
 */
#pragma once
// A font device that records instead of drawing, and the sample's DejaVu faces.
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "qvrcore/Font.h"
#include "qvrcore/Texture.h"
#include "support/SampleFolder.h"

namespace fonttest {

struct SDraw {
  const qvrcore::CTexture* texture;
  int setting;
  std::vector<qvrcore::SVertexXYZDiffuseTex1> vertices;
};

class CRecordingDevice final : public qvrcore::IFontDevice {
 public:
  qvrcore::CTexture* CreatePage(int size) override {
    auto texture = std::make_unique<qvrcore::CTexture>();
    texture->mWidth = texture->mHeight = size;
    mPages.push_back(std::move(texture));
    // The device keeps ownership; the heap object stays put when the vector grows, so earlier
    // pointers hold.
    return mPages.back().get();
  }
  bool WritePage(qvrcore::CTexture*, const uint8_t*, int, int, int rowCount) override {
    ++mWrites;
    mRowsWritten += rowCount;
    return true;
  }
  void DrawQuads(const qvrcore::CTexture* texture, int setting,
                 const qvrcore::SVertexXYZDiffuseTex1* v, size_t count) override {
    mDraws.push_back({texture, setting, {v, v + count}});
  }
  std::vector<std::unique_ptr<qvrcore::CTexture>> mPages;
  int mWrites = 0;
  long mRowsWritten = 0;
  std::vector<SDraw> mDraws;
};

// A file of the sample game folder by its path under it.
inline std::string SampleFile(const char* relative) { return testsupport::SamplePath(relative).string(); }
inline std::wstring WidePath(const std::string& path) { return {path.begin(), path.end()}; }
inline std::string TestData(const char* name) {
  return std::string(BRACKENMOOR_TEST_DATA) + "/text/" + name;
}

// A file that cannot be opened gives an empty string, not a null pointer.
inline std::shared_ptr<const std::string> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::make_shared<const std::string>(std::istreambuf_iterator<char>(in),
                                             std::istreambuf_iterator<char>());
}
inline const char* kSans = "Data/Fonts/DejaVuSans.ttf";
inline const char* kSerif = "Data/Fonts/DejaVuSerif.ttf";

}  // namespace fonttest

#pragma once
// Glyph coverage packed into square pages, one device texture per page. Glyphs are added
// as they are first needed; a full page is kept as it is and the next glyph opens a new
// one, so nothing already placed ever moves and no page is ever made again. Pages are
// written to their textures only when glyphs were added since the last upload.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "qvrcore/RenderSystem.h"

namespace qvrcore {

class CTexture;

// What fonts need of the device: page textures and quad drawing. The render system's
// version is MakeRenderFontDevice; tests record instead.
class IFontDevice {
 public:
  virtual ~IFontDevice() = default;
  // A size x size texture for one page; null leaves the page on the CPU (nothing drawn).
  virtual CTexture* CreatePage(int size) = 0;
  // Writes rows [firstRow, firstRow + rowCount) of the page's coverage (size x size bytes)
  // into its texture as white with that alpha.
  virtual bool WritePage(CTexture* texture, const uint8_t* coverage, int size, int firstRow,
                         int rowCount) = 0;
  virtual void DrawQuads(const CTexture* texture, int renderSettingId,
                         const SVertexXYZDiffuseTex1* vertices, size_t vertexCount) = 0;
};

// Null without a render system.
std::unique_ptr<IFontDevice> MakeRenderFontDevice(CRenderSystem* renderSystem);

struct SAtlasPlace {
  int page = -1;  // -1: not placed
  int x = 0, y = 0, width = 0, height = 0;
};

class CFontAtlas {
 public:
  static constexpr int kPadding = 1;  // clear texels around each glyph, against bleeding
  static constexpr int kMinPageSize = 256;
  static constexpr int kMaxPageSize = 2048;

  // The device may be null (coverage kept on the CPU only). pageSize is rounded up to a
  // power of two within [kMinPageSize, kMaxPageSize].
  CFontAtlas(IFontDevice* device, int pageSize, int maxPages);

  // Copies a width x height coverage bitmap (rows of pitch bytes) into a free place.
  // False when it is larger than a page or every page allowed is full. An empty bitmap
  // is placed nowhere (page -1) and answers true.
  bool Add(int width, int height, const uint8_t* coverage, int pitch, SAtlasPlace& place);
  // Writes the rows changed since the last upload to the page textures.
  void Upload();
  void Clear();

  int PageSize() const { return mPageSize; }
  int PageCount() const { return static_cast<int>(mPages.size()); }
  const CTexture* PageTexture(int page) const;
  const uint8_t* PageCoverage(int page) const;
  bool HasPendingUpload() const;

 private:
  struct SShelf {
    int y = 0, height = 0, usedX = 0;
  };
  struct SPage {
    std::vector<uint8_t> coverage;
    std::vector<SShelf> shelves;
    int usedY = 0;
    CTexture* texture = nullptr;
    int dirtyFirst = 0, dirtyEnd = 0;  // rows to upload
  };
  bool PlaceIn(SPage& page, int w, int h, int& x, int& y);

  IFontDevice* mDevice;
  int mPageSize;
  int mMaxPages;
  std::vector<SPage> mPages;
};

}  // namespace qvrcore

/*
 * Packs glyph coverage into square CPU-side pages and copies the changed rows to device textures
 * on request. Adding a glyph cuts a cell from a shelf, a horizontal strip of the newest page,
 * copies the bytes in and widens that page's range of dirty rows. A later upload hands each dirty
 * range to the device, which turns coverage into white pixels with alpha. Glyphs added since the
 * last upload reach the texture only through that step, so it has to come before the quads that
 * use them are drawn.
 */
#include "qvrcore/FontAtlas.h"

#include <algorithm>
#include <cstring>

#include "qvrcore/Texture.h"

namespace qvrcore {
namespace {

class CRenderFontDevice final : public IFontDevice {
 public:
  explicit CRenderFontDevice(CRenderSystem* render) : mRender(render) {}
  CTexture* CreatePage(int size) override {
    return mRender->CreateTexture(size, size, kFormatA8R8G8B8, 0);
  }
  bool WritePage(CTexture* texture, const uint8_t* coverage, int size, int firstRow,
                 int rowCount) override {
    // The pitch is in bytes and may exceed size * 4, so rows are stepped by pitch in the texture
    // and by size in the coverage. Both use the page's own row number, so firstRow is an offset
    // into the whole page on either side.
    void* bits = nullptr;
    int pitch = 0;
    if (!texture || texture->LockRect(&bits, &pitch) < 0 || !bits || pitch < size * 4) return false;
    for (int y = firstRow; y < firstRow + rowCount; ++y) {
      auto* row = static_cast<uint8_t*>(bits) + static_cast<size_t>(y) * static_cast<size_t>(pitch);
      const uint8_t* from = coverage + static_cast<size_t>(y) * static_cast<size_t>(size);
      for (int x = 0; x < size; ++x) {
        row[4 * x + 0] = 255;  // B, G, R: white, tinted by the vertex colour
        row[4 * x + 1] = 255;
        row[4 * x + 2] = 255;
        row[4 * x + 3] = from[x];
      }
    }
    return texture->UnlockRect() >= 0;
  }
  void DrawQuads(const CTexture* texture, int renderSettingId,
                 const SVertexXYZDiffuseTex1* vertices, size_t vertexCount) override {
    mRender->DrawTexturedQuads2D(texture, renderSettingId, vertices, vertexCount);
  }

 private:
  CRenderSystem* mRender;
};

// Doubles from the minimum until wanted fits or the maximum is reached: 300 gives 512, 5000 gives
// 2048.
int PageSizeFor(int wanted) {
  int size = CFontAtlas::kMinPageSize;
  while (size < wanted && size < CFontAtlas::kMaxPageSize) size *= 2;
  return size;
}

}  // namespace

std::unique_ptr<IFontDevice> MakeRenderFontDevice(CRenderSystem* renderSystem) {
  if (!renderSystem) return nullptr;
  return std::make_unique<CRenderFontDevice>(renderSystem);
}

CFontAtlas::CFontAtlas(IFontDevice* device, int pageSize, int maxPages)
    : mDevice(device), mPageSize(PageSizeFor(pageSize)), mMaxPages(std::max(1, maxPages)) {}

bool CFontAtlas::PlaceIn(SPage& page, int w, int h, int& x, int& y) {
  // The lowest shelf that is tall enough (but not wasting more than a third) and has room.
  SShelf* best = nullptr;
  for (SShelf& shelf : page.shelves) {
    // For h = 12 the shelves accepted are 12 to 12 + 4 + 2 = 18 rows high. Taller ones are passed
    // over so that small glyphs don't use up the room of large ones.
    if (shelf.height < h || shelf.height > h + h / 3 + 2 || shelf.usedX + w > mPageSize) continue;
    if (!best || shelf.height < best->height) best = &shelf;
  }
  if (!best) {
    // A new shelf is exactly h rows high and starts where the last one ended. Its width isn't
    // tested here: the caller must already have made sure that w fits the page. On failure the
    // page is unchanged.
    if (page.usedY + h > mPageSize) return false;
    page.shelves.push_back({page.usedY, h, 0});
    page.usedY += h;
    best = &page.shelves.back();
  }
  x = best->usedX;
  y = best->y;
  best->usedX += w;
  return true;
}

bool CFontAtlas::Add(int width, int height, const uint8_t* coverage, int pitch,
                     SAtlasPlace& place) {
  // Reset first, so that every failure, and an empty bitmap, leaves page at -1.
  place = SAtlasPlace();
  if (width < 0 || height < 0 || (width > 0 && height > 0 && (!coverage || pitch < width)))
    return false;
  if (width == 0 || height == 0) return true;  // no ink: nothing to place or draw
  // The cell includes the clear border on all sides: a 10 x 12 glyph takes 12 x 14 texels.
  const int w = width + 2 * kPadding, h = height + 2 * kPadding;
  if (w > mPageSize || h > mPageSize) return false;
  int x = 0, y = 0, page = -1;
  // Only the newest page takes glyphs: the older ones are full for glyphs of this kind,
  // and looking through them all for every new glyph would cost more than it saves.
  if (!mPages.empty() && PlaceIn(mPages.back(), w, h, x, y)) page = PageCount() - 1;
  if (page < 0) {
    if (PageCount() >= mMaxPages) return false;
    SPage fresh;
    fresh.coverage.assign(static_cast<size_t>(mPageSize) * static_cast<size_t>(mPageSize), 0);
    fresh.texture = mDevice ? mDevice->CreatePage(mPageSize) : nullptr;
    fresh.dirtyFirst = 0;
    fresh.dirtyEnd = mPageSize;  // a new texture holds nothing defined yet
    mPages.push_back(std::move(fresh));
    page = PageCount() - 1;
    if (!PlaceIn(mPages.back(), w, h, x, y)) return false;
  }
  SPage& p = mPages[static_cast<size_t>(page)];
  // Writes inside the border only. The border keeps the zeros the page was filled with.
  for (int row = 0; row < height; ++row)
    std::memcpy(&p.coverage[static_cast<size_t>(y + kPadding + row) * mPageSize + x + kPadding],
                coverage + static_cast<size_t>(row) * static_cast<size_t>(pitch),
                static_cast<size_t>(width));
  // An empty range is replaced rather than widened, since its 0 would otherwise pull the upload up
  // to the page's first row. The range covers the border rows too.
  if (p.dirtyEnd <= p.dirtyFirst) {
    p.dirtyFirst = y;
    p.dirtyEnd = y + h;
  } else {
    p.dirtyFirst = std::min(p.dirtyFirst, y);
    p.dirtyEnd = std::max(p.dirtyEnd, y + h);
  }
  // The place handed out is the glyph without its border, ready for texture coordinates.
  place = {page, x + kPadding, y + kPadding, width, height};
  return true;
}

void CFontAtlas::Upload() {
  for (SPage& page : mPages) {
    if (page.dirtyEnd <= page.dirtyFirst) continue;
    if (mDevice && page.texture)
      mDevice->WritePage(page.texture, page.coverage.data(), mPageSize, page.dirtyFirst,
                         page.dirtyEnd - page.dirtyFirst);
    // Equal ends mark the range as empty, which lets the next glyph start a new one.
    page.dirtyFirst = page.dirtyEnd = 0;
  }
}

// Places handed out earlier refer to pages by index and mean nothing after this, so their glyphs
// must be added again.
void CFontAtlas::Clear() { mPages.clear(); }

// The range check also covers page -1, the place of a glyph without ink.
const CTexture* CFontAtlas::PageTexture(int page) const {
  return page >= 0 && page < PageCount() ? mPages[static_cast<size_t>(page)].texture : nullptr;
}

const uint8_t* CFontAtlas::PageCoverage(int page) const {
  return page >= 0 && page < PageCount() ? mPages[static_cast<size_t>(page)].coverage.data()
                                         : nullptr;
}

bool CFontAtlas::HasPendingUpload() const {
  for (const SPage& page : mPages)
    if (page.dirtyEnd > page.dirtyFirst) return true;
  return false;
}

}  // namespace qvrcore

// Glyph atlas packing: no overlap, paging, limits.
#include <gtest/gtest.h>

#include <random>

#include "qvrcore/FontAtlas.h"
#include "text/FontTestSupport.h"

namespace {

TEST(FontAtlas, ManyGlyphsNeverOverlapAndKeepTheirPixels) {
  fonttest::CRecordingDevice device;
  qvrcore::CFontAtlas atlas(&device, 256, 4);
  ASSERT_EQ(atlas.PageSize(), 256);
  std::mt19937 random(7);
  struct SPlaced {
    qvrcore::SAtlasPlace place;
    uint8_t value;
  };
  std::vector<SPlaced> placed;
  std::vector<uint8_t> bitmap;
  for (int i = 0; i < 5000; ++i) {
    const int w = 1 + static_cast<int>(random() % 24), h = 4 + static_cast<int>(random() % 28);
    const uint8_t value = static_cast<uint8_t>(1 + i % 255);
    bitmap.assign(static_cast<size_t>(w * h), value);
    qvrcore::SAtlasPlace place;
    if (!atlas.Add(w, h, bitmap.data(), w, place)) break;
    ASSERT_EQ(place.width, w);
    ASSERT_EQ(place.height, h);
    placed.push_back({place, value});
  }
  EXPECT_EQ(atlas.PageCount(), 4);  // filled every page allowed, then refused
  EXPECT_GT(placed.size(), 400u);
  EXPECT_EQ(device.mPages.size(), 4u);

  // Paint every place with its padding into an owner grid: no cell is claimed twice.
  const int size = atlas.PageSize(), pad = qvrcore::CFontAtlas::kPadding;
  std::vector<std::vector<int>> owner(4, std::vector<int>(static_cast<size_t>(size * size), -1));
  for (size_t i = 0; i < placed.size(); ++i) {
    const auto& p = placed[i].place;
    ASSERT_GE(p.x - pad, 0);
    ASSERT_GE(p.y - pad, 0);
    ASSERT_LE(p.x + p.width + pad, size);
    ASSERT_LE(p.y + p.height + pad, size);
    for (int y = p.y - pad; y < p.y + p.height + pad; ++y)
      for (int x = p.x - pad; x < p.x + p.width + pad; ++x) {
        int& cell = owner[static_cast<size_t>(p.page)][static_cast<size_t>(y * size + x)];
        ASSERT_EQ(cell, -1) << "glyphs " << cell << " and " << i << " overlap";
        cell = static_cast<int>(i);
      }
  }
  // Every glyph's pixels are where its place says, with clear padding.
  for (const SPlaced& s : placed) {
    const uint8_t* page = atlas.PageCoverage(s.place.page);
    EXPECT_EQ(page[s.place.y * size + s.place.x], s.value);
    EXPECT_EQ(page[(s.place.y + s.place.height - 1) * size + s.place.x + s.place.width - 1], s.value);
    EXPECT_EQ(page[(s.place.y - 1) * size + s.place.x], 0);
  }

  // Upload writes each page once; a second upload without new glyphs writes nothing.
  atlas.Upload();
  EXPECT_EQ(device.mWrites, 4);
  EXPECT_FALSE(atlas.HasPendingUpload());
  atlas.Upload();
  EXPECT_EQ(device.mWrites, 4);
}

TEST(FontAtlas, UploadsOnlyTheRowsAdded) {
  fonttest::CRecordingDevice device;
  qvrcore::CFontAtlas atlas(&device, 256, 2);
  std::vector<uint8_t> bitmap(100, 255);
  qvrcore::SAtlasPlace place;
  ASSERT_TRUE(atlas.Add(10, 10, bitmap.data(), 10, place));
  atlas.Upload();
  EXPECT_EQ(device.mRowsWritten, 256);  // a new page is written whole
  ASSERT_TRUE(atlas.Add(10, 10, bitmap.data(), 10, place));  // same shelf
  atlas.Upload();
  EXPECT_EQ(device.mRowsWritten, 256 + 12);
}

TEST(FontAtlas, Limits) {
  qvrcore::CFontAtlas cpuOnly(nullptr, 100, 1);  // no device: the pages stay on the CPU
  EXPECT_EQ(cpuOnly.PageSize(), 256);
  std::vector<uint8_t> big(300 * 300, 1);
  qvrcore::SAtlasPlace place;
  EXPECT_FALSE(cpuOnly.Add(255, 10, big.data(), 300, place));  // with padding over a page
  EXPECT_EQ(place.page, -1);
  EXPECT_FALSE(cpuOnly.Add(-1, 10, big.data(), 300, place));
  EXPECT_FALSE(cpuOnly.Add(10, 10, nullptr, 10, place));
  EXPECT_FALSE(cpuOnly.Add(10, 10, big.data(), 5, place));
  EXPECT_TRUE(cpuOnly.Add(254, 254, big.data(), 300, place));
  EXPECT_EQ(cpuOnly.PageTexture(0), nullptr);
  EXPECT_FALSE(cpuOnly.Add(1, 1, big.data(), 1, place));  // the one page is full
  EXPECT_TRUE(cpuOnly.Add(0, 0, nullptr, 0, place));      // no ink takes no room
  cpuOnly.Upload();
  EXPECT_EQ(qvrcore::CFontAtlas(nullptr, 100000, 1).PageSize(), qvrcore::CFontAtlas::kMaxPageSize);
}

}  // namespace

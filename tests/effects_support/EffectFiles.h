#pragma once
// Files the effect tests write into their game folder: pictures as uncompressed TGA, and the
// tests' render settings.
#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "qvrcore/RenderSystem.h"
#include "support/TempGameFixture.h"

namespace fxfiles {

// An uncompressed 32-bit TGA whose texel (x, y) is pixel(x, y) (ARGB), rows from the top.
inline std::string Tga(int w, int h, const std::function<uint32_t(int, int)>& pixel) {
  std::string t(18, '\0');
  t[2] = 2;
  t[12] = static_cast<char>(w & 0xFF), t[13] = static_cast<char>(w >> 8);
  t[14] = static_cast<char>(h & 0xFF), t[15] = static_cast<char>(h >> 8);
  t[16] = 32, t[17] = 0x28;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t c = pixel(x, y);
      for (int k = 0; k < 4; ++k) t.push_back(static_cast<char>((c >> (8 * k)) & 0xFF));
    }
  return t;
}

// The same of one colour.
inline std::string Tga(int w, int h, uint32_t argb) {
  return Tga(w, h, [argb](int, int) { return argb; });
}

// The tests' render settings (the test data's "render/Setings.xml") written into the game
// folder as "Setings.xml" and loaded; the load's answer, above 0 when it read settings.
inline long LoadTestRenderSettings(testsupport::TempGameFixture& game) {
  std::ifstream in(std::string(BRACKENMOOR_TEST_DATA) + "/render/Setings.xml", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  game.Write("Setings.xml", s.str());
  return game.mCore->GetRender()->GetRenderSetingsManager()->LoadSetingsFromXml(L"Setings.xml", 1);
}

}  // namespace fxfiles

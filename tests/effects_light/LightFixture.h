#pragma once
// The fire, lights, weather and glint effects on the headless game folder of the loop
// tests, with the render settings they name, sprite pictures, and views of what a frame
// drew (batches with their settings, textures, stages and matrices).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "qvrcore/RenderSystem.h"
#include "qvrcore/VertexBuffer.h"
#include "effects_loops/LoopsFixture.h"

namespace fxlight {

using fxloops::SPoint;

class LightFixture : public fxloops::LoopsFixture {
 protected:
  void SetUp() override {
    fxloops::LoopsFixture::SetUp();
    Write("FxSetings.xml",
          "<RenderSetings>"
          "<Seting Name=\"MT_PARTICLE\" Blend=\"add\" ColorOp=\"texture\" Lighting=\"0\"/>"
          "<Seting Name=\"MT_PARTICLE_OVERLAY\" Blend=\"alpha\" Lighting=\"0\"/>"
          "<Seting Name=\"MT_FIRE\" Blend=\"add\"/>"
          "<Seting Name=\"MT_CLOUDS\" Blend=\"alpha\" Lighting=\"0\"/>"
          "</RenderSetings>");
    ASSERT_GT(Render()->GetRenderSetingsManager()->LoadSetingsFromXml(L"FxSetings.xml", 1), 0);
    Write("sprite.tga", Tga(2, 2, [](int, int) { return 0xFFFFFFFFu; }));
  }

  // An uncompressed 32-bit TGA whose texel (x, y) is pixel(x, y) (ARGB), rows from the top.
  static std::string Tga(int w, int h, const std::function<uint32_t(int, int)>& pixel) {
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

  // A quad model of the given size (X by Z) around its origin, placed at `at`.
  static std::string Card(const std::string& name, float w, float h, SPoint at, const std::string& texture = "") {
    char t[96], p[160];
    std::snprintf(t, sizeof t, "1 0 0 0  0 1 0 0  0 0 1 0  %g %g %g 1", at.x, at.y, at.z);
    std::snprintf(p, sizeof p, "%g 0 %g  %g 0 %g  %g 0 %g  %g 0 %g", -w / 2, h / 2, w / 2, h / 2, w / 2, -h / 2, -w / 2,
                  -h / 2);
    std::string m = "<Model Name=\"" + name + "\" Transform=\"" + t + "\"><SubMesh";
    if (!texture.empty()) m += " Texture=\"" + texture + "\"";
    return m + " Vertices=\"4\" Indices=\"6\"><Positions>" + p +
           "</Positions><UV>0 0  1 0  1 1  0 1</UV><Indices>0 1 2  0 2 3</Indices></SubMesh></Model>";
  }

  int Setting(const wchar_t* name) { return Render()->GetRenderSetingID(name); }

  // The vertices of a buffer of sprites.
  static const qvrcore::SVertexXYZDiffuseTex1* Sprites(const qvrcore::CVertexBuffer* buffer) {
    return reinterpret_cast<const qvrcore::SVertexXYZDiffuseTex1*>(buffer->Data());
  }
};

inline float Row(const float* m, int r, int c) { return m[4 * r + c]; }

}  // namespace fxlight

#pragma once
// The fire, lights, weather and glint effects on the headless game folder of the loop
// tests, with the render settings they name, sprite pictures, and views of what a frame
// drew (batches with their settings, textures, stages and matrices).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "qvrcore/RenderSystem.h"
#include "qvrcore/VertexBuffer.h"
#include "effects_loops/LoopsFixture.h"
#include "effects_support/EffectFiles.h"

namespace fxlight {

using fxfiles::Tga;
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

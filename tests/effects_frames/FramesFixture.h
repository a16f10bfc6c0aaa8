#pragma once
// A game core on the headless device over a temporary game folder with small frame models
// (one triangle each, coloured by its number so that the drawn frame can be told from the
// recorded vertices) and pick meshes; effect Properties are parsed from text.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <tinyxml.h>

#include "Device/RenderDevice.h"
#include "Xml/TinyXmlWide.h"
#include "effects_support/EffectFiles.h"
#include "support/TempGameFixture.h"

namespace framestest {

// One triangle model at (x, y, z), every vertex of the colour (ARGB hex).
inline std::string TriangleModel(const std::string& name, float x, float y, float z, const std::string& colour,
                                 const std::string& texture = {}) {
  const std::string tex = texture.empty() ? std::string() : " Texture=\"" + texture + "\"";
  return "<Model Name=\"" + name + "\" Transform=\"1 0 0 0  0 1 0 0  0 0 1 0  " + std::to_string(x) + " " +
         std::to_string(y) + " " + std::to_string(z) + " 1\"><SubMesh Vertices=\"3\"" + tex +
         "><Positions>0 0 0  10 0 0  0 0 10</Positions><Colours>" + colour + " " + colour + " " + colour +
         "</Colours></SubMesh></Model>";
}

// A pick triangle covering x 0..100, z 0..100 of its place.
inline std::string PickModel(const std::string& name, float x) {
  return "<Model Name=\"" + name + "\" Transform=\"1 0 0 0  0 1 0 0  0 0 1 0  " + std::to_string(x) +
         " 0 0 1\"><Triangles Count=\"1\">0 0 0  100 0 0  0 0 100</Triangles></Model>";
}

using fxfiles::Tga;

class FramesFixture : public testsupport::TempGameFixture {
 protected:
  void SetUp() override {
    StartGame("fxframes");
    // F01..F05 at (10, 5, 20), colours FF000001..FF000005; G01, G02, G04 (G03 missing).
    std::string models = "<Models>";
    for (int i = 1; i <= 5; ++i)
      models += TriangleModel("F0" + std::to_string(i), 10, 5, 20, "FF00000" + std::to_string(i));
    for (int i : {1, 2, 4}) models += TriangleModel("G0" + std::to_string(i), 0, 0, 0, "FF0000A" + std::to_string(i));
    models += TriangleModel("Far", 300, 7, -40, "FF0000FF");
    Write("frames.qvrm", models + "</Models>");
    Write("hits.qvrt", "<Models>" + PickModel("H1", 0) + PickModel("H2", 200) + "</Models>");
  }
  void TearDown() override { StopGame(); }

  // The first element of the text (kept alive by the fixture).
  TiXmlElement* Xml(const std::string& text) {
    mDoc = std::make_unique<TiXmlDocument>();
    EXPECT_TRUE(ParseXmlBytes(*mDoc, text)) << text;
    return mDoc->RootElement();
  }

  // The colour of the first vertex of every batch of the last frame.
  std::vector<uint32_t> DrawnColours() const {
    std::vector<uint32_t> out;
    const platform::CDrawBatcher& f = mDevice->LastFrame();
    const platform::SBatch* b = f.Batches();
    for (size_t i = 0; i < f.BatchCount(); ++i) out.push_back(f.Vertices()[b[i].firstVertex].colour);
    return out;
  }
  template <class Draw>
  void Frame(Draw draw) {
    ASSERT_EQ(mCore->GetRender()->Clear(), 0);
    ASSERT_EQ(mCore->GetRender()->Begin(), 0);
    draw();
    ASSERT_EQ(mCore->GetRender()->End(), 0);
  }

  std::unique_ptr<TiXmlDocument> mDoc;
};

}  // namespace framestest

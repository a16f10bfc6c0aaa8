#pragma once
// A headless game folder for the frame loops, the texture scroll and the spline mover:
// the render settings, small model and point files written by the test, Properties
// elements parsed from text, and frames drawn into the headless device's record.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qvrcore/RenderSystem.h"
#include "GameHelpers.h"
#include "effects_support/EffectFiles.h"
#include "support/TempGameFixture.h"

namespace fxloops {

struct SPoint {
  float x, y, z;
};

class LoopsFixture : public testsupport::TempGameFixture {
 protected:
  void SetUp() override {
    StartGame("fxloops");
    ASSERT_GT(fxfiles::LoadTestRenderSettings(*this), 0);
    RandomSeed(7);
  }
  void TearDown() override { StopGame(); }

  qvrcore::CRenderSystem* Render() { return mCore->GetRender(); }
  qvrgame::CGameCore* Core() { return mCore.get(); }

  // The root element of the text, kept alive until the next call.
  TiXmlElement* Props(const std::string& xml) {
    mDoc = std::make_unique<TiXmlDocument>();
    mDoc->Parse(xml.c_str());
    return mDoc->RootElement();
  }

  // A quad model: its vertices carry `colour` (so a draw tells which model it was), at the
  // translation (x, y, z) of its transform.
  static std::string Quad(const std::string& name, uint32_t colour, SPoint at = {0, 0, 0},
                          const std::string& texture = "") {
    char c[16], t[96];
    std::snprintf(c, sizeof c, "%08X", colour);
    std::snprintf(t, sizeof t, "1 0 0 0  0 1 0 0  0 0 1 0  %g %g %g 1", at.x, at.y, at.z);
    std::string m = "<Model Name=\"" + name + "\" Transform=\"" + t + "\"><SubMesh";
    if (!texture.empty()) m += " Texture=\"" + texture + "\"";
    m += " Vertices=\"4\" Indices=\"6\"><Positions>-10 0 10  10 0 10  10 0 -10  -10 0 -10</Positions>"
         "<UV>0 0  1 0  1 1  0 1</UV><Colours>";
    for (int i = 0; i < 4; ++i) m += std::string(c) + " ";
    m += "</Colours><Indices>0 1 2  0 2 3</Indices></SubMesh></Model>";
    return m;
  }
  static std::string Points(const std::string& name, const std::vector<SPoint>& points) {
    std::string m = "<Model Name=\"" + name + "\"><Points Count=\"" + std::to_string(points.size()) + "\">";
    char p[64];
    for (const SPoint& q : points) {
      std::snprintf(p, sizeof p, "%g %g %g  ", q.x, q.y, q.z);
      m += p;
    }
    return m + "</Points></Model>";
  }
  void WriteModels(const std::string& file, const std::vector<std::string>& models) {
    std::string text = "<Models>";
    for (const std::string& m : models) text += m;
    Write(file, text + "</Models>");
  }

  // One frame drawn; the device's record of it.
  const platform::CDrawBatcher& Draw(const std::function<void()>& draw) {
    EXPECT_EQ(Render()->Clear(), 0);
    EXPECT_EQ(Render()->Begin(), 0);
    draw();
    EXPECT_EQ(Render()->End(), 0);
    return mDevice->LastFrame();
  }
  // The vertex colour of each draw of the frame, in order.
  static std::vector<uint32_t> DrawnColours(const platform::CDrawBatcher& frame) {
    std::vector<uint32_t> colours;
    for (size_t i = 0; i < frame.BatchCount(); ++i) {
      const platform::SBatch& b = frame.Batches()[i];
      // Every model here is a quad of four vertices.
      for (uint32_t d = 0; d < b.draws; ++d) colours.push_back(frame.Vertices()[b.firstVertex + 4 * d].colour);
    }
    return colours;
  }
  static uint32_t Draws(const platform::CDrawBatcher& frame) {
    uint32_t n = 0;
    for (size_t i = 0; i < frame.BatchCount(); ++i) n += frame.Batches()[i].draws;
    return n;
  }

  std::unique_ptr<TiXmlDocument> mDoc;
};

// Runs an object's Update for `seconds` in frames of at most 0.05 s.
template <class T>
void Advance(T& object, float seconds) {
  for (; seconds > 1e-6f; seconds -= 0.05f) object.Update(seconds < 0.05f ? seconds : 0.05f, nullptr);
}

}  // namespace fxloops

#pragma once
// The nature effects' game folder: the loops' fixture (render settings, model files written
// by the test, Properties parsed from text, frames drawn headless) with a grid model for
// the ripple, a Properties document named as an animation file, and key presses.
#include <fstream>
#include <sstream>
#include <string>

#include "qvrcore/InputSystem.h"
#include "Windows/Windows.h"
#include "effects_loops/LoopsFixture.h"

namespace fxnature {

using fxloops::Advance;
using fxloops::SPoint;

class NatureFixture : public fxloops::LoopsFixture {
 protected:
  void SetUp() override {
    LoopsFixture::SetUp();
    ASSERT_TRUE(qvrsound::InitDebugSystemSound((mRoot / "log").wstring()));
  }

  // The root element of the text in a document named `file`, as the scene's loader names
  // the animation file it reads.
  TiXmlElement* PropsIn(const std::string& file, const std::string& xml) {
    TiXmlElement* root = Props(xml);
    mDoc->SetValue(file.c_str());
    return root;
  }

  // A model of cols x rows vertices over w x h in the X-Z plane, centred on its origin at
  // (x, y, z), drawn as one sub-mesh.
  static std::string Grid(const std::string& name, int cols, int rows, float w, float h, SPoint at = {0, 0, 0}) {
    char t[96];
    std::snprintf(t, sizeof t, "1 0 0 0  0 1 0 0  0 0 1 0  %g %g %g 1", at.x, at.y, at.z);
    const int vertices = cols * rows, indices = 6 * (cols - 1) * (rows - 1);
    std::string m = "<Model Name=\"" + name + "\" Transform=\"" + t + "\"><SubMesh Vertices=\"" +
                    std::to_string(vertices) + "\" Indices=\"" + std::to_string(indices) + "\"><Positions>";
    char p[64];
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) {
        std::snprintf(p, sizeof p, "%g 0 %g  ", -w / 2 + w * c / (cols - 1), h / 2 - h * r / (rows - 1));
        m += p;
      }
    }
    m += "</Positions><Indices>";
    for (int r = 0; r + 1 < rows; ++r) {
      for (int c = 0; c + 1 < cols; ++c) {
        const int a = r * cols + c, b = a + 1, d = a + cols, e = d + 1;
        m += std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(e) + "  " + std::to_string(a) + " " +
             std::to_string(e) + " " + std::to_string(d) + "  ";
      }
    }
    return m + "</Indices></SubMesh></Model>";
  }

  // How often the text stands in the sound log.
  int SoundLogCount(const std::string& text) const {
    std::ifstream in(mRoot / "log" / "soundlog.html", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string log = s.str();
    int n = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
  }

  // The key went down and came up; the input's next frame reports it released.
  void TapKey(int vk) {
    qvrcore::CInputSystem* input = Core()->GetInput();
    input->InputWindowProc(nullptr, WM_KEYDOWN, static_cast<WPARAM>(vk), 0);
    input->InputWindowProc(nullptr, WM_KEYUP, static_cast<WPARAM>(vk), 0);
    input->Update();
  }
};

}  // namespace fxnature

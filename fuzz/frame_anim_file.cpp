// Reads arbitrary bytes as a frame animation file with its frame models and pick meshes
// (the input's parts, split at NUL bytes), then plays, picks, draws and reloads it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "qvrgame/GameCore.h"
#include "Objects/SimpleFrameAnim.h"
#include "Xml/TinyXmlWide.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string parts[3];
  size_t part = 0;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      if (++part == 3) break;
      continue;
    }
    parts[part].push_back(static_cast<char>(data[i]));
  }
  SetXmlFileReader([&parts](std::wstring_view path, std::string& bytes) {
    if (path == L"f_frames.xml") bytes = parts[0];
    else if (path == L"f.qvrm") bytes = parts[1];
    else if (path == L"f.qvrt") bytes = parts[2];
    else return false;
    return true;
  });
  {
    // A core of its own: model files are read once per render system.
    qvrgame::CGameCore core;
    CSimpleFrameAnim anim(&core);
    for (int round = 0; round < 2; ++round) {
      anim.LoadAnimationFile(L"f_frames.xml");
      anim.SetPosition3D({1, 2, 3});
      anim.PlayLoopUpDown();
      for (int i = 0; i < 8; ++i) {
        anim.Update(0.05f * static_cast<float>(i), nullptr);
        anim.PickCurrentFrame({0, 0, 0});
        anim.Render();
      }
      std::vector<std::wstring> names;
      anim.GetModelNames(names);
      anim.Load(2);
      anim.UnLoad(2);
    }
  }
  SetXmlFileReader({});
  return 0;
}

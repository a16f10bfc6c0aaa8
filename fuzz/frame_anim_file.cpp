// Reads arbitrary bytes as a frame animation file with its frame models and pick meshes
// (the input's parts, split at NUL bytes), then plays, picks, draws and reloads it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "qvrgame/GameCore.h"
#include "Objects/SimpleFrameAnim.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = SplitAtNul<3>(data, size);
  const ServedFiles files{{L"f_frames.xml", &parts[0]}, {L"f.qvrm", &parts[1]}, {L"f.qvrt", &parts[2]}};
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
  return 0;
}

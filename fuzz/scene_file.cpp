// Reads arbitrary bytes as a scene file with its animation and path companions (the
// input's parts, split at NUL bytes), then loads, picks, moves paths, draws, unloads,
// loads again and releases the scene.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/MouseCursor.h"
#include "Levels/BaseBack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static qvrgame::CGameCore core;
  const auto parts = SplitAtNul<3>(data, size);
  const ServedFiles files{{L"Back_f.xml", &parts[0]}, {L"Back_f_anim.xml", &parts[1]}, {L"Back_f_path.xml", &parts[2]}};
  {
    CBaseBack back(&core);
    back.SetName(L"Back_f");
    qvrgame::CMouseCursor cursor;
    cursor.SetPosition2D(640, 480);
    if (back.LoadBack(L"Back_f.xml")) {
      for (int round = 0; round < 2; ++round) {
        back.Load(0);
        back.ResetObjects();
        for (auto& e : back.Objects()) e.mState = 1, e.mAlwaysPick = 1;
        back.RestoreSavedObjects();
        for (const auto& p : back.PathObjects()) back.StartPathObject(p.mName, L"end", round);
        back.UpdateMousePick(0.1f, &cursor, 0);
        back.UpdatePathObjects(0.5f);
        back.FinishPathObject(1);
        back.RenderObjects(0);
        back.RenderObjects(1);
        back.UnLoad(0);
      }
    }
    back.Release(0);
  }
  return 0;
}

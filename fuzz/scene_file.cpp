// Reads arbitrary bytes as a scene file with its animation and path companions (the
// input's parts, split at NUL bytes), then loads, picks, moves paths, draws, unloads,
// loads again and releases the scene.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "qvrgame/GameCore.h"
#include "qvrgame/MouseCursor.h"
#include "Levels/BaseBack.h"
#include "Xml/TinyXmlWide.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static qvrgame::CGameCore core;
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
    if (path == L"Back_f.xml") bytes = parts[0];
    else if (path == L"Back_f_anim.xml") bytes = parts[1];
    else if (path == L"Back_f_path.xml") bytes = parts[2];
    else return false;
    return true;
  });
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
  SetXmlFileReader({});
  return 0;
}

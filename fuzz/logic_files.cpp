// The logic's data files on arbitrary bytes: every file the readers open (the step list,
// the scene lists and each scene file they name, the region window, the mini-game and
// cut-scene lists, the item tables, the dialogues, the logic file, each episode file and
// each include it names) reads the same input, so entries, includes, counters and item
// entries all come from the fuzzer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "AppSetting.h"
#include "qvrgame/GameCore.h"
#include "Logic/Logic.h"
#include "Xml/TinyXmlWide.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static qvrgame::CGameCore core;
  gGameCore = &core;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  SetXmlFileReader([&bytes](std::wstring_view, std::string& out) {
    out = bytes;
    return true;
  });
  {
    CLogic logic;
    logic.LoadSteps(L"Data\\Logic\\Steps.xml");
    logic.LoadLevels();
    logic.LoadRegions();
    logic.LoadMiniGames();
    logic.LoadRoliki();
    logic.LoadPredmets(L"Data\\Logic\\predmets.xml");
    logic.LoadHogPredmets(L"Data\\Logic\\hog_predmets.xml");
    logic.LoadDialogs();
    logic.LoadLogic(L"Data\\Logic\\logic.xml");
  }
  SetXmlFileReader({});
  gGameCore = nullptr;
  return 0;
}

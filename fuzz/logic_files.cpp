// The logic's data files on arbitrary bytes: every file the readers open (the step list,
// the item tables, the logic file, each episode file and each include it names) reads the
// same input, so includes, counters and item entries all come from the fuzzer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Logic/Logic.h"
#include "Platform/Xml/TinyXmlWide.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  SetXmlFileReader([&bytes](std::wstring_view, std::string& out) {
    out = bytes;
    return true;
  });
  {
    CLogic logic;
    logic.LoadSteps(L"Data\\Logic\\Steps.xml");
    logic.LoadPredmets(L"Data\\Logic\\predmets.xml");
    logic.LoadHogPredmets(L"Data\\Logic\\hog_predmets.xml");
    logic.LoadLogic(L"Data\\Logic\\logic.xml");
  }
  SetXmlFileReader({});
  return 0;
}

// Reads arbitrary bytes as a cursor file on a headless render system (its pictures are
// never found, so every look is left out after its attributes are read).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "qvrgame/GameCore.h"
#include "qvrgame/MouseCursor.h"
#include "Device/RenderDevice.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static qvrgame::CGameCore* core = [] {
    auto* c = new qvrgame::CGameCore();
    c->GetRender()->InitWithDevice(std::make_unique<platform::CHeadlessDevice>(64, 64));
    return c;
  }();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  qvrgame::CMouseCursor cursor(core);
  if (cursor.LoadFromBytes(bytes, L"fuzz.xml") == 0) {
    cursor.SetCursor(L"cur_def", 1);
    cursor.Update(0.5f);
    cursor.Render();
  }
  return 0;
}

// Reads arbitrary bytes as the Properties of one of the fire, light, weather and glint
// effects (the first byte picks which), with the model file and point file they name (the
// input's parts, split at NUL bytes), then updates, draws, reloads and releases it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <tinyxml.h>

#include "FuzzInput.h"
#include "qvrgame/GameCore.h"
#include "Device/RenderDevice.h"
#include "Objects/Blesk.h"
#include "Objects/Fire.h"
#include "Objects/FirePart.h"
#include "Objects/Lampa.h"
#include "Objects/LuchiPil.h"
#include "Objects/Oblaka.h"
#include "Objects/ROBliki.h"
#include "Objects/RORain.h"
#include "Xml/TinyXmlWide.h"

namespace {

constexpr const char* kSettings =
    "<RenderSetings><Seting Name=\"MT_PARTICLE\" Blend=\"add\"/><Seting Name=\"MT_PARTICLE_OVERLAY\"/>"
    "<Seting Name=\"MT_FIRE\" Blend=\"add\"/><Seting Name=\"MT_LUCHI_PIL\" ColorOp1=\"modulate\"/></RenderSetings>";

// A 2 x 2 picture for every texture name the input gives.
std::string Picture() {
  std::string t(18, '\0');
  t[2] = 2, t[12] = 2, t[14] = 2, t[16] = 32, t[17] = 0x28;
  t.append(16, '\x7f');
  return t;
}

qvrgame::CBaseGeometryObject* Make(uint8_t which, qvrgame::CGameCore* core) {
  switch (which % 8) {
    case 0: return new CFire(core);
    case 1: return new CFirePart(core);
    case 2: return new CLampa(core);
    case 3: return new CLuchiPil(core);
    case 4: return new COblaka(core);
    case 5: return new CBlesk(core);
    case 6: return new CROBliki(core);
    default: return new CRORain(core);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const auto parts = SplitAtNul<3>(data, size, 1);  // the first byte picks the effect
  const std::string picture = Picture();
  SetXmlFileReader([&parts, &picture](std::wstring_view path, std::string& bytes) {
    if (path == L"s.xml") bytes = kSettings;
    else if (path == L"f.qvrm") bytes = parts[1];
    else if (path == L"f.QVRP") bytes = parts[2];
    else if (path.size() > 4 && (path.substr(path.size() - 4) == L".tga" || path.substr(path.size() - 4) == L".png"))
      bytes = picture;
    else return false;
    return true;
  });
  {
    // A core of its own: model files are read once per render system.
    qvrgame::CGameCore core;
    core.GetRender()->InitWithDevice(std::make_unique<platform::CHeadlessDevice>(64, 64));
    core.GetRender()->GetRenderSetingsManager()->LoadSetingsFromXml(L"s.xml", 1);
    TiXmlDocument doc;
    if (ParseXmlBytes(doc, parts[0]) && doc.RootElement()) {
      std::unique_ptr<qvrgame::CBaseGeometryObject> effect(Make(data[0], &core));
      for (int round = 0; round < 2; ++round) {
        if (effect->Load(doc.RootElement(), L"f.qvrm", 2, 0) < 0) break;
        effect->Load(1);
        effect->SetAlpha(0.5f * static_cast<float>(round));
        for (int i = 0; i < 6; ++i) {
          effect->Update(0.05f * static_cast<float>(i), nullptr);
          core.GetRender()->Begin();
          effect->Render();
          core.GetRender()->End();
        }
        effect->UnLoad(2);
      }
      effect->Release(0);
    }
  }
  SetXmlFileReader({});
  return 0;
}

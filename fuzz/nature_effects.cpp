// Reads arbitrary bytes as the Properties element of an animation file and a model file
// (the input's two parts, split at a NUL byte), loads every nature effect from them (leaf
// fall, floating and swaying models, light rays, lightning flash, ripple, tree, electric
// lightning, stream) and the point interpolator, then runs, draws and reloads each.
#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "Objects/Derevo.h"
#include "Objects/MolniiElektr.h"
#include "Objects/MultiPointsInterpolator.h"
#include "Objects/ROListopad.h"
#include "Objects/ROLuchi.h"
#include "Objects/ROMolnia.h"
#include "Objects/ROOtragenie.h"
#include "Objects/ROPlavaet.h"
#include "Objects/ROSimpleDerevo.h"
#include "Objects/Struya.h"
#include "Xml/TinyXmlWide.h"
#include "qvrgame/GameCore.h"

namespace {

template <class T>
void Run(qvrgame::CGameCore& core, TiXmlElement* props, const std::function<void(T&)>& extra = {}) {
  auto effect = std::make_unique<T>(&core);
  effect->Load(props, L"n.qvrm", 0, 0);
  if (extra) extra(*effect);
  for (int i = 0; i < 6; ++i) {
    effect->Update(0.05f * static_cast<float>(i), nullptr);
    effect->Render();
  }
  effect->SetAlpha(0.5f);
  effect->UnLoad(2);
  effect->Load(2);
  effect->Stop(0);
  effect->Update(0.05f, nullptr);
  effect->Render();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = SplitAtNul<2>(data, size);
  const ServedFiles files{{L"n.qvrm", &parts[1]}};
  {
    TiXmlDocument doc;
    ParseXmlBytes(doc, parts[0]);
    doc.SetValue("n_anim.xml");
    TiXmlElement* props = doc.RootElement();
    qvrgame::CGameCore core;  // a core of its own: model files are read once per render system
    Run<CROListopad>(core, props);
    Run<CROPlavaet>(core, props);
    Run<CROSimpleDerevo>(core, props);
    Run<CROLuchi>(core, props);
    Run<CROMolnia>(core, props);
    Run<CROOtragenie>(core, props);
    Run<CDerevo>(core, props, [](CDerevo& tree) {
      std::vector<std::wstring> names;
      tree.GetModelNames(names);
      if (!names.empty()) tree.ApplyPartImpulse(names.back(), {1, 0, 0}, 2.0f, 0.5f);
    });
    Run<CMolniiElektr>(core, props, [](CMolniiElektr& sparks) { sparks.Start(true); });
    Run<CStruya>(core, props, [](CStruya& stream) {
      for (int s = -1; s <= 3; ++s) stream.SetState(s & 1, s, s & 2);
    });
    MultiPointsInterpolator line;
    std::wstring name = props ? AttributeUtf8(props, "NameModel") : L"";
    line.LoadPoints(L"n.qvrm", name, &core);
    line.mPingPong = 1;
    line.PlayForward();
    for (int i = 0; i < 6; ++i) line.Update(0.4f * static_cast<float>(i));
  }
  return 0;
}

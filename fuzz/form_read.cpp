// Parses arbitrary bytes as XML and reads them as a form, then updates and draws it,
// unloads, reloads and zooms it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "qvrgame/GUIForm.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/ScriptFunctions.h"
#include "Xml/TinyXmlWide.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static qvrgame::CGameCore core;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  TiXmlDocument doc;
  ParseXmlBytes(doc, bytes);
  qvrgame::CScriptFunctions script;
  qvrgame::CGUIForm form(&core, nullptr);
  form.SetScript(&script);
  if (form.LoadFromDocument(doc, L"fuzz.xml", 3, 0) >= 0) {
    form.Update(0.02f, nullptr);
    form.Render();
    form.ReInit();
    form.ReLoadTexts();
    // As a scene does: unload and reload the resources, zoom, draw again.
    form.UnLoad(2);
    form.Load(2);
    qvrmath::Mat4<float> zoom = qvrmath::Mat4Identity<float>();
    zoom(0, 0) = zoom(2, 2) = 2.0f;
    form.SetWorldMatrix3D(zoom);
    form.Update(0.02f, nullptr);
    form.Render();
  }
  return 0;
}

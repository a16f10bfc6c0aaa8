// Parses arbitrary bytes as XML and reads them as emitter presets and as an effect file,
// then runs what was read for a few frames.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ParticleEngine/ParticleEffect.h"
#include "qvrgame/ParticleStateManager.h"
#include "Xml/TinyXmlWide.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  TiXmlDocument doc;
  ParseXmlBytes(doc, bytes);
  qvrgame::CParticleStateManager presets;
  presets.LoadFromDocument(doc, L"fuzz.xml");
  ParticleEngine::CParticleEffect effect;
  effect.GetSystem()->SetStateManager(&presets);
  if (effect.LoadFromDocument(doc, L"fuzz.xml", 0, nullptr) >= 0) {
    for (int i = 0; i < 4; ++i) effect.Update(0.25f, nullptr);
    effect.Start(1);
    effect.Update(0.1f, nullptr);
  }
  return 0;
}

// Reads arbitrary bytes as a model animation description, then asks every clip it kept
// for poses across and beyond its length.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "qvrgame/ModelAnimationManager.h"
#include "Xml/TinyXmlWide.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  SetXmlFileReader([&bytes](std::wstring_view, std::string& out) {
    out = bytes;
    return true;
  });
  qvrgame::CModelAnimationManager manager;
  if (manager.Load(L"Data\\Animation\\fuzz.xml")) {
    // Clip names are not listed by the manager: try the few a small input can name.
    for (const wchar_t* name : {L"a", L"b", L"clip", L"crow_fly"}) {
      const auto clip = manager.FindClip(name);
      if (!clip) continue;
      for (const qvrgame::SAnimNode& node : clip->mNodes) {
        for (float t : {-1.0f, 0.0f, 0.5f * clip->mLength, clip->mLength, clip->mLength + 1.0f}) {
          const qvrgame::SAnimPose p = node.PoseAt(t);
          (void)qvrgame::LerpPose(p, node.PoseAt(0.0f), 0.5f);
        }
      }
    }
  }
  SetXmlFileReader({});
  return 0;
}

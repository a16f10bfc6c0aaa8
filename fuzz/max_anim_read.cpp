// Parses arbitrary bytes as both keyframe animation files: as a baked per-node file, and
// as an XML keyframe file baked for a node (with a small mesh for its vertex controllers),
// then plays every frame the way the player reads them.
#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "qvrcore/Mesh.h"
#include "Objects/MaxAnimFile.h"
#include "Xml/TinyXmlWide.h"

namespace {

float Touch(const SMaxAnimTrack& t) {
  float sum = 0;
  for (int f = 0; f < t.mFrameCount; ++f) {
    const SMaxAnimFrame& frame = t.mFrames.at(static_cast<size_t>(f));
    sum += frame.mPosition.x + frame.mScale.y + frame.mAlpha + frame.mTexU;
    if (const qvrmath::Vec3<float>* v = t.FrameVertices(f))
      for (int32_t i = 0; i < t.mVertexCount; ++i) sum += v[i].z;
  }
  return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  float sum = 0;
  SMaxAnimTrack baked;
  if (ReadBakedAnim(bytes, L"fuzz.anim", baked)) sum += Touch(baked);

  TiXmlDocument doc;
  if (ParseXmlBytes(doc, bytes)) {
    qvrcore::SSubMeshData mesh;
    mesh.mVertices = {{0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0}};
    SMaxAnimTrack track;
    // The first node's name, so that the fuzzer reaches the baking without guessing it.
    const TiXmlElement* root = FirstChildElementUpper(&doc, "MaxAnimation");
    const TiXmlElement* node = root ? FirstChildElementUpper(root, "Node") : nullptr;
    BakeMaxAnimDocument(root, node ? AttributeUtf8(node, "name") : std::wstring(L"N"), &mesh, track);
    sum += Touch(track);
  }
  volatile float sink = sum;
  (void)sink;
  return 0;
}

// Parses arbitrary bytes as a model file (models, pick meshes and point sets share the
// form) and uses what it gives: picking on every triangle list, every point and index.
#include <cstddef>
#include <cstdint>
#include <string>

#include "qvrcore/Mesh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  qvrcore::SModelFile file;
  if (!qvrcore::ParseModelFile(bytes, L"fuzz.qvrm", file)) return 0;
  float sum = 0;
  for (const qvrcore::SModelData& m : file.mModels) {
    for (const qvrcore::SSubMeshData& s : m.mSubMeshes) {
      for (uint16_t i : s.mIndices) sum += s.mVertices.at(i).x;
    }
    for (const auto& p : m.mPoints) sum += qvrcore::TransformPoint(p, m.mTransform).y;
    for (const auto& t : m.mTriangles) sum += qvrcore::TransformPoint(t.a, m.mTransform).z;
  }
  volatile float sink = sum;
  (void)sink;
  return 0;
}

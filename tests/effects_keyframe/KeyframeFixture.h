#pragma once
// Small keyframe files for the tests: baked files built field by field, XML keyframe files
// from samples and controllers, and a game folder with a one-quad model.
#include <tinyxml.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "Objects/MaxAnimFile.h"
#include "support/TempGameFixture.h"

namespace keyframetest {

// Little-endian bytes of the baked file, appended field by field.
class CBakedWriter {
 public:
  template <class T>
  CBakedWriter& Put(T value) {
    char b[sizeof(T)];
    std::memcpy(b, &value, sizeof(T));
    mBytes.append(b, sizeof(T));
    return *this;
  }
  CBakedWriter& Frame(const SMaxAnimFrame& f) {
    char b[sizeof(SMaxAnimFrame)];
    std::memcpy(b, &f, sizeof(f));
    mBytes.append(b, sizeof(f));
    return *this;
  }
  const std::string& Bytes() const { return mBytes; }

 private:
  std::string mBytes;
};

inline SMaxAnimFrame FrameAt(float x, float y, float z, float alpha = 1.0f) {
  SMaxAnimFrame f;
  f.mPosition = {x, y, z};
  f.mDirection = {0, 0, 1};
  f.mUp = {0, 1, 0};
  f.mScale = {1, 1, 1};
  f.mAlpha = alpha;
  return f;
}

// A baked file of `frames` frames, frame i at (x0 + i, 0, 0); vertexCount positions per
// frame when given, vertex v of frame i at (i, v, 0).
inline std::string BakedFile(int frames, int rate, float endTime, float x0, int vertexCount = -1) {
  CBakedWriter w;
  w.Put<int32_t>(frames).Put<int32_t>(rate).Put<int32_t>(160).Put<int32_t>(0).Put<float>(endTime);
  for (int i = 0; i < frames; ++i) w.Frame(FrameAt(x0 + static_cast<float>(i), 0, 0));
  w.Put<int32_t>(vertexCount >= 0 ? 1 : 0);
  if (vertexCount >= 0) {
    w.Put<int32_t>(vertexCount);
    for (int i = 0; i < frames; ++i)
      for (int v = 0; v < vertexCount; ++v) w.Put<float>(static_cast<float>(i)).Put<float>(static_cast<float>(v)).Put<float>(0.0f);
  }
  return w.Bytes();
}

// The twelve numbers of a sample (a 3 x 4 transform, Z up) that give the scene position,
// direction and up given (the file swaps the second and third number of each).
inline std::string SampleV(qvrmath::Vec3<float> p, qvrmath::Vec3<float> d = {0, 0, 1},
                           qvrmath::Vec3<float> u = {0, 1, 0}) {
  std::ostringstream s;
  s << "1 0 0 " << d.x << ' ' << d.z << ' ' << d.y << ' ' << u.x << ' ' << u.z << ' ' << u.y << ' ' << p.x << ' '
    << p.z << ' ' << p.y;
  return s.str();
}

// A Node with `frames` samples, frame i at (i, 0, 10 * i), and the given controllers.
inline std::string NodeXml(const std::string& name, const std::string& parent, int frames,
                           const std::string& controllers) {
  std::ostringstream s;
  s << "<Node name=\"" << name << "\" parentNode=\"" << parent << "\">";
  if (frames >= 0) {
    s << "<Samples count=\"" << frames << "\">";
    for (int i = 0; i < frames; ++i)
      s << "<S v=\"" << SampleV({static_cast<float>(i), 0, 10.0f * static_cast<float>(i)}) << "\"/>";
    s << "</Samples>";
  }
  s << controllers << "</Node>";
  return s.str();
}

inline std::string DocXml(const std::string& nodes, int rate = 30, int ticks = 160) {
  return "<MaxAnimation><SceneInfo frameRate=\"" + std::to_string(rate) + "\" ticksPerFrame=\"" +
         std::to_string(ticks) + "\"/>" + nodes + "</MaxAnimation>";
}

// A controller whose keys (frame, values) are given in frames (ticks = frame x 160).
struct SKeyDef {
  int frame;
  std::string v;
};
inline std::string ControllerXml(const std::string& name, const std::string& keyElement,
                                 const std::vector<SKeyDef>& keys, const std::string& before = "",
                                 const std::string& after = "") {
  std::ostringstream s;
  s << "<Controller name=\"" << name << "\"";
  if (!before.empty()) s << " outOfRangeBefore=\"" << before << "\"";
  if (!after.empty()) s << " outOfRangeAfter=\"" << after << "\"";
  s << "><Keys count=\"" << keys.size() << "\">";
  for (const SKeyDef& k : keys) s << "<" << keyElement << " t=\"" << k.frame * 160 << "\" v=\"" << k.v << "\"/>";
  s << "</Keys></Controller>";
  return s.str();
}

// A one-quad model "Door" (4 vertices, corners at +-10 in X and Z).
inline const char* kModelFile =
    "<Models><Model Name=\"Door\"><SubMesh Vertices=\"4\" Indices=\"6\">"
    "<Positions>-10 0 10  10 0 10  10 0 -10  -10 0 -10</Positions>"
    "<UV>0 0  1 0  1 1  0 1</UV><Indices>0 1 2  0 2 3</Indices></SubMesh></Model>"
    "<Model Name=\"Other\"><SubMesh Vertices=\"3\"><Positions>0 0 0  1 0 0  0 0 1</Positions></SubMesh></Model>"
    "</Models>";

}  // namespace keyframetest

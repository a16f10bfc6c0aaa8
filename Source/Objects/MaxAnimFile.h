#pragma once
// Keyframe animations of one node of a scene exported from a modelling tool, baked into one
// record per frame: the binary per-node file (".anim", the frames as they are played) and
// the XML keyframe file (samples and key controllers, baked here). Both are outside input:
// every count is checked against the bytes present and against fixed bounds before anything
// is reserved. Formats: docs/formats.md, "Keyframe animation files".
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "qvrmath/Vec3.h"

class TiXmlElement;

namespace qvrcore {
struct SSubMeshData;
}

// One baked frame: 64 bytes, little-endian, the same as in the binary file. The vertex
// positions of a frame are kept apart (SMaxAnimTrack::mVertexPositions): a pointer does not
// fit the record's 32-bit word on a 64-bit build, so the word is carried without meaning.
struct SMaxAnimFrame {
  qvrmath::Vec3<float> mPosition;
  qvrmath::Vec3<float> mDirection;
  qvrmath::Vec3<float> mUp;
  qvrmath::Vec3<float> mScale;
  float mAlpha = 0;
  uint32_t mVertexWord = 0;
  float mTexU = 0;
  float mTexV = 0;
};
static_assert(sizeof(SMaxAnimFrame) == 64);

// Bounds for what either file may ask for.
struct SMaxAnimLimits {
  static constexpr int32_t kMaxFrames = 1 << 18;                 // 2.4 hours at 30 frames a second
  static constexpr uint64_t kMaxVertexBytes = 64ull << 20;        // vertex positions of all frames
  // The largest baked file those bounds allow: header, frames, vertex flag and count, positions.
  static constexpr uint64_t kMaxBakedFileBytes = 20 + 64ull * kMaxFrames + 8 + kMaxVertexBytes;
};

// The animation header and its frames.
struct SMaxAnimTrack {
  int32_t mFrameRate = 30;        // frames a second
  int32_t mTicksPerFrame = 160;   // key times are in ticks
  int32_t mFrameCount = 0;
  std::vector<SMaxAnimFrame> mFrames;
  int mTexOffset = 0;             // the frames carry texture offsets
  int mHasVertexTrack = 0;        // the frames carry vertex positions
  float mEndTime = 1.0f;          // seconds
  // mVertexCount positions per frame, frame after frame (empty without a vertex track).
  int32_t mVertexCount = 0;
  std::vector<qvrmath::Vec3<float>> mVertexPositions;

  // Frames and vertex positions go; the header values stay.
  void ClearFrames();
  const qvrmath::Vec3<float>* FrameVertices(int frame) const {
    return mVertexCount > 0 ? &mVertexPositions[static_cast<size_t>(frame) * mVertexCount] : nullptr;
  }
};

// The baked file of a node: the keyframe file's name up to its first dot, a dot, the node
// name and ".anim" ("Data\Anim\door.xml", "Door01" -> "Data\Anim\door.Door01.anim").
std::wstring BakedAnimFileName(const std::wstring& fileAnim, const std::wstring& nameAnim);

// Reads a baked file's bytes into track (frames, vertex positions and header values); false,
// with a log entry naming the file, for a file that is short, asks for more than it holds
// or has values that cannot be played (frame rate or end time not positive). On false the
// track's frames are cleared and its header is as before.
bool ReadBakedAnim(const std::string& bytes, const std::wstring& file, SMaxAnimTrack& track);

// Range modes of a controller, by the words of "outOfRangeBefore" / "outOfRangeAfter".
enum EMaxAnimRange { kRangeNone = 0, kRangeConstant = 1, kRangeOscillate = 2, kRangeLoop = 3,
                     kRangeLinear = 4, kRangeRelativeRepeat = 5 };
EMaxAnimRange MaxAnimRangeMode(const std::wstring& word);

// Bakes one Node element of a keyframe file into track: with samples, the frames are made
// anew from its "Samples"; then each of its controllers is baked over the frames. mesh
// gives the positions a vertex controller starts from (null: vertex controllers are
// skipped with a warning).
void BakeMaxAnimNode(const TiXmlElement* node, bool withSamples, const qvrcore::SSubMeshData* mesh,
                     SMaxAnimTrack& track);

// The whole keyframe document: "SceneInfo", the node named nameAnim (with its samples) and
// its parent's controllers over it, unless the parent is "Scene Root". A missing root or
// node leaves no frames (that is no failure).
void BakeMaxAnimDocument(const TiXmlElement* root, const std::wstring& nameAnim,
                         const qvrcore::SSubMeshData* mesh, SMaxAnimTrack& track);

#pragma once
// Model animations described in XML (docs/formats.md, "Model animation files"): named
// clips, each moving the models of one model file by keyframes per model (a node). The
// game core owns one manager; a description is registered once by its path and its clips
// are then found by name by every CModelAnimation3D.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "qvrcore/Mesh.h"
#include "qvrmath/Vec3.h"

namespace qvrgame {

// One node's pose: an offset from the model's stored place, a turn about Y (radians, about
// the model's own origin), a scale and an opacity.
struct SAnimPose {
  qvrmath::Vec3<float> mPos{0, 0, 0};
  float mRotY = 0;
  qvrmath::Vec3<float> mScale{1, 1, 1};
  float mAlpha = 1;
};

struct SAnimKey {
  float mTime = 0;
  SAnimPose mPose;
};

struct SAnimNode {
  std::wstring mModel;  // the model's name in the clip's model file
  std::vector<SAnimKey> mKeys;  // ascending times; empty: the rest pose throughout

  // The pose at time t: linear between the keys around it, the first key's before it,
  // the last key's after it.
  SAnimPose PoseAt(float t) const;
};

struct SAnimClip {
  std::wstring mName;
  std::wstring mFile;    // the model file of its nodes
  float mLength = 0;     // seconds; 0 for a clip that only holds a pose
  float mBlend = 0.25f;  // seconds of the cross-fade when it is started blended
  std::vector<SAnimNode> mNodes;
};

// Pose blending: a + (b - a) * u, per component.
SAnimPose LerpPose(const SAnimPose& a, const SAnimPose& b, float u);

class CModelAnimationManager {
 public:
  // Limits checked while a description is read.
  static constexpr size_t kMaxClips = 1024;
  static constexpr size_t kMaxNodes = 256;
  static constexpr size_t kMaxKeys = 4096;

  // Registers the description at the game path (read through the engine's file system).
  // True when it is registered, now or before (a path already registered is not read
  // again, whatever its case or slashes). A file that is missing or malformed is logged
  // and answers false; clips of it that are malformed are logged and left out, the rest
  // registered. A clip name already registered keeps its first clip (logged).
  bool Load(const wchar_t* path);
  // The clip of that name (compared exactly); null when none is registered.
  std::shared_ptr<const SAnimClip> FindClip(std::wstring_view name) const;
  bool IsLoaded(const wchar_t* path) const;
  size_t GetClipCount() const { return mClips.size(); }
  void Release();

 private:
  static std::wstring Key(std::wstring_view path);
  std::unordered_set<std::wstring> mFiles;
  std::unordered_map<std::wstring, std::shared_ptr<const SAnimClip>, qvrcore::SWideNameHash, std::equal_to<>>
      mClips;
};

}  // namespace qvrgame

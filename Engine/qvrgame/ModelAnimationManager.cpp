/*
 * Reads animation descriptions from XML into shared, immutable clips and samples them. Load walks
 * the Clip elements, ReadClip turns each into nodes and keys and checks the limits and the key
 * order, and FindClip then hands clips out by name. PoseAt relies on that key order for its binary
 * search and leaves the mixing to LerpPose, which cross-fades use too.
 */
#include "qvrgame/ModelAnimationManager.h"

#include <tinyxml.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "qvrlog/Log.h"
#include "Text/WideText.h"
#include "Xml/TinyXmlWide.h"

namespace qvrgame {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Blank- or comma-separated numbers, read without regard to the locale; false when the
// text holds anything else, a number that is not finite, or more than `max` numbers.
bool ParseNumbers(const char* text, float* out, size_t max, size_t& count) {
  count = 0;
  const char* p = text ? text : "";
  const char* end = p + std::char_traits<char>::length(p);
  while (p < end) {
    if (*p == ' ' || *p == ',' || *p == '\t' || *p == '\n' || *p == '\r') {
      ++p;
      continue;
    }
    // Checked only when another number begins, so blanks or commas after the last allowed one do
    // no harm.
    if (count == max) return false;
    float v = 0;
    const auto r = std::from_chars(p, end, v);
    // from_chars accepts "inf" and "nan", hence the separate finite test; a leading plus sign is
    // refused.
    if (r.ec != std::errc() || !std::isfinite(v)) return false;
    out[count++] = v;
    p = r.ptr;
  }
  return true;
}

// A number attribute: absent leaves `value` as it is; false when it is present but not a
// finite number.
bool ReadFloat(const TiXmlElement* e, const char* name, float& value) {
  const TiXmlAttribute* a = FindUpper(e, name);
  if (!a) return true;
  float v[1];
  size_t n = 0;
  // An attribute that is present but blank yields no numbers and is an error, unlike one that is
  // absent.
  if (!ParseNumbers(a->Value(), v, 1, n) || n != 1) return false;
  value = v[0];
  return true;
}

// Three numbers ("x y z"); with `uniform`, one number stands for all three.
bool ReadVec3(const TiXmlElement* e, const char* name, qvrmath::Vec3<float>& value, bool uniform) {
  const TiXmlAttribute* a = FindUpper(e, name);
  if (!a) return true;
  float v[3];
  size_t n = 0;
  if (!ParseNumbers(a->Value(), v, 3, n)) return false;
  if (n == 3) {
    value = {v[0], v[1], v[2]};
    return true;
  }
  // For a scale, "2" gives 2, 2, 2. Two numbers are refused in either mode.
  if (uniform && n == 1) {
    value = {v[0], v[0], v[0]};
    return true;
  }
  return false;
}

// One clip element; false (logged) when it is malformed.
bool ReadClip(const TiXmlElement* e, const wchar_t* path, SAnimClip& clip) {
  clip.mName = AttributeUtf8(e, "Name");
  clip.mFile = AttributeUtf8(e, "File");
  if (clip.mName.empty() || clip.mFile.empty()) {
    LOG_ERROR(L"Model animation clip without Name or File in %s.", path);
    return false;
  }
  // Stays at -1 when the clip gives no Length, which is then taken from its keys at the end.
  float length = -1;
  if (!ReadFloat(e, "Length", length) || !ReadFloat(e, "Blend", clip.mBlend) || clip.mBlend < 0) {
    LOG_ERROR(L"Bad Length or Blend of model animation clip %s in %s.", clip.mName.c_str(), path);
    return false;
  }
  float lastKey = 0;
  for (const TiXmlElement* n = FirstChildElementUpper(e, "Node"); n;
       n = IterateChildrenElementUpper(e, "Node", n)) {
    if (clip.mNodes.size() == CModelAnimationManager::kMaxNodes) {
      LOG_ERROR(L"Model animation clip %s in %s has more than %d nodes.", clip.mName.c_str(), path,
                static_cast<int>(CModelAnimationManager::kMaxNodes));
      return false;
    }
    SAnimNode node;
    node.mModel = AttributeUtf8(n, "Model");
    if (node.mModel.empty()) {
      LOG_ERROR(L"Node without Model in model animation clip %s in %s.", clip.mName.c_str(), path);
      return false;
    }
    // Declared outside the key loop so that values carry over, with deg beside it because the pose
    // holds radians. After a key with RotY 90, a key giving only Pos still turns by 90 degrees,
    // about 1.571 radians.
    SAnimPose pose;  // a key's missing values carry over from the key before it
    float deg = 0;
    for (const TiXmlElement* k = FirstChildElementUpper(n, "Key"); k;
         k = IterateChildrenElementUpper(n, "Key", k)) {
      SAnimKey key;
      const bool ok = HasAttributeUpper(k, "Time") && ReadFloat(k, "Time", key.mTime) && key.mTime >= 0 &&
                      ReadVec3(k, "Pos", pose.mPos, false) && ReadFloat(k, "RotY", deg) &&
                      ReadVec3(k, "Scale", pose.mScale, true) && ReadFloat(k, "Alpha", pose.mAlpha);
      // Times may repeat but not go back. Two keys at the same time make a jump instead of a
      // glide.
      if (!ok || node.mKeys.size() == CModelAnimationManager::kMaxKeys ||
          (!node.mKeys.empty() && key.mTime < node.mKeys.back().mTime)) {
        LOG_ERROR(L"Bad key of node %s in model animation clip %s in %s.", node.mModel.c_str(),
                  clip.mName.c_str(), path);
        return false;
      }
      pose.mRotY = deg * kDegToRad;
      pose.mAlpha = std::clamp(pose.mAlpha, 0.0f, 1.0f);
      key.mPose = pose;
      node.mKeys.push_back(key);
      lastKey = std::max(lastKey, key.mTime);
    }
    clip.mNodes.push_back(std::move(node));
  }
  if (clip.mNodes.empty()) {
    LOG_ERROR(L"Model animation clip %s in %s has no Node.", clip.mName.c_str(), path);
    return false;
  }
  // Without a Length the clip lasts until the latest key of any node: last keys at 0.5 and 2 give
  // 2.
  clip.mLength = length >= 0 ? length : lastKey;
  return true;
}

}  // namespace

// The two end checks leave t strictly between the first and last key, so the search finds neither
// begin nor end and both neighbours exist. Keys at 1 and 3 with t 1.5 give u 0.25. With keys at 0,
// 1, 1 and 2, t 1 starts from the second of the pair.
SAnimPose SAnimNode::PoseAt(float t) const {
  if (mKeys.empty()) return {};
  if (t <= mKeys.front().mTime) return mKeys.front().mPose;
  if (t >= mKeys.back().mTime) return mKeys.back().mPose;
  // The first key after t; the one before it is at or before t.
  const auto next = std::upper_bound(mKeys.begin(), mKeys.end(), t,
                                     [](float time, const SAnimKey& k) { return time < k.mTime; });
  const SAnimKey& b = *next;
  const SAnimKey& a = *(next - 1);
  const float span = b.mTime - a.mTime;
  return span > 0 ? LerpPose(a.mPose, b.mPose, (t - a.mTime) / span) : b.mPose;
}

// The angle is mixed as a plain number, not by the shortest way round: 0 to 720 degrees makes two
// full turns, and 350 to 10 goes back through 180.
SAnimPose LerpPose(const SAnimPose& a, const SAnimPose& b, float u) {
  SAnimPose r;
  r.mPos = {a.mPos.x + (b.mPos.x - a.mPos.x) * u, a.mPos.y + (b.mPos.y - a.mPos.y) * u,
            a.mPos.z + (b.mPos.z - a.mPos.z) * u};
  r.mRotY = a.mRotY + (b.mRotY - a.mRotY) * u;
  r.mScale = {a.mScale.x + (b.mScale.x - a.mScale.x) * u, a.mScale.y + (b.mScale.y - a.mScale.y) * u,
              a.mScale.z + (b.mScale.z - a.mScale.z) * u};
  r.mAlpha = a.mAlpha + (b.mAlpha - a.mAlpha) * u;
  return r;
}

std::wstring CModelAnimationManager::Key(std::wstring_view path) {
  std::wstring key(path);
  for (wchar_t& c : key) c = c == L'\\' ? L'/' : text::FoldChar(c);  // whatever the process locale
  return key;
}

bool CModelAnimationManager::IsLoaded(const wchar_t* path) const { return path && mFiles.count(Key(path)) != 0; }

bool CModelAnimationManager::Load(const wchar_t* path) {
  if (!path || !*path) return false;
  std::wstring key = Key(path);
  // Only paths read successfully are in mFiles, so a file that failed is tried again on the next
  // call.
  if (mFiles.count(key)) return true;
  TiXmlDocument doc;
  if (!LoadFileW(doc, path)) {
    LOG_ERROR(L"Load model animation file %s.", XmlFailure(doc).c_str());
    return false;
  }
  const TiXmlElement* root = FirstChildElementUpper(&doc, "ModelAnimations");
  if (!root) {
    LOG_ERROR(L"No find teg ModelAnimations in %s.", path);
    return false;
  }
  for (const TiXmlElement* e = FirstChildElementUpper(root, "Clip"); e;
       e = IterateChildrenElementUpper(root, "Clip", e)) {
    // The limit counts the clips of all registered files together, not those of this one.
    if (mClips.size() == kMaxClips) {
      LOG_ERROR(L"More than %d model animation clips; the rest of %s is left out.", static_cast<int>(kMaxClips),
                path);
      break;
    }
    auto clip = std::make_shared<SAnimClip>();
    if (!ReadClip(e, path, *clip)) continue;
    if (mClips.count(clip->mName)) {
      LOG_WARNING(L"Model animation clip %s of %s is already registered; the first one stays.",
                  clip->mName.c_str(), path);
      continue;
    }
    std::wstring name = clip->mName;
    mClips.emplace(std::move(name), std::move(clip));
  }
  // The path is recorded even if some clips were left out, so a repeated call does not read it or
  // log their errors again.
  mFiles.insert(std::move(key));
  return true;
}

std::shared_ptr<const SAnimClip> CModelAnimationManager::FindClip(std::wstring_view name) const {
  const auto it = mClips.find(name);
  return it == mClips.end() ? nullptr : it->second;
}

// Clips still held by a CModelAnimation3D live on through their shared pointers. Forgetting the
// paths as well lets the same files be registered anew.
void CModelAnimationManager::Release() {
  mFiles.clear();
  mClips.clear();
}

}  // namespace qvrgame

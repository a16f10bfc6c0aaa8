/*
 * Moves objects along keyed tracks that share one clock. Load reads the tracks, AddObject ties an
 * object to a track by name, Start, Update and GoToEnd set the clock, and Apply then places each
 * bound object at its track's point for that time. Load drops the bindings, so objects are added
 * after it.
 */
#include "Levels/BackPathGroup.h"

#include <algorithm>
#include <cmath>

#include "qvrgame/GeometryObject.h"
#include "Xml/TinyXmlWide.h"

namespace {
constexpr size_t kMaxTracks = 256;
constexpr size_t kMaxKeys = 4096;
}  // namespace

// A failed load leaves no tracks or bindings, since the new tracks are built aside and moved in
// only at the end.
bool CBackPathGroup::Load(TiXmlElement* element) {
  mTracks.clear();
  mBindings.clear();
  mPlaying = false;
  mTime = 0.0f;
  if (!element) return false;
  float duration = AttributeFloat(element, "Time", 0.0f);
  mInfinity = AttributeInt(element, "Infinity", 0) != 0;
  if (!std::isfinite(duration) || duration < 0.0f) return false;
  std::vector<STrack> tracks;
  for (TiXmlElement* t = IterateChildrenElementUpper(element, "Track", nullptr); t;
       t = IterateChildrenElementUpper(element, "Track", t)) {
    if (tracks.size() >= kMaxTracks) return false;
    STrack track;
    track.mName = AttributeUtf8(t, "Name");
    if (track.mName.empty()) continue;
    for (TiXmlElement* k = IterateChildrenElementUpper(t, "Key", nullptr); k;
         k = IterateChildrenElementUpper(t, "Key", k)) {
      if (track.mKeys.size() >= kMaxKeys) return false;
      SKey key{AttributeFloat(k, "Time", 0.0f),
               {AttributeFloat(k, "X", 0.0f), AttributeFloat(k, "Y", 0.0f), AttributeFloat(k, "Z", 0.0f)}};
      if (!std::isfinite(key.t) || key.t < 0.0f || !std::isfinite(key.p.x) ||
          !std::isfinite(key.p.y) || !std::isfinite(key.p.z))
        return false;
      track.mKeys.push_back(key);
    }
    if (track.mKeys.empty()) continue;
    // Stable, so keys with equal times keep their file order.
    std::stable_sort(track.mKeys.begin(), track.mKeys.end(),
                     [](const SKey& a, const SKey& b) { return a.t < b.t; });
    // A late key lengthens the run: Time 2 with a last key at 3.5 gives 3.5.
    duration = std::max(duration, track.mKeys.back().t);
    tracks.push_back(std::move(track));
  }
  if (tracks.empty()) return false;
  mTracks = std::move(tracks);
  mDuration = duration;
  return true;
}

bool CBackPathGroup::AddObject(const std::wstring& track, qvrgame::CBaseObject* object) {
  auto* geometry = dynamic_cast<qvrgame::CBaseGeometryObject*>(object);
  if (!geometry) return false;
  for (size_t i = 0; i < mTracks.size(); ++i) {
    if (mTracks[i].mName == track) {
      // The pointer is used on each Apply, so the object must outlive its binding.
      mBindings.push_back({i, geometry});
      return true;
    }
  }
  return false;
}

void CBackPathGroup::Start() {
  mTime = 0.0f;
  mPlaying = true;
  Apply();
}

void CBackPathGroup::GoToEnd() {
  mTime = mDuration;
  mPlaying = false;
  Apply();
}

void CBackPathGroup::Update(float dt) {
  if (!mPlaying) return;
  if (std::isfinite(dt) && dt > 0.0f) mTime += dt;
  if (mTime >= mDuration) {
    // Wrapping keeps the remainder: duration 2, time 1.9 and dt 0.3 give 0.2. A zero duration
    // stops instead, as fmod by zero gives NaN.
    if (mInfinity && mDuration > 0.0f) {
      mTime = std::fmod(mTime, mDuration);
    } else {
      mTime = mDuration;
      mPlaying = false;
    }
  }
  Apply();
}

qvrmath::Vec3<float> CBackPathGroup::At(const STrack& track, float t) {
  const auto& keys = track.mKeys;
  if (t <= keys.front().t) return keys.front().p;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].t) {
      // Keys at 1 (x 10) and 3 (x 20) with t 1.5 give f 0.25 and x 12.5.
      const SKey& a = keys[i - 1];
      const SKey& b = keys[i];
      const float span = b.t - a.t;
      const float f = span > 0.0f ? (t - a.t) / span : 1.0f;
      return {a.p.x + (b.p.x - a.p.x) * f, a.p.y + (b.p.y - a.p.y) * f, a.p.z + (b.p.z - a.p.z) * f};
    }
  }
  return keys.back().p;
}

void CBackPathGroup::Apply() {
  for (const SBinding& b : mBindings) b.mObject->SetPosition3D(At(mTracks[b.mTrack], mTime));
}

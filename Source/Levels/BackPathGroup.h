#pragma once
// A path group: named tracks of timed positions that move the scene objects added to them
// together, once or without end. The engine has no group object; this is the scene's own
// (format in docs/formats.md, "Scene files", path file).
#include <string>
#include <vector>

#include "qvrmath/Vec3.h"

class TiXmlElement;

namespace qvrgame {
class CBaseObject;
class CBaseGeometryObject;
}  // namespace qvrgame

class CBackPathGroup {
 public:
  // Reads the GroupPath element: Time (seconds, > 0 when no key gives a later time),
  // Infinity, and Track children of Key elements. False (nothing kept) when no track has
  // a key or a number is not finite.
  bool Load(TiXmlElement* element);
  // Binds an object to the track of that name; objects that are no geometry object or a
  // track name the group lacks are ignored. False when not bound.
  bool AddObject(const std::wstring& track, qvrgame::CBaseObject* object);
  void ClearObjects() { mBindings.clear(); }
  void Start();
  void Stop() { mPlaying = false; }
  void GoToEnd();
  bool IsInfinity() const { return mInfinity; }
  bool IsPlaying() const { return mPlaying; }
  void Update(float dt);
  float GetDuration() const { return mDuration; }
  size_t GetBoundCount() const { return mBindings.size(); }

 private:
  struct SKey {
    float t;
    qvrmath::Vec3<float> p;
  };
  struct STrack {
    std::wstring mName;
    std::vector<SKey> mKeys;  // by time
  };
  struct SBinding {
    size_t mTrack;
    qvrgame::CBaseGeometryObject* mObject;
  };
  void Apply();
  static qvrmath::Vec3<float> At(const STrack& track, float t);

  std::vector<STrack> mTracks;
  std::vector<SBinding> mBindings;
  float mDuration = 0.0f;
  float mTime = 0.0f;
  bool mInfinity = false;
  bool mPlaying = false;
};

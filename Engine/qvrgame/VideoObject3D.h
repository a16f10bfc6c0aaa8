#pragma once
// A video in a scene, a menu or a cut-scene: an .ogv clip (Ogg Theora, optionally with its
// Vorbis sound) whose pictures go into one streaming texture, drawn as a quad of the size
// given to CreateClip at the object's position (X right, Z up from the screen centre,
// scaled by the object's scale). A second sound of the sound list may play along
// (SetSound). Without a render device the pictures are still decoded and kept in memory.
// A scene's video (animation-file type "VIDEO_OBJ") is read from its Properties element;
// the scene's zoom (the world matrix's scale and translation) moves and scales it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qvrgame/GeometryObject.h"

namespace qvrcore { class CTexture; }
namespace qvrvideo { class CVideoClip; }

namespace qvrgame {

class CVideoObject3D : public CBaseGeometryObject {
 public:
  explicit CVideoObject3D(CGameCore* core);
  ~CVideoObject3D() override;
  using CBaseGeometryObject::Load;

  // A scene's video from its Properties element (docs/formats.md, "Videos"): the clip
  // file, its size and place, alpha, the sound played along and the start mode. Negative,
  // logged, when "File" is missing or the clip cannot be opened. The model file is not used.
  long Load(TiXmlElement* properties, const wchar_t* modelFile, unsigned long flags,
            unsigned long flags2) override;
  // Opens the clip file (found under the video search paths) for a picture of width x
  // height interface units; the name is the clip's name in the logs. Negative when the
  // file is missing or not a clip (logged by name); the object then reads as stopped.
  long CreateClip(int width, int height, const wchar_t* name, const wchar_t* file, unsigned long flags);
  // Plays from the start (PlayLoop: again and again), skipping the first startAt seconds.
  void Play(float startAt);
  void PlayLoop(float startAt);
  // Stops the clip and its sound; a video read with a start mode starts again from the
  // beginning in that mode (its state after loading, as a scene's reset expects).
  void Stop(int flag) override;
  // A video read from an element goes back to the place it was read with.
  void LoadTransformForMesh() override;
  void Pause() override;
  void UnPause() override;
  int IsStopped() const;
  // The time of the picture being shown, in seconds from the start of the clip.
  float GetTimeToDisplay() const;
  // The sound-list sound started with Play, paused with Pause and stopped with Stop
  // (empty: none).
  void SetSound(const wchar_t* name);

  long Update(float dt, CMouseCursor* cursor) override;
  long Render() override;
  long Release(int flags) override;
  void SetAlpha(float alpha) override;
  float GetAlpha() override { return mAlpha; }
  float GetWidth() const { return mWidth; }
  float GetHeight() const { return mHeight; }
  // The start mode read from the element: 0 none, 1 once, 2 looping.
  int GetStartMode() const { return mStartMode; }

  qvrvideo::CVideoClip* GetClip() { return mClip.get(); }
  // The last picture uploaded, when it went into memory (no render device).
  const std::vector<uint8_t>& GetMemoryPicture() const { return mMemory; }
  uint64_t GetUploadCount() const { return mUploads; }

 private:
  void Upload();
  void Start(bool loop, float startAt);
  void StartMode();

  std::unique_ptr<qvrvideo::CVideoClip> mClip;
  qvrcore::CTexture* mTexture = nullptr;  // owned by the render system
  std::vector<uint8_t> mMemory;
  std::wstring mSound;
  float mWidth = 0.0f;
  float mHeight = 0.0f;
  uint64_t mUploads = 0;
  int mSettingId = -1;
  int mStartMode = 0;
  bool mFromElement = false;
  qvrmath::Vec3<float> mHome;  // the place read from the element
};

}  // namespace qvrgame

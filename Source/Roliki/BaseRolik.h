#pragma once
// The cut-scene player: reads a cut-scene's description ("Data\Roliki\" + its file, see
// docs/formats.md "Cut-scene files"), plays its video full screen behind the cut-scene
// overlay with the sound named beside it, shows the subtitles at their times, lets the
// player skip, and reports when it has finished, remembering the cut-scene as seen in the
// current profile. One player per cut-scene of the list; each play goes
//   LoadOwnXML (or Load while IsLoaded) -> Start -> Update / Render ... -> IsFinished -> UnLoad (3).
#include <memory>
#include <string>
#include <vector>

#include "qvrgame/BaseObject.h"
#include "qvrgame/InitInfo.h"

namespace qvrgame {
class CVideoObject3D;
}

// One subtitle: shown while Time1 < time < Time2.
struct SRolikText {
  std::wstring mText;               // looked up by group and key
  qvrgame::SInitInfoKeyText mKey;  // group "Video" and the key
  float mTime1 = 0.0f;
  float mTime2 = 0.0f;
};

class CBaseRolik : public qvrgame::CBaseObject {
 public:
  CBaseRolik(qvrgame::CGameCore* core, const std::wstring& file);
  // The list's name is not kept: the owner names the player with SetName.
  CBaseRolik(qvrgame::CGameCore* core, const std::wstring& listName, const std::wstring& file);
  using qvrgame::CBaseObject::Load;

  // Without a clip creates one (1024 units wide); the loaded word becomes 1; answers 1.
  int Load(unsigned long flags) override;
  long Render() override;
  long Update(float dt, qvrgame::CMouseCursor* cursor) override;
  // Empties the subtitles and deletes the clip (its sound stops); answers 0.
  long Release(int flags) override;
  // The loaded word becomes 0 and the clip is deleted (its sound stops); answers 1.
  int UnLoad(unsigned long flags) override;
  void SetAlpha(float alpha) override;
  void Pause() override;
  void UnPause() override;
  ~CBaseRolik() override;

  // After a display change; nothing that playback uses changes. Answers 0.
  virtual int ReInit();
  // Re-reads every subtitle by its key (a language change); the current one is shown again.
  virtual void ReLoadTexts();
  // Reads the cut-scene file ("Data\Roliki\" + name; null keeps the player's own file) and
  // creates the clip. 1 when the file was read, negative when it cannot be read or has no
  // Rolik element; callers test for a negative result. A clip that cannot be created is
  // not a failure: the player then has no video and finishes at once.
  virtual int LoadFromXML(const wchar_t* name, unsigned long flags);
  // LoadFromXML with the player's own file; the same results.
  virtual int LoadOwnXML(unsigned long flags);
  // Prepares playback: time 0, no subtitle, the overlay reset and laid out. Answers 0.
  virtual int Start();

  int IsLoaded() const { return mLoaded; }
  // True without a clip; with one, once the overlay has closed (without an overlay, once
  // the clip has stopped). A finished cut-scene is added to the profile's seen list once.
  bool IsFinished();
  // Stops the clip; with sounds also fades out the sound and the music names (1 s).
  void StopWithSounds(bool withSounds);

  // Set by the episode when it starts the cut-scene.
  void SetKeepMusic(int keep) { mKeepMusic = keep; }
  int GetKeepMusic() const { return mKeepMusic; }

  const std::wstring& GetFileName() const { return mFileName; }
  const std::wstring& GetVideoName() const { return mVideoName; }
  const std::wstring& GetVideoFile() const { return mVideoFile; }
  const std::wstring& GetSoundName() const { return mSoundName; }
  const std::wstring& GetMusicName() const { return mMusicName; }
  const std::vector<SRolikText>& GetTexts() const { return mTexts; }
  int GetCurrentText() const { return mCurrentText; }
  float GetTime() const { return mTime; }
  float GetAspect() const { return mAspect; }
  int GetPlayState() const { return mPlayState; }
  int GetLoop() const { return mLoop; }
  float GetTimeEnd() const { return mTimeEnd; }
  float GetTimeEnd2() const { return mTimeEnd2; }
  int GetHideOnLevel() const { return mHideOnLevel; }
  int GetBlackEnd() const { return mBlackEnd; }
  float GetTimeToHide() const { return mTimeToHide; }
  float GetVolumeAmbienBack() const { return mVolumeAmbienBack; }
  qvrgame::CVideoObject3D* GetClip() { return mVideo.get(); }

 private:
  // Creates the clip at that width (height aspect x width); deleted again on failure.
  void CreateVideo(float width, bool logged);
  void DeleteVideo();
  void ShowText(int index);

  std::wstring mFileName;
  int mLoaded = 0;
  std::unique_ptr<qvrgame::CVideoObject3D> mVideo;
  float mTime = 0.0f;
  int mLoop = 0;
  std::vector<SRolikText> mTexts;  // file order
  int mCurrentText = -1;
  float mTimeEnd = 1000.0f;
  float mTimeEnd2 = 0.0f;
  std::wstring mSoundName;
  std::wstring mMusicName;
  float mAspect = 0.5f;
  int mPlayState = 0;  // 0 built, -1 started, 1 playing
  std::wstring mVideoName;
  std::wstring mVideoFile;
  int mHideOnLevel = 0;
  int mBlackEnd = 1;
  float mTimeToHide = 2.0f;
  int mKeepMusic = 0;
  float mVolumeAmbienBack = 0.0f;
};

// The cut-scene being played over a scene; null when none. Not owned.
extern CBaseRolik* gRolikOverLevel;

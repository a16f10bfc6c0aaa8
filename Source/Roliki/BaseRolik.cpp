#include "Roliki/BaseRolik.h"

#include <algorithm>
#include <cmath>

#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/VideoObject3D.h"
#include "Xml/TinyXmlWide.h"
#include "Profiles/UserInfo.h"
#include "Roliki/RolikOverlay.h"

CBaseRolik* gRolikOverLevel = nullptr;
IRolikOverlay* gRolikOverlay = nullptr;

namespace {

constexpr const wchar_t* kRolikFolder = L"Data\\Roliki\\";
constexpr const wchar_t* kTextGroup = L"Video";
// Keys and groups are stored in 100-unit fields with their terminator.
constexpr size_t kMaxKeyUnits = qvrgame::kInitInfoTextUnits - 1;
// A clip taller than this (interface units) is refused as bad data.
constexpr float kMaxClipUnits = 16384.0f;

// The Value attribute of the named child, when the child and the attribute are there.
bool ChildValue(const TiXmlElement* parent, const char* child, float& out) {
  const TiXmlElement* e = FirstChildElementUpper(parent, child);
  if (!e || !HasAttributeUpper(e, "Value")) return false;
  out = AttributeFloat(e, "Value", out);
  return true;
}

void ReadInt(const TiXmlElement* parent, const char* child, int& value) {
  const TiXmlElement* e = FirstChildElementUpper(parent, child);
  if (e) value = AttributeInt(e, "Value", value);
}

// A float child value that must be finite (and, for some, above 0): bad values are logged
// and the value stays as it was.
void ReadFloat(const TiXmlElement* parent, const char* child, float& value, bool positive,
               const std::wstring& file) {
  float v = value;
  if (!ChildValue(parent, child, v)) return;
  if (!std::isfinite(v) || (positive && v <= 0.0f)) {
    LOG_WARNING(L"Rolik %s: %S Value is not a usable number; kept %f.", file.c_str(), child,
                static_cast<double>(value));
    return;
  }
  value = v;
}

void ReadName(const TiXmlElement* parent, const char* child, std::wstring& value) {
  const TiXmlElement* e = FirstChildElementUpper(parent, child);
  if (e && HasAttributeUpper(e, "Name")) value = AttributeUtf8(e, "Name");
}

}  // namespace

CBaseRolik::CBaseRolik(qvrgame::CGameCore* core, const std::wstring& file) : CBaseObject(core), mFileName(file) {}

CBaseRolik::CBaseRolik(qvrgame::CGameCore* core, const std::wstring& listName, const std::wstring& file)
    : CBaseRolik(core, file) {
  (void)listName;
}

CBaseRolik::~CBaseRolik() {
  DeleteVideo();
  if (gRolikOverLevel == this) gRolikOverLevel = nullptr;
}

int CBaseRolik::ReInit() { return 0; }

void CBaseRolik::DeleteVideo() {
  if (!mVideo) return;
  // Stopping first ends the sound that plays along with the picture; deleting alone would
  // leave it sounding with nobody to stop it.
  mVideo->Stop(0);
  mVideo.reset();
}

void CBaseRolik::CreateVideo(float width, bool logged) {
  DeleteVideo();
  if (logged) LOG_INFO(L"CBaseRolik::LoadFromXML Video->CreateClip");
  const float height = mAspect * width;
  mVideo = std::make_unique<qvrgame::CVideoObject3D>(mGameCore);
  if (mVideo->CreateClip(static_cast<int>(width), static_cast<int>(height), mVideoName.c_str(), mVideoFile.c_str(),
                         0) < 0) {
    mVideo.reset();  // no video: the cut-scene finishes at once
    return;
  }
  if (logged) LOG_INFO(L"CBaseRolik::LoadFromXML Video->CreateClip OK");
  mVideo->SetRender2D(0);
  mVideo->SetPositionX3D(0.0f);
}

int CBaseRolik::LoadFromXML(const wchar_t* name, unsigned long flags) {
  (void)flags;
  ReInit();
  LOG_INFO(L"CBaseRolik::LoadFromXML Start");
  Release(0);
  if (name) mFileName = name;

  // Failures answer negative; the owner logs the cut-scene by name, and a file that is
  // there but cannot be read is named here with its parse error.
  TiXmlDocument doc;
  if (!LoadFileW(doc, kRolikFolder + mFileName)) {
    if (!XmlFileWasMissing(doc)) LOG_ERROR(L"Cut-scene file %s.", XmlFailure(doc).c_str());
    return -1;
  }
  const TiXmlElement* rolik = FirstChildElementUpper(&doc, "Rolik");
  if (!rolik) return -1;

  if (const TiXmlElement* video = FirstChildElementUpper(rolik, "Video")) {
    if (HasAttributeUpper(video, "Name")) mVideoName = AttributeUtf8(video, "Name");
    if (HasAttributeUpper(video, "File")) mVideoFile = AttributeUtf8(video, "File");
    const float w = AttributeFloat(video, "Width", 0.0f), h = AttributeFloat(video, "Height", 0.0f);
    if (w > 0.0f && h > 0.0f) {
      const float aspect = h / w;
      // The clip is at most 1280 units wide; an aspect that makes it taller than the
      // engine takes is bad data.
      if (std::isfinite(aspect) && aspect * 1280.0f <= kMaxClipUnits) {
        mAspect = aspect;
      } else {
        LOG_WARNING(L"Rolik %s: Video Width and Height give no usable aspect; kept %f.", mFileName.c_str(),
                    static_cast<double>(mAspect));
      }
    }
  }
  ReadName(rolik, "Sound", mSoundName);
  ReadName(rolik, "Music", mMusicName);
  ReadFloat(rolik, "TimeEnd", mTimeEnd, false, mFileName);
  ReadFloat(rolik, "TimeEnd2", mTimeEnd2, false, mFileName);
  ReadInt(rolik, "HideOnLevel", mHideOnLevel);
  ReadFloat(rolik, "TimeToHide", mTimeToHide, true, mFileName);
  ReadInt(rolik, "BlackEnd", mBlackEnd);
  ReadInt(rolik, "Loop", mLoop);
  ReadFloat(rolik, "VolumeAmbienBack", mVolumeAmbienBack, false, mFileName);

  // Subtitles in file order; a Text without times takes the preceding one's, the first
  // one 0 and 0 (never shown).
  float time1 = 0.0f, time2 = 0.0f;
  bool first = true;
  for (const TiXmlElement* t = IterateChildrenElementUpper(rolik, "Text", nullptr); t;
       t = IterateChildrenElementUpper(rolik, "Text", t)) {
    const std::wstring key = AttributeUtf8(t, "Key");
    if (first && !(HasAttributeUpper(t, "Time1") && HasAttributeUpper(t, "Time2")))
      LOG_WARNING(L"Rolik %s: the first Text (key %s) lacks Time1 or Time2; missing times are 0.", mFileName.c_str(),
                  key.c_str());
    first = false;
    time1 = AttributeFloat(t, "Time1", time1);
    time2 = AttributeFloat(t, "Time2", time2);
    if (key.size() > kMaxKeyUnits) {
      LOG_WARNING(L"Rolik %s: text key %s is longer than 99 characters; the subtitle is left out.",
                  mFileName.c_str(), key.c_str());
      continue;
    }
    SRolikText text;
    text.mKey.SetGroup(kTextGroup);
    text.mKey.SetKey(key);
    if (mGameCore) text.mText = mGameCore->GetTextManager()->GetText(text.mKey);
    text.mTime1 = time1;
    text.mTime2 = time2;
    mTexts.push_back(std::move(text));
  }

  mLoaded = 1;
  float width = 1280.0f;
  if (mGameCore && mGameCore->GetRender()) {
    const qvrcore::CRenderSystem* render = mGameCore->GetRender();
    width = std::min(1280.0f, render->GetWideKoefX() * render->Get2DWidth());
  }
  CreateVideo(width, true);
  return 1;
}

int CBaseRolik::LoadOwnXML(unsigned long flags) { return LoadFromXML(nullptr, flags); }

int CBaseRolik::Load(unsigned long flags) {
  (void)flags;
  if (!mVideo) CreateVideo(1024.0f, false);
  mLoaded = 1;
  return 1;
}

int CBaseRolik::UnLoad(unsigned long flags) {
  (void)flags;
  mLoaded = 0;
  DeleteVideo();
  return 1;
}

long CBaseRolik::Release(int flags) {
  (void)flags;
  mTexts.clear();
  mCurrentText = -1;
  DeleteVideo();
  return 0;
}

int CBaseRolik::Start() {
  mTime = 0.0f;
  mPlayState = -1;
  mCurrentText = -1;
  if (gRolikOverlay) {
    gRolikOverlay->Reset();
    float width = 1280.0f;
    if (mGameCore && mGameCore->GetRender()) width = mGameCore->GetRender()->Get2DWidth();
    gRolikOverlay->SetLayout((mAspect * width - 512.0f) * 0.5f);
  }
  return 0;
}

void CBaseRolik::ShowText(int index) {
  if (!gRolikOverlay) return;
  if (index < 0 || index >= static_cast<int>(mTexts.size()))
    gRolikOverlay->SetText(L"");
  else
    gRolikOverlay->SetText(mTexts[static_cast<size_t>(index)].mText);
}

long CBaseRolik::Update(float dt, qvrgame::CMouseCursor* cursor) {
  if (mPlayState == -1) {
    if (mVideo) {
      LOG_INFO(L"Video->Play()");
      mVideo->SetSound(mSoundName.c_str());
      if (mLoop)
        mVideo->PlayLoop(0.0f);
      else
        mVideo->Play(0.0f);
    }
    mPlayState = 1;
    dt = 0.0f;  // the first frame only starts the clip
  }

  mTime = mVideo ? mVideo->GetTimeToDisplay() : mTime + dt;
  if (mVideo) mVideo->Update(dt, nullptr);

  int shown = -1;
  for (size_t i = 0; i < mTexts.size(); ++i)
    if (mTexts[i].mTime1 < mTime && mTime < mTexts[i].mTime2) shown = static_cast<int>(i);
  if (shown != mCurrentText) ShowText(shown);
  mCurrentText = shown;

  if (mCurrentText >= 0 && gRolikOverlay) {
    // Fades in over the first half second and out over the last.
    const SRolikText& t = mTexts[static_cast<size_t>(mCurrentText)];
    const float alpha = mTime + 0.5f > t.mTime2 ? 2.0f * (t.mTime2 - mTime) : 2.0f * (mTime - t.mTime1);
    gRolikOverlay->SetTextAlpha(std::clamp(alpha, 0.0f, 1.0f));
  }

  if (gRolikOverlay && gRolikOverlay->Update(dt, cursor) != 0) {
    // Skipped: the overlay closes by itself.
    if (mVideo) mVideo->Stop(0);
    gRolikOverLevel = nullptr;
  }

  // The clip has ended (or was stopped): close, however short it was.
  if (mVideo && mVideo->IsStopped() && gRolikOverlay) gRolikOverlay->StartClose();
  return 0;
}

long CBaseRolik::Render() {
  if (mPlayState != 1) return 0;
  if (mVideo) mVideo->Render();
  if (gRolikOverlay) {
    if (mBlackEnd == 0) {
      // Closing without the fade to black: the overlay sees no closing progress while it draws.
      const float progress = gRolikOverlay->GetCloseProgress();
      gRolikOverlay->SetCloseProgress(0.0f);
      gRolikOverlay->Render();
      gRolikOverlay->SetCloseProgress(progress);
    } else {
      gRolikOverlay->Render();
    }
  }
  return 0;
}

void CBaseRolik::SetAlpha(float alpha) {
  mAlpha = alpha;
  if (mVideo) mVideo->SetAlpha(alpha);
}

void CBaseRolik::Pause() {
  mPaused = true;
  if (!mVideo) return;
  mVideo->Pause();
  if (!mGameCore) return;
  if (!mSoundName.empty()) mGameCore->GetSound()->PauseSound(mSoundName.c_str());
  if (!mMusicName.empty()) mGameCore->GetSound()->PauseSound(mMusicName.c_str());
}

void CBaseRolik::UnPause() {
  mPaused = false;
  if (!mVideo) return;
  mVideo->UnPause();
  if (!mGameCore) return;
  if (!mSoundName.empty()) mGameCore->GetSound()->UnPauseSound(mSoundName.c_str());
  if (!mMusicName.empty()) mGameCore->GetSound()->UnPauseSound(mMusicName.c_str());
}

void CBaseRolik::StopWithSounds(bool withSounds) {
  if (mVideo) mVideo->Stop(0);
  if (!withSounds || !mGameCore) return;
  if (!mSoundName.empty()) mGameCore->GetSound()->Stop(mSoundName.c_str(), 1.0f);
  if (!mMusicName.empty()) mGameCore->GetSound()->Stop(mMusicName.c_str(), 1.0f);
}

bool CBaseRolik::IsFinished() {
  bool finished;
  if (!mVideo)
    finished = true;
  else if (gRolikOverlay)
    finished = gRolikOverlay->IsClosed();
  else
    finished = mPlayState == 1 && mVideo->IsStopped();  // nothing to wait for but the clip
  if (!finished) return false;
  if (!mVideoName.empty() && !gCurrentUser.HasSeenRolik(mVideoName)) gCurrentUser.mSeenRoliki.push_back(mVideoName);
  return true;
}

void CBaseRolik::ReLoadTexts() {
  if (mGameCore)
    for (SRolikText& t : mTexts) t.mText = mGameCore->GetTextManager()->GetText(t.mKey);
  if (mCurrentText >= 0) ShowText(mCurrentText);
}

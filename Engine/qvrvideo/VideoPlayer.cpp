/*
 * Keeps a list of clips and passes the default group's volume, freezing and sound top-ups on to
 * them. The clips are not owned: each registers and unregisters itself, and a player destroyed
 * first clears their pointers to it.
 */
#include "qvrvideo/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "qvrlog/Log.h"
#include "qvrsound/SoundSystem.h"
#include "qvrvideo/VideoClip.h"

namespace qvrvideo {

CVideoPlayer::~CVideoPlayer() {
  for (CVideoClip* clip : mClips) clip->ForgetPlayer();
}

long CVideoPlayer::Init(qvrsound::CSoundSystem* sound) {
  mSound = sound;
  VideoLog().Entry(qvrcore::LogLevel::Info, __FILE__, __LINE__, L"Video player started%S.",
                   HasSound() ? "" : " without sound");
  return 0;
}

// Asked afresh on each call, so a device opened or closed after Init is noticed when the next clip
// opens.
bool CVideoPlayer::HasSound() const { return mSound && !mSound->IsNoSound(); }

void CVideoPlayer::SetDefaultVolumeIndex(int group) {
  if (group < 0 || group > 3) return;
  mDefaultGroup = group;
  for (CVideoClip* clip : mClips) clip->SetVolume(ClipVolume());
}

void CVideoPlayer::SetVolume(int group, float volume) {
  if (group < 0 || group > 3) return;
  // Non-finite values are replaced first, because clamp would let a NaN through.
  if (group == 3 || !std::isfinite(volume)) volume = group == 3 ? 1.0f : 0.0f;
  mVolumes[group] = std::clamp(volume, 0.0f, 1.0f);
  // Other groups are only stored; clips hear them once SetDefaultVolumeIndex selects that group.
  if (group == mDefaultGroup)
    for (CVideoClip* clip : mClips) clip->SetVolume(ClipVolume());
}

float CVideoPlayer::GetVolume(int group) const { return group >= 0 && group <= 3 ? mVolumes[group] : 0.0f; }

void CVideoPlayer::Update(float dt) {
  if (mFrozen) return;
  for (CVideoClip* clip : mClips) clip->FeedAudio();
}

void CVideoPlayer::Frozen() {
  mFrozen = true;
  for (CVideoClip* clip : mClips) clip->SetFrozen(true);
}

void CVideoPlayer::UnFrozen() {
  mFrozen = false;
  for (CVideoClip* clip : mClips) clip->SetFrozen(false);
}

void CVideoPlayer::Register(CVideoClip* clip) {
  if (!clip || std::find(mClips.begin(), mClips.end(), clip) != mClips.end()) return;
  mClips.push_back(clip);
  // A clip made late starts with the current volume and, if the player is frozen, frozen as well.
  clip->SetVolume(ClipVolume());
  clip->SetFrozen(mFrozen);
}

void CVideoPlayer::Unregister(CVideoClip* clip) { std::erase(mClips, clip); }

}  // namespace qvrvideo

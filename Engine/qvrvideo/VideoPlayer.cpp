#include "Engine/qvrvideo/VideoPlayer.h"

#include "Engine/qvrcore/Log.h"

namespace qvrvideo {

long CVideoPlayer::Init(qvrsound::CSoundSystem* sound) {
  mSound = sound;
  VideoLog().Entry(qvrcore::LogLevel::Info, __FILE__, __LINE__, L"Video player started%S.",
                   sound ? "" : " without sound");
  return 0;
}

void CVideoPlayer::SetVolume(int group, float volume) {
  if (group < 0 || group > 3) return;
  mVolumes[group] = volume < 0.0f ? 0.0f : volume > 1.0f ? 1.0f : volume;
}

float CVideoPlayer::GetVolume(int group) const { return group >= 0 && group <= 3 ? mVolumes[group] : 0.0f; }

void CVideoPlayer::Update(float dt) {}

}  // namespace qvrvideo

#pragma once
// A scripted dialogue: over a fixed length of time it starts voice sounds, runs episode
// actions, shows subtitles with fades, marks the spans in which a character talks and offers
// points the player can skip to. The panel owns the running one and plays it in its dialogue
// mode. File format: docs/formats.md, "Dialogue files".
#include <string>
#include <vector>

#include "qvrgame/InitInfo.h"

class CBaseEpisod;

struct SDialogText {
  float mStart = 0.0f;
  float mEnd = 0.0f;
  std::wstring mText;
  qvrgame::SInitInfoKeyText mKey;  // group "k_dialog"; empty for an entry without "Text"
};

class CDialogTimeline {
 public:
  struct STalk {
    float mStart = 0.0f;
    float mEnd = 0.0f;
  };
  struct SEvent {
    float mTime = 0.0f;
    std::wstring mName;
  };

  CDialogTimeline();

  // Reads the dialogue file (a game file name); 1 on success, 0 when it cannot be read or
  // has no "Dialog" root (logged).
  int Load(const std::wstring& file);
  // Advances the clock while active: the sounds and actions whose times the step reached
  // are started (one on the boundary of two steps once, one at the very start or at a skip
  // point in the step from it), the talk span and the finished signal follow.
  void Update(float dt, CBaseEpisod* episode);
  // Jumps to the next skip point (the sounds still playing fade out over 0.3 s); without
  // one the dialogue ends as StopSounds ends it.
  void Skip();
  // Finishes the dialogue; its sounds still playing fade out over 1 s.
  void StopSounds();

  // The subtitle holding the clock, empty between subtitles; a reference into the
  // timeline's own texts, valid until it is loaded again or its texts are reloaded.
  const std::wstring& GetCurrentText() const;
  // 0..1: the subtitle holding the clock fades in over its first second and out over its
  // last.
  float GetTextFade() const;
  // The subtitles again from the text manager (a language change).
  void ReloadTexts();

  void SetActive(int active) { mActive = active; }
  int GetActive() const { return mActive; }
  int IsTalkStarted() const { return mTalkStarted; }
  int IsTalkStopped() const { return mTalkStopped; }
  int IsFinished() const { return mFinished; }
  int GetCurrentTalk() const { return mCurrentTalk; }
  float GetTime() const { return mTime; }
  float GetEndTime() const { return mEndTime; }
  const std::vector<STalk>& GetTalks() const { return mTalks; }
  const std::vector<SDialogText>& GetTexts() const { return mTexts; }
  const std::vector<SEvent>& GetSounds() const { return mSounds; }
  const std::vector<SEvent>& GetActions() const { return mActions; }
  const std::vector<float>& GetSkipPoints() const { return mSkipPoints; }

 private:
  // Every dialogue sound the sound system does not report stopped, stopped with that fade.
  void FadeSounds(float fade);

  int mCurrentTalk = -1;
  std::vector<STalk> mTalks;
  std::vector<SDialogText> mTexts;
  std::vector<SEvent> mSounds;
  std::vector<SEvent> mActions;
  std::vector<float> mSkipPoints;
  float mTime = 0.0f;
  int mStepFromStart = 1;  // the next step includes its start time (after loading or a skip)
  float mEndTime = 0.0f;
  int mActive = 1;
  int mTalkStarted = 0;
  int mTalkStopped = 0;
  int mFinished = 0;
};

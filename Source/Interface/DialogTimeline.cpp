#include "Interface/DialogTimeline.h"

#include <algorithm>
#include <cmath>

#include "AppSetting.h"
#include "qvrlog/Log.h"
#include "qvrgame/GameSoundSystem.h"
#include "qvrgame/TextManager.h"
#include "Xml/TinyXmlWide.h"
#include "Logic/BaseEpisod.h"

namespace {

constexpr const wchar_t* kTextGroup = L"k_dialog";
// Skip points are kept this much early, so the jump lands just before what it skips to.
constexpr float kSkipLead = 0.1f;
constexpr float kSkipFade = 0.3f;
constexpr float kStopFade = 1.0f;
constexpr size_t kMaxKeyUnits = qvrgame::kInitInfoTextUnits - 1;

// One time attribute of an entry: a missing (or unusable) value keeps the previous entry's
// of the same kind; the first entry of a kind without one takes 0. Both are logged.
class CTimeReader {
 public:
  CTimeReader(const std::wstring& file, const char* element, const char* attribute)
      : mFile(file), mElement(element), mAttribute(attribute) {}
  float Read(const TiXmlElement* e) {
    float v = mValue;
    if (HasAttributeUpper(e, mAttribute)) v = AttributeFloat(e, mAttribute, std::nanf(""));
    if (HasAttributeUpper(e, mAttribute) && std::isfinite(v)) {
      mValue = v;
      mRead = true;
    } else {
      LOG_WARNING(L"Dialog %s: a %S has no usable %S; it takes %s (%f).", mFile.c_str(), mElement, mAttribute,
                  mRead ? L"the previous one's" : L"0", static_cast<double>(mValue));
    }
    return mValue;
  }

 private:
  const std::wstring& mFile;
  const char* mElement;
  const char* mAttribute;
  float mValue = 0.0f;
  bool mRead = false;
};

std::wstring LookUp(const qvrgame::SInitInfoKeyText& key) {
  return gTextManager ? gTextManager->GetText(key) : std::wstring();
}

}  // namespace

CDialogTimeline::CDialogTimeline() = default;

int CDialogTimeline::Load(const std::wstring& file) {
  TiXmlDocument doc;
  if (!LoadFileW(doc, file)) {
    LOG_ERROR(L"Dialog %s.", XmlFailure(doc).c_str());
    return 0;
  }
  const TiXmlElement* root = FirstChildElementUpper(&doc, "Dialog");
  if (!root) {
    LOG_ERROR(L"Dialog %s: no Dialog element.", file.c_str());
    return 0;
  }
  mCurrentTalk = -1;
  mTalks.clear();
  mTexts.clear();
  mSounds.clear();
  mActions.clear();
  mSkipPoints.clear();

  CTimeReader talk1(file, "Talk", "Time1"), talk2(file, "Talk", "Time2");
  for (const TiXmlElement* e = IterateChildrenElementUpper(root, "Talk", nullptr); e;
       e = IterateChildrenElementUpper(root, "Talk", e)) {
    const float start = talk1.Read(e);
    mTalks.push_back({start, talk2.Read(e)});
  }
  CTimeReader text1(file, "Text", "Time1"), text2(file, "Text", "Time2");
  for (const TiXmlElement* e = IterateChildrenElementUpper(root, "Text", nullptr); e;
       e = IterateChildrenElementUpper(root, "Text", e)) {
    SDialogText text;
    text.mStart = text1.Read(e);
    text.mEnd = text2.Read(e);
    if (HasAttributeUpper(e, "Text")) {
      const std::wstring key = AttributeUtf8(e, "Text");
      if (key.size() > kMaxKeyUnits) {
        LOG_WARNING(L"Dialog %s: text key %s is longer than 99 characters; the subtitle stays empty.", file.c_str(),
                    key.c_str());
      } else {
        text.mKey.SetGroup(kTextGroup);
        text.mKey.SetKey(key);
        text.mText = LookUp(text.mKey);
      }
    }
    mTexts.push_back(std::move(text));
  }
  const auto readEvents = [&](const char* element, std::vector<SEvent>& out) {
    CTimeReader time(file, element, "Time");
    for (const TiXmlElement* e = IterateChildrenElementUpper(root, element, nullptr); e;
         e = IterateChildrenElementUpper(root, element, e)) {
      const float t = time.Read(e);
      out.push_back({t, AttributeUtf8(e, "Name")});
      if (out.back().mName.empty())
        LOG_WARNING(L"Dialog %s: a %S without a Name does nothing.", file.c_str(), element);
    }
  };
  readEvents("Sound", mSounds);
  readEvents("Action", mActions);
  for (const TiXmlElement* e = IterateChildrenElementUpper(root, "SkipTime", nullptr); e;
       e = IterateChildrenElementUpper(root, "SkipTime", e)) {
    const float t = HasAttributeUpper(e, "Time") ? AttributeFloat(e, "Time", std::nanf("")) : std::nanf("");
    if (std::isfinite(t))
      mSkipPoints.push_back(t - kSkipLead);
    else
      LOG_WARNING(L"Dialog %s: a SkipTime without a usable Time is left out.", file.c_str());
  }

  const float end = HasAttributeUpper(root, "EndTime") ? AttributeFloat(root, "EndTime", std::nanf("")) : std::nanf("");
  if (std::isfinite(end)) {
    mEndTime = end;
  } else {
    // Without an end the dialogue would never finish: it ends after its last event.
    float last = 0.0f;
    for (const STalk& t : mTalks) last = std::max({last, t.mStart, t.mEnd});
    for (const SDialogText& t : mTexts) last = std::max({last, t.mStart, t.mEnd});
    for (const SEvent& s : mSounds) last = std::max(last, s.mTime);
    for (const SEvent& a : mActions) last = std::max(last, a.mTime);
    mEndTime = last;
    LOG_WARNING(L"Dialog %s: no usable EndTime; it ends after its last event, at %f.", file.c_str(),
                static_cast<double>(mEndTime));
  }
  mTime = 0.0f;
  mStepFromStart = 1;
  mActive = 1;
  mFinished = 0;
  mTalkStarted = mTalkStopped = 0;
  return 1;
}

void CDialogTimeline::Update(float dt, CBaseEpisod* episode) {
  if (!mActive) return;
  mTalkStarted = mTalkStopped = 0;
  const float t0 = mTime;
  mTime += dt;
  // An event is due once the clock has passed it: the step's start is included only for the
  // first step from the start or from a skip, so an event on a frame boundary runs once.
  const bool fromStart = mStepFromStart;
  mStepFromStart = 0;
  // A finished dialogue (ended by the player) starts nothing more while the scene has not yet
  // left the dialogue.
  const auto due = [&](float t) { return !mFinished && (t0 < t || (fromStart && t0 == t)) && t <= mTime; };
  for (const SEvent& s : mSounds)
    if (due(s.mTime) && !s.mName.empty() && gSoundSystem) gSoundSystem->Play(s.mName.c_str(), 0.0f, 1);
  // An action may end the dialogue (the panel leaves its mode); the list is walked by index
  // so that nothing read here is held across the call.
  if (episode)
    for (size_t i = 0; i < mActions.size(); ++i)
      if (due(mActions[i].mTime) && !mActions[i].mName.empty()) {
        const std::wstring name = mActions[i].mName;
        episode->RunAction(name, 0, nullptr, -1);
      }
  int talk = -1;
  for (size_t i = 0; i < mTalks.size(); ++i)
    if (mTalks[i].mStart <= mTime && mTime <= mTalks[i].mEnd) talk = static_cast<int>(i);
  if (mCurrentTalk == -1 && talk != -1) mTalkStarted = 1;
  if (mCurrentTalk != -1 && talk == -1) mTalkStopped = 1;
  mCurrentTalk = talk;
  if (mTime > mEndTime) mFinished = 1;
}

void CDialogTimeline::FadeSounds(float fade) {
  if (!gSoundSystem) return;
  for (const SEvent& s : mSounds)
    if (gSoundSystem->IsStop(s.mName.c_str()) == qvrgame::kSoundPlaying) gSoundSystem->Stop(s.mName.c_str(), fade);
}

void CDialogTimeline::Skip() {
  if (!mActive || mFinished) return;
  for (float point : mSkipPoints)
    if (point > mTime) {
      mTime = point;
      mStepFromStart = 1;
      FadeSounds(kSkipFade);
      return;
    }
  StopSounds();
}

void CDialogTimeline::StopSounds() {
  mFinished = 1;
  FadeSounds(kStopFade);
}

const std::wstring& CDialogTimeline::GetCurrentText() const {
  static const std::wstring kNone;
  for (const SDialogText& t : mTexts)
    if (t.mStart <= mTime && mTime <= t.mEnd) return t.mText;
  return kNone;
}

float CDialogTimeline::GetTextFade() const {
  for (const SDialogText& t : mTexts) {
    if (!(t.mStart <= mTime && mTime <= t.mEnd)) continue;
    if (mTime - t.mStart < 1.0f) return mTime - t.mStart;
    if (t.mEnd - mTime < 1.0f) return t.mEnd - mTime;
  }
  return 1.0f;
}

void CDialogTimeline::ReloadTexts() {
  for (SDialogText& t : mTexts)
    if (!t.mKey.IsEmpty()) t.mText = LookUp(t.mKey);
}

#pragma once
// The loading screen: the logo sequence first, then a progress bar paced by the load-time
// profile. Every loader makes one step after each file group; a step keeps the window's
// messages flowing, advances the logo or the bar and redraws at most once per 0.04 s and
// only when the bar moved by at least one percent.
#include <memory>
#include <string>
#include <vector>

#include "qvrcore/Timer.h"

class CLogo;
class CProgressTracker;
namespace qvrgame { class CStaticObject3D; }

class CLoadProgress {
 public:
  // Bound on the device-reset retries of one step (100 ms apart).
  static constexpr int kMaxResetAttempts = 30;

  CLoadProgress();
  ~CLoadProgress();
  CLoadProgress(const CLoadProgress&) = delete;
  CLoadProgress& operator=(const CLoadProgress&) = delete;

  bool Init();
  // One loading step; false when loading is to stop (the window was closed meanwhile).
  bool Step(int renderOnly);
  void Finish();
  // 0 not done; 1 done (no logo, or the bar full after a drawn step); 2 full from the start.
  int IsDone() const;
  void Update(float dt);
  void SetAbort() { mAbort = true; }
  bool IsAborted() const { return mAbort; }

  // Replaces the logo (tests); the loading screen owns it.
  void SetLogoForTesting(CLogo* logo);
  float Percent() const { return mPercent; }
  float FirstPercent() const { return mFirstPercent; }
  float Target() const { return mTarget; }
  float BarScale() const { return mBarScale; }
  int BarIndex() const { return mBarIndex; }
  int RedrawCount() const { return mRedraws; }
  bool HasLogo() const { return mLogo != nullptr; }
  size_t ModelCount() const { return mModels.size(); }
  // The entry's model; null for an entry whose model did not load.
  qvrgame::CStaticObject3D* Model(size_t index) const {
    return index < mModels.size() ? mModels[index].mObject.get() : nullptr;
  }

 private:
  struct SModel {
    std::wstring mName;
    std::unique_ptr<qvrgame::CStaticObject3D> mObject;  // empty when it did not load
  };
  void Draw(bool renderOnly, float dt);
  void ReleaseModels();

  float mPercent = 0.0f;
  float mFirstPercent = 0.0f;
  int mStarted = 0;
  float mTarget = 0.0f;
  std::vector<SModel> mModels;
  int mBarIndex = 0;
  float mBarScale = 1.0f;
  std::unique_ptr<CProgressTracker> mTracker;
  std::unique_ptr<CLogo> mLogo;
  qvrcore::CTimer mTimer;
  float mSinceDraw = 0.0f;
  int mRedraws = 0;
  bool mAbort = false;
};

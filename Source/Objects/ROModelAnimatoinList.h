#pragma once
// An idle model that, every random interval, makes way for one of up to ten model
// animations until it ends (animation file Type "MODEL_ANIMATOIN_LIST"); one animation can
// be kept for the scene's scripts, which start it with Play.
#include <memory>
#include <string>
#include <vector>

#include "Objects/EffectObject.h"
#include "Levels/AnimFactory.h"

namespace qvrgame {
class CModelAnimation3D;
class CStaticObject3D;
}  // namespace qvrgame

class CROModelAnimatoinList : public CEffectObject, public IModelNameLister {
 public:
  static constexpr int kMaxAnimations = 10;
  static constexpr size_t kMaxNameLength = 74;  // a name of 75 characters with its end

  EFFECT_OBJECT_CONTRACT(CROModelAnimatoinList);

  // Empties names, then the idle model's model name, when there is one.
  void GetModelNames(std::vector<std::wstring>& names) override;

  // Only mode 2 acts: the list stops for good, and every animation with it.
  void Stop(int mode) override;
  void UpdateTempMatrix() override;

  // Plays the reserved animation at once.
  void Play();

  qvrgame::CStaticObject3D* GetIdleModel() const { return mIdle.get(); }
  qvrgame::CModelAnimation3D* GetAnimation(int i) const {
    return i >= 0 && i < kMaxAnimations ? mAnimations[i].get() : nullptr;
  }
  const std::wstring& GetAnimationName(int i) const { return mNames[i]; }
  int GetCount() const { return mCount; }
  int GetCurrent() const { return mCurrent; }
  int GetClickMode() const { return mClickMode; }
  int GetReserved() const { return mReserved; }
  float GetTimer() const { return mTimer; }
  float GetT1() const { return mT1; }
  float GetT2() const { return mT2; }
  bool IsStopped() const { return mStopped != 0; }

 private:
  void Start(int index);
  float DrawWait() const;

  std::unique_ptr<qvrgame::CStaticObject3D> mIdle;
  float mTimer = 0;
  float mT1 = 1.0f, mT2 = 2.0f;
  int mCount = 0;
  std::unique_ptr<qvrgame::CModelAnimation3D> mAnimations[kMaxAnimations];
  std::wstring mNames[kMaxAnimations];
  int mCurrent = -1;
  int mClickMode = 0;
  int mReserved = 0;
  int mStopped = 0;
};

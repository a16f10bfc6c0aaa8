#pragma once
// The water taps of "Back_29_MG18.xml": five vessels ("S_Voda_01".."05", their level
// markers "S_Uroven_01".."05") with a tap each (pick meshes "TM_B29MG18Kran1".."5"). Opening
// a tap pours 4 units into its vessel and takes 1 from each other one, over a second. A
// vessel without room for 4 cannot be opened; a vessel below 2 units lets only its own tap
// open, and two such vessels leave only the reset button ("S_Knopka", "S_SelKnopka",
// "S_PushKnopka", "TM_B29MG18Knopka"), which pours everything back to the start. Every
// vessel at its target: "B29_MG18" is recorded and "a_mg29_win" runs.
#include <string>

#include "qvrmath/Vec3.h"
#include "Levels/BaseLevel.h"

namespace qvrgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qvrgame

class CLevel_29_MG18 : public CBaseLevel {
 public:
  static constexpr int kTaps = 5;

  struct STap {
    qvrgame::CStaticObject3D* mWater = nullptr;   // not owned
    qvrgame::CStaticObject3D* mMarker = nullptr;  // not owned
    qvrgame::CTriangleObject3D* mPick = nullptr;  // not owned
    float mCapacity = 0.0f, mInitial = 0.0f, mLevel = 0.0f, mShownLevel = 0.0f, mTarget = 0.0f;
    qvrmath::Vec3<float> mMarkerPos{}, mMarkerHome{}, mMarkerBase{};
    int mFull = 0;
    int mBlocked = 0;
    bool Present() const { return mWater && mMarker && mPick; }
  };
  struct SResetButton {
    qvrgame::CStaticObject3D* mPushedModel = nullptr;
    qvrgame::CStaticObject3D* mNormalModel = nullptr;
    qvrgame::CStaticObject3D* mSelectedModel = nullptr;
    qvrgame::CTriangleObject3D* mPick = nullptr;
    bool Present() const { return mPushedModel && mNormalModel && mSelectedModel && mPick; }
  };

  explicit CLevel_29_MG18(qvrgame::CGameCore* core = nullptr);
  ~CLevel_29_MG18() override;

  int OnAction(const std::wstring& name, int mode) override;
  void UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;
  void RenderElement(int index) override;
  // The empty fixed step of 0.01 s.
  void FixedStepTick(float dt, int);

  // Read access for tests.
  int IsActive() const { return mActive; }
  int IsFlowing() const { return mFlowing; }
  int IsResetting() const { return mResetting; }
  int IsStuck() const { return mStuck; }
  const STap& Tap(int i) const { return mTaps[i]; }
  const SResetButton& ResetButton() const { return mResetButton; }

 private:
  void BindObjects();
  void ResetLevels();
  float SetShownLevel(int i, float d, float e);
  float SetMarkerZ(int i, float d, float e);
  void BlockAllBut(int i);
  void UnblockAll();
  bool CheckWin() const;
  void Win();
  // One step of an animation of every tap by its amount, at the eased progress of mT.
  template <class Amount>
  void Animate(Amount amount);

  int mActive = 0;
  int mFinishing = 0;
  int mInputReady = 0;
  float mT = 0.0f;
  int mWon = 0;
  int mFlowing = 0;
  int mResetting = 0;
  int mFlowTap = -1;
  float mGain = 4.0f;
  float mLoss = -1.0f;
  int mStuck = 0;
  int mLowCount = 0;
  STap mTaps[kTaps];
  SResetButton mResetButton;
  int mResetHover = 0;
  int mResetPressed = 0;
};

#pragma once
// The bone swap of "Back_27_MG17.xml": ten bones ("S_Kost_01".."10", highlights
// "S_SelKost_..", pick meshes "T_Kost_..") lie shuffled over their ten places, where the
// scene file puts them. A click chooses a bone, a second click another: the two light up,
// rise, fly to each other's places along a sideways arc and settle. A bone that settles on
// its own place locks. All ten locked, the game records "B27_MG17" and runs
// "a_Back_27_MG17_complete"; a skip sends every unlocked bone home the same way.
#include <string>

#include "qvrmath/Vec3.h"
#include "Levels/BaseLevel.h"

namespace qvrgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qvrgame

class CLevel_27_MG17 : public CBaseLevel {
 public:
  static constexpr int kBones = 10;

  struct SBone {
    int mMovable = 1;    // until it locks
    int mReturning = 0;  // on its way home after a skip
    // Animation phases; each frame runs the first one set, in the order selecting,
    // lifting, moving, lowering, deselecting.
    int mMoving = 0;
    int mLifting = 0;
    int mLowering = 0;
    int mSelecting = 0;
    int mDeselecting = 0;
    int mFirstChoice = 0;  // chosen first, waiting for the second
    qvrgame::CStaticObject3D* mModel = nullptr;     // not owned
    qvrgame::CStaticObject3D* mSelModel = nullptr;  // not owned
    qvrgame::CTriangleObject3D* mPick = nullptr;    // not owned
    qvrmath::Vec3<float> mStart{}, mEnd{};
    qvrmath::Vec3<float> mHomePosition{};
    float mMaxGlow = 1.0f;
    float mLockShade = 0.0f;
    float mFade = 0.0f;
    float mGlow = 0.0f;
    float mFadeT = 0.0f, mScaleT = 0.0f, mMoveT = 0.0f;
    float mScale = 1.0f;
    float mMoveTime = 0.75f;
    float mFadeTime = 0.5f;
    SBone* mPartner = nullptr;

    void Reset();
    bool IsBusy() const { return mMoving || mLifting || mLowering || mSelecting || mDeselecting; }
    bool IsLocked() const { return !mMovable; }
    bool IsClicked(CBaseBack& scene, qvrgame::CMouseCursor* cursor) const;
    void Select();
    void StartSwap(SBone& first);
    void StartReturnHome();
    qvrmath::Vec3<float> Position() const;
    void SetPosition(const qvrmath::Vec3<float>& p);
    void SetScale(float s);
    void Render();
  };

  explicit CLevel_27_MG17(qvrgame::CGameCore* core = nullptr);
  ~CLevel_27_MG17() override;

  int OnAction(const std::wstring& name, int mode) override;
  void UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;
  void RenderElement(int index) override;

  // Read access for tests.
  int IsActive() const { return mActive; }
  int First() const { return mFirst; }
  const SBone& Bone(int i) const { return mBones[i]; }
  int LockedCount() const;

  // The flag a bone sets as it locks: the bound scene's, while one is bound.
  static inline int* gBoneFixedFlag = nullptr;

 private:
  void StartScene();
  void Scramble();
  void UpdatePiece(SBone& bone, float dt);

  int mActive = 0;
  int mBoneFixed = 0;
  int mFirst = -1;
  SBone mBones[kBones];
};

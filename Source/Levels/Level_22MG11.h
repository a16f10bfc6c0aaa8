#pragma once
// The five nested rings of "Back_22MG11.xml": rings about one centre, each turned away from
// its right orientation (where the scene file puts it). The player drags a ring about the
// centre; let go within reach of its orientation it locks, but only once a ring beside it
// has locked (the outermost ring 1 and the innermost ring 5 lock on their own). The skip
// spins the rings, alternating in sense and ever faster, until each locks as it passes its
// orientation.
//
// Each ring's orientation is its direction when the scene first binds it (the scene file's
// placement); later starts keep it, since the scene's reset on entry does not turn a ring
// back.
//
// Ring k is "A_B22MG11Krug_0k" with the pick mesh "TM_B22MG11_0k" (an annulus, so the
// first ring hit is the one under the pointer); the scene draws the rings, then "S_Ten",
// at the entry of ring 1.
#include <string>

#include "qvrmath/Vec3.h"
#include "Levels/BaseLevel.h"

namespace qvrgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qvrgame

class CLevel_22MG11 : public CBaseLevel {
 public:
  static constexpr int kRings = 5;
  static constexpr float kLockReach = 0.1f;      // direction distance that locks on a let-go
  static constexpr float kSkipLockReach = 0.05f;  // and while the skip spins the rings

  struct SRing {
    qvrgame::CStaticObject3D* mModel = nullptr;       // not owned
    qvrgame::CTriangleObject3D* mPickMesh = nullptr;  // not owned
    qvrmath::Vec3<float> mSolution{};  // the model's direction before the scramble
    int mMovable = 1;
    float mGlow = 0.0f;
    int mGlowRising = 0;
  };

  explicit CLevel_22MG11(qvrgame::CGameCore* core = nullptr);
  ~CLevel_22MG11() override;

  int OnAction(const std::wstring& name, int mode) override;
  void UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;
  void RenderElement(int index) override;

  static qvrmath::Vec3<float> Centre() { return {2.0f, 0.0f, 70.0f}; }
  // The engine's yaw of a direction (what SetDirection3D turns a model to), and a turn of an
  // object by an angle that keeps its direction true.
  static float Yaw(const qvrmath::Vec3<float>& direction);
  static qvrmath::Vec3<float> YawDirection(float yaw);

  // Read access for tests.
  int IsActive() const { return mActive; }
  int IsReplaying() const { return mReplaying; }
  int IsDragging() const { return mDragging; }
  int GetSelected() const { return mSelected; }
  int GetLockedCount() const { return mLockedCount; }
  const SRing& Ring(int k) const { return mRings[k]; }
  // How far ring k's direction lies from its solution.
  float Misalignment(int k) const;

 private:
  void StartScene();
  void UpdatePlay(float dt, qvrgame::CMouseCursor* cursor);
  void UpdateReplay(float dt);
  void LetGo();
  void Lock(SRing& ring, int glow);
  void ReportWin();
  bool MayLock(int k) const;
  void ShowOwnEntries(int show);

  SRing mRings[kRings];
  // The models' directions when first bound: their orientations. A scene's reset on entry
  // does not turn its models back, so a later start must not take a left ring's direction
  // for its orientation.
  struct SBound {
    qvrgame::CStaticObject3D* mModel = nullptr;
    qvrmath::Vec3<float> mDirection{};
  };
  SBound mBound[kRings];
  int mActive = 0;
  int mReplaying = 0;
  int mDragging = 0;
  int mBlockTaking = 0;
  int mSelected = -1;
  int mLockedCount = 0;
  qvrmath::Vec3<float> mGrabPoint{};
  float mDragRadius = 0.0f;
  float mSkipElapsed = 0.0f;
  float mSkipActionTimer = 0.0f;
};

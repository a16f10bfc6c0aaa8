#pragma once
// The ropes of "Back_5.xml": five hanging ropes pulled one by one. A rope pulled in its turn
// stays down; a rope pulled out of turn goes down, and then every lowered rope rises back and
// the sequence starts again. The fifth rope of the sequence landed, the scene runs
// "a_win_mg_kanat_b5" (no mini-game id: the episode's answer records the solution in the
// quest flag "win_mg_kanat_b5"). "a_skip" lowers the ropes not yet pulled and wins.
//
// The ropes, in list order, are "A_Kanat_01", "_03", "_04", "_06", "_08" with the pick meshes
// "T_Kanat_" plus the same number; the scene draws them after the entry "A_PuhLetaet_02".
#include <string>

#include "qvrmath/Vec3.h"
#include "Levels/BaseLevel.h"

namespace qvrgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qvrgame

class CLevel_5 : public CBaseLevel {
 public:
  static constexpr int kRopes = 5;
  static constexpr float kDrop = 50.0f;  // how far a pulled rope goes down

  struct SRope {
    qvrgame::CStaticObject3D* mObject = nullptr;  // not owned
    qvrgame::CTriangleObject3D* mPick = nullptr;  // not owned
    int mPulled = 0;
    int mMoving = 0;
    float mGlow = 0.0f;
    qvrmath::Vec3<float> mRest{};
    qvrmath::Vec3<float> mDown{};
    bool Present() const { return mObject && mPick; }
  };

  explicit CLevel_5(qvrgame::CGameCore* core = nullptr);
  ~CLevel_5() override;

  int OnAction(const std::wstring& name, int mode) override;
  void UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;
  void RenderElement(int index) override;

  // The rope numbers in list order, and the order they must be pulled in (list indices).
  static const int kNumbers[kRopes];
  static const int kOrder[kRopes];

  // Read access for tests.
  int IsActive() const { return mActive; }
  int IsFinishing() const { return mFinishing; }
  int IsRopeMoving() const { return mRopeMoving; }
  int IsReturning() const { return mReturning; }
  int GetStep() const { return mStep; }
  const SRope& Rope(int i) const { return mRopes[i]; }

 private:
  void BindRopes();
  void UpdateFinishing(float dt);
  void UpdatePlay(float dt, qvrgame::CMouseCursor* cursor);
  static void Put(SRope& rope, const qvrmath::Vec3<float>& at);

  int mActive = 0;
  int mFinishing = 0;
  int mRopeMoving = 0;
  int mPullSoundPending = 0;
  int mReturnSoundPending = 0;
  int mOrder[kRopes] = {};
  int mStep = -1;
  int mCorrect = 0;
  int mLastRope = -1;
  int mReturning = 0;
  float mT = 0.0f;
  SRope mRopes[kRopes];
};

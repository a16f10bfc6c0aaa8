#pragma once
// The brick lock of "Back_24_reg_1.xml": a wall of eight bricks, each click pushing a brick in
// or popping it out. The lock opens, in the frame after, when exactly bricks 4, 3, 6 and 7
// (objects 05, 04, 07, 08) are in and the other four out, in any order of clicks: the region
// runs "a_win_game_b24r1". Until the story allows the lock (the quest flags
// "test_zapiska_mg_b24r1" and "test_dont_win_game_b24r1" both 1) every click still toggles a
// brick and runs "a_test_text_b24r1". The scripts skip it with "a_skip_buttons_b24r1".
//
// Brick N (01-08): "S_Kirpich_0N" out, "S_KirpichPush_0N" in, pick mesh "T_Kirpich_0N"; the
// region draws them after its entry "A_pil_effect_12".
#include <string>

#include "Levels/BaseRegion.h"

namespace qvrgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qvrgame

class CRegion_24_1 : public CBaseRegion {
 public:
  static constexpr int kBricks = 8;

  struct SBrick {
    qvrgame::CStaticObject3D* mPushedModel = nullptr;  // not owned
    qvrgame::CStaticObject3D* mNormalModel = nullptr;  // not owned
    qvrgame::CTriangleObject3D* mPick = nullptr;       // not owned
    int mPushed = 0;
    int mRaised = 1;
    float mGlow = 0.0f;
    bool Present() const { return mPushedModel && mNormalModel && mPick; }
  };

  explicit CRegion_24_1(qvrgame::CGameCore* core = nullptr);
  ~CRegion_24_1() override;

  int OnAction(const std::wstring& name, int mode) override;
  int UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;
  void RenderElement(int index) override;

  // The four bricks that must be in, then the four that must be out.
  static const int kOrder[kBricks];

  // Read access for tests.
  int IsActive() const { return mActive; }
  int IsSolved() const { return mSolved; }
  int CanWin() const { return mCanWin; }
  const SBrick& Brick(int i) const { return mBricks[i]; }

 private:
  void BindBricks();
  void UpdatePlay(float dt, qvrgame::CMouseCursor* cursor);

  int mActive = 0;
  int mFinishing = 0;
  int mSolved = 0;
  int mOrder[kBricks] = {};
  int mCanWin = 0;
  int mPoppedThisFrame = 0;
  float mT = 0.0f;
  SBrick mBricks[kBricks];
};

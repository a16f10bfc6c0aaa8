#pragma once
// The button lock of "Back_12_reg_2.xml": six buttons pressed one by one. A button pressed in
// its turn stays down; a wrong one makes every button pop back half a second later. The
// presses 5, 1, 3, 4, 0, 2 (objects 6, 2, 4, 5, 1, 3) open the lock: the region runs
// "a_win_game_b12r2". Until the story allows the lock (the quest flags "test_zapiska_mg_b12"
// and "test_dont_win_game_b12r2" both 1), every press runs "a_dont_nowmgb12" and pops back.
// The scripts skip it with "a_skip_buttons_b12_reg2".
//
// Button N (1-6): "S_Knopka_0N" up, "S_KnopkaPush_0N" down, "S_SelKnopka_0N" under the
// pointer, pick mesh "TM_KnopkaN"; the region draws them after its entry "A_Pil".
#include <string>

#include "Levels/BaseRegion.h"

namespace qvrgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qvrgame

class CRegion_12_2 : public CBaseRegion {
 public:
  static constexpr int kButtons = 6;

  struct SButton {
    qvrgame::CStaticObject3D* mPushedModel = nullptr;    // not owned
    qvrgame::CStaticObject3D* mNormalModel = nullptr;    // not owned
    qvrgame::CStaticObject3D* mSelectedModel = nullptr;  // not owned
    qvrgame::CTriangleObject3D* mPick = nullptr;         // not owned
    int mPressed = 0;
    int mHover = 0;
    bool Present() const { return mPushedModel && mNormalModel && mSelectedModel && mPick; }
  };

  explicit CRegion_12_2(qvrgame::CGameCore* core = nullptr);
  ~CRegion_12_2() override;

  int OnAction(const std::wstring& name, int mode) override;
  int UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;
  void RenderElement(int index) override;

  static const int kOrder[kButtons];

  // Read access for tests.
  int IsActive() const { return mActive; }
  int CanWin() const { return mCanWin; }
  int IsReturning() const { return mReturning; }
  int GetStep() const { return mStep; }
  const SButton& Button(int i) const { return mButtons[i]; }

 private:
  void BindButtons();
  void UpdatePlay(float dt, qvrgame::CMouseCursor* cursor);

  int mActive = 0;
  int mFinishing = 0;
  int mCanWin = 0;
  int mOrder[kButtons] = {};
  int mStep = -1;
  int mCorrect = 0;
  int mLastButton = -1;
  int mReturning = 0;
  float mT = 0.0f;
  SButton mButtons[kButtons];
};

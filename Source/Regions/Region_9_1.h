#pragma once
// The button lock of the close-up "Back_9_reg_1.xml": six buttons ("S_Knopka_01".."06",
// pressed "S_PushKnopka_..", pick meshes "T_Knopka_.."), of which buttons 2, 5 and 4 must
// be pressed in that order. Three presses are compared at once: a wrong order pops the
// buttons back after half a second, the right one, with the story's leave, opens the lock
// half a second later ("a_win_game_b9r1"). The episode shows the panel
// ("a_visible_b9_reg1"), makes it playable ("a_run_minigame_scale_b9_reg1") and allows the
// win ("a_run_minigame_b9_reg1"); "a_skip_buttons_b9_reg1" presses the solution for the
// player once the win is allowed.
#include <string>

#include "Levels/BaseRegion.h"

namespace qvrgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qvrgame

class CRegion_9_1 : public CBaseRegion {
 public:
  static constexpr int kButtons = 6;
  static constexpr int kPresses = 3;
  static constexpr float kDelay = 0.5f;

  struct SButton {
    qvrgame::CStaticObject3D* mPushedModel = nullptr;  // not owned
    qvrgame::CStaticObject3D* mNormalModel = nullptr;  // not owned
    qvrgame::CTriangleObject3D* mPick = nullptr;       // not owned
    int mPressed = 0;
    float mGlow = 0.0f;
    int mPressIndex = -1;  // its place among the presses
    bool Present() const { return mPushedModel && mNormalModel && mPick; }
  };

  explicit CRegion_9_1(qvrgame::CGameCore* core = nullptr);
  ~CRegion_9_1() override;

  int OnAction(const std::wstring& name, int mode) override;
  int UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;
  void RenderElement(int index) override;

  // Read access for tests.
  int IsActive() const { return mActive; }
  int IsVisible() const { return mVisible; }
  int CanWin() const { return mCanWin; }
  int Count() const { return mCount; }
  int IsReturning() const { return mReturning; }
  const SButton& Button(int i) const { return mButtons[i]; }

 private:
  void StartScene();
  void BindButtons();
  void ReleaseButtons();
  void PlayButtons(float dt, qvrgame::CMouseCursor* cursor);
  void CompareOrder();

  int mActive = 0;
  int mFinishing = 0;
  int mCanWin = 0;
  int mVisible = 0;
  int mOrder[kPresses] = {1, 4, 3};
  int mCount = 0;
  int mReturning = 0;
  int mSolved = 0;
  int mButtonsReady = 1;
  int mIgnoreFirstPress = 0;
  float mT = 0.0f;
  SButton mButtons[kButtons];
};

#pragma once
// The symbol lock of the close-up "Back_40_reg_1.xml": five symbol buttons ("S_But_01".."05",
// their glows "S_Sel_..", pick meshes "T_Button_..") on a piece of furniture ("S_Mebel", at
// which the region draws them). A try is five different symbols; buttons 1, 4, 5, 2, 3 in
// that order, once the scene data has started the lock ("B40_R1_start_MG"), open it
// ("B40_R1_final_effect"); any other try puts the symbols out ("B40_R1_reset_on_back_select").
#include <string>

#include "Levels/BaseRegion.h"

namespace qvrgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qvrgame

class CRegion_40_1 : public CBaseRegion {
 public:
  static constexpr int kSymbols = 5;

  struct SSymbolButtons {
    qvrgame::CStaticObject3D* mButtons[kSymbols] = {};  // not owned
    qvrgame::CStaticObject3D* mGlows[kSymbols] = {};    // not owned
    qvrgame::CTriangleObject3D* mPicks[kSymbols] = {};  // not owned
    unsigned char mLit[kSymbols] = {};
    unsigned char mHovered[kSymbols] = {};
    float mGlowAlpha[kSymbols] = {};
    float mOverlayAlpha[kSymbols] = {};
    float mFadeSpeed = 3.0f;
  };

  explicit CRegion_40_1(qvrgame::CGameCore* core = nullptr);
  ~CRegion_40_1() override;

  int OnAction(const std::wstring& name, int mode) override;
  int UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;
  void RenderElement(int index) override;

  // Read access for tests.
  const SSymbolButtons& Symbols() const { return mSymbols; }
  int IsSolved() const { return mSolved; }
  int IsStarted() const { return mStarted; }
  int Entered() const { return mEntered; }

 private:
  void StartScene();
  void HandleClick(qvrgame::CMouseCursor* cursor);
  void Enter(int i);
  void PutOut();
  void Fade(float dt);

  SSymbolButtons mSymbols;
  unsigned char mSolved = 0;
  unsigned char mWrongEntry = 0;
  unsigned char mEntered = 0;
  unsigned char mStarted = 0;
  unsigned char mCode[kSymbols] = {0, 3, 4, 1, 2};
  int mBound = 0;  // started at least once (its objects bound)
};

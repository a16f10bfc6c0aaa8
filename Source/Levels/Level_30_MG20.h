#pragma once
// The colour mosaic of "Back_30_MG20.xml": 57 cells in five groups are laid with pieces of
// five colours taken from five heaps. A click on a heap takes its colour onto the cursor; each
// click on a cell lays one piece of it (a piece already there goes back to its heap) until the
// heap is empty. A colour whose pieces are all laid, every cell meant for it holding it,
// starts its particle effect. Complete when every heap is empty and every cell holds its
// colour. Objects: the cells' colour models ("S_Ogon_1_Violet_01" ...; the belly's red one
// "S_Puzo_1_01") and pick meshes ("T_Ogon_1_01" ...), the heaps' stage models
// ("S_Kucha_Red_01".."04" ...) and pick meshes ("T_Red_OnCursor" ...), the pieces on the
// cursor ("S_Red_OnCursor" ...), the effects ("A_EffectZmiyRed" ...), the restart button
// ("S_B30MG20ButtonDisable", "S_B30MG20ButtonSel", "S_B30MG20ButtonDown",
// "TM_B30MG20ButtonRestart") and the plate "S_PodlojkaB", over which the scene draws them.
#include <map>
#include <string>

#include "qvrmath/Vec3.h"
#include "Levels/BaseLevel.h"
#include "MiniGame/Button.h"

namespace qvrgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qvrgame
namespace ParticleEngine {
class CParticleEffect;
}

class CLevel_30_MG20 : public CBaseLevel {
 public:
  static constexpr int kCells = 57;
  static constexpr int kColours = 5;
  static constexpr int kStages = 4;
  static constexpr float kFlySpeed = 3.0f;  // a piece flies back to its heap in 1/3 s
  enum EColour { kRed = 0, kOrange = 1, kYellow = 2, kBlue = 3, kViolet = 4 };

  struct SCell {
    void Reset();
    void AddModel(int colour, qvrgame::CStaticObject3D* model);
    bool IsHit(const qvrmath::Vec3<float>& point) const;
    bool IsCorrect() const { return mPlaced == mExpected; }
    void Render() const;
    int mPlaced = -1;
    int mExpected = -1;
    std::map<int, qvrgame::CStaticObject3D*> mModels;  // not owned
    qvrgame::CTriangleObject3D* mPick = nullptr;       // not owned
  };

  struct SHeap {
    void Reset();
    void SetCount(int n);
    // The heap's colour when it is clicked this frame (and holds pieces), else -1.
    int Click(CBaseBack& scene, qvrgame::CMouseCursor* cursor) const;
    bool TakeOne();
    void AddOne();
    void Render() const;
    int mCount = 0;
    qvrgame::CStaticObject3D* mStageModels[kStages] = {};  // 04, 03, 02, 01; not owned
    qvrgame::CTriangleObject3D* mPick = nullptr;          // not owned
    int mColour = -1;
    float mAmount = 4.0f;
    float mStep = 1.0f;
  };

  explicit CLevel_30_MG20(qvrgame::CGameCore* core = nullptr);
  ~CLevel_30_MG20() override;

  int OnAction(const std::wstring& name, int mode) override;
  void UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;
  void RenderElement(int index) override;

  // Read access for tests.
  int IsActive() const { return mActive; }
  int IsShown() const { return mShow; }
  int IsPaused() const { return mPaused; }
  int Held() const { return mHeld; }
  float FlyProgress() const { return mFlyT; }
  const SCell& Cell(int i) const { return mCells[i]; }
  const SHeap& Heap(int c) const { return mHeaps[c]; }
  qvrgame::CStaticObject3D* CursorModel(int c) const;
  ParticleEngine::CParticleEffect* Effect(int c) const { return mEffects[c]; }
  bool CheckWin() const;

 private:
  void BindObjects();
  void PlayMosaic(float dt, qvrgame::CMouseCursor* cursor);
  void CheckColourDone(int colour);
  void StartFlyBack();
  void Complete();

  int mActive = 0;
  int mShow = 0;
  int mPaused = 0;
  SCell mCells[kCells];
  SHeap mHeaps[kColours];
  std::map<int, qvrgame::CStaticObject3D*> mCursorModels;  // not owned
  int mHeld = -1;
  float mFlyT = 0.0f;
  qvrmath::Vec3<float> mFlyFrom, mFlyTo;
  CButton mRestartButton;
  ParticleEngine::CParticleEffect* mEffects[kColours] = {};  // not owned
};

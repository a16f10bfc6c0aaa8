#pragma once
// The three turning discs of "Back_11_MG.xml": three concentric discs (blue "S_KrygBlue",
// green "S_KrygGreen", red "S_KrygRed", with the pick meshes "T_KrygBlue" ...) turned by
// dragging round their common centre. A released disc settles on the nearest tenth of a
// half-turn; the game is won when every disc rests at its own angle, once the scripts
// allow it ("a_can_rotate_b11mg" lets the discs turn, "a_can_finish_b11mg" lets it end).
#include <string>

#include "qvrmath/Vec3.h"
#include "Levels/BaseLevel.h"

namespace qvrgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qvrgame

class CLevel_11_MG : public CBaseLevel {
 public:
  static constexpr int kDiscs = 3;
  static constexpr float kSettleSpeed = 4.0f;
  static constexpr float kSkipSettleSpeed = 0.75f;

  struct SDisc {
    qvrgame::CStaticObject3D* mModel = nullptr;       // not owned
    qvrgame::CTriangleObject3D* mPickMesh = nullptr;  // not owned
    int mDragging = 0, mSettling = 0;
    qvrmath::Vec3<float> mLastDrag{};  // cursor point minus centre at the last step
    qvrmath::Vec3<float> mCentre{0.0f, 0.0f, 49.0f};
    float mSettleTarget = 0.0f;
    float mSettleSpeed = kSettleSpeed;
    float mSettleProgress = 0.0f;
    float mRadius = 0.0f;
    float mSolution = 0.0f;
    float mCurrent = 0.0f;  // the disc's angle about Y
  };

  explicit CLevel_11_MG(qvrgame::CGameCore* core = nullptr);
  ~CLevel_11_MG() override;

  int OnAction(const std::wstring& name, int mode) override;
  void UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;
  void RenderElement(int index) override;

  // Read access for tests.
  const SDisc& Disc(int k) const { return mDiscs[k]; }
  int HeldDisc() const { return mHeld; }
  int MayRotate() const { return mMayRotate; }
  int MayFinish() const { return mMayFinish; }
  static bool InPlace(const SDisc& disc);

 private:
  void StartScene();
  // One frame of a disc; 0 in the frame it was taken, else 1.
  int UpdateDisc(SDisc& disc, float dt, qvrgame::CMouseCursor* cursor);
  void LetGo(SDisc& disc);
  static void Turn(SDisc& disc, float delta);
  static void SetAngle(SDisc& disc, float angle);

  SDisc mDiscs[kDiscs];
  int mHeld = -1;
  int mMayRotate = 0, mMayFinish = 0;
};

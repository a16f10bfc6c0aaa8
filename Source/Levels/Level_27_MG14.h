#pragma once
// The sliding plates of "Back_27_MG14.xml": three plates ("S_Plastina_01".."03", pick
// meshes "T_Plastina_..") slide along X on a grid of thirteen stops, dragged with the mouse
// and eased onto the nearest stop when let go. Solved when every plate rests where the
// scene file put it (the start pushes them off); until the story allows it
// ("a_starto_27_mg_14") a grab runs "a_ya_ne_znayu_chto_delat_b27mg14" and a solved
// layout is not reported.
#include <string>

#include "qvrmath/Vec3.h"
#include "Levels/BaseLevel.h"

namespace qvrgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qvrgame

class CLevel_27_MG14 : public CBaseLevel {
 public:
  static constexpr int kPlates = 3;

  struct SPlate {
    qvrgame::CStaticObject3D* mModel = nullptr;   // not owned
    qvrgame::CTriangleObject3D* mPick = nullptr;  // not owned; none after a skip
    float mMinX = -202.0f;
    float mMaxX = 194.0f;
    float mStep = 33.0f;
    float mTargetX = 0.0f;  // the solved place: the model's X when bound
    float mT = 0.0f;        // snap progress, 0 when not snapping
    float mFromX = 0.0f, mToX = 0.0f;

    void Reset();
    bool IsHovered(const qvrmath::Vec3<float>& point) const;
    float X() const;
    void SetX(float x);
    void SnapToGrid();
    void SnapToTarget();
    // True when a snap ended this frame on the plate's target.
    bool UpdateSnap(float dt);
    bool IsAtTarget() const;
  };

  explicit CLevel_27_MG14(qvrgame::CGameCore* core = nullptr);
  ~CLevel_27_MG14() override;

  int OnAction(const std::wstring& name, int mode) override;
  void UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;
  void RenderElement(int index) override;

  // Read access for tests.
  int IsActive() const { return mActive; }
  int CanWin() const { return mCanWin; }
  int Dragged() const { return mDragged; }
  const SPlate& Plate(int i) const { return mPlates[i]; }

 private:
  void StartScene();

  int mActive = 0;
  int mCanWin = 0;
  int mDragged = -1;  // the plate held, -1 none, 3 once solved
  qvrmath::Vec3<float> mGrabOffset{};
  SPlate mPlates[kPlates];
};

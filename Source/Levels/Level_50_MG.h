#pragma once
// The chip path of "Back_50_MG.xml": 24 chips in five rows (the middle row has a hole in its
// middle column), each bearing one of four kinds. The first chip pressed must be of kind 0;
// each further one must lie next to the last pressed and bear the next kind of the cycle
// 0, 1, 2, 3, 0 ... A wrong press resets the board; all 24 pressed win. The kinds and the
// neighbours are fixed here; the scene gives the pictures "S_Push_NN" (pressed) and "S_Sel_NN"
// (its glow), the pick zones "T_Knopka_NN" (01..24, row by row), the arrows
// "S_StrelkaUp_01".."04" (the kind that comes next) and the markers "S_Strelka_01".."04"
// (the free neighbours of the last chip: right, left, below, above), all drawn by the scene at
// the entry "A_PuhLetaet_01" while the game runs.
//
// Arrows and markers bob: a value shared by each group grows by dt for every object and
// jumps back to -1 above 1, and each object moves by it every frame. The movement is kept as
// an offset from the object's rest place that starts again from 0 when the group's value
// jumps back, so the bob never drifts away.
#include <string>

#include "qvrmath/Vec3.h"
#include "Levels/BaseLevel.h"

namespace qvrgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qvrgame

class CLevel_50_MG : public CBaseLevel {
 public:
  static constexpr int kChips = 24;
  static constexpr int kKinds = 4;
  enum EDirection { kAbove = 0, kLeft = 1, kRight = 2, kBelow = 3 };

  struct SNode {
    qvrgame::CStaticObject3D* mPressedPicture = nullptr;  // not owned
    qvrgame::CStaticObject3D* mGlow = nullptr;            // not owned
    qvrgame::CTriangleObject3D* mPickZone = nullptr;      // not owned
    int mKind = 0;
    int mPressed = 0;
    int mPrevious = -1;
    int mNeighbours[4] = {-1, -1, -1, -1};  // above, left, right, below
  };
  // An arrow (one per kind) or a marker (one per direction): a bobbing picture.
  struct SPointer {
    qvrgame::CStaticObject3D* mObject = nullptr;  // not owned
    qvrmath::Vec3<float> mRest{};                 // where it stands without the bob
    qvrmath::Vec3<float> mOffset{};               // a marker's offset from chip 1's pick zone
    float mBob = 0.0f;                            // the bob's movement so far
    int mOn = 0;
    float mAlpha = 0.0f;
  };

  // The fixed board: chip i's kind and its neighbours (indexes, -1 for none).
  static int KindOf(int chip);
  static int NeighbourOf(int chip, int direction);

  explicit CLevel_50_MG(qvrgame::CGameCore* core = nullptr);
  ~CLevel_50_MG() override;

  int OnAction(const std::wstring& name, int mode) override;
  void UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;
  void RenderElement(int index) override;

  // Read access for tests.
  int IsActive() const { return mActive; }
  int GetCurrent() const { return mCurrent; }
  int GetCount() const { return mCount; }
  const SNode& Node(int i) const { return mNodes[i]; }
  const SPointer& Arrow(int kind) const { return mArrows[kind]; }
  const SPointer& Marker(int direction) const { return mMarkers[direction]; }

 private:
  void StartScene();
  void ResetBoard(bool clearAlphas);
  void UpdateChip(int i, float dt, qvrgame::CMouseCursor* cursor, const qvrmath::Vec3<float>* point);
  void Press(int i);
  void SetArrow(int kind, int on);
  static void Bob(SPointer* group, float& shared, float dt, const qvrmath::Vec3<float>* axes);

  SNode mNodes[kChips];
  SPointer mArrows[kKinds];
  SPointer mMarkers[4];
  int mCurrent = -1;
  int mCount = 0;
  int mActive = 0;
  float mArrowBob = 0.0f;
  float mMarkerBob = 0.0f;
};

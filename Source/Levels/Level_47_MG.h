#pragma once
// The twin rings of "Back_47_MG.xml": a small and a big ring of twelve segments each turn
// about one vertical axis (x -16, z 64); a horizontal channel crosses both rings, so that a
// segment standing in the channel's left or right window slides along it, out of its ring
// or back, taking a segment of the other ring along where one blocks it. Dragging a segment
// turns its ring (segments slid out stay where they are); a click slides. Solved when every
// segment covers its own home point (where the scene file places it). Objects: the segments
// "S_SegSmall_01".."12" and "S_SegBig_01".."12" with the pick meshes "T_SegSmall_NN" and
// "T_SegBig_NN", and the effect "A_PuhLetaet_01", at which the scene draws the segments.
#include <string>
#include <vector>

#include "Levels/BaseLevel.h"
#include "qvrmath/Vec3.h"

namespace qvrgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qvrgame

class CLevel_47_MG : public CBaseLevel {
 public:
  static constexpr int kSegments = 12;
  static constexpr float kAxisX = -16.0f;
  static constexpr float kAxisZ = 64.0f;
  // Move codes: single and paired slides (see MoveSegments), and the two ring turns.
  static constexpr int kTurnSmall = 21;
  static constexpr int kTurnBig = 22;

  struct Fishka {
    virtual ~Fishka() = default;
    // Turns the segment about the ring axis, its facing with it.
    virtual void Rotate(float angle);
    qvrgame::CStaticObject3D* mModel = nullptr;       // not owned
    qvrgame::CTriangleObject3D* mPickMesh = nullptr;  // not owned
    qvrmath::Vec3<float> mHome;
    int mOutOfRing = 0;
    float mHomeAngle = 0.0f;
  };

  explicit CLevel_47_MG(qvrgame::CGameCore* core = nullptr);
  ~CLevel_47_MG() override;

  int OnAction(const std::wstring& name, int mode) override;
  void UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;
  void RenderElement(int index) override;

  virtual int MoveSegments(qvrgame::CMouseCursor* cursor);
  virtual bool IsInRightWindow(const Fishka& segment) const;
  virtual bool IsInLeftWindow(const Fishka& segment) const;
  virtual bool IsBlocked(const Fishka& segment, float d) const;
  virtual void PickSegment(int code, float dt, qvrgame::CMouseCursor* cursor);
  virtual void SnapDisk(float step);
  virtual void SlideBigLeft(float step, int distance);
  virtual void SlideBigRight(float step, int distance);
  virtual void SlideSmallLeft(float step, int distance);
  virtual void SlideSmallRight(float step, int distance);
  virtual void ScrambleSegments();
  virtual bool CheckWin() const;

  // Read access for tests.
  const Fishka& Big(int i) const { return mBig[i]; }
  const Fishka& Small(int i) const { return mSmall[i]; }
  Fishka& MutableBig(int i) { return mBig[i]; }
  Fishka& MutableSmall(int i) { return mSmall[i]; }
  int SegmentCount() const { return static_cast<int>(mSmall.size()); }
  int IsDone() const { return mDone; }
  int SlideIdle() const { return mIdle; }
  int IsSnapping() const { return mSnapping; }
  int MoveCode() const { return mMoveCode; }
  int BigHeld() const { return mBigHeld; }
  int SmallHeld() const { return mSmallHeld; }
  // The snap to the nearest twelfth of a turn that ends a drag of `angle`.
  static float SnapAngle(float angle);

 private:
  struct SSlide {
    Fishka moving;
    qvrmath::Vec3<float> start;
    float timer = 0.0f;
  };
  void Slide(std::vector<Fishka>& ring, int& chosen, SSlide& slide, float step, float d);
  // The chosen segment of that ring slid by `distance` (negative: the slide's default).
  void SlideChosen(bool big, bool left, float step, int distance);
  bool UnderCursor(const Fishka& segment, const qvrmath::Vec3<float>& point) const;
  int FirstUnder(const std::vector<Fishka>& ring, const qvrmath::Vec3<float>& point, bool inRingOnly) const;
  void ReportWin();
  void ShowSegments();
  void ResetState();

  qvrgame::CStaticObject3D* mEffect = nullptr;  // "A_PuhLetaet_01", not owned
  std::vector<Fishka> mBig;
  std::vector<Fishka> mSmall;
  int mBigHeld = 0;
  int mSmallHeld = 0;
  int mIdle = 1;
  int mSnapping = 0;
  int mDone = 0;
  float mAngleStep = 0.0f;
  float mGrabRadius = 0.0f;
  float mDragAngle = 0.0f;
  float mSnapTimer = 0.0f;
  float mSnapAngle = 0.0f;
  int mChosenBig = -1;
  int mChosenSmall = -1;
  int mSlideDistance = 0;
  int mMoveCode = 0;
  SSlide mBigSlide;
  SSlide mSmallSlide;
  qvrmath::Vec3<float> mLastDrag;
  int mReported = 0;  // this visit's completion has run
  std::vector<qvrmath::Vec3<float>> mFileHomes;  // small, big of each index: the file's places
};

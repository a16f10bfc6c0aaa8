#pragma once
// The numbered books of "Back_10_MG2.xml": seven numbered books on a shelf, each pulled out,
// in the middle or pushed in (three places along Z). A book in the middle is dragged out or
// in; a click on a book at either end sends it back to the middle; each book turns the four
// wheels of its mechanism as it moves. Solved when the pulled-out books add up to 17 and the
// pushed-in ones to 19.
#include <string>

#include "Levels/BaseLevel.h"
#include "qvrmath/Vec3.h"

namespace qvrgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qvrgame

class CLevel_10_MG2 : public CBaseLevel {
 public:
  static constexpr int kBooks = 7;
  static constexpr int kWheels = 4;
  enum EPosition { kOut = 0, kMiddle = 1, kIn = 2 };

  struct SWheel {
    qvrgame::CStaticObject3D* mModel = nullptr;  // not owned
    float mSense = 1.0f;
    float mLastZ = 0.0f;
  };
  struct SBook {
    SWheel mWheels[kWheels];
    qvrgame::CStaticObject3D* mModel = nullptr;       // not owned, like the rest
    qvrgame::CStaticObject3D* mHighlight = nullptr;
    qvrgame::CTriangleObject3D* mPickMesh = nullptr;
    qvrgame::CStaticObject3D* mFinal = nullptr;
    qvrgame::CStaticObject3D* mFinalGlow = nullptr;
    int mQueued = 0;  // a move to the solved place waits for the running move
    int mDragging = 0, mHovered = 0;
    int mPosition = kMiddle, mFrom = kMiddle, mTo = kMiddle;
    int mNumber = 0;
    qvrmath::Vec3<float> mGrab{};
    float mZ[3] = {245.0f, 57.0f, -109.0f};
    float mProgress = 0.0f;  // 0 idle, else the move's progress
    float mWheelOffset[kWheels] = {};
  };

  explicit CLevel_10_MG2(qvrgame::CGameCore* core = nullptr);
  ~CLevel_10_MG2() override;

  int OnAction(const std::wstring& name, int mode) override;
  void UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;
  void RenderElement(int index) override;

  // Read access for tests.
  int IsActive() const { return mActive; }
  int IsSolved() const { return mSolved; }
  int IsLocked() const { return mLocked; }
  const SBook& Book(int k) const { return mBooks[k]; }
  int Sum(int position) const { return mSums[position]; }
  // The book of that number, -1 when none.
  static int BookIndex(int number);
  bool AnyBookMoves() const;

 private:
  void StartScene();
  void Bind(SBook& book);
  void Place(SBook& book, float z);
  void StartMove(SBook& book, int to);
  void MoveToSolved(SBook& book);
  void UpdateBook(SBook& book, float dt, qvrgame::CMouseCursor* cursor);

  SBook mBooks[kBooks];
  int mSums[3] = {0, 0, 0};
  int mAnyDragged = 0;
  int mLocked = 0;
  int mActive = 0, mSolved = 0;
};

#pragma once
// The snakes of "Back_3_MG3.xml": twelve chips on twelve places round a centre, and two snakes
// lying across the board, the straight one joining two opposite places, the curved one two
// places four steps apart. A snake dragged round snaps, let go, to the nearest of twelve
// angles 30 degrees apart at which its ends touch neither end of the other snake. A click on
// a chip at an end of a resting snake sends the chips at its two ends along its body to
// change places. Solved when every chip is back on its own place.
//
// Chip and place i (0-11) are built from the number i + 1: chip "S_fishka_%.2d" with pick
// mesh "TM_MG3fishka%.2d", place shadow "S_tenFishki_%.2d" and wall "S_stenkaFishki_%.2d".
// The snakes: "A_zmeya_01" straight (pick "TM_MG3zmeya1", shadow "A_tenZmeya_01", backing
// "A_podlojka_01", path "P_zmeyaRovnaya" of "Back_3_MG3_zmeyaRovnaya.QVRP") and "A_zmeya_02"
// curved ("TM_MG3zmeya2", "A_tenZmeya_02", "A_podlojka_02", "P_zmeyaKrivaya" of
// "Back_3_MG3_zmeyaKrivaya.QVRP"). A path's points are relative to the centre (16, 0, 88)
// and run from the snake's first end to its second as the snake lies at angle 0.
//
// A path of fewer than two points cannot carry chips: it is refused when it loads (logged),
// and that snake only turns.
#include <string>
#include <vector>

#include "qvrmath/Vec3.h"
#include "Levels/BaseLevel.h"
#include "MiniGame/StickySpinObj.h"

namespace qvrgame {
class CGameCore;
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qvrgame

class CLevel_3_MG3 : public CBaseLevel {
 public:
  static constexpr int kPlaces = 12;
  static constexpr float kMoveSpeed = 20.0f;  // path segments a second

  struct SChip {
    qvrgame::CStaticObject3D* mModel = nullptr;  // not owned
    qvrgame::CTriangleObject3D* mPick = nullptr;  // not owned
    int mId = 0;
    void SetPosition(const qvrmath::Vec3<float>& p);
  };
  struct SPlace {
    qvrgame::CStaticObject3D* mShadow = nullptr;  // not owned
    qvrgame::CStaticObject3D* mWall = nullptr;    // not owned
    int mId = 0;
    SChip* mChip = nullptr;
    bool HoldsOwnChip() const { return mChip && mChip->mId == mId; }
    void HideExtras();
    void ShowExtras();
    bool IsChipClicked(CBaseBack& scene, qvrgame::CMouseCursor* cursor) const;
    void SetChipPosition(const qvrmath::Vec3<float>& p) {
      if (mChip) mChip->SetPosition(p);
    }
    void SwapChips(SPlace& other) { std::swap(mChip, other.mChip); }
  };

  class CSnake : public CStickySpinObj {
   public:
    CSnake();
    ~CSnake() override;
    void Reset() override;
    void SetAngle(float a) override;
    void Update(float dt, qvrgame::CMouseCursor* cursor) override;
    virtual void ResetGrab();

    // Reads the path; false (logged) when the file cannot be loaded or holds fewer than two
    // points, and the snake then has no path.
    bool LoadSpline(const wchar_t* file, const wchar_t* name, qvrgame::CGameCore* core);
    void FreeSplineModel();
    void SnapTo(float a);
    void SetRender2D(int on);
    // The two places at the snake's ends for an angle.
    void PlacesForAngle(float angle, int& first, int& second) const;
    void UpdatePlaces();
    bool IsAngleAllowed(float angle) const;
    void RotatePath();
    void StartMove();
    void MoveStep(float dt);
    void DragUpdate(float dt, qvrgame::CMouseCursor* cursor);
    bool IsIdle() const { return !mGrabbed && mSnap <= 0.0f && mT == 0.0f; }
    bool IsSnapping() const { return mSnap > 0.0f; }

    std::vector<qvrmath::Vec3<float>> mPath;
    // The path as loaded, at angle 0: a start puts it back, since the snakes were turned.
    std::vector<qvrmath::Vec3<float>> mLoadedPath;
    int mPointCount = 0;
    float mPathAngle = 0.0f;
    int mPathRotated = 0;
    int mMoving = 0;
    float mT = 0.0f;
    int mFromA = 0, mToA = 0, mFromB = 0, mToB = 0;
    int mCurved = 0;
    CSnake* mOther = nullptr;
    qvrgame::CStaticObject3D* mLinked1 = nullptr;  // shadow, not owned
    qvrgame::CStaticObject3D* mLinked2 = nullptr;  // backing, not owned
    int mPlaceA = 0, mPlaceB = 0;
    qvrmath::Vec3<float> mPosA{}, mPosB{};
    CBaseBack* mScene = nullptr;  // for the sounds, not owned

   private:
    // The snap after a let-go (the widget's, with the snakes' own choice of target).
    float mSnap = 0.0f;
    float mSnapStart = 0.0f;
    float mSnapGoal = 0.0f;
    float mStoredAngle = 0.0f;
  };

  explicit CLevel_3_MG3(qvrgame::CGameCore* core = nullptr);
  ~CLevel_3_MG3() override;

  using CBaseLevel::Load;
  using CBaseLevel::UnLoad;
  int Load(unsigned long flags) override;
  int UnLoad(unsigned long flags) override;
  int OnAction(const std::wstring& name, int mode) override;
  void UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;
  void RenderElement(int index) override;

  static qvrmath::Vec3<float> Centre() { return {16.0f, 0.0f, 88.0f}; }
  // A snake's angle in -pi..pi (its model's direction less the angle offset).
  static float SnakeAngle(CSnake& snake);

  // Read access for tests.
  int IsActive() const { return mActive; }
  CSnake& Straight() { return mStraightSnake; }
  CSnake& Curved() { return mCurvedSnake; }
  const SPlace& Place(int i) const { return mPlaces[i]; }
  const SChip& Chip(int i) const { return mChips[i]; }
  // The place's position: where its own chip lies in the scene file.
  qvrmath::Vec3<float> PlacePosition(int i) const { return mPlacePositions[i]; }

  static inline int gSnakeMoving = 0;
  static inline SPlace* gSnakePlaces = nullptr;

 private:
  void SwapPlaces(int a, int b);
  void Scramble();
  void UpdatePuzzle(float dt, qvrgame::CMouseCursor* cursor);
  void CheckWin();

  int mActive = 0;
  SChip mChips[kPlaces];
  SPlace mPlaces[kPlaces];
  qvrmath::Vec3<float> mPlacePositions[kPlaces];
  CSnake mStraightSnake;
  CSnake mCurvedSnake;
};

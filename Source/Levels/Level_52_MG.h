#pragma once
// The gear wall of "Back_52_MG.xml": eight gears of five sizes to hang on eight axles of a
// wall. Gear 6 already hangs on axle 1; the rest lie on the table. The player drags a gear
// from the table (or off an axle) and lets it go near a free axle: it stays only if it fits,
// each axle's room depending on the gears hanging on its neighbours; otherwise it flies back.
// Solved when all eight hang; once the episode opens the mechanism ("B52MGOpenGame") the
// gears spin.
//
// Objects, numbered from 01: the gears on the table "S_ShestrnyaLejit_NN" with their pick
// zones "T_ShesternyaVzat_NN", the gears on an axle or in the hand "S_ShesternyaVisit_NN",
// the axles' pick zones "T_Os_NN" (their positions are the axles'), the table "S_meblya" and
// the anchors "S_Tenj" (not drawn itself: the scene draws the gears there) and
// "A_PuhLetaet_01" (the gear in the hand is drawn there, above the rest).
//
// The skip ("a_skip") flies every gear to its axle of the solution in half a second, then
// reports the win.
#include <string>
#include <vector>

#include "qvrmath/Vec3.h"
#include "Levels/BaseLevel.h"

namespace qvrgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qvrgame

class CLevel_52_MG : public CBaseLevel {
 public:
  static constexpr int kGears = 8;
  static constexpr int kTable = 10;  // InsertGear's axle for a drop on the table
  enum EHold { kHoldNone = 0, kFromAxle = 1, kFromTable = 2, kAxleToTable = 3 };

  struct SGear {
    qvrgame::CStaticObject3D* mLying = nullptr;    // not owned
    qvrgame::CStaticObject3D* mHanging = nullptr;  // not owned
    qvrgame::CTriangleObject3D* mPickMesh = nullptr;  // its place on the table, not owned
    qvrmath::Vec3<float> mStart{0.0f, 0.0f, 0.0f};  // of a fly-back or the skip's flight
    int mSize = 0;
    int mPlaced = 0;
    int mLyingShown = 1;
  };
  struct SAxle {
    qvrgame::CTriangleObject3D* mPickMesh = nullptr;  // not owned
    int mHungSize = 0;  // 0 also while its gear is held
    int mEmpty = 1;     // no gear belongs to it
    int mRoom = 0;      // the largest gear that fits now
    int mGear = -1;
    int mRequired = 0;
  };

  explicit CLevel_52_MG(qvrgame::CGameCore* core = nullptr);
  ~CLevel_52_MG() override;

  using CBaseLevel::Load;
  int Load(unsigned long flags) override;
  int OnAction(const std::wstring& name, int mode) override;
  void UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;
  void RenderElement(int index) override;

  // Every axle's room from the sizes hanging on its neighbours.
  virtual void UpdateGearOffsets();
  virtual bool AllGearsPlaced() const;
  // The held gear let go on axle a (0..7), or on the table (kTable).
  virtual void InsertGear(int a);

  int IsActive() const { return mActive; }
  int IsWon() const { return mWon; }
  int IsSkipping() const { return mSkipping; }
  int IsReturning() const { return mReturning; }
  int IsHeld() const { return mHeld; }
  int HeldIndex() const { return mHeldIndex; }
  int HoldMode() const { return mHoldMode; }
  int HandleTaken() const { return mHandleTaken; }
  int GearCount() const { return static_cast<int>(mGears.size()); }
  const SGear& Gear(int i) const { return mGears[i]; }
  const SAxle& Axle(int a) const { return mAxles[a]; }
  qvrmath::Vec3<float> AxlePosition(int a) const;
  // The axle of gear i in the solution (0..7).
  static int SolutionAxle(int gear);

 private:
  void StartScene();
  void UpdateWon(float dt);
  void UpdateSkip(float dt);
  void UpdateMouse(const qvrmath::Vec3<float>& p);
  void UpdateReturn(float dt);
  // The gear in the hand: the held one from the table, or the held axle's.
  int HeldGear() const;
  void EndHold();
  bool Valid(int gear) const { return gear >= 0 && gear < static_cast<int>(mGears.size()); }

  std::vector<SGear> mGears;
  std::vector<SAxle> mAxles;
  qvrgame::CStaticObject3D* mLight = nullptr;      // "A_PuhLetaet_01", not owned
  qvrgame::CStaticObject3D* mFurniture = nullptr;  // "S_meblya", not owned
  int mHeld = 0;
  int mHeldIndex = -1;
  int mHoldMode = kHoldNone;
  qvrmath::Vec3<float> mGrabOffset{0.0f, 0.0f, 0.0f};
  int mWon = 0;
  int mSkipping = 0;
  int mReturning = 0;
  int mHandleTaken = 0;
  int mActive = 0;
  int mInputBlock = 0;
  float mTimer = 0.0f;
};

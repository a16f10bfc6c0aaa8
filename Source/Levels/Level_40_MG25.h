#pragma once
// The part fitting of "Back_40_MG25.xml": eleven loose parts are carried, one at a time, onto
// their places in a mechanism; a place takes its part only once the places it stands on are
// filled (place 4 from the start; 4 opens 5 to 9, 6 opens 2, 2 opens 1 and 3, 8 opens 10, 9
// opens 11). Place i names its objects with the number of a fixed table: the loose part
// "K_B_NN", its glow "K_Sel_NN", the fitted part "K_F_NN", the take zone "TK_B_NN" and the fit
// zone "TK_F_NN"; places 4 to 7 also draw "S_Kusok_04".."01" once filled. The scene draws the
// board at the entry "A_Murashka_01". Each landing is reported ("B40_MG25_used_part_NN", NN the
// place); the story's progress flags "B40_MG25_apply_part_NN" at 3 rebuild filled places.
#include <cstdint>
#include <string>
#include <vector>

#include "qvrmath/Vec3.h"
#include "Levels/BaseLevel.h"

namespace qvrgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qvrgame

class CLevel_40_MG25 : public CBaseLevel {
 public:
  static constexpr int kPlaces = 11;
  static constexpr uint8_t kNone = 255;
  enum EPlaceState : uint8_t { kLocked = 0, kAccepts = 1, kFilled = 3 };
  enum EFlight : uint8_t { kNoFlight = 0, kFlyingHome = 2, kFlyingIn = 3 };

  struct SPartBoard {
    void Reset();
    qvrgame::CStaticObject3D* mExtra[kPlaces] = {};   // all not owned
    qvrgame::CStaticObject3D* mLoose[kPlaces] = {};
    qvrgame::CStaticObject3D* mGlow[kPlaces] = {};
    qvrgame::CStaticObject3D* mFitted[kPlaces] = {};
    qvrgame::CTriangleObject3D* mTake[kPlaces] = {};
    qvrgame::CTriangleObject3D* mFit[kPlaces] = {};
    qvrmath::Vec3<float> mHome[kPlaces];
    qvrmath::Vec3<float> mFlightStart[kPlaces];
    float mFlightLength[kPlaces] = {};  // the flight's distance / 1000
    float mFlightProgress[kPlaces] = {};
    qvrmath::Vec3<float> mGrabOffset;
    uint8_t mReport[kPlaces] = {};
    uint8_t mState[kPlaces] = {};
    uint8_t mFlight[kPlaces] = {};
    uint8_t mHeld = kNone;
    uint8_t mComplete = 0;
    float mFlightSpeed = 2.0f;
  };

  // The object number place i (from 0) names its objects with.
  static int ObjectNumber(int place);

  explicit CLevel_40_MG25(qvrgame::CGameCore* core = nullptr);
  ~CLevel_40_MG25() override;

  int OnAction(const std::wstring& name, int mode) override;
  void UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;
  void RenderElement(int index) override;
  // The empty fixed-step tick of the scenes that keep one.
  virtual void FixedStepTick(float dt, int unused);

  // Read access for tests.
  int IsStarted() const { return mStarted; }
  const SPartBoard& Board() const { return mBoard; }

 private:
  void BindBoard();
  void OpenDependants(int place);
  void StartFlight(int place, uint8_t flight);
  void DragPart(qvrgame::CMouseCursor* cursor);
  void Drop();
  void UpdateFlights(float dt);
  void SendReports();
  void RenderBoard();

  int mStarted = 0;
  SPartBoard mBoard;
  std::vector<qvrmath::Vec3<float>> mFileHomes;  // each loose part's place in the scene file
  static inline float sTickAccumulator = 0.0f;
};

#pragma once
// The cube grid of "Back_39_MG24.xml": eighteen cubes of three kinds in three rows of six
// places, and ten buttons where four places meet; a press turns those four cubes one step
// about the button. The grid starts scrambled by a fixed sequence and is solved when every
// place holds a cube of its kind (place p needs kind p mod 3). Objects: the cubes
// "S_Kubik_01".."18", the buttons "S_Knopka_", "S_PushKnopka_", "S_SelKnopka_" (01..10) with
// the pick meshes "T_Knopka_01".."10", the flash "A_Zasvet", and the anchor "S_Kusok_01" at
// which the buttons and the flash are drawn.
//
// The skip shrinks every cube away, puts the grid in order and grows it back; its speeds
// change with time (30 per second), and the growth keeps a least speed, so it ends at any
// frame time.
#include <array>
#include <cstdint>
#include <string>

#include "qvrmath/Vec3.h"
#include "Levels/BaseLevel.h"

namespace qvrgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qvrgame

class CLevel_39_MG24 : public CBaseLevel {
 public:
  static constexpr int kPlaces = 18;
  static constexpr int kButtons = 10;
  static constexpr uint8_t kNone = 255;
  enum EMode : uint8_t { kWaiting = 0, kPlay = 1, kSkipping = 2, kFlash = 3, kDone = 4 };
  static constexpr float kTurnSpeed = 2.0f;   // a turn takes half a second
  static constexpr float kFlashSpeed = 3.0f;  // the final flash rises and falls in 2/3 s
  static constexpr float kGlowFade = 3.0f;
  static constexpr float kSkipAcceleration = 30.0f;  // skip speed change per second
  static constexpr float kSkipLeastSpeed = 1.0f;     // the regrowth never slows below this

  struct SCube {
    qvrgame::CStaticObject3D* mModel = nullptr;  // not owned
    uint8_t mKind = 0;
  };
  struct SCubeButton {
    qvrgame::CStaticObject3D* mNormal = nullptr;   // not owned
    qvrgame::CStaticObject3D* mPressed = nullptr;  // not owned
    qvrgame::CStaticObject3D* mGlow = nullptr;     // not owned
    qvrgame::CTriangleObject3D* mPickMesh = nullptr;
    float mGlowAlpha = 0.0f;
    uint8_t mLook = 0;  // 0 idle, 1 hovered, 2 pressed
  };
  struct STurnSlot {
    qvrmath::Vec3<float> mStart{};
    uint8_t mPlace = kNone;
  };

  // The four places of button b in turn order (circling its square).
  static std::array<int, 4> TurnPlaces(int b);

  explicit CLevel_39_MG24(qvrgame::CGameCore* core = nullptr);
  ~CLevel_39_MG24() override;

  int OnAction(const std::wstring& name, int mode) override;
  void UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;
  void RenderElement(int index) override;

  // Read access for tests.
  uint8_t GetMode() const { return mMode; }
  uint8_t TurningButton() const { return mTurning; }
  int SkipPhase() const { return mSkipPhase; }
  bool SkipPending() const { return mSkipPending != 0; }
  float GlowAlpha() const { return mGlowAlpha; }
  // The cube record standing on place p.
  int CubeAt(int p) const { return mPlaceCube[p]; }
  const SCube& Cube(int k) const { return mCubes[k]; }
  const SCubeButton& Button(int b) const { return mButtonRecords[b]; }
  const qvrmath::Vec3<float>& Home(int p) const { return mHome[p]; }
  bool IsSolved() const;

 private:
  void StartScene();
  void Scramble();
  // Turns the cubes of button b one step without animation: forwards as a press does, or
  // backwards as the scramble does.
  void TurnAtOnce(int b, bool backwards);
  void UpdateClicks(qvrgame::CMouseCursor* cursor);
  void UpdateButtonGlow(float dt);
  void UpdateTurn(float dt);
  void UpdateSkip(float dt);
  void FinishFade(float dt);
  void SetAllScales(float s);
  void PlaceCube(int cube, const qvrmath::Vec3<float>& at);

  SCube mCubes[kPlaces];
  qvrgame::CStaticObject3D* mFlash = nullptr;  // "A_Zasvet", not owned
  uint8_t mPlaceCube[kPlaces] = {};
  qvrmath::Vec3<float> mHome[kPlaces] = {};
  SCubeButton mButtonRecords[kButtons];
  STurnSlot mSlots[4];
  uint8_t mMode = kWaiting;
  uint8_t mTurning = kNone;
  uint8_t mSkipPending = 0;
  float mProgress = 0.0f;
  float mGlowAlpha = 0.0f;
  uint8_t mSkipPhase = 0;
  float mSkipProgress = 0.0f;
  float mSkipSpeed = 0.0f;
};

#pragma once
// The ball maze of "Back_36_MG.xml": a glowing ball travels a hidden winding path, one
// straight segment a move. With four arrow buttons the player enters a program of ten moves
// (up, right, down, left); the tenth entered, the ball runs it. A right move carries the
// ball to the path's next point; a wrong one (out of the path's corridor, or back along it)
// is a crash: the ball flashes red and rolls back to where the program began, lightning
// crackles, and the failed move and those after it are entered again. The path is crossed in
// blocks of ten moves; the ball at the last point wins.
//
// The path is the point model "P_B36MGgranicy" of "P_B36MGgranicy.QVRP", taken in reverse
// order (its last point is the ball's start). Objects: the ball "S_Shar", "S_SvetShara", and
// red "S_SharRed", "S_SvetSharaRed"; the buttons "S_ButtonDef_NN", "S_ButtonSel_NN",
// "S_ButtonDown_NN" with the pick zones "T_ButtonPush_NN" (01..04); the move signs
// "S_Idikator1_NN" and failure signs "S_Idikator2_NN" (one a direction, 01..04), the ten
// slot places "T_Orientir01".."10"; the bolts "S_Molniya_01".."06" and "S_OverlayZasvet".
// All are drawn by the scene at the entry "WS_Back36_MG", after it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qvrmath/Vec3.h"
#include "Levels/BaseLevel.h"

namespace qvrgame {
class CPointObject3D;
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qvrgame

class CLevel_36_MG : public CBaseLevel {
 public:
  using Vec = qvrmath::Vec3<float>;
  static constexpr int kSlots = 10;
  static constexpr float kTolerance = 8.0f;     // the corridor's half-width and snap distance
  static constexpr float kSpeed = 200.0f;       // the ball's speed running a program
  static constexpr float kRollSpeed = 500.0f;   // along the path, rolling back or forward
  static constexpr float kFirstMoveLength = 54.5081f;  // a fresh program's first move
  enum EBallMode : uint8_t { kDriven = 0, kRollBack = 1, kRollForward = 2 };
  enum EGameState : uint8_t { kWaiting = 0, kRunning = 1, kWon = 2 };
  enum EProgramState : uint8_t { kEntering = 0, kExecuting = 1, kFailed = 2 };
  enum ESlotState { kEmpty = 0, kEntered = 1, kFadePlain = 2, kExecuted = 3, kFadeBack = 4, kFailing = 5, kFadeEmpty = 6 };

  struct SBall {
    qvrgame::CStaticObject3D* mGlow = nullptr;  // not owned, as the three below
    qvrgame::CStaticObject3D* mBall = nullptr;
    qvrgame::CStaticObject3D* mRedGlow = nullptr;
    qvrgame::CStaticObject3D* mRedBall = nullptr;
    std::vector<Vec> mPoints;       // P0..Pn-1
    std::vector<float> mLengths;    // L0..Ln-2
    std::vector<float> mTravelled;  // path length from P0 to each point
    Vec mPosition{};
    Vec mSegmentStart{};
    float mTotalLength = 0.0f;
    float mBlink = 0.0f;
    uint8_t mBlinkRising = 0;
    float mProgress = 0.0f;
    float mRollParameter = 0.0f;
    int mRollTarget = -1;
    int mCurrent = 0;
    uint8_t mMode = kDriven;
  };
  struct SButton {
    qvrgame::CStaticObject3D* mSel = nullptr;   // not owned, as the three below
    qvrgame::CStaticObject3D* mDef = nullptr;
    qvrgame::CStaticObject3D* mDown = nullptr;
    qvrgame::CTriangleObject3D* mPick = nullptr;
    uint8_t mState = 0;  // 0 idle, 1 highlighted, 2 pressed
    float mGlow = 0.0f;
  };
  struct SProgram {
    qvrgame::CStaticObject3D* mMove[4] = {};  // not owned
    qvrgame::CStaticObject3D* mFail[4] = {};
    qvrgame::CTriangleObject3D* mPlace[kSlots] = {};
    uint8_t mDirection[kSlots] = {};
    float mAlpha[kSlots] = {};
    int mState[kSlots] = {};
    uint8_t mBlinkCount = 0;
    int mBlinkRising = 0;
    uint8_t mEntry = 0;
    uint8_t mPoint = 0;  // k: the ball's point when the current move started
    uint8_t mRun = kEntering;  // the program state
    float mMoveLength = kFirstMoveLength;
  };

  explicit CLevel_36_MG(qvrgame::CGameCore* core = nullptr);
  ~CLevel_36_MG() override;

  using CBaseLevel::Load;
  int Load(unsigned long flags) override;
  int UnLoad(unsigned long flags) override;
  int OnAction(const std::wstring& name, int mode) override;
  void UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;
  void RenderElement(int index) override;

  // The path a test gives instead of the file's (points in the ball's order).
  void SetPath(const std::vector<Vec>& points);

  // Read access for tests.
  uint8_t GetGameState() const { return mGameState; }
  const SBall& Ball() const { return mBall; }
  const SProgram& Program() const { return mProgram; }
  const SButton& Button(int b) const { return mButtons[b]; }
  float Lightning(int k) const { return mLightning[k]; }
  int PointCount() const { return static_cast<int>(mBall.mPoints.size()); }

 private:
  void StartScene();
  void PlaceBall(const Vec& at);
  void ComputeProgress();
  void StepForward(int& moved);
  void StepBack(int& moved);
  void TrackCorridor();
  void Roll(float dt);
  int UpdateButtons(float dt, qvrgame::CMouseCursor* cursor);
  void AnimateSlots(float dt);
  void RunProgramStep(float dt);
  void Win();
  bool HasPath() const { return mBall.mPoints.size() >= 2; }

  std::unique_ptr<qvrgame::CPointObject3D> mPath;
  SBall mBall;
  SButton mButtons[4];
  int mReady = 1;
  SProgram mProgram;
  float mLightning[6] = {};
  qvrgame::CStaticObject3D* mBolts[6] = {};  // not owned
  qvrgame::CStaticObject3D* mOverlay = nullptr;
  uint8_t mGameState = kWaiting;
};

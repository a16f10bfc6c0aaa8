#pragma once
// The dial lock of "Back_16.xml": two dials of eight positions, turned one step a click
// ("TM_B16LClick", "TM_B16RClick"), each showing its position by one of its arrows
// "S_StrelkaL_01".."08" / "S_StrelkaR_01".."08". Ten bars ("S_PolKopja1_01".."05",
// "S_PolKopja2_01".."05") hang over the lock: each click that does not open it slides them
// to random heights; the left dial at 3 and the right at 6, with the story's leave, lowers
// them all out of the way and runs "a_Back_16_complete".
#include <string>

#include "Levels/BaseLevel.h"

namespace qvrgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qvrgame

class CLevel_16 : public CBaseLevel {
 public:
  static constexpr int kBars = 10;
  static constexpr int kPositions = 8;
  static constexpr int kLeftOpen = 3;
  static constexpr int kRightOpen = 6;
  static constexpr float kLoweredZ = -250.0f;

  // A bar sliding along Z.
  struct SBar {
    qvrgame::CStaticObject3D* mObject = nullptr;  // not owned
    float mFrom = 0.0f;
    float mTo = 0.0f;
    float mT = 0.0f;       // slide progress, 0 idle
    float mSpeed = 2.0f;   // progress a second
    float mBaseZ = 0.0f;   // the Z where the scene file puts it

    void Reset();
    void Bind(qvrgame::CStaticObject3D* object);
    void SlideTo(float z);
    void Jiggle();  // to a random height up to 120 below the base
    void Lower();   // slowly down out of the way
    void Update(float dt);
  };
  struct SDial {
    int mCount = 0;  // the position, 0..7
    qvrgame::CTriangleObject3D* mPick = nullptr;  // not owned; none: the dial is off

    void Reset();
    // True when the left button went down on the dial this frame; it has then stepped on.
    bool Click(CBaseBack& scene, qvrgame::CMouseCursor* cursor);
  };

  explicit CLevel_16(qvrgame::CGameCore* core = nullptr);
  ~CLevel_16() override;

  int OnAction(const std::wstring& name, int mode) override;
  void UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;
  void RenderElement(int index) override;

  // Read access for tests.
  int IsActive() const { return mActive; }
  int CanWin() const { return mCanWin; }
  const SBar& Bar(int i) const { return mBars[i]; }
  const SDial& LeftDial() const { return mLeftDial; }
  const SDial& RightDial() const { return mRightDial; }

 private:
  void StartScene();
  void ShowArrow(const wchar_t* prefix, int count);
  void CheckDials();
  void LowerBars();

  SBar mBars[kBars];
  SDial mLeftDial;
  SDial mRightDial;
  int mActive = 0;
  int mCanWin = 0;
};

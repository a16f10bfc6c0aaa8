#pragma once
// The watching eyes of "Back_33.xml": a great head, lowered or raised, whose pupils follow
// the mouse cursor. Each pose has its own pupil object ("S_Zrachok_01" lowered,
// "S_Zrachok_02" raised); only the pupil of the current pose moves, by the cursor's scene
// point over 90 (lowered) or 200 (raised) from where it stood when the pose was chosen. The
// pose comes from the quest flags "golova_down_b33" (which wins) and "golova_up_b33" on
// start, later from the action "a_golova_be_up_b33". The rest of the scene is data.
#include <string>

#include "qvrmath/Vec3.h"
#include "Levels/BaseLevel.h"

namespace qvrgame {
class CStaticObject3D;
}

class CLevel_33 : public CBaseLevel {
 public:
  static constexpr float kDownDivisor = 90.0f;
  static constexpr float kUpDivisor = 200.0f;

  explicit CLevel_33(qvrgame::CGameCore* core = nullptr);
  ~CLevel_33() override;

  int OnAction(const std::wstring& name, int mode) override;
  void UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;
  void RenderElement(int index) override;

  // Read access for tests.
  int DownFollows() const { return mDownFollows; }
  int UpFollows() const { return mUpFollows; }
  const qvrmath::Vec3<float>& Rest() const { return mRest; }

 private:
  void StartScene();
  // The pupil becomes the moving one; where it stands is its rest.
  void Follow(int up);

  int mDownFollows = 0;
  int mUpFollows = 0;
  qvrgame::CStaticObject3D* mDownPupil = nullptr;  // not owned
  qvrgame::CStaticObject3D* mUpPupil = nullptr;    // not owned
  qvrmath::Vec3<float> mCurrent{};
  qvrmath::Vec3<float> mRest{};
};

#pragma once
// The hiding place of "Back_51.xml": its door ("S_TainikOtkrit2") and a stone
// ("A_Kamen_27") float on their effects (PLAVAET), and what belongs to them rides along:
// the gear "S_Shesterenka" on the door (offset (-6, 0, -8)), the stone's glow
// "A_Svechenie2" (LUCHI, offset (-4, 0, 3)), and while the scene fades in the hiding
// place's light "A_ZasvetTainik2" (LUCHI) on the door too; in play the light keeps the
// place it had when the fade-in ended. An entry "S_Back" given to the drawing hook is not
// drawn. Each object the scene lacks leaves out only what rides on it.
#include <string>

#include "qvrmath/Vec3.h"
#include "Levels/BaseLevel.h"

class CROLuchi;
class CROPlavaet;
namespace qvrgame {
class CStaticObject3D;
}

class CLevel_51 : public CBaseLevel {
 public:
  explicit CLevel_51(qvrgame::CGameCore* core = nullptr);
  ~CLevel_51() override;

  int OnAction(const std::wstring& name, int mode) override;
  void UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;
  long UpdateWhileFadingIn(float dt) override;
  void RenderElement(int index) override;

  // Read access for tests.
  CROPlavaet* HidingPlace() const { return mHidingPlace; }
  qvrgame::CStaticObject3D* Gear() const { return mGear; }
  CROLuchi* HidingLight() const { return mHidingLight; }
  CROPlavaet* Stone() const { return mStone; }
  CROLuchi* StoneGlow() const { return mStoneGlow; }

 private:
  void StartScene();
  // The riders put on their floats; `light`: the hiding place's light too.
  void FollowFloats(bool light);
  template <class T>
  T* Bind(const wchar_t* name);

  CROPlavaet* mHidingPlace = nullptr;         // not owned
  qvrgame::CStaticObject3D* mGear = nullptr;  // not owned
  CROLuchi* mHidingLight = nullptr;           // not owned
  CROPlavaet* mStone = nullptr;               // not owned
  CROLuchi* mStoneGlow = nullptr;             // not owned
  qvrmath::Vec3<float> mHidingOffset{};
  qvrmath::Vec3<float> mGlowOffset{};
};

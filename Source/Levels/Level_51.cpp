/*
 * Keeps the riders of the scene on their floats. StartScene looks the objects up when the action
 * "a_back_start" arrives; after that FollowFloats sets each rider to its float's place plus bob
 * plus a fixed offset. UpdateGame and UpdateWhileFadingIn both do this before handing on to the
 * base class. Until the start action the pointers are null and nothing is moved.
 */
#include "Levels/Level_51.h"

#include "qvrgame/StaticObject3D.h"
#include "qvrlog/Log.h"
#include "Levels/ConcreteScene.h"
#include "Objects/ROLuchi.h"
#include "Objects/ROPlavaet.h"
#include "Text/WideText.h"

namespace {

const qvrmath::Vec3<float> kHidingOffset{-6.0f, 0.0f, -8.0f};
const qvrmath::Vec3<float> kGlowOffset{-4.0f, 0.0f, 3.0f};

qvrmath::Vec3<float> Plus(const qvrmath::Vec3<float>& a, const qvrmath::Vec3<float>& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}

// Where a float's model shows: the effect's place plus its bob.
qvrmath::Vec3<float> Floating(const CROPlavaet& f) { return Plus(f.GetOffset(), f.GetPosition3D()); }

}  // namespace

CLevel_51::CLevel_51(qvrgame::CGameCore* core) : CBaseLevel(core) {}

// The floats and riders point into the scene's table, which the base releases.
CLevel_51::~CLevel_51() = default;

// An effect object of the scene by name; one the scene lacks is logged by name.
template <class T>
T* CLevel_51::Bind(const wchar_t* name) {
  T* object = GetObjectAs<T>(name);
  if (!object) LOG_ERROR(L"Back_51: no effect object %s", name);
  return object;
}

void CLevel_51::StartScene() {
  mHidingPlace = Bind<CROPlavaet>(L"S_TainikOtkrit2");
  mStone = Bind<CROPlavaet>(L"A_Kamen_27");
  mHidingLight = Bind<CROLuchi>(L"A_ZasvetTainik2");
  mStoneGlow = Bind<CROLuchi>(L"A_Svechenie2");
  mGear = GetStaticObject(L"S_Shesterenka");
  mHidingOffset = kHidingOffset;
  mGlowOffset = kGlowOffset;
}

int CLevel_51::OnAction(const std::wstring& name, int mode) {
  // A query gets the same answer as an action but must not start the scene.
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) StartScene();
  return 1;
}

// Each position is built anew from the float and never added to the last one, so no error gathers.
// A door at x = 100 with a bob of 2 puts the gear at 100 + 2 - 6 = 96.
void CLevel_51::FollowFloats(bool light) {
  if (mHidingPlace && mGear) {
    const qvrmath::Vec3<float> p = Floating(*mHidingPlace);
    if (light && mHidingLight && mHidingLight->GetModel()) mHidingLight->GetModel()->SetPosition3D(Plus(p, mHidingOffset));
    mGear->SetPosition3D(Plus(p, mHidingOffset));
  }
  if (mStone && mStoneGlow && mStoneGlow->GetModel()) mStoneGlow->GetModel()->SetPosition3D(Plus(Floating(*mStone), mGlowOffset));
}

void CLevel_51::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  FollowFloats(false);
  CBaseLevel::UpdateGame(dt, cursor);
}

long CLevel_51::UpdateWhileFadingIn(float dt) {
  FollowFloats(true);
  return CBaseLevel::UpdateWhileFadingIn(dt);
}

void CLevel_51::RenderElement(int index) {
  if (concrete::IsEntry(*this, index, L"S_Back")) return;
  CBaseBack::RenderElement(index);
}

/*
 * Makes one of two pupils follow the cursor. StartScene looks up both and picks the pose from
 * progress flags, and an action can switch to the raised pose later. Follow stores where the
 * chosen pupil stands, and UpdateGame places it relative to that point each frame.
 */
#include "Levels/Level_33.h"

#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "Levels/ConcreteScene.h"
#include "Text/WideText.h"

CLevel_33::CLevel_33(qvrgame::CGameCore* core) : CBaseLevel(core) {}

// The pupils point into the scene's table, which the base releases.
CLevel_33::~CLevel_33() = default;

void CLevel_33::Follow(int up) {
  mUpFollows = up;
  mDownFollows = !up;
  qvrgame::CStaticObject3D* pupil = up ? mUpPupil : mDownPupil;
  // A pose without its pupil stays still; the rest is kept for when it comes back.
  if (pupil) mRest = pupil->GetPosition3D();
}

void CLevel_33::StartScene() {
  mDownFollows = 0;
  mUpFollows = 0;
  // Both lookups must come before Follow, which reads the pupil's position.
  mDownPupil = GetStaticObject(L"S_Zrachok_01");
  mUpPupil = GetStaticObject(L"S_Zrachok_02");
  if (concrete::ProgressFlag(L"golova_up_b33") == 1) Follow(1);
  if (concrete::ProgressFlag(L"golova_down_b33") == 1) Follow(0);
  SetObjectCustomRender(L"Model_Name", 1);
}

int CLevel_33::OnAction(const std::wstring& name, int mode) {
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) {
    StartScene();
  } else if (text::EqualsNoCase(name, L"a_golova_be_up_b33")) {
    Follow(1);
  }
  return 1;
}

void CLevel_33::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  if (cursor) {
    const qvrmath::Vec3<float> c = cursor->GetPosition3D(1);
    qvrgame::CStaticObject3D* pupil = nullptr;
    float divisor = 1.0f;
    if (mDownFollows) pupil = mDownPupil, divisor = kDownDivisor;
    if (mUpFollows) pupil = mUpPupil, divisor = kUpDivisor;
    if (pupil) {
      // Adding to the stored rest, not to the last position, keeps the offset from piling up frame
      // after frame. A cursor at x = 180 shifts the lowered pupil by 2 and the raised one by 0.9.
      mCurrent = {mRest.x + c.x / divisor, mRest.y + c.y / divisor, mRest.z + c.z / divisor};
      pupil->SetPosition3D(mCurrent);
    }
  }
  CBaseLevel::UpdateGame(dt, cursor);
}

void CLevel_33::RenderElement(int index) { concrete::RenderElementHideModelName(*this, index); }

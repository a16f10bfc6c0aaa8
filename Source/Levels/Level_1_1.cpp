#include "Levels/Level_1_1.h"

#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "Levels/ConcreteScene.h"
#include "Text/WideText.h"

namespace {

// The 32-bit floats nearest to pi/3 and -pi/3.
constexpr float kAngelTarget = 1.0471975511965976f;
constexpr float kHeartTarget = -1.0471975511965976f;
constexpr float kPiSixth = 0.5235987755982988f;

}  // namespace

void CLevel_1_1::CClockArrow::Reset() {
  mOwner = nullptr;
  mCurrentAngle = 0.0f;
  CStickySpinObj::Reset();
}

void CLevel_1_1::CClockArrow::Update(float dt, qvrgame::CMouseCursor* cursor) {
  const int held = IsGrabbed();
  CStickySpinObj::Update(dt, cursor);
  if (!mOwner) return;
  if (!held && IsGrabbed()) {
    concrete::PlaySceneSound(*mOwner, L"01_Beremsya_za_strelku");
    if (!gClockCanWin) mOwner->RunAction(L"a_show_text_b1_1mg_no", 0, 0, -1);
  } else if (held && !IsGrabbed()) {
    // Once for the release and once for the snap that starts in the same frame.
    concrete::PlaySceneSound(*mOwner, L"01_Otpuskaem_strelku");
    concrete::PlaySceneSound(*mOwner, L"01_Otpuskaem_strelku");
  }
}

bool CLevel_1_1::CClockArrow::IsAtTarget() { return IsSnapDone() && !IsGrabbed() && GetCurrentAngle() == mTarget; }

void CLevel_1_1::CClockArrow::SnapToAnimated(float a) {
  const float from = Wrap(GetAngle() - GetAngleOffset());
  mCurrentAngle = from;
  StartSnap(from, a, 0.0001f);
}

void CLevel_1_1::CClockArrow::RenderPlacedShadow() {
  if (mModel) mModel->RenderShadow(7.0f, 7.0f, 0.5f);
}

CLevel_1_1::CLevel_1_1(qvrgame::CGameCore* core) : CBaseLevel(core) {}

// The hands point into the scene's table, which the base releases.
CLevel_1_1::~CLevel_1_1() = default;

void CLevel_1_1::BindHand(CClockArrow& hand, const wchar_t* model, const wchar_t* pick, float target) {
  hand.Reset();
  hand.SetGameCore(GetGameCore());
  hand.SetModel(GetStaticObject(model));
  hand.SetPickObject(GetTriangleObject(pick));
  hand.SetRotatePick(1);
  hand.ClearStickyAngles();
  hand.mTarget = target;
  hand.mOwner = this;
  // The hour i * pi/6 - pi, worked out wider than a float and then stored: hours 8 and 4
  // are then exactly the two winning angles.
  for (int i = 0; i < kHours; ++i)
    hand.AddStickyAngle(static_cast<float>(i * static_cast<double>(kPiSixth) - static_cast<double>(CStickySpinObj::kPi)));
  // Every start shows the hand at twelve, where its angle starts.
  hand.SetAngle(hand.GetAngleOffset());
}

void CLevel_1_1::StartScene() {
  gClockCanWin = 0;
  mActive = mAngelPlaced = mHeartPlaced = 0;
  CSpinObj::ResetGrab();
  BindHand(mAngel, L"S_B1_1StrelkaAngel", L"TM_B1_1StrelkaAngel", kAngelTarget);
  BindHand(mHeart, L"S_B1_1StrelkaSerdze", L"TM_B1_1StrelkaSerdze", kHeartTarget);
  if (concrete::ProgressFlag(L"B1CanRotate") == 1) mActive = 1;
  if (concrete::ProgressFlag(L"B1CanWinArrows") == 1) gClockCanWin = 1;
  if (concrete::ProgressFlag(L"isAngelPlase_B1") == 1) mAngelPlaced = 1;
  if (concrete::ProgressFlag(L"isHeartPlase_B1") == 1) mHeartPlaced = 1;
  // The face the placed hands' shadows fall on; a scene without it is logged by the lookup.
  if (GetStaticObject(L"S_Back")) SetObjectCustomRender(L"S_Back", 1);
}

int CLevel_1_1::OnAction(const std::wstring& name, int mode) {
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) {
    StartScene();
  } else if (text::EqualsNoCase(name, L"a_skip")) {
    mAngel.SnapToAnimated(kAngelTarget);
    mHeart.SnapToAnimated(kHeartTarget);
  } else if (text::EqualsNoCase(name, L"a_can_rotate_arrows_b1_1")) {
    mActive = 1;
  } else if (text::EqualsNoCase(name, L"a_can_win_arr_b1_1")) {
    gClockCanWin = 1;
  } else if (text::EqualsNoCase(name, L"a_isAngelPlase_B1")) {
    mAngelPlaced = 1;
  } else if (text::EqualsNoCase(name, L"a_isHeartPlase_B1")) {
    mHeartPlaced = 1;
  }
  return 1;
}

void CLevel_1_1::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  if (mActive) {
    CSpinObj::ResetHover();
    mHeart.Update(dt, cursor);
    mAngel.Update(dt, cursor);
    if (gClockCanWin && mAngel.IsAtTarget() && mHeart.IsAtTarget()) {
      mActive = 0;
      concrete::PlaySceneSound(*this, L"01_Mini-igra_proidena");
      RunAction(L"a_final_clock_minigame_b1_1", 0, 0, -1);
    }
  }
  CBaseLevel::UpdateGame(dt, cursor);
}

void CLevel_1_1::RenderElement(int index) {
  const auto& table = Objects();
  if (index < 0 || index >= static_cast<int>(table.size()) || !text::EqualsNoCase(table[index].mNameModel, L"S_Back")) {
    CBaseLevel::RenderElement(index);
    return;
  }
  CBaseLevel::RenderElement(index);
  if (mAngelPlaced) mAngel.RenderPlacedShadow();
  if (mHeartPlaced) mHeart.RenderPlacedShadow();
}

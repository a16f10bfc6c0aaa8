/*
 * Runs a five-symbol code lock that judges a try only when it is complete. HandleClick lights a
 * symbol and passes it to Enter, which counts the entries and remembers any mistake; the fifth
 * entry either solves the lock or puts the symbols out. Fade then moves the drawn strengths
 * towards the mLit and mHovered flags, so a change of state shows gradually. Once mSolved is set,
 * clicks are ignored and RenderElement no longer draws the symbols.
 */
#include "Regions/Region_40_1.h"

#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "Levels/ConcreteScene.h"
#include "Text/WideText.h"

namespace {

constexpr wchar_t kAnchor[] = L"S_Mebel";
constexpr unsigned char kCode[CRegion_40_1::kSymbols] = {0, 3, 4, 1, 2};

}  // namespace

CRegion_40_1::CRegion_40_1(qvrgame::CGameCore* core) : CBaseRegion(core) {}

// The symbols point into the scene's table, which the base releases.
CRegion_40_1::~CRegion_40_1() = default;

void CRegion_40_1::StartScene() {
  mSymbols = SSymbolButtons{};
  mSolved = mWrongEntry = mEntered = mStarted = 0;
  for (int i = 0; i < kSymbols; ++i) mCode[i] = kCode[i];
  for (int c = 1; c <= kSymbols; ++c) {
    mSymbols.mButtons[c - 1] = GetStaticObject(concrete::NumberedName(L"S_But_", c));
    mSymbols.mGlows[c - 1] = GetStaticObject(concrete::NumberedName(L"S_Sel_", c));
    mSymbols.mPicks[c - 1] = GetTriangleObject(concrete::NumberedName(L"T_Button_", c));
  }
  // The symbols are drawn at the furniture; a scene without it is logged by the lookup.
  if (GetStaticObject(kAnchor)) SetObjectCustomRender(kAnchor, 1);
  // A flag value of 3 starts the lock as solved, so it takes no clicks and a skip does not run the
  // final effect again.
  if (concrete::ProgressFlag(L"B40_R1_game_in_work") == 3) mSolved = 1;
  mBound = 1;
}

// Only the flags are cleared; the strengths are left for Fade, so the symbols dim instead of
// vanishing.
void CRegion_40_1::PutOut() {
  for (int i = 0; i < kSymbols; ++i) mSymbols.mLit[i] = mSymbols.mHovered[i] = 0;
}

int CRegion_40_1::OnAction(const std::wstring& name, int mode) {
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) StartScene();
  if (text::EqualsNoCase(name, L"B40_R1_start_MG")) mStarted = 1;
  // The level hands its actions to every region it has, open or not: a skip is this lock's
  // only while it is open, or another game's skip would solve it too; and an open lock is
  // not opened (reported) again.
  if (text::EqualsNoCase(name, L"a_skip") && mBound && GetOpenState() == kOpen && !mSolved) {
    for (int i = 0; i < kSymbols; ++i) mSymbols.mLit[i] = mSymbols.mHovered[i] = 1;
    RunAction(L"B40_R1_final_effect", 0, 0, -1);
    mSolved = 1;
    mStarted = 0;
  }
  if (text::EqualsNoCase(name, L"close_region")) {
    PutOut();
    RunAction(L"B40_R1_reset_on_back_select", 0, 0, -1);
  }
  return 1;
}

// mEntered is 0 to 4 on entry, because the fifth call sets it back to zero; that keeps the mCode
// index in range. Entering 0, 4 sets mWrongEntry at the second symbol, where 3 was due, but the
// player learns it only after the fifth.
void CRegion_40_1::Enter(int i) {
  if (i != mCode[mEntered]) mWrongEntry = 1;
  if (++mEntered < kSymbols) return;
  // The right code entered before "B40_R1_start_MG" has set mStarted is treated like a wrong one.
  if (!mWrongEntry && mStarted) {
    concrete::PlaySceneSound(*this, L"40_Nabrana_kombinatciya_1");
    RunAction(L"B40_R1_final_effect", 0, 0, -1);
    mSolved = 1;
  } else {
    PutOut();
    concrete::PlaySceneSound(*this, L"40_Nabrana_kombinatciya_0");
    RunAction(L"B40_R1_reset_on_back_select", 0, 0, -1);
  }
  mWrongEntry = 0;
  mEntered = 0;
}

void CRegion_40_1::HandleClick(qvrgame::CMouseCursor* cursor) {
  if (!cursor) return;
  for (int i = 0; i < kSymbols; ++i) {
    // A lit symbol is passed over, so it cannot be entered again while it stays lit.
    if (!mSymbols.mPicks[i] || mSymbols.mLit[i]) continue;
    mSymbols.mHovered[i] = 0;
    if (!concrete::PickHit(mSymbols.mPicks[i], cursor->GetPosition3D(1))) continue;
    cursor->SetCursor(L"cur_click", 0);
    mSymbols.mHovered[i] = 1;
    if (!concrete::LeftButton(*this, 1)) continue;
    concrete::PlaySceneSound(*this, L"40_Vklyuchaem_simvol");
    // The symbol is lit before Enter so that a failed fifth entry can put it out with the rest;
    // lit afterwards, it would stay on alone.
    mSymbols.mLit[i] = 1;
    Enter(i);
    if (!mStarted) RunAction(L"B40_R1_put_hint", 0, 0, -1);
    // Enter may have put the symbol out or solved the lock, so both are tested again before the
    // symbol is shown as lit.
    if (mSymbols.mLit[i] && !mSolved) RunAction(concrete::NumberedName(L"B40_R1_show_on_back_select_", i + 1), 0, 0, -1);
  }
}

void CRegion_40_1::Fade(float dt) {
  const float a = mSymbols.mFadeSpeed * dt;
  for (int i = 0; i < kSymbols; ++i) {
    float& glow = mSymbols.mGlowAlpha[i];
    float& overlay = mSymbols.mOverlayAlpha[i];
    if (mSymbols.mLit[i]) {
      // At speed 3 and dt 0.1 the step is 0.3: a dark glow goes 0.3, 0.6, 0.9, and the fourth
      // step, 1.2, is cut to 1 along with the overlay.
      glow += a;
      overlay += a;
      if (glow > 1.0f) glow = overlay = 1.0f;
    } else {
      glow = glow - a < 0.0f ? 0.0f : glow - a;
      if (mSymbols.mHovered[i]) overlay = overlay + a > 1.0f ? 1.0f : overlay + a;
      else overlay = overlay - a < 0.0f ? 0.0f : overlay - a;
    }
  }
}

int CRegion_40_1::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  if (!mSolved) HandleClick(cursor);
  Fade(dt);
  return CBaseRegion::UpdateGame(dt, cursor);
}

void CRegion_40_1::RenderElement(int index) {
  const auto& table = Objects();
  const bool anchor = index >= 0 && index < static_cast<int>(table.size()) && text::EqualsNoCase(table[index].mNameModel, kAnchor);
  // The symbols are drawn before the base draws the anchor entry itself.
  if (anchor && !mSolved) {
    for (int i = 0; i < kSymbols; ++i) {
      if (qvrgame::CStaticObject3D* glow = mSymbols.mGlows[i]) {
        glow->SetAlpha(mSymbols.mGlowAlpha[i]);
        glow->Render();
      }
      if (qvrgame::CStaticObject3D* button = mSymbols.mButtons[i]) {
        button->Render();
        button->RenderAsOverlay(mSymbols.mOverlayAlpha[i]);
      }
    }
  }
  CBaseRegion::RenderElement(index);
}

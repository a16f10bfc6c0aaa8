/*
 * Opens a tutorial tip from the scene's table at its computed place, hands the wait to the base
 * scene, and then checks the player's actions against the gate of the tip that is up.
 */
#include "Levels/TutorialTips.h"

#include <algorithm>

#include "AppSetting.h"
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Levels/BaseBack.h"
#include "Profiles/UserInfo.h"
#include "Text/WideText.h"

namespace tutorial {

bool Is(const std::wstring& action, const wchar_t* name) { return text::EqualsNoCase(action, name); }

namespace {

qvrmath::Vec3<float> PlaceOf(const STip& tip) {
  if (tip.mPanelItem) return gGamePanel ? gGamePanel->GetPredmetPosition(tip.mPanelItem, 0) : tip.mAt;
  qvrmath::Vec3<float> at = tip.mAt;
  if (tip.mBelowTallScreen) {
    const float k = gRenderSystem ? gRenderSystem->GetWideKoefY() : 1.0f;
    // With a scaled height of 900 the tip drops by (900 - 768) / 2 = 66; the cap of 960 limits the
    // drop to 96.
    at.z -= (std::min(gInterfaceHeight * k, 960.0f) - 768.0f) * 0.5f;
  }
  return at;
}

}  // namespace

int StartTip(CBaseBack& back, CHintMenu* box, std::span<const STip> tips, const std::wstring& name) {
  if (!gCurrentUser.mTutorialTipsOn) return 0;
  const auto tip = std::find_if(tips.begin(), tips.end(), [&](const STip& t) { return name == t.mName; });
  if (tip != tips.end() && box) {
    box->SetHint(name);
    box->ShowHint(PlaceOf(*tip), 1, 1, 0, 0.0f, 2.0f, tip->mHorizontal, tip->mVertical);
  }
  // The qualified call runs the base version, so a scene whose override calls StartTip does not
  // recurse. It also runs for a name missing from the table.
  return back.CBaseBack::StartTutorialHint(name);
}

EGate Test(CBaseBack& back, const SGate& gate, const std::wstring& action) {
  if (back.GetTutorialHintName() != gate.mTip || back.GetSceneEventCode() != 12) return EGate::kNotShowing;
  if (!CBaseBack::MatchesHintTarget(action, gate.mKind, gate.mCategory, gate.mItem, gate.mZone))
    return EGate::kRefused;
  // Tested after the target match, so an ending action off the target is refused and leaves the
  // tip up.
  if (!Is(action, gate.mEnding)) return EGate::kPassed;
  back.EndTutorialHint(gate.mTip);
  return EGate::kEnded;
}

}  // namespace tutorial
